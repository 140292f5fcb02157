/*
 * Holds the tables that define the command line of kvorn-calc, and the handlers that store an
 * option's words in CalculatorOptions. An option with something to store names its handler in
 * Take; the handler returns false and fills `problem` when it refuses a word. Handlers look at one
 * option at a time, so a rule between options, such as one of --race and --all, is left to the
 * mode. ModeRowOf leads from the chosen mode to the row whose Run carries it out. The help text is
 * built from the same rows, so a change to a row alters both what is accepted and what is printed.
 */
#include "cli/option_table.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "text/real_number.h"

namespace kvorn {

namespace {

// Writes the same field as TakeCp1251, so the two options do not clash: each call overwrites the
// one before. When neither is given the field stays empty, and RunCalculatorOrThrow falls back on
// the encoding it was passed.
bool TakeUtf8(CalculatorOptions& options, std::span<const std::string>, std::string&) {
    options.Utf8 = true;
    return true;
}

bool TakeCp1251(CalculatorOptions& options, std::span<const std::string>, std::string&) {
    options.Utf8 = false;
    return true;
}

bool TakeCsv(CalculatorOptions& options, std::span<const std::string>, std::string&) {
    options.Csv = true;
    return true;
}

bool TakeMaxSize(CalculatorOptions& options, std::span<const std::string> words,
                 std::string& problem) {
    double value = 0.0;
    // Parsed into a local first, so that a refused word leaves MaxSize empty. Empty means that the
    // option was not given, which a plain number could not tell from a given value.
    if (!ParseReal(words[0], value)) {
        problem =
            "--max-size needs a number with \".\" as the decimal point, not '" + words[0] + "'";
        return false;
    }
    options.MaxSize = value;
    return true;
}

// Keeps both words as text and refuses nothing, which is why `problem` has no name here. What
// TARGET and GOAL mean is not looked at in this step.
bool TakeSeek(CalculatorOptions& options, std::span<const std::string> words, std::string&) {
    options.Planner.What = PlannerRequest::Mode::Seek;
    options.Planner.TargetText = words[0];
    options.Planner.GoalText = words[1];
    return true;
}

bool TakeWhatIf(CalculatorOptions& options, std::span<const std::string> words,
                std::string& problem) {
    PlannerRequest& request = options.Planner;
    request.What = PlannerRequest::Mode::WhatIf;
    request.TargetText = words[0];
    // The two arrays run in parallel: entry n of `numbers` receives words[1 + n], and entry n of
    // `names` names it in the message. For "--what-if pop 10 50 5" the target is "pop", and From,
    // To and Step become 10, 50 and 5. A new number needs an entry in both arrays, the loop's
    // limit raised, and a further word in the option's row.
    double* numbers[] = {&request.From, &request.To, &request.Step};
    const char* names[] = {"FROM", "TO", "STEP"};
    for (std::size_t n = 0; n < 3; ++n) {
        const std::string& text = words[1 + n];
        // The numbers go straight into the request, so when TO is refused FROM is already stored.
        // Only the form of each number is tested; how FROM, TO and STEP fit together is not.
        if (!ParseReal(text, *numbers[n])) {
            problem = std::string("--what-if needs a number with \".\" as the decimal point for ") +
                      names[n] + ", not '" + text + "'";
            return false;
        }
    }
    return true;
}

// The word is stored unread, be it a line number, new:cap or new:tf, in the same field that --seek
// and --what-if use for their target. `What` tells the three apart.
bool TakeBestTurn(CalculatorOptions& options, std::span<const std::string> words, std::string&) {
    options.Planner.What = PlannerRequest::Mode::BestTurn;
    options.Planner.TargetText = words[0];
    return true;
}

bool TakeMax(CalculatorOptions& options, std::span<const std::string> words, std::string& problem) {
    double value = 0;
    // Zero is accepted and a negative number is refused. The order of the tests matters, since
    // `value` means something only after ParseReal has succeeded.
    if (!ParseReal(words[0], value) || value < 0) {
        problem = "--max needs a number of at least 0 with \".\" as the decimal point, not '" +
                  words[0] + "'";
        return false;
    }
    options.Planner.Bound = value;
    return true;
}

// --at serves both --what-if and --ship, and for both the turn is stored in the planner's request,
// not among the cargo options where the other values of --ship are kept.
bool TakeAt(CalculatorOptions& options, std::span<const std::string> words, std::string& problem) {
    const std::string& text = words[0];
    std::int32_t turn = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), turn);
    // from_chars stops at the first character that is no digit, so the end must be tested as well:
    // "12x" reads 12 without an error but ends before the x. An empty text and one that starts
    // with a blank or a plus sign give an error, and so does a number beyond 32 bits, such as
    // 3000000000. A minus sign is accepted.
    if (error != std::errc() || end != text.data() + text.size()) {
        problem = "--at needs a turn, not '" + text + "'";
        return false;
    }
    options.Planner.AtTurn = turn;
    return true;
}

// The file's name is stored as it was typed and the file is not opened here. RunImportMode turns
// the name into a path and tells of a missing file.
bool TakeImport(CalculatorOptions& options, std::span<const std::string> words, std::string&) {
    options.ImportTable = words[0];
    return true;
}

// Stored in the encoding it was typed in; RunImportMode converts it to CP1251 before use, and the
// race of --race likewise. The field is optional so that the mode can tell that --name is missing.
bool TakeName(CalculatorOptions& options, std::span<const std::string> words, std::string&) {
    options.GameName = words[0];
    return true;
}

bool TakeTurn(CalculatorOptions& options, std::span<const std::string> words,
              std::string& problem) {
    const std::string& text = words[0];
    std::int32_t turn = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), turn);
    // The same test as for --at: the whole word must be one whole number that fits in 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        problem = "--turn needs a turn, not '" + text + "'";
        return false;
    }
    options.Turn = turn;
    return true;
}

bool TakeRace(CalculatorOptions& options, std::span<const std::string> words, std::string&) {
    options.Race = words[0];
    return true;
}

// Does not look at Race, since --race may come before or after it; RunImportMode refuses the two
// together once all the options are known.
bool TakeAll(CalculatorOptions& options, std::span<const std::string>, std::string&) {
    options.AllRaces = true;
    return true;
}

// Reads a turn that must fill the whole text. `turn` can change even when the result is false:
// "12x" stores 12 and is then refused, so a caller that must keep its old value reads into a
// local, as TakeFrom and TakeTo do. On an empty text or a number too large for 32 bits from_chars
// leaves `turn` alone.
bool ReadTurnText(const std::string& text, std::int32_t& turn) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), turn);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool TakeFrom(CalculatorOptions& options, std::span<const std::string> words,
              std::string& problem) {
    std::int32_t turn = 0;
    if (!ReadTurnText(words[0], turn)) {
        problem = "--from needs a turn, not '" + words[0] + "'";
        return false;
    }
    // Set only after a full read, so an empty From still means that the option was not given. It
    // is not compared with To here, because either option may come first.
    options.Cargo.From = turn;
    return true;
}

bool TakeTo(CalculatorOptions& options, std::span<const std::string> words,
            std::string& problem) {
    std::int32_t turn = 0;
    if (!ReadTurnText(words[0], turn)) {
        problem = "--to needs a turn, not '" + words[0] + "'";
        return false;
    }
    options.Cargo.To = turn;
    return true;
}

bool TakeFleet(CalculatorOptions& options, std::span<const std::string> words,
               std::string& problem) {
    const std::string& text = words[0];
    // Splits at the first comma: "10,5" gives COL 10 and CAP 5. The test for a missing comma has
    // to come first. With npos the first substr would return the whole text, and npos + 1 wraps
    // round to 0, so the second would too, and a plain "5" would be taken as both COL and CAP.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos ||
        !ParseReal(text.substr(0, comma), options.Cargo.FleetCol) ||
        !ParseReal(text.substr(comma + 1), options.Cargo.FleetCap)) {
        problem = "--fleet needs COL,CAP, two numbers with \".\" as the decimal point, not '" +
                  text + "'";
        return false;
    }
    return true;
}

// "col" or "cap", then AMOUNT@TURN (or AMOUNT@T1-T2 for a budget); AMOUNT positive.
bool TakeCargoWords(CalculatorOptions& options, std::span<const std::string> words,
                    bool budget, std::string& problem) {
    const char* name = budget ? "--budget" : "--ship";
    // The lowering works on a copy, so that "COL" and "Cap" are accepted while the message below
    // can still quote the word as it was typed. Only the letters A to Z are changed, whatever the
    // locale.
    std::string cargo = words[0];
    for (char& c : cargo) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (cargo != "col" && cargo != "cap") {
        problem = std::string(name) + " needs col or cap, not '" + words[0] + "'";
        return false;
    }
    CargoOptions& o = options.Cargo;
    o.Capital = cargo == "cap";
    const std::string& text = words[1];
    const std::size_t at = text.find('@');
    const std::string shape = budget ? "AMOUNT@T1-T2" : "AMOUNT@TURN";
    // Always returns false, so that a test can end the function with `return refuse(...)`. `why`
    // goes between the expected shape and the quoted text: for "0@12" the message is "--ship needs
    // AMOUNT@TURN with a positive AMOUNT, not '0@12'". With an empty `why` only the shape is
    // named.
    const auto refuse = [&](const std::string& why) {
        problem = std::string(name) + " needs " + shape + why + ", not '" + text + "'";
        return false;
    };
    // The position is tested before it is used to cut the text. The amount is written directly
    // into the options, and what follows the first @ is left for the turns.
    if (at == std::string::npos || !ParseReal(text.substr(0, at), o.Amount)) return refuse("");
    // Written with two decimals in the script: at least 0.01.
    if (!(o.Amount >= 0.005)) return refuse(" with a positive AMOUNT");
    const std::string turns = text.substr(at + 1);
    // A shipment has one turn, so the rest of the word must be that number. The result is true
    // when it was read; otherwise refuse fills the message and gives false.
    if (!budget) return ReadTurnText(turns, o.Turn) || refuse("");
    // The search starts at the second character, so that a minus sign in front of T1 is not taken
    // for the dash between the turns. "10-20" splits into 10 and 20, and "-3-5" into -3 and 5. A
    // rest that is empty or has no dash after its first character gives npos and is refused.
    const std::size_t dash = turns.find('-', 1);
    if (dash == std::string::npos || !ReadTurnText(turns.substr(0, dash), o.Turn) ||
        !ReadTurnText(turns.substr(dash + 1), o.LastTurn)) {
        return refuse("");
    }
    // T1 equal to T2 is allowed and means a single turn.
    if (o.LastTurn < o.Turn) return refuse(" with T1 <= T2");
    // The difference is taken in 64 bits because two 32-bit turns far apart would overflow. Both
    // ends count, so 1-1000 has a difference of 999 and is accepted as 1000 turns, while 1-1001
    // has a difference of 1000 and is refused.
    if (static_cast<std::int64_t>(o.LastTurn) - o.Turn >= 1000) {
        return refuse(" of at most 1000 turns");
    }
    return true;
}

// Take has no place for the `budget` flag, so --ship and --budget each have a small handler that
// fixes it. False here means one turn after the @.
bool TakeShip(CalculatorOptions& options, std::span<const std::string> words,
              std::string& problem) {
    return TakeCargoWords(options, words, false, problem);
}

// True asks for a span T1-T2, which also fills LastTurn.
bool TakeBudget(CalculatorOptions& options, std::span<const std::string> words,
                std::string& problem) {
    return TakeCargoWords(options, words, true, problem);
}

bool TakeChunk(CalculatorOptions& options, std::span<const std::string> words,
               std::string& problem) {
    double value = 0;
    // Written as "not at least 0.005" so that a value that is not a number would be refused too,
    // since each comparison with it is false. The limit is the one TakeCargoWords sets for AMOUNT:
    // 0.005 is the least that can still round to 0.01, and 0.004 would become 0.00. The size of
    // the chunk relative to AMOUNT is not tested here, as --chunk may come before --budget.
    if (!ParseReal(words[0], value) || !(value >= 0.005)) {
        problem = "--chunk needs a positive number with \".\" as the decimal point, not '" +
                  words[0] + "'";
        return false;
    }
    options.Cargo.Chunk = value;
    return true;
}

// The modes that read a variant: every one but --help and --version and the game's.
constexpr ModeSet Calculating = {Mode::Table, Mode::Save,   Mode::Summary,
                                 Mode::Seek,  Mode::WhatIf, Mode::BestTurn};
// The modes that print text: every one but --help and --version.
constexpr ModeSet Printing = {Mode::Table,  Mode::Save,   Mode::Summary,  Mode::Seek,
                              Mode::WhatIf, Mode::BestTurn, Mode::Import, Mode::Game,
                              Mode::Supply, Mode::Ledger, Mode::Ship,   Mode::Budget};
// The modes that print a table.
constexpr ModeSet Tabling = {Mode::Table,  Mode::Save,   Mode::Summary, Mode::Seek,
                             Mode::WhatIf, Mode::BestTurn, Mode::Game,  Mode::Supply,
                             Mode::Ledger, Mode::Ship,   Mode::Budget};
// One text for all the rows of the group "game", so that their refusals cannot drift apart.
constexpr std::string_view GameRefusal = "the game's modes go alone";

constexpr std::string_view TableDescription =
    "Recalculates the variant stored in the directory DIR, as the Calculate button does,\n"
    "and prints the result table.";
constexpr std::string_view SummaryDescription =
    "With --summary, calculates every DIR in turn (saving nothing) and prints one line for\n"
    "each: game, planet, name, variant, start turn, last turn, the last note or the error,\n"
    "and Pop, IND and CAP at the end.";
// Shared by the three rows of the group "planner".
constexpr std::string_view PlannerRefusal = "the planner saves nothing and takes one directory";

// How to add a mode: a value of `Mode` (cli/calculator_options.h); a file of its own with its
// Run function (declared in cli/mode_run.h, listed in CMakeLists.txt); its row in ModeRows,
// before --version (of two modes named together, the later row runs and the other is to be
// left out); the row of the option that chooses it, and any option of its own, in
// OptionRows, in the section of --help it belongs to; the modes it serves added to the rows
// of the options that go with it (Calculating above for all of them); and the option in the
// manual page (packaging/man/kvorn-calc.6.in), whose list of options the tests hold to this
// table. --help and its test's expected text follow the rows.
constexpr std::array ModeRows = {
    ModeRow{.What = Mode::Table,
            .Run = RunTableMode,
            .Usage = "[--utf8 | --cp1251 | --csv] [--save] [--max-size N] [--] DIR",
            .Description = TableDescription},
    ModeRow{.What = Mode::Save, .Run = RunSaveMode},
    ModeRow{.What = Mode::Summary,
            .Run = RunSummaryMode,
            .Usage = "--summary [--utf8 | --cp1251 | --csv] [--max-size N] [--] DIR...",
            .Description = SummaryDescription,
            .Refusal = "--summary saves nothing",
            .Dirs = Directories::Many},
    ModeRow{.What = Mode::Seek,
            .Run = RunSeekMode,
            .Usage = "--seek TARGET GOAL [--max V] [options] DIR",
            .Group = "planner",
            .Refusal = PlannerRefusal},
    ModeRow{.What = Mode::WhatIf,
            .Run = RunWhatIfMode,
            .Usage = "--what-if TARGET FROM TO STEP [--at T] [options] DIR",
            .Group = "planner",
            .Refusal = PlannerRefusal},
    ModeRow{.What = Mode::BestTurn,
            .Run = RunBestTurnMode,
            .Usage = "--best-turn N|new:cap|new:tf [options] DIR",
            .Group = "planner",
            .Refusal = PlannerRefusal},
    ModeRow{.What = Mode::Import,
            .Run = RunImportMode,
            .Usage = "--import TABLE --name GAME --turn T [--race R | --all] HOME",
            .Group = "game",
            .Refusal = GameRefusal},
    ModeRow{.What = Mode::Game,
            .Run = RunGameMode,
            .Usage = "--game [--utf8 | --cp1251 | --csv] GAMEDIR",
            .Group = "game",
            .Refusal = GameRefusal},
    ModeRow{.What = Mode::Supply,
            .Run = RunSupplyMode,
            .Usage = "--supply [--from T1] [--to T2] [--utf8 | --cp1251 | --csv] GAMEDIR",
            .Group = "game",
            .Refusal = GameRefusal},
    ModeRow{.What = Mode::Ledger,
            .Run = RunLedgerMode,
            .Usage = "--ledger [--fleet COL,CAP] [--utf8 | --cp1251 | --csv] GAMEDIR",
            .Group = "game",
            .Refusal = GameRefusal},
    ModeRow{.What = Mode::Ship,
            .Run = RunShipMode,
            .Usage = "--ship col|cap AMOUNT@TURN [--at T] [--utf8 | --cp1251 | --csv] GAMEDIR",
            .Group = "game",
            .Refusal = GameRefusal},
    ModeRow{.What = Mode::Budget,
            .Run = RunBudgetMode,
            .Usage = "--budget col|cap AMOUNT@T1-T2 [--chunk C] [--utf8 | --cp1251 | --csv] "
                     "GAMEDIR",
            .Group = "game",
            .Refusal = GameRefusal},
    ModeRow{.What = Mode::Version, .Run = RunVersionMode, .Dirs = Directories::None},
    ModeRow{.What = Mode::Help, .Run = RunHelpMode, .Dirs = Directories::None},
};

// The order of the rows is the order of the options within their section of --help. Chooses
// selects a mode, Serves lists the modes an option may accompany, and Take stores its words;
// --seek has both Chooses and Take, while --save needs no handler because choosing the mode is all
// it does. A handler indexes its words without a check of their number, so Arguments and handler
// must change together: TakeWhatIf reads four words for "TARGET FROM TO STEP", TakeShip two for
// "col|cap AMOUNT@TURN". A row without Help is accepted but gets no entry in the help.
constexpr std::array OptionRows = {
    OptionRow{.Name = "--utf8",
              .Serves = Printing,
              .Help = "print UTF-8 (the default in a UTF-8 locale, never on Windows)",
              .Take = TakeUtf8},
    OptionRow{.Name = "--cp1251",
              .Serves = Printing,
              .Help = "print code page 1251 (the default in any other locale and on Windows);\n"
                      "a Windows console shows the text as Unicode whichever is chosen",
              .Take = TakeCp1251},
    OptionRow{.Name = "--csv",
              .Serves = Tabling,
              .Help = "print the table as CSV for a spreadsheet: comma-separated, a header\n"
                      "row of the column names with \"note\" last, \".\" as the decimal\n"
                      "point, UTF-8, LF",
              .Take = TakeCsv},
    OptionRow{.Name = "--save",
              .Chooses = Mode::Save,
              .Help = "save the variant and its report back into DIR"},
    OptionRow{.Name = "--summary",
              .Chooses = Mode::Summary,
              .Help = "compare the variants in the directories DIR..."},
    OptionRow{.Name = "--max-size",
              .What = Takes::Value,
              .Arguments = "N",
              .Serves = Calculating,
              .Help = "size ceiling of terraforming (default: MaxSizePlanet of section\n"
                      "COMMON in DIR's Kvorn_1.ini, else 2500)",
              .Take = TakeMaxSize},
    OptionRow{.Name = "--seek",
              .What = Takes::Words,
              .Arguments = "TARGET GOAL",
              .Needs = "TARGET GOAL",
              .Chooses = Mode::Seek,
              .Section = HelpSection::Planner,
              .Help = "the smallest value of TARGET that meets GOAL; prints the value,\n"
                      "\"last turn: N\" with the run's last note, then its table. Amounts are\n"
                      "searched from 0 to --max V (default 1000000) by bisection, to two\n"
                      "decimals; turns on every turn from the start turn + 1 to + 301.\n"
                      "\"not exhaustive: ...\" on stderr when the goal proved not monotone.",
              .Take = TakeSeek},
    OptionRow{.Name = "--what-if",
              .What = Takes::Words,
              .Arguments = "TARGET FROM TO STEP",
              .Needs = "TARGET FROM TO STEP",
              .Chooses = Mode::WhatIf,
              .Section = HelpSection::Planner,
              .Help = "one line per value (at most 1000): value,\n"
                      "last_turn, complete, pop, col, ind, cap (with terraforming size, res;\n"
                      "with --at T pop_at_T, col_at_T, ind_at_T, cap_at_T), note",
              .Take = TakeWhatIf},
    OptionRow{.Name = "--best-turn",
              .What = Takes::Words,
              .Arguments = "N|new:cap|new:tf",
              .Needs = "a line number, new:cap or new:tf",
              .Chooses = Mode::BestTurn,
              .Section = HelpSection::Planner,
              .Help = "every turn for switch line N, or for a new\n"
                      "\"ON t CAP = NOT\" / \"ON t TF = NOT\": turn, last_turn, complete, note;\n"
                      "then \"best: T\", the earliest completion (ties to the earlier turn)",
              .Take = TakeBestTurn},
    // Told in the lines of --seek and --what-if.
    OptionRow{.Name = "--max",
              .What = Takes::Value,
              .Arguments = "V",
              .Serves = {Mode::Seek},
              .Section = HelpSection::Planner,
              .Take = TakeMax},
    OptionRow{.Name = "--at",
              .What = Takes::Value,
              .Arguments = "T",
              .Serves = {Mode::WhatIf, Mode::Ship},
              .Section = HelpSection::Planner,
              .Take = TakeAt},
    OptionRow{.Name = "--import",
              .What = Takes::Value,
              .Arguments = "TABLE",
              .Needs = "a file holding the client's table",
              .Chooses = Mode::Import,
              .Section = HelpSection::Game,
              .Help = "import the client's planet table held in the file TABLE (UTF-8, or\n"
                      "code page 1251 when it is not UTF-8) as turn T of game GAME: each\n"
                      "planet met for the first time gets a plan, a new variant with its own\n"
                      "values and the script \"* plan\"; a planet with a plan gets the turn's\n"
                      "values, and the drift (actual - predicted) goes into !GAME/Turns.csv.\n"
                      "Prints one line per planet: number, name, \"new\", \"updated\" with the\n"
                      "drift of Pop, IND and CAP, \"failed\", or \"not in the table\"",
              .Take = TakeImport},
    OptionRow{.Name = "--name",
              .What = Takes::Value,
              .Arguments = "GAME",
              .Serves = {Mode::Import},
              .Section = HelpSection::Game,
              .Help = "the game of the import",
              .Take = TakeName},
    OptionRow{.Name = "--turn",
              .What = Takes::Value,
              .Arguments = "T",
              .Serves = {Mode::Import},
              .Section = HelpSection::Game,
              .Help = "the turn the table shows",
              .Take = TakeTurn},
    OptionRow{.Name = "--race",
              .What = Takes::Value,
              .Arguments = "R",
              .Serves = {Mode::Import},
              .Section = HelpSection::Game,
              .Help = "the planets of race R (kept in !GAME/Game.ini for the next import;\n"
                      "without --race the kept race is taken)",
              .Take = TakeRace},
    OptionRow{.Name = "--all",
              .Serves = {Mode::Import},
              .Section = HelpSection::Game,
              .Help = "the planets of every race (not the unidentified and uninhabited lines)",
              .Take = TakeAll},
    OptionRow{.Name = "--game",
              .Chooses = Mode::Game,
              .Section = HelpSection::Game,
              .Help = "the overview of the game in the directory GAMEDIR, each plan\n"
                      "calculated afresh (saving nothing): planet, name, variant, start turn\n"
                      "and its six values, last turn, Pop, IND and CAP at the end, COL and CAP\n"
                      "the script unloads (in) and loads (out), the last drift of Pop, IND\n"
                      "and CAP, and the note"},
    OptionRow{.Name = "--supply",
              .Chooses = Mode::Supply,
              .Section = HelpSection::Game,
              .Help = "what the planets produce, each plan run on past its end (a complete\n"
                      "planet goes on storing capital, a full one packing colonists): per turn\n"
                      "and planet COL and CAP held before the turn's deliveries and made over\n"
                      "it, then the turn's total as planet \"all\": turn, planet, name,\n"
                      "col_held, col_made, cap_held, cap_made"},
    OptionRow{.Name = "--from",
              .What = Takes::Value,
              .Arguments = "T1",
              .Serves = {Mode::Supply},
              .Section = HelpSection::Game,
              .Help = "the first turn of --supply (default: the earliest start turn + 1)",
              .Take = TakeFrom},
    OptionRow{.Name = "--to",
              .What = Takes::Value,
              .Arguments = "T2",
              .Serves = {Mode::Supply},
              .Section = HelpSection::Game,
              .Help = "the last turn of --supply (default: the latest last turn of a plan\n"
                      "or turn a script names)",
              .Take = TakeTo},
    OptionRow{.Name = "--ledger",
              .Chooses = Mode::Ledger,
              .Section = HelpSection::Game,
              .Help = "every turn on which a plan delivers: turn, col_unloaded, col_loaded,\n"
                      "cap_unloaded, cap_loaded, the fleet's load after the turn (fleet_col,\n"
                      "fleet_cap: what it held at the start plus what was loaded minus what\n"
                      "was unloaded), planets, and warnings: the fleet unloads more than it\n"
                      "holds, a planet is over-loaded (a load larger than it holds before the\n"
                      "turn's deliveries), a delivery can no longer act (its turn is not after\n"
                      "the plan's start, the run faults before it, or it lies more than 3000\n"
                      "turns after the start: no plan is run on further)"},
    OptionRow{.Name = "--fleet",
              .What = Takes::Value,
              .Arguments = "COL,CAP",
              .Serves = {Mode::Ledger},
              .Section = HelpSection::Game,
              .Help = "what the ships hold at the start of --ledger (default 0,0)",
              .Take = TakeFleet},
    OptionRow{.Name = "--ship",
              .What = Takes::Words,
              .Arguments = "col|cap AMOUNT@TURN",
              .Needs = "col or cap and AMOUNT@TURN",
              .Chooses = Mode::Ship,
              .Section = HelpSection::Game,
              .Help = "where a shipment gains most: every plan run with and without a new\n"
                      "line \"ON TURN COL|CAP = AMOUNT\", ranked by the turns of completion\n"
                      "gained (a run that never completes ends on its start turn + 302),\n"
                      "then the IND, then the CAP gained at turn T (--at T, default TURN +\n"
                      "10), ties to the lower planet; planets where the line cannot act last.\n"
                      "rank, planet, name, last_turn_before, last_turn_after, turns_gained,\n"
                      "ind_gain_at_T, cap_gain_at_T, note",
              .Take = TakeShip},
    OptionRow{.Name = "--budget",
              .What = Takes::Words,
              .Arguments = "col|cap AMOUNT@T1-T2",
              .Needs = "col or cap and AMOUNT@T1-T2",
              .Chooses = Mode::Budget,
              .Section = HelpSection::Game,
              .Help = "AMOUNT arriving on each turn from T1 to T2, split in chunks, each to\n"
                      "the planet where it gains most as --ship ranks them, the chunks placed\n"
                      "before counted in (greedy, not proven best): planet, name, line,\n"
                      "last_turn_before, last_turn_after, note; the chunks that gain nowhere\n"
                      "as \"unplaced\"",
              .Take = TakeBudget},
    OptionRow{.Name = "--chunk",
              .What = Takes::Value,
              .Arguments = "C",
              .Serves = {Mode::Budget},
              .Section = HelpSection::Game,
              .Help = "the chunk of --budget (default a tenth of AMOUNT; the last chunk of a\n"
                      "turn is what remains; at most 1000 chunks a turn)",
              .Take = TakeChunk},
    OptionRow{.Name = "--help",
              .ShortName = "-h",
              .Chooses = Mode::Help,
              .Section = HelpSection::Program,
              .Help = "show this help"},
    OptionRow{.Name = "--version",
              .Chooses = Mode::Version,
              .Section = HelpSection::Program,
              .Help = "show the program's version"},
};

// Explains the words that stand in the arguments of the planner's options and are no options
// themselves. HelpText prints them after the options of the section, in the same two columns.
constexpr std::array PlannerHelpWords = {
    HelpWord{"TARGET",
             "size, res, pop, col, ind, cap (a starting value), line:N (the amount\n"
             "of script line N, counted from 1 over COL_CAP.txt), turn:N (the turn\n"
             "of line N), new:col@t or new:cap@t (a new line \"ON t COL = x\")"},
    HelpWord{"GOAL",
             "complete-by:T (\"The End.  CAP=POP\" on a turn <= T), COLUMN>=V@T\n"
             "(a row up to turn T shows at least V; COLUMN pop, col, ind, cap,\n"
             "size; e.g. cap>=500@40), earliest (turn targets only)"},
};

// The sections in the order --help prints them. An option is printed only under a section listed
// here, so a new HelpSection value needs a row as well. An empty heading prints no line at all:
// the options of the first section directly follow the descriptions of the modes, and those of the
// last directly follow the game's.
constexpr std::array HelpSectionRows = {
    HelpSectionRow{HelpSection::Variant, "", {}},
    HelpSectionRow{
        HelpSection::Planner,
        "The planner (saves nothing) calculates the variant in DIR many times:", PlannerHelpWords},
    HelpSectionRow{HelpSection::Game,
                   "The game, turn after turn (HOME is the program's directory, which holds "
                   "\"!GAME\"):",
                   {}},
    HelpSectionRow{HelpSection::Program, "", {}},
};

}  // namespace

// The view refers to a constant array that lasts as long as the program, so callers may keep it
// and references to its rows. The same holds for ModeTable and HelpSections.
std::span<const OptionRow> OptionTable() { return OptionRows; }

// In the order of ModeRows, which is also the order of the usage lines in --help.
std::span<const ModeRow> ModeTable() { return ModeRows; }

const ModeRow& ModeRowOf(Mode mode) {
    for (const ModeRow& row : ModeRows) {
        if (row.What == mode) return row;
    }
    // A mode without a row gets the first one, that of Mode::Table, because a reference has to
    // refer to some row. A new mode whose row was forgotten would therefore print the table
    // instead of failing, and the first row must stay the table's.
    return ModeRows.front();
}

std::span<const HelpSectionRow> HelpSections() { return HelpSectionRows; }

// Joins names for a sentence: one name stays as it is, two become "a and b", three become "a, b
// and c", and an empty list gives an empty text.
std::string JoinedWithAnd(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator is put before each name but the first, and the last name is known by i + 1
        // being the size. With three names, i = 1 gives ", " and i = 2 gives " and ".
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace kvorn
