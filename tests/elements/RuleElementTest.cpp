/*
 * Tests the separating line in two parts. Layout needs neither a window nor a device context, so
 * the plain TEST cases pass null and compare rectangles. Painting does need them, so the fixture
 * fills a square of the main window with one colour, lets the rule draw over it at once, and reads
 * single pixels back.
 */
#include "elements/RuleElement.h"

#include "elements/Colours.h"
#include "elements/ControlFixture.h"

namespace questions_test {
namespace {

TEST(RuleElementLayout, TakesTheAreasWidthOrHeightAndItsThickness)
{
    // A rule spans the area along its direction and has a fixed thickness across it: 2 for
    // RULE_3D, 1 for the solid and dotted ones. Styles 0 and 3 get 1 and style 5 gets 2, though
    // none of these draws anything. With no length, or a negative one such as 20 - 30, the result
    // is all zeros and not a flat rectangle at the area's corner.
    const struct {
        std::uint16_t style;
        RECT area;
        RECT expected;
    } cases[] = {
        {RULE_3D, rectOf(10, 40, 310, 500), rectOf(10, 40, 310, 42)},
        {RULE_SOLID | RULE_VERTICAL, rectOf(50, 0, 60, 100), rectOf(50, 0, 51, 100)},
        {RULE_DOTTED, rectOf(0, 7, 80, 9), rectOf(0, 7, 80, 8)},
        {RULE_3D | RULE_VERTICAL, rectOf(5, 5, 5, 50), rectOf(5, 5, 7, 50)},
        {0, rectOf(0, 0, 100, 100), rectOf(0, 0, 100, 1)},
        {3, rectOf(0, 0, 100, 100), rectOf(0, 0, 100, 1)},
        {5, rectOf(0, 0, 100, 100), rectOf(0, 0, 100, 2)},
        // No extent along the rule: empty.
        {RULE_3D, rectOf(30, 30, 30, 90), rectOf(0, 0, 0, 0)},
        {RULE_SOLID | RULE_VERTICAL, rectOf(30, 30, 90, 20), rectOf(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " in " << testing::PrintToString(c.area));
        RuleElement rule(c.style);
        rule.layout(nullptr, c.area);
        EXPECT_EQ(rule.rect(), c.expected);
    }
}

TEST(RuleElementLayout, NextToAnEmptyRuleTheStackStartsAtSix)
{
    VisualElement stack(KIND_QUESTION_LIST);
    auto* rule = new RuleElement(RULE_3D);
    auto* below = new RuleElement(RULE_SOLID | RULE_VERTICAL);
    stack.appendChild(rule);
    stack.appendChild(below);
    // Width 0: the rule is empty, all zero, so the next one starts at 0 + 6.
    stack.layout(nullptr, rectOf(0, 40, 0, 300));
    EXPECT_EQ(below->rect().top, 6);
    // The rule now takes 40 to 42, and the gap of 6 puts the next element at 48.
    stack.layout(nullptr, rectOf(0, 40, 100, 300));
    EXPECT_EQ(below->rect().top, 48);
}

class RuleElementPaint : public ControlTest {
protected:
    // Paints the rule over a square of a stock brush and reads the pixels back.
    void paintOver(RuleElement& rule, const RECT& update, int stockBrush = BLACK_BRUSH)
    {
        HDC dc = GetDC(handle());
        HGDIOBJ brush = SelectObject(dc, GetStockObject(stockBrush));
        PatBlt(dc, 0, 0, 400, 400, PATCOPY);
        // The old brush goes back before the rule paints, so the rule can't lean on the fill
        // brush.
        SelectObject(dc, brush);
        rule.paint(dc, update);
        ReleaseDC(handle(), dc);
    }

    COLORREF at(int x, int y) { return test::GetClientPixel(handle(), x, y); }
};

constexpr COLORREF BLACK = RGB(0, 0, 0);

TEST_F(RuleElementPaint, ThreeDRuleIsHighlightOverShadow)
{
    RuleElement rule(RULE_3D);
    rule.layout(nullptr, rectOf(10, 40, 310, 500));
    paintOver(rule, rectOf(0, 0, 640, 480));
    // Both ends and the middle are read; x 309 is the last pixel of a line that ends at 310.
    for (int x : {10, 150, 309}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 40), HIGHLIGHT_COLOUR);
        EXPECT_EQ(at(x, 41), SHADOW_COLOUR);
    }
    EXPECT_EQ(at(310, 40), BLACK) << "the end point is not drawn";
    EXPECT_EQ(at(9, 40), BLACK);
    EXPECT_EQ(at(150, 42), BLACK);
}

TEST_F(RuleElementPaint, VerticalSolidRuleIsOneBlackColumn)
{
    RuleElement rule(RULE_SOLID | RULE_VERTICAL);
    rule.layout(nullptr, rectOf(50, 0, 60, 100));
    // Filled white because the rule itself is black and would vanish on the default ground.
    paintOver(rule, rectOf(0, 0, 640, 480), WHITE_BRUSH);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(at(50, 0), BLACK);
    EXPECT_EQ(at(50, 99), BLACK);
    EXPECT_EQ(at(50, 100), white);
    EXPECT_EQ(at(51, 50), white);
}

TEST_F(RuleElementPaint, HiddenOutsideOrOfNoKindDrawsNothing)
{
    const struct {
        const char* name;
        std::uint16_t style;
        bool hidden;
        RECT update;
    } cases[] = {
        {"hidden", RULE_3D, true, rectOf(0, 0, 640, 480)},
        {"outside the update", RULE_3D, false, rectOf(0, 100, 640, 480)},
        {"style 0", 0, false, rectOf(0, 0, 640, 480)},
        {"style 3", 3, false, rectOf(0, 0, 640, 480)},
        {"style 5", 5, false, rectOf(0, 0, 640, 480)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuleElement rule(c.style);
        rule.layout(nullptr, rectOf(10, 40, 310, 500));
        if (c.hidden) {
            rule.hide();
        }
        // The rule lies at y 40 to 42, so an update starting at 100 misses it.
        paintOver(rule, c.update);
        EXPECT_EQ(at(100, 40), BLACK);
        EXPECT_EQ(at(100, 41), BLACK);
    }
}

}  // namespace
}  // namespace questions_test
