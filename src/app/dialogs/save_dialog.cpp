#include "dialogs/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "dialogs/dialog_fonts.h"
#include "encoding/path_string.h"

namespace kvorn {

// File names on this system are case-sensitive and text files end in ".txt" by custom;
// "TXT" would give "report.TXT" beside the program's own ".txt" files.
const QString QtSaveDialog::DefaultSuffix = QStringLiteral("txt");
#ifdef _WIN32
const QStringList QtSaveDialog::NameFilters = {QStringLiteral("ascii-files (*.txt)"),
                                               QStringLiteral("All files (*.*)")};
#else
// "*.*" would leave out every file whose name has no dot; "*" is this system's "all files".
const QStringList QtSaveDialog::NameFilters = {QStringLiteral("ascii-files (*.txt)"),
                                               QStringLiteral("All files (*)")};
#endif

QtSaveDialog::QtSaveDialog(QWidget* parent) : parent_(parent) {}

void QtSaveDialog::Configure(QFileDialog& dialog) const {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
#ifdef _WIN32
    // The system's own dialog, in the system's language and with its places, as the chart's
    // is: Qt's own would be English on a Russian Windows.
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
#else
    // Qt's own dialog: the same questions and the same look on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
#endif
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setDefaultSuffix(DefaultSuffix);
    dialog.setNameFilters(NameFilters);
    dialog.selectNameFilter(NameFilters.front());
    dialog.setSizeGripEnabled(true);
    if (!initialDir_.empty()) dialog.setDirectory(PathToQString(initialDir_));
    if (!ProposedName.empty()) dialog.selectFile(PathToQString(ProposedName));
}

bool QtSaveDialog::Execute() {
    QFileDialog dialog(parent_);
    dialog.setObjectName("SD1");
    Configure(dialog);
    // Qt's own first size cuts the names and dates of the file list short.
    dialog.resize(720, 460);
    for (;;) {
        const QString path = RunFileDialog(dialog);
        if (path.isEmpty()) return false;
        if (QFileInfo::exists(path) || ConfirmCreate(path)) {
            fileName_ = PathFromQString(path);
            return true;
        }
        // No: back to the dialog, with the name still there to be changed.
        dialog.selectFile(QFileInfo(path).fileName());
    }
}

QString QtSaveDialog::RunFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

bool QtSaveDialog::ConfirmCreate(const QString& path) {
    const QString text = QStringLiteral("%1\nThis file does not exist.\nCreate the file?")
                             .arg(QDir::toNativeSeparators(path));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Save As"), text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setFont(DialogFont(11));
    return box.exec() == QMessageBox::Yes;
}

}  // namespace kvorn
