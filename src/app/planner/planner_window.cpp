/*
 * Searches for an amount or a turn of the plan and writes the answer back into the form or the
 * script. Start checks the choices, copies the inputs and hands one of three searches to a
 * PlannerSearchJob; its work stores the result in a member, which Finish shows on the window's
 * thread. A non-null job_ means that a search is running, and no second one starts until Finish
 * clears it. An answer is tied to the inputs it was found for: shownInputs_ remembers them, and
 * ClearStaleAnswer drops the answer once they differ. The list of targets is rebuilt from the
 * script on opening, before a search and after an answer is used.
 */
#include "planner_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "calculation/window_plan.h"
#include "dialogs/icons.h"
#include "encoding/cp1251.h"
#include "encoding/platform_error.h"
#include "fonts.h"
#include "form/session.h"
#include "planner_chart.h"
#include "planner_search_job.h"
#include "simulation/command_script.h"
#include "text/real_number.h"
#include "text/str.h"
#include "accessibility.h"
#include "keyboard_reach.h"
#include "ui_text.h"
#include "window_beside.h"
#include "window_placement.h"

namespace kvorn {

namespace {

// The value a NumberItem sorts by.
constexpr int NumberSortRole = Qt::UserRole;

// Sorts a numeric cell by its value, as the comparison does.
class NumberItem : public QTableWidgetItem {
  public:
    // A cell given no value, such as "yes", "no" or a blank, carries no sort number and is ordered
    // by its text.
    explicit NumberItem(const QString& text, std::optional<double> value = std::nullopt)
        : QTableWidgetItem(text) {
        if (value) setData(NumberSortRole, *value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    // Compares by number when both cells have one; as texts "10.00" would come before "9.00". If
    // either has none, both are compared as texts.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(NumberSortRole);
        const QVariant theirs = other.data(NumberSortRole);
        if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
        return text() < other.text();
    }
};

QString Amount(double value) { return QString::fromStdString(FloatToStrDec(value, 2)); }

QLineEdit* NumberField(QWidget* parent, const char* name, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    // Wide enough for the widest amount it takes at any font size ("1000000.00").
    const int wide = field->fontMetrics().horizontalAdvance(QStringLiteral("10000000.00")) + 14;
    field->setMinimumWidth(wide);
    // The upper limit never falls below the lower one. If the text needs 80 pixels the field may
    // be 80 to 90 wide; if a large font needs 120, it is fixed at 120.
    field->setMaximumWidth(std::max(90, wide));
    return field;
}

QSpinBox* TurnField(QWidget* parent, const char* name, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // Negative turns are allowed here; atTurn_ raises its own minimum afterwards.
    spin->setRange(-1000000, 1000000);
    spin->setValue(value);
    const int wide = spin->fontMetrics().horizontalAdvance(QStringLiteral("1000000")) + 34;
    spin->setMinimumWidth(wide);
    spin->setMaximumWidth(std::max(100, wide));
    return spin;
}

// Reads a number of the planner's own fields, with "." or the locale's separator.
bool ReadNumber(const QLineEdit* field, double& value) {
    // Works on a copy, so the field keeps what the player typed. A comma is always taken as the
    // decimal separator: "12,5" becomes "12.5", and "1,000" becomes "1.000", not a thousand.
    std::string text = field->text().trimmed().toStdString();
    std::replace(text.begin(), text.end(), ',', '.');
    return ParseReal(text, value);
}

}  // namespace

// Builds the controls, lays them out and connects them, in that order. The list of targets stays
// empty here: Open fills it through RefreshTargets, so that it shows the script as it is when the
// player sees the window.
PlannerWindow::PlannerWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("PlannerWindow"));
    setFont(WindowFont());
    setWindowTitle(Ui("Планировщик: сколько и когда"));
    setWindowIcon(ToolIcon(QStringLiteral("goal")));

    target_ = new QComboBox(this);
    target_->setObjectName(QStringLiteral("PlannerTarget"));
    target_->setToolTip(Ui("Число, которое подбирается: поле или строка команд"));
    // The width follows the fixed length below, not the longest entry; entries contain whole
    // script lines and could otherwise widen the window without limit.
    target_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    target_->setMinimumContentsLength(28);
    newTurn_ = TurnField(this, "PlannerNewTurn", 1);
    newTurn_->setToolTip(Ui("Ход новой строки ON t COL (CAP) = x"));

    goal_ = new QComboBox(this);
    goal_->setObjectName(QStringLiteral("PlannerGoal"));
    // The order matters: UpdateGoalControls and ChosenGoal go by the index, 0 for completion by a
    // turn, 1 for a column's value, 2 for the earliest completion.
    goal_->addItems({Ui("complete by turn"), Ui("column at least"), Ui("earliest completion")});
    goal_->setToolTip(
        Ui("Цель: The End.  CAP=POP к ходу, столбец не меньше значения к ходу, "
           "или как можно раньше (для ходов)"));
    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("PlannerColumn"));
    // ChosenGoal maps these entries to PlanColumn by their index, so its array must keep the same
    // order. Index 3, chosen at first, is CAP.
    column_->addItems({QStringLiteral("Pop"), QStringLiteral("COL"), QStringLiteral("IND"),
                       QStringLiteral("CAP"), QStringLiteral("Size")});
    column_->setCurrentIndex(3);
    goalValue_ = NumberField(this, "PlannerGoalValue", QStringLiteral("500"));
    goalTurn_ = TurnField(this, "PlannerGoalTurn", 40);
    bound_ = NumberField(this, "PlannerMax", QStringLiteral("1000000"));
    bound_->setToolTip(Ui("Верхняя граница подбора (от 0)"));
    seek_ = new QPushButton(Ui("Seek"), this);
    seek_->setObjectName(QStringLiteral("PlannerSeek"));
    answer_ = new QLabel(this);
    answer_->setObjectName(QStringLiteral("PlannerAnswer"));
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long answer wraps within the window instead of widening it past the screen.
    answer_->setWordWrap(true);
    answer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    use_ = new QPushButton(Ui("Use it"), this);
    use_->setObjectName(QStringLiteral("PlannerUse"));
    use_->setToolTip(
        Ui("Записать найденное значение в поле или строку команд (сохраняется "
           "при расчете)"));
    // Enabled once a search has given a value to write; its state goes along with useValue_.
    use_->setEnabled(false);

    from_ = NumberField(this, "PlannerFrom", QStringLiteral("0"));
    to_ = NumberField(this, "PlannerTo", QStringLiteral("1000"));
    step_ = NumberField(this, "PlannerStep", QStringLiteral("50"));
    atTurn_ = TurnField(this, "PlannerAtTurn", -1);
    // A spin box shows its special text at its minimum, so the value for "no turn" has to be the
    // minimum. Start reads -1 as no turn, while 0 is a turn like the others.
    atTurn_->setMinimum(-1);
    atTurn_->setSpecialValueText(Ui("—"));
    atTurn_->setToolTip(Ui("Ход T, значения которого показать (— без него)"));
    whatIf_ = new QPushButton(Ui("What if"), this);
    whatIf_->setObjectName(QStringLiteral("PlannerWhatIf"));
    bestTurn_ = new QPushButton(Ui("Best turn"), this);
    bestTurn_->setObjectName(QStringLiteral("PlannerBestTurn"));
    bestTurn_->setToolTip(
        Ui("Все ходы для строки-переключателя: лучший — самое раннее "
           "завершение"));

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("PlannerTable"));
    // ShowRows switches sorting off while it fills the rows and on again afterwards.
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    // The note column takes what a wider window adds.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setToolTip(Ui("Ctrl+C: копировать как таблицу"));
    chart_ = new PlannerChart(this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PlannerProgress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setToolTip(Ui("Esc — прервать"));

    // Each field's label is its buddy: a screen reader names the field after it.
    auto LabelOf = [this](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        return label;
    };
    // The goal's column and value stand without labels of their own, after the goal.
    column_->setAccessibleName(Ui("Goal column"));
    goalValue_->setAccessibleName(Ui("Goal value"));
    table_->setAccessibleName(Ui("Результаты подбора"));
    progress_->setAccessibleName(Ui("Ход подбора"));

    auto* grid = new QGridLayout;
    grid->addWidget(LabelOf(Ui("Number:"), target_), 0, 0);
    grid->addWidget(target_, 0, 1, 1, 3);
    grid->addWidget(LabelOf(Ui("new line on turn"), newTurn_), 0, 4);
    grid->addWidget(newTurn_, 0, 5);
    grid->addWidget(LabelOf(Ui("Goal:"), goal_), 1, 0);
    grid->addWidget(goal_, 1, 1);
    grid->addWidget(column_, 1, 2);
    grid->addWidget(goalValue_, 1, 3);
    grid->addWidget(LabelOf(Ui("by turn"), goalTurn_), 1, 4);
    grid->addWidget(goalTurn_, 1, 5);
    grid->addWidget(LabelOf(Ui("up to"), bound_), 2, 0);
    grid->addWidget(bound_, 2, 1);
    grid->addWidget(seek_, 2, 5);
    // A wider window widens the table and the chart, not the fields.
    grid->setColumnStretch(6, 1);
    auto* answerRow = new QHBoxLayout;
    // "Use it" stands where it always stood, before the answer, whatever the answer's length.
    answerRow->addWidget(use_);
    answerRow->addWidget(answer_, 1);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(LabelOf(Ui("from"), from_));
    rangeRow->addWidget(from_);
    rangeRow->addWidget(LabelOf(Ui("to"), to_));
    rangeRow->addWidget(to_);
    rangeRow->addWidget(LabelOf(Ui("step"), step_));
    rangeRow->addWidget(step_);
    rangeRow->addWidget(LabelOf(Ui("at turn"), atTurn_));
    rangeRow->addWidget(atTurn_);
    rangeRow->addWidget(whatIf_);
    rangeRow->addWidget(bestTurn_);
    rangeRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(answerRow);
    layout->addLayout(rangeRow);
    layout->addWidget(table_, 3);
    layout->addWidget(chart_, 2);
    layout->addWidget(progress_);
    resize(640, 520);
    InstallAccessibleInterfaces();
    NameFieldsByTheirLabels(this);
    // Enter in a field presses the button of its row: Seek for the goal's fields, "What if"
    // for the range's.
    EnterPresses(seek_, {target_, newTurn_, goal_, column_, goalValue_, goalTurn_, bound_});
    EnterPresses(whatIf_, {from_, to_, step_, atTurn_});

    // Connected after the lists are filled: adding the first entry to a combo box already changes
    // its index, and UpdateGoalControls would then reach for fields not yet created. The direct
    // call at the end sets the first state instead.
    connect(goal_, &QComboBox::currentIndexChanged, this, [this] { UpdateGoalControls(); });
    connect(target_, &QComboBox::currentIndexChanged, this, [this] { UpdateGoalControls(); });
    connect(seek_, &QPushButton::clicked, this, [this] { Start(Mode::Seek); });
    connect(whatIf_, &QPushButton::clicked, this, [this] { Start(Mode::WhatIf); });
    connect(bestTurn_, &QPushButton::clicked, this, [this] { Start(Mode::BestTurn); });
    connect(use_, &QPushButton::clicked, this, &PlannerWindow::UseIt);
    UpdateGoalControls();
}

// The job is deleted here although it is a child of the window. The base class would delete it
// only after the window's members were gone, and the work writes its result into those members.
// Without a running search job_ is null and the delete does nothing.
PlannerWindow::~PlannerWindow() {
    // The job's thread reads nothing of the window, but its end is handed to it.
    delete job_;
}

// Can be called again for a window already open or hidden: it brings the targets and the answer up
// to date with the form, then shows the window and raises it.
void PlannerWindow::Open() {
    RefreshTargets();
    // A new line on a turn no run plays never acts: the turn after the start turn instead.
    const int start = session_.Form.SETurn().Value();
    // With a start turn of 10, a field left at 3 or at 10 becomes 11. A value from 11 to 10 +
    // TurnsTried is the player's own choice and stays.
    if (newTurn_->value() <= start || newTurn_->value() > start + TurnsTried) {
        newTurn_->setValue(start + 1);
    }
    // The form and the script may have been edited while the window was hidden, and the old answer
    // must not look current.
    ClearStaleAnswer();
    // Where the player left it; the first time beside the main window, never over its table.
    if (!placed_) {
        // Set before the placement is tried, so that later openings leave the window where it
        // stands, whichever way it was placed.
        placed_ = true;
        if (!KeepWindowPlacement(this) && parentWidget()) {
            MoveBeside(this, parentWidget()->window(), {});
        }
    }
    show();
    raise();
    activateWindow();
}

// Rebuilds the list from the form's fields and the script's present lines, then looks for the
// earlier choice in it. The entries of target_, targets_ and targetLines_ share one index and must
// grow together. The answer is false just when a line had been chosen and is no longer there; with
// nothing chosen before it is true, so a caller still has to check ChosenTarget.
bool PlannerWindow::RefreshTargets() {
    const int chosen = target_->currentIndex();
    // The first list chooses its first entry; a choice cleared stays cleared until the player
    // chooses again.
    const bool first = target_->count() == 0;
    std::optional<PlanTarget> was;
    std::string wasLine;
    // Which of the script's equal lines it was: the first, the second, ...
    int wasOccurrence = 0;
    if (chosen >= 0 && chosen < static_cast<int>(targets_.size())) {
        was = targets_[static_cast<std::size_t>(chosen)];
        wasLine = targetLines_[static_cast<std::size_t>(chosen)];
        for (int i = 0; i < chosen; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (targets_[at].What == was->What && targetLines_[at] == wasLine) ++wasOccurrence;
        }
    }
    // Clearing sends an index change of -1, and UpdateGoalControls runs at once while targets_ is
    // still full. ChosenTarget gives nothing for a negative index, so that does no harm.
    target_->clear();
    targets_.clear();
    targetLines_.clear();
    // The target goes first: adding the first item already changes the choice.
    auto add = [&](const QString& text, const PlanTarget& target, const std::string& line = {}) {
        targets_.push_back(target);
        targetLines_.push_back(line);
        target_->addItem(text);
    };
    const char* starts[] = {"Size", "Res", "Pop", "COL", "IND", "CAP"};
    // The place in the list above is cast to StartingValue, so the names must stand in the order
    // of that type.
    for (int i = 0; i < 6; ++i) {
        PlanTarget target;
        target.What = PlanTarget::Kind::Start;
        target.Value = static_cast<StartingValue>(i);
        add(Ui("field ") + QString::fromLatin1(starts[i]), target);
    }
    const std::vector<std::string>& lines = session_.Form.Memo2().Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScriptLineDiagnosis line = DiagnoseScriptLine(lines[i]);
        // Shown counting from 1, while target.Line counts from 0. The script's text is put in
        // last, so a percent sign in it is not taken for a place to fill.
        const QString text =
            QStringLiteral("%1: %2").arg(i + 1).arg(FromCp1251(lines[i]).trimmed());
        PlanTarget target;
        target.Line = i;
        // A delivery gives two entries, its amount and its turn; a switch gives its turn; other
        // lines give none. The same target serves for both entries, with only its kind changed.
        if (line.Kind == ScriptLineKind::Delivery) {
            target.What = PlanTarget::Kind::LineAmount;
            add(Ui("amount of line ") + text, target, lines[i]);
        }
        if (line.Kind == ScriptLineKind::Delivery || line.Kind == ScriptLineKind::Switch) {
            target.What = PlanTarget::Kind::LineTurn;
            add(Ui("turn of line ") + text, target, lines[i]);
        }
    }
    PlanTarget target;
    target.What = PlanTarget::Kind::NewDelivery;
    add(Ui("new line ON t COL = x"), target);
    target.Capital = true;
    add(Ui("new line ON t CAP = x"), target);
    // Starts afresh, so that the Capital flag of the delivery above does not pass to the switches.
    target = PlanTarget{};
    target.What = PlanTarget::Kind::NewSwitch;
    add(Ui("turn of a new line ON t CAP = NOT"), target);
    target.Terraforming = true;
    add(Ui("turn of a new line ON t TF = NOT"), target);
    // The choice follows its line: the same text for the same kind of number, the same one
    // of equal lines (the second stays the second when lines come or go elsewhere), else the
    // nearest of them; a line that is gone clears the choice, with a word.
    int follow = first ? 0 : -1;
    // Without an earlier choice nothing is followed: the first filling takes entry 0, and a
    // cleared choice stays at -1.
    if (was) {
        const bool isLine = was->What == PlanTarget::Kind::LineAmount ||
                            was->What == PlanTarget::Kind::LineTurn;
        std::size_t distance = SIZE_MAX;
        int occurrence = 0;
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const PlanTarget& t = targets_[i];
            if (t.What != was->What) continue;
            // A target without a line is known by its kind and its settings. These entries are
            // added on each rebuild, so such a choice is always found again. The turn is not
            // compared, as ChosenTarget takes it from the field.
            if (!isLine) {
                if (t.Value == was->Value && t.Capital == was->Capital &&
                    t.Terraforming == was->Terraforming) {
                    follow = static_cast<int>(i);
                }
                continue;
            }
            if (targetLines_[i] != wasLine) continue;
            if (occurrence++ == wasOccurrence) {
                follow = static_cast<int>(i);
                break;
            }
            const std::size_t d = t.Line > was->Line ? t.Line - was->Line : was->Line - t.Line;
            if (d < distance) {
                distance = d;
                follow = static_cast<int>(i);
            }
        }
        // Reached for lines alone, and the message names the number the line had before the
        // rebuild.
        if (follow < 0) {
            answer_->setText(Ui("Line ") + QString::number(was->Line + 1) + Ui(" (") +
                             FromCp1251(wasLine).trimmed() +
                             Ui(") is no longer in the script: choose the number again."));
        }
    }
    // Needed for -1 too: the combo box chose its first entry by itself when that was added, and a
    // lost line must not silently turn into that field.
    target_->setCurrentIndex(follow);
    // Called directly, because setting the index the box already has sends no signal.
    UpdateGoalControls();
    return !was || follow >= 0;
}

// Compares the form and script as they are now with those of the answer on show, and wipes the
// answer, the table and the chart if they differ. It is true only when something was wiped. With
// no answer on show, or while a search runs, nothing is touched.
bool PlannerWindow::ClearStaleAnswer() {
    if (!shownInputs_ || job_) return false;
    const std::optional<PlanInputs> now = ReadInputs();
    // Inputs that cannot be read count as changed. ReadInputs has then put its error into answer_,
    // and the text set below replaces it.
    if (now && *now == *shownInputs_) return false;
    shownInputs_.reset();
    useValue_.reset();
    use_->setEnabled(false);
    table_->clear();
    // Clearing a table removes its cells and headings but keeps its size, so the empty rows and
    // columns have to go separately.
    table_->setRowCount(0);
    table_->setColumnCount(0);
    chart_->SetPoints({}, QString(), false);
    answer_->setText(Ui("The inputs have changed since the last answer: search again."));
    return true;
}

// Enables the fields that matter for the chosen goal and target: column and value for "column at
// least", the turn for each goal but the earliest completion, the new line's turn for a new
// delivery, and the upper bound for amounts. With no target chosen, the last two are off.
void PlannerWindow::UpdateGoalControls() {
    const bool atLeast = goal_->currentIndex() == 1;
    column_->setEnabled(atLeast);
    goalValue_->setEnabled(atLeast);
    goalTurn_->setEnabled(goal_->currentIndex() != 2);
    const std::optional<PlanTarget> target = ChosenTarget();
    newTurn_->setEnabled(target && target->What == PlanTarget::Kind::NewDelivery);
    bound_->setEnabled(target && !IsTurnTarget(*target));
}

// Gives a copy, with the turn of a new delivery read from its field at this moment; the entry in
// targets_ does not hold that turn. The index is checked against targets_, since the two lists
// differ in length while RefreshTargets rebuilds them.
std::optional<PlanTarget> PlannerWindow::ChosenTarget() const {
    const int index = target_->currentIndex();
    if (index < 0 || index >= static_cast<int>(targets_.size())) return std::nullopt;
    PlanTarget target = targets_[static_cast<std::size_t>(index)];
    if (target.What == PlanTarget::Kind::NewDelivery) target.Turn = newTurn_->value();
    return target;
}

// When the choices make no goal, the reason goes into answer_ and the result is empty, so the
// caller just returns.
std::optional<PlanGoal> PlannerWindow::ChosenGoal(const PlanTarget& target) {
    PlanGoal goal;
    goal.Turn = goalTurn_->value();
    switch (goal_->currentIndex()) {
        case 0:
            goal.What = PlanGoal::Kind::CompleteBy;
            break;
        case 1: {
            goal.What = PlanGoal::Kind::AtLeast;
            const PlanColumn columns[] = {PlanColumn::Pop, PlanColumn::Col, PlanColumn::Ind,
                                          PlanColumn::Cap, PlanColumn::Size};
            // A box without a choice has index -1, which is taken as the first column.
            goal.Column = columns[std::max(0, column_->currentIndex())];
            if (!ReadNumber(goalValue_, goal.Value)) {
                answer_->setText(Ui("The goal's value is not a number."));
                return std::nullopt;
            }
            break;
        }
        default:
            // An amount has no earliest value to look for, so this goal is accepted for turns
            // alone.
            if (!IsTurnTarget(target)) {
                answer_->setText(
                    Ui("\"Earliest completion\" is for turns: more cargo always "
                       "helps."));
                return std::nullopt;
            }
            goal.What = PlanGoal::Kind::Earliest;
    }
    return goal;
}

// Turns an error in reading into text for the player. The callers see an empty result and need no
// handler of their own.
std::optional<PlanInputs> PlannerWindow::ReadInputs() {
    try {
        return ReadPlanInputs(session_);
    } catch (const PlatformError& e) {
        answer_->setText(FromCp1251(e.what()));
        return std::nullopt;
    }
}

// The checks run before the job is made, so a refused search returns with the buttons still
// enabled and the reason in answer_. RefreshTargets comes first because the target names a script
// line by its index, and that index must fit the inputs read after it.
void PlannerWindow::Start(Mode mode) {
    if (job_) return;
    // The script may have changed since the choice was made.
    if (!RefreshTargets()) return;
    const std::optional<PlanTarget> target = ChosenTarget();
    if (!target) {
        answer_->setText(Ui("Choose the number first."));
        return;
    }
    std::optional<PlanInputs> inputs = target ? ReadInputs() : std::nullopt;
    if (!target || !inputs) return;
    if (const std::optional<std::string> problem = TargetProblem(*inputs, *target)) {
        answer_->setText(FromCp1251(*problem) + Ui(": choose the number again."));
        // The target does not fit the inputs just read, so the list is rebuilt for the player to
        // choose from.
        RefreshTargets();
        return;
    }
    if (mode == Mode::BestTurn && !IsTurnTarget(*target)) {
        answer_->setText(Ui("\"Best turn\" is for the turn of a switch line or a new switch."));
        return;
    }
    std::function<void(const PlannerSearchJob::Progress&)> work;
    // The target and the inputs are kept for Finish: the player can change the fields while the
    // search runs, and the results must be shown for what was really searched.
    runningTarget_ = *target;
    runningInputs_ = *inputs;
    const std::optional<std::string> idle = NeverActs(*inputs, *target);
    // Begins with a line break because Finish appends it below whichever answer the search gives.
    // It stays empty when there is nothing to say.
    neverActs_ = idle ? Ui("\n") + FromCp1251(*idle) + Ui(".") : QString();
    mode_ = mode;
    // From here on the earlier answer can no longer be used, even if a check below refuses the new
    // search.
    useValue_.reset();
    use_->setEnabled(false);
    if (mode == Mode::Seek) {
        const std::optional<PlanGoal> goal = ChosenGoal(*target);
        double bound = DefaultSearchBound;
        if (!goal) return;
        if (!ReadNumber(bound_, bound) || bound < 0) {
            answer_->setText(Ui("The upper bound is not a number of at least 0."));
            return;
        }
        // The bound is tested as a value of the target itself. The result is ignored for a turn,
        // whose values are not amounts.
        if (const std::optional<std::string> problem = ValueProblem(*target, bound);
            problem && !IsTurnTarget(*target)) {
            answer_->setText(Ui("The upper bound ") + FromCp1251(*problem) + Ui("."));
            return;
        }
        // The lambda holds its own copies of the inputs, target, goal and bound, because it runs
        // on the job's thread while the player may go on editing. The one member it touches is
        // seekResult_, which the window reads in Finish, after the work has ended.
        work = [this, inputs = *inputs, target = *target, goal = *goal,
                bound](const PlannerSearchJob::Progress& progress) {
            seekResult_ = Seek(inputs, target, goal, bound, progress);
        };
    } else if (mode == Mode::WhatIf) {
        double from = 0, to = 0, step = 0;
        if (!ReadNumber(from_, from) || !ReadNumber(to_, to) || !ReadNumber(step_, step)) {
            answer_->setText(Ui("From, to and step must be numbers."));
            return;
        }
        // Two checks follow each other: first whether the numbers suit the target, with a reason
        // in words, then whether they form a list of values at all.
        if (const std::optional<std::string> problem = WhatIfProblem(*target, from, to, step)) {
            answer_->setText(FromCp1251(*problem) + Ui("."));
            return;
        }
        const std::optional<std::vector<double>> values = WhatIfValues(*target, from, to, step);
        if (!values) {
            answer_->setText(
                Ui("From must not be above to, the step above 0, and at most "
                   "1000 values."));
            return;
        }
        at_ = atTurn_->value() >= 0 ? std::optional<std::int32_t>(atTurn_->value())
                                    : std::nullopt;
        // The work captures this copy rather than the member; at_ itself is for Finish, which
        // names the extra columns after it.
        const std::optional<std::int32_t> at = at_;
        work = [this, inputs = *inputs, target = *target, values = *values,
                at](const PlannerSearchJob::Progress& progress) {
            whatIfResult_ = WhatIf(inputs, target, values, at, progress);
        };
    } else {
        // This search has no extra turn to show, and a turn left from an earlier "What if" must
        // not stay.
        at_.reset();
        work = [this, inputs = *inputs, target = *target](const PlannerSearchJob::Progress& p) {
            turnResult_ = BestTurn(inputs, target, p);
        };
    }
    answer_->setText(Ui("Calculating… (Esc stops)"));
    progress_->setValue(0);
    // The buttons wait while the search runs; the focus stays where the player left it
    // (the pressed button's own focus would move on to another field as it is disabled).
    focusBeforeSearch_ = QApplication::focusWidget();
    for (QWidget* control : {static_cast<QWidget*>(seek_), static_cast<QWidget*>(whatIf_),
                             static_cast<QWidget*>(bestTurn_)}) {
        control->setEnabled(false);
    }
    // From here job_ is set, which makes Start refuse a second search and Esc cancel instead of
    // closing the window. The job calls Finish when the work ends, after a cancel too.
    job_ = new PlannerSearchJob(
        std::move(work), [this] { Finish(); }, this);
    connect(job_, &PlannerSearchJob::ProgressChanged, this, [this](int done, int total) {
        // A total of 0 would divide by zero and is skipped. 30 runs of 120 give 25; if more runs
        // are done than were expected, the bar stays at 100.
        if (total > 0) progress_->setValue(std::min(100, done * 100 / total));
    });
}

// Ends a search, whether it ran through or was cancelled. The job is let go and the buttons come
// back first, then the result of the mode it was started in is shown, and the signal goes out
// last, when the window is ready for another search.
void PlannerWindow::Finish() {
    // This runs inside the job's own call: it goes once the call has returned.
    const bool cancelled = job_->Cancelled();
    job_->deleteLater();
    job_ = nullptr;
    for (QWidget* control : {static_cast<QWidget*>(seek_), static_cast<QWidget*>(whatIf_),
                             static_cast<QWidget*>(bestTurn_)}) {
        control->setEnabled(true);
    }
    // The focus goes back only inside this window and while it is active, so that the end of a
    // long search does not pull the player out of another window.
    if (focusBeforeSearch_ && focusBeforeSearch_->window() == this && isActiveWindow())
        focusBeforeSearch_->setFocus();
    progress_->setValue(cancelled ? 0 : 100);
    // A cancelled search shows no rows, and shownInputs_ keeps its earlier value. Otherwise the
    // next condition first records the inputs of this search, whatever its mode, so that
    // ClearStaleAnswer can compare with them later.
    if (cancelled) {
        answer_->setText(Ui("Stopped."));
    } else if (shownInputs_ = runningInputs_; mode_ == Mode::Seek) {
        ShowSeek(seekResult_);
    } else if (mode_ == Mode::WhatIf) {
        // A "What if" shows values without choosing one, so useValue_ stays empty and "Use it"
        // disabled.
        ShowRows(whatIfResult_.Rows, at_, std::nullopt);
        answer_->setText(QString::number(whatIfResult_.Rows.size()) + Ui(" values tried."));
    } else {
        ShowRows(turnResult_.Rows, std::nullopt, turnResult_.Best);
        if (turnResult_.Best) {
            // The turn is stored as a double because useValue_ holds amounts and turns alike.
            useValue_ = std::make_pair(runningTarget_, static_cast<double>(*turnResult_.Best));
            use_->setEnabled(true);
            answer_->setText(Ui("Best turn: ") + QString::number(*turnResult_.Best) +
                             (turnResult_.BestNeverActs
                                  ? Ui(" — the switch changes nothing there: the planet "
                                       "completes as early without it.")
                                  : QString()));
        } else {
            answer_->setText(Ui("No turn completes the planet."));
        }
    }
    // Appended after the mode has set its text, which would otherwise overwrite it.
    if (!cancelled && !neverActs_.isEmpty()) answer_->setText(answer_->text() + neverActs_);
    emit SearchFinished();
}

// Shows one row for the value found or, when none meets the goal, for the best one reached. In the
// second case "Use it" stays disabled, as Start left it.
void PlannerWindow::ShowSeek(const SeekResult& result) {
    const QString value = QString::fromStdString(TargetValueText(runningTarget_, result.Value));
    const QString last = Ui(", last turn ") + QString::number(result.Run.LastTurn()) +
                         QStringLiteral("  ") + FromCp1251(result.Run.Note);
    // A search that did not try every value says so, with an answer or without.
    const QString notExhaustive =
        result.NotExhaustive.empty() ? QString()
                                     : Ui("\nNot exhaustive: ") + FromCp1251(result.NotExhaustive);
    if (result.Found) {
        answer_->setText(value + last + notExhaustive);
        useValue_ = std::make_pair(runningTarget_, result.Value);
        use_->setEnabled(true);
    } else {
        answer_->setText(Ui("No value in the range meets the goal; the best reached: ") + value +
                         last + notExhaustive);
    }
    WhatIfRow row;
    row.Value = result.Value;
    row.LastTurn = result.Run.LastTurn();
    row.Complete = result.Run.Complete;
    row.Note = result.Run.Note;
    // A run without rows leaves Last empty; ShowRows then writes blank cells, and the chart point
    // has no CAP.
    if (!result.Run.Rows.empty()) row.Last = result.Run.Rows.back();
    ShowRows({row}, std::nullopt, std::nullopt);
}

// Fills the table and the chart from the same rows. With `atTurn` four more columns show the
// values on that turn, which makes 12 columns instead of 8. `best` marks the row of that value in
// its note.
void PlannerWindow::ShowRows(const std::vector<WhatIfRow>& rows,
                             std::optional<std::int32_t> atTurn,
                             std::optional<std::int32_t> best) {
    const bool withAt = atTurn.has_value();
    // The cells below are written from left to right by a running column number, so they must
    // follow the order of these headings.
    QStringList headings{QStringLiteral("value"),    QStringLiteral("last_turn"),
                         QStringLiteral("complete"), QStringLiteral("pop"),
                         QStringLiteral("col"),      QStringLiteral("ind"),
                         QStringLiteral("cap")};
    if (withAt) {
        for (const char* column : {"pop_at_", "col_at_", "ind_at_", "cap_at_"}) {
            headings << QString::fromLatin1(column) + QString::number(*atTurn);
        }
    }
    headings << QStringLiteral("note");
    // With sorting on, a cell set in the sorted column would move its row at once, and the rest of
    // that row's cells would land in another one.
    table_->setSortingEnabled(false);
    table_->clear();
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setHorizontalHeaderLabels(headings);
    table_->setRowCount(static_cast<int>(rows.size()));
    std::vector<PlannerChart::Point> points;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const WhatIfRow& row = rows[static_cast<std::size_t>(r)];
        int c = 0;
        // Each call moves on to the next column, for a blank cell too, so that later values stay
        // under their headings.
        auto number = [&](const QString& text, std::optional<double> value) {
            table_->setItem(r, c++, new NumberItem(text, value));
        };
        number(QString::fromStdString(TargetValueText(runningTarget_, row.Value)), row.Value);
        number(QString::number(row.LastTurn), row.LastTurn);
        number(row.Complete ? QStringLiteral("yes") : QStringLiteral("no"), std::nullopt);
        auto values = [&](const std::optional<PlanRow>& at) {
            // The pointers to members name the four values in the order of the headings, for the
            // last row of a run and for the row at the chosen turn alike.
            for (double PlanRow::*v :
                 {&PlanRow::Pop, &PlanRow::Col, &PlanRow::Ind, &PlanRow::Cap}) {
                if (at) {
                    number(Amount((*at).*v), (*at).*v);
                } else {
                    number(QString(), std::nullopt);
                }
            }
        };
        values(row.Last);
        if (withAt) values(row.AtTurn);
        auto* note = new QTableWidgetItem(FromCp1251(row.Note));
        note->setFlags(note->flags() & ~Qt::ItemIsEditable);
        if (best && *best == row.Value) note->setText(note->text() + Ui("  ← best"));
        table_->setItem(r, c++, note);
        PlannerChart::Point point;
        point.Value = row.Value;
        point.LastTurn = row.LastTurn;
        // The red line shows the CAP of the chosen turn if there is one, else of the run's end. A
        // run that has no such row gives a point without CAP, which the chart leaves out of that
        // line.
        const std::optional<PlanRow>& cap = withAt ? row.AtTurn : row.Last;
        if (cap) {
            point.HasCap = true;
            point.Cap = cap->Cap;
        }
        points.push_back(point);
    }
    // Switching sorting on puts the rows in order at once, so from here a row number no longer
    // matches the place in `rows`.
    table_->setSortingEnabled(true);
    table_->resizeColumnsToContents();
    const QString caption =
        Ui(IsTurnTarget(runningTarget_) ? "turn" : "value") + Ui(" → last turn, ") +
        (withAt ? Ui("CAP at turn ") + QString::number(*atTurn) : Ui("CAP at the end"));
    // Turns are labelled as whole numbers, amounts with two decimals.
    chart_->SetPoints(std::move(points), caption, IsTurnTarget(runningTarget_));
}

// Writes the found value to the place it was searched for, not to the one chosen in the list now.
// That happens once for each answer: after a successful write useValue_ is empty, and another
// press does nothing.
void PlannerWindow::UseIt() {
    if (!useValue_) return;
    // An answer belongs to the inputs it was found for.
    if (ClearStaleAnswer()) {
        // Replaces the more general text that ClearStaleAnswer has just set, to say that nothing
        // was written.
        answer_->setText(
            Ui("Not used: the inputs have changed since the answer was found. Search again."));
        return;
    }
    const auto& [target, value] = *useValue_;
    if (!WriteAnswer(session_, target, value)) {
        answer_->setText(Ui("The script line has changed since the search."));
        return;
    }
    // `target` and `value` refer into useValue_, so it may be emptied only after their last use.
    useValue_.reset();
    use_->setEnabled(false);
    RefreshTargets();
}

// Gives the selected rows, or the whole table when none is selected, as lines of tab-separated
// cells under the headings, a form that spreadsheets take when pasted.
QString PlannerWindow::TableAsText() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    if (rows.isEmpty()) {
        for (int r = 0; r < table_->rowCount(); ++r) rows << r;
    }
    // The selection comes in no promised order; sorted, the rows are copied as they stand on the
    // screen.
    std::sort(rows.begin(), rows.end());
    QString text;
    QStringList heading;
    for (int c = 0; c < table_->columnCount(); ++c) {
        heading << table_->horizontalHeaderItem(c)->text();
    }
    text += heading.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const int r : rows) {
        QStringList cells;
        for (int c = 0; c < table_->columnCount(); ++c) {
            const QTableWidgetItem* item = table_->item(r, c);
            // A missing cell still gives an empty text, so that the cells after it keep their
            // columns.
            cells << (item ? item->text() : QString());
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void PlannerWindow::keyPressEvent(QKeyEvent* event) {
    // Esc has two meanings. During a search it asks the job to stop and leaves the window open;
    // Finish then writes "Stopped." Without a search it closes the window.
    if (event->key() == Qt::Key_Escape) {
        if (job_) {
            job_->Cancel();
        } else {
            close();  // hides it, and keeps where it stands
        }
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(TableAsText());
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kvorn
