#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calculator_runs.h"
#include "golden_tree.h"
#include "sandbox.h"

// Whole tables of variants whose digits hang on the model's arithmetic: the growth of 0.08
// and the terraforming factors 0.1 and 0.3 are extended-precision constants, and the same
// constants held as doubles (one L suffix left out) shift a value of these tables by a cent,
// while the tables of most variants stay as they are.
namespace kvorn {
namespace {

using test::DataPath;
using test::FileMatches;
using test::ReadFileBytes;
using test::RunInProcess;
using test::VariantCopy;

struct GoldenTableCase {
    const char* name;
    const char* folder;  // under tests/data/cli: input/ the variant, expected/ its Result.txt
};
void PrintTo(const GoldenTableCase& c, std::ostream* os) { *os << c.name; }

class GoldenTable : public ::testing::TestWithParam<GoldenTableCase> {};

TEST_P(GoldenTable, SavedResultIsTheExpectedTable) {
    const GoldenTableCase& c = GetParam();
    VariantCopy v(c.folder);
    const test::Outcome o = RunInProcess({"--save", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(FileMatches(DataPath(std::string("cli/") + c.folder + "/expected/Result.txt"),
                            ReadFileBytes(v.dir.Path() / "Result.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedPrecision, GoldenTable,
    ::testing::Values(GoldenTableCase{"Growth", "growth_in_extended_precision"},
                      GoldenTableCase{"TerraformingGain",
                                      "terraforming_gain_in_extended_precision"},
                      GoldenTableCase{"TerraformingUse", "terraforming_use_in_extended_precision"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
