// The question view at other font sizes: every control grows with the
// texts, the rows keep their order without overlapping, long questions wrap,
// and Ctrl+Plus, Ctrl+Minus and Ctrl+0 step the size as the options dialog sets it.
#include "questions/QuestionViewFixture.h"

#include "app/Program.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"

#include <string>

namespace questions_test {
namespace {

std::string longQuestion()
{
    std::string text = "Auto";
    while (text.size() < 200) {
        text += " kiirendab sirgel teel ühtlaselt";
    }
    return text.substr(0, 199) + "?";
}

std::string seriesWith(const std::string& firstQuestion)
{
    return "[Ruvask]\nRuvaskNimi = Suurus\n[Kysimused]\n"
           "v0 = 0, \"\\iv\\a0\\n =\", \"v\\a0\", m/s, 0, 0, #1\n"
           "v = 1, \"" +
           firstQuestion +
           "\", v, m/s, 0, 3, v0*2\n"
           "E = 2, \"Kui suur on energia?\", E, J, 1, 3, v0*1000\n"
           "[Andmed]\n3\n";
}

int heightOf(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

class ReadableLayoutTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        resizeClient(800, 600);
    }

    // The key through the program's own loop, as the keyboard gives it.
    void pressControl(WORD key)
    {
        SetFocus(handle());
        test::PressControlKey(key);
        PostQuitMessage(0);
        runMessageLoop();
    }
};

TEST_F(ReadableLayoutTest, EveryControlGrowsWithTheFontSizeAndTheRowsStayApart)
{
    openSeriesText(seriesWith("Kui suur on kiirus?"));
    const struct {
        const char* size;
        int field;     // the value field's window height
        int exponent;  // the power-of-ten field's
        int button;    // "Arvuta"'s
        int mark;
    } cases[] = {
        {"8", 9, 8, 16, 13},
        {"12", 14, 12, 24, 20},
        {"16", 19, 16, 32, 27},
    };
    std::vector<int> fieldHeights;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        chooseOptions("3", c.size);
        QuestionItem* first = questionItems()[0];
        fieldHeights.push_back(first->valueEdit()->rect().bottom - first->valueEdit()->rect().top);
        QuestionItem* second = questionItems()[1];
        EXPECT_EQ(heightOf(first->valueEdit()->window()), c.field);
        EXPECT_EQ(heightOf(second->exponentEdit()->window()), c.exponent);
        EXPECT_EQ(heightOf(givenItems()[0]->valueEdit()->window()), c.field);
        EXPECT_EQ(heightOf(header()->computeButton()->window()), c.button);
        EXPECT_EQ(heightOf(first->markButton()->window()), c.mark);
        // The row's parts still stand side by side, and the rows one under another.
        EXPECT_LE(first->textLabel()->rect().right, first->markButton()->rect().left);
        EXPECT_LE(first->markButton()->rect().right, first->valueEdit()->rect().left);
        EXPECT_LE(first->valueEdit()->rect().right, first->unitsLabel()->rect().left);
        EXPECT_LE(second->valueEdit()->rect().right, second->tenLabel()->rect().left);
        EXPECT_LE(second->tenLabel()->rect().right, second->exponentEdit()->rect().left + 1);
        EXPECT_LE(first->rect().bottom, second->rect().top);
        EXPECT_LE(header()->variantCombo()->rect().right, header()->scoreLabel()->rect().left);
    }
    // At 16 points the fields (with their frames) are at least a quarter taller than at 12.
    EXPECT_GE(fieldHeights[2] * 4, fieldHeights[1] * 5);
}

TEST_F(ReadableLayoutTest, ALongQuestionWrapsAtBlanksAndItsRowGrows)
{
    const std::string question = longQuestion();
    ASSERT_EQ(question.size(), 200u);
    openSeriesText(seriesWith(question));
    QuestionItem* first = questionItems()[0];
    QuestionItem* second = questionItems()[1];
    TextLabel* label = first->textLabel();
    ASSERT_GE(label->lineCount(), 2);
    const RECT text = label->rect();
    // Within its column, left of the mark, and as tall as its lines.
    EXPECT_LE(text.right, first->markButton()->rect().left);
    EXPECT_GE(text.bottom - text.top,
              2 * (second->textLabel()->rect().bottom - second->textLabel()->rect().top));
    EXPECT_LE(text.bottom, second->rect().top);
    // The whole text stays the label's (a screen reader reads it whole).
    EXPECT_EQ(textOf(label), "1. " + question);

    // Both lines are drawn: dark pixels in the first line and in the last.
    test::ProcessPendingMessages();
    const int lineHeight = (text.bottom - text.top) / label->lineCount();
    const auto inked = [&](int top) {
        for (int y = top; y < top + lineHeight; ++y) {
            for (int x = text.left; x < text.right; ++x) {
                if (test::GetClientPixel(handle(), x, y) == RGB(0, 0, 0))
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(text.top));
    EXPECT_TRUE(inked(text.bottom - lineHeight));
}

TEST_F(ReadableLayoutTest, ControlPlusMinusAndZeroStepTheFontSizeWithinTheDialogsRange)
{
    openSeriesText(seriesWith("Kui suur on kiirus?"));
    const struct {
        int from;
        WORD key;
        int to;
    } cases[] = {
        {12, VK_OEM_PLUS, 13}, {12, VK_OEM_MINUS, 11}, {16, VK_OEM_PLUS, 17}, {24, VK_OEM_PLUS, 24},
        {8, VK_OEM_MINUS, 8},  {15, '0', 12},          {12, '0', 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
        chooseOptions("3", std::to_string(c.from).c_str());
        pressControl(c.key);
        EXPECT_EQ(fontSize, c.to);
        // Applied at once, as the dialog's OK applies it.
        EXPECT_EQ(heightOf(questionItems()[0]->valueEdit()->window()), MulDiv(14, c.to, 12));
    }
}

}  // namespace
}  // namespace questions_test
