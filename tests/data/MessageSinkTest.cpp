/*
 * Checks how a message gets its place and its wording. boxText turns a Message into the text of
 * the box; showMessage hands it to the current sink, with the place taken from the innermost
 * SourceScope. The tests of showMessage catch its output in a MessageCapture, which must be alive
 * during the call and puts the previous sink back when it goes.
 */
#include "data/MessageSink.h"

#include "data/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Message messageAt(int line, const char* quantity)
{
    Message m;
    m.text = "Vigane muutuja\n\nValem:\nn";
    m.line = line;
    m.quantity = quantity;
    return m;
}

TEST(MessageSink, TheBoxNamesLineAndQuantity)
{
    EXPECT_EQ(boxText(messageAt(0, "")), "Vigane muutuja\n\nValem:\nn");
    EXPECT_EQ(boxText(messageAt(0, "v")), "Vigane muutuja\n\nValem:\nn") << "no line, no place at all";
    EXPECT_EQ(boxText(messageAt(12, "")), "Rida 12: Vigane muutuja\n\nValem:\nn");
    EXPECT_EQ(boxText(messageAt(12, "v")), "Rida 12, suurus v: Vigane muutuja\n\nValem:\nn");
}

// A box writes „…“ for the checker's `…`; the quoted line or formula keeps
// what the author wrote.
TEST(MessageSink, TheBoxQuotesTypographically)
{
    // The excerpt tells boxText where quoting stops: backticks in the tail that repeats it stay as
    // they are. Only pairs become quotes, so in the last case the lone backtick before "üksi" does
    // not pair with the one in the excerpt.
    const struct {
        const char* text;
        const char* excerpt;
        const char* shown;
    } cases[] = {
        {"tundmatu nimi `x`\n\nValem:\na*`x`", "a*`x`", "tundmatu nimi „x“\n\nValem:\na*`x`"},
        {"`a` ja `b`", "", "„a“ ja „b“"},
        {"üks ` üksi", "", "üks ` üksi"},
        {"`a` ja ` üksi\n\nq`", "q`", "„a“ ja ` üksi\n\nq`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Message m;
        m.text = c.text;
        m.excerpt = c.excerpt;
        EXPECT_EQ(boxText(m), c.shown);
    }
}

// The innermost scope gives the place, the outer one comes back; a message
// that names its own line keeps it.
TEST(MessageSink, ScopesGiveThePlaceOfMessages)
{
    MessageCapture capture;
    Message token;
    token.excerptColumn = 4;
    {
        const SourceScope line({5, 1, nullptr});
        {
            // Both columns count from 1, so the result is their sum less one: 20 + 4 - 1 = 23
            // here, 1 + 4 - 1 = 4 in the outer scope.
            const SourceScope formula({5, 20, "E"});
            showMessage(token);
        }
        showMessage(token);
        // The calls above left token itself unchanged; otherwise this copy would carry their
        // column and the 0 expected below would fail.
        Message own = token;
        own.line = 9;
        showMessage(own);
    }
    showMessage(token);
    ASSERT_EQ(capture.messages.size(), 4u);
    const Message& inFormula = capture.messages[0].message;
    EXPECT_EQ(inFormula.line, 5);
    EXPECT_EQ(inFormula.column, 23);
    EXPECT_EQ(inFormula.quantity, "E");
    EXPECT_EQ(capture.messages[1].message.column, 4);
    EXPECT_EQ(capture.messages[1].message.quantity, "");
    EXPECT_EQ(capture.messages[2].message.line, 9);
    EXPECT_EQ(capture.messages[2].message.column, 0) << "its own line, no column given";
    EXPECT_EQ(capture.messages[3].message.line, 0);
    EXPECT_EQ(SourceScope::current().line, 0);
}

TEST(MessageSink, PlainMessageTakesItsFirstLineAsSummary)
{
    MessageCapture capture;
    showMessage("Esimene rida\n\nteine", "Pealkiri");
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].message.summary, "Esimene rida");
    EXPECT_EQ(capture.messages[0].caption, "Pealkiri");
    EXPECT_EQ(capture.messages[0].text, "Esimene rida\n\nteine");
}

TEST(MessageSink, CharactersAreUtf8LettersOrBytes)
{
    // A character cut short counts by its bytes: two bytes of "tõus" are t and a lone lead byte,
    // so 2. The B0 literal is split because C is a hex digit and would join the escape.
    struct {
        const char* text;
        std::size_t bytes;
        int characters;
    } const cases[] = {
        {"abc", 3, 3},
        {"tõus", 5, 4},     // õ is two bytes in UTF-8
        {"tõus", 2, 2},     // only the first two bytes
        {"t\xF5us", 4, 4},  // Windows-1252 õ: one byte
        {"\xB0"
         "C",
         2, 2},                   // a lone continuation byte (Windows-1252 °)
        {"\xE2\x88\x92x", 4, 2},  // a three-byte sign
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(characterCount(c.text, c.bytes), c.characters);
    }
}

}  // namespace
