#include "simulation/calculation_run.h"

#include <cmath>

#include "form/form1_handlers.h"
#include "form/locale_number.h"
#include "form/session.h"
#include "simulation/command_script.h"
#include "simulation/model_run.h"
#include "text/str.h"

namespace kvorn {

namespace {

struct Layout {
    const char* TopRule;
    const char* Heading;
    const char* HeadingRule;
    const char* ClosingRule;
};

const Layout& LayoutFor(bool terraforming) {
    static const Layout withTerraforming{
        "========================================================================+",
        HeadingWithTerraforming,
        "====+=======+=======+=======+=======+=======+=======+=======+=====+=====+",
        "========================================================================="};
    static const Layout withoutTerraforming{
        "========================================================+", HeadingWithoutTerraforming,
        "====+=======+=======+=======+=======+=======+=====+=====+",
        "========================================================="};
    return terraforming ? withTerraforming : withoutTerraforming;
}

// FloatToStrPadded with blank padding, appended without building texts. FloatToStrDec takes
// its digits from the value rounded to 17 decimals (18 significant digits from 10 on) and then
// rounds half away from zero. Neither that first rounding nor the rounding of the scaled value
// below moves a value by more than a fiftieth of the margin, so away from a half of the last
// shown place the shown digits are those of the plain rounding. Values near a half, and large
// ones, go the general way.
void AppendNumber(std::string& row, double value, int width, int decimals) {
    const double magnitude = std::fabs(value);
    if (magnitude < 1e9) {
        const double scaled = magnitude * (decimals == 2 ? 100.0 : 10.0);
        auto digits = static_cast<unsigned long long>(scaled);  // below 2^37: no overflow
        const double fraction = scaled - static_cast<double>(digits);
        const double margin = 1e-12 * (magnitude > 10 ? magnitude : 10);
        if (std::fabs(fraction - 0.5) > margin) {
            if (fraction > 0.5) ++digits;
            char text[32];
            char* const end = text + sizeof text;
            char* p = end;
            for (int i = 0; i < decimals; ++i) {
                *--p = static_cast<char>('0' + digits % 10);
                digits /= 10;
            }
            *--p = '.';
            do {
                *--p = static_cast<char>('0' + digits % 10);
                digits /= 10;
            } while (digits != 0);
            if (std::signbit(value)) *--p = '-';
            const auto length = static_cast<int>(end - p);
            if (length < width) row.append(static_cast<std::size_t>(width - length), ' ');
            row.append(p, end);
            return;
        }
    }
    row += FloatToStrPadded(value, width, decimals, ' ');
}

void AddValue(std::string& row, double value) {
    row += ' ';
    AppendNumber(row, value, 7, 2);
}

void AddPercent(std::string& row, double value) {
    row += ' ';
    AppendNumber(row, value, 5, 1);
}

// Keeps RunInProgress set for exactly as long as the run, whichever way it ends.
class RunInProgressGuard {
  public:
    explicit RunInProgressGuard(ProgramState& state) : state_(state) {
        state_.RunInProgress = true;
    }
    ~RunInProgressGuard() { state_.RunInProgress = false; }
    RunInProgressGuard(const RunInProgressGuard&) = delete;
    RunInProgressGuard& operator=(const RunInProgressGuard&) = delete;

  private:
    ProgramState& state_;
};

struct StartingValues {
    double Size, Res, Pop, Col, Ind, Cap;
};

StartingValues ConvertStartingValues(Session& s) {
    MainForm& f = s.Form;
    StartingValues v{};
    v.Size = LocaleStrToFloat(s.Sys, f.EditSize().Text());
    v.Res = LocaleStrToFloat(s.Sys, f.EditRes().Text());
    v.Pop = LocaleStrToFloat(s.Sys, f.EditPop().Text());
    v.Col = LocaleStrToFloat(s.Sys, f.EditCOL().Text());
    v.Ind = LocaleStrToFloat(s.Sys, f.EditIND().Text());
    v.Cap = LocaleStrToFloat(s.Sys, f.EditCAP().Text());
    return v;
}

void AddHeadingLines(Session& s, const std::string& planetName, bool terraforming) {
    MainForm& f = s.Form;
    Memo& out = f.Memo1();
    out.Add("Date : " + s.Sys.NowText());
    out.Add("Game= " + f.Edit2().Text() + "  Planet=" + f.SEPlanet().Text() +
            "  Name=" + planetName);
    out.Add("Variant=" + f.SEVar().Text() + "  Turn= " + f.SETurn().Text());
    out.Add("Size=   " + f.EditSize().Text() + "  Res= " + f.EditRes().Text());
    out.Add("Pop =   " + f.EditPop().Text() + "  Col= " + f.EditCOL().Text());
    out.Add("IND =   " + f.EditIND().Text() + "  CAP= " + f.EditCAP().Text());
    if (terraforming) out.Add("Terraforming");
}

// The markers of the turn just played go onto its row, which the new row has pushed to the
// second-to-last line.
void MarkPlayedRow(Memo& out, bool terraformingSwitchedOff, bool capSwitchedOff) {
    if (out.Count() < 2) return;  // the table was emptied meanwhile: nothing to mark
    const std::size_t index = out.Count() - 2;
    std::string line(out.LineText(index));
    if (terraformingSwitchedOff) line += " TF=not";
    if (capSwitchedOff) line += " CAP=not";
    out.SetLine(index, std::move(line));
}

// The rows of a run into Memo1, as the player watches them grow.
class TableRows final : public RunRows {
  public:
    TableRows(Session& s, bool terraforming)
        : s_(s), out_(s.Form.Memo1()), terraforming_(terraforming) {}

    void InitialRow(const PlanetState& state) override {
        out_.Add(FormatResultRow(state, terraforming_, std::string()));
    }
    // The user may edit the script and tick CheckBox1 here; both are read anew below.
    void BeforeTurn() override { s_.Sys.ProcessPendingEvents(); }
    void TurnRow(const PlanetState& state, const TurnResult& turn, bool tfMarker,
                 bool capMarker) override {
        out_.Add(FormatResultRow(state, s_.Form.CheckBox1().Checked(), turn.TurnNote));
        MarkPlayedRow(out_, tfMarker, capMarker);
    }

  private:
    Session& s_;
    Memo& out_;
    bool terraforming_;
};

}  // namespace

std::string FormatResultRow(const PlanetState& state, bool withSizeAndRes,
                            const std::string& note) {
    std::string row;
    row.reserve(96);
    row += IntToStrPadded(state.Turn, 4, ' ');
    if (withSizeAndRes) {
        AddValue(row, state.Size);
        AddValue(row, state.Res);
    }
    AddValue(row, state.Pop);
    AddValue(row, state.Col);
    AddValue(row, state.L);
    AddValue(row, state.Ind);
    AddValue(row, state.Cap);
    AddPercent(row, PercentOfSize(state.Pop, state.Size));
    // Industry relative to the size as well, not to the population.
    AddPercent(row, PercentOfSize(state.Ind, state.Size));
    if (!note.empty()) {
        const std::string trimmedNote = TrimmedCopy(note);
        if (!trimmedNote.empty()) {
            row += ' ';
            row += trimmedNote;
        }
    }
    return row;
}

bool RunCalculation(Session& s, std::vector<ScriptMark>* marks) {
    // The run lets the window handle events once a turn; a second Calculate then must not
    // start a run inside the running one.
    if (s.State.RunInProgress) return false;
    RunInProgressGuard guard(s.State);
    MainForm& f = s.Form;

    // A value that does not convert ends the command before anything has changed.
    const StartingValues v = ConvertStartingValues(s);
    const bool terraforming = f.CheckBox1().Checked();
    const std::int32_t startTurn = f.SETurn().Value();
    const std::string planetName = TrimToFallback(f.EditNameP(), "None");

    Memo& out = f.Memo1();
    out.Clear();
    AddHeadingLines(s, planetName, terraforming);
    {
        const Layout& layout = LayoutFor(terraforming);
        CheckBox1Click(s);
        out.Add(layout.TopRule);
        out.Add(layout.Heading);
        out.Add(layout.HeadingRule);
    }

    const PlanetState state =
        StartPlanet(v.Size, v.Res, v.Pop, v.Col, v.Ind, v.Cap, startTurn, terraforming);
    TableRows rows(s, terraforming);
    RunModel(state, f.Memo2(), s.State.MaxSizePlanet, rows, marks);
    out.Add(LayoutFor(f.CheckBox1().Checked()).ClosingRule);
    return true;
}

}  // namespace kvorn
