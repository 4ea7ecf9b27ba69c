// Message boxes: what a scripted answer is asked, and the real Qt message
// box with the program's caption, text, icon and button.
#include "WindowTestFixture.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace windowtest;
using platform::test::ModalKind;
using platform::test::ModalReply;
using platform::test::ModalRequest;

namespace {

class MessageBoxTest : public WindowTest {};

TEST_F(MessageBoxTest, ScriptedAnswerSeesTheRequestAsGiven)
{
    HWND owner = makeWindow();
    std::vector<ModalRequest> seen;
    platform::test::SetModalHandler([&seen](const ModalRequest& request) {
        seen.push_back(request);
        ModalReply reply;
        reply.result = 5;
        return reply;
    });
    EXPECT_EQ(MessageBox(owner, "Pole andmeid!", "Tabel", MB_OK | MB_ICONINFORMATION), 5);
    EXPECT_EQ(MessageBox(nullptr, "Mingi viga", nullptr, MB_ICONHAND), 5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(seen[0].text, "Pole andmeid!");
    EXPECT_EQ(seen[0].caption, "Tabel");
    EXPECT_EQ(seen[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(seen[0].owner, owner);
    EXPECT_EQ(seen[1].owner, nullptr);
    EXPECT_EQ(seen[1].caption, "Viga");  // a box without caption still has one
}

struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
};

// Reads the box on top once it is up and presses its button.
Shown showAndAnswer(HWND owner, const char* text, const char* caption, UINT flags)
{
    Shown shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown, &poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        poll.stop();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.format = box->textFormat();
        for (QAbstractButton* b : box->buttons())
            shown.buttons << b->text();
        box->buttons().constFirst()->click();
    });
    poll.start(1);
    EXPECT_EQ(MessageBox(owner, text, caption, flags), IDOK);
    return shown;
}

TEST_F(MessageBoxTest, RealBoxShowsTheProgramsWordsPlainly)
{
    HWND owner = makeWindow();
    ShowWindow(owner, SW_SHOW);
    struct Case {
        UINT flags;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {{MB_ICONINFORMATION, QMessageBox::Information},
                          {MB_ICONHAND, QMessageBox::Critical},
                          {MB_ICONEXCLAMATION, QMessageBox::Warning},
                          {MB_OK, QMessageBox::NoIcon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const Shown shown = showAndAnswer(owner, "Esimene rida\r\n<b>teine</b> rida", "Programmi katsetajale", c.flags);
        EXPECT_EQ(shown.title, QStringLiteral("Programmi katsetajale"));
        EXPECT_EQ(shown.text, QStringLiteral("Esimene rida\n<b>teine</b> rida"));
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
    }
    // An older file's text, not UTF-8, is read as Windows-1252.
    EXPECT_EQ(showAndAnswer(nullptr, "T\xf5rge", "Viga", MB_ICONHAND).text, QStringLiteral("Tõrge"));
}

}  // namespace
