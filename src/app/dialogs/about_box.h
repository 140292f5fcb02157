#pragma once
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;

namespace kvorn {

class BevelPanel;

// The About box: the tool's name and version, a few lines on what it does and how a planet
// is taken over from the game client, and a link to the home page. Created once and reused;
// every showing sets the variable texts again.
//
// The mouse cursor follows the link: over Label1 or Label2 the whole application shows the
// pointing hand; over the box itself, Panel1, the picture, the product name, the version
// caption, the copyright line or the description it is the default again; the other
// controls leave it as it is. The box only ever removes the hand it set itself, so a cursor
// the main window chose stays untouched.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    // Fills the version and the home-page texts and shows the box modally; the application
    // cursor is the default arrow before and after.
    void ShowAbout();

    // Opens the first home-page address in the browser; a failure passes silently.
    void Label2Click();

    // The first of the home-page addresses of the build.
    static QString FirstHomePage();

    // How an address reaches the browser (QDesktopServices by default; tests record it).
    std::function<void(const QUrl&)> OpenUrl;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Label2MouseMove();
    void Panel1MouseMove();
    void FormMouseMove();
    void Memo1MouseMove();
    void SetHandCursor(bool hand);

    BevelPanel* panel1_;
    QLabel* programIcon_;
    QLabel* productName_;
    QLabel* nVersion_;
    QLabel* version_;
    QLabel* copyright_;
    QLabel* label1_;
    QLabel* label2_;
    QTextEdit* memo1_;
    QPushButton* okButton_;
    bool handCursorSet_ = false;
};

}  // namespace kvorn
