// The "STATIC" control: a label of a dialog. '&' marks a mnemonic in the
// classic label; here it is left out of the text shown, "&&" shows one '&'.
#include "platform/qt/Controls.h"

#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QLabel>

namespace platform::internal {

namespace {

constexpr DWORD SS_CENTER = 0x0001;
// The low four bits hold one number, not separate flags, so a style is masked before it is
// compared; a type other than centre or right falls to left alignment.
constexpr DWORD SS_TYPE = 0x0F;

Qt::Alignment alignmentOf(DWORD style)
{
    switch (style & SS_TYPE) {
    case SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

// An '&' with a character after it is skipped and that character copied unexamined, so "A&&B &C"
// gives "A&B C". A lone '&' at the end is dropped.
QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown.append(text[i]);
    }
    return shown;
}

QWidget* CreateStaticWidget(Window& window, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // QLabel would otherwise guess the format, and a text with tags in it could be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignmentOf(window.style));
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    label->setFont(QtFontOf(nullptr));
    return label;
}

// buildDialog passes the item just before the control. The buddy link lets Qt's accessibility name
// an edit or combo box after its label.
void LabelByPreviousText(HWND previous, HWND control)
{
    const Window* label = FindWindowObject(previous);
    const Window* field = FindWindowObject(control);
    if (label == nullptr || field == nullptr || label->kind != WindowKind::Static || field->widget == nullptr)
        return;
    if (field->kind != WindowKind::Edit && field->kind != WindowKind::ComboBox)
        return;
    static_cast<QLabel*>(label->widget)->setBuddy(field->widget);
}

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->kind != WindowKind::Static)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT:
        // The stored text keeps its ampersands; the widget alone gets the stripped form. An lParam
        // of 0 clears both.
        w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        static_cast<QLabel*>(w->widget)->setText(WithoutMnemonics(TextFromBytes(w->text.c_str())));
        return TRUE;
    case WM_SETFONT:
        return DefControlProc(window, message, wParam, lParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace platform::internal
