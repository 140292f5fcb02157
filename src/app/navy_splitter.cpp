#include "navy_splitter.h"

#include <QPainter>
#include <QSplitterHandle>

#include "palette_colours.h"

namespace kvorn {

namespace {

class NavyHandle : public QSplitterHandle {
  public:
    NavyHandle(Qt::Orientation orientation, QSplitter* parent)
        : QSplitterHandle(orientation, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Navy on the light window; a light blue that stands out of a dark one.
        painter.fillRect(rect(), SplitterColour(palette()));
    }
};

}  // namespace

NavySplitter::NavySplitter(Qt::Orientation orientation, int barWidth, QWidget* parent)
    : QSplitter(orientation, parent) {
    setHandleWidth(barWidth);
    // Dragging a bar stops at a child's minimum size instead of folding the child away.
    setChildrenCollapsible(false);
}

QSplitterHandle* NavySplitter::createHandle() { return new NavyHandle(orientation(), this); }

}  // namespace kvorn
