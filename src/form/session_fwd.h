#pragma once

// For headers that pass a session by reference: they need not rebuild with every change of
// what a session holds (form/session.h).
namespace kvorn {
struct Session;
struct ProgramState;
}  // namespace kvorn
