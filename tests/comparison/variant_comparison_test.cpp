#include "comparison/variant_comparison.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;

// A planet's directory with the fixtures' variants as Var1 to Var3 and a Var4 that holds no
// variant: its settings file is a directory.
class CompareVariantsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
        const char* fixtures[] = {"complete", "turn_limit", "fault"};
        for (int n = 1; n <= 3; ++n) {
            fs::copy(data + fixtures[n - 1], Var(n), fs::copy_options::recursive);
        }
        fs::create_directories(Var(4) / "Kvorn_1.ini");
    }

    fs::path Var(int n) const { return planet_.Path() / ("Var" + std::to_string(n)); }

    ComparisonRequest Request() const {
        ComparisonRequest request;
        request.Current = Var(1).string() + "/";
        return request;
    }

    test::TempDir planet_;
};

struct ComparedCase {
    const char* name;
    const char* endSize;
    const char* note;
};

// Each variant in the list's order, with its size at the end: the last row's with
// terraforming, the stored one without, none for a variant that could not be loaded.
TEST_F(CompareVariantsTest, EachVariantWithItsSizeAtTheEnd) {
    std::size_t listed = 0;
    std::vector<ComparedVariant> done;
    CompareVariants(
        Request(), [&](std::size_t count) { listed = count; },
        [&](ComparedVariant&& c) { done.push_back(std::move(c)); }, [] { return false; });
    const ComparedCase cases[] = {
        {"Var1", "2500.00", "The End.  CAP=POP"},
        {"Var2", "2000", "OutOfRange. Turns>300"},
        {"Var3", "1000", "Floating point division by zero"},
        {"Var4", "", ""},
    };
    EXPECT_EQ(listed, std::size(cases));
    ASSERT_EQ(done.size(), std::size(cases));
    for (std::size_t i = 0; i < done.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(done[i].Variant.Name, cases[i].name);
        EXPECT_EQ(done[i].EndSize, cases[i].endSize);
        if (*cases[i].note) {
            EXPECT_EQ(done[i].Summary.Line.Note, cases[i].note);
        }
    }
    EXPECT_TRUE(done[3].Summary.Failed);
}

// Once `stopped` answers true nothing more is handed over: not before the list, not after
// the variant it was asked about, not from the middle of a run (asked between two turns).
TEST_F(CompareVariantsTest, StoppedHandsOverNothingMore) {
    struct StopCase {
        const char* name;
        int answersBeforeStop;  // how many times `stopped` answers false
        bool listed;
        std::size_t done;
    };
    const StopCase cases[] = {
        {"BeforeTheList", 0, false, 0},
        {"AfterTheList", 1, false, 0},
        {"BeforeTheFirstVariant", 2, true, 0},
        {"InTheFirstRun", 3, true, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool listed = false;
        std::size_t done = 0;
        int asked = 0;
        CompareVariants(
            Request(), [&](std::size_t) { listed = true; }, [&](ComparedVariant&&) { ++done; },
            [&] { return asked++ >= c.answersBeforeStop; });
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(done, c.done);
    }
    // After the first variant: that one alone.
    std::size_t done = 0;
    CompareVariants(
        Request(), [](std::size_t) {}, [&](ComparedVariant&&) { ++done; },
        [&] { return done > 0; });
    EXPECT_EQ(done, 1u);
}

}  // namespace
}  // namespace kvorn
