#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "form/main_form.h"

// The window's eleven input fields and their keys in the variant's settings file, in one
// table: a load reads them, a save writes them and the inputs snapshot takes them by it, in
// its order (the order a save writes the keys in).
namespace kvorn {

// How a field is read from the settings file; every field is written as its text.
enum class FieldKind {
    Text,         // the stored text; a missing key gives DefaultText
    SpinNumber,   // a spin edit: the stored whole number; a missing key or any other text
                  // gives DefaultNumber
    TrimmedName,  // the stored text without the blanks around it; a missing key, or nothing
                  // left, gives DefaultText
};

struct InputField {
    const char* Control;  // the control's name in the form
    const char* Key;      // in the settings file's CONST section
    FieldKind Kind;
    const char* DefaultText;     // Text and TrimmedName
    std::int32_t DefaultNumber;  // SpinNumber
    TextControl& (*Of)(MainForm& form);
    // The spin edit of a SpinNumber field; null for the others.
    SpinEdit& (*SpinOf)(MainForm& form);
};

inline constexpr std::size_t InputFieldCount = 11;

const std::array<InputField, InputFieldCount>& InputFields();

}  // namespace kvorn
