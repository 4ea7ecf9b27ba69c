// An edit's interface for screen readers. Qt's own for a line edit reports
// text attributes as empty runs, which a screen reader here joins and then
// reads the text one character short, and it never returns from
// text-at-offset by words at the end of the text. This one covers the whole
// text with one run of attributes and finds its boundaries itself, in steps
// that always end.
#include "platform/qt/AccessibleInternal.h"

#include "platform/qt/WindowObjects.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace platform::internal {

namespace {

// Needs 0 <= at < text.size(), since QString::at has no defined result outside that range. The
// callers below check the offset against the length first.
bool isSpace(const QString& text, int at)
{
    return text.at(at).isSpace();
}

// A word runs from its first non-blank character to the next word's first.
bool isWordStart(const QString& text, int at)
{
    return !isSpace(text, at) && (at == 0 || isSpace(text, at - 1));
}

}  // namespace

// The unit of text that holds offset; empty at the end of the text.
void TextUnitAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start, int* end)
{
    // Works in three steps: clamp the offset, choose the boundary, write both outputs. Every path
    // sets *start and *end with 0 <= *start <= *end <= length, so callers can pass them straight
    // to mid().
    const int length = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, length);
    switch (boundary) {
    case QAccessible::CharBoundary:
        *start = offset;
        *end = offset;
        // A character outside the basic plane takes two QChars. With the offset on its first half,
        // both go into one unit, so the reader never gets that half alone.
        if (offset < length)
            *end = offset + (text.at(offset).isHighSurrogate() && offset + 1 < length ? 2 : 1);
        return;
    case QAccessible::WordBoundary: {
        *start = offset;
        *end = offset;
        // This also covers empty text, and it must come before the scans, which would otherwise
        // read text.at(length).
        if (offset == length)
            return;
        int first = offset;
        // Blanks belong to the word before them: in "ab  cd", offset 3 walks back to 0 and on to
        // 4, giving "ab  ". Blanks at the very start have no word before them, so the walk stops
        // at 0 and they form a unit of their own.
        while (first > 0 && !isWordStart(text, first))
            --first;
        // Starting one past the offset makes the unit at least one character long, so a caller
        // that goes on from *end always moves forward.
        int next = offset + 1;
        while (next < length && !isWordStart(text, next))
            ++next;
        *start = first;
        *end = next;
        return;
    }
    // Here the offset plays no part, so even the end of the text gives the whole text rather than
    // an empty unit.
    default:
        // One line, one sentence, one paragraph: the whole text.
        *start = 0;
        *end = length;
        return;
    }
}

namespace {

// The one edit whose text interface is withheld, or null for none. It is returned by reference so
// that QuietEditText can assign to it, and it is only compared by address.
const QWidget*& quietEdit()
{
    static const QWidget* edit = nullptr;
    return edit;
}

// Keeps no copy of the text: each call reads the QLineEdit afresh, so offsets always refer to its
// present contents.
class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The unchecked cast holds because MakeEditAccessible constructs this class only from a
    // QLineEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // The cast to QAccessibleTextInterface is needed because the result is a void*: that base lies
    // at another address than the first one, and Qt casts the pointer back without adjusting it.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Without a text interface the bridge drops the edit's text and
        // caret events: see QuietEditText.
        if (type == QAccessible::TextInterface)
            return quietEdit() == widget() ? nullptr : static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The refresh has to come before the base class works out the answer below. A value needs
        // none, as it comes straight from the edit.
        if (t == QAccessible::Name || t == QAccessible::Description)
            RefreshStaleView(widget()->parentWidget());
        switch (t) {
        case QAccessible::Value:
            return edit()->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        return s;
    }

    // Text
    QString text(int startOffset, int endOffset) const override
    {
        // Clamping first keeps the bounds of the second clamp in order. For "hello", (3, 99) gives
        // "lo", (4, 2) gives an empty string and (1, -1) gives "ello".
        const QString all = edit()->text();
        const int length = static_cast<int>(all.size());
        const int first = std::clamp(startOffset, 0, length);
        const int end = endOffset < 0 ? length : std::clamp(endOffset, first, length);
        return all.mid(first, end - first);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One run for the whole text: the text has one look throughout.
        const int length = characterCount();
        // An offset equal to the length is accepted, so a caret behind the last character still
        // gets the run.
        if (offset < 0 || offset > length) {
            *startOffset = -1;
            *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = length;
        return QStringLiteral("font-size:%1pt;").arg(edit()->font().pointSizeF());
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        const QString all = edit()->text();
        TextUnitAt(all, offset, boundary, startOffset, endOffset);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        const QString all = edit()->text();
        int start = 0;
        int end = 0;
        // Finds the unit at offset, then the one holding the character just before it. In "ab cd"
        // by words, offset 4 lies in 3..5, so offset 2 is looked up next and gives "ab ".
        TextUnitAt(all, offset, boundary, &start, &end);
        if (start == 0) {
            *startOffset = 0;
            *endOffset = 0;
            return QString();
        }
        TextUnitAt(all, start - 1, boundary, startOffset, endOffset);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        const QString all = edit()->text();
        const int length = static_cast<int>(all.size());
        int start = 0;
        int end = 0;
        TextUnitAt(all, offset, boundary, &start, &end);
        // Reached from the last unit, from the end of the text, and for every boundary that takes
        // the whole text as one unit.
        if (end >= length) {
            *startOffset = length;
            *endOffset = length;
            return QString();
        }
        TextUnitAt(all, end, boundary, startOffset, endOffset);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    // A line edit holds one selection at most, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int length = characterCount();
        const int first = std::clamp(startOffset, 0, length);
        // The lower bound is first, so a reversed range becomes empty instead of giving a negative
        // length. QLineEdit takes a start and a length: (2, 99) in "hello" becomes setSelection(2,
        // 3).
        const int end = std::clamp(endOffset, first, length);
        edit()->setSelection(first, end - first);
    }
    QRect characterRect(int offset) const override
    {
        const QString all = edit()->text();
        if (offset < 0 || offset >= all.size())
            return QRect();
        // The edits here have no frame and show their text from the left.
        const QFontMetrics metrics(edit()->font());
        const QRect inside = edit()->contentsRect();
        // The left edge is the width of all the text before the offset, measured in the edit's own
        // font.
        const int x = inside.left() + 2 + metrics.horizontalAdvance(all.left(offset));
        const QRect cell(x, inside.top(), metrics.horizontalAdvance(all.at(offset)), inside.height());
        // Screen readers work in screen coordinates, so the corner is mapped; the size stays as it
        // is.
        return QRect(edit()->mapToGlobal(cell.topLeft()), cell.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Moving the caret makes the edit scroll to it. The end goes first and the start last, so
        // the start is the one in view when the range is wider than the edit, and the caret stays
        // there.
        edit()->setCursorPosition(std::clamp(endIndex, 0, characterCount()));
        edit()->setCursorPosition(std::clamp(startIndex, 0, characterCount()));
    }
};

}  // namespace

// The former value is saved before the body overwrites it, so these objects can nest. They must be
// destroyed in the reverse order of their creation, or an outer edit's setting is lost.
QuietEditText::QuietEditText(const QWidget* edit) : previous_(quietEdit())
{
    quietEdit() = edit;
}

QuietEditText::~QuietEditText()
{
    quietEdit() = previous_;
}

// Returns null unless the object is a QLineEdit and is itself the widget of a window of kind Edit;
// a line edit that merely sits inside some other window is turned down. The caller receives a
// newly allocated object.
QAccessibleInterface* MakeEditAccessible(QObject* edit)
{
    auto* lineEdit = qobject_cast<QLineEdit*>(edit);
    const Window* w = FindWindowObject(WindowOfWidget(edit));
    if (lineEdit == nullptr || w == nullptr || w->widget != edit || w->kind != WindowKind::Edit)
        return nullptr;
    return new EditAccessible(lineEdit);
}

}  // namespace platform::internal
