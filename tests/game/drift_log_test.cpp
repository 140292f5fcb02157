/*
 * Pins the exact bytes of the drift log after two separate appends, which must share one header.
 * Names arrive in CP1251 and leave in UTF-8, and a write that fails must throw.
 */
#include "game/drift_log.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding/platform_error.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

TEST(DriftLog, RowsAreAppendedAfterOneHeaderInUtf8WithFormulasKeptAsText) {
    test::TempDir dir;
    DriftRow row;
    row.Turn = 12;
    row.Planet = 17;
    // The equals sign calls for the apostrophe and the comma for the quotes, so both rules meet in
    // one field.
    row.Name = "=\xC7\xE5\xEC\xEB\xFF, 2";  // "=Земля, 2"
    row.Variant = 3;
    row.PlanStart = 10;
    row.Size = "0.00";
    row.Res = "0.00";
    row.Pop = "-49.50";
    row.Col = "1.25";
    row.Ind = "2.00";
    row.Cap = "-0.50";
    AppendDriftRows(dir.Path(), {row});
    DriftRow late = row;
    late.Name = "-Mars";
    // Empty values still write their commas, which keeps the note in the twelfth column.
    late.Size = late.Res = late.Pop = late.Col = late.Ind = late.Cap = "";
    late.Note = "past the plan's end";
    AppendDriftRows(dir.Path(), {late});
    EXPECT_EQ(test::ReadFileBytes(dir.Path() / DriftLogFileName),
              "turn,planet,name,variant,plan start,Size,Res,Pop,COL,IND,CAP,note\n"
              "12,17,\"'=\xD0\x97\xD0\xB5\xD0\xBC\xD0\xBB\xD1\x8F, 2\",3,10,0.00,0.00,-49.50,1.25,"
              "2.00,-0.50,\n"
              "12,17,'-Mars,3,10,,,,,,,past the plan's end\n");
}

TEST(DriftLog, AnUnwritableLogIsAnError) {
    test::TempDir dir;
    EXPECT_THROW(AppendDriftRows(dir.Path() / "missing", {DriftRow{}}), PlatformError);
}

}  // namespace
}  // namespace kvorn
