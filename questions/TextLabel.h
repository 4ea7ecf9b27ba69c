// Every static text of the program, on screen and on paper: one line with
// the markup of LabelMarkup.h, measured in layout and drawn run by run in
// paint. Fonts are made for each run and deleted again; nothing is cached.
#pragma once

#include "elements/Element.h"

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
    // The text's colour; black unless set.
    void setColour(COLORREF colour) { colour_ = colour; }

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

    char* text_ = nullptr;
    char* faceName_ = nullptr;
    std::int16_t pointSize_ = 0;
    int fullWidth_ = 0;  // of the whole text, as last measured
    COLORREF colour_ = 0;
};
