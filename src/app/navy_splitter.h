#pragma once
#include <QSplitter>

namespace kvorn {

// A splitter whose dragging bar is drawn in navy, so that the player sees where the areas
// of the window can be resized.
class NavySplitter : public QSplitter {
    Q_OBJECT
  public:
    NavySplitter(Qt::Orientation orientation, int barWidth, QWidget* parent = nullptr);

  protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace kvorn
