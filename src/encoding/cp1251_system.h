#pragma once
#include <array>
#include <optional>

// The system's own decoder of code page 1251, asked once per byte value: Qt's "windows-1251"
// (from ICU) on Linux, the system's code page table on Windows, where Qt has none.
namespace kvorn {

// Stands for a byte that the decoder maps to no single character.
inline constexpr char16_t NoCharacter = 0xFFFD;

// The character of every byte; nothing when the system has no such code page.
std::optional<std::array<char16_t, 256>> SystemCp1251Characters();

}  // namespace kvorn
