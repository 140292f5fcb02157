#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "form/controls.h"

class QFileDialog;

namespace kvorn {

// The save-file dialog SD1 over Qt's file dialog: text files or all files, "txt" added to
// a name typed without an extension, a question before an existing file is overwritten
// and another before a file is created that does not exist yet (answering No returns to
// the dialog), resizable. The starting directory and the chosen name are the file system's
// own; an empty starting directory lets the platform choose.
class QtSaveDialog : public kvorn::SaveDialog {
  public:
    explicit QtSaveDialog(QWidget* parent = nullptr);

    void SetInitialDir(const std::filesystem::path& dir) override { initialDir_ = dir; }
    std::filesystem::path InitialDir() const override { return initialDir_; }
    std::filesystem::path FileName() const override { return fileName_; }
    bool Execute() override;

    // Gives `dialog` the settings of SD1 and the starting directory.
    void Configure(QFileDialog& dialog) const;

    static const QString DefaultSuffix;
    static const QStringList NameFilters;

  protected:
    // The modal part, separate so that tests can answer in its place: shows `dialog` and
    // gives the chosen file's full path, empty when the user cancelled.
    virtual QString RunFileDialog(QFileDialog& dialog);
    // Asks whether `path`, which does not exist yet, may be created.
    virtual bool ConfirmCreate(const QString& path);

  private:
    QPointer<QWidget> parent_;
    std::filesystem::path initialDir_;
    std::filesystem::path fileName_;
};

}  // namespace kvorn
