// Label texts as HTML for a web page that shows them as the program does:
// italic, raised and lowered runs in <i>, <sup> and <sub>, Symbol letters
// and older Windows-1252 letters as their Unicode characters, in UTF-8.
#pragma once

#include <string>

struct LabelHtml {
    std::string html;
    // False when a character had no form in a page (a control character, an
    // unassigned code): it stands as U+FFFD, so the caller should say so.
    bool whole = true;
};

// &, < and > become entities, and so do { and }, which a quiz system may
// take for the start of its own placeholders. A null text is empty.
LabelHtml labelHtml(const char* text);
