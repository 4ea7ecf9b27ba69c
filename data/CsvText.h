// Cells of the CSV files the program writes for spreadsheets: the student's
// record and the class table. A spreadsheet reads a cell that begins with
// '=', '+', '-', '@', a tab or a carriage return as a formula, so such a text
// is written with a leading "'"; a cell that reads as a number stays as it is.
#pragma once

#include <string>
#include <string_view>

// Starts every CSV file, so that a spreadsheet reads it as UTF-8.
inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// Whether text is a plain number as a spreadsheet reads one: a sign, digits
// with one '.' or ',' among them, and a power of ten after 'e' or 'E'.
bool readsAsNumber(std::string_view text);
// text with a leading "'" when a spreadsheet would take it for a formula, and
// when it already begins with "'" before one of those characters or another
// "'", so that readSpreadsheetText gives back exactly text.
std::string spreadsheetText(std::string_view text);
// The inverse: one leading "'" taken away where spreadsheetText puts one.
std::string readSpreadsheetText(std::string_view cell);
// One field of a line separated by separator: spreadsheetText, then quoted
// with '"' (inner quotes doubled) when it holds the separator, a quote or a
// line break.
std::string csvField(std::string_view text, char separator);
