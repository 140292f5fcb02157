/*
 * A spin edit's number lives only in its text, converted on each access.
 */
#include "form/controls.h"

#include "text/str.h"

namespace kvorn {

std::int32_t SpinEdit::Value() const { return StrToIntDefault(Text(), 0); }

void SpinEdit::SetValue(std::int32_t value) { SetText(IntToStrPadded(value, 0, ' ')); }

}  // namespace kvorn
