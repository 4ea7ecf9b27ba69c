// A slip of the hand costs no typed answers, in the real main window: the
// wheel over the closed variant chooser, another variant or series asked
// first, Return past the last field, a sideways wheel; and boxes quoting a
// long line stay narrow and belong to the window.
#include "app/RecentSeries.h"
#include "data/MessageSink.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "elements/ScrollBarElement.h"
#include "platform/BoxText.h"
#include "platform/qt/WindowObjects.h"
#include "questions/QuestionViewFixture.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

#include <string>

namespace questions_test {
namespace {

// Variant 1: m = 2, F = m · 9.81 = 19.6; variant 2: m = 3.
constexpr const char* SLIDING_SERIES = "[Ruvask]\nRuvaskNimi=Libisemine\n"
                                       "[Kysimused]\n"
                                       "m=0,Mass,m,kg,0,0,#1\n"
                                       "F=1,Jõud,F,N,0,3,m*9.81\n"
                                       "W=2,Töö,W,J,0,3,F*2\n"
                                       "[Andmed]\n2\n3\n";

constexpr const char* ASK_TEXT = "Vastused kustuvad. Kas jätkata?";

// Every test begins with variant 1 of the sliding series open, nothing typed and the message list
// empty.
class NoWorkLostTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        openSeries(seriesFile = writeSeries("libisemine.rvk", SLIDING_SERIES));
        // Of the three lines, m becomes a given quantity, so only F and W are question items;
        // force() and the tests index them in that order.
        ASSERT_EQ(questionItems().size(), 2u);
        messages.clear();
    }

    HWND combo() { return header()->variantCombo()->window(); }
    QuestionItem* force() { return questionItems()[0]; }
    int variant() { return window().variantTable()->currentVariant(); }

    // Sends one wheel event straight to the Qt widget behind a window handle. The angle is in Qt's
    // eighths of a degree, 120 to a notch: y turns the wheel upright, x sideways.
    static void turnWheel(HWND over, QPoint angle)
    {
        QWidget* widget = platform::internal::FindWindowObject(over)->widget;
        const QPointF at(4, 4);
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack; messages it posts are run afterwards.
        QCoreApplication::sendEvent(widget, &wheel);
        test::ProcessPendingMessages();
    }

    // Counts the questions since messages was last cleared, so a test that is asked twice without
    // clearing expects 1 and then 2.
    int asked()
    {
        int count = 0;
        for (const Request& m : messages)
            count += m.text == ASK_TEXT;
        return count;
    }

    std::string seriesFile;
};

TEST_F(NoWorkLostTest, TheWheelOverTheClosedChooserLeavesTheVariant)
{
    // A chooser that obeyed the wheel would go from 1 to 2 at the first notch down. Table and
    // shown text are checked after each notch, since either could move without the other.
    for (int notch : {-120, -120, 120}) {
        turnWheel(combo(), QPoint(0, notch));
        EXPECT_EQ(variant(), 1);
        EXPECT_EQ(windowText(combo()), "1");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(NoWorkLostTest, AnotherVariantAfterTypingAsksFirst)
{
    const struct {
        const char* name;
        bool typed;
        int reply;
        bool asks;
        int variant;
    } cases[] = {
        {"nothing typed: no question", false, IDYES, false, 2},
        {"Ei keeps everything", true, IDNO, true, 1},
        {"Jah goes on", true, IDYES, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before may have left a typed answer, as Ei does, and reopening would then ask
        // too. Jah lets the reopening through, and clearing messages afterwards keeps that
        // question out of this round's count.
        yesNoReply = IDYES;
        openSeries(seriesFile);  // afresh
        messages.clear();
        yesNoReply = c.reply;
        if (c.typed) {
            typeAnswer(force()->valueEdit(), "25");
            ASSERT_TRUE(force()->markButton()->isMarked());
        }
        const std::string score = scoreText();
        // Items count from 0, so item 1 is variant 2.
        test::ChooseComboItem(combo(), 1);
        test::ProcessPendingMessages();
        EXPECT_EQ(asked(), c.asks ? 1 : 0);
        if (c.asks && !messages.empty()) {
            EXPECT_TRUE(isMessageBox(messages.back(), ASK_TEXT, "Vastused",
                                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, handle()));
        }
        EXPECT_EQ(variant(), c.variant);
        EXPECT_EQ(windowText(combo()), std::to_string(c.variant));
        // Only a refused change keeps the typed 25 and its mark. After a change the field shows
        // the new variant's own value: 3 · 9.81 = 29.43, written 29.4.
        const bool kept = c.typed && c.variant == 1;
        EXPECT_EQ(textOf(force()->valueEdit()), kept ? "25" : c.variant == 1 ? "19.6" : "29.4");
        EXPECT_EQ(force()->markButton()->isMarked(), kept);
        if (kept) {
            EXPECT_EQ(scoreText(), score);
        }
    }
}

TEST_F(NoWorkLostTest, AnotherSeriesAfterTypingAsksBeforeTheDialog)
{
    const std::string other = writeSeries("teine.rvk", "[Ruvask]\nRuvaskNimi=Teine\n[Kysimused]\n"
                                                       "a=1,A,a,m,0,3,#1\n[Andmed]\n5\n");
    typeAnswer(force()->valueEdit(), "25");
    yesNoReply = IDNO;
    // The loop below looks for an open dialog, so requests from SetUp must not be among those it
    // sees.
    requests.clear();
    openSeries(other);
    EXPECT_EQ(asked(), 1);
    for (const Request& r : requests)
        EXPECT_NE(r.kind, test::ModalKind::OpenFile) << "Ei: no dialog";
    EXPECT_STREQ(window().seriesName(), "Libisemine");
    EXPECT_EQ(textOf(force()->valueEdit()), "25");

    yesNoReply = IDYES;
    openSeries(other);
    EXPECT_EQ(asked(), 2);
    EXPECT_STREQ(window().seriesName(), "Teine");
    // Nothing typed in the new series: the next open asks nothing.
    openSeries(seriesFile);
    EXPECT_EQ(asked(), 2);
    EXPECT_STREQ(window().seriesName(), "Libisemine");
}

// The File menu's recent series open another series as the dialog does.
TEST_F(NoWorkLostTest, ARecentSeriesAfterTypingAsksFirst)
{
    typeAnswer(force()->valueEdit(), "25");
    yesNoReply = IDNO;
    // The first recent entry is the series already open, so its name cannot tell whether it was
    // reopened; the typed 25 can.
    SendMessage(handle(), WM_COMMAND, CMD_RECENT_FIRST, 0);
    test::ProcessPendingMessages();
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(textOf(force()->valueEdit()), "25") << "Ei keeps the work";

    yesNoReply = IDYES;
    SendMessage(handle(), WM_COMMAND, CMD_RECENT_FIRST, 0);
    test::ProcessPendingMessages();
    EXPECT_EQ(asked(), 2);
    EXPECT_NE(textOf(force()->valueEdit()), "25") << "Jah opens the series anew";
}

TEST_F(NoWorkLostTest, ReturnInTheLastFieldGoesToArvutaNotToAGivenQuantity)
{
    QuestionItem* work = questionItems()[1];
    SetFocus(work->valueEdit()->window());
    test::ProcessPendingMessages();
    test::TypeText(work->valueEdit()->window(), "1");
    press(VK_RETURN);
    EXPECT_TRUE(work->markButton()->isMarked());
    EXPECT_EQ(GetFocus(), header()->computeButton()->window());
    // Focus going round to m would let the next keys overwrite a given quantity.
    EXPECT_NE(GetFocus(), givenItems()[0]->valueEdit()->window());
}

TEST_F(NoWorkLostTest, ASidewaysWheelDoesNotScrollTheQuestions)
{
    std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
    // Forty questions make the list too long for the window, which the scroll bar needs to appear.
    for (int i = 1; i <= 40; ++i)
        text += "q" + std::to_string(i) + "=" + std::to_string(i) + ",K,q,kg,0,0,m+#1\n";
    openSeriesText(text + "[Andmed]\n2\n");
    ASSERT_EQ(questionItems().size(), 40u);
    ScrollBarElement* bar = questions()->scrollBar();
    // Without a bar on view, a position of 0 would prove nothing.
    ASSERT_TRUE(IsWindowVisible(bar->window()));
    // Sideways over the list (the layer reports it with Shift) and over its bar.
    SendMessage(handle(), WM_MOUSEWHEEL, MAKELPARAM(MK_SHIFT, static_cast<WORD>(-120)), MAKELPARAM(300, 300));
    test::ProcessPendingMessages();
    EXPECT_EQ(bar->position(), 0);
    turnWheel(bar->window(), QPoint(-120, 0));
    EXPECT_EQ(bar->position(), 0);
    // Upright, both scroll.
    turnWheel(bar->window(), QPoint(0, -120));
    // Shows that wheel events sent this way do reach the bar, so the zero after the sideways turn
    // is not an event gone astray.
    EXPECT_GT(bar->position(), 0);
}

TEST_F(NoWorkLostTest, ABoxQuotingALongLineIsWrappedAndOwnedByTheWindow)
{
    // There are no blanks to break at, so the wrapping has to cut inside the word.
    const std::string longName(300, 'v');
    const struct {
        const char* name;
        std::string series;
    } cases[] = {
        {"a faulty formula", "[Kysimused]\nq=1,K,q,kg,0,3," + longName + "+\n[Andmed]\n2\n"},
        {"a faulty data line", "[Kysimused]\nq=1,K,q,kg,0,3,#1\n[Andmed]\n" + std::string(400, '7') + "x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        openSeriesText(c.series);
        ASSERT_FALSE(messages.empty());
        const Request& box = messages.front();
        EXPECT_EQ(box.owner, handle()) << box.caption;
        std::size_t begin = 0;
        int lines = 0;
        // Goes through the lines, an empty last one included. Without a further newline find gives
        // npos, which min turns into the text's length: "ab", a newline and "cd" give 0 to 2 and 3
        // to 5, then begin is 6 and the loop stops after two lines.
        while (begin <= box.shownText.size()) {
            const std::size_t end = std::min(box.shownText.find('\n', begin), box.shownText.size());
            const std::string line = box.shownText.substr(begin, end - begin);
            // Characters are measured, not bytes, as a letter like õ takes two bytes in UTF-8.
            EXPECT_LE(characterCount(line.c_str(), line.size()), BOX_LINE_CHARACTERS) << line;
            ++lines;
            begin = end + 1;
        }
        EXPECT_GT(lines, 2) << "the long line was wrapped";
    }
}

}  // namespace
}  // namespace questions_test
