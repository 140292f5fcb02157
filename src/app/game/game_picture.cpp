/*
 * Draws a game's plans as horizontal bars over one common turn axis. SetGame turns the overview
 * rows into bars and widens first_ to last_ until the bars and the current turn fit; XOf maps a
 * turn in that range to a pixel, and Bars builds the rectangles from it. paintEvent works these
 * out again at each paint, so a resize needs no new data. XOf divides by last_ - first_, so last_
 * must stay above first_.
 */
#include "game/game_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "encoding/cp1251.h"
#include "palette_colours.h"

namespace kvorn {

namespace {

constexpr int BarRowHeight = 22;
constexpr int PlanBarHeight = 12;
constexpr int PictureMargin = 8;
// Room on the left for the bars' labels.
constexpr int BarLabelWidth = 190;

// Each end its colour and its fill: told apart without colour too. The colours keep 3:1
// against the light and the dark palette's backgrounds (palette_colours.h).
QBrush PlanEndBrush(PlanEnd end, const QPalette& palette) {
    // Fault leaves the switch for the last return, which also catches a value outside the
    // enumerators.
    switch (end) {
        case PlanEnd::Complete:
            return QBrush(PlanEndColour(palette, 0), Qt::SolidPattern);
        case PlanEnd::OutOfTurns:
            return QBrush(PlanEndColour(palette, 1), Qt::BDiagPattern);
        case PlanEnd::Fault:
            break;
    }
    return QBrush(PlanEndColour(palette, 2), Qt::DiagCrossPattern);
}

}  // namespace

QString PlanEndWord(PlanEnd end) {
    switch (end) {
        case PlanEnd::Complete:
            return QStringLiteral("complete");
        case PlanEnd::OutOfTurns:
            return QStringLiteral("turn limit");
        case PlanEnd::Fault:
            break;
    }
    return QStringLiteral("fault");
}

GamePicture::GamePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GamePicture"));
    setAccessibleName(QStringLiteral("Picture of the game"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void GamePicture::SetGame(const std::vector<OverviewRow>& rows, std::int32_t currentTurn) {
    bars_.clear();
    current_ = currentTurn;
    first_ = currentTurn;
    last_ = currentTurn + 1;
    for (const OverviewRow& row : rows) {
        Bar bar;
        // Name and ending go in by one two-argument call, so a "%3" within a planet's name is not
        // taken for a place to fill.
        bar.Label = QStringLiteral("#%1 %2: %3")
                        .arg(row.Planet)
                        .arg(FromCp1251(row.Name), PlanEndWord(row.End));
        bar.First = row.FirstTurn;
        // A plan that ends before it starts gets a bar of no length, not one running backwards.
        bar.Last = std::max(row.EndTurn, row.FirstTurn);
        bar.End = row.End;
        bar.Deliveries = row.DeliveryTurns;
        first_ = std::min(first_, bar.First);
        last_ = std::max(last_, bar.Last);
        bars_.push_back(std::move(bar));
    }
    if (last_ <= first_) last_ = first_ + 1;
    // Every bar and the turn's label stay in view: a short area scrolls instead.
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

QStringList GamePicture::Labels() const {
    QStringList labels;
    for (const Bar& bar : bars_) labels << bar.Label;
    return labels;
}

// For a width of 640 the axis runs from 198 to 632: with turns 5 to 20, turn 12 lands at 198 + 7 *
// 434 / 15 = 400. The product is taken in 64 bits, since a long range times the pixels can pass
// 32.
int GamePicture::XOf(std::int32_t turn, int width) const {
    const int left = BarLabelWidth + PictureMargin;
    const int span = std::max(1, width - left - PictureMargin);
    return left + static_cast<int>(static_cast<long long>(turn - first_) * span / (last_ - first_));
}

std::vector<QRect> GamePicture::Bars() const {
    std::vector<QRect> rects;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const int top = PictureMargin + static_cast<int>(i) * BarRowHeight + (BarRowHeight - PlanBarHeight) / 2;
        const int x0 = XOf(bars_[i].First, width());
        // Two pixels at least, so that a plan without length is still seen.
        const int x1 = std::max(XOf(bars_[i].Last, width()), x0 + 2);
        rects.emplace_back(x0, top, x1 - x0, PlanBarHeight);
    }
    return rects;
}

// The 20 extra pixels hold the turn's label under the last bar. Up to three bars give 16 + 66 + 20
// = 102, ten give 256.
QSize GamePicture::sizeHint() const {
    return {640, 2 * PictureMargin +
                     std::max<int>(3, static_cast<int>(bars_.size())) * BarRowHeight + 20};
}

QSize GamePicture::minimumSizeHint() const { return {BarLabelWidth + 120, 2 * PictureMargin + BarRowHeight}; }

void GamePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor text = palette().color(QPalette::Text);
    const std::vector<QRect> rects = Bars();
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_[i];
        const QRect& rect = rects[i];
        painter.setPen(text);
        // The label's box is 20 high and starts 4 above the bar, which centres the text on the
        // 12-pixel bar.
        painter.drawText(QRect(PictureMargin, rect.top() - 4, BarLabelWidth, BarRowHeight - 2),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.Label);
        const QBrush brush = PlanEndBrush(bar.End, palette());
        painter.setPen(QPen(brush.color(), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a pixel beyond the rectangle's size, hence the -1; the fill then
        // stays inside the outline.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.fillRect(rect.adjusted(1, 1, -1, -1), brush);
        // The delivery turns: a small mark above the bar.
        painter.setPen(QPen(text, 1));
        for (std::int32_t turn : bar.Deliveries) {
            const int x = XOf(turn, width());
            painter.drawLine(x, rect.top() - 3, x, rect.top() + 2);
        }
    }
    // The game's current turn, across every bar.
    const int x = XOf(current_, width());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    const int bottom = PictureMargin + static_cast<int>(bars_.size()) * BarRowHeight;
    painter.drawLine(x, PictureMargin / 2, x, bottom);
    painter.drawText(QPoint(x + 3, bottom + 12), QStringLiteral("turn %1").arg(current_));
}

}  // namespace kvorn
