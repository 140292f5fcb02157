#pragma once
#include <QIcon>
#include <QListWidget>
#include <QString>
#include <filesystem>
#include <vector>

namespace kvorn {

// The directory list of the variant dialog: the root (on Windows the drive), then every
// directory down to the current one (open folders, each a step further in), then the current
// directory's subdirectories (closed folders, one step further). A double click opens an entry: it
// becomes the current directory and the list is rebuilt with it highlighted. A single click
// only highlights. Enter opens the highlighted entry when it is not the current directory
// already; on the current directory it is left to the dialog, whose default button then
// takes it. A click below the last entry keeps the highlight. Hidden directories (names starting
// with ".") are not listed.
//
// The directories are kept as the system names them, whatever their bytes (a folder named in
// CP1251 on a system of UTF-8, as archives unpacked from Windows give them): Qt's text of such
// a name leads nowhere, so the texts are for showing only.
class DirectoryList : public QListWidget {
    Q_OBJECT
  public:
    // The role holding the text of an entry's full path.
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int LevelRole = Qt::UserRole + 1;

    explicit DirectoryList(QWidget* parent = nullptr);

    // The current directory: absolute, cleaned, without a trailing separator (the root
    // is "/", on Windows the drive, "C:/"); as text, and as the system names it.
    QString Directory() const { return ShownPath(directory_); }
    const std::filesystem::path& DirectoryPath() const { return directory_; }
    // Makes `path` the current directory; a path that no longer exists gives way to its
    // nearest existing parent.
    void SetDirectory(const QString& path);
    void SetDirectoryPath(const std::filesystem::path& path);
    // Reads the current directory again (for instance before each showing).
    void Refresh();
    // The entry whose full path is `path`, or nullptr.
    QListWidgetItem* FindEntry(const QString& path) const;
    QListWidgetItem* FindEntryPath(const std::filesystem::path& path) const;
    // Opens the entry: the same as a double click on it.
    void OpenEntry(QListWidgetItem* item);
    bool HasHighlightedEntry() const;

    // A path as the list shows it, with "/" between its parts on every system.
    static QString ShownPath(const std::filesystem::path& path);

  signals:
    void DirectoryChanged(const QString& directory);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Rebuild();
    // Shows as much of the chain and of the subdirectories as fits, the current directory
    // always among them.
    void ScrollToCurrent();
    void AddEntry(const QIcon& icon, const QString& name, const std::filesystem::path& path,
                  int level);
    // The directory an entry stands for.
    const std::filesystem::path& EntryPath(const QListWidgetItem* entry) const;

    std::filesystem::path directory_;
    std::vector<std::filesystem::path> entryPaths_;  // one for each row
};

}  // namespace kvorn
