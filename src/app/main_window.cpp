#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <new>

#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "comparison/comparison_window.h"
#include "game/game_window.h"
#include "comparison/stored_variants.h"
#include "dialogs/about_box.h"
#include "dialogs/variant_dialog.h"
#include "encoding/cp1251.h"
#include "keyboard_reach.h"
#include "encoding/native_name.h"
#include "encoding/path_string.h"
#include "encoding/platform_error.h"
#include "form/form1_handlers.h"
#include "form/session.h"
#include "form1_layout.h"
#include "import/clipboard_import.h"
#include "message_boxes.h"
#include "note_characters.h"
#include "notes/note_forms.h"
#include "paths/path_names.h"
#include "paths/variant_dir_name.h"
#include "planner/planner_window.h"
#include "qt_main_form.h"
#include "qt_platform.h"
#include "script_marking.h"
#include "spin_edit.h"
#include "table_copy.h"
#include "table_export.h"
#include "ui_text.h"
#include "variants/program_settings.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"
#include "window_placement.h"

namespace kvorn {

namespace {
constexpr qint64 TableFrameMilliseconds = 40;
// How long the window manager has to activate the window before the window asks for
// attention instead.
constexpr int AttentionMilliseconds = 300;
}  // namespace

MainWindow::MainWindow(const QString& executablePath, QWidget* parent)
    : MainWindow(PathFromQString(executablePath), parent) {}

MainWindow::MainWindow(const std::filesystem::path& executablePath, QWidget* parent)
    : QWidget(parent), executableDir_(std::filesystem::path(executablePath).remove_filename()) {
    widgets_ = BuildForm1(this);
    scriptMarking_ = new ScriptLineMarking(widgets_.Memo2, widgets_.SETurn);
    KeepNoteToCp1251(widgets_.MemoNote);
    platform_ = std::make_unique<QtPlatform>(this);
    form_ = std::make_unique<QtMainForm>(widgets_, this);
    session_ = std::make_unique<Session>(*form_, *platform_);
    BindHandlers(*session_);
    BindEvents();
    BindTableCopy();
    Report([executablePath](Session& s) { FormCreate(s, executablePath); });
    RememberInputs();
}

MainWindow::~MainWindow() {
    // The form's controls refer to widgets that QWidget's destructor deletes afterwards.
    disconnect(qApp, nullptr, this, nullptr);
    // The chart reads Memo1 through the form, the comparison and the planner the session; they
    // go before the child widgets do.
    delete chart_;
    chart_ = nullptr;
    delete comparison_;
    comparison_ = nullptr;
    delete planner_;
    planner_ = nullptr;
    delete game_;
    game_ = nullptr;
}

void MainWindow::CreateDialogs() {
    if (dlgSelVar_) return;
    dlgSelVar_ = std::make_unique<QtVariantDialog>(this);
    form_->AttachVariantDialog(dlgSelVar_.get());
    // The list starts in the working directory, which for a copy of its own is where it keeps
    // its variants. A copy that keeps them in the user's data directory (an installed one) is
    // started from the menu in the user's home, from where the list, which leaves out hidden
    // directories, would never lead to them: its list starts at its home.
    const std::filesystem::path& home = session_->State.HomeDir;
    if (!home.empty() && home.lexically_normal() != executableDir_.lexically_normal()) {
        dlgSelVar_->Widget().OpenDirectoryPath(home);
    }
    aboutBox_ = new AboutBox(this);
}

void MainWindow::BringToFront() {
    if (isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    show();
    raise();
    activateWindow();
    // The window manager decides; a window it did not activate gets the urgent hint.
    QTimer::singleShot(AttentionMilliseconds, this, [this] {
        if (!isActiveWindow()) QApplication::alert(this);
    });
}

void MainWindow::ShowAtStart() {
    if (KeepWindowPlacement(this)) {
        show();
    } else {
        showMaximized();
    }
}

bool MainWindow::Report(const Handler& handler, const std::function<void()>& beforeBox) {
    bool done = false;
    try {
        handler(*session_);
        done = true;
    } catch (const PlatformError& error) {
        if (beforeBox) beforeBox();
        ShowErrorBox(this, ErrorMessageText(error));
    } catch (const std::bad_alloc&) {
        ShowErrorBox(this, QString::fromLatin1(OutOfMemoryText));
    } catch (const std::exception& error) {
        if (beforeBox) beforeBox();
        ShowErrorBox(this, FromCp1251(error.what()));
    }
    ShowWarnings();
    return done;
}

void MainWindow::ShowWarnings() {
    // Taken out before the first box: a box runs the event loop, and what runs meanwhile
    // may add warnings of its own.
    std::vector<PlatformError> warnings = std::move(session_->State.Warnings);
    session_->State.Warnings.clear();
    for (const PlatformError& warning : warnings) ShowMessageBox(this, ErrorMessageText(warning));
}

void MainWindow::RememberInputs() { lastInputs_ = TakeInputs(*form_); }

bool MainWindow::InputsChanged() { return TakeInputs(*form_) != lastInputs_; }

void MainWindow::RunCommand(const Handler& handler, bool calculation) {
    // Refused, not queued: the player sees the buttons disabled meanwhile.
    if (commandDepth_ > 0 || session_->State.RunInProgress) return;
    ++commandDepth_;
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (calculation) {
        SetCommandsEnabled(false);
        StartPacedTable();
    }
    // A run that ends in an error shows its table as far as it went while the error is read:
    // the rows written since the table was last drawn are drawn before the box appears.
    const bool done =
        Report(handler, calculation ? std::function<void()>([this] { DrawTableNow(); }) : nullptr);
    if (calculation) {
        // What was calculated is saved: the inputs are the stored ones now.
        if (done) RememberInputs();
        StopPacedTable();
        SetCommandsEnabled(true);
        // Disabling "from Clipboard" moved the focus away from it; F9 leaves the focus alone.
        if (focus == widgets_.BitBtn1 && QApplication::focusWidget() != focus) focus->setFocus();
    }
    --commandDepth_;
    // A calculation or an opened variant changes what the comparison lists.
    if (commandDepth_ == 0 && comparison_) comparison_->RefreshLater(calculation);
    // ...and what the game's overview shows of the planet's plan.
    if (commandDepth_ == 0 && game_) game_->RefreshLater();
    if (commandDepth_ == 0 && closePending_) {
        closePending_ = false;
        close();
    }
}

void MainWindow::StartPacedTable() {
    // Drawing the table after every turn would cost far more than calculating it; the
    // window still handles its events during the run, but the table is drawn at most
    // once per frame interval, so it is seen growing in a long run. Its rows reach the
    // editor only when the window handles events, each time all that came since.
    QPlainTextEdit* memo = widgets_.Memo1;
    PlainTextMemo* table = &form_->TableMemo();
    table->Hold();
    platform_->StartRun();
    auto lastDrawn = std::make_shared<QElapsedTimer>();
    platform_->BeforeEvents = [memo, table, lastDrawn] {
        table->CatchUp();
        if (!lastDrawn->isValid() || lastDrawn->elapsed() >= TableFrameMilliseconds) {
            memo->setUpdatesEnabled(true);
            lastDrawn->start();
        }
    };
    platform_->AfterEvents = [memo] { memo->setUpdatesEnabled(false); };
}

void MainWindow::StopPacedTable() {
    platform_->BeforeEvents = nullptr;
    platform_->AfterEvents = nullptr;
    form_->TableMemo().Release();
    widgets_.Memo1->setUpdatesEnabled(true);
}

void MainWindow::DrawTableNow() {
    StopPacedTable();
    widgets_.Memo1->viewport()->repaint();
}

void MainWindow::SetCommandsEnabled(bool enabled) { widgets_.ApartFromRun->setEnabled(enabled); }

void MainWindow::BindEvents() {
    const Form1Widgets& w = widgets_;
    // The Qt layer only forwards: each command runs its handler of the core, refused while
    // another command runs.
    auto onCommand = [this](QAction* command, Handler handler, bool calculation) {
        connect(command, &QAction::triggered, this,
                [this, handler, calculation] { RunCommand(handler, calculation); });
    };
    onCommand(w.Calculate, SpeedButton1Click, true);
    onCommand(
        w.OpenVariant, [this](Session& s) { OpenChosenVariant(s); }, false);
    onCommand(
        w.NewVariant, [this](Session& s) { NewVariant(s); }, false);
    onCommand(w.SaveReport, SpeedButton3Click, false);
    onCommand(w.Guide, SpeedButton5Click, false);
    onCommand(w.FromClipboard, BitBtn1Click, false);
    onCommand(
        w.About, [this](Session&) { SpeedButton4Click(); }, false);
    onCommand(w.N2, N2Click, false);
    onCommand(w.N3, N3Click, false);
    onCommand(w.N4, N4Click, false);

    // The chart only reads the table: it opens during a calculation too, and follows it.
    connect(w.Chart, &QAction::triggered, this, &MainWindow::SpeedButton6Click);
    // The comparison calculates on windows of its own and saves nothing: at hand always.
    connect(w.Compare, &QAction::triggered, this, &MainWindow::SpeedButton7Click);
    // The planner only reads the inputs until "Use it": at hand always, like the comparison.
    connect(w.Planner, &QAction::triggered, this, &MainWindow::SpeedButton8Click);
    // The game's window writes only plans, never the window's variant: at hand always.
    connect(w.Game, &QAction::triggered, this, &MainWindow::SpeedButton9Click);

    exitFields_ = {w.Edit2,   w.SETurn,  w.SEVar,   w.SEPlanet, w.EditSize,
                   w.EditRes, w.EditPop, w.EditCOL, w.EditIND,  w.EditCAP};
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::OnFocusChanged);
}

void MainWindow::BindTableCopy() {
    QPlainTextEdit* memo = widgets_.Memo1;
    auto cells = [this, memo](bool whole) {
        const std::vector<std::string>& lines = form_->Memo1().Lines();
        const QTextCursor cursor = memo->textCursor();
        if (whole || !cursor.hasSelection()) return ResultTableCells(lines);
        const QTextDocument* document = memo->document();
        const QTextBlock first = document->findBlock(cursor.selectionStart());
        QTextBlock last = document->findBlock(cursor.selectionEnd());
        // A selection that ends at the start of a line does not take that line.
        if (last.position() == cursor.selectionEnd() && last != first) last = last.previous();
        return ResultTableCells(lines, static_cast<std::size_t>(first.blockNumber()),
                                static_cast<std::size_t>(last.blockNumber()));
    };
    tableCopy_ = new TableCopy(
        memo, cells, [this] { return DefaultFileName(QStringLiteral(".csv")); },
        [memo] { return memo->createStandardContextMenu(); });
}

QString MainWindow::DefaultFileName(const QString& suffix) {
    const std::filesystem::path dir = SaveDialogDirectory(*session_);
    std::string name = ReportFileName(*session_);
    if (name.size() > 4) name.resize(name.size() - 4);  // ".txt"
    // The report lies in its variant's directory; a table or a chart is often kept beside
    // those of the planet's other variants, which its name then tells apart.
    name += "_" + VariantDirName(session_->Form.SEVar().Value());
    return PathToQString(WithCp1251Name(dir, name)) + suffix;
}

void MainWindow::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another control of this window counts: the window losing activation,
    // a message box or another window taking the focus do not.
    if (!old || !now || old == now || now->window() != this) return;
    if (std::find(exitFields_.begin(), exitFields_.end(), old) == exitFields_.end()) return;
    Report(Edit2Exit);
}

bool MainWindow::CalculateNow() {
    SetCommandsEnabled(false);
    StartPacedTable();
    const bool done = Report(SpeedButton1Click, [this] { DrawTableNow(); });
    StopPacedTable();
    SetCommandsEnabled(true);
    if (done) RememberInputs();
    return done;
}

void MainWindow::OpenAfterAsking(Session& s, const std::filesystem::path& dir) {
    if (s.State.RunInProgress) return;
    if (InputsChanged()) {
        const QMessageBox::StandardButton answer = ShowChoiceBox(
            this,
            Ui("Исходные данные, команды или заметка изменены после последнего расчета.\n"
               "Рассчитать и сохранить их, прежде чем открыть другой вариант?"),
            {{QMessageBox::Save, Ui("Рассчитать и сохранить")},
             {QMessageBox::Discard, Ui("Не сохранять")},
             {QMessageBox::Cancel, Ui("Остаться")}},
            QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return;
        // A calculation that fails has saved nothing: the player stays with the inputs.
        if (answer == QMessageBox::Save && !CalculateNow()) return;
    }
    // A load that fails leaves part of the variant in the window: the inputs then count as
    // changed, and the next opening asks again.
    OpenVariantDir(s, dir);
    RememberInputs();
}

void MainWindow::OpenChosenVariant(Session& s) {
    if (s.State.RunInProgress) return;
    if (!SelectVariantDir(s)) return;
    OpenAfterAsking(s, s.Form.DlgSelVar().SelectedDir);
}

void MainWindow::NewVariant(Session& s) {
    if (s.State.RunInProgress) return;
    const std::filesystem::path planetDir = PlanetDirOf(VariantDirOfFields(s));
    std::int32_t number = s.Form.SEVar().Value();
    std::error_code ec;
    do {
        ++number;
    } while (std::filesystem::exists(WithCp1251Name(planetDir, VariantDirName(number)), ec));
    s.Form.SEVar().SetValue(number);
    // The window no longer holds the variant it was opened from: leaving it saves the window
    // into the home directory only, never over that variant.
    s.State.VariantDir.clear();
}

void MainWindow::SpeedButton4Click() {
    if (aboutBox_) aboutBox_->ShowAbout();
}

GrowthChartWindow& MainWindow::Chart() {
    if (!chart_) {
        chart_ = new GrowthChartWindow(form_->Memo1(), widgets_.Memo1, form_->Memo2(),
                                       widgets_.Memo2, this);
        chart_->DefaultName = [this] { return DefaultFileName(QStringLiteral(".png")); };
        ReturnFocusOnClose(chart_, this);
    }
    // Opened from the comparison's ticks, it stays clear of the list being ticked.
    chart_->KeepClearOf = {comparison_};
    return *chart_;
}

void MainWindow::SpeedButton6Click() { Chart().Open(); }

void MainWindow::SpeedButton7Click() {
    if (!comparison_) {
        comparison_ = new ComparisonWindow(*session_, this);
        ReturnFocusOnClose(comparison_, this);
        // Opening a listed variant is the variant dialog's OK for that directory.
        connect(comparison_, &ComparisonWindow::OpenRequested, this,
                [this](const std::filesystem::path& dir) {
                    RunCommand([this, dir](Session& s) { OpenAfterAsking(s, dir); }, false);
                });
        connect(comparison_, &ComparisonWindow::ChosenChanged, this,
                &MainWindow::ShowChosenOnChart);
    }
    // Opened after the chart, it stays clear of the chart as the chart does of it.
    comparison_->KeepClearOf = {chart_};
    comparison_->Open();
}

void MainWindow::SpeedButton8Click() {
    if (!planner_) {
        planner_ = new PlannerWindow(*session_, this);
        ReturnFocusOnClose(planner_, this);
    }
    planner_->Open();
}

void MainWindow::FollowVariantOnDisk() {
    if (commandDepth_ > 0 || session_->State.RunInProgress) return;
    const std::filesystem::path dir = session_->State.VariantDir;
    if (dir.empty() || !ChangedSinceSeen(*session_, dir)) return;
    const std::string stamp = VariantFilesStamp(dir);
    if (stamp == declinedStamp_) return;
    declinedStamp_ = stamp;
    RunCommand([this, dir](Session& s) { OpenAfterAsking(s, dir); }, false);
}

bool MainWindow::event(QEvent* event) {
    // Coming back to the window, the player may have imported a turn meanwhile.
    if (event->type() == QEvent::WindowActivate) {
        QTimer::singleShot(0, this, &MainWindow::FollowVariantOnDisk);
    }
    return QWidget::event(event);
}

void MainWindow::SpeedButton9Click() {
    if (!game_) {
        game_ = new GameWindow(*session_, this);
        ReturnFocusOnClose(game_, this);
        // An import may have rewritten the plan the window holds.
        connect(game_, &GameWindow::Imported, this, &MainWindow::FollowVariantOnDisk);
        // Opening a planet's plan is the variant dialog's OK for its directory.
        connect(game_, &GameWindow::OpenRequested, this, [this](const std::filesystem::path& dir) {
            RunCommand([this, dir](Session& s) { OpenAfterAsking(s, dir); }, false);
        });
    }
    game_->Open();
}

void MainWindow::ShowChosenOnChart() {
    std::vector<ChartOverlay> chosen = comparison_->ChosenTables();
    if (chosen.empty() && !chart_) return;
    GrowthChartWindow& chart = Chart();
    // A variant newly ticked brings the chart into view; the list keeps the focus.
    const bool more = chosen.size() > chart.Chart()->Overlays().size();
    chart.Chart()->SetOverlays(std::move(chosen));
    if (more && !chart.isVisible()) chart.ShowBeside();
}

void MainWindow::CloseForSessionEnd() {
    // The program ends with the window: a signal asks for the end of the program, which does
    // not wait for the desktop to find that no window is left.
    endingSession_ = true;
    // The dialogs' own loops end first; the command that opened them then ends, and the
    // close asked for meanwhile follows it.
    for (QWidget* modal = QApplication::activeModalWidget(); modal;) {
        modal->close();
        QWidget* next = QApplication::activeModalWidget();
        // A box that would not close stops the search, and the window closes once it is gone.
        if (next == modal) break;
        modal = next;
    }
    close();
}

void MainWindow::SaveForSessionEnd() {
    if (session_->State.RunInProgress) return;
    Report([](Session& s) { FormCloseQuery(s); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (commandDepth_ > 0) {
        // A command is still running (a calculation between two turns, a dialog): the
        // files are saved and the window closed once it has ended.
        closePending_ = true;
        event->ignore();
        return;
    }
    if (!closeQueryDone_) {
        closeQueryDone_ = true;
        // FormCloseQuery always lets the window close. A write that fails is reported, and
        // the window closes anyway: the player has seen what could not be saved.
        Report([](Session& s) { FormCloseQuery(s); });
    }
    if (chart_) chart_->close();
    if (comparison_) comparison_->close();
    if (planner_) planner_->close();
    if (game_) game_->close();
    event->accept();
    if (endingSession_) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace kvorn
