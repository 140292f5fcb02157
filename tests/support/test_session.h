#pragma once
#include "form/memory_form.h"
#include "form/session.h"

namespace kvorn::test {

// A fresh main window in memory with its handlers bound, as the tests use it.
struct TestSession {
    TestSession() { BindHandlers(session); }
    MemoryForm form;
    MemoryPlatform platform;
    Session session{form, platform};
};

}  // namespace kvorn::test
