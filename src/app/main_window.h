#pragma once
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "form/inputs_snapshot.h"
#include "form/session_fwd.h"
#include "form1_widgets.h"

namespace kvorn {

class AboutBox;
class ComparisonWindow;
class GameWindow;
class GrowthChartWindow;
class PlannerWindow;
class QtMainForm;
class QtPlatform;
class QtVariantDialog;
class ScriptLineMarking;
class TableCopy;

// Form1, the main window: the controls of the current variant and the binding of their
// events to the handlers. Every handler runs under the general error report: an error it
// raises is shown in a message box and the program keeps running.
//
// While a calculation runs it lets the window handle events once per turn. Meanwhile the
// commands that would interleave with it (the tool buttons, "from Clipboard", the note
// menu and their keys) are disabled and refused, and a request to close the window is
// remembered and carried out when the calculation has ended.
//
// Beside the controls of old: the growth chart of the result table (SpeedButton6, F5), which
// only reads and so stays at hand during a calculation, the comparison of the planet's
// variants (SpeedButton7, F6), whose ticked variants the chart lays over the table, and the
// live marking of the command script while it is typed.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // `executablePath` is the program's own full path: its directory is the home directory
    // that FormCreate loads the last variant from.
    explicit MainWindow(const std::filesystem::path& executablePath, QWidget* parent = nullptr);
    explicit MainWindow(const QString& executablePath, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The variant dialog DlgSelVar, then the About box: created after the main window.
    void CreateDialogs();
    // Shows the window where the user left it, with its splitters as they were; at the first
    // start, maximised in the design layout. Where it stands is kept when it is closed.
    void ShowAtStart();

    Session& CurrentSession() { return *session_; }
    const Form1Widgets& Widgets() const { return widgets_; }
    // The growth chart's window; null until SpeedButton6 or F5 first opened it.
    GrowthChartWindow* ChartWindow() const { return chart_; }
    // The comparison of variants; null until SpeedButton7 or F6 first opened it.
    ComparisonWindow* Comparison() const { return comparison_; }
    // The planner; null until SpeedButton8 or F7 first opened it.
    PlannerWindow* Planner() const { return planner_; }
    // The game's window; null until SpeedButton9 or F8 first opened it.
    GameWindow* Game() const { return game_; }
    const ScriptLineMarking& ScriptMarking() const { return *scriptMarking_; }
    // Memo1 to a spreadsheet: Ctrl+C, "Копировать как таблицу", "Сохранить как CSV...".
    TableCopy& ResultTableCopy() const { return *tableCopy_; }
    // The system ends the program (a signal, the session's end): the window closes as its
    // close box closes it, with the exit save and without a question. A box or dialog open
    // is closed as its close box closes it (which never discards anything); a calculation
    // runs to its end first.
    void CloseForSessionEnd();
    // The session manager asks for the files before the session ends: the exit save runs
    // and the window stays (the player may still cancel the logout). Not while a
    // calculation is half done.
    void SaveForSessionEnd();
    // A second start asked for the window: it comes to the front, and where the window
    // manager refuses to raise it, it asks for the player's attention.
    void BringToFront();
    // Where the program would put a file of the current variant: its directory when it
    // exists, else the home directory, with the report's name, "_Var<N>" and `suffix` in place
    // of ".txt".
    QString DefaultFileName(const QString& suffix);
    // The inputs differ from what was last loaded or calculated.
    bool InputsChanged();
    // The inputs as they are now count as the stored ones (after a load or a calculation;
    // and for a test that sets the fields up as its starting point).
    void RememberInputs();

    // The window's variant was saved on disk by another program (an import of the game):
    // it is taken into the window when the inputs are unchanged, else after the question of
    // opening a variant; a player who stays is not asked again for the same save.
    void FollowVariantOnDisk();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    using Handler = std::function<void(Session&)>;

    void BindEvents();
    void BindTableCopy();
    // Runs a handler under the general error report; false when it raised an error.
    // `beforeBox` runs before an error's box is shown.
    bool Report(const Handler& handler, const std::function<void()>& beforeBox = nullptr);
    // Shows, in a message box each, what the handlers were told that stopped nothing
    // (ProgramState::Warnings).
    void ShowWarnings();
    // Runs a command that must not interleave with a calculation; `calculation` marks the
    // one that processes events while it runs.
    void RunCommand(const Handler& handler, bool calculation);
    void SetCommandsEnabled(bool enabled);
    void StartPacedTable();
    void StopPacedTable();
    // The table drawn at once, whatever the pacing of a run left undrawn.
    void DrawTableNow();
    void OnFocusChanged(QWidget* old, QWidget* now);
    // Calculates (and saves) as the Calculate button does, from inside a running command;
    // false when the calculation failed.
    bool CalculateNow();
    // Opens a stored variant into the window, asking first when the inputs have changed:
    // calculate and save them, discard them, or stay.
    void OpenAfterAsking(Session& session, const std::filesystem::path& dir);
    // The variant dialog, then OpenAfterAsking.
    void OpenChosenVariant(Session& session);
    // Ctrl+N: the next variant number without a stored directory; nothing is written.
    void NewVariant(Session& session);
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    GrowthChartWindow& Chart();
    // The ticked variants of the comparison onto the chart.
    void ShowChosenOnChart();

    // The directory of the running executable, with a trailing separator.
    std::filesystem::path executableDir_;
    Form1Widgets widgets_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<QtMainForm> form_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<QtVariantDialog> dlgSelVar_;
    AboutBox* aboutBox_ = nullptr;
    GrowthChartWindow* chart_ = nullptr;
    ComparisonWindow* comparison_ = nullptr;
    PlannerWindow* planner_ = nullptr;
    GameWindow* game_ = nullptr;
    ScriptLineMarking* scriptMarking_ = nullptr;
    TableCopy* tableCopy_ = nullptr;
    std::vector<QWidget*> exitFields_;
    int commandDepth_ = 0;
    bool closePending_ = false;
    // Closed for the end of the session (a signal): the program ends once the window has.
    bool endingSession_ = false;
    bool closeQueryDone_ = false;
    InputsSnapshot lastInputs_;
    // The save of the variant on disk that the player chose not to take.
    std::string declinedStamp_;
};

}  // namespace kvorn
