// The right/wrong toggle of a numbered question: a 20 × 20 owner-drawn
// button showing a cell of the bitmap "CHKBOX". Marked means wrong; every
// change is reported to the main window, which keeps the score with it.
#pragma once

#include "elements/ControlElement.h"
#include "platform/Window.h"

#include <string>

class MarkButton : public ControlElement {
public:
    MarkButton() : ControlElement(KIND_MARK_BUTTON) {}
    // The number of its question names the button to a screen reader.
    explicit MarkButton(int question) : ControlElement(KIND_MARK_BUTTON), question_(question) {}

    // Also counts this question once with the main window.
    std::int16_t create() override;
    // The button grows with the font size setting; its picture is scaled to it.
    void layout(HDC dc, const RECT& area) override;
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Any nonzero value marks; a change is reported to the main window.
    // The question counts as answered from then until the next variant.
    void setMarked(int value);
    bool isMarked() const { return marked_ != 0; }
    // "1. küsimus: õige", "1. küsimus: vale" or "1. küsimus: vastamata", as a
    // screen reader reads the button ("Märk: …" without a question number).
    std::string stateName() const;

private:
    void applyMark(int value);
    // The button's text and check state say the mark to the accessibility service.
    void describeState() const;

    std::uint16_t onClick();
    std::uint16_t onDrawItem(const DRAWITEMSTRUCT& item) const;

    std::uint16_t marked_ = 0;
    bool answered_ = false;
    int question_ = 0;
};
