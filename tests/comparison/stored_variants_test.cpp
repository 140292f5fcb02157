/*
 * Checks which directories StoredVariantsBeside reports as variants next to a given variant path,
 * and in which order. Each test builds its own planet directory under a temporary home and passes
 * the path of one variant inside it, then compares the names, numbers and directories that come
 * back.
 */
#include "comparison/stored_variants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> Names(const std::vector<StoredVariant>& variants) {
    std::vector<std::string> names;
    for (const StoredVariant& v : variants) names.push_back(v.Name);
    return names;
}

TEST(StoredVariantsBeside, EveryVarDirectoryOfThePlanetByItsNumber) {
    TempDir home;
    const fs::path planet = home.Path() / "!game1" / "#12";
    for (const char* dir : {"Var10", "Var2", "Var1", "Var-1", "Var007", "Var", "Var2a", "VarX",
                            "Var 3", "Var+4", "var5", "Other"}) {
        fs::create_directories(planet / dir);
    }
    test::WriteFileBytes(planet / "Var3", "a file, not a variant");
    // The current variant need not exist yet (a first calculation without autosave).
    const std::vector<StoredVariant> found = StoredVariantsBeside(home.Dir() + "!game1/#12/Var9/");
    // The order follows the number, not the text: Var10 comes last and Var007 counts as 7. The
    // file Var3 is left out, and so are var5 with its small letter and the names where "Var" is
    // followed by nothing, a letter, a blank or a plus sign.
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Var-1", "Var1", "Var2", "Var007", "Var10"}));
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].Number, -1);
    EXPECT_EQ(found[3].Number, 7);
    EXPECT_EQ(found[2].Dir, home.Dir() + "!game1/#12/Var2/");
}

TEST(StoredVariantsBeside, NoneWithoutThePlanetsDirectory) {
    TempDir home;
    EXPECT_TRUE(StoredVariantsBeside(home.Dir() + "!game1/#12/Var1/").empty());
    EXPECT_TRUE(StoredVariantsBeside("").empty());
    EXPECT_TRUE(StoredVariantsBeside("Var1/").empty());
}

TEST(StoredVariantsBeside, DirectoriesOfAnyNameComeBackAsTheFileSystemSpellsThem) {
    TempDir home;
    for (const char* planet : {"Альфа", "Müller Ω 😀"}) {
        const fs::path variant = home.Path() / "!g" / planet / "Var1";
        fs::create_directories(variant);
        // Joining an empty name appends a separator, the form in which Dir is expected back.
        const std::vector<StoredVariant> found = StoredVariantsBeside(variant / "");
        ASSERT_EQ(found.size(), 1u) << planet;
        EXPECT_EQ(found[0].Dir, variant / "") << planet;
    }
}

}  // namespace
}  // namespace kvorn
