// Inside the layer only: what the controls tell the accessibility part.
#pragma once

#include "platform/Types.h"

#include <QAccessible>

class QObject;
class QString;
class QWidget;

namespace platform::internal {

// Gives client areas and owner-drawn buttons their interfaces; once,
// before the first of them is asked for.
void InstallAccessibility();
// An owner-drawn button is a check box there: its state is kept here and
// every change reported, as is every change of its text (its name).
void SetButtonChecked(HWND button, bool checked);
bool IsButtonChecked(HWND button);
void ReportNameChanged(HWND control);

// A client area's controls are named when the program describes its view;
// one read before that describes it first.
void RefreshStaleView(const QWidget* area);
// An edit's interface of our own (AccessibleEdit.cpp); null for a widget
// that is not an edit control's.
QAccessibleInterface* MakeEditAccessible(QObject* edit);
// While it lives, the program's change of an edit's text is not told as
// typing would be: a screen reader takes a caret moving in a field about to
// get the focus for the focus itself, and then never reads out the field.
class QuietEditText {
public:
    explicit QuietEditText(const QWidget* edit);
    ~QuietEditText();
    QuietEditText(const QuietEditText&) = delete;
    QuietEditText& operator=(const QuietEditText&) = delete;

private:
    const QWidget* previous_;
};
// The unit of text that holds offset by boundary; empty at the end of the
// text, the whole text for lines and anything larger.
void TextUnitAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
                int* end);

}  // namespace platform::internal
