#include "growth_chart_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QShortcut>
#ifdef KVORN_CHART_AS_SVG
#include <QSvgGenerator>
#endif
#include <QTextDocument>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "chart/svg_patterns.h"
#include "dialogs/icons.h"
#include "dialogs/screen_centre.h"
#include "encoding/platform_error.h"
#include "fonts.h"
#include "growth_chart.h"
#include "message_boxes.h"
#include "simulation/command_script.h"
#include "simulation/result_table_reader.h"
#include "text/line_list.h"
#include "ui_text.h"
#include "window_beside.h"
#include "window_placement.h"

namespace kvorn {

namespace {
// A calculation adds a row a turn; the chart is redrawn at most once in this interval, as
// the table is.
constexpr int RefreshMilliseconds = 40;
}  // namespace

GrowthChartWindow::GrowthChartWindow(const LineList& table, QPlainTextEdit* tableEdit,
                                     const LineList& script, QPlainTextEdit* scriptEdit,
                                     QWidget* owner)
    // Without a parent: a window with one stays above it, over the table the player works
    // on. The main window closes and deletes it.
    : QWidget(nullptr, Qt::Window),
      table_(table),
      script_(script),
      owner_(owner),
      chart_(new GrowthChart(this)) {
    // The values under the mouse show while the player works in the main window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setObjectName(QStringLiteral("GrowthChartWindow"));
    setFont(WindowFont());
    setWindowTitle(Ui("График роста"));
    setWindowIcon(ToolIcon(QStringLiteral("chart")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);
    resize(chart_->sizeHint());

    refresh_.setSingleShot(true);
    refresh_.setInterval(RefreshMilliseconds);
    connect(&refresh_, &QTimer::timeout, this, [this] {
        if (stale_ && isVisible()) Refresh();
    });
    connect(tableEdit->document(), &QTextDocument::contentsChanged, this,
            &GrowthChartWindow::TableChanged);
    connect(scriptEdit->document(), &QTextDocument::contentsChanged, this,
            &GrowthChartWindow::TableChanged);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &GrowthChartWindow::SaveAs);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &GrowthChartWindow::CopyPicture);
}

void GrowthChartWindow::ReadDeliveries() {
    // Each turn's totals as the calculation makes them; a script whose totals fault ended
    // the calculation with that fault, and its chart marks no delivery.
    std::vector<ChartDelivery> deliveries;
    try {
        for (const TurnDeliveries& turn : DeliveriesOfEachTurn(script_.Lines())) {
            const Deliveries& delivered = turn.Delivered;
            if (delivered.ColDelivery == 0 && delivered.CapDelivery == 0) continue;
            deliveries.push_back(
                {static_cast<double>(turn.Turn), delivered.ColDelivery, delivered.CapDelivery});
        }
    } catch (const PlatformError&) {
        deliveries.clear();
    }
    chart_->SetDeliveries(std::move(deliveries));
}

void GrowthChartWindow::TableChanged() {
    stale_ = true;
    if (isVisible() && !refresh_.isActive()) refresh_.start();
}

void GrowthChartWindow::Refresh() {
    chart_->SetTable(ReadResultTable(table_.Lines()));
    ReadDeliveries();
    stale_ = false;
}

void GrowthChartWindow::PlaceBesideOwner() {
    if (placed_) return;
    placed_ = true;
    // Where the user left it; the first time beside the main window, clear of the comparison.
    if (KeepWindowPlacement(this)) return;
    std::vector<const QWidget*> others;
    for (const QPointer<QWidget>& other : KeepClearOf) others.push_back(other);
    MoveBeside(this, owner_, others);
}

void GrowthChartWindow::Open() {
    if (stale_) Refresh();
    PlaceBesideOwner();
    show();
    raise();
    activateWindow();
}

void GrowthChartWindow::ShowBeside() {
    if (stale_) Refresh();
    PlaceBesideOwner();
    // Shown for a tick in the comparison: the comparison stays the active window and its
    // list keeps the focus.
    QWidget* active = QApplication::activeWindow();
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // A desktop that activates every new window anyway hands it back.
    if (active && active != this) active->activateWindow();
}

bool GrowthChartWindow::SaveImage(const QString& path) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString suffix = QFileInfo(path).suffix();
    const bool png = suffix.compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
    const bool svg = suffix.compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    if (!png && !svg) return false;
    if (svg) {
#ifndef KVORN_CHART_AS_SVG
        return false;  // a build without Qt's SVG module (Windows) draws no SVG
#else
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(chart_->size());
        generator.setViewBox(QRect(QPoint(0, 0), chart_->size()));
        generator.setTitle(windowTitle());
        generator.setDescription(chart_->Caption());
        {
            QPainter painter(&generator);
            chart_->render(&painter);
        }
        buffer.close();
        const std::string plain = chart::WithPlainPatterns(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        bytes = QByteArray(plain.data(), static_cast<qsizetype>(plain.size()));
#endif
    } else if (!chart_->grab().save(&buffer, "PNG")) {
        return false;
    }
    // Written whole or not at all: a failed save keeps the file that was there.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void GrowthChartWindow::SaveAs() {
    const QString png = QStringLiteral("PNG (*.png)");
    const QString svg = QStringLiteral("SVG (*.svg)");
    QFileDialog dialog(this, Ui("Сохранить график"), lastSaveDir_);
    dialog.setObjectName(QStringLiteral("ChartSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
#ifdef KVORN_CHART_AS_SVG
    dialog.setNameFilters({png, svg});
#else
    dialog.setNameFilters({png});
#endif
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The picture of the report: beside it, with its name.
    const QFileInfo proposed(DefaultName ? DefaultName() : QStringLiteral("chart.png"));
    if (lastSaveDir_.isEmpty() && proposed.isAbsolute())
        dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
        dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().front();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) path += QStringLiteral(".png");
    if (!suffix.isEmpty() && suffix != QStringLiteral("png") && suffix != QStringLiteral("svg")) {
        ShowWarningBox(this, windowTitle(),
                       Ui("График сохраняется только как PNG или SVG (.png, .svg).\n"
                          "Файл не записан: %1")
                           .arg(path));
        return;
    }
    lastSaveDir_ = QFileInfo(path).absolutePath();
    if (!SaveImage(path)) {
        ShowWarningBox(this, windowTitle(), Ui("Не удалось сохранить график в файл\n%1").arg(path));
    }
}

void GrowthChartWindow::CopyPicture() const {
    QGuiApplication::clipboard()->setImage(chart_->grab().toImage());
}

void GrowthChartWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The dialog opens after the menu has closed, not inside the menu's event loop.
    QAction* save = menu.addAction(Ui("Сохранить график..."));
    connect(save, &QAction::triggered, this, &GrowthChartWindow::SaveAs, Qt::QueuedConnection);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* copy = menu.addAction(Ui("Копировать рисунок"), this, &GrowthChartWindow::CopyPicture);
    copy->setShortcut(QKeySequence::Copy);
    menu.addSeparator();
    for (const QString& column : chart_->ColumnNames()) {
        QAction* shown = menu.addAction(column);
        shown->setCheckable(true);
        shown->setChecked(chart_->ColumnVisible(column));
        connect(shown, &QAction::toggled, this,
                [this, column](bool on) { chart_->SetColumnVisible(column, on); });
    }
    menu.exec(event->globalPos());
}

void GrowthChartWindow::showEvent(QShowEvent* event) {
    // A table changed while the window was hidden is read before it is seen.
    if (stale_) Refresh();
    QWidget::showEvent(event);
}

void GrowthChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kvorn
