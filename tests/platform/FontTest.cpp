/*
 * Checks how a font asked for by its classic name, height and weight becomes a Qt font, and how
 * text in the Symbol face becomes Greek letters and signs. Most tests make a font handle with
 * makeFont, look at the Qt font behind it through QtFontOf or at its text through FontText, and
 * delete the handle again. One test draws and measures through device contexts instead, so that
 * the mapping is seen in the picture too. Qt's font classes need an application object, so the
 * tests that use them directly call EnsureApplication first.
 */
#include "GdiTestSupport.h"
#include "HangGuard.h"

#include "platform/FontSymbol.h"
#include "platform/qt/GdiObjects.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using gdi_test::ImageDc;

// The sign of height matters: negative asks for the height of the characters, positive for that of
// the whole cell. The caller deletes the font.
HFONT makeFont(int height, const char* face, int weight = FW_DONTCARE, BYTE italic = 0)
{
    return CreateFont(height, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, DRAFT_QUALITY, 0,
                      face);
}

TEST(SymbolFaceTest, PositionsMapToGreekLettersAndSigns)
{
    const char* const lower = "abcdefghijklmnopqrstuvwxyz";
    const char16_t* const lowerGreek = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    const char16_t* const upperGreek = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    // The three strings run in step: index 2 pairs c with χ and C with Χ. The order is that of the
    // Symbol face, not of the Greek alphabet, so j gives ϕ and J gives ϑ.
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(lower[i]);
        EXPECT_EQ(SymbolCharacter(static_cast<unsigned char>(lower[i])), lowerGreek[i]);
        EXPECT_EQ(SymbolCharacter(static_cast<unsigned char>(lower[i] - 'a' + 'A')), upperGreek[i]);
    }
    // The positions are unsigned, because those from 0x80 up would turn negative in a signed char.
    const std::pair<unsigned char, char16_t> signs[] = {
        {0xB0, u'°'},
        {0xB1, u'±'},
        {0xB4, u'×'},
        {0xB8, u'÷'},
        {0xA5, u'∞'},
        {0xD6, u'√'},
        {0xB6, u'∂'},
        {0xA3, u'≤'},
        {0xB3, u'≥'},
        {0xB9, u'≠'},
        {0xBB, u'≈'},
        {0xC5, u'⊕'},
        {0xC4, u'⊗'},
        {0xE5, u'∑'},
        {0xD5, u'∏'},
        {0xF2, u'∫'},
        {0xD1, u'∇'},
        {0x2D, u'−'},
        {0x22, u'∀'},
        {0x24, u'∃'},
        {0xCE, u'∈'},
        {0xAE, u'→'},
        {0xDE, u'⇒'},
        {0xB7, u'•'},
        // Positions that show what ASCII shows.
        {'0', u'0'},
        {'9', u'9'},
        {'=', u'='},
        {'+', u'+'},
        {'(', u'('},
        {' ', u' '},
        {'/', u'/'},
    };
    for (const auto& [position, sign] : signs) {
        SCOPED_TRACE(static_cast<int>(position));
        EXPECT_EQ(SymbolCharacter(position), sign);
    }
}

// A byte and its UTF-8 form must lead to the same sign: 0xB1 alone and the pair 0xC2 0xB1 both
// give ±. The same bytes in a text font are only decoded, never mapped.
TEST(SymbolFaceTest, TextOfASymbolFontIsMappedWhateverItsEncoding)
{
    gdi_test::EnsureApplication();
    HFONT symbol = makeFont(-16, "Symbol");
    HFONT serif = makeFont(-16, "Times New Roman");
    struct Case {
        const char* bytes;
        const char16_t* symbolText;
    };
    const Case cases[] = {
        {"a=", u"α="},        {"D\xb1", u"Δ±"},  // Windows-1252 bytes: position 0xB1
        {"D\xc2\xb1", u"Δ±"},                    // the same position written in UTF-8
        {"\xce\xb1", u"α"},                      // Greek already in Unicode stays as it is
        {"\x80", u"\u20ac"},                     // € has a 1252 position (0x80) with no sign of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(platform::internal::FontText(symbol, c.bytes, -1), QString::fromUtf16(c.symbolText));
        EXPECT_EQ(platform::internal::FontText(serif, c.bytes, -1),
                  platform::internal::TextFromBytes(c.bytes));
    }
    DeleteObject(symbol);
    DeleteObject(serif);
}

TEST(SymbolFaceTest, SymbolTextIsMeasuredAndDrawnAsItsMappedSigns)
{
    ImageDc symbolPicture(60, 30);
    ImageDc greekPicture(60, 30);
    HFONT symbol = makeFont(-20, "Symbol");
    HFONT serif = makeFont(-20, "Times New Roman");
    HGDIOBJ oldSymbol = SelectObject(symbolPicture.dc, symbol);
    HGDIOBJ oldSerif = SelectObject(greekPicture.dc, serif);
    RECT r;
    SetRect(&r, 2, 2, 60, 30);
    DrawText(symbolPicture.dc, "ap", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(greekPicture.dc, "απ", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // The left side measures two Latin letters in Symbol, the right side the Greek letters they
    // stand for. The next check makes sure that the unmapped letters have another width; without
    // it, a mapping that does nothing could pass.
    EXPECT_EQ(GetTextExtent(symbolPicture.dc, "ap", 2), GetTextExtent(greekPicture.dc, "απ", -1));
    EXPECT_NE(GetTextExtent(symbolPicture.dc, "ap", 2), GetTextExtent(greekPicture.dc, "ap", 2));
    // The old fonts go back first, as a font still selected must not be deleted.
    SelectObject(symbolPicture.dc, oldSymbol);
    SelectObject(greekPicture.dc, oldSerif);
    DeleteObject(symbol);
    DeleteObject(serif);
    // Something must have been drawn, since two empty pictures would be equal as well.
    EXPECT_GT(symbolPicture.countOther(symbolPicture.image.rect()), 20);
    EXPECT_EQ(symbolPicture.image, greekPicture.image);
}

TEST(FontTest, ClassicFacesAreRealisedWithTheFacesHere)
{
    gdi_test::EnsureApplication();
    const std::pair<const char*, const char*> faces[] = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},    {"Helv", "Liberation Sans"},
        {"times new roman", "Liberation Serif"}, {"Symbol", "Liberation Serif"},
    };
    for (const auto& [classic, here] : faces) {
        SCOPED_TRACE(classic);
        HFONT font = makeFont(-16, classic);
        // QFontInfo tells which font was really found; the family of a QFont is only the one asked
        // for. The lower-case name shows that the case of a face name does not matter.
        EXPECT_EQ(QFontInfo(platform::internal::QtFontOf(font)).family(), QString::fromUtf8(here));
        DeleteObject(font);
        // Widgets given the classic name (dialog templates) find the same face.
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(classic))).family(), QString::fromUtf8(here));
    }
}

// A character height becomes the pixel size as it is: −16 gives 16. A cell also holds the space
// above the letters, so its pixel size must be smaller than the height. The cell may fall one
// pixel short but must not be higher: 15 or 16 for 16.
TEST(FontTest, NegativeHeightIsTheCharacterHeightPositiveTheCell)
{
    gdi_test::EnsureApplication();
    for (int height : {8, 11, 12, 16, 17, 24, 50}) {
        SCOPED_TRACE(height);
        HFONT character = makeFont(-height, "Times New Roman");
        HFONT cell = makeFont(height, "MS Sans Serif");
        EXPECT_EQ(platform::internal::QtFontOf(character).pixelSize(), height);
        const int cellHeight = QFontMetrics(platform::internal::QtFontOf(cell)).height();
        EXPECT_LE(cellHeight, height);
        EXPECT_GE(cellHeight, height - 1);
        EXPECT_LT(platform::internal::QtFontOf(cell).pixelSize(), height);
        DeleteObject(character);
        DeleteObject(cell);
    }
}

// A settings file may ask for a 30000-point text; realising a font that size
// would stall layout, so sizes are capped far above anything the program draws.
TEST(FontTest, HugeHeightsAreCappedAt2048Pixels)
{
    gdi_test::EnsureApplication();
    const HangGuard guard("realising fonts of huge heights");
    // One step past the cap, the ends of the 16-bit range and values beyond it, each with both
    // signs.
    for (int height : {-2049, -40000, -32767, 2049, 40000, 32767}) {
        SCOPED_TRACE(height);
        HFONT font = makeFont(height, "MS Sans Serif");
        // For positive heights the cap bounds the cell and the pixel size comes out smaller, so
        // only a range is checked here.
        const int pixels = platform::internal::QtFontOf(font).pixelSize();
        EXPECT_LE(pixels, 2048);
        EXPECT_GT(pixels, 1000) << "still a very large font";
        DeleteObject(font);
    }
    // The cap itself is still allowed: −2048 gives exactly 2048.
    HFONT largest = makeFont(-2048, "MS Sans Serif");
    EXPECT_EQ(platform::internal::QtFontOf(largest).pixelSize(), 2048);
    DeleteObject(largest);
}

TEST(FontTest, WeightAndItalicAreKept)
{
    gdi_test::EnsureApplication();
    HFONT bold = makeFont(11, "MS Sans Serif", FW_BOLD);
    // FW_DONTCARE must give a normal weight, and an italic of 0 an upright font.
    HFONT normal = makeFont(11, "MS Sans Serif", FW_DONTCARE);
    HFONT italic = makeFont(-16, "Times New Roman", FW_NORMAL, 1);
    EXPECT_TRUE(QFontInfo(platform::internal::QtFontOf(bold)).bold());
    EXPECT_FALSE(QFontInfo(platform::internal::QtFontOf(normal)).bold());
    EXPECT_TRUE(QFontInfo(platform::internal::QtFontOf(italic)).italic());
    EXPECT_FALSE(QFontInfo(platform::internal::QtFontOf(normal)).italic());
    for (HFONT f : {bold, normal, italic})
        DeleteObject(f);
}

// A null handle stands for the system font, which is bold. Its height grows with the resolution:
// 16 pixels at 96 per inch are 16 × 300 / 96 = 50 at 300, so the printer's font keeps its size on
// paper.
TEST(FontTest, SystemFontFollowsTheResolution)
{
    gdi_test::EnsureApplication();
    const QFont screen = platform::internal::QtFontOf(nullptr);
    const QFont printer = platform::internal::QtFontOf(nullptr, 300);
    EXPECT_TRUE(QFontInfo(screen).bold());
    EXPECT_LE(QFontMetrics(screen).height(), 16);
    EXPECT_GE(QFontMetrics(printer).height(), 48);
    EXPECT_LE(QFontMetrics(printer).height(), 50);
}

}  // namespace
