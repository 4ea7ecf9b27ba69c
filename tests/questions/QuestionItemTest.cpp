/*
 * Checks one row of a series from its text line to its controls. The parsing tests feed single
 * lines to new items in a window whose series is empty; the row tests load a small series and look
 * at the items the window made from it. An item's line puts a formula into the window's pool, the
 * formula's value fills the item's edits, and messages carry answers and marks back to the
 * formula. Error boxes are collected in messages, which the parsing tests inspect.
 */
#include "questions/QuestionItem.h"

#include "elements/ControlFixture.h"
#include "elements/MarkButton.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"

namespace questions_test {
namespace {

// parseLine against the pool of a loaded (empty) series.
class QuestionItemParse : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        // Loading even an empty series gives the window the formula pool that the parsed lines add
        // to.
        openSeriesText("[Kysimused]\n[Andmed]\n1\n");
        ASSERT_NE(window().formulaPool(), nullptr);
        messages.clear();  // the box that says the series has no questions
    }

    // A new item in the main window (which deletes it), filled from line.
    QuestionItem* parsed(const char* line, std::int16_t* result)
    {
        auto* item = new QuestionItem();
        // The item joins the window before its line is read, so that it already belongs to the
        // window whose pool takes the formula and which owns the error box.
        window().appendChild(item);
        *result = item->parseLine(line);
        return item;
    }
};

TEST_F(QuestionItemParse, ReadsTheFieldsIntoTheItemAndItsFormula)
{
    // The fields are name and number, text, heading, units, exponent form, digits and formula;
    // quotes let a text hold a comma. A positive number is put before the text, even an empty one,
    // while number 0 with no text makes no label. Numbers are read leniently into 16 bits: 65537
    // wraps to 1, "x" gives 0 and "7y" gives 7.
    const struct {
        const char* line;
        std::int16_t result;
        const char* text;  // the text label's text, null for none
        const char* heading;
        const char* units;
        std::int16_t exponentForm;
        std::int16_t digits;
    } cases[] = {
        {"m = 0, Mass \\im\\n, m, kg, 0, 0, #1", 0, "Mass \\im\\n", "m", "kg", 0, 0},
        {"E=3,,E,J,1,4,m*9.81", 3, "3. ", "E", "J", 1, 4},
        {"F=12,\"Jõud, mis mõjub\",F,N,-1,-2,m*a", 12, "12. Jõud, mis mõjub", "F", "N", -1, -2},
        {"v=0,,Kiirus,,3,-1,#2", 0, nullptr, "Kiirus", nullptr, 3, -1},
        {"w=0,Ainult tekst,,,0,0,2 ; märkus", 0, "Ainult tekst", nullptr, nullptr, 0, 0},
        {"k=65537,K,,,x,7y,1", 1, "1. K", nullptr, nullptr, 0, 7},
    };
    FormulaPool* pool = window().formulaPool();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Earlier items stay in the window with their formulas, so each case counts from the
        // pool's present size, and its own formula is found at that index.
        const int before = pool->formulaCount();
        std::int16_t result = 0;
        QuestionItem* item = parsed(c.line, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(item->number(), c.result);
        // Tested apart from the text, because a missing label and an empty one both compare as an
        // empty string below.
        EXPECT_EQ(item->textLabel() != nullptr, c.text != nullptr);
        EXPECT_EQ(textOf(item->textLabel()), c.text ? c.text : "");
        EXPECT_STREQ(item->heading() ? item->heading() : "(none)", c.heading ? c.heading : "(none)");
        EXPECT_EQ(textOf(item->unitsLabel()), c.units ? c.units : "");
        EXPECT_EQ(item->exponentForm(), c.exponentForm);
        EXPECT_EQ(item->digits(), c.digits);
        ASSERT_EQ(pool->formulaCount(), before + 1);
        EXPECT_EQ(item->formula(), pool->formulaAt(before));
        EXPECT_EQ(item->formula()->questionItem(), item);
    }
    EXPECT_TRUE(messages.empty());
    // The line for E is the second one parsed, so its index counted from 0 is 1.
    EXPECT_EQ(pool->findQuantity("E"), 1) << "the name is the text before '='";
}

TEST_F(QuestionItemParse, FaultyLineShowsItselfAndFails)
{
    // Without an equals sign the line fails with -1 before a formula is made. A missing or empty
    // formula, even a quoted empty one, fails with -3 when the formula has already joined the
    // pool, so the pool grows by one despite the failure.
    const struct {
        const char* line;
        std::int16_t result;
        int formulas;
    } cases[] = {
        {"x 0, a, b", -1, 0},
        {"y=1,Tekst,,,0,0,", -3, 1},
        {"y=1,Tekst", -3, 1},
        {"y=1,Tekst,,,0,0,\"\"", -3, 1},
    };
    FormulaPool* pool = window().formulaPool();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Emptied for each case, so that the one box expected below comes from this line.
        messages.clear();
        const int before = pool->formulaCount();
        std::int16_t result = 0;
        parsed(c.line, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(pool->formulaCount(), before + c.formulas);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Andmed vigased");
        EXPECT_EQ(messages[0].text, std::string("Mingi viga on andmete reas:\n\n") + c.line);
        EXPECT_EQ(messages[0].flags, MB_ICONHAND | MB_OK);
        EXPECT_EQ(messages[0].owner, handle()) << "the box belongs to the window";
    }
}

TEST_F(QuestionItemParse, NegativeNumberIsReturnedWithoutAMessage)
{
    std::int16_t result = 0;
    QuestionItem* item = parsed("h=-1,Peidus,,,0,0,2", &result);
    // This -1 is the number read from the line, the same value as the code for a missing equals
    // sign. The absence of a message tells the two apart.
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(item->create(), 0);
    EXPECT_EQ(item->valueEdit(), nullptr) << "number −1 makes nothing";
    item->layout(nullptr, rectOf(0, 0, 600, 400));
    EXPECT_EQ(item->rect(), rectOf(0, 0, 0, 0));
    // Filled beforehand, so that an empty result proves the item wrote to the buffer.
    char answer[64] = "x";
    item->getAnswerText(answer, sizeof answer);
    EXPECT_STREQ(answer, "");
}

// The rows of a loaded series, in a 640-pixel-wide window.
constexpr const char* ROWS_SERIES = "[Ruvask]\nRuvaskNimi=Read\n"
                                    "[Kysimused]\n"
                                    "m=0,Mass,m,kg,0,0,#1\n"
                                    "g=0,,g,\"m/s\\y2\",0,0,9.81\n"
                                    "q=0,Laeng,q,C,1,3,#1*1e-6\n"
                                    "F=1,Jõud,F,N,1,3,m*g\n"
                                    "E=2,,E,J,0,0,F*2\n"
                                    "w=3,Lai,w,,0,-1,F\n"
                                    "n=4,Ilma,n,,0,-2,F\n"
                                    "[Andmed]\n2\n4\n";

using QuestionItemRows = SeriesTest;

std::vector<std::int16_t> kindsOf(const Element& item)
{
    std::vector<std::int16_t> kinds;
    for (Element* c : childrenOf(item)) {
        kinds.push_back(c->kind());
    }
    return kinds;
}

TEST_F(QuestionItemRows, ChildrenFollowTheLine)
{
    openSeriesText(ROWS_SERIES);
    // The window sorts the lines by number: m, g and q with 0 are given, the four with 1 to 4 are
    // questions.
    const auto given = givenItems();
    const auto numbered = questionItems();
    ASSERT_EQ(given.size(), 3u);
    ASSERT_EQ(numbered.size(), 4u);
    const std::int16_t L = KIND_TEXT_LABEL, E = KIND_EDIT, M = KIND_MARK_BUTTON;
    // The units label is made right after the text, before the edit, and the mark button comes
    // last. Exponent form 1 splits the value into a mantissa, a label and an exponent. Digits of
    // -1 give the wide edit and -2 none at all, though such a question can still be marked.
    const struct {
        QuestionItem* item;
        std::vector<std::int16_t> kinds;
        int valueMode;  // −1: no value edit
        bool exponent;
    } cases[] = {
        {given[0], {L, L, E}, EDIT_NUMBER, false},
        {given[1], {L, E, L}, EDIT_NUMBER, false},         // the heading's label comes after the edit
        {given[2], {L, L, E, L, E}, EDIT_MANTISSA, true},  // "·10" as in a question row
        {numbered[0], {L, L, E, L, E, M}, EDIT_MANTISSA, true},
        {numbered[1], {L, L, E, M}, EDIT_NUMBER, false},
        {numbered[2], {L, E, M}, EDIT_WIDE, false},
        {numbered[3], {L, M}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(textOf(c.item->textLabel()));
        EXPECT_EQ(kindsOf(*c.item), c.kinds);
        EXPECT_EQ(c.item->valueEdit() ? c.item->valueEdit()->mode() : -1, c.valueMode);
        EXPECT_EQ(c.item->exponentEdit() != nullptr, c.exponent);
        if (c.item->exponentEdit()) {
            EXPECT_EQ(c.item->exponentEdit()->mode(), EDIT_EXPONENT);
        }
        EXPECT_EQ(c.item->markButton() != nullptr, c.item->number() > 0);
    }
    EXPECT_EQ(textOf(given[1]->textLabel()), "g");
    EXPECT_EQ(textOf(numbered[0]->tenLabel()), "·10");
    EXPECT_EQ(textOf(numbered[1]->textLabel()), "2. ");
}

TEST_F(QuestionItemRows, RowIsAlignedToTheRightEdge)
{
    openSeriesText(ROWS_SERIES);
    // Numbered rows get (6, y, 622, y + 256).
    QuestionItem* force = questionItems()[0];
    // The row's own top is the base, since its place in the window depends on the header and the
    // given list above it.
    const int top = force->rect().top;
    // Everything but the text is measured back from the right edge at 622, which is 640 less the
    // 18 pixels kept for the scroll bar. The exponent stands at the row's top and the rest 6
    // pixels lower, which raises it like a power.
    const struct {
        const char* name;
        const VisualElement* child;
        int left;
        int top;
    } numbered[] = {
        {"text", force->textLabel(), 6, top + 6},
        {"mark", force->markButton(), 622 - 216, top + 6},
        {"value", force->valueEdit(), 622 - 184, top + 6},
        {"·10", force->tenLabel(), 622 - 136, top + 6},
        {"exponent", force->exponentEdit(), 622 - 104, top},
        {"units", force->unitsLabel(), 622 - 64, top + 6},
    };
    for (const auto& c : numbered) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.child->rect().left, c.left);
        EXPECT_EQ(c.child->rect().top, c.top);
    }
    // The text must end 6 pixels before the mark button: the button starts at 406, so the text may
    // reach 400.
    EXPECT_LE(force->textLabel()->rect().right, 622 - 222);
    EXPECT_EQ(force->valueEdit()->rect(), rectOf(438, top + 6, 482, top + 24));
    // The edit's window lies 2 pixels inside its element's rectangle on each side, so the 44 by 18
    // element holds a window of 40 by 14.
    EXPECT_EQ(clientRectOf(force->valueEdit()->window()), rectOf(440, top + 8, 480, top + 22));

    // Three given quantities in three columns: the third one's slot ends at 408 + 198.
    QuestionItem* charge = givenItems()[2];
    const int givenTop = charge->rect().top;
    EXPECT_EQ(charge->textLabel()->rect().left, 414);
    // The value starts at 606 - 128 = 478, and the text stops at least 6 pixels earlier, at 472.
    EXPECT_LE(charge->textLabel()->rect().right, 606 - 134);
    EXPECT_EQ(charge->valueEdit()->rect().left, 606 - 128);
    EXPECT_EQ(charge->valueEdit()->rect().top, givenTop + 6);
    EXPECT_EQ(charge->exponentEdit()->rect().top, givenTop);
    // Value, "·10", the raised exponent and the units side by side in the
    // 192-pixel slot (414 to 606), the value narrowed to 36 pixels.
    const RECT value = charge->valueEdit()->rect();
    const RECT ten = charge->tenLabel()->rect();
    const RECT power = charge->exponentEdit()->rect();
    const RECT units = charge->unitsLabel()->rect();
    EXPECT_EQ(value, rectOf(478, givenTop + 6, 514, givenTop + 24));
    EXPECT_EQ(clientRectOf(charge->valueEdit()->window()).right -
                  clientRectOf(charge->valueEdit()->window()).left,
              32);
    EXPECT_EQ(ten.left, value.right);
    EXPECT_EQ(power.left, ten.right);
    EXPECT_EQ(units.left, power.right + 2);
    EXPECT_LE(units.right, 606);
    EXPECT_LE(charge->textLabel()->rect().right, value.left);
    const RECT parts[] = {charge->textLabel()->rect(), value, ten, power, units};
    // Each pair is compared once. IntersectRect reports only a shared area, so parts that merely
    // touch, as the value and the label after it do, pass.
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        for (std::size_t j = i + 1; j < std::size(parts); ++j) {
            RECT common;
            EXPECT_FALSE(IntersectRect(&common, &parts[i], &parts[j])) << i << " overlaps " << j;
        }
    }

    // Without an exponent field the row is not moved down.
    QuestionItem* mass = givenItems()[0];
    EXPECT_EQ(mass->valueEdit()->rect().top, mass->rect().top);
    // The value keeps the same left edge with or without an exponent, so the values of the
    // questions line up.
    EXPECT_EQ(questionItems()[1]->valueEdit()->rect().left, 622 - 184);
}

TEST_F(QuestionItemRows, ShowsTheFormulasAnswersForTheTable)
{
    // Set before loading, because the edits are filled while the series opens.
    significantDigits = 4;  // not the default, so that taking the setting shows
    openSeriesText(ROWS_SERIES);
    const auto answerOf = [](const QuestionItem* item) {
        char text[128];
        item->getAnswerText(text, sizeof text);
        return std::string(text);
    };
    // F = 2 · 9.81 = 19.62 with 3 digits in the scientific form.
    QuestionItem* force = questionItems()[0];
    EXPECT_EQ(textOf(force->valueEdit()), "1.96");
    EXPECT_EQ(textOf(force->exponentEdit()), "1");
    // For the table the exponent is joined to the mantissa by the raising code alone, without the
    // label between them.
    EXPECT_EQ(answerOf(force), "1.96\\y1");

    // E = 39.24, digits 0: the setting's 4 digits.
    QuestionItem* energy = questionItems()[1];
    EXPECT_EQ(textOf(energy->valueEdit()), "39.24") << "digits 0 take the setting";
    EXPECT_EQ(answerOf(energy), "39.24");

    EXPECT_EQ(textOf(questionItems()[2]->valueEdit()), "") << "a wide field is never filled";
    EXPECT_EQ(answerOf(questionItems()[2]), "");
    EXPECT_EQ(answerOf(questionItems()[3]), "");

    char heading[4];
    force->getHeading(heading, sizeof heading);
    EXPECT_STREQ(heading, "F");
    char units[8];
    givenItems()[1]->getUnitsText(units, sizeof units);
    EXPECT_STREQ(units, "m/s\\y2");
    // The buffer still holds the units of g, so an empty string here shows that an item without
    // units clears it.
    questionItems()[2]->getUnitsText(units, sizeof units);
    EXPECT_STREQ(units, "");
    // Four bytes leave room for three characters and the terminator, so the text is cut short and
    // still ends properly.
    char cut[4];
    givenItems()[1]->getUnitsText(cut, sizeof cut);
    EXPECT_STREQ(cut, "m/s");
}

TEST_F(QuestionItemRows, MessagesFromTheFormulaAndTheEdits)
{
    openSeriesText(ROWS_SERIES);
    QuestionItem* energy = questionItems()[1];
    MarkButton* mark = energy->markButton();

    energy->valueEdit()->setText("");
    // The reply carries two flags: the message was dealt with, and the answer was turned down.
    EXPECT_EQ(energy->handleMessage(UM_CHECKANSWER, 0, 0), MESSAGE_HANDLED | REJECTED);
    EXPECT_FALSE(mark->isMarked()) << "an empty field is no answer";

    energy->valueEdit()->setText("100");
    // 100 differs from the computed 39.24, so the answer is accepted as an entry but marked wrong,
    // and from then on it takes the place of the computed value.
    EXPECT_EQ(energy->handleMessage(UM_CHECKANSWER, 0, 0), MESSAGE_HANDLED);
    EXPECT_TRUE(mark->isMarked());
    EXPECT_EQ(energy->formula()->valueInForce(), 100.0f);

    EXPECT_EQ(energy->handleMessage(UM_SETMARK, 0, 0), MESSAGE_HANDLED);
    EXPECT_FALSE(mark->isMarked());
    // Any value but zero sets the mark; 7 is used to show that it need not be 1.
    EXPECT_EQ(energy->handleMessage(UM_SETMARK, 7, 0), MESSAGE_HANDLED);
    EXPECT_TRUE(mark->isMarked());

    // The mark decides which value stands.
    mark->setMarked(0);
    // With the mark gone the computed value stands again, but the typed 100 is kept: setting the
    // mark below brings it back without a new entry.
    EXPECT_EQ(energy->handleMessage(UM_MARKCHANGED, 0, 0), MESSAGE_HANDLED);
    EXPECT_EQ(energy->formula()->valueInForce(), energy->formula()->computedValue());
    mark->setMarked(1);
    energy->handleMessage(UM_MARKCHANGED, 1, 0);
    EXPECT_EQ(energy->formula()->valueInForce(), 100.0f);
}

TEST_F(QuestionItemRows, HiddenItemShowsTheAnswerOnlyWhenShownAgain)
{
    openSeriesText(ROWS_SERIES);
    QuestionItem* energy = questionItems()[1];
    const std::string first = textOf(energy->valueEdit());
    energy->hide();
    energy->valueEdit()->setText("kept");
    // The edit is left alone, but the item remembers that an answer is due and writes it in
    // show(), over the text set meanwhile.
    energy->handleMessage(UM_SHOWANSWER, 0, 0);
    EXPECT_EQ(textOf(energy->valueEdit()), "kept") << "a hidden item ignores the answer";
    energy->show();
    EXPECT_EQ(textOf(energy->valueEdit()), first) << "but shows it when it comes back";
    energy->valueEdit()->setText("again");
    // No answer arrives between this hide and the next show, so the text must survive; rewriting
    // it on each show would wipe out what the user typed.
    energy->hide();
    energy->show();
    EXPECT_EQ(textOf(energy->valueEdit()), "again") << "nothing was missed this time";
}

}  // namespace
}  // namespace questions_test
