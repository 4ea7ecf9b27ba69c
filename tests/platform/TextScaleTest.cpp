// The texts the layer draws itself grow with the text scale: a dialog built
// on the system font (its dialog units, labels, fields, check boxes and
// buttons) and the menu bar, and no text of a dialog is cut at twice the size.
#include "WindowTestFixture.h"

#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/TextScale.h"
#include "platform/qt/WindowObjects.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

using namespace windowtest;
using platform::test::ModalReply;
using platform::test::ModalRequest;

namespace {

// Answers FALSE to every message, which in a dialog procedure means "not handled", so the dialog
// shows its template as it stands.
BOOL quietProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// What one showing of the dialog measured. The zeros stay if the modal handler never ran or met no
// label, and the first test asserts against them before it compares.
struct Seen {
    int dialogWidth = 0;
    int labelHeight = 0;
    std::vector<std::string> cut;  // texts wider than their control
};

class TextScaleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The options dialog's rows: the longest label, a field with its
        // unit, the check boxes and the buttons, on the system font.
        DialogTemplate dialog{"Valikud", 10, 10, 145, 138, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              "",        0,  {}};
        dialog.items = {
            {"STATIC", "Joonte tihedus tabelis:", -1, 20, 43, 78, 8, SS_LEFT},
            {"EDIT", "", 103, 103, 41, 16, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
            {"STATIC", "pt", -1, 122, 29, 9, 8, SS_LEFT},
            {"BUTTON", "Kü&mnendkoma", 106, 20, 71, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
            {"BUTTON", "&Kõrge kontrast", 107, 20, 83, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
            {"BUTTON", "OK", IDOK, 22, 102, 44, 11, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {"BUTTON", "Katkestame", IDCANCEL, 78, 102, 44, 11, BS_PUSHBUTTON | WS_TABSTOP},
        };
        RegisterDialogResource("SCALE_DIALOG", dialog);
        main = makeShownWindow();
    }

    void TearDown() override
    {
        // The scale outlives a single test, so it goes back to 100 here; otherwise the next test's
        // unscaled measures would be taken at the size left behind.
        SetTextScale(100);
        WindowTest::TearDown();
    }

    // Shows the dialog once at the current scale and measures it from inside the modal handler,
    // while its widgets exist. The handler writes into a local by reference, so it is cleared
    // before the function returns.
    Seen look()
    {
        Seen seen;
        platform::test::SetModalHandler([&seen](const ModalRequest& request) {
            const platform::internal::Window* d = platform::internal::FindWindowObject(request.dialog);
            seen.dialogWidth = d->widget->width();
            for (HWND child : d->children) {
                const QWidget* widget = platform::internal::FindWindowObject(child)->widget;
                QString text;
                // Controls that are neither label nor button, such as the edit field, leave the
                // text empty and are never reported as cut.
                int room = widget->contentsRect().width();
                if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                    text = label->text();
                    seen.labelHeight = std::max(seen.labelHeight, label->fontMetrics().height());
                } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                    // The mnemonic mark takes no width on screen: "Kü&mnendkoma" is measured as
                    // "Kümnendkoma".
                    text = button->text().remove(QLatin1Char('&'));
                    // The box is reckoned as a square as high as the control: a check box 200 wide
                    // and 20 high leaves 180 for its text.
                    if (button->isCheckable())
                        room -= button->height();  // the box before its text
                }
                if (!text.isEmpty() && widget->fontMetrics().horizontalAdvance(text) > room)
                    seen.cut.push_back(text.toStdString());
            }
            return ModalReply{};
        });
        DialogBox(instance, "SCALE_DIALOG", main, quietProcedure);
        platform::test::ClearModalHandler();
        return seen;
    }

    HWND main = nullptr;
};

TEST_F(TextScaleTest, DialogsGrowWithTheTextsAndCutNothing)
{
    const Seen normal = look();
    // A zero here would also make the tolerances below zero, and the comparisons would then pass
    // on nothing measured.
    ASSERT_GT(normal.labelHeight, 0);
    ASSERT_GT(normal.dialogWidth, 0);
    for (const std::string& text : normal.cut)
        ADD_FAILURE() << "cut: " << text;
    for (int percent : {150, 200}) {
        SCOPED_TRACE(percent);
        SetTextScale(percent);
        EXPECT_EQ(GetTextScale(), percent);
        const Seen scaled = look();
        // The tolerance is a share of the unscaled size, not of the scaled one: a label 16 high
        // must come to 24 ± 4 at 150 percent and to 32 ± 4 at 200.
        EXPECT_NEAR(scaled.labelHeight, normal.labelHeight * percent / 100.0, normal.labelHeight * 0.25);
        EXPECT_NEAR(scaled.dialogWidth, normal.dialogWidth * percent / 100.0, normal.dialogWidth * 0.2);
        for (const std::string& text : scaled.cut)
            ADD_FAILURE() << "cut: " << text;
    }
}

TEST_F(TextScaleTest, TheScaleStaysWithinItsRange)
{
    // Values outside the range are brought to its nearer end, not refused, and the getter reports
    // the value taken, not the one asked for.
    for (auto [asked, taken] : {std::pair{0, TEXT_SCALE_MIN}, {-5, TEXT_SCALE_MIN}, {1000, TEXT_SCALE_MAX}}) {
        SetTextScale(asked);
        EXPECT_EQ(GetTextScale(), taken) << asked;
    }
}

TEST_F(TextScaleTest, TheMenuBarTakesItsNewHeight)
{
    MenuItemTemplate file{0, "&Fail", 0, {}, false};
    file.items = {{1, "&Valikud", 0, {}, false}};
    RegisterMenuResource("SCALE_MENU", MenuTemplate{{file}});
    WNDCLASS c;
    c.lpfnWndProc = DefWindowProc;
    c.lpszMenuName = "SCALE_MENU";
    c.lpszClassName = "ScaleTestClass";
    RegisterClass(&c);
    HWND framed = CreateWindow("ScaleTestClass", "Menüü", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               nullptr, instance, nullptr);
    windows.push_back(framed);
    ShowWindow(framed, SW_SHOW);
    const QMenuBar* widget = platform::internal::FindWindowObject(framed)->widget->findChild<QMenuBar*>();
    ASSERT_NE(widget, nullptr);
    // The same menu bar widget is read before and after the change, so it has to survive
    // DrawMenuBar.
    const int before = widget->height();
    SetTextScale(200);
    DrawMenuBar(framed);
    // The height is read only once the pending messages have run, so that a layout queued by the
    // change is counted.
    platform::test::ProcessPendingMessages();
    // Whole-number arithmetic: from a height of 21 the bound is 31, so 32 is the least that
    // passes. Doubled text need not double the whole bar.
    EXPECT_GT(widget->height(), before * 3 / 2);
    EXPECT_FALSE(DrawMenuBar(nullptr));
}

}  // namespace
