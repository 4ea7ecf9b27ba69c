/*
 * Checks that compile() turns an infix formula into a compact postfix form, or reports one error
 * code and one message. The form is a run of two-byte entries, a kind and an argument, closed by a
 * zero byte, and most tests read it back as text through dump(). The fixture supplies a series
 * whose pool resolves names and stores numbers, and a capture object that collects the messages
 * compile() shows. Limits are tested on both sides, and the last tests feed dump() hand-made forms
 * that compile() would not produce.
 */
#include "formula/Compiler.h"

#include "data/MessageCapture.h"
#include "data/Real.h"
#include "formula/TestSeries.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Shared by all tests that need named quantities; gtest builds a new instance for each test, so
// constants and messages do not carry over from one test to the next.
class CompilerTest : public ::testing::Test {
protected:
    CompilerTest()
    {
        // The order matters: a name's place here is its position in the pool, so m is 0, v is 1
        // and a is 2. "t.2" has a dot inside a name, "õhk" a letter of two bytes in UTF-8, and
        // "SIN" differs from the function only in case.
        for (const char* name : {"m", "v", "a", "b", "c", "x", "y", "rate", "t.2", "õhk", "SIN"})
            series.add(name, "1");
    }

    // The dump of a good compile; the message of a bad one.
    std::string compiled(const char* expression)
    {
        // A failure comes back as text such as "error 4", which equals no expected postfix, so a
        // mismatch prints the code instead of dumping a form that was not written.
        char form[COMPILED_FORM_SIZE];
        const std::int16_t errors = compile(expression, series.pool, form);
        if (errors != 0)
            return "error " + std::to_string(errors);
        return dump(form, series.pool);
    }

    MessageCapture capture;
    TestSeries series;
};

TEST_F(CompilerTest, TheBytesOfTheExample)
{
    TestSeries fresh;
    fresh.add("m", "1");
    fresh.add("v", "1");
    char form[COMPILED_FORM_SIZE];
    ASSERT_EQ(compile("m*v^2/2", fresh.pool, form), 0);
    // In pairs: 5 is a quantity, 6 a constant, 2 an operation. The argument of a quantity or
    // constant is its index plus one, so m at position 0 is 5,1 and v is 5,2. This keeps zero free
    // to end the form. Operations 5, 4 and 3 are ^, / and *.
    const unsigned char expected[] = {5, 1, 5, 2, 6, 1, 2, 5, 6, 1, 2, 4, 2, 3, 0};
    EXPECT_EQ(std::memcmp(form, expected, sizeof expected), 0);
    // The literal 2 occurs twice in the expression, yet both entries are 6,1: equal numbers share
    // one slot.
    EXPECT_EQ(fresh.pool->constantCount(), 1);
    EXPECT_EQ(fresh.pool->constant(0), 2.0f);
    EXPECT_EQ(dump(form, fresh.pool), "m v 2 ^ 2 / *");
}

TEST_F(CompilerTest, PostfixOrder)
{
    // The rows fix the precedence, which is not the usual one. Minus binds tighter than plus and
    // division tighter than multiplication, so a+b-c is a+(b-c) and a*b/c is a*(b/c). Powers group
    // from the left: 2^3^2 is (2^3)^2. A sign or function takes just the operand after it, before
    // any power, so -x^2 is (-x)^2. In the token rows the sign in 2E+2 belongs to the number,
    // while the minus in rate-1 ends the name.
    struct {
        const char* expression;
        const char* postfix;
    } const cases[] = {
        {"a-b+c", "a b - c +"},
        {"a+b-c", "a b c - +"},
        {"a/b*c", "a b / c *"},
        {"a*b/c", "a b c / *"},
        {"a+b*c^x", "a b c x ^ * +"},
        {"2^3^2", "2 3 ^ 2 ^"},
        {"-x^2", "x neg 2 ^"},
        {"-(x^2)", "x 2 ^ neg"},
        {"--x", "x neg neg"},
        {"sin x*y", "x sin y *"},
        {"sin(x)^2", "x sin 2 ^"},
        {"sqrt sqr x", "x sqr sqrt"},
        {"-(a+b)", "a b + neg"},
        {"-a+b", "a neg b +"},
        {"((a))", "a"},
        {"(a+b)*(c-x)", "a b + c x - *"},
        {" a \t* b ", "a b *"},
        {"asin acos atan tan cos ln exp lg x", "x lg exp ln cos tan atan acos asin"},
        // Operand tokens.
        {"1.5e-3", "0.0015"},
        {"2E+2*x", "200 x *"},
        {"rate-1", "rate 1 -"},
        {"#12", "#12"},
        {"#3a", "#3"},
        {"#254", "#254"},
        {"t.2+1", "t.2 1 +"},
        {"õhk*2", "õhk 2 *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(compiled(c.expression), c.postfix);
    }
    // A good compile must stay silent; one check after the loop covers all rows.
    EXPECT_TRUE(capture.messages.empty());
}

// One fault per expression, the first the scan meets: what follows from it
// (an unclosed group after an unknown name) is not reported. The column is
// counted in characters from 1; width 0 marks the end of the expression.
TEST_F(CompilerTest, ErrorsAndTheirMessage)
{
    // Rows differ in subtle ways. An empty expression is a bad operand, but blanks alone are a
    // missing one, placed just after them: three blanks give column 4. In "(a b" the stray b is
    // met before the end shows the group open, so the operator error wins. In "õhk+ö" the bad name
    // is at column 5, since õ counts as one character though it takes two bytes.
    struct {
        const char* expression;
        std::int16_t errors;
        const char* line;  // the message's first line
        int column;
        int width;
    } const cases[] = {
        {"", COMPILE_BAD_OPERAND, "Vigane muutuja: valem on tühi", 1, 0},
        {"   ", COMPILE_NO_OPERAND, "Vale märk: valemi lõpus puudub arv või nimi", 4, 0},
        {"a+", COMPILE_NO_OPERAND, "Vale märk: valemi lõpus puudub arv või nimi", 3, 0},
        {"sin", COMPILE_NO_OPERAND, "Vale märk: valemi lõpus puudub arv või nimi", 4, 0},
        {"(a", COMPILE_PARENTHESES, "Sulud ei klapi: `(` jääb sulgemata", 1, 1},
        {"((a)", COMPILE_PARENTHESES, "Sulud ei klapi: `(` jääb sulgemata", 1, 1},
        {"(a+(b)", COMPILE_PARENTHESES, "Sulud ei klapi: `(` jääb sulgemata", 1, 1},
        {"a)", COMPILE_PARENTHESES, "Sulud ei klapi: `)` ilma avava suluta", 2, 1},
        {"+5", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu, nime või `(` asemel on `+`", 1, 1},
        {"a*+b", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu, nime või `(` asemel on `+`", 3, 1},
        {"sin+1", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu, nime või `(` asemel on `+`", 4, 1},
        {".5", COMPILE_BAD_OPERAND, "Vigane muutuja: tundmatu nimi `.5`", 1, 2},
        {"mass", COMPILE_BAD_OPERAND, "Vigane muutuja: tundmatu nimi `mass`", 1, 4},
        {"n/(v/1000)", COMPILE_BAD_OPERAND, "Vigane muutuja: tundmatu nimi `n`", 1, 1},
        {"(v/n)", COMPILE_BAD_OPERAND, "Vigane muutuja: tundmatu nimi `n`", 4, 1},
        {"õhk+ö", COMPILE_BAD_OPERAND, "Vigane muutuja: tundmatu nimi `ö`", 5, 1},
        {"M*2", COMPILE_BAD_OPERAND,
         "Vigane muutuja: tundmatu nimi `M`; kas mõtlesite `m`? Suur- ja väiketähed erinevad", 1, 1},
        {"Sin(x)", COMPILE_BAD_OPERAND, "Vigane muutuja: tundmatu nimi `Sin`; funktsioon on `sin`", 1, 3},
        {"#0", COMPILE_BAD_OPERAND, "Vigane muutuja: veergu `#0` pole: veerud algavad numbrist 1", 1, 2},
        {"#", COMPILE_BAD_OPERAND, "Vigane muutuja: `#` järel puudub veeru number", 1, 1},
        {"#255", COMPILE_COLUMN_TOO_BIG, "Veerg #255 on liiga suur: suurim on #254", 1, 4},
        {"#99999999999999", COMPILE_COLUMN_TOO_BIG, "Veerg #99999999999999 on liiga suur: suurim on #254", 1,
         15},
        {"2(3)", COMPILE_BAD_OPERATOR,
         "Tehtemärk vale: `(` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*`", 2, 1},
        {"a b", COMPILE_BAD_OPERATOR,
         "Tehtemärk vale: `b` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*`", 3, 1},
        {"(a b", COMPILE_BAD_OPERATOR,
         "Tehtemärk vale: `b` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*`", 4, 1},
        {"2e-x", COMPILE_BAD_OPERATOR,
         "Tehtemärk vale: `x` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*`", 4, 1},
        // Not the sine: the quantity named SIN, and then '(' where an operator belongs.
        {"SIN(x)", COMPILE_BAD_OPERATOR,
         "Tehtemärk vale: `(` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*`", 4, 1},
        {"a,5", COMPILE_BAD_OPERATOR, "Tehtemärk vale: `,` pole tehtemärk; kümnendmurru eraldaja on punkt", 2,
         1},
        {"a%b", COMPILE_BAD_OPERATOR, "Tehtemärk vale: `%` pole tehtemärk (+ - * / ^)", 2, 1},
        // A number token that is no number would fail in every variant.
        {"2h", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu `2` ja nime `h` vahel puudub `*`", 1, 2},
        // A letter beyond ASCII is a name's as well, quoted whole; the place counts characters.
        {"2ä", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu `2` ja nime `ä` vahel puudub `*`", 1, 2},
        {"a+3µs", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu `3` ja nime `µs` vahel puudub `*`", 3, 3},
        {"a*1.5e3kg", COMPILE_BAD_OPERAND, "Vigane muutuja: arvu `1.5e3` ja nime `kg` vahel puudub `*`", 3,
         7},
        {"a+2.5.1", COMPILE_BAD_OPERAND, "Vigane muutuja: arv `2.5.1` on vigane", 3, 5},
        {"3..2*a", COMPILE_BAD_OPERAND, "Vigane muutuja: arv `3..2` on vigane", 1, 4},
        {"2#1", COMPILE_BAD_OPERAND, "Vigane muutuja: arv `2#1` on vigane", 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // The capture lives through the whole loop, so without clearing, the size check below
        // would count the messages of earlier rows.
        capture.messages.clear();
        // A marker in the output buffer: a failed compile must leave the caller's form as it was,
        // so a previously compiled form is not half overwritten.
        char form[COMPILED_FORM_SIZE] = "kept";
        EXPECT_EQ(compile(c.expression, series.pool, form), c.errors);
        EXPECT_STREQ(form, "kept");
        // ASSERT rather than EXPECT, because the next line indexes the first message and an empty
        // list would make that invalid.
        ASSERT_EQ(capture.messages.size(), 1u);
        const Message& m = capture.messages[0].message;
        // The full text repeats the expression below the error line, while summary and excerpt
        // carry the two parts separately, for showing with a marked column and width.
        EXPECT_EQ(m.text, std::string(c.line) + "\n\nValem:\n" + c.expression);
        EXPECT_EQ(m.caption, "Valem vigane");
        EXPECT_EQ(m.summary, c.line);
        EXPECT_EQ(m.excerpt, c.expression);
        EXPECT_EQ(m.excerptColumn, c.column);
        EXPECT_EQ(m.width, c.width);
    }
}

TEST_F(CompilerTest, ANameCarriedTwiceIsTheEarlierLine)
{
    // The fixture already holds eleven names, so this second "a" lands at position 11. Had the
    // lookup taken the later one, the byte below would be 12.
    series.add("a", "1");
    char form[COMPILED_FORM_SIZE];
    ASSERT_EQ(compile("a", series.pool, form), 0);
    EXPECT_EQ(static_cast<unsigned char>(form[1]), 3);  // position 2 (m, v, a)
}

TEST_F(CompilerTest, ConstantsAreSharedAndKeptAfterAFailure)
{
    // This series has no quantities, so x is unknown here although the fixture defines it.
    TestSeries s;
    char form[COMPILED_FORM_SIZE];
    ASSERT_EQ(compile("2*x+2", s.pool, form), COMPILE_BAD_OPERAND);  // x unknown: 2 already stored
    EXPECT_EQ(s.pool->constantCount(), 1);
    // 2.0 and 2 are the same float and reuse the slot left by the failed compile; only 3 is new,
    // which makes two.
    ASSERT_EQ(compile("2.0+2+3", s.pool, form), 0);
    EXPECT_EQ(dump(form, s.pool), "2 2 + 3 +");
    EXPECT_EQ(s.pool->constantCount(), 2);
    // The error is found at the end of the expression, after 4 and 5 have taken slots, so the
    // count goes from 2 to 4.
    ASSERT_EQ(compile("4+5+", s.pool, form), COMPILE_NO_OPERAND);
    EXPECT_EQ(s.pool->constantCount(), 4);
}

TEST_F(CompilerTest, WithoutAPoolNothingResolves)
{
    char form[COMPILED_FORM_SIZE];
    // A literal needs the pool's constant table, so even a plain number fails without one. A
    // column reference carries its number in the entry itself and compiles.
    EXPECT_EQ(compile("1", nullptr, form), COMPILE_BAD_OPERAND);
    EXPECT_EQ(compile("#1", nullptr, form), 0);
}

// Builds an expression whose values all wait on the stack at once: nested(3) is "a*(a*(a))", where
// no multiplication can run until the innermost a is pushed. Needs levels of at least 1, as levels
// - 1 is used as a length.
std::string nested(int levels)
{
    return "a" + repeated("*(a", levels - 1) + std::string(static_cast<std::size_t>(levels - 1), ')');
}

// Each limit: just inside it compiles, just past it gives the line that names
// it, alone, in place of "Vigane muutuja".
TEST_F(CompilerTest, LimitsNameTheirLimit)
{
    const std::string name63(63, 'n');
    const std::string name64(64, 'n');
    // Both names exist in the series, so the 64-byte one can fail only for its length and not as
    // an unknown name.
    series.add(name63.c_str(), "1");
    series.add(name64.c_str(), "1");
    // Two characters and 61 zeros make 63 bytes; the row that appends one more zero is 64 bytes
    // with the same value.
    const std::string number63 = "1." + std::string(61, '0');
    // A sum of a's runs from left to right and holds two values at most, so those rows test length
    // alone. One more "+a" than fits gives 65 operands and 64 operations, 129 entries. The rows
    // that also leave a group open must still report just the limit.
    struct {
        std::string expression;
        std::int16_t errors;  // 0: compiles
        const char* line;
    } const cases[] = {
        // 64 operands and 63 operations are 127 entries, 254 bytes: the most that fits.
        {"a" + repeated("+a", 63), 0, ""},
        {"a" + repeated("+a", 64), COMPILE_TOO_LONG,
         "Valem on liiga pikk: arve, nimesid ja tehteid võib olla kokku kuni 127\n"},
        {"(a" + repeated("+a", 64) + "+", COMPILE_TOO_LONG,
         "Valem on liiga pikk: arve, nimesid ja tehteid võib olla kokku kuni 127\n"},
        // Nesting keeps one value per level on the evaluator's stack of 31.
        {nested(31), 0, ""},
        {nested(32), COMPILE_TOO_DEEP,
         "Valem on liiga sügav: arvutamisel saab korraga pooleli olla kuni 31 väärtust\n"},
        {"#254", 0, ""},
        {"#255", COMPILE_COLUMN_TOO_BIG, "Veerg #255 on liiga suur: suurim on #254\n"},
        {"(#0300", COMPILE_COLUMN_TOO_BIG, "Veerg #0300 on liiga suur: suurim on #254\n"},
        {"#99999999999999", COMPILE_COLUMN_TOO_BIG, "Veerg #99999999999999 on liiga suur: suurim on #254\n"},
        {name63, 0, ""},
        {name64, COMPILE_TOKEN_TOO_LONG, "Nimi või arv on liiga pikk: pikim on 63 baiti\n"},
        {number63, 0, ""},
        {"2*" + number63 + "0", COMPILE_TOKEN_TOO_LONG, "Nimi või arv on liiga pikk: pikim on 63 baiti\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.substr(0, 80));
        capture.messages.clear();
        char form[COMPILED_FORM_SIZE] = "kept";
        EXPECT_EQ(compile(c.expression.c_str(), series.pool, form), c.errors);
        if (c.errors == 0) {
            EXPECT_TRUE(capture.messages.empty());
            continue;
        }
        EXPECT_STREQ(form, "kept");
        ASSERT_EQ(capture.messages.size(), 1u);
        // The expected line already ends in a newline, so the one added here makes the blank line
        // before "Valem:".
        EXPECT_EQ(capture.messages[0].text, c.line + ("\nValem:\n" + c.expression));
    }
}

TEST_F(CompilerTest, TheConstantTableHolds64)
{
    TestSeries s;
    // Fills the table with 0 to 63, each in the slot of its own value. After that "63" still
    // compiles by finding its slot, while 64 would need a 65th.
    for (int i = 0; i < FormulaPool::MAX_CONSTANTS; ++i)
        ASSERT_EQ(s.pool->constantSlot(static_cast<float>(i)), i);
    char form[COMPILED_FORM_SIZE];
    EXPECT_EQ(compile("63", s.pool, form), 0);
    EXPECT_TRUE(capture.messages.empty());
    EXPECT_EQ(compile("63+64", s.pool, form), COMPILE_TOO_MANY_CONSTANTS);
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].text, "Seeria valemites on üle 64 erineva arvu\n\nValem:\n63+64");
}

TEST_F(CompilerTest, QuantitiesUpToPosition254)
{
    TestSeries s;
    // Positions run from 0 to 255. The argument byte holds position plus one, so q254 is stored as
    // 255, the largest a byte can hold, and q255 has no code.
    for (int i = 0; i < 256; ++i)
        s.add(("q" + std::to_string(i)).c_str(), "1");
    char form[COMPILED_FORM_SIZE];
    ASSERT_EQ(compile("q254", s.pool, form), 0);
    // The cast matters where char is signed: the byte 255 would otherwise compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(form[1]), 255);
    EXPECT_TRUE(capture.messages.empty());
    EXPECT_EQ(compile("q255", s.pool, form), COMPILE_QUANTITY_TOO_FAR);
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].text,
              "Suurus on liiga kaugel: viidata saab ainult 255 esimesele suurusele\n\nValem:\nq255");
    EXPECT_EQ(compile("q256x", s.pool, form), COMPILE_BAD_OPERAND);  // no such name
}

TEST(CompileMessage, LinesInTheFixedOrder)
{
    // Error codes are separate bits and can be combined; each set bit adds its line, in an order
    // that does not depend on the expression. A null expression is printed as empty.
    EXPECT_EQ(compileMessage(1 | 2 | 4 | 8, "e"),
              "Vigane muutuja\nVale märk\nSulud ei klapi\nTehtemärk vale\n\nValem:\ne");
    EXPECT_EQ(compileMessage(COMPILE_BAD_OPERATOR, nullptr), "Tehtemärk vale\n\nValem:\n");
    // A detail goes on the first line only.
    EXPECT_EQ(compileMessage(COMPILE_BAD_OPERAND | COMPILE_NO_OPERAND, "x", "tundmatu nimi `x`"),
              "Vigane muutuja: tundmatu nimi `x`\nVale märk\n\nValem:\nx");
}

TEST(Dump, UnknownAndCutEntries)
{
    // Kind 3 is unknown, and kind 2 is an operation but 6 is not one of its codes. Both print as
    // ?kind:argument, so a damaged form stays readable.
    const char form[] = {3, 9, 2, 6, 0};
    EXPECT_EQ(dump(form, nullptr), "?3:9 ?2:6");
    // With no pool there are no names or values to print, so zero-based indexes stand in: 5,1 is
    // q0 and 6,2 is c1. A column prints its real number, so 7,4 is #3.
    const char withoutPool[] = {5, 1, 6, 2, 7, 4, 0};
    EXPECT_EQ(dump(withoutPool, nullptr), "q0 c1 #3");
}

// An entry cut by the form's end names no quantity, constant or column: with a
// pool at hand it must not look one up at index −1 (here the bytes of
// "1+03*2/4" and then 6 taken as a form).
TEST_F(CompilerTest, DumpOfACutEntryLooksNothingUp)
{
    char form[COMPILED_FORM_SIZE];
    ASSERT_EQ(compile("m+2", series.pool, form), 0);
    struct Case {
        char kind;
        const char* expected;
    } cases[] = {{ENTRY_QUANTITY, "m 2 + ?5:0"},
                 {ENTRY_CONSTANT, "m 2 + ?6:0"},
                 {ENTRY_COLUMN, "m 2 + ?7:0"},
                 {ENTRY_OPERATION, "m 2 + ?2:0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char cut[COMPILED_FORM_SIZE];
        // "m+2" is three entries, six bytes. The copy leaves out the terminator, so the lone kind
        // byte follows directly and the terminator falls where its argument belongs; that zero
        // less one would be index −1.
        std::memcpy(cut, form, 6);
        cut[6] = c.kind;
        cut[7] = '\0';
        EXPECT_EQ(dump(cut, series.pool), c.expected);
    }
    const char fuzzed[] = "1+03*2/4\006";
    // The characters are read in pairs by their ASCII codes: '1' and '+' are 49 and 43. The final
    // 6 is a constant's kind, with the string's own terminator as its argument.
    EXPECT_EQ(dump(fuzzed, series.pool), "?49:43 ?48:51 ?42:50 ?47:52 ?6:0");
}

}  // namespace
