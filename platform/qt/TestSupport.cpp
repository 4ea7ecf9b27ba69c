// Test support: scripted answers to modal dialogs, the user's actions on
// controls, draining the queues, and pictures of windows.
#include "platform/TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DesktopPalette.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowKeyboard.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowQueue.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace platform::internal {

namespace {

// What the user sees of a window: the client area with its controls.
QImage pictureOf(HWND window)
{
    // The handle is looked up afresh, and an unknown window or one without a widget gives a null
    // image, which the callers test with isNull.
    const Window* w = FindWindowObject(window);
    if (w == nullptr || w->widget == nullptr)
        return {};
    // A window with a client area is grabbed without its frame, so the menu bar and the frame's
    // own scroll bars stay out of the picture.
    QWidget* shown = w->client != nullptr ? static_cast<QWidget*>(w->client) : w->widget;
    return shown->grab().toImage();
}

}  // namespace

}  // namespace platform::internal

using namespace platform::internal;

namespace platform::test {

void SetModalHandler(ModalHandler handler)
{
    hooks::SetModalHandler(std::move(handler));
}

void ClearModalHandler()
{
    hooks::SetModalHandler(nullptr);
}

void SetModuleFileNameForTest(const std::string& path)
{
    hooks::SetModuleFileName(path);
}

// Holds a value only while a test palette stands in for the desktop's.
std::optional<QPalette>& desktopBeforeTest()
{
    static std::optional<QPalette> palette;
    return palette;
}

void SetDesktopPaletteForTest(COLORREF ground, COLORREF text)
{
    const QColor g(GetRValue(ground), GetGValue(ground), GetBValue(ground));
    const QColor t(GetRValue(text), GetGValue(text), GetBValue(text));
    // Only the first of several calls in a row saves; a second save would take the test's own
    // palette for the desktop's.
    if (!desktopBeforeTest())
        desktopBeforeTest() = DesktopPalette();
    QPalette palette = ClassicPalette();
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, g);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, t);
    KeepDesktopPalette(palette);
}

// Without an earlier SetDesktopPaletteForTest this changes nothing. Emptying the store lets the
// next one save anew.
void RestoreDesktopPaletteForTest()
{
    if (desktopBeforeTest())
        KeepDesktopPalette(*desktopBeforeTest());
    desktopBeforeTest().reset();
}

void SetProcessEndForTest(void (*end)(int))
{
    hooks::SetProcessEnd(end);
}

void WatchAccessibleChanges(std::function<void(const AccessibleChange&)> watcher)
{
    hooks::WatchAccessibleChanges(std::move(watcher));
}

// Sent, not posted, so the dialog has handled the command on return. No button is looked up: a
// disabled or absent one does not stop it.
void PressDialogButton(HWND dialog, int id)
{
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED));
}

void TypeText(HWND edit, const char* text)
{
    TypeIntoEdit(edit, TextFromBytes(text != nullptr ? text : ""));
}

// Only posts the press and the release; they take effect once the queue is dispatched, as by
// ProcessPendingMessages.
void PressKey(WORD virtualKey, bool shift)
{
    PostKeyPress(virtualKey, shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void PressControlKey(WORD virtualKey)
{
    PostKeyPress(virtualKey, Qt::ControlModifier);
}

// With Alt the press is posted as WM_SYSKEYDOWN, the release still as WM_KEYUP.
void PressAltKey(WORD virtualKey)
{
    PostKeyPress(virtualKey, Qt::AltModifier);
}

void ClickButton(HWND button)
{
    const Window* w = FindWindowObject(button);
    if (w == nullptr || w->kind != WindowKind::Button || !IsWindowEnabled(button))
        return;
    // The press gives the button the focus, the release clicks it.
    SetFocus(button);
    // SetFocus sends messages whose handlers may destroy the button, so w is not used after it and
    // the handle is looked up again.
    if (const Window* still = FindWindowObject(button))
        static_cast<QAbstractButton*>(still->widget)->click();
}

void ChooseComboItem(HWND combo, int index)
{
    if (!IsWindowEnabled(combo))
        return;
    SetFocus(combo);
    ChooseInComboBox(combo, index);
}

void ProcessPendingMessages()
{
    // The explicit empty function selects the other overload.
    ProcessPendingMessages(std::function<bool(MSG&)>());
}

void ProcessPendingMessages(const std::function<bool(MSG&)>& preDispatch)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    QueuePump pump;
    // Two quiet rounds in a row: Qt's events of one round may post ours.
    constexpr int MAX_ROUNDS = 100000;
    // Counts rounds in a row that dispatched nothing. Rounds dispatching 3, 0, 2, 0, 0 messages
    // end after the fifth, since the 2 sets the count back to zero.
    int quiet = 0;
    for (int round = 0; quiet < 2 && round < MAX_ROUNDS; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Objects given to deleteLater outside a running event loop are not deleted by
        // processEvents, so their deletion is asked for by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Leaves before this round's dispatch, so messages still queued are not handled here.
        if (IsQuitPending())
            return;
        quiet = DispatchQueued(preDispatch) == 0 ? quiet + 1 : 0;
    }
}

bool SaveWindowImage(HWND window, const std::string& pngPath)
{
    const QImage picture = pictureOf(window);
    return !picture.isNull() && picture.save(QString::fromUtf8(pngPath.c_str()), "PNG");
}

COLORREF GetClientPixel(HWND window, int x, int y)
{
    const Window* w = FindWindowObject(window);
    const QImage picture = pictureOf(window);
    // RGB fills only the low 24 bits, so 0xFFFFFFFF cannot be mistaken for a pixel's colour, not
    // even white.
    if (w == nullptr || picture.isNull())
        return 0xFFFFFFFF;
    // x and y are logical, the picture is in device pixels: at a ratio of 1.5, x = 11 reads column
    // 16.
    const qreal ratio = picture.devicePixelRatio();
    const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    if (!picture.rect().contains(at))
        return 0xFFFFFFFF;
    const QRgb pixel = picture.pixel(at);
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
               static_cast<BYTE>(qBlue(pixel)));
}

std::string HelpWindowText()
{
    return BytesFromText(ShownHelpText());
}

bool SaveHelpWindowImage(const std::string& pngPath)
{
    QWidget* window = ShownHelpWindow();
    return window != nullptr && window->grab().toImage().save(QString::fromUtf8(pngPath.c_str()), "PNG");
}

}  // namespace platform::test
