// Message boxes: what a scripted answer is asked, and the real Qt message
// box with the program's caption, text, icon and button.
#include "WindowTestFixture.h"

#include "platform/BoxText.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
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
    // While this handler is set the reply stands in for a box, so no window waits for a click.
    platform::test::SetModalHandler([&seen](const ModalRequest& request) {
        seen.push_back(request);
        ModalReply reply;
        // An OK box by itself answers IDOK, which is 1, so a 5 coming back shows that the scripted
        // reply was passed through.
        reply.result = 5;
        return reply;
    });
    EXPECT_EQ(MessageBox(owner, "Pole andmeid!", "Tabel", MB_OK | MB_ICONINFORMATION), 5);
    EXPECT_EQ(MessageBox(nullptr, "Mingi viga", nullptr, MB_ICONHAND), 5);
    // Stops before the elements are read if a request did not arrive.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(seen[0].text, "Pole andmeid!");
    EXPECT_EQ(seen[0].caption, "Tabel");
    EXPECT_EQ(seen[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(seen[0].owner, owner);
    EXPECT_EQ(seen[1].owner, nullptr);
    EXPECT_EQ(seen[1].caption, "Viga");  // a box without caption still has one
}

// A copy of what the box showed, taken while it is open, since the checks run after it has closed.
struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    QString defaultButton;
    int width = 0;
    int result = 0;
};

// Reads the box on top once it is up and presses its button.
// Presses the button with the word press, or the first one.
Shown showAndAnswer(HWND owner, const char* text, const char* caption, UINT flags, const QString& press = {})
{
    Shown shown;
    // MessageBox does not return until the box is answered, so the reading has to be done by a
    // timer that runs inside the box's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown, &poll, &press] {
        // Empty until the box is up; the timer then simply tries again at the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped before the click, so a later tick cannot read or answer the box a second time.
        poll.stop();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.format = box->textFormat();
        shown.width = box->width();
        // A box need not have a default button; the text then stays empty.
        if (box->defaultButton() != nullptr)
            shown.defaultButton = box->defaultButton()->text();
        // Stays the choice when no button has the wanted text, as with the empty default of press.
        QAbstractButton* pressed = box->buttons().constFirst();
        for (QAbstractButton* b : box->buttons()) {
            shown.buttons << b->text();
            if (b->text() == press)
                pressed = b;
        }
        // The click ends the box, so everything has to be read before it.
        pressed->click();
    });
    poll.start(1);
    // The lambda holds references to locals of this function. That works because the call blocks
    // and the timer has gone when the function returns.
    shown.result = MessageBox(owner, text, caption, flags);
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
    // MB_OK is 0, so the last row is the case with no icon flag at all.
    const Case cases[] = {{MB_ICONINFORMATION, QMessageBox::Information},
                          {MB_ICONHAND, QMessageBox::Critical},
                          {MB_ICONEXCLAMATION, QMessageBox::Warning},
                          {MB_OK, QMessageBox::NoIcon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The text carries a Windows line end and a tag: \r\n has to become a single \n, and the
        // tag has to stay visible as written, which is why the format is checked too.
        const Shown shown =
            showAndAnswer(owner, "Esimene rida\r\n<b>teine</b> rida", "Programmi katsetajale", c.flags);
        EXPECT_EQ(shown.title, QStringLiteral("Programmi katsetajale"));
        EXPECT_EQ(shown.text, QStringLiteral("Esimene rida\n<b>teine</b> rida"));
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(shown.result, IDOK);
    }
    // An older file's text, not UTF-8, is read as Windows-1252.
    EXPECT_EQ(showAndAnswer(nullptr, "T\xf5rge", "Viga", MB_ICONHAND).text, QStringLiteral("Tõrge"));
}

TEST_F(MessageBoxTest, RealBoxAsksJahOrEiWithEiReadyForReturn)
{
    HWND owner = makeWindow();
    ShowWindow(owner, SW_SHOW);
    // MB_DEFBUTTON2 makes the second button of the Yes/No pair the default, so Return answers Ei
    // and deletes nothing by accident.
    const UINT flags = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    const struct {
        const char* press;
        int result;
    } cases[] = {{"Jah", IDYES}, {"Ei", IDNO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        const Shown shown = showAndAnswer(owner, "Vastused kustuvad. Kas jätkata?", "Vastused", flags,
                                          QString::fromUtf8(c.press));
        QStringList buttons = shown.buttons;
        // The order of the buttons depends on the platform's style, so the texts are sorted before
        // they are compared.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Ei"), QStringLiteral("Jah")}));
        EXPECT_EQ(shown.defaultButton, QStringLiteral("Ei"));
        EXPECT_EQ(shown.icon, QMessageBox::Question);
        EXPECT_EQ(shown.result, c.result);
    }
}

// A series line of a thousand characters without a blank would make the box
// as wide as the screen and more.
TEST_F(MessageBoxTest, RealBoxWrapsALongLineAndStaysNarrow)
{
    HWND owner = makeWindow();
    ShowWindow(owner, SW_SHOW);
    // Without a blank there is no place for an ordinary word wrap to break the line.
    const std::string line(1000, 'x');
    const std::string text = "Rida 3: Andmed vigased\n" + line;
    const Shown shown = showAndAnswer(owner, text.c_str(), "Andmed vigased", MB_ICONHAND);
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    // The short first line stays one line. The second is cut into pieces of at most
    // BOX_LINE_CHARACTERS, and the number of pieces stops at BOX_LINES_PER_LINE.
    EXPECT_EQ(lines.size(), 1 + BOX_LINES_PER_LINE);
    for (const QString& l : lines)
        EXPECT_LE(l.size(), BOX_LINE_CHARACTERS);
    // The ellipsis at the end shows the reader that the rest of the line was left out.
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    // The limit is measured in the application's font, so it follows the machine's fonts: the box
    // has to be narrower than 120 letters x, where the unwrapped line has 1000.
    const int wide = QFontMetrics(QApplication::font()).horizontalAdvance(QString(120, QLatin1Char('x')));
    EXPECT_LT(shown.width, wide) << "the box grew with the line";
}

}  // namespace
