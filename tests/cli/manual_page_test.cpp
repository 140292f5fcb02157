#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/option_table.h"
#include "golden_tree.h"
#include "text/str.h"

// The manual page of kvorn-calc against the option table that --help and the parser are
// made of, so that a new option cannot be left out of one of them.
namespace kvorn {
namespace {

std::vector<std::string> PageLines() { return SplitLines(test::ReadFileBytes(KVORN_MAN_PAGE)); }

// The lines of the section ".SH NAME" up to the next one.
std::vector<std::string> Section(const std::string& name) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : PageLines()) {
        if (line.rfind(".SH ", 0) == 0) {
            inside = line == ".SH " + name;
        } else if (inside) {
            section.push_back(line);
        }
    }
    return section;
}

// The text a font line such as `.BI \-\-max\-size " N"` prints: its arguments (quoted ones
// with their blanks) one after the other, "\-" a minus.
std::string Printed(const std::string& line) {
    std::string text;
    bool quoted = false;
    for (std::size_t i = line.find(' '); i != std::string::npos && i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (c != ' ' || quoted) {
            text += c;
        }
    }
    return text;
}

std::string Label(const OptionRow& row) {
    return row.Arguments.empty() ? std::string(row.Name)
                                 : std::string(row.Name) + " " + std::string(row.Arguments);
}

// The options with their values, in the table's order; the modes that take words (the
// planner's) have their own paragraphs instead.
TEST(ManualPage, ListsTheOptionsOfTheTable) {
    std::vector<std::string> listed;
    const std::vector<std::string> options = Section("OPTIONS");
    for (std::size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == ".TP") listed.push_back(Printed(options[i + 1]));
    }
    std::vector<std::string> table;
    for (const OptionRow& row : OptionTable()) {
        if (row.What != Takes::Words) table.push_back(Label(row));
    }
    EXPECT_EQ(listed, table);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "--max-size N"), listed.end());
}

// Each mode that takes words has a line of the synopsis, with the same words.
TEST(ManualPage, SynopsisHasEachModeWithItsWords) {
    const std::vector<std::string> synopsis = Section("SYNOPSIS");
    auto withoutBlanks = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '(' || c == ')'; });
        return text;
    };
    int modes = 0;
    for (const OptionRow& row : OptionTable()) {
        if (row.What != Takes::Words) continue;
        ++modes;
        std::string found;
        for (std::size_t i = 0; i + 1 < synopsis.size(); ++i) {
            if (Printed(synopsis[i]) == "kvorn-calc" + std::string(row.Name)) {
                found = Printed(synopsis[i + 1]);
            }
        }
        EXPECT_EQ(withoutBlanks(found), withoutBlanks(std::string(row.Arguments))) << row.Name;
    }
    EXPECT_EQ(modes, 5);
}

// Every mode but the plain table is chosen by one option of the table.
TEST(OptionTable, EachModeHasTheOptionThatChoosesIt) {
    for (const ModeRow& mode : ModeTable()) {
        int choosers = 0;
        for (const OptionRow& row : OptionTable()) {
            if (row.Chooses == mode.What) ++choosers;
        }
        EXPECT_EQ(choosers, mode.What == Mode::Table ? 0 : 1)
            << "mode " << static_cast<int>(mode.What);
    }
}

}  // namespace
}  // namespace kvorn
