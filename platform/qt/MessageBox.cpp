// Message boxes: a Qt message box with the program's caption, text, icon
// and the button "OK", or "Jah" and "Ei". The text is shown as it stands,
// never as markup, with long lines wrapped. A caption, a text or a button's
// word the installed catalogue holds (context "MessageBox") is shown in its
// language: one place for every fixed box of the program.
#include "platform/BoxText.h"
#include "platform/Dialogs.h"
#include "platform/Hooks.h"
#include "platform/Translation.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace platform::internal {

namespace {

constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_DEFMASK = 0x0F00;
const char* const DEFAULT_CAPTION = "Viga";
const char* const BOX_CONTEXT = "MessageBox";

QMessageBox::Icon iconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// Lines end in CR LF in the program's texts.
QString shownText(const std::string& text)
{
    QString shown = TextFromBytes(text.c_str());
    // Qt breaks lines at the LF alone, so the CR is removed to keep it out of the label.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

}  // namespace platform::internal

using namespace platform::internal;

int MessageBox(HWND owner, const char* givenText, const char* caption, UINT flags)
{
    const std::string translatedTitle =
        TranslatedText(BOX_CONTEXT, caption != nullptr ? caption : DEFAULT_CAPTION);
    const std::string translatedText = TranslatedText(BOX_CONTEXT, givenText);
    const char* title = translatedTitle.c_str();
    const char* text = givenText != nullptr ? translatedText.c_str() : nullptr;
    const std::string wrapped = wrapBoxText(text);
    platform::hooks::ModalRequest request;
    request.kind = platform::hooks::ModalKind::MessageBox;
    request.caption = title;
    request.text = text != nullptr ? text : "";
    request.shownText = wrapped;
    request.flags = flags;
    request.owner = owner;
    platform::hooks::ModalReply reply;
    if (AskModalHandler(request, &reply))
        return reply.result;

    const Window* w = FindWindowObject(TopLevelOf(owner));
    const bool yesNo = (flags & MB_TYPEMASK) == MB_YESNO;
    QMessageBox box(iconOf(flags), TextFromBytes(title), shownText(wrapped),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    w != nullptr ? w->widget : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // The text is wrapped between words already, to lines that fit any
    // screen; Qt's own narrower wrapping would break those lines again.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : box.text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        label->setMinimumWidth(widest + metrics.averageCharWidth());
    }
    const struct {
        QMessageBox::StandardButton button;
        const char* word;
    } words[] = {{QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Jah"}, {QMessageBox::No, "Ei"}};
    for (const auto& entry : words) {
        if (QAbstractButton* button = box.button(entry.button)) {
            button->setText(QString::fromStdString(TranslatedText(BOX_CONTEXT, entry.word)));
            button->setIcon(QIcon());  // the classic button shows its word only
        }
    }
    if (yesNo) {
        box.setDefaultButton((flags & MB_DEFMASK) == MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int pressed = box.exec();
    ActivateAfterModal(owner);
    if (!yesNo)
        return IDOK;
    return pressed == QMessageBox::Yes ? IDYES : IDNO;
}
