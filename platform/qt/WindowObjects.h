// Inside the layer only: the record behind a window handle, the window
// classes, and the table that turns handles into records.
//
// Handles are serial numbers, never addresses: a handle kept after its window
// was destroyed finds nothing instead of another window's memory.
#pragma once

#include "platform/Window.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::internal {

class ClientArea;
class FrameWidget;
class ScrollBarWidget;

// The predefined classes, and the two kinds of windows a program class gives.
enum class WindowKind {
    Frame,
    Canvas,
    Dialog,
    Edit,
    Button,
    ComboBox,
    ScrollBar,
    Static
};

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    bool predefined = false;
    HDC sharedDc = nullptr;  // CS_CLASSDC: one context for every window of the class
};

struct ScrollBarState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    bool shown = false;
    ScrollBarWidget* widget = nullptr;
};

// A device context drawing on a window's backing image, and its clip.
struct SurfaceUse {
    HDC dc = nullptr;
    std::optional<QRegion> clip;
};

struct DialogState;

struct Window {
    Window();
    ~Window();

    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WindowKind kind = WindowKind::Frame;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD id = 0;
    HWND parent = nullptr;       // child windows: the parent; top-level windows: the owner
    std::vector<HWND> children;  // in creation order, which is also the tab order
    std::string text;
    bool visible = false;
    bool enabled = true;
    bool destroying = false;

    QWidget* widget = nullptr;     // outermost widget: frame, control or canvas
    ClientArea* client = nullptr;  // where the program paints; null for predefined controls
    FrameWidget* frame = nullptr;  // top-level windows
    HMENU menu = nullptr;
    ScrollBarState bars[2];  // SB_HORZ, SB_VERT of the window itself

    // Backing store of the client area, in device pixels.
    QImage image;
    qreal pixelRatio = 1.0;
    QSize clientSize;  // logical size last reported with WM_SIZE
    QRegion updateRegion;
    bool erasePending = false;
    bool paintValidated = false;  // BeginPaint ran since the last WM_PAINT was sent
    std::vector<SurfaceUse> surfaces;
    int sharedDcUses = 0;  // GetDC of the class context not yet released

    std::unique_ptr<DialogState> dialog;
};

// Null for a handle that names no live window.
Window* FindWindowObject(HWND window);
// Every live window, in creation order.
std::vector<HWND> AllWindows();
bool IsChildOf(HWND ancestor, HWND window);
HWND TopLevelOf(HWND window);
// The window a widget of ours belongs to, or null.
HWND WindowOfWidget(const QObject* widget);
void AttachWidget(HWND window, QWidget* widget);
void DetachWidget(const QObject* widget);

// The predefined classes register themselves with this at start-up.
void RegisterPredefinedClass(const char* name, WNDPROC procedure, UINT style = 0);
WindowKind KindOfClass(const WindowClass& windowClass, DWORD style);

// WM_COMMAND with the control's identifier and a notification code to its parent.
void NotifyParent(HWND control, WORD code);

// After a modal window closed: the owner's top-level window (or, without
// one, the first visible top-level window) is active again and has Qt's
// keyboard focus, so that its menu keys work without a click even when no
// window manager hands the activation back.
void ActivateAfterModal(HWND owner);

// The width of a vertical scroll bar and the height of a horizontal one.
constexpr int SCROLL_BAR_SIZE = 17;

}  // namespace platform::internal
