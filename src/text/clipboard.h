#pragma once
#include <string>

namespace kvorn {

// The system clipboard's text, as the clipboard reader needs it. Text is CP1251; an
// implementation on a Unicode desktop converts at this boundary.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // True when the clipboard offers text (an empty text counts as offered).
    virtual bool HasText() = 0;
    // Opens the clipboard; may throw PlatformError when it cannot be opened.
    virtual void Open() {}
    virtual void Close() {}
    // The clipboard's text (only while open).
    virtual std::string Text() = 0;
    // Empties the clipboard (only while open).
    virtual void Empty() = 0;
};

// A clipboard in memory, for tests and the command-line calculator.
class MemoryClipboard : public Clipboard {
  public:
    void SetText(std::string text) {
        text_ = std::move(text);
        hasText_ = true;
    }
    bool HasText() override { return hasText_; }
    std::string Text() override { return text_; }
    void Empty() override {
        text_.clear();
        hasText_ = false;
    }

  private:
    std::string text_;
    bool hasText_ = false;
};

}  // namespace kvorn
