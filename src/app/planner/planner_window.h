#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "planner/plan_search.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kvorn {

struct Session;
class PlannerChart;
class PlannerSearchJob;

// The planner (SpeedButton8, F7): one number of the main window's inputs (a starting value,
// the amount or the turn of a script line, or a new line) searched for a goal, tried over a
// range of values, or tried on every turn, on the same model as the table. The inputs are read
// from the main window when a search starts; "Use it" writes the answer into its field or
// script line, and nothing is saved until the player calculates. A search runs on a thread of
// its own with its progress shown; Esc stops it (and, when none runs, hides the window).
class PlannerWindow : public QWidget {
    Q_OBJECT
  public:
    PlannerWindow(Session& session, QWidget* parent);
    ~PlannerWindow() override;

    // Shows the window in front, with the numbers of the main window's script as it stands.
    void Open();
    // Reads the fields and the script lines into the choice of the number; a chosen line is
    // followed to where it stands now. False when the chosen line is gone (the choice is
    // cleared and the answer says so).
    bool RefreshTargets();

    // The table as tab-separated text for a spreadsheet: the selected rows, or all of them.
    QString TableAsText() const;

  signals:
    // A search ended (answered, cancelled or failed on the inputs).
    void SearchFinished();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Mode { Seek, WhatIf, BestTurn };
    void Start(Mode mode);
    void Finish();
    void UseIt();
    void ShowSeek(const SeekResult& result);
    void ShowRows(const std::vector<WhatIfRow>& rows, std::optional<std::int32_t> atTurn,
                  std::optional<std::int32_t> best);
    // Clears the answer, the table and the chart when the main window's inputs are no longer
    // the ones they were found for; true when it did.
    bool ClearStaleAnswer();
    std::optional<PlanInputs> ReadInputs();
    std::optional<PlanTarget> ChosenTarget() const;
    std::optional<PlanGoal> ChosenGoal(const PlanTarget& target);
    void UpdateGoalControls();

    Session& session_;
    QComboBox* target_;
    QSpinBox* newTurn_;
    QComboBox* goal_;
    QComboBox* column_;
    QLineEdit* goalValue_;
    QSpinBox* goalTurn_;
    QLineEdit* bound_;
    QPushButton* seek_;
    QLabel* answer_;
    QPushButton* use_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* step_;
    QSpinBox* atTurn_;
    QPushButton* whatIf_;
    QPushButton* bestTurn_;
    QTableWidget* table_;
    PlannerChart* chart_;
    QProgressBar* progress_;

    std::vector<PlanTarget> targets_;
    // The script line each choice of a line stands for, so that the choice follows its line
    // when lines are added or removed above it; empty for the other choices.
    std::vector<std::string> targetLines_;
    PlannerSearchJob* job_ = nullptr;
    // The control that had the focus when the search began, given it back at its end.
    QPointer<QWidget> focusBeforeSearch_;
    bool placed_ = false;
    // What the running search fills in, read by Finish on the window's thread.
    Mode mode_ = Mode::Seek;
    PlanTarget runningTarget_;
    SeekResult seekResult_;
    WhatIfResult whatIfResult_;
    TurnTableResult turnResult_;
    std::optional<std::int32_t> at_;
    // The inputs of the search running or last shown: an answer belongs to them alone.
    std::optional<PlanInputs> runningInputs_;
    std::optional<PlanInputs> shownInputs_;
    // Why the line searched can never act, said with the answer.
    QString neverActs_;
    // The answer "Use it" writes.
    std::optional<std::pair<PlanTarget, double>> useValue_;
};

}  // namespace kvorn
