/*
 * Lets the user pick a directory in a modal window, and wraps that window for the rest of the
 * program. The list holds the current directory; its change signal refreshes the path label, and
 * the getters read straight from it. QtVariantDialog passes its OkCheck to the widget for the
 * length of one showing, and the OK button consults it before closing. The wrapper watches the
 * widget through a QPointer, because a parent widget may delete it first.
 */
#include "dialogs/variant_dialog.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/bevel_panel.h"
#include "dialogs/dialog_fonts.h"
#include "dialogs/directory_list.h"
#include "dialogs/elided_label.h"
#include "dialogs/screen_centre.h"

namespace kvorn {

VariantDialogWidget::VariantDialogWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName("DlgSelVar");
    setWindowTitle(QStringLiteral("Dialog"));
    setFont(DialogFont(11));
    resize(405, 241);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    groupBox1_ = new QGroupBox(QStringLiteral("Select variant : "), this);
    groupBox1_->setObjectName("GroupBox1");
    auto* groupLayout = new QVBoxLayout(groupBox1_);
    groupLayout->setContentsMargins(4, 2, 4, 4);
    groupLayout->setSpacing(2);
    dlb_ = new DirectoryList(groupBox1_);
    dlb_->setObjectName("DLB");
    dlb_->setAccessibleName(QString::fromUtf8("Каталоги"));
    groupLayout->addWidget(dlb_, 1);
    label1_ = new ElidedLabel(groupBox1_);
    label1_->setObjectName("Label1");
    label1_->setFont(DialogFont(11, true));
    groupLayout->addWidget(label1_);
    // A little room around the group, so that its frame and caption stand clear of the edge.
    auto* groupHolder = new QVBoxLayout;
    groupHolder->setContentsMargins(4, 4, 4, 4);
    groupHolder->addWidget(groupBox1_);
    layout->addLayout(groupHolder, 1);

    using Bevel = BevelPanel::Bevel;
    auto* panel1 = new BevelPanel(Bevel::Raised, Bevel::Lowered, this);
    panel1->setObjectName("Panel1");
    panel1->setFixedHeight(29);
    okBtn_ = new QPushButton(QStringLiteral("OK"), panel1);
    okBtn_->setObjectName("OKBtn");
    // The buttons are placed by hand, not by a layout: 2 pixels down and 25 high leaves 2 pixels
    // free below in the 29 pixel panel.
    okBtn_->setGeometry(15, 2, 75, 25);
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), panel1);
    cancelBtn_->setObjectName("CancelBtn");
    cancelBtn_->setGeometry(103, 2, 75, 25);
    layout->addWidget(panel1);

    connect(okBtn_, &QPushButton::clicked, this, &VariantDialogWidget::OkBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(dlb_, &DirectoryList::DirectoryChanged, this, &VariantDialogWidget::UpdatePathLabel);

    // The working directory as the system names it: Qt's text of a name that is not UTF-8
    // leads nowhere.
    std::error_code ec;
    // The error_code overload gives an empty path on failure, for example when the working
    // directory has been deleted, where the plain one would throw out of the constructor.
    dlb_->SetDirectoryPath(std::filesystem::current_path(ec));
    UpdatePathLabel();
}

QString VariantDialogWidget::CurrentDirectory() const { return dlb_->Directory(); }

const std::filesystem::path& VariantDialogWidget::CurrentDirectoryPath() const {
    return dlb_->DirectoryPath();
}

void VariantDialogWidget::OpenDirectory(const QString& path) { dlb_->SetDirectory(path); }

void VariantDialogWidget::OpenDirectoryPath(const std::filesystem::path& path) {
    dlb_->SetDirectoryPath(path);
}

bool VariantDialogWidget::HasHighlightedEntry() const { return dlb_->HasHighlightedEntry(); }

// Refreshes the list before each showing, because the widget outlives a showing and keeps its
// directory. The result is true only for an accepted dialog; Cancel and closing the window both
// give false.
bool VariantDialogWidget::Run() {
    // The directory may have been removed or filled meanwhile.
    dlb_->Refresh();
    dlb_->setFocus();
    // In the middle of the screen at every showing, whatever size the user left it in.
    CentreOnScreen(this);
    return exec() == QDialog::Accepted;
}

// Shown with the system's separators (a backslash on Windows), as every path the program
// shows.
void VariantDialogWidget::UpdatePathLabel() {
    label1_->setText(QDir::toNativeSeparators(CurrentDirectory()));
}

// With no OkCheck set, OK closes the dialog at once. A check that returns false leaves it open
// with the list as it was.
void VariantDialogWidget::OkBtnClick() {
    if (OkCheck && !OkCheck()) return;
    accept();
}

QtVariantDialog::QtVariantDialog(QWidget* parent) : widget_(new VariantDialogWidget(parent)) {}

// Deletes the widget whether or not it has a parent. If the parent has already destroyed it, the
// pointer is null and the delete does nothing.
QtVariantDialog::~QtVariantDialog() { delete widget_.data(); }

bool QtVariantDialog::ShowModal() {
    if (!widget_) return false;
    widget_->OkCheck = OkCheck;
    const bool confirmed = widget_->Run();
    // Tested again because Run spins an event loop in which the widget can be destroyed. Clearing
    // the copy keeps a later direct Run from calling a check whose captures may be gone.
    if (widget_) widget_->OkCheck = nullptr;
    return confirmed;
}

bool QtVariantDialog::HasHighlightedEntry() const {
    return widget_ && widget_->HasHighlightedEntry();
}

std::filesystem::path QtVariantDialog::CurrentDirectory() const {
    // An empty path means that the widget no longer exists.
    return widget_ ? widget_->CurrentDirectoryPath() : std::filesystem::path();
}

// Needs a living widget: there is no null test here, and the reference ends with the widget.
VariantDialogWidget& QtVariantDialog::Widget() { return *widget_; }

}  // namespace kvorn
