/*
 * Translates a character position of the Symbol face into the Unicode character with the same
 * sign. A short list names the positions that differ from Latin-1; at compile time it is laid over
 * a table in which each position first stands for itself, and a lookup is then a single index into
 * that table. A result equal to the position therefore means that there is no separate sign, and
 * FontText relies on this to leave such characters as they were read.
 */
#include "platform/qt/FontSymbol.h"

#include <array>
#include <utility>

namespace platform::internal {

namespace {

// Only the positions whose sign differs from the same position in Latin-1.
// Parts of large brackets and arrow extenders take the Unicode pieces meant
// for them.
constexpr std::pair<unsigned char, char16_t> SYMBOL_SIGNS[] = {
    {0x22, u'∀'}, {0x24, u'∃'}, {0x27, u'∋'}, {0x2A, u'∗'}, {0x2D, u'−'}, {0x40, u'≅'},
    {0x41, u'Α'}, {0x42, u'Β'}, {0x43, u'Χ'}, {0x44, u'Δ'}, {0x45, u'Ε'}, {0x46, u'Φ'},
    {0x47, u'Γ'}, {0x48, u'Η'}, {0x49, u'Ι'}, {0x4A, u'ϑ'}, {0x4B, u'Κ'}, {0x4C, u'Λ'},
    {0x4D, u'Μ'}, {0x4E, u'Ν'}, {0x4F, u'Ο'}, {0x50, u'Π'}, {0x51, u'Θ'}, {0x52, u'Ρ'},
    {0x53, u'Σ'}, {0x54, u'Τ'}, {0x55, u'Υ'}, {0x56, u'ς'}, {0x57, u'Ω'}, {0x58, u'Ξ'},
    {0x59, u'Ψ'}, {0x5A, u'Ζ'}, {0x5C, u'∴'}, {0x5E, u'⊥'}, {0x60, u'‾'},
    {0x61, u'α'}, {0x62, u'β'}, {0x63, u'χ'}, {0x64, u'δ'}, {0x65, u'ε'}, {0x66, u'φ'},
    {0x67, u'γ'}, {0x68, u'η'}, {0x69, u'ι'}, {0x6A, u'ϕ'}, {0x6B, u'κ'}, {0x6C, u'λ'},
    {0x6D, u'μ'}, {0x6E, u'ν'}, {0x6F, u'ο'}, {0x70, u'π'}, {0x71, u'θ'}, {0x72, u'ρ'},
    {0x73, u'σ'}, {0x74, u'τ'}, {0x75, u'υ'}, {0x76, u'ϖ'}, {0x77, u'ω'}, {0x78, u'ξ'},
    {0x79, u'ψ'}, {0x7A, u'ζ'}, {0x7E, u'∼'},
    {0xA1, u'ϒ'}, {0xA2, u'′'}, {0xA3, u'≤'}, {0xA4, u'⁄'}, {0xA5, u'∞'}, {0xA6, u'ƒ'},
    {0xA7, u'♣'}, {0xA8, u'♦'}, {0xA9, u'♥'}, {0xAA, u'♠'}, {0xAB, u'↔'}, {0xAC, u'←'},
    {0xAD, u'↑'}, {0xAE, u'→'}, {0xAF, u'↓'}, {0xB2, u'″'}, {0xB3, u'≥'}, {0xB4, u'×'},
    {0xB5, u'∝'}, {0xB6, u'∂'}, {0xB7, u'•'}, {0xB8, u'÷'}, {0xB9, u'≠'}, {0xBA, u'≡'},
    {0xBB, u'≈'}, {0xBC, u'…'}, {0xBD, u'⏐'}, {0xBE, u'⎯'}, {0xBF, u'↵'},
    {0xC0, u'ℵ'}, {0xC1, u'ℑ'}, {0xC2, u'ℜ'}, {0xC3, u'℘'}, {0xC4, u'⊗'}, {0xC5, u'⊕'},
    {0xC6, u'∅'}, {0xC7, u'∩'}, {0xC8, u'∪'}, {0xC9, u'⊃'}, {0xCA, u'⊇'}, {0xCB, u'⊄'},
    {0xCC, u'⊂'}, {0xCD, u'⊆'}, {0xCE, u'∈'}, {0xCF, u'∉'}, {0xD0, u'∠'}, {0xD1, u'∇'},
    {0xD2, u'®'}, {0xD3, u'©'}, {0xD4, u'™'}, {0xD5, u'∏'}, {0xD6, u'√'}, {0xD7, u'⋅'},
    {0xD8, u'¬'}, {0xD9, u'∧'}, {0xDA, u'∨'}, {0xDB, u'⇔'}, {0xDC, u'⇐'}, {0xDD, u'⇑'},
    {0xDE, u'⇒'}, {0xDF, u'⇓'},
    {0xE0, u'◊'}, {0xE1, u'⟨'}, {0xE2, u'®'}, {0xE3, u'©'}, {0xE4, u'™'}, {0xE5, u'∑'},
    {0xE6, u'⎛'}, {0xE7, u'⎜'}, {0xE8, u'⎝'}, {0xE9, u'⎡'}, {0xEA, u'⎢'}, {0xEB, u'⎣'},
    {0xEC, u'⎧'}, {0xED, u'⎨'}, {0xEE, u'⎩'}, {0xEF, u'⎪'},
    {0xF1, u'⟩'}, {0xF2, u'∫'}, {0xF3, u'⌠'}, {0xF4, u'⎮'}, {0xF5, u'⌡'}, {0xF6, u'⎞'},
    {0xF7, u'⎟'}, {0xF8, u'⎠'}, {0xF9, u'⎤'}, {0xFA, u'⎥'}, {0xFB, u'⎦'}, {0xFC, u'⎫'},
    {0xFD, u'⎬'}, {0xFE, u'⎭'},
};

// The identity values go in first and the listed signs replace them: 0x61 ends as 'α', while 0x31,
// which is not listed, stays '1'. If a position were listed twice, the later entry would win.
constexpr std::array<char16_t, 256> makeSymbolTable()
{
    std::array<char16_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<char16_t>(i);
    for (const auto& [position, sign] : SYMBOL_SIGNS)
        table[position] = sign;
    return table;
}

// Being constexpr, the table is ready before any code runs, so text may be translated even while
// other files' static objects are initialised.
constexpr std::array<char16_t, 256> SYMBOL_TABLE = makeSymbolTable();

}  // namespace

// An unsigned char cannot exceed 255, so the index needs no check. A plain char should be
// converted first, as FontText does, where its value may be negative.
char16_t SymbolCharacter(unsigned char position)
{
    return SYMBOL_TABLE[position];
}

}  // namespace platform::internal
