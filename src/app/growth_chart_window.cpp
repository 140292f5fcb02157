#include "growth_chart_window.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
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

#include "dialogs/icons.h"
#include "dialogs/screen_centre.h"
#include "growth_chart.h"
#include "simulation/result_table_reader.h"
#include "text/line_list.h"
#include "ui_text.h"
#include "window_placement.h"

namespace kvorn {

namespace {
// A calculation adds a row a turn; the chart is redrawn at most once in this interval, as
// the table is.
constexpr int RefreshMilliseconds = 40;
}  // namespace

GrowthChartWindow::GrowthChartWindow(const LineList& table, QPlainTextEdit* tableEdit,
                                     QWidget* parent)
    // A window of its own that stays in front of the main window, also after the player has
    // gone back to it: the chart is there to be watched while calculating.
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      table_(table),
      chart_(new GrowthChart(this)) {
    setObjectName(QStringLiteral("GrowthChartWindow"));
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
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &GrowthChartWindow::SaveAs);
}

void GrowthChartWindow::TableChanged() {
    stale_ = true;
    // A running timer is not restarted, so steady edits cannot put off the redraw. Edits at 0, 10
    // and 30 ms share one refresh at about 40 ms; one at 50 ms starts the next wait.
    if (isVisible() && !refresh_.isActive()) refresh_.start();
}

void GrowthChartWindow::Refresh() {
    chart_->SetTable(ReadResultTable(table_.Lines()));
    stale_ = false;
}

void GrowthChartWindow::PlaceOverOwner() {
    if (placed_) return;
    placed_ = true;
    // Where the user left it; the first time over the middle of the main window, where the
    // player looks.
    if (KeepWindowPlacement(this) || !parentWidget()) return;
    const QRect owner = parentWidget()->frameGeometry();
    MoveOnScreen(this, owner.center() - QPoint(width() / 2, height() / 2));
}

void GrowthChartWindow::Open() {
    if (stale_) Refresh();
    PlaceOverOwner();
    show();
    raise();
    activateWindow();
}

void GrowthChartWindow::ShowBeside() {
    if (stale_) Refresh();
    PlaceOverOwner();
    show();
    raise();
}

bool GrowthChartWindow::SaveImage(const QString& path) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
#ifndef KVORN_CHART_AS_SVG
        return false;  // a build without Qt's SVG module (Windows) draws no SVG
#else
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(chart_->size());
        svg.setViewBox(QRect(QPoint(0, 0), chart_->size()));
        svg.setTitle(windowTitle());
        svg.setDescription(chart_->Caption());
        QPainter painter(&svg);
        chart_->render(&painter);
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
    dialog.selectFile(QStringLiteral("chart.png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
        dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().front();
    lastSaveDir_ = QFileInfo(path).absolutePath();
    if (!SaveImage(path)) {
        QMessageBox::warning(this, windowTitle(),
                             Ui("Не удалось сохранить график в файл\n%1").arg(path));
    }
}

void GrowthChartWindow::showEvent(QShowEvent* event) {
    // A table changed while the window was hidden is read before it is seen.
    if (stale_) Refresh();
    QWidget::showEvent(event);
}

void GrowthChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Closing leaves the object alive, with its place and last save folder kept for the next
        // showing.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kvorn
