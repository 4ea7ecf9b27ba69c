/*
 * Checks how byte strings become Qt text and how text is measured and painted. Glyph shapes depend
 * on the fonts at hand, so expected positions come from GetTextExtent, from QFontMetrics or from
 * comparing two drawings, not from fixed widths. Tests with a font of their own create it, select
 * it, measure or draw, then put the old font back before DeleteObject.
 */
#include "GdiTestSupport.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using gdi_test::ImageDc;

constexpr COLORREF PAPER_WHITE = RGB(255, 255, 255);
constexpr COLORREF PAPER_GREY = RGB(192, 192, 192);

// A negative height gives the character height rather than the cell height, as is usual in GDI.
// The caller owns the font and has to deselect it before deleting it.
HFONT timesFont(int height)
{
    return CreateFont(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, DRAFT_QUALITY, 0,
                      "Times New Roman");
}

TEST(TextFromBytesTest, Utf8OrElseWindows1252)
{
    struct Case {
        const char* bytes;
        int length;
        const char16_t* expected;
    };
    // The choice is made for the whole text: one invalid sequence sends every byte through
    // Windows-1252, so the cut-off C3 becomes Ã. A length of -1 reads to the terminator; 2 takes
    // just the first two-byte õ.
    const Case cases[] = {
        {"Variant:", -1, u"Variant:"},
        {"\xc3\xb5ige \xc3\x84", -1, u"õige Ä"},  // UTF-8
        {"\xf5ige \xc4", -1, u"õige Ä"},          // the same in Windows-1252
        {"\x80 \x84 \x9f", -1, u"€ „ Ÿ"},         // the positions where 1252 differs from Latin-1
        {"\x81\x8d", -1, u"\u0081\u008d"},        // unassigned bytes are kept
        {"ab\xc3", -1, u"abÃ"},                   // a cut-off UTF-8 sequence is no UTF-8
        {"\xc0\xaf", -1, u"À¯"},                  // nor is an overlong form
        {"\xc3\xb5\xc3\xb5", 2, u"õ"},            // the length counts bytes
        {"", -1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(platform::internal::TextFromBytes(c.bytes, c.length), QString::fromUtf16(c.expected));
    }
    EXPECT_TRUE(platform::internal::TextFromBytes(nullptr).isEmpty());
    EXPECT_EQ(platform::internal::BytesFromText(QStringLiteral("Trükkimine")), "Tr\xc3\xbckkimine");
}

TEST(DrawTextTest, FillsTheTextCellInTheBackgroundColourAndClipsToTheRectangle)
{
    ImageDc target(200, 60, PAPER_GREY);
    HFONT font = timesFont(-16);
    HGDIOBJ old = SelectObject(target.dc, font);
    SetBkColor(target.dc, PAPER_WHITE);
    const DWORD extent = GetTextExtent(target.dc, " Wide text that does not fit", -1);
    RECT r;
    SetRect(&r, 10, 5, 70, 50);
    const int height =
        DrawText(target.dc, " Wide text that does not fit", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(target.dc, old);
    DeleteObject(font);

    EXPECT_EQ(height, HIWORD(extent));
    // Only a text wider than the 60 pixels of the rectangle puts the clipping to the test.
    EXPECT_GT(LOWORD(extent), 60);
    // Outside the rectangle nothing changed.
    EXPECT_EQ(target.countOther(QRect(0, 0, 200, 5), PAPER_GREY), 0);
    EXPECT_EQ(target.countOther(QRect(0, 0, 10, 60), PAPER_GREY), 0);
    EXPECT_EQ(target.countOther(QRect(70, 0, 130, 60), PAPER_GREY), 0);
    // Inside: the cell is opaque (the leading blank shows only background),
    // and the rectangle below the cell is left alone.
    EXPECT_EQ(target.pixel(10, 5), PAPER_WHITE);
    EXPECT_EQ(target.pixel(69, 5), PAPER_WHITE);
    EXPECT_EQ(target.pixel(12, 5 + height - 1), PAPER_WHITE);
    EXPECT_EQ(target.pixel(12, 5 + height), PAPER_GREY);
    // Both papers are far brighter than 100 (192 and 255), so this counts only dark text pixels
    // and skips faint smoothed edges.
    int ink = 0;
    for (int y = 5; y < 5 + height; ++y)
        for (int x = 10; x < 70; ++x)
            ink += qGray(target.image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 20);
}

TEST(DrawTextTest, TextIsPlacedAtTheTopLeftOfItsRectangle)
{
    // The same text drawn at two places gives the same picture moved.
    ImageDc target(200, 80);
    HFONT font = timesFont(-20);
    HGDIOBJ old = SelectObject(target.dc, font);
    RECT a, b;
    SetRect(&a, 0, 0, 100, 40);
    // The offset (103, 37) keeps the two drawings apart and leaves 97 columns up to the image's
    // right edge, which is why the comparison stops at x = 96.
    SetRect(&b, 103, 37, 200, 80);
    DrawText(target.dc, "Ax", -1, &a, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(target.dc, "Ax", -1, &b, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(target.dc, old);
    EXPECT_TRUE(DeleteObject(font));
    // Without visible ink here, the comparison below would pass on two blank areas.
    EXPECT_GT(target.countOther(QRect(0, 0, 100, 37)), 20);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 97; ++x)
            ASSERT_EQ(target.pixel(x, y), target.pixel(x + 103, y + 37)) << x << "," << y;
}

TEST(DrawTextTest, AlignmentPlacesTheCellWithinTheRectangle)
{
    struct Case {
        UINT format;
        // A selector, not a coordinate: 0 is left, 1 is centre, 2 is right.
        int cellLeft;  // for a cell of width w in the rectangle 20 … 120
        const char* name;
    };
    for (const Case& c :
         {Case{DT_LEFT, 0, "left"}, Case{DT_CENTER, 1, "centre"}, Case{DT_RIGHT, 2, "right"}}) {
        SCOPED_TRACE(c.name);
        ImageDc target(140, 30, PAPER_GREY);
        HFONT font = timesFont(-14);
        HGDIOBJ old = SelectObject(target.dc, font);
        const int w = LOWORD(GetTextExtent(target.dc, "ii", 2));
        RECT r;
        SetRect(&r, 20, 0, 120, 30);
        DrawText(target.dc, "ii", 2, &r, c.format | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(target.dc, old);
        DeleteObject(font);
        // For w = 7 the centred cell starts at 20 + 93 / 2 = 66, rounded down, and the
        // right-aligned one at 113.
        const int expectedLeft = c.cellLeft == 0 ? 20 : c.cellLeft == 1 ? 20 + (100 - w) / 2 : 120 - w;
        // Row 0 crosses the cell because the text sits at the top. The default white background
        // marks its full width on the grey.
        EXPECT_EQ(target.row(0, 0, 140, PAPER_GREY), std::string(expectedLeft, '.') + std::string(w, '#') +
                                                         std::string(140 - expectedLeft - w, '.'));
    }
}

TEST(DrawTextTest, NothingIsDrawnInAnEmptyRectangleOrWithoutASurface)
{
    ImageDc target(100, 40);
    RECT empty;
    SetRect(&empty, 20, 10, 20, 30);
    DrawText(target.dc, "Mmm", -1, &empty, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(target.countOther(target.image.rect()), 0);
    target.finish();
    RECT r;
    SetRect(&r, 0, 0, 100, 40);
    EXPECT_EQ(DrawText(target.dc, "Mmm", -1, &r, DT_SINGLELINE | DT_NOPREFIX), 0);
    EXPECT_NE(GetTextExtent(target.dc, "Mmm", 3), 0u);  // measuring needs no surface
}

TEST(GetTextExtentTest, CountsBytesAndMeasuresWithTheSelectedFont)
{
    ImageDc target;
    HFONT font = timesFont(-16);
    HGDIOBJ old = SelectObject(target.dc, font);
    // Metrics of the same font make the expectation hold whichever face is really used.
    const QFontMetrics metrics(platform::internal::QtFontOf(font));
    const DWORD whole = GetTextExtent(target.dc, "Kõik", -1);
    EXPECT_EQ(LOWORD(whole), metrics.horizontalAdvance(QStringLiteral("Kõik")));
    EXPECT_EQ(HIWORD(whole), metrics.height());
    EXPECT_EQ(LOWORD(GetTextExtent(target.dc, "Kõik", 1)), metrics.horizontalAdvance(QStringLiteral("K")));
    EXPECT_EQ(LOWORD(GetTextExtent(target.dc, "", 0)), 0);
    SelectObject(target.dc, old);
    EXPECT_TRUE(DeleteObject(font));
}

}  // namespace
