// Every static text of the program, on screen and on paper: one line with
// the markup of LabelMarkup.h, measured in layout and drawn run by run in
// paint. Fonts are made for each run and deleted again; nothing is cached.
#pragma once

#include <algorithm>

#include "tree/Element.h"

#include <vector>

class TextLabel : public VisualElement {
public:
    TextLabel() : VisualElement(KIND_TEXT_LABEL) {}
    ~TextLabel() override;

    // Null frees the text.
    void setText(const char* text);
    const char* text() const { return text_; }
    // Empty when there is no text; at most size − 1 bytes and a terminator.
    void getText(char* buffer, int size) const;
    // Null face: "Times New Roman"; size 0: the setting fontSize.
    void setFont(const char* faceName, int pointSize);
    // The text is drawn in the device context's colour (the look's text on
    // screen, black on paper), or, for the note, in the look's note colour.
    void setNoteColour(bool note) { noteColour_ = note; }
    COLORREF colour() const;
    // A wrapping label breaks its text at blanks onto as many lines as the
    // area's width needs, and grows downwards; it is never cut with "…".
    void setWrapping(bool wrapping) { wrapping_ = wrapping; }
    bool isWrapping() const { return wrapping_; }
    // Lines of the last layout; 1 for a label that does not wrap.
    int lineCount() const { return wrapping_ ? static_cast<int>(lineStarts_.size()) : 1; }
    // How much wider the text (its widest line) is than the rectangle it got
    // at the last layout; 0 when it is shown whole.
    int cutWidth() const { return std::max(0, fullWidth_ - (rect().right - rect().left)); }

    // The measured text's rectangle at the area's top left, cut to the area;
    // an empty text leaves the rectangle as it was.
    void layout(HDC dc, const RECT& area) override;
    // A text wider than its rectangle ends with "…" after its last whole
    // character that leaves room for it.
    void paint(HDC dc, const RECT& update) override;
    // From the top of the label to the baseline of its ordinary runs.
    int baseline(HDC dc) const;

private:
    int basePointSize() const;
    HFONT createRunFont(HDC dc, std::uint8_t style) const;
    // Width and height of a run in its own font.
    DWORD measureRun(HDC dc, const char* run, int length, std::uint8_t style) const;

    // The characters of run that fit in width pixels (whole characters only).
    int fittingLength(HDC dc, const char* run, int length, int width) const;
    void drawEllipsis(HDC dc, int x, const RECT& clip) const;

    // A word, or the blanks between words, within one run.
    struct Piece {
        const char* text;
        int length;
        std::uint8_t style;
        bool blank;
        int width;
    };
    void layoutWrapped(HDC dc, const RECT& area);
    void paintWrapped(HDC dc, const RECT& clip);
    std::vector<Piece> pieces(HDC dc) const;

    char* text_ = nullptr;
    char* faceName_ = nullptr;
    std::int16_t pointSize_ = 0;
    int fullWidth_ = 0;  // of the whole text, as last measured
    bool noteColour_ = false;
    bool wrapping_ = false;
    std::vector<int> lineStarts_;  // index of each line's first piece
    int lineHeight_ = 0;
};
