#pragma once
#include <QWidget>

namespace kvorn {

// A panel framed by up to two one-pixel bevels, the outer one drawn first, as the dialogs'
// panels and button strips are drawn.
class BevelPanel : public QWidget {
    Q_OBJECT
  public:
    enum class Bevel { None, Lowered, Raised };

    BevelPanel(Bevel outer, Bevel inner, QWidget* parent = nullptr);
    // Pixels taken by the bevels on each side.
    int BorderWidth() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Bevel outer_;
    Bevel inner_;
};

}  // namespace kvorn
