#include "dialogs/about_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QHideEvent>
#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "build_info.h"
#include "dialogs/bevel_panel.h"
#include "dialogs/dialog_fonts.h"
#include "dialogs/icons.h"
#include "dialogs/screen_centre.h"
#include "encoding/cp1251.h"

namespace kvorn {
namespace {

constexpr int ClientWidth = 329;
constexpr int ClientHeight = 241;
constexpr int Panel2Height = 26;
constexpr int Memo1Height = 86;

// The description, line by line; the blanks at the ends of lines belong to them.
const char* const DescriptionLines[] = {
    "Позволяет смоделировать раскачку ",
    "планеты",
    "с учетом терраформинга.",
    "***********",
    "Есть возможность \"брать\" данные по ",
    "планетам ",
    "из Starquill через Clipboard.",
    "Для этого в Starquill в списке планет надо ",
    "выбрать нужную ",
    "и нажать Ctrl+Insert.",
    "А затем (в программе) нажать кнопку ",
    "\"from Clupboard\"",
};

// The build's texts are CP1251 (plain ASCII in practice).
QString BuildText(const char* text) { return FromCp1251(text); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QPoint& at,
                  const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

// The build's copyright line with the licence after it when both fit the box's width on the
// one line there is; else the line alone (the licence is its tooltip either way).
QString CopyrightText(const QFont& font) {
    const QString copyright = BuildText(build_info::CopyRight);
    const QString withLicense =
        copyright + QStringLiteral(". ") + BuildText(build_info::LicenseName);
    return QFontMetrics(font).horizontalAdvance(withLicense) <= ClientWidth - 16 ? withLicense
                                                                                 : copyright;
}

// A label made before its role was known (a highlight, a link) is asked for its interface
// afresh, so that the role it has now is the one assistive tools hear.
void TakeAccessibleRole(QWidget* widget, const char* role) {
    widget->setProperty(role, true);
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      OpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("About"));
    setFont(DialogFont(11));
    setFixedSize(ClientWidth, ClientHeight);
    setWindowIcon(ProgramIcon());

    using Bevel = BevelPanel::Bevel;
    panel1_ = new BevelPanel(Bevel::Lowered, Bevel::Raised, this);
    panel1_->setObjectName("Panel1");
    panel1_->setGeometry(0, 0, ClientWidth, ClientHeight - Panel2Height);

    programIcon_ = new QLabel(panel1_);
    programIcon_->setObjectName("ProgramIcon");
    programIcon_->setAccessibleName(QString::fromUtf8("Значок программы"));
    programIcon_->setGeometry(8, 8, 49, 57);
    programIcon_->setPixmap(ProgramPicture(programIcon_->size(), devicePixelRatioF()));

    // The white copy one pixel up and to the left shows as a highlight of the black one.
    auto* label4 =
        MakeLabel(panel1_, "Label4", QStringLiteral("Velmora"), {80, 8}, ArialFont(16, true));
    SetTextColor(label4, Qt::white);
    // The highlight and the link's shadow are drawings of a text read once, not texts.
    TakeAccessibleRole(label4, "accessibleShadow");
    auto* label3 =
        MakeLabel(panel1_, "Label3", QStringLiteral("Velmora"), {81, 9}, ArialFont(16, true));
    SetTextColor(label3, Qt::black);
    label3->raise();

    productName_ = MakeLabel(panel1_, "ProductName", BuildText(build_info::ProgramName), {80, 32},
                             DialogFont(16, true));
    nVersion_ = MakeLabel(panel1_, "NVersion", QString::fromUtf8("Версия :"), {64, 56}, font());
    version_ = MakeLabel(panel1_, "Version", QString(), {120, 56}, font());
    copyright_ = MakeLabel(panel1_, "Copyright", CopyrightText(font()), {8, 80}, font());
    copyright_->setToolTip(BuildText(build_info::LicenseName));

    // Label1 is the link's black shadow one pixel above it; clicks reach Label2 on top.
    // Both wrap at the ", " between the addresses should the build's addresses be wider
    // than the box; there is room for a second line above the description.
    const int linkWidth = ClientWidth - 16;
    label1_ = MakeLabel(panel1_, "Label1", QString(), {8, 96}, DialogFont(12, true));
    SetTextColor(label1_, Qt::black);
    TakeAccessibleRole(label1_, "accessibleShadow");
    QFont linkFont = DialogFont(12, true);
    linkFont.setUnderline(true);
    label2_ = MakeLabel(panel1_, "Label2", QString(), {8, 97}, linkFont);
    SetTextColor(label2_, Qt::blue);
    // The link is a link for the keyboard and a screen reader too: Tab reaches it, Enter or
    // Space opens it.
    TakeAccessibleRole(label2_, "accessibleLink");
    label2_->setFocusPolicy(Qt::TabFocus);
    for (QLabel* link : {label1_, label2_}) {
        link->setWordWrap(true);
        link->setFixedWidth(linkWidth);
    }
    label2_->raise();

    const int border = panel1_->BorderWidth();
    memo1_ = new QTextEdit(panel1_);
    memo1_->setObjectName("Memo1");
    memo1_->setAccessibleName(QString::fromUtf8("Описание"));
    memo1_->setGeometry(border, panel1_->height() - border - Memo1Height,
                        panel1_->width() - 2 * border, Memo1Height);
    memo1_->setReadOnly(true);
    memo1_->setFocusPolicy(Qt::ClickFocus);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = memo1_->palette();
    memoPalette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    memo1_->setPalette(memoPalette);
    QTextCursor cursor(memo1_->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    bool first = true;
    for (const char* line : DescriptionLines) {
        if (!first) cursor.insertBlock();
        first = false;
        cursor.setBlockFormat(centred);
        cursor.insertText(QString::fromUtf8(line));
    }
    memo1_->moveCursor(QTextCursor::Start);

    auto* panel2 = new BevelPanel(Bevel::Raised, Bevel::Lowered, this);
    panel2->setObjectName("Panel2");
    panel2->setGeometry(0, ClientHeight - Panel2Height, ClientWidth, Panel2Height);
    okButton_ = new QPushButton(QStringLiteral("OK"), panel2);
    okButton_->setObjectName("OKButton");
    okButton_->setGeometry((ClientWidth - 75) / 2, (Panel2Height - 25) / 2, 75, 25);
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // The cursor rules. Only the widgets that set the cursor track the mouse: a move over
    // any other widget reaches no handler at all. The tracked labels keep their moves to
    // themselves, or Panel1 beneath would undo the link's hand at once.
    for (QWidget* watched :
         std::initializer_list<QWidget*>{this, panel1_, programIcon_, productName_, nVersion_,
                                         copyright_, label1_, label2_, memo1_->viewport()}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
        if (watched != this && watched != panel1_) watched->setAttribute(Qt::WA_NoMousePropagation);
    }
}

AboutBox::~AboutBox() { SetHandCursor(false); }

QString AboutBox::FirstHomePage() {
    const QString pages = BuildText(build_info::HomePages);
    return pages.section(QStringLiteral(", "), 0, 0).trimmed();
}

void AboutBox::ShowAbout() {
    version_->setText(BuildText(build_info::VersionText));
    version_->adjustSize();
    const QString homePages = BuildText(build_info::HomePages);
    for (QLabel* link : {label1_, label2_}) {
        link->setText(homePages);
        link->adjustSize();
    }
    label2_->setToolTip(BuildText(build_info::EMail));
    SetHandCursor(false);
    CentreOnScreen(this);
    okButton_->setFocus();
    exec();
    SetHandCursor(false);
}

void AboutBox::Label2Click() {
    const QString address = FirstHomePage();
    if (address.isEmpty() || !OpenUrl) return;
    // The address may come without a scheme ("www.example.org"); the browser gets a full one.
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid()) OpenUrl(url);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
            if (watched == label1_ || watched == label2_)
                Label2MouseMove();
            else if (watched == memo1_->viewport())
                Memo1MouseMove();
            else if (watched == this)
                FormMouseMove();
            else
                Panel1MouseMove();
            break;
        case QEvent::MouseButtonRelease:
            if (watched == label2_) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton &&
                    label2_->rect().contains(mouse->position().toPoint()))
                    Label2Click();
            }
            break;
        case QEvent::KeyPress:
            if (watched == label2_) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                    Label2Click();
                    return true;
                }
            }
            break;
        case QEvent::Leave:
            // Leaving the box straight from the link must not carry the hand to the main window.
            if (watched == this) FormMouseMove();
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::hideEvent(QHideEvent* event) {
    SetHandCursor(false);
    QDialog::hideEvent(event);
}

void AboutBox::Label2MouseMove() { SetHandCursor(true); }
void AboutBox::Panel1MouseMove() { SetHandCursor(false); }
void AboutBox::FormMouseMove() { SetHandCursor(false); }
void AboutBox::Memo1MouseMove() { SetHandCursor(false); }

void AboutBox::SetHandCursor(bool hand) {
    if (hand == handCursorSet_) return;
    if (hand)
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
    else
        QApplication::restoreOverrideCursor();
    handCursorSet_ = hand;
}

}  // namespace kvorn
