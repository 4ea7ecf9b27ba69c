// Inside the layer only: the widgets of a window that the program paints.
// A top-level window is a frame holding its menu bar, its client area and
// its own scroll bars; the client area shows the window's backing image.
#pragma once

#include "platform/Types.h"

#include <QWidget>

class QMenuBar;

namespace platform::internal {

struct Window;

// Shows the window's backing image; the program draws into the image only.
class ClientArea : public QWidget {
public:
    ClientArea(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // WM_MOUSEWHEEL to the window, also for the wheel over child controls
    // that have no use for it (edits, buttons); a sideways turn counts as one
    // with Shift held.
    void wheelEvent(QWheelEvent* event) override;

private:
    HWND window_;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(HWND window, QWidget* owner, Qt::WindowFlags flags);
    void setMenuBar(QMenuBar* menuBar) { menuBar_ = menuBar; }
    QMenuBar* menuBar() const { return menuBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    HWND window_;
    QMenuBar* menuBar_ = nullptr;
};

// Places menu bar, client area and scroll bars inside the frame, then
// reports a changed client size (UpdateClientSize).
void LayoutFrame(HWND window);
// Resizes the backing image to the client area, invalidates what the
// window's class asks for, and sends WM_SIZE when the size changed.
void UpdateClientSize(HWND window);
// The logical size of the client area as it stands now.
QSize ClientSizeOf(const Window& window);
// Reallocates the backing image when the client area's size or pixel ratio
// no longer match it; keeps the pixels that still fit. True when it changed.
bool FitBackingImage(Window& window);

}  // namespace platform::internal
