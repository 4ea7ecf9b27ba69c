// What the program's own printed pages share: the printable area inside a
// margin, a title font and a text font in plain and bold, and texts broken
// to a width as the label markup breaks them.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class PrintedPage {
public:
    PrintedPage(HDC dc, int textPoints);
    ~PrintedPage();
    PrintedPage(const PrintedPage&) = delete;
    PrintedPage& operator=(const PrintedPage&) = delete;

protected:
    // A line of font with a quarter of its height between lines.
    int lineHeight(HFONT font) const;
    // text broken into lines of at most width in the font selected now.
    std::vector<std::string> brokenLines(const std::string& text, int width) const;
    // One line of text at the top left of box.
    void drawLine(const std::string& text, const RECT& box) const;

    HDC dc_;
    RECT area_{};
    HFONT titleFont_ = nullptr;
    HFONT textFont_ = nullptr;
    HFONT boldFont_ = nullptr;
    int y_ = 0;
};
