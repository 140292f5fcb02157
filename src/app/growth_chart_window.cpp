#include "growth_chart_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "dialogs/icons.h"
#include "growth_chart.h"
#include "simulation/result_table_reader.h"
#include "text/line_list.h"
#include "ui_text.h"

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
}

void GrowthChartWindow::TableChanged() {
    stale_ = true;
    if (isVisible() && !refresh_.isActive()) refresh_.start();
}

void GrowthChartWindow::Refresh() {
    chart_->SetTable(ReadResultTable(table_.Lines()));
    stale_ = false;
}

void GrowthChartWindow::Open() {
    if (stale_) Refresh();
    if (!placed_ && parentWidget()) {
        // First shown over the middle of the main window, where the player looks.
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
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
