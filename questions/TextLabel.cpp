/*
 * Splits marked-up text into runs and measures or draws each in a font built from its style and
 * the label's face and size. Layout has to come first: it stores the rectangle cut to the area,
 * the text's uncut width and, for wrapping text, the line starts and line height. Painting relies
 * on these to decide whether to shorten a single line or where to begin the next one. A change of
 * text, font or wrapping therefore needs a new layout before the label is painted.
 */
#include "questions/TextLabel.h"

#include "data/Fields.h"
#include "data/LabelMarkup.h"
#include "data/Settings.h"
#include "elements/Colours.h"
#include "platform/Gdi.h"

#include <algorithm>

namespace {

// Entry 0 serves ordinary runs without a face of their own, entry 1 Symbol runs.
constexpr const char* LABEL_FACES[2] = {"Times New Roman", "Symbol"};

bool hasText(const char* text)
{
    return text && text[0] != '\0';
}

// Three bytes of UTF-8 for one character, hence the length 3 wherever it is measured or drawn.
constexpr const char* ELLIPSIS = "\xE2\x80\xA6";

// UTF-8 bytes after a character's first have the top bits 10: in CE 94 (Δ), 94 & C0 gives 80,
// while CE & C0 gives C0.
bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

COLORREF TextLabel::colour() const
{
    return noteColour_ ? colours().note : colours().text;
}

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

// The caller owns the font and deletes it. A symbol run takes the Symbol face even when the label
// has a face of its own.
HFONT TextLabel::createRunFont(HDC dc, std::uint8_t style) const
{
    const char* face = (style & STYLE_SYMBOL) ? LABEL_FACES[1] : (faceName_ ? faceName_ : LABEL_FACES[0]);
    const int size = runPointSize(basePointSize(), style);
    // A negative height asks for the character height without internal leading: 12 points at 96
    // dots per inch give -16.
    return CreateFont(-MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_DONTCARE,
                      (style & STYLE_ITALIC) ? 1 : 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DRAFT_QUALITY, 0, face);
}

// The width is in the result's low word, the height in the high one. The previous font goes back
// before the deletion, since GDI does not delete a font still selected into a device context.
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
    if (wrapping_) {
        layoutWrapped(dc, area);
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
    // Kept before the cut to the area, so that paint can tell that the text is wider than its
    // rectangle.
    fullWidth_ = width;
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

// Measures ever longer prefixes in the font already selected into dc, so the caller selects the
// run's font first. The result is 0 when not even the first character fits.
int TextLabel::fittingLength(HDC dc, const char* run, int length, int width) const
{
    const bool utf8 = isUtf8(run, static_cast<std::size_t>(length));
    int fitting = 0;
    while (fitting < length) {
        int next = fitting + 1;
        // Takes in the rest of a multi-byte character, so that a cut never falls inside it.
        while (utf8 && next < length && isContinuation(run[next])) {
            ++next;
        }
        if (LOWORD(GetTextExtent(dc, run, next)) > width) {
            break;
        }
        fitting = next;
    }
    return fitting;
}

// Uses the ordinary style whatever run was cut, matching the width paint sets aside for it.
void TextLabel::drawEllipsis(HDC dc, int x, const RECT& clip) const
{
    HFONT font = createRunFont(dc, 0);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT cell;
    SetRect(&cell, x, rect().top, clip.right, clip.bottom);
    DrawText(dc, ELLIPSIS, 3, &cell, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(font);
}

void TextLabel::paint(HDC dc, const RECT& update)
{
    RECT clip;
    if (isHidden() || !hasText(text_) || !IntersectRect(&clip, &update, &rect())) {
        return;
    }
    if (wrapping_) {
        paintWrapped(dc, clip);
        return;
    }
    const COLORREF previousColour = noteColour_ ? SetTextColor(dc, colours().note) : 0;
    const int resolution = GetDeviceCaps(dc, LOGPIXELSY);
    // How far subscripts are lowered: a third of the base size in whole points, then in pixels. 12
    // points at 96 dots per inch give 4 points, so 5 pixels.
    const int drop = MulDiv(basePointSize() / 3, resolution, 72);
    const bool cut = fullWidth_ > rect().right - rect().left;
    int room = rect().right;
    if (cut) {
        room -= LOWORD(measureRun(dc, ELLIPSIS, 3, 0));
    }
    int x = rect().left;
    LabelRuns runs(text_);
    LabelRun run;
    while (runs.next(run) && x < clip.right) {
        HFONT font = createRunFont(dc, run.style);
        HGDIOBJ previous = SelectObject(dc, font);
        int length = run.length;
        int width = LOWORD(GetTextExtent(dc, run.text, length));
        // The first run to pass room is the last one drawn. With 100 pixels, an ellipsis of 12 and
        // runs of 60 and 50, room ends at 88; the second run would reach 110, so it is cut to the
        // characters that fit in 28.
        const bool last = cut && x + width > room;
        if (last) {
            // In a rectangle narrower than the ellipsis room lies left of x; the width then counts
            // as 0.
            length = fittingLength(dc, run.text, length, std::max(0, room - x));
            width = LOWORD(GetTextExtent(dc, run.text, length));
        }
        RECT cell;
        SetRect(&cell, x, rect().top + ((run.style & STYLE_SUBSCRIPT) ? drop : 0), clip.right, clip.bottom);
        if (length > 0) {
            DrawText(dc, run.text, length, &cell, DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, previous);
        DeleteObject(font);
        x += width;
        if (last) {
            drawEllipsis(dc, x, clip);
            break;
        }
    }
    if (noteColour_)
        SetTextColor(dc, previousColour);
}

// Cuts each run where blanks begin or end: "ab  c" gives "ab", two blanks and "c". A run's end
// also ends a piece, so one word may span several. Pieces point into the run's characters instead
// of copying them.
std::vector<TextLabel::Piece> TextLabel::pieces(HDC dc) const
{
    std::vector<Piece> found;
    LabelRuns runs(text_);
    LabelRun run;
    while (runs.next(run)) {
        HFONT font = createRunFont(dc, run.style);
        HGDIOBJ previous = SelectObject(dc, font);
        int i = 0;
        while (i < run.length) {
            const bool blank = run.text[i] == ' ';
            int end = i;
            while (end < run.length && (run.text[end] == ' ') == blank) {
                ++end;
            }
            const int width = LOWORD(GetTextExtent(dc, run.text + i, end - i));
            found.push_back(Piece{run.text + i, end - i, run.style, blank, width});
            i = end;
        }
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    return found;
}

// Greedy: a line takes words while they fit; a break goes only where blanks
// stand, which stay at the end of the line they follow. A word is all the
// pieces between two blanks, whatever their styles ("(Δp)?" is one). A word
// wider than the whole line has a line of its own and is cut at the edge.
void TextLabel::layoutWrapped(HDC dc, const RECT& area)
{
    const std::vector<Piece> all = pieces(dc);
    lineHeight_ = 0;
    LabelRuns runs(text_);
    LabelRun run;
    while (runs.next(run)) {
        // The tallest run sets one height for all lines, which paintWrapped uses to step down.
        lineHeight_ = std::max<int>(lineHeight_, HIWORD(measureRun(dc, run.text, run.length, run.style)));
    }
    const int room = area.right - area.left;
    lineStarts_.assign(1, 0);
    int x = 0;
    int widest = 0;
    int lineEnd = 0;  // the width up to the line's last word, without blanks after it
    bool afterBlank = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Piece& p = all[i];
        int word = 0;
        // Looks ahead to the next blank, across runs, so that the whole word is weighed before its
        // first piece is placed.
        for (std::size_t j = i; !p.blank && j < all.size() && !all[j].blank; ++j) {
            word += all[j].width;
        }
        // Only a piece after a blank may start a line, so later pieces of a word stay with the
        // first. With room 100, x at 70 and a word of 20 + 15, 105 is too wide and the word moves
        // down whole.
        if (!p.blank && afterBlank && x > 0 && x + word > room) {
            widest = std::max(widest, lineEnd);
            lineStarts_.push_back(static_cast<int>(i));
            x = 0;
        }
        x += p.width;
        if (!p.blank) {
            // Blanks advance x but not this, so those left at a line's end do not widen the label.
            lineEnd = x;
        }
        afterBlank = p.blank;
    }
    widest = std::max(widest, lineEnd);
    fullWidth_ = widest;
    RECT measured;
    SetRect(&measured, area.left, area.top, area.left + widest,
            area.top + lineHeight_ * static_cast<int>(lineStarts_.size()));
    RECT r;
    IntersectRect(&r, &measured, &area);
    setRect(r);
}

// The line starts are indexes into the piece list, so pieces must split the text here exactly as
// it did at layout.
void TextLabel::paintWrapped(HDC dc, const RECT& clip)
{
    const std::vector<Piece> all = pieces(dc);
    const COLORREF previousColour = noteColour_ ? SetTextColor(dc, colours().note) : 0;
    const int drop = MulDiv(basePointSize() / 3, GetDeviceCaps(dc, LOGPIXELSY), 72);
    std::size_t line = 0;
    int x = rect().left;
    int top = rect().top;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (line + 1 < lineStarts_.size() && static_cast<int>(i) == lineStarts_[line + 1]) {
            ++line;
            x = rect().left;
            top += lineHeight_;
        }
        const Piece& p = all[i];
        // Pieces not drawn still advance x below, which keeps the later ones on their line in
        // place.
        if (!p.blank && x < clip.right && top < clip.bottom) {
            HFONT font = createRunFont(dc, p.style);
            HGDIOBJ previous = SelectObject(dc, font);
            RECT cell;
            // The cell reaches below the line by the drop, so that a lowered subscript is not
            // clipped at the line's bottom.
            SetRect(&cell, x, top + ((p.style & STYLE_SUBSCRIPT) ? drop : 0), clip.right,
                    std::min<int>(clip.bottom, top + lineHeight_ + drop));
            DrawText(dc, p.text, p.length, &cell, DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, previous);
            DeleteObject(font);
        }
        x += p.width;
    }
    if (noteColour_)
        SetTextColor(dc, previousColour);
}
