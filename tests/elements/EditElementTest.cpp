/*
 * Covers the text field: its sizes and frame, its text buffer, and above all the judging of an
 * answer when the focus leaves. Entering a field saves its text; typing sets the edit control's
 * modify flag; leaving after typing asks the parent with UM_CHECKANSWER and then tells the owner.
 * A rejecting verdict puts the saved text back. Text set by the program does not count as typed.
 * The tests pump the message queue after moving the focus, before they read the outcome.
 */
#include "elements/EditElement.h"

#include "elements/Colours.h"
#include "elements/ControlFixture.h"

namespace questions_test {
namespace {

using EditElementTest = ControlTest;

TEST_F(EditElementTest, ModeGivesTheWindowSizeAndTheFrameAroundIt)
{
    const struct {
        std::int16_t mode;
        int width;
        int height;
    } cases[] = {
        {EDIT_WIDE, 124, 14},
        {EDIT_NUMBER, 56, 14},
        {EDIT_MANTISSA, 40, 14},
        {EDIT_EXPONENT, 28, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        auto* edit = add<EditElement>(c.mode);
        edit->layout(nullptr, rectOf(100, 50, 600, 400));
        // The frame is 2 pixels wide on each side and belongs to the rectangle, not to the window.
        // EDIT_MANTISSA gives 40 + 4 by 14 + 4, and its window starts at (102, 52).
        EXPECT_EQ(edit->rect(), rectOf(100, 50, 100 + c.width + 4, 50 + c.height + 4));
        EXPECT_EQ(clientRectOf(edit->window()), rectOf(102, 52, 102 + c.width, 52 + c.height));
    }
}

TEST_F(EditElementTest, UnknownModeHasNoSize)
{
    auto* edit = add<EditElement>(7);
    edit->layout(nullptr, rectOf(10, 10, 600, 400));
    // A window size of 0 leaves just the frame, 2 + 2 pixels each way.
    EXPECT_EQ(edit->rect(), rectOf(10, 10, 14, 14));
}

TEST_F(EditElementTest, FrameIsSunkenWithAWhiteLineInside)
{
    auto* edit = add<EditElement>(EDIT_MANTISSA);
    edit->layout(nullptr, rectOf(100, 50, 600, 400));  // rect (100, 50, 144, 68)
    // Repaints already queued run first, so that none is left to cover the pixels painted next.
    test::ProcessPendingMessages();
    HDC dc = GetDC(handle());
    edit->paint(dc, rectOf(0, 0, 640, 480));
    ReleaseDC(handle(), dc);

    const COLORREF white = RGB(255, 255, 255);
    // The rectangle's right and bottom are exclusive, so its outermost pixels are x 143 and y 67.
    const struct {
        int x;
        int y;
        COLORREF colour;
    } pixels[] = {
        {100, 60, SHADOW_COLOUR},     // left edge
        {120, 50, SHADOW_COLOUR},     // top edge
        {100, 67, SHADOW_COLOUR},     // bottom-left corner belongs to the left edge
        {143, 60, HIGHLIGHT_COLOUR},  // right edge
        {143, 50, HIGHLIGHT_COLOUR},  // top-right corner belongs to the right edge
        {120, 67, HIGHLIGHT_COLOUR},  // bottom edge
        {101, 51, white},
        {142, 60, white},
        {120, 66, white},
        {101, 60, white},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(test::GetClientPixel(handle(), p.x, p.y), p.colour);
    }
}

TEST_F(EditElementTest, HiddenOrOutsideTheUpdateDrawsNoFrame)
{
    auto* edit = add<EditElement>(EDIT_NUMBER);
    edit->layout(nullptr, rectOf(300, 300, 600, 400));
    test::ProcessPendingMessages();
    const COLORREF before = test::GetClientPixel(handle(), 300, 310);
    // Guards the test: had the shadow colour been there already, an unchanged pixel would prove
    // nothing.
    ASSERT_NE(before, SHADOW_COLOUR);
    HDC dc = GetDC(handle());
    // The first paint is outside the update, the second inside it but hidden, so each condition is
    // tried alone.
    edit->paint(dc, rectOf(0, 0, 100, 100));
    edit->hide();
    edit->paint(dc, rectOf(0, 0, 640, 480));
    ReleaseDC(handle(), dc);
    EXPECT_EQ(test::GetClientPixel(handle(), 300, 310), before);
}

std::string editText(const EditElement& edit)
{
    char text[EDIT_TEXT_MAX];
    edit.getText(text);
    return text;
}

TEST_F(EditElementTest, LeavingAfterTypingAsksTheQuestionOnce)
{
    const struct {
        const char* name;
        const char* typed;        // null: the user types nothing
        const char* programText;  // set by the program while the field has the focus
        std::uint16_t verdict;
        int checks;
        const char* textAfter;
    } cases[] = {
        {"accepted", "12", nullptr, MESSAGE_HANDLED, 1, "12"},
        {"rejected", "abc", nullptr, MESSAGE_HANDLED | REJECTED, 1, "5"},
        {"only visited", nullptr, nullptr, MESSAGE_HANDLED | REJECTED, 0, "5"},
        {"set by the program", nullptr, "7", MESSAGE_HANDLED | REJECTED, 0, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = add<EditElement>(EDIT_NUMBER);
        auto* other = add<EditElement>(EDIT_NUMBER);
        // For the two cases that must not be judged the verdict is a rejection, so a judgement by
        // mistake would show: the program's 7 would turn back into 5.
        parent->checkAnswerResult = c.verdict;
        edit->setText("5");
        SetFocus(edit->window());
        test::ProcessPendingMessages();
        if (c.typed) {
            test::TypeText(edit->window(), c.typed);
        }
        if (c.programText) {
            edit->setText(c.programText);
        }
        // Drops what creation and entering sent, so the log holds only what leaving causes.
        log.clear();
        SetFocus(other->window());
        test::ProcessPendingMessages();

        // Each judgement asks the question, then tells the owner it was made.
        const std::vector<Sent> judgement = {
            {"parent", UM_CHECKANSWER, 0},
            {"owner", UM_FIELDJUDGED, reinterpret_cast<WPARAM>(edit->window())}};
        EXPECT_EQ(log, c.checks ? judgement : std::vector<Sent>{});
        EXPECT_EQ(editText(*edit), c.textAfter);
        EXPECT_EQ(SendMessage(edit->window(), EM_GETMODIFY, 0, 0), 0) << "cleared either way";

        // Entering and leaving again without typing judges nothing.
        SetFocus(edit->window());
        SetFocus(other->window());
        test::ProcessPendingMessages();
        // Still the count from the first leave, since the flag was cleared then: two entries after
        // a judgement, none otherwise.
        EXPECT_EQ(log.size(), c.checks ? judgement.size() : 0u);
    }
}

TEST_F(EditElementTest, RejectedTextGoesBackToWhatTheFieldHeldWhenEntered)
{
    auto* edit = add<EditElement>(EDIT_NUMBER);
    auto* other = add<EditElement>(EDIT_NUMBER);
    parent->checkAnswerResult = MESSAGE_HANDLED | REJECTED;
    edit->setText("1");
    SetFocus(edit->window());
    // Changed by the program after entering: the saved text stays the one from entering.
    edit->setText("2");
    test::TypeText(edit->window(), "x");
    SetFocus(other->window());
    test::ProcessPendingMessages();
    EXPECT_EQ(editText(*edit), "1");
    EXPECT_STREQ(edit->savedText(), "1");
}

TEST_F(EditElementTest, TextWithoutAWindowIsEmptyAndCutToTheBuffer)
{
    EditElement detached(EDIT_NUMBER);
    // Filled beforehand, so an untouched buffer would be noticed.
    char text[8] = "junk";
    detached.getText(text, sizeof text);
    EXPECT_STREQ(text, "");
    detached.setText("ignored");

    auto* edit = add<EditElement>(EDIT_WIDE);
    edit->setText("123456789");
    // Five bytes hold four characters and the closing zero.
    char small[5];
    edit->getText(small, sizeof small);
    EXPECT_STREQ(small, "1234");
    // Null is ignored and does not clear the field.
    edit->setText(nullptr);
    EXPECT_EQ(editText(*edit), "123456789");
}

}  // namespace
}  // namespace questions_test
