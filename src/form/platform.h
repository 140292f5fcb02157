#pragma once
#include <string>

#include "text/clipboard.h"

namespace kvorn {

// The platform services the rules need besides the controls.
class Platform {
  public:
    virtual ~Platform() = default;
    // A plain modal message box with one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal OK/Cancel confirmation with a question mark; true when OK was pressed.
    virtual bool Confirm(const std::string& text) = 0;
    // Lets the window handle the events waiting now, then returns.
    virtual void ProcessPendingEvents() = 0;
    // The current local date-and-time text (see DateTimeText in form/date_time.h).
    virtual std::string NowText() = 0;
    // The user's decimal separator, for the locale-aware reading of starting values.
    virtual char DecimalSeparator() = 0;
    virtual Clipboard& SystemClipboard() = 0;
    // Opens a web address in the user's browser; failures pass silently.
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace kvorn
