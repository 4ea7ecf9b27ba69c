// Message boxes: a Qt message box with the program's caption, text, icon
// and the button "OK". The text is shown as it stands, never as markup.
#include "platform/Dialogs.h"
#include "platform/TestSupport.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace platform::internal {

namespace {

constexpr UINT MB_ICONMASK = 0x00F0;
const char* const DEFAULT_CAPTION = "Viga";

QMessageBox::Icon iconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Lines end in CR LF in the program's texts.
QString shownText(const char* text)
{
    QString shown = TextFromBytes(text != nullptr ? text : "");
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

}  // namespace platform::internal

using namespace platform::internal;

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags)
{
    const char* title = caption != nullptr ? caption : DEFAULT_CAPTION;
    platform::test::ModalRequest request;
    request.kind = platform::test::ModalKind::MessageBox;
    request.caption = title;
    request.text = text != nullptr ? text : "";
    request.flags = flags;
    request.owner = owner;
    platform::test::ModalReply reply;
    if (AskModalHandler(request, &reply))
        return reply.result;

    const Window* w = FindWindowObject(TopLevelOf(owner));
    QMessageBox box(iconOf(flags), TextFromBytes(title), shownText(text), QMessageBox::Ok,
                    w != nullptr ? w->widget : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());  // the classic button shows its word only
    box.exec();
    ActivateAfterModal(owner);
    return IDOK;
}
