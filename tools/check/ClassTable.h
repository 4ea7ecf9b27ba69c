// The class table in the forms a teacher takes it: tab-separated text for
// scripts, CSV for any spreadsheet and an .xlsx workbook.
#pragma once

#include "tools/check/ClassResults.h"

#include <string>
#include <vector>

struct TableCell {
    std::string text;
    bool number = false;  // a whole number, written as one where the form has numbers
};

// The column names, then one row per record.
std::vector<std::vector<TableCell>> classTableCells(const ClassResults& results);
// Tab-separated, LF line ends; a tab or line break inside a cell becomes a blank.
std::string classTableTsv(const ClassResults& results);
// UTF-8 with a byte-order mark, ';' between fields, CR LF line ends, text
// cells safe in spreadsheets.
std::string classTableCsv(const ClassResults& results);
// Sheet "Tulemused" the class table (numbers as numbers, a frozen header row,
// widths that fit), sheet "Küsimused" one row per question with the share of
// right answers. Written whole or not at all: false with why in error.
bool writeClassWorkbook(const ClassResults& results, const std::string& path, std::string& error);
