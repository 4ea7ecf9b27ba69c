// The resource registry: names without regard to ASCII case, one store per
// kind, and lookups of dialog items.
#include "platform/Resources.h"

#include <gtest/gtest.h>

namespace {

// One row high, so the pixel count equals the width. The width also serves to tell images apart.
ImageResource image(int width)
{
    ImageResource result;
    result.width = width;
    result.height = 1;
    result.pixels.assign(static_cast<std::size_t>(width), 0xFF000000u);
    return result;
}

TEST(ResourcesTest, NamesMatchWithoutRegardToAsciiCase)
{
    RegisterBitmapResource("TestBitmap", image(3));
    // Names are compared whole: a missing last letter or an added blank makes another name, and
    // blanks are not trimmed.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"TestBitmap", true}, {"TESTBITMAP", true},   {"testbitmap", true},
        {"TestBitma", false}, {"TestBitmap ", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindBitmapResource(c.name) != nullptr, c.found);
    }
    // Beyond ASCII the bytes must match: "Ä" and "ä" are other names.
    RegisterDialogResource("ÄRA", DialogTemplate{});
    EXPECT_NE(FindDialogResource("ÄRA"), nullptr);
    EXPECT_EQ(FindDialogResource("äRA"), nullptr);
}

TEST(ResourcesTest, EachKindHasItsOwnNames)
{
    // Registered as an icon only, so a hit in the other three lookups would mean that the kinds
    // share a store. Registrations outlast a test within the process, so each test uses names of
    // its own.
    RegisterIconResource("Shared", image(2));
    EXPECT_NE(FindIconResource("shared"), nullptr);
    EXPECT_EQ(FindBitmapResource("Shared"), nullptr);
    EXPECT_EQ(FindMenuResource("Shared"), nullptr);
    EXPECT_EQ(FindDialogResource("Shared"), nullptr);
}

TEST(ResourcesTest, RegisteringAgainReplacesAndKeepsEarlierPointersValid)
{
    MenuTemplate first;
    first.items.push_back({1, "&Eks", 0, {}, false});
    RegisterMenuResource("#77", first);
    const MenuTemplate* found = FindMenuResource("#77");
    ASSERT_NE(found, nullptr);
    MenuTemplate second;
    second.items.push_back({2, "&Teine", 0, {}, false});
    second.items.push_back({3, "&Kolmas", 0, {}, false});
    RegisterMenuResource("#77", second);
    // The same address must come back, now with the new content. This covers pointers to the
    // template, not pointers to its items, which a vector may move when it is assigned.
    EXPECT_EQ(FindMenuResource("#77"), found);
    ASSERT_EQ(found->items.size(), 2u);
    EXPECT_EQ(found->items[0].text, "&Teine");
}

TEST(ResourcesTest, FindsDialogItemsByIdentifier)
{
    DialogTemplate dialog;
    // Two items share the identifier 1, and the first in order is found. The label's -1 is never
    // found, although an item carries it. The empty text of 101 shows that an item without text
    // still counts as found.
    dialog.items = {
        {"STATIC", "Silt:", -1, 0, 0, 10, 8, 0},
        {"EDIT", "", 101, 10, 0, 16, 12, 0},
        {"BUTTON", "OK", 1, 0, 20, 40, 12, 0},
        {"BUTTON", "Teine", 1, 0, 40, 40, 12, 0},
    };
    struct Case {
        int id;
        const char* text;  // null: no item
    } cases[] = {{101, ""}, {1, "OK"}, {-1, nullptr}, {2, nullptr}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const DialogItemTemplate* item = FindDialogItem(dialog, c.id);
        if (c.text == nullptr) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, c.text);
    }
}

}  // namespace
