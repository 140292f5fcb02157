/*
 * Checks SummarizeVariant on stored variants from the test data and on directories that cannot be
 * loaded. A run that ended, even by a fault, gives a summary line together with its table, and the
 * two must agree. A variant that fails to load gives only an error text in Line.Note.
 */
#include "comparison/variant_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "form/memory_form.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const char* name) {
    return std::string(KVORN_TEST_DATA) + "/cli/summary/variants/" + name + "/";
}

// What one stored run must yield. The texts are compared exactly as the summary line shows them,
// so "2500.00" and "2500" would differ.
struct SummaryCase {
    const char* dir;
    bool failed;
    const char* lastTurn;
    const char* note;
    const char* pop;
    std::size_t rows;
    std::size_t scriptLines;
    std::size_t markedLines;
};

// The three kinds of end: complete, the turn limit, a fault after the initial row.
TEST(SummarizeVariant, TheEndOfEachKindOfRun) {
    // The fault case keeps a single row, so its first and last row are the same one, and the line
    // still takes Pop from it.
    const SummaryCase cases[] = {
        {"complete", false, "49", "The End.  CAP=POP", "2500.00", 50, 3, 1},
        {"turn_limit", false, "341", "OutOfRange. Turns>300", "2000.00", 302, 1, 0},
        {"fault", true, "12", "Floating point division by zero", "1000.00", 1, 2, 0},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.dir);
        MemoryPlatform platform;
        const VariantSummary s = SummarizeVariant(Fixture(c.dir), std::nullopt, platform);
        EXPECT_EQ(s.Failed, c.failed);
        EXPECT_EQ(s.Line.LastTurn, c.lastTurn);
        EXPECT_EQ(s.Line.Note, c.note);
        EXPECT_EQ(s.Line.Pop, c.pop);
        EXPECT_EQ(s.Table.Rows.size(), c.rows);
        EXPECT_EQ(s.ScriptLines, c.scriptLines);
        EXPECT_EQ(s.MarkedLines.size(), c.markedLines);
        // The table read back is the one the line was taken from.
        ASSERT_FALSE(s.Table.Rows.empty());
        // back() and front() need at least one row, hence the ASSERT before them.
        EXPECT_EQ(s.Table.Rows.back().Pop.Text, s.Line.Pop);
        EXPECT_EQ(s.Table.Rows.front().Turn.Text, s.Line.StartTurn);
    }
}

TEST(SummarizeVariant, AVariantThatCannotBeLoadedHasOnlyItsError) {
    test::TempDir dir;
    MemoryPlatform platform;
    EXPECT_EQ(SummarizeVariant(dir.Path(), std::nullopt, platform).Line.Note,
              dir.Path().string() + " holds no stored variant (no Kvorn_1.ini)");
    test::WriteFileBytes(dir.Path() / "Kvorn_1.ini", "[CONST]\r\nPOP=1\r\n");
    // With Kvorn_1.ini present, loading gets past the first error. A directory under the name
    // COL_CAP.txt then makes opening that file fail.
    fs::create_directories(dir.Path() / "COL_CAP.txt");
    const VariantSummary s = SummarizeVariant(dir.Dir(), std::nullopt, platform);
    EXPECT_TRUE(s.Failed);
    EXPECT_EQ(s.Line.Note, "Cannot open file " + dir.Dir() + "COL_CAP.txt");
    EXPECT_TRUE(s.Line.Variant.empty());
    EXPECT_TRUE(s.Table.Rows.empty());
    EXPECT_EQ(s.ScriptLines, 0u);
}

}  // namespace
}  // namespace kvorn
