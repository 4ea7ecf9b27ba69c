/*
 * Measures and paints real labels in a window and mostly compares them with one another, so few
 * checks name a pixel count. label() creates, fills and lays out a label in one step, which is why
 * width(), height() and the painting helper can read its rectangle at once. A test that then
 * changes the text, the wrapping or the area has to call layOut() again before it measures.
 * Painting adds to what the window already shows, so tests that look for absent ink or compare
 * pictures whiten the ground first.
 */
#include "questions/TextLabel.h"

#include "elements/ControlFixture.h"
#include "platform/HangGuard.h"

#include <QImage>

#include <string>
#include <vector>

namespace questions_test {
namespace {

class TextLabelTest : public ControlTest {
protected:
    // A label laid out at (10, 10) in a wide area.
    TextLabel* label(const char* text, const char* face = nullptr, int points = 0)
    {
        // Text and font are set before the layout because the rectangle is worked out there. A
        // null face and 0 points leave both choices to the label's defaults.
        auto* made = add<TextLabel>();
        made->setText(text);
        made->setFont(face, points);
        layOut(*made, rectOf(10, 10, 630, 470));
        return made;
    }

    void layOut(TextLabel& made, const RECT& area)
    {
        HDC dc = GetDC(handle());
        made.layout(dc, area);
        ReleaseDC(handle(), dc);
    }

    // Right and bottom are exclusive, so the plain difference is the size: 10 to 40 is 30 pixels.
    static int width(const TextLabel& made) { return made.rect().right - made.rect().left; }
    static int height(const TextLabel& made) { return made.rect().bottom - made.rect().top; }

    // Paints the label over white and finds the rows that have dark pixels
    // between x0 and x1.
    struct Ink {
        // -1 stands for "no dark row found". Window rows start at 0, so tests read top >= 0 as ink
        // and top < 0 as none.
        int top = -1;
        int bottom = -1;
    };
    // Only the label's own rows are searched, and x1 itself is left out. Ink above or below the
    // rectangle goes unnoticed here.
    Ink paintAndFindInk(TextLabel& made, int x0, int x1)
    {
        HDC dc = GetDC(handle());
        made.paint(dc, rectOf(0, 0, 640, 480));
        ReleaseDC(handle(), dc);
        Ink ink;
        for (int y = made.rect().top; y < made.rect().bottom; ++y) {
            for (int x = x0; x < x1; ++x) {
                const COLORREF c = test::GetClientPixel(handle(), x, y);
                // Dark means the three channels average below 96. A mid-grey edge pixel of 128,
                // 128, 128 adds up to 384, over the limit of 288, and does not count.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) {
                    // top is set once, by the first dark row, while bottom moves on with each
                    // later one. One dark pixel settles a row, hence the break.
                    if (ink.top < 0) {
                        ink.top = y;
                    }
                    ink.bottom = y;
                    break;
                }
            }
        }
        return ink;
    }
};

TEST_F(TextLabelTest, RaisedAndLoweredRunsAreSmallerAndShareTheLine)
{
    const int plain = width(*label("ab"));
    TextLabel* raised = label("ab\\yab");
    EXPECT_GT(width(*raised), plain);
    // The second "ab" adds some width but less than the first, so the run is drawn smaller and the
    // markup itself takes no room.
    EXPECT_LT(width(*raised), 2 * plain);
    EXPECT_EQ(height(*raised), height(*label("ab"))) << "the tallest run gives the height";
    EXPECT_EQ(width(*label("ab\\aab")), width(*raised));
    EXPECT_EQ(width(*label("ab\\a\\yab")), width(*raised)) << "reduced once, not twice";
}

TEST_F(TextLabelTest, SizeComesFromTheLabelOrTheSetting)
{
    // With fontSize 12, a raised run is made at 8 points.
    EXPECT_EQ(width(*label("\\yxyz")), width(*label("xyz", nullptr, 8)));
    // Zero points falls back on fontSize, so both labels are set at 12.
    EXPECT_EQ(width(*label("xyz")), width(*label("xyz", nullptr, 12)));
    EXPECT_EQ(width(*label("xyz", "Times New Roman", 12)), width(*label("xyz")));
    // Each label() call lays out anew and so meets the changed setting. Only labels without a size
    // of their own follow it.
    fontSize = 20;
    EXPECT_EQ(width(*label("xyz")), width(*label("xyz", nullptr, 20)));
    EXPECT_LT(width(*label("xyz", nullptr, 12)), width(*label("xyz"))) << "a size of its own wins";
}

TEST_F(TextLabelTest, SymbolRunsUseTheSymbolFaceWhateverTheLabelsFace)
{
    EXPECT_EQ(width(*label("\\sabc", "Arial")), width(*label("abc", "Symbol")));
    // The second \s switches the symbol face off again, so the "=" is as wide as in a label
    // without markup.
    EXPECT_EQ(width(*label("\\sabc\\s=")), width(*label("abc", "Symbol")) + width(*label("=")));
}

TEST_F(TextLabelTest, OnlyTheFiveLettersMakeAnEscape)
{
    // \t is no markup: the backslash and the letter are both drawn. A backslash at the very end is
    // drawn too.
    EXPECT_GT(width(*label("a\\tb")), width(*label("ab")));
    EXPECT_GT(width(*label("a\\")), width(*label("a")));
    // A second \i undoes the first, and \n ends italic, raised and symbol together, which leaves a
    // plain "x".
    EXPECT_EQ(width(*label("\\i\\ix")), width(*label("x")));
    EXPECT_EQ(width(*label("\\i\\y\\s\\nx")), width(*label("x")));
}

TEST_F(TextLabelTest, EmptyTextKeepsTheRectangle)
{
    TextLabel* made = label("abc");
    const RECT before = made->rect();
    made->setText("");
    // This area starts elsewhere, so a layout that recalculated anything would visibly move the
    // rectangle.
    layOut(*made, rectOf(100, 100, 400, 400));
    EXPECT_EQ(made->rect(), before);
    made->setText(nullptr);
    layOut(*made, rectOf(100, 100, 400, 400));
    EXPECT_EQ(made->rect(), before);
    // A null text stays null and is not turned into an empty string.
    EXPECT_EQ(made->text(), nullptr);
}

// Markup splits the last word into several runs, as in "(\sD\s\ip\n)?". The line may break only at
// the blank before the word, not where one run meets the next.
TEST_F(TextLabelTest, ALastWordWithMarkupWrapsWhole)
{
    const struct {
        const char* text;
        const char* before;  // the text up to the last word
    } cases[] = {
        {"Kui palju muutub auto impulss (\\sD\\s\\ip\\n)?", "Kui palju muutub auto impulss"},
        {"Kui suur on auto keskmine kiirus \\iv\\n\\ak\\n?", "Kui suur on auto keskmine kiirus"},
        {"Kui suur on auto keskmine kiirus?", "Kui suur on auto keskmine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int whole = width(*label(c.text));
        const int before = width(*label(c.before));
        ASSERT_LT(before, whole);
        // Room for all but the last word: it goes to a line of its own, whole.
        TextLabel* made = label(c.text);
        made->setWrapping(true);
        // Halfway between the two widths: with before at 100 and whole at 160 the room is 130,
        // enough for the first words but not for the last.
        const int room = before + (whole - before) / 2;
        layOut(*made, rectOf(10, 10, 10 + room, 470));
        EXPECT_EQ(made->lineCount(), 2);
        EXPECT_LE(width(*made), room);
        EXPECT_LT(width(*made), whole) << "nothing is cut off at the edge";
    }
}

TEST_F(TextLabelTest, RectangleIsCutToTheArea)
{
    TextLabel* made = label("WWWWWWWWWWWW");
    const int full = width(*made);
    layOut(*made, rectOf(10, 10, 40, 200));
    // The width is cut to the area's 30 pixels, while the bottom still follows the height of the
    // text.
    EXPECT_EQ(made->rect(), rectOf(10, 10, 40, 10 + height(*made)));
    // Had the text been narrower than 30 pixels, the check above would not have shown any cutting.
    ASSERT_GT(full, 30);
    // Four rows are fewer than a line needs, so now the bottom is cut as well.
    layOut(*made, rectOf(10, 10, 40, 14));
    EXPECT_EQ(made->rect().bottom, 14);
    // Text that would start outside the area: nothing of it is in the area.
    made->setText("abc");
    // Left and right are both 50, so there is no width at all. The result is the zero rectangle,
    // not an empty one at (50, 50).
    layOut(*made, rectOf(50, 50, 50, 90));
    EXPECT_EQ(made->rect(), rectOf(0, 0, 0, 0));
}

TEST_F(TextLabelTest, PaintStopsAtTheRectanglesRightEdge)
{
    TextLabel* made = label("WWWWWWWWWWWW");
    layOut(*made, rectOf(10, 10, 40, 200));
    HDC dc = GetDC(handle());
    HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Whitened so that dark pixels right of column 40 can come only from the painting below.
    PatBlt(dc, 0, 0, 200, 100, PATCOPY);
    // The device context gets its former brush back before it is released.
    SelectObject(dc, brush);
    ReleaseDC(handle(), dc);
    const Ink inside = paintAndFindInk(*made, 10, 40);
    const Ink outside = paintAndFindInk(*made, 40, 120);
    EXPECT_GE(inside.top, 0);
    EXPECT_LT(outside.top, 0);
}

TEST_F(TextLabelTest, LoweredRunEndsLowerAndRaisedRunEndsHigher)
{
    // The width of "v" alone tells where the "0" begins, so the ink of each run can be searched in
    // its own columns.
    const int vWidth = width(*label("v"));
    TextLabel* lowered = label("v\\a0");
    const Ink v = paintAndFindInk(*lowered, 10, 10 + vWidth);
    const Ink zero = paintAndFindInk(*lowered, 10 + vWidth, lowered->rect().right);
    ASSERT_GE(v.top, 0);
    ASSERT_GE(zero.top, 0);
    EXPECT_GT(zero.bottom, v.bottom);

    const int tenWidth = width(*label("10"));
    TextLabel* raised = label("10\\y-3");
    const Ink ten = paintAndFindInk(*raised, 10, 10 + tenWidth);
    const Ink three = paintAndFindInk(*raised, 10 + tenWidth, raised->rect().right);
    ASSERT_GE(three.top, 0);
    EXPECT_LT(three.bottom, ten.bottom);
    // Two rows of slack are allowed between the tops of the small and the full-size digits.
    EXPECT_LE(three.top, ten.top + 2) << "drawn from the top of the label";
}

TEST_F(TextLabelTest, HiddenLabelDrawsNothing)
{
    TextLabel* made = label("XXXX");
    made->hide();
    HDC dc = GetDC(handle());
    HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, 200, 100, PATCOPY);
    SelectObject(dc, brush);
    ReleaseDC(handle(), dc);
    EXPECT_LT(paintAndFindInk(*made, 10, made->rect().right).top, 0);
}

// The settings file's values are taken as they stand; a font size far beyond
// the dialog's range once stalled the first layout of the header's title.
TEST_F(TextLabelTest, AnOutOfRangeFontSizeStillLaysOutAndPaints)
{
    const HangGuard guard("laying out and painting a text at 30000 points");
    // fontSize is global and is put back at the end. The checks in between are all EXPECT, so a
    // failing one does not skip that.
    const std::int16_t saved = fontSize;
    fontSize = 30000;
    struct Case {
        const char* what;
        // 0 takes the setting's 30000. The other case is 30000 * 16 / 12 = 40000, which is -25536
        // in a signed 16-bit number.
        int points;
    };
    // The title's size, MulDiv(30000, 16, 12), wraps to a negative 16-bit size.
    for (const Case& c : {Case{"the setting", 0}, Case{"the title's wrapped size", MulDiv(30000, 16, 12)}}) {
        SCOPED_TRACE(c.what);
        TextLabel* made = label("Optika \\ia\\n", nullptr, c.points);
        EXPECT_EQ(made->rect().left, 10);
        EXPECT_GT(height(*made), 0);
        EXPECT_LE(made->rect().bottom, 470) << "cut to the area";
        // The ink found is ignored; what counts is that painting comes to an end.
        paintAndFindInk(*made, 10, 20);
    }
    fontSize = saved;
}

// The pixels of the window in r, as the user sees them.
QImage pictureOf(HWND window, const RECT& r, const std::string& scratch)
{
    // The picture takes the way through a file, which each call overwrites.
    EXPECT_TRUE(test::SaveWindowImage(window, scratch));
    const QImage whole(QString::fromStdString(scratch));
    // One common pixel format lets == compare what is seen.
    return whole.copy(r.left, r.top, r.right - r.left, r.bottom - r.top)
        .convertToFormat(QImage::Format_RGB32);
}

// The expected picture is built from two labels, a beginning of the text and the dots right after
// it, and compared with the cut label pixel by pixel. This finds where the text was cut without
// asking the label.
TEST_F(TextLabelTest, TextThatDoesNotFitEndsWithAnEllipsisAfterAWholeCharacter)
{
    const std::string scratch = (directory / "label.png").string();
    const struct {
        const char* name;
        std::string text;
        bool utf8;
    } cases[] = {
        {"UTF-8", "Õõšžüä õun on ühe õuna mõõtu", true},
        {"Windows-1252", "\xD5\xF5\x9A\x9E\xFC\xE4 \xF5un on \xFChe \xF5una m\xF5\xF5tu", false},
    };
    const RECT area = rectOf(10, 10, 90, 60);
    HDC dc = GetDC(handle());
    const auto erase = [&] {
        HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        PatBlt(dc, 0, 0, 200, 100, PATCOPY);
        SelectObject(dc, brush);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLabel* cut = label(c.text.c_str());
        // The area is 80 pixels wide, so a text that fits would need no ellipsis and prove
        // nothing.
        ASSERT_GT(width(*cut), 80);
        cut->layout(dc, area);
        erase();
        cut->paint(dc, rectOf(0, 0, 640, 480));
        const QImage seen = pictureOf(handle(), cut->rect(), scratch);

        // Some whole-character beginning of the text and then "…" look the same.
        std::vector<std::string> matching;
        for (std::size_t end = 1; end < c.text.size(); ++end) {
            // In UTF-8 a byte of the form 10xxxxxx continues a character. "Õ" is C3 95, so end = 1
            // would split it and is skipped. In Windows-1252 each byte is a character, and no
            // position is skipped.
            if (c.utf8 && (static_cast<unsigned char>(c.text[end]) & 0xC0) == 0x80) {
                continue;
            }
            const std::string start = c.text.substr(0, end);
            TextLabel* head = label(start.c_str());
            // The ellipsis is given in UTF-8 in both cases, also beside a Windows-1252 beginning.
            TextLabel* dots = label("\xE2\x80\xA6");
            head->layout(dc, rectOf(10, 10, 630, 60));
            dots->layout(dc, rectOf(head->rect().right, 10, 630, 60));
            // Longer beginnings push the dots further right still, so the search can end here.
            if (dots->rect().right > area.right) {
                break;
            }
            // Without this the previous candidate would show through and spoil the comparison.
            erase();
            head->paint(dc, rectOf(0, 0, 640, 480));
            dots->paint(dc, rectOf(0, 0, 640, 480));
            if (pictureOf(handle(), cut->rect(), scratch) == seen) {
                matching.push_back(start);
            }
        }
        ASSERT_EQ(matching.size(), 1u) << "the longest beginning that leaves room for the dots, and only it";
    }
    ReleaseDC(handle(), dc);
}

TEST_F(TextLabelTest, GetTextIsBounded)
{
    TextLabel* made = label("Kiirus \\iv");
    char small[6];
    // Six bytes hold five characters and the closing zero.
    made->getText(small, sizeof small);
    EXPECT_STREQ(small, "Kiiru");
    // A null buffer has to be tolerated even with a size above zero; returning is the whole check.
    made->getText(nullptr, 10);
    made->setText(nullptr);
    // Filled beforehand, so the empty result shows that a null text still writes the closing zero.
    char empty[4] = "x";
    made->getText(empty, sizeof empty);
    EXPECT_STREQ(empty, "");
}

}  // namespace
}  // namespace questions_test
