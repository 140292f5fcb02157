#include "dialogs/directory_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <system_error>

#include "encoding/path_string.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;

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

// Absolute, without "." and "..", and without a trailing separator but the root's.
fs::path Cleaned(const fs::path& path) {
    std::error_code ec;
    fs::path cleaned =
        (path.empty() ? fs::current_path(ec) : fs::absolute(path, ec)).lexically_normal();
    if (cleaned.has_relative_path() && cleaned.filename().empty()) cleaned = cleaned.parent_path();
    return cleaned;
}

bool IsHidden(const fs::path& dir) {
    const fs::path::string_type name = dir.filename().native();
    // On Windows the hidden attribute hides a directory too; Qt reads it from the name,
    // which there is UTF-16 and so always reaches the file.
    return (!name.empty() && name.front() == '.') || QFileInfo(PathToQString(dir)).isHidden();
}

// The subdirectories of `dir` that the list shows, in the order of their names with letter
// case ignored.
std::vector<fs::path> Subdirectories(const fs::path& dir) {
    std::vector<std::pair<QString, fs::path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        // A link to a directory is one; a link that leads nowhere is none.
        if (!it->is_directory(kind) || IsHidden(it->path())) continue;
        found.emplace_back(PathToQString(it->path().filename()), it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int order = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    std::vector<fs::path> children;
    children.reserve(found.size());
    for (auto& [name, path] : found) children.push_back(std::move(path));
    return children;
}

}  // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::OpenEntry);
}

QString DirectoryList::ShownPath(const fs::path& path) {
    return QDir::fromNativeSeparators(PathToQString(path));
}

void DirectoryList::SetDirectory(const QString& path) {
    SetDirectoryPath(path.isEmpty() ? fs::path() : PathFromQString(path));
}

void DirectoryList::SetDirectoryPath(const fs::path& path) {
    fs::path candidate = Cleaned(path);
    std::error_code ec;
    while (!fs::is_directory(candidate, ec)) {
        const fs::path parent = candidate.parent_path();
        if (parent.empty() || parent == candidate) break;
        candidate = parent;
    }
    const bool changed = candidate != directory_;
    directory_ = candidate;
    Rebuild();
    if (changed) emit DirectoryChanged(Directory());
}

void DirectoryList::Refresh() { SetDirectoryPath(directory_); }

QListWidgetItem* DirectoryList::FindEntry(const QString& path) const {
    return FindEntryPath(PathFromQString(path));
}

QListWidgetItem* DirectoryList::FindEntryPath(const fs::path& path) const {
    const fs::path wanted = Cleaned(path);
    for (int row = 0; row < count(); ++row)
        if (entryPaths_[static_cast<std::size_t>(row)] == wanted) return item(row);
    return nullptr;
}

const fs::path& DirectoryList::EntryPath(const QListWidgetItem* entry) const {
    return entryPaths_.at(static_cast<std::size_t>(row(entry)));
}

void DirectoryList::OpenEntry(QListWidgetItem* entry) {
    // A copy: the rebuild replaces the entries' paths.
    if (entry) SetDirectoryPath(fs::path(EntryPath(entry)));
}

bool DirectoryList::HasHighlightedEntry() const {
    const QListWidgetItem* current = currentItem();
    return current && current->isSelected();
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        QListWidgetItem* entry = currentItem();
        if (entry && entry->isSelected() && EntryPath(entry) != directory_) {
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
    entryPaths_.clear();
    // The chain from the root down to the current directory. The root is the file system's
    // own, "/", or on Windows the drive ("C:/").
    std::vector<fs::path> chain;
    for (fs::path dir = directory_;;) {
        chain.insert(chain.begin(), dir);
        const fs::path parent = dir.parent_path();
        if (parent.empty() || parent == dir) break;
        dir = parent;
    }
    // Asked of the style once a list: on a desktop each is a search of the icon theme.
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        AddEntry(openIcon,
                 i == 0 ? QDir::toNativeSeparators(ShownPath(chain[i]))
                        : PathToQString(chain[i].filename()),
                 chain[i], static_cast<int>(i));
    }
    const int level = static_cast<int>(chain.size()) - 1;
    QListWidgetItem* currentEntry = item(count() - 1);
    // The open folder a sighted player sees is told in words to a screen reader.
    currentEntry->setData(Qt::AccessibleTextRole,
                          currentEntry->text() + QString::fromUtf8(" (текущий каталог)"));

    for (const fs::path& child : Subdirectories(directory_)) {
        AddEntry(closedIcon, PathToQString(child.filename()), child, level + 1);
    }

    setCurrentItem(currentEntry);
    ScrollToCurrent();
}

void DirectoryList::ScrollToCurrent() {
    QListWidgetItem* entry = FindEntryPath(directory_);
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

void DirectoryList::AddEntry(const QIcon& icon, const QString& name, const fs::path& path,
                             int level) {
    auto* entry = new QListWidgetItem(icon, name, this);
    entryPaths_.push_back(path);
    const QString shown = ShownPath(path);
    entry->setData(PathRole, shown);
    entry->setData(LevelRole, level);
    entry->setToolTip(QDir::toNativeSeparators(shown));
}

}  // namespace kvorn
