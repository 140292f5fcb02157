/*
 * Draws a coloured frame over a control while it has the keyboard focus. The frame is a child
 * widget that filters its control's events: gaining focus shows it, losing focus or hiding removes
 * it, and resizing refits it.
 */
#include "focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "palette_colours.h"

namespace kvorn {

namespace {

// A frame over its control that lets every click through and draws only the ring.
class FocusRing : public QWidget {
  public:
    explicit FocusRing(QWidget* control) : QWidget(control), control_(control) {
        setObjectName(QStringLiteral("FocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_) {
            switch (event->type()) {
                case QEvent::FocusIn:
                    // The ring is a child of the control, so the control's own rectangle covers it
                    // exactly.
                    setGeometry(control_->rect());
                    show();
                    raise();
                    break;
                case QEvent::FocusOut:
                case QEvent::Hide:
                    hide();
                    break;
                case QEvent::Resize:
                    setGeometry(control_->rect());
                    break;
                default:
                    break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(FocusRingColour(palette()), 2));
        painter.setBrush(Qt::NoBrush);
        // A 2 pixel pen straddles its line, so the inset of 1 keeps the whole stroke inside the
        // widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

  private:
    QPointer<QWidget> control_;
};

}  // namespace

// The control owns the ring and deletes it. Call this before the control gains focus, since only a
// later FocusIn shows the ring.
void ShowFocusRing(QWidget* control) { new FocusRing(control); }

}  // namespace kvorn
