#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "text/line_list.h"

// The controls of the main window as the program's rules see them, free of any window
// toolkit. Texts are CP1251 bytes. The window implements them over real widgets, the
// in-memory form (memory_form.h) for the tests and the command-line calculator.
namespace kvorn {

// A text field or a label: one text.
class TextControl {
  public:
    virtual ~TextControl() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A spin edit: free text whose value is the text read as a whole number (0 when it is
// not one). No bounds.
class SpinEdit : public TextControl {
  public:
    std::int32_t Value() const;
    // The text becomes the number in decimal.
    void SetValue(std::int32_t value);
};

// A check box. Setting a different state runs the state-changed handler exactly as a
// user's click does; setting the state it already has runs nothing.
class CheckBox {
  public:
    virtual ~CheckBox() = default;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    std::function<void()> OnStateChanged;

  protected:
    void NotifyStateChanged() {
        if (OnStateChanged) OnStateChanged();
    }
};

// A memo is a line list.
using Memo = LineList;

// The save-file dialog SD1. Names are the file system's own.
class SaveDialog {
  public:
    virtual ~SaveDialog() = default;
    virtual void SetInitialDir(const std::filesystem::path& dir) = 0;
    virtual std::filesystem::path InitialDir() const = 0;
    // The file name last chosen (empty before any choice).
    virtual std::filesystem::path FileName() const = 0;
    // Modal; true when the user confirmed a file name.
    virtual bool Execute() = 0;
    // The name the dialog proposes in its starting directory; empty for none.
    std::filesystem::path ProposedName;
};

// The variant dialog DlgSelVar with its directory list DLB.
class VariantDialog {
  public:
    virtual ~VariantDialog() = default;
    // Modal; true when closed with OK.
    virtual bool ShowModal() = 0;
    // Whether an entry of the list is highlighted.
    virtual bool HasHighlightedEntry() const = 0;
    // The list's current directory (the one last opened), full path, the file system's own.
    virtual std::filesystem::path CurrentDirectory() const = 0;
    // The chosen directory with a trailing separator; empty unless the last choice succeeded.
    std::filesystem::path SelectedDir;
    // Asked when the player presses OK: false keeps the dialog open (the check has told the
    // player why). Unset, OK always closes it.
    std::function<bool()> OkCheck;
};

}  // namespace kvorn
