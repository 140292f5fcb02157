// The dialogs need a QApplication; the tests run without a display unless the caller
// chose a platform (QT_QPA_PLATFORM=xcb with a display, to watch them).
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "offscreen_fonts.h"

namespace {

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        kvorn::test::UseTheSystemFontsOffscreen();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[32] = "kvorn_app_dialogs_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
