#pragma once
#include <cstdio>
#include <ostream>

// Whether kvorn-calc's output reached its place. A table written into a full disk, or to a
// standard output that was closed, is lost: that is a failure like any other, never exit 0.
namespace kvorn {

// Flushes `out` and then `file` (the C library's stream under it, closed too; none for
// nullptr). When anything could not be written, says so on `err` and gives ExitFailed, or
// `status` when that already is a failure; otherwise `status`.
int FinishOutput(int status, std::ostream& out, std::FILE* file, std::ostream& err);

}  // namespace kvorn
