/*
 * Builds the ready-made texts for the note and the help text shown in place of the result table.
 * The layouts are constants; the builder functions add the rules, convert the pieces to CP1251 and
 * return lines that the caller owns. The click handlers put such lines into a memo: one appends a
 * turn block, one clears the note and then goes through that same handler, and the others replace
 * a memo's whole contents. Each handler does nothing while a calculation runs, and the two that
 * discard the note ask first.
 */
#include "notes/note_forms.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "build_info.h"
#include "encoding/literal.h"
#include "form/session.h"

// The forms are drawn for a fixed-pitch font: every blank and rule character below places a
// column, so the literals are kept exactly as the player has always seen them.
namespace kvorn {

namespace {

// The rules are plain runs of one character; their lengths are the widths of the forms.
constexpr std::size_t NoteWidth = 92;
// The turn column with its bar takes 5 characters and each of the three planet groups 45, so 5 + 3
// * 45 = 140. A change to a group's columns must change this width too.
constexpr std::size_t TableWidth = 140;
constexpr std::size_t StarRuleWidth = 34;

constexpr std::string_view TurnTitle = "********** Ход N ___ ************";
constexpr std::string_view PlanetLine = "Планета #     Имя :";
constexpr std::string_view ProductionLine = "Производство : ____________";
constexpr std::string_view ColCapLine = "COL-CAP :";
// The groups, with their closing bars, are 15, 24, 24 and 15 characters wide, 78 together; the
// rule of 92 leaves 14 for the remarks. Heading2 and EmptyRow divide the same 78 characters, so
// the three must be changed together.
constexpr std::string_view Heading1 =
    "__На нач.хода_|_________Приход________|_________Расход________|_На кон.хода__|ПРИМЕЧАНИЕ";
constexpr std::string_view Heading2 =
    " COL  |  CAP  | COL  |  CAP  |Грп|From| COL  |  CAP  |Грп|_To_| COL  |  CAP  |";
constexpr std::string_view EmptyRow =
    "      :       :      :       :   :    :      :       :   :    :      :       :";

constexpr std::string_view TablePlanets =
    "    |________________Planet #  __________________|________________Planet #  "
    "__________________|________________Planet #  __________________|";
constexpr std::string_view TableHeading =
    "Turn| COL | CAP |Product|_________Cargo__________| COL | CAP "
    "|Product|_________Cargo__________| COL | CAP |Product|_________Cargo__________|";
// Splits each group's 24 characters under the cargo title into five columns: 4 + 5 + 3 + 4 + 4 and
// four bars between them.
constexpr std::string_view TableCargo =
    "    |     |     |       |Type|Value|Grp|From|_To_|     |     |       "
    "|Type|Value|Grp|From|_To_|     |     |       |Type|Value|Grp|From|_To_|";
constexpr std::string_view TableEmptyRow =
    "    |     |     |       |    |     |   |    |    |     |     |       |    |     |   |    |    "
    "|     |     |       |    |     |   |    |    |";

// The description of the command language, after its first line (the date and time).
constexpr std::array<std::string_view, 48> DescriptionBody = {
    "Velmora",
    "                            Программа Kvorn_2.exe",
    "             Моделирование раскачки планет с учетом ТерраФорминга",
    "                           версия : " KVORN_VERSION_TEXT,
    "",
    "По умолчанию программа предполагает, что на каждом ходе установлено производство CAP.",
    "Или (если расчет идет с учетом терраформинга) на каждом ходе по умолчанию установлено "
    "изучение науки Терраформинг.",
    "Чтобы это изменить - см.ниже соотв. команды.",
    "",
    "Окно : Graphic (COL, CAP)",
    " В этом окне должны располагаться конкретные команды, которые описывают Ваши действия",
    "   Действия могут быть :",
    "     - подвоз COL или CAP на каком-то ходе на планету",
    "     - указать, что на каком-то ходе на планете НЕ будет производства CAP или изучения науки "
    "Terraforming",
    "",
    "   Формат строки команды :",
    "     ON НомерХода CAP[COL,Terraforming] = Число[NOT]",
    " ON         - обязательное ключевое слово",
    " НомерХода  - номер хода, к которому относится данная команда",
    " CAP[COL,Terraforming] - тип соотв. действий (команд)",
    "    CAP - означает, что эта команда относится к производству или подвозу CAP",
    "    COL - означает, что эта команда относится к подвозу COL",
    "    Terraforming (или TF) - означает, что эта команда относится к изучению науки Терраформинг",
    " =          - обязательное ключевое слово",
    " Число[NOT] - кол-во подвозимого типа груза или отказ от производства(изучения) "
    "CAP(Терраформинга)",
    "    Число - Кол-во подвозимого на указанном ходе соотв.груза",
    "    NOT   - отказ от производства(изучения) на указанном ходе CAP(Терраформинга)",
    "",
    "Следует отметить, что :",
    " 1. Регистр символов в команде роли не играет. Т.е., CAP, cap, cAp - это одно и тоже",
    " 2. Пустые строки и строки, начинающиеся с символов * (звездочка) и ; (точка с запятой) - не "
    "интерпретируются",
    "    (предполагается, что это комментарий)",
    " 3. После самой последнего слова в команде можно также разместить комментарий (через "
    "разделитель точка с запятой)",
    "",
    "Примеры команд : ",
    "  ON 10 COL = 8.1; Означает, что на 10-м ходе на планету будет выгружено COL в кол-ве = 8.1",
    "  on 12 cap = 100.2; Означает, что на 12-м ходе на планету будет выгружено CAP в кол-ве = "
    "100.2",
    "  on 5 CAP = NOT; Означает, что на 5-м ходе не будет производства CAP",
    "  ON 5 TerraForming = not; Означает, что на 5-м ходе не будет изучаться TerraForming",
    "  ON 7 TF = not; Означает, что на 7-м ходе не будет изучаться TerraForming",
    "  * Это комментарий",
    "  ; Это тоже комментарий",
    "",
    "",
    "Так что, вот ...",
    "",
    ":)",
    "",
};

// The views are read only during the call, so the callers may pass their local rule strings; the
// returned lines hold their own converted text.
std::vector<std::string> Converted(std::initializer_list<std::string_view> literals) {
    std::vector<std::string> lines;
    lines.reserve(literals.size());
    for (std::string_view literal : literals) lines.push_back(Cp1251(literal));
    return lines;
}

}  // namespace

std::vector<std::string> NoteFormLines() {
    // Unlike the turn block, the form the note starts with keeps an empty line under its title
    // and has four empty rows.
    const std::string doubleRule(NoteWidth, '=');
    const std::string singleRule(NoteWidth, '-');
    // Gives 14 lines, the last of them the closing double rule.
    return Converted({TurnTitle, "", PlanetLine, ProductionLine, ColCapLine, doubleRule, Heading1,
                      Heading2, singleRule, EmptyRow, EmptyRow, EmptyRow, EmptyRow, doubleRule});
}

std::vector<std::string> TurnBlockLines() {
    // The block opens and closes with an empty line so that appended blocks stay apart.
    const std::string doubleRule(NoteWidth, '=');
    const std::string singleRule(NoteWidth, '-');
    const std::string starRule(StarRuleWidth, '*');
    // Gives 16 lines. Of two blocks in a row, the closing empty line of the first and the opening
    // one of the second leave two empty lines between them.
    return Converted({"", TurnTitle, PlanetLine, ProductionLine, ColCapLine, doubleRule, Heading1,
                      Heading2, singleRule, EmptyRow, EmptyRow, EmptyRow, doubleRule, "", starRule,
                      ""});
}

std::vector<std::string> TableFormLines() {
    const std::string rule(TableWidth, '-');
    // Gives 15 lines: five of heading with its rules, nine empty rows and the closing rule.
    return Converted({rule, TablePlanets, TableHeading, TableCargo, rule, TableEmptyRow,
                      TableEmptyRow, TableEmptyRow, TableEmptyRow, TableEmptyRow, TableEmptyRow,
                      TableEmptyRow, TableEmptyRow, TableEmptyRow, rule});
}

std::vector<std::string> DescriptionLines(const std::string& dateTimeText) {
    std::vector<std::string> lines;
    lines.reserve(DescriptionBody.size() + 1);
    // The date text goes in as it is, without the conversion the body gets, so the caller must
    // pass it in the encoding the memo takes. With the 48 lines of the body the result has 49.
    lines.push_back(dateTimeText);
    for (std::string_view literal : DescriptionBody) lines.push_back(Cp1251(literal));
    return lines;
}

void N3Click(Session& session) {
    // A calculation lets the window handle events once per turn, so a click can arrive in the
    // middle of one; testing the flag first also keeps the question from appearing then.
    if (session.State.RunInProgress) return;
    if (!session.Sys.Confirm(Cp1251("Создать пустую форму ?"))) return;
    // Clearing waits for the OK, so a cancelled question leaves the note as it was. N4Click then
    // appends to the empty note, which ends up holding one turn block and not the form of
    // NoteFormLines.
    session.Form.MemoNote().Clear();
    N4Click(session);
}

void N2Click(Session& session) {
    if (session.State.RunInProgress) return;
    if (!session.Sys.Confirm(Cp1251("Создать пустую таблицу ?"))) return;
    // SetLines replaces the whole note, so no clearing is needed before it.
    session.Form.MemoNote().SetLines(TableFormLines());
}

// Adds a turn block after whatever the note holds. It asks nothing because no existing line is
// lost, and N3Click relies on it to fill the note it has just cleared.
void N4Click(Session& session) {
    if (session.State.RunInProgress) return;
    Memo& note = session.Form.MemoNote();
    // The temporary list lives until the loop ends, and nothing reads it afterwards, so its lines
    // can be moved out.
    for (std::string& line : TurnBlockLines()) note.Add(std::move(line));
}

// Replaces the result table without asking; the first line shows the time of the click, since the
// text is built anew each time.
void SpeedButton5Click(Session& session) {
    if (session.State.RunInProgress) return;
    // The description takes the place of the result table; Label10 keeps its heading.
    session.Form.Memo1().SetLines(DescriptionLines(session.Sys.NowText()));
}

}  // namespace kvorn
