// The printed overview of a class's results: the class table, then a bar
// chart of the share of right answers per question with its number and
// text, so that the question the class did not understand shows at once.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class ClassResults;

// On a printer context whose document has started: as many pages as it takes.
void printClassResults(HDC dc, const ClassResults& results);
// The command line's print: the records of series judged and printed into
// the PDF file pdf without a window. 0, 1 when the PDF could not be written,
// 2 when the series does not load; faults of records are the checker's to tell.
int printClassResultsPdf(const std::string& pdf, const std::string& series,
                         const std::vector<std::string>& records);
