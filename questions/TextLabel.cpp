#include "questions/TextLabel.h"

#include "data/Fields.h"
#include "data/Settings.h"
#include "platform/Gdi.h"
#include "questions/LabelMarkup.h"

#include <algorithm>

namespace {

// Entry 0 serves ordinary runs without a face of their own, entry 1 Symbol runs.
constexpr const char* LABEL_FACES[2] = {"Times New Roman", "Symbol"};

bool hasText(const char* text)
{
    return text && text[0] != '\0';
}

}  // namespace

TextLabel::~TextLabel()
{
    freeString(text_);
    freeString(faceName_);
}

void TextLabel::setText(const char* text)
{
    if (!text) {
        freeString(text_);
        text_ = nullptr;
        return;
    }
    text_ = assignString(text_, text);
}

void TextLabel::getText(char* buffer, int size) const
{
    if (!buffer || size <= 0) {
        return;
    }
    copyText(text_, buffer, static_cast<std::size_t>(size));
}

void TextLabel::setFont(const char* faceName, int pointSize)
{
    freeString(faceName_);
    faceName_ = dupString(faceName);
    pointSize_ = static_cast<std::int16_t>(pointSize);
}

int TextLabel::basePointSize() const
{
    return pointSize_ != 0 ? pointSize_ : fontSize;
}

HFONT TextLabel::createRunFont(HDC dc, std::uint8_t style) const
{
    const char* face = (style & STYLE_SYMBOL) ? LABEL_FACES[1] : (faceName_ ? faceName_ : LABEL_FACES[0]);
    const int size = runPointSize(basePointSize(), style);
    return CreateFont(-MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_DONTCARE,
                      (style & STYLE_ITALIC) ? 1 : 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, 0, face);
}

DWORD TextLabel::measureRun(HDC dc, const char* run, int length, std::uint8_t style) const
{
    HFONT font = createRunFont(dc, style);
    HGDIOBJ previous = SelectObject(dc, font);
    const DWORD extent = GetTextExtent(dc, run, length);
    SelectObject(dc, previous);
    DeleteObject(font);
    return extent;
}

void TextLabel::layout(HDC dc, const RECT& area)
{
    if (!hasText(text_)) {
        return;
    }
    int width = 0;
    WORD height = 0;
    LabelRuns runs(text_);
    LabelRun run;
    while (runs.next(run)) {
        const DWORD extent = measureRun(dc, run.text, run.length, run.style);
        width += LOWORD(extent);
        height = std::max(height, HIWORD(extent));
    }
    RECT measured;
    SetRect(&measured, area.left, area.top, area.left + width, area.top + height);
    RECT r;
    IntersectRect(&r, &measured, &area);
    setRect(r);
}

int TextLabel::baseline(HDC dc) const
{
    HFONT font = createRunFont(dc, 0);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    return metrics.tmAscent;
}

void TextLabel::paint(HDC dc, const RECT& update)
{
    RECT clip;
    if (isHidden() || !hasText(text_) || !IntersectRect(&clip, &update, &rect())) {
        return;
    }
    const int resolution = GetDeviceCaps(dc, LOGPIXELSY);
    const int drop = MulDiv(basePointSize() / 3, resolution, 72);
    int x = rect().left;
    LabelRuns runs(text_);
    LabelRun run;
    while (runs.next(run)) {
        if (clip.right <= x) {
            return;
        }
        HFONT font = createRunFont(dc, run.style);
        HGDIOBJ previous = SelectObject(dc, font);
        const int width = LOWORD(GetTextExtent(dc, run.text, run.length));
        RECT cell;
        SetRect(&cell, x, rect().top + ((run.style & STYLE_SUBSCRIPT) ? drop : 0), clip.right, clip.bottom);
        DrawText(dc, run.text, run.length, &cell, DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, previous);
        DeleteObject(font);
        x += width;
    }
}
