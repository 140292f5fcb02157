/*
 * Runs ClipboardToStrings on an in-memory clipboard and list, then checks what is left in both.
 * Lists that start with the line "old" show that a read without a result still clears them.
 * Clipboard types derived inside the tests override the virtual calls to show when the clipboard
 * is opened and closed.
 */
#include "text/clipboard_reader.h"

#include <gtest/gtest.h>

namespace kvorn {
namespace {

TEST(ClipboardToStrings, ReadsLinesAndEmptiesTheClipboard) {
    MemoryClipboard clip;
    clip.SetText("h\r\nd\r\n");
    MemoryLineList list({"old"});
    EXPECT_TRUE(ClipboardToStrings(&list, clip));
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"h", "d"}));
    EXPECT_FALSE(clip.HasText());
    EXPECT_FALSE(ClipboardToStrings(&list, clip));  // a second read finds nothing
    EXPECT_EQ(list.Count(), 0u);
}

TEST(ClipboardToStrings, EmptyTextIsFalseButStillEmptied) {
    MemoryClipboard clip;
    clip.SetText("");
    MemoryLineList list({"old"});
    EXPECT_FALSE(ClipboardToStrings(&list, clip));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(clip.HasText());
}

TEST(ClipboardToStrings, NoTextClearsTheListAndLeavesTheClipboard) {
    struct Watching : MemoryClipboard {
        void Open() override { ++opened; }
        int opened = 0;
    } clip;
    MemoryLineList list({"old"});
    EXPECT_FALSE(ClipboardToStrings(&list, clip));
    EXPECT_EQ(list.Count(), 0u);
    // Whether there is text must be settled before Open, so a clipboard without text stays
    // unopened.
    EXPECT_EQ(clip.opened, 0);
    EXPECT_FALSE(ClipboardToStrings(nullptr, clip));
}

TEST(ClipboardToStrings, TextEndsAtTheFirstZeroByte) {
    MemoryClipboard clip;
    // The length 11 is passed because a string built from the bare literal would stop at the zero
    // byte.
    clip.SetText(std::string("a\tb\r\nc\0d\r\ne", 11));
    MemoryLineList list;
    EXPECT_TRUE(ClipboardToStrings(&list, clip));
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a\tb", "c"}));
}

TEST(ClipboardToStrings, ClosesTheClipboardWhenReadingFails) {
    struct Failing : MemoryClipboard {
        void Open() override { open = true; }
        void Close() override { open = false; }
        std::string Text() override { throw std::runtime_error("locked"); }
        bool open = false;
    } clip;
    // Without text the read would end before it reached the throwing Text.
    clip.SetText("x");
    MemoryLineList list;
    EXPECT_THROW(ClipboardToStrings(&list, clip), std::runtime_error);
    EXPECT_FALSE(clip.open);
}

}  // namespace
}  // namespace kvorn
