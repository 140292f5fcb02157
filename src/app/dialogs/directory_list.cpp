#include "dialogs/directory_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace kvorn {
namespace {

constexpr int IndentStep = 12;

// Draws each entry shifted right by its depth, so that the chain reads as a path.
class IndentDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        shifted.rect.adjust(Indent(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += Indent(index);
        return size;
    }

  private:
    static int Indent(const QModelIndex& index) {
        return index.data(DirectoryList::LevelRole).toInt() * IndentStep;
    }
};

QString Cleaned(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::OpenEntry);
}

void DirectoryList::SetDirectory(const QString& path) {
    QString candidate = Cleaned(path.isEmpty() ? QDir::currentPath() : path);
    while (!QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate) break;
        candidate = parent;
    }
    const bool changed = candidate != directory_;
    directory_ = candidate;
    Rebuild();
    if (changed) emit DirectoryChanged(directory_);
}

void DirectoryList::Refresh() { SetDirectory(directory_); }

QListWidgetItem* DirectoryList::FindEntry(const QString& path) const {
    const QString wanted = Cleaned(path);
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(PathRole).toString() == wanted) return item(row);
    return nullptr;
}

void DirectoryList::OpenEntry(QListWidgetItem* entry) {
    if (entry) SetDirectory(entry->data(PathRole).toString());
}

bool DirectoryList::HasHighlightedEntry() const {
    const QListWidgetItem* current = currentItem();
    return current && current->isSelected();
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        QListWidgetItem* entry = currentItem();
        if (entry && entry->isSelected() && entry->data(PathRole).toString() != directory_) {
            OpenEntry(entry);
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryList::Rebuild() {
    clear();
    // The chain from the root down to the current directory. The root is the file system's
    // own, "/", or on Windows the drive ("C:/") or the share ("//server/share/").
    QStringList chain;
    for (QDir dir(directory_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    for (int i = 0; i < chain.size(); ++i)
        AddEntry(i == 0 ? chain[i] : QFileInfo(chain[i]).fileName(), chain[i], i, true);
    const int level = static_cast<int>(chain.size()) - 1;
    QListWidgetItem* currentEntry = item(count() - 1);

    const QDir dir(directory_);
    const QStringList children =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) AddEntry(child, dir.filePath(child), level + 1, false);

    setCurrentItem(currentEntry);
    ScrollToCurrent();
}

void DirectoryList::ScrollToCurrent() {
    QListWidgetItem* entry = FindEntry(directory_);
    if (!entry) return;
    scrollToItem(item(count() - 1));
    scrollToItem(entry);
}

void DirectoryList::mousePressEvent(QMouseEvent* event) {
    // The list's own view would drop the highlight, and OK would then choose nothing.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void DirectoryList::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    ScrollToCurrent();
}

void DirectoryList::AddEntry(const QString& name, const QString& path, int level, bool open) {
    auto* entry = new QListWidgetItem(
        style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon), name,
        this);
    entry->setData(PathRole, path);
    entry->setData(LevelRole, level);
    entry->setToolTip(path);
}

}  // namespace kvorn
