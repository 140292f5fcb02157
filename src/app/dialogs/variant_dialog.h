#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "form/controls.h"

class QGroupBox;
class QPushButton;

namespace kvorn {

class DirectoryList;
class ElidedLabel;

// The variant dialog DlgSelVar: the directory list DLB, Label1 with the full path of the
// list's current directory, and the OK and Cancel buttons. It starts at the program's
// working directory when it is created and keeps the directory the user last opened
// between showings, OK or Cancel alike.
class VariantDialogWidget : public QDialog {
    Q_OBJECT
  public:
    explicit VariantDialogWidget(QWidget* parent = nullptr);

    // The list's current directory (absolute, no trailing separator except for the root),
    // as text and as the system names it.
    QString CurrentDirectory() const;
    const std::filesystem::path& CurrentDirectoryPath() const;
    // Opens `path` in the list, as a double click on it would.
    void OpenDirectory(const QString& path);
    void OpenDirectoryPath(const std::filesystem::path& path);
    bool HasHighlightedEntry() const;
    DirectoryList& List() { return *dlb_; }

    // Shows the dialog modally, in the middle of the screen, on the directory last opened;
    // true when closed with OK.
    bool Run();
    // Asked when OK is pressed: false keeps the dialog open.
    std::function<bool()> OkCheck;

  private:
    void UpdatePathLabel();
    void OkBtnClick();

    QGroupBox* groupBox1_;
    DirectoryList* dlb_;
    ElidedLabel* label1_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};

// The variant dialog as the program's rules see it.
class QtVariantDialog : public kvorn::VariantDialog {
  public:
    explicit QtVariantDialog(QWidget* parent = nullptr);
    ~QtVariantDialog() override;
    QtVariantDialog(const QtVariantDialog&) = delete;
    QtVariantDialog& operator=(const QtVariantDialog&) = delete;

    bool ShowModal() override;
    bool HasHighlightedEntry() const override;
    std::filesystem::path CurrentDirectory() const override;
    VariantDialogWidget& Widget();

  private:
    QPointer<VariantDialogWidget> widget_;
};

}  // namespace kvorn
