// A visual element that owns one native child window of the main window.
// The window's control identifier is taken from the registry when the window
// is made, so the main window can hand its notifications back to the element.
#pragma once

#include "platform/Types.h"
#include "tree/Element.h"

class ControlElement : public VisualElement {
public:
    ~ControlElement() override;  // destroys the window

    // The window keeps its size; only its top-left follows the area.
    void layout(HDC dc, const RECT& area) override;
    // Asks the window to redraw itself (showing it once placed); draws nothing into dc.
    void paint(HDC dc, const RECT& update) override;
    // Both act only on a change of the hidden state; a hidden control is disabled.
    void show() override;
    void hide() override;
    // Move the window from where it actually is, keeping any offset from rect.
    void moveX(int dx) override;
    void moveY(int dy) override;

    HWND window() const { return window_; }
    std::int16_t width() const { return width_; }
    std::int16_t height() const { return height_; }

protected:
    explicit ControlElement(std::int16_t kind) : VisualElement(kind) {}

    // Creates the window at (0, 0) if there is none yet; records the size in
    // every case. Returns the window, null when it could not be made. A
    // control that does nothing for the keyboard is no tab stop.
    HWND createWindow(const char* className, int width, int height, DWORD style, bool tabStop = true);
    // The size the window takes at the next layout.
    void setWindowSize(int width, int height);
    // WM_SETFONT without redrawing, when the font differs from the last one sent.
    void sendFont(HFONT font);
    // Moves the window to (x, y) keeping its recorded size.
    void placeWindow(int x, int y, BOOL repaint);
    // The window is made without WS_VISIBLE and shown once its layout has
    // placed it, so that no control stands at (0, 0) meanwhile (a message
    // box of the load may be up and let the window paint).
    void showPlaced();

private:
    void moveWindowBy(int dx, int dy);

    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    HWND window_ = nullptr;
    bool placed_ = false;
    HFONT sentFont_ = nullptr;
};
