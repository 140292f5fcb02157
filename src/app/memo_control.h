#pragma once
#include <QMetaObject>
#include <string>
#include <vector>

#include "text/line_list.h"

class QPlainTextEdit;

namespace kvorn {

// A memo over a plain-text editor. The lines are kept as CP1251 in a cache that is rebuilt
// only after the player edited the text: the calculation reads the whole command script
// twice a turn, and a script can have ten thousand lines. The program's own changes
// update the cache and the editor together.
//
// The editor holds every line followed by a line break, as the memos of old did, so that an
// empty last line survives; reading the editor back, a break at the very end adds no line.
//
// While held, the program's own writes go to the cache alone and reach the editor at
// CatchUp: a long calculation writes two lines a turn, and laying out each of them in the
// editor at once costs far more than the turn. The holder catches up before the window
// handles events, so the player always sees and edits the table as it stands.
class PlainTextMemo : public LineList {
  public:
    explicit PlainTextMemo(QPlainTextEdit* edit);
    ~PlainTextMemo() override;
    PlainTextMemo(const PlainTextMemo&) = delete;
    PlainTextMemo& operator=(const PlainTextMemo&) = delete;

    const std::vector<std::string>& Lines() const override;
    void SetLines(std::vector<std::string> lines) override;
    void SetLine(std::size_t index, std::string line) override;
    void Add(std::string line) override;
    void Clear() override;

    void Hold();
    // Brings the editor up to the cache in one edit.
    void CatchUp();
    // Catches up and writes through again.
    void Release();

  private:
    class OwnEdit;
    void Refresh() const;
    bool EditorMatchesCache() const;
    void WriteEditor();

    QPlainTextEdit* edit_;
    QMetaObject::Connection changed_;
    mutable std::vector<std::string> lines_;
    mutable bool stale_ = false;
    bool ownEdit_ = false;
    bool held_ = false;
    // How many lines of the cache the editor holds, and those of them it holds outdated.
    mutable std::size_t shown_ = 0;
    mutable std::vector<std::size_t> outdated_;
};

}  // namespace kvorn
