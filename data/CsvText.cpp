/*
 * Turns text into CSV fields and back. csvField sends its text through spreadsheetText and then
 * adds the CSV quotes; readSpreadsheetText undoes only the first of these steps, so the CSV quotes
 * must be off before it is called. Both directions test the character after a leading "'" with
 * protectedAfterQuote, and must go on sharing it to stay inverses.
 */
#include "data/CsvText.h"

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// After the protecting "'": what the reader strips it before.
bool protectedAfterQuote(char c)
{
    return startsFormula(c) || c == '\'';
}

}  // namespace

bool readsAsNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Set by digits on either side of the separator: "5." and ",5" pass, "-" and "." do not.
    bool digits = false;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i)
        digits = true;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i)
            digits = true;
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t start = i;
        for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        }
        if (i == start)
            return false;
    }
    // Anything left over makes it no number: "-5" passes, but "-5+A1" stops at the second sign and
    // so gets its "'".
    return i == text.size();
}

std::string spreadsheetText(std::string_view text)
{
    if (text.empty())
        return {};
    const bool formula = startsFormula(text[0]) && !readsAsNumber(text);
    // Without this, "'=1" would be written as it stands and read back as "=1"; it is written
    // "''=1".
    const bool quoted = text[0] == '\'' && text.size() > 1 && protectedAfterQuote(text[1]);
    if (formula || quoted)
        return "'" + std::string(text);
    return std::string(text);
}

std::string readSpreadsheetText(std::string_view cell)
{
    if (cell.size() > 1 && cell[0] == '\'' && protectedAfterQuote(cell[1]))
        cell.remove_prefix(1);
    return std::string(cell);
}

std::string csvField(std::string_view text, char separator)
{
    // The "'" goes in first, so that it ends up inside the quotes.
    const std::string safe = spreadsheetText(text);
    if (safe.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return safe;
    std::string quoted = "\"";
    for (char c : safe) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
