// An answer field: a borderless native edit inside a sunken frame drawn by
// the element. Leaving the field after typing asks the parent question item
// to check the answer; a rejected answer is replaced by the text the field
// had when it was entered.
#pragma once

#include "elements/ControlElement.h"

#include <string>

enum EditMode : std::int16_t {
    EDIT_WIDE = 0,      // 124 × 14, bold
    EDIT_NUMBER = 1,    // 56 × 14, bold
    EDIT_MANTISSA = 2,  // 40 × 14, bold
    EDIT_EXPONENT = 3,  // 28 × 12, normal weight
};

// Sent to the owner (the main window) by a field right after judging what
// the user typed, before the focus goes on: wParam is the field's window.
inline constexpr UINT UM_FIELDJUDGED = 1620;

// Size of the buffer getText fills: 63 characters and a terminator.
constexpr int EDIT_TEXT_MAX = 64;

class EditElement : public ControlElement {
public:
    explicit EditElement(std::int16_t mode);
    ~EditElement() override;

    std::int16_t create() override;
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;  // always 0x7FFF
    // The rectangle holds the window and a 2-pixel frame on every side.
    void layout(HDC dc, const RECT& area) override;
    void paint(HDC dc, const RECT& update) override;

    // A text the user changed is judged now, as leaving the field judges it
    // (a refused one is replaced by the saved text); false when it was refused.
    bool judge();
    // Null text or no window: nothing happens. Does not set the modify flag.
    void setText(const char* text);
    // Empty without a window; at most size − 1 bytes and a terminator.
    void getText(char* buffer, int size = EDIT_TEXT_MAX) const;
    // All the field holds, however long: an answer is judged and kept whole.
    std::string text() const;
    void setFont(HFONT font);
    // The user changed the text since it was last judged or set.
    bool modified() const;
    // A read-only field shows its text as before but takes no typing.
    void setReadOnly(bool readOnly);
    // The next layout makes the element at most rectWidth wide (frame
    // included), never wider than its mode; called again it may widen back.
    void limitWidth(int rectWidth);

    std::int16_t mode() const { return mode_; }
    const char* savedText() const { return savedText_; }

private:
    void onSetFocus();
    void onKillFocus();

    char* savedText_ = nullptr;
    std::int16_t mode_;
    int widthLimited_ = -1;  // the last limitWidth's window width; −1 without one
};
