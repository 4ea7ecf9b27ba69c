// Inside the layer only: the predefined controls "EDIT", "BUTTON",
// "COMBOBOX", "SCROLLBAR" and "STATIC" as Qt widgets, and the procedures
// that answer their messages.
#pragma once

#include "platform/Types.h"

#include <QScrollBar>
#include <QString>

#include <string>

class QWheelEvent;
class QWidget;

namespace platform::internal {

struct Window;

// Registers the predefined classes and the dialog class.
void RegisterPredefinedClasses();
// The widget of a predefined control, a child of parent.
QWidget* CreateControlWidget(Window& window, QWidget* parent);
// Places a control: a drop-down combo box takes its closed height and keeps
// a taller height as the height of its list; a new SBS_RIGHTALIGN scroll
// bar takes the standard width at the right of the rectangle.
void PlaceControl(Window& window, int x, int y, int width, int height, bool creating);
// What every control answers alike (fonts, replayed input), and
// DefWindowProc for the rest.
LRESULT DefControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The control draws itself anew (an owner-drawn button asks its parent).
void InvalidateControl(Window& window);

// What a control wants from the keyboard, as the dialog manager asks it.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_BUTTON = 0x2000;  // a check box: Return presses the default button, not it
UINT DialogCodeOf(HWND window);
// Selects an edit's whole text, as the dialog manager does on Tab.
void SelectAllText(HWND window);

// Whether widget has the focus and got it from the keyboard (the style's
// condition for focus frames).
bool HasKeyboardFocus(const QWidget& widget);
// A dotted frame inset pixels inside the widget, in its text colour.
void DrawFocusFrame(QWidget& widget, int inset);

// The wheel's distance (120 a notch, away from the user > 0; a sideways
// wheel counts when there is no other); the event is taken.
int TakeWheelDistance(QWheelEvent& event);

// Scroll codes of the slider's actions and of keys; −1 when there is none.
int ScrollCodeOfAction(int action);
int ScrollCodeOfKey(WORD virtualKey);

// A scroll bar whose thumb moves only when the program sets it: every user
// action is reported as WM_VSCROLL or WM_HSCROLL with the classic code, and
// the thumb goes back to the program's position (a dragged thumb follows
// the mouse until it is let go, as the classic one does).
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(HWND notified, HWND control, Qt::Orientation orientation, QWidget* parent);
    void setProgramRange(int minimum, int maximum);
    int setProgramPosition(int position);  // clamped to the range; returns the old one
    int programPosition() const { return position_; }
    // Reports a code as the user's action would.
    void report(int code, int position);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The wheel scrolls by lines, as the arrows do, as many a notch as the
    // system's setting says (three).
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onAction(int action);

    HWND notified_;
    HWND control_;  // null for a window's own scroll bar
    int position_ = 0;
    bool dragged_ = false;
};

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

QWidget* CreateEditWidget(Window& window, QWidget* parent);
QWidget* CreateButtonWidget(Window& window, QWidget* parent);
QWidget* CreateComboBoxWidget(Window& window, QWidget* parent);
QWidget* CreateStaticWidget(Window& window, QWidget* parent);
// An owner-drawn button asks its parent for a whole new picture.
void RedrawButton(Window& window);

// As the user would: typing replaces an edit's text and sets its modify
// flag; choosing selects a combo box's item and reports the change.
void TypeIntoEdit(HWND edit, const QString& text);
void ChooseInComboBox(HWND combo, int index);

// A label's text as shown where '&' cannot mark a mnemonic: the single '&'
// goes, "&&" stays as one.
QString WithoutMnemonics(const QString& text);
// A dialog's text right before a field names it, as it stands before it on
// screen: the field is labelled by it for a screen reader.
void LabelByPreviousText(HWND previous, HWND control);

// Copies text into a caller's buffer of size bytes, never splitting a UTF-8
// sequence; returns the bytes copied without the terminator.
int CopyText(const std::string& text, char* buffer, int size);

}  // namespace platform::internal
