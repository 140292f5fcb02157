#pragma once

// kvorn-calc's exit status: done, a calculation or a file failed, bad arguments.
namespace kvorn {

inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

}  // namespace kvorn
