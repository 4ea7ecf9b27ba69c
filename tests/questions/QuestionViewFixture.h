// The real main window under the offscreen platform, with the layer's
// scripted answers for the open dialog and the message boxes, for the tests
// of the controls, the question view and the loader.
#pragma once

#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFixture.h"
#include "data/Settings.h"
#include "elements/EditElement.h"
#include "elements/PushButtonElement.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"
#include "questions/GivenList.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionItem.h"
#include "questions/QuestionList.h"
#include "questions/TextLabel.h"
#include "tree/Element.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace questions_test {

namespace test = platform::test;

inline std::string examplePath(const char* name)
{
    return std::string(TARMELIK_SOURCE_DIR) + "/examples/" + name;
}

// The program started as its entry does, in a 640 × 480 client area, with
// variant 1 of nothing: the first open dialog was cancelled.
class MainWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        answer = [this](const Request& request) {
            Reply reply;
            if (request.kind == test::ModalKind::OpenFile) {
                reply.cancel = openReply_.empty();
                reply.path = openReply_;
                return reply;
            }
            if (request.kind == test::ModalKind::MessageBox) {
                messages.push_back(request);
                if ((request.flags & 0x000F) == MB_YESNO) {
                    reply.result = yesNoReply;
                }
            }
            return reply;
        };
        ASSERT_TRUE(start());
        significantDigits = DEFAULT_SIGNIFICANT_DIGITS;
        fontSize = DEFAULT_FONT_SIZE;
        tableRuleInterval = DEFAULT_TABLE_RULE_INTERVAL;
        tolerancePercent = DEFAULT_TOLERANCE_PERCENT;
        decimalComma = 0;
        highContrast = -1;
        resizeClient(640, 480);
        messages.clear();
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        // The loader points new elements at the window that is gone now.
        currentOwner = nullptr;
        decimalComma = 0;
        highContrast = -1;
    }

    MainWindow& window() { return *mainWindow; }
    HWND handle() { return mainWindow->windowHandle(); }

    // Sets the client area's size; the window lays itself out. The size
    // MoveWindow takes is corrected by what the client area turns out to be.
    void resizeClient(int width, int height)
    {
        int outerWidth = width;
        int outerHeight = height;
        for (int attempt = 0; attempt < 4; ++attempt) {
            MoveWindow(handle(), 0, 0, outerWidth, outerHeight, TRUE);
            test::ProcessPendingMessages();
            RECT client;
            GetClientRect(handle(), &client);
            if (client.right == width && client.bottom == height) {
                return;
            }
            outerWidth += width - client.right;
            outerHeight += height - client.bottom;
        }
        ADD_FAILURE() << "the client area cannot be made " << width << " × " << height;
    }

    // Runs the options dialog, giving it these digits and this font size, and OK.
    void chooseOptions(const char* digits, const char* fontSize)
    {
        answer = [digits, fontSize](const Request& request) {
            if (request.kind == test::ModalKind::DialogBox) {
                SetDlgItemText(request.dialog, 101, digits);
                SetDlgItemText(request.dialog, 102, fontSize);
                test::PressDialogButton(request.dialog, IDOK);
            }
            return Reply{};
        };
        SendMessage(handle(), WM_COMMAND, CMD_OPTIONS, 0);
        test::ProcessPendingMessages();
    }

    std::string writeSeries(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = directory / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // The menu command "&Avame ruvask" with the dialog answering path.
    void openSeries(const std::string& path)
    {
        openReply_ = path;
        SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
        test::ProcessPendingMessages();
        openReply_.clear();
    }

    void openSeriesText(const std::string& text) { openSeries(writeSeries("series.rvk", text)); }

    // The message boxes shown since SetUp (or the last clear).
    std::vector<Request> messages;
    // What a box asking "Jah" or "Ei" is answered.
    int yesNoReply = IDYES;

private:
    std::string openReply_;
};

// The visual children of an element, in order.
inline std::vector<VisualElement*> visualChildrenOf(const Element& parent)
{
    std::vector<VisualElement*> children;
    for (VisualElement* child : visualChildren(parent)) {
        children.push_back(child);
    }
    return children;
}

inline std::vector<Element*> childrenOf(const Element& parent)
{
    std::vector<Element*> children;
    for (Element* child = parent.firstChild(); child; child = child->nextSibling()) {
        children.push_back(child);
    }
    return children;
}

inline std::string windowText(HWND window)
{
    char text[256] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

inline std::string textOf(const EditElement* edit)
{
    char text[EDIT_TEXT_MAX] = "";
    if (edit) {
        edit->getText(text);
    }
    return text;
}

inline std::string textOf(const TextLabel* label)
{
    return label && label->text() ? label->text() : "";
}

// The note beside the score for a text that is no number.
inline std::string unreadableNote(const std::string& typed)
{
    return "Arvu ei saa lugeda: " + typed + " — kirjutage näiteks 3,2e-5 või 3,2·10^-5";
}

// A loaded series seen through the seven children of the main window.
class SeriesTest : public MainWindowTest {
protected:
    Element* child(int index)
    {
        Element* c = window().firstChild();
        for (int i = 0; c && i < index; ++i) {
            c = c->nextSibling();
        }
        return c;
    }
    HeaderPanel* header() { return static_cast<HeaderPanel*>(child(1)); }
    GivenList* given() { return static_cast<GivenList*>(child(3)); }
    QuestionList* questions() { return static_cast<QuestionList*>(child(5)); }

    static std::vector<QuestionItem*> itemsOf(const Element* list)
    {
        std::vector<QuestionItem*> items;
        for (Element* c = list ? list->firstChild() : nullptr; c; c = c->nextSibling()) {
            if (c->kind() == KIND_QUESTION_ITEM) {
                items.push_back(static_cast<QuestionItem*>(c));
            }
        }
        return items;
    }
    std::vector<QuestionItem*> givenItems() { return itemsOf(given()); }
    std::vector<QuestionItem*> questionItems() { return itemsOf(questions()); }

    std::string scoreText() { return textOf(header()->scoreLabel()); }

    // Enters the field, types, and leaves it for the button "Arvuta".
    void typeAnswer(EditElement* edit, const char* text)
    {
        SetFocus(edit->window());
        test::ProcessPendingMessages();
        test::TypeText(edit->window(), text);
        SetFocus(header()->computeButton()->window());
        test::ProcessPendingMessages();
    }

    void scroll(WORD code, int position = 0)
    {
        SendMessage(handle(), WM_VSCROLL, code, MAKELPARAM(static_cast<WORD>(position), 0));
        test::ProcessPendingMessages();
    }

    // A key as the program's message loop takes it in the question view:
    // offered to the dialog manager first while keyboard navigation is on.
    void press(WORD key, bool shift = false)
    {
        test::PressKey(key, shift);
        test::ProcessPendingMessages([](MSG& msg) { return takeDialogMessage(msg); });
    }
};

}  // namespace questions_test
