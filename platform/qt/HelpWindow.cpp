// WinHelp: a help text shown formatted in a window of its own, which stays
// open beside the program while the user works.
#include "platform/qt/HelpWindow.h"

#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::internal {

namespace {

constexpr int HELP_WIDTH = 680;
constexpr int HELP_HEIGHT = 600;

struct HelpWindow {
    QPointer<QWidget> window;
    QTextBrowser* browser = nullptr;
};

HelpWindow& help()
{
    static HelpWindow& h = *new HelpWindow;  // the widget goes with its owner's frame
    return h;
}

// A window of its own that closes with the owner's frame.
QWidget* makeHelpWindow(QWidget* ownerFrame)
{
    auto* window = new QWidget(ownerFrame, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(HELP_WIDTH, HELP_HEIGHT);
    auto* layout = new QVBoxLayout(window);
    auto* browser = new QTextBrowser(window);
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(false);
    QFont font = browser->font();
    font.setPointSize(11);
    browser->setFont(font);
    layout->addWidget(browser);
    // The text takes the keys, so Page Down and the arrows scroll at once.
    browser->setFocus(Qt::OtherFocusReason);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* close = buttons->addButton(QStringLiteral("Sulge"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
    layout->addWidget(buttons);
    help().browser = browser;
    return window;
}

}  // namespace

QWidget* ShownHelpWindow()
{
    QWidget* window = help().window.data();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

QString ShownHelpText()
{
    QWidget* window = ShownHelpWindow();
    if (window == nullptr)
        return {};
    return window->windowTitle() + u'\n' + help().browser->toPlainText();
}

}  // namespace platform::internal

using namespace platform::internal;

BOOL WinHelp(HWND owner, const char* helpName, UINT command, DWORD /*data*/)
{
    HelpWindow& h = help();
    if (command == HELP_QUIT) {
        if (h.window != nullptr)
            h.window->close();
        return TRUE;
    }
    const HelpTemplate* text = helpName != nullptr ? FindHelpResource(helpName) : nullptr;
    if (text == nullptr || command != HELP_CONTENTS)
        return FALSE;
    // An open window keeps the place the user had scrolled to.
    if (h.window == nullptr) {
        const Window* w = FindWindowObject(owner);
        h.window = makeHelpWindow(w != nullptr ? static_cast<QWidget*>(w->frame) : nullptr);
        h.window->setWindowTitle(TextFromBytes(text->caption.c_str()));
        h.browser->setMarkdown(TextFromBytes(text->text.c_str()));
    }
    h.window->show();
    h.window->raise();
    h.window->activateWindow();
    return TRUE;
}
