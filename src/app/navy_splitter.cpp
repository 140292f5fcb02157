/*
 * Gives a QSplitter bars that fill themselves with navy instead of using the style's look:
 * QSplitter asks createHandle for a handle for each child and gets a NavyHandle.
 */
#include "navy_splitter.h"

#include <QPainter>
#include <QSplitterHandle>

namespace kvorn {

namespace {

class NavyHandle : public QSplitterHandle {
  public:
    NavyHandle(Qt::Orientation orientation, QSplitter* parent)
        : QSplitterHandle(orientation, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x00, 0x00, 0x80));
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
