/*
 * Turns a device context's resolution into a margin-inset area and three fonts, then measures,
 * breaks and draws text on that same context, so a derived page must select a font before it
 * breaks or draws lines.
 */
#include "app/PrintedPage.h"

#include "elements/Colours.h"
#include "platform/Gdi.h"
#include "sheets/MarkupLines.h"

#include <algorithm>

namespace {

constexpr int MARGIN_TENTHS_MM = 150;
constexpr int TITLE_POINTS = 14;
constexpr const char* FACE = "Arial";

HFONT makeFont(HDC dc, int points, int weight)
{
    // The negative height asks for character height without internal leading: 14 points at 600 dpi
    // gives -117.
    return CreateFont(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, weight, 0, 0, 0,
                      ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, FACE);
}

}  // namespace

PrintedPage::PrintedPage(HDC dc, int textPoints) : dc_(dc)
{
    // An inch is 254 tenths of a millimetre, so 150 at 600 dpi gives 354 pixels, counted from the
    // edge of the printable area.
    const int marginX = MulDiv(GetDeviceCaps(dc, LOGPIXELSX), MARGIN_TENTHS_MM, 254);
    const int marginY = MulDiv(GetDeviceCaps(dc, LOGPIXELSY), MARGIN_TENTHS_MM, 254);
    SetRect(&area_, marginX, marginY, GetDeviceCaps(dc, HORZRES) - marginX,
            GetDeviceCaps(dc, VERTRES) - marginY);
    titleFont_ = makeFont(dc, TITLE_POINTS, FW_BOLD);
    textFont_ = makeFont(dc, textPoints, FW_NORMAL);
    boldFont_ = makeFont(dc, textPoints, FW_BOLD);
    SetBkColor(dc, WHITE_COLOUR);
    SetTextColor(dc, RGB(0, 0, 0));
}

PrintedPage::~PrintedPage()
{
    // Only the fonts are released; the device context stays the caller's.
    DeleteObject(titleFont_);
    DeleteObject(textFont_);
    DeleteObject(boldFont_);
}

int PrintedPage::lineHeight(HFONT font) const
{
    HGDIOBJ previous = SelectObject(dc_, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc_, &metrics);
    // Restores the caller's font, since brokenLines and drawLine use whichever is selected.
    SelectObject(dc_, previous);
    return metrics.tmHeight + metrics.tmHeight / 4;
}

std::vector<std::string> PrintedPage::brokenLines(const std::string& text, int width) const
{
    // A zero or negative width is raised to one pixel.
    return breakMarkupLines(text.c_str(), std::max(1, width), [this](const std::string& piece) {
        return static_cast<int>(LOWORD(GetTextExtent(dc_, piece.c_str(), static_cast<int>(piece.size()))));
    });
}

void PrintedPage::drawLine(const std::string& text, const RECT& box) const
{
    RECT at = box;
    // DT_NOPREFIX keeps an ampersand in the text as a printed character.
    DrawText(dc_, text.c_str(), -1, &at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
