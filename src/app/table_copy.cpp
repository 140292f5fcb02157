#include "table_copy.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>

#include "message_boxes.h"
#include "ui_text.h"

namespace kvorn {

TableCopy::TableCopy(QAbstractScrollArea* view, CellsOf cells, NameOf csvName,
                     std::function<QMenu*()> menuOf)
    : QObject(view),
      view_(view),
      cells_(std::move(cells)),
      csvName_(std::move(csvName)),
      menuOf_(std::move(menuOf)) {
    view_->installEventFilter(this);
    // With this policy Qt emits a signal in place of the view's built-in menu, so that menu's
    // entries appear only if menuOf_ supplies them.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &TableCopy::ShowMenu);
}

bool TableCopy::CopyAsTable() {
    const TableCells cells = cells_(false);
    // False leaves the clipboard untouched: the key filter then lets the view copy its own text,
    // and the menu falls back to the whole table.
    if (cells.size() < 2) return false;
    QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparated(cells)));
    return true;
}

bool TableCopy::WriteCsv(const QString& path) const {
    const std::string csv = CommaSeparated(cells_(true));
    // The data goes to a temporary file that replaces path only at commit(); a failed open or a
    // short write stops the chain before that, so an existing file survives.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(csv.data(), static_cast<qint64>(csv.size())) ==
               static_cast<qint64>(csv.size()) &&
           file.commit();
}

void TableCopy::SaveAsCsv() {
    QFileDialog dialog(view_->window(), Ui("Сохранить таблицу как CSV"));
    dialog.setObjectName(QStringLiteral("CsvSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QFileInfo proposed(csvName_ ? csvName_() : QString());
    if (!proposed.filePath().isEmpty()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().front();
    if (!WriteCsv(path)) {
        ShowErrorBox(view_->window(), Ui("Не удалось сохранить таблицу в файл\n%1").arg(path));
    }
}

void TableCopy::ShowMenu(const QPoint& pos) {
    QMenu* menu = menuOf_ ? menuOf_() : new QMenu(view_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Nothing can be pasted into a table the player cannot edit.
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(view_); text && text->isReadOnly()) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste")) menu->removeAction(action);
        }
    }
    if (!menu->isEmpty()) menu->addSeparator();
    QAction* copy = menu->addAction(Ui("Копировать как таблицу"), this, [this] {
        // The menu copies the selected rows, or every row when none is selected.
        if (!CopyAsTable()) {
            const TableCells all = cells_(true);
            QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparated(all)));
        }
    });
    copy->setObjectName(QStringLiteral("CopyAsTable"));
    // The dialog opens once the menu has closed: run from the menu's own handler, its event
    // loop would outlive the menu (deleted on close; on Windows the system's dialog deletes
    // it meanwhile), and the handler would return into a menu that is gone.
    QAction* save = menu->addAction(Ui("Сохранить как CSV..."));
    connect(save, &QAction::triggered, this, &TableCopy::SaveAsCsv, Qt::QueuedConnection);
    save->setObjectName(QStringLiteral("SaveAsCsv"));
    const bool any = cells_(true).size() > 1;
    copy->setEnabled(any);
    save->setEnabled(any);
    menu->popup(view_->viewport()->mapToGlobal(pos));
}

bool TableCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt deliver the combination as a plain KeyPress, handled
            // below, and not trigger a shortcut bound to the same keys.
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) event->accept();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            // Rows of the table go as a table; other text (the heading block) as it is.
            if (CopyAsTable()) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kvorn
