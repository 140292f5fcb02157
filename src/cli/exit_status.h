#pragma once

// kvorn-calc's exit status.
namespace kvorn {

inline constexpr int ExitDone = 0;     // done; the planner found an answer
inline constexpr int ExitFailed = 1;   // the calculation or a file failed
inline constexpr int ExitUsage = 2;    // bad arguments, or a target the script does not have
inline constexpr int ExitNoValue = 3;  // no value in the range meets the planner's goal

}  // namespace kvorn
