// The main window's message routing, its background and its menu commands.
#include "ProgramFixture.h"

#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tree/ElementOwner.h"

#include <vector>

using platform::test::ModalKind;

namespace {

// Records what reaches it and answers with a result of its own.
class ProbeElement : public Element {
public:
    // Takes an identifier as an element making its control does.
    ProbeElement() : Element(KIND_FORMULA) { registerControl(); }
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam});
        return RESULT;
    }
    // The handled bit together with a value no other handler here gives. A caller of handleMessage
    // sees both; a caller of SendMessage sees only 0x123.
    static constexpr std::uint16_t RESULT = MESSAGE_HANDLED | 0x123;
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> received;
};

class MainWindowRoutingTest : public ProgramTest {
protected:
    // Children registered with the main window, with the first count identifiers.
    std::vector<ProbeElement*> addProbes(int count)
    {
        // The probe's constructor registers it with currentOwner, before appendChild runs, so the
        // main window has to be the current owner while the probes are made. Identifiers are given
        // in order: with nothing registered before, the first probe has FIRST_ID, the next
        // FIRST_ID + 1.
        std::vector<ProbeElement*> probes;
        ElementOwner* previous = currentOwner;
        currentOwner = mainWindow;
        for (int i = 0; i < count; ++i)
            probes.push_back(static_cast<ProbeElement*>(mainWindow->appendChild(new ProbeElement)));
        // Put back so that elements made later register with the owner that was current before.
        currentOwner = previous;
        return probes;
    }

    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        // Takes the whole way through the window procedure, so the answer is what the system would
        // get. Tests that call mainWindow->handleMessage instead see the raw result, with the
        // handled bit that tells a handled message from one left to DefWindowProc.
        return SendMessage(window(), message, wParam, lParam);
    }
};

}  // namespace

TEST_F(MainWindowRoutingTest, ControlNotificationsGoToTheRegisteredElement)
{
    ASSERT_TRUE(start());
    std::vector<ProbeElement*> probes = addProbes(3);
    // The middle of three probes: an identifier taken one too low or too high would reach a
    // neighbour, and both neighbours are checked to be empty.
    const WPARAM id = probes[1]->registryIndex();
    ASSERT_EQ(id, ElementRegistry::FIRST_ID + 1u);
    for (UINT message : {WM_COMMAND, WM_DRAWITEM, WM_MEASUREITEM}) {
        SCOPED_TRACE(message);
        // The probe is used for all three messages, so what the last pass left must go before the
        // count of one is checked.
        probes[1]->received.clear();
        // The element's result comes back unchanged, less the handled bit.
        EXPECT_EQ(send(message, id, 77), 0x123);
        ASSERT_EQ(probes[1]->received.size(), 1u);
        EXPECT_EQ(probes[1]->received[0].message, message);
        EXPECT_EQ(probes[1]->received[0].wParam, id);
        EXPECT_EQ(probes[1]->received[0].lParam, 77);
        EXPECT_TRUE(probes[0]->received.empty());
        EXPECT_TRUE(probes[2]->received.empty());
    }
}

TEST_F(MainWindowRoutingTest, MenuCommandsReachTheMenuHoweverManyControlsThereAre)
{
    // Start-up may have asked something of its own; clearing the requests makes requests[0] the
    // one the command causes. The other tests here clear them for the same reason.
    ASSERT_TRUE(start());
    requests.clear();
    // Past the identifiers below the menu commands, and so past every menu command's number.
    std::vector<ProbeElement*> probes = addProbes(ElementRegistry::LAST_LOW_ID + 100);
    // The last probe lies above the menu block, so the registered identifiers surround the
    // commands on both sides. A plain comparison with the highest identifier would then take
    // CMD_OPTIONS for a control.
    EXPECT_GT(probes.back()->registryIndex(), CMD_ABOUT);
    // Zero is the plain result of a handled menu command; a probe that took it would have answered
    // 0x123.
    EXPECT_EQ(send(WM_COMMAND, CMD_OPTIONS), 0);
    ASSERT_EQ(requests.size(), 1u) << "the options dialog ran";
    EXPECT_EQ(requests[0].templateName, "VALIKUD");
    for (const ProbeElement* probe : probes)
        ASSERT_TRUE(probe->received.empty());
    // The control above the menu block is still reached by its own identifier.
    EXPECT_EQ(send(WM_COMMAND, probes.back()->registryIndex()), 0x123);
    EXPECT_EQ(probes.back()->received.size(), 1u);
}

TEST_F(MainWindowRoutingTest, IdsOutsideTheRegistryAreMenuCommands)
{
    ASSERT_TRUE(start());
    std::vector<ProbeElement*> probes = addProbes(2);
    requests.clear();
    // Only the first two identifiers are given: 16388 is the options command.
    EXPECT_EQ(mainWindow->handleMessage(WM_COMMAND, CMD_OPTIONS, 0), MESSAGE_HANDLED);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ModalKind::DialogBox);
    EXPECT_EQ(requests[0].templateName, "VALIKUD");
    // Neither 0 nor an unknown id reaches an element or is handled.
    EXPECT_EQ(mainWindow->handleMessage(WM_COMMAND, 0, 0), MESSAGE_NOT_HANDLED);
    // The two probes hold FIRST_ID and FIRST_ID + 1, so this is the first identifier not given
    // out, right at the end of the registry.
    const WPARAM unknown = ElementRegistry::FIRST_ID + 2;
    EXPECT_EQ(mainWindow->handleMessage(WM_COMMAND, unknown, 0), MESSAGE_NOT_HANDLED);
    // Owner-draw messages have no menu command to fall back on: without a registered element they
    // stay unhandled.
    EXPECT_EQ(mainWindow->handleMessage(WM_DRAWITEM, 0, 0), MESSAGE_NOT_HANDLED);
    EXPECT_EQ(mainWindow->handleMessage(WM_MEASUREITEM, unknown, 0), MESSAGE_NOT_HANDLED);
    for (ProbeElement* probe : probes)
        EXPECT_TRUE(probe->received.empty());
}

TEST_F(MainWindowRoutingTest, MessagesWithoutASeriesAreHandledAsTheTableSays)
{
    ASSERT_TRUE(start());
    struct Case {
        UINT message;
        WPARAM wParam;
        std::uint16_t result;
    };
    // Each result is compared whole. MESSAGE_HANDLED alone means handled with the result 0, and
    // the window procedure would return that 0; MESSAGE_NOT_HANDLED leaves the message to the
    // system.
    const Case cases[] = {
        {WM_USER, 0, MESSAGE_HANDLED},  // the dialog manager's query
        {UM_SELECTVARIANT, 1, MESSAGE_HANDLED},
        {UM_MARKCHANGED, 1, MESSAGE_HANDLED},  // no header panel to tell
        {UM_COUNTQUESTION, 0, MESSAGE_HANDLED},
        {WM_KEYDOWN, VK_NEXT, MESSAGE_NOT_HANDLED},  // no question list
        {WM_VSCROLL, SB_LINEDOWN, MESSAGE_NOT_HANDLED},
        {WM_HSCROLL, SB_LINEDOWN, MESSAGE_NOT_HANDLED},
        {WM_SETTEXT, 0, MESSAGE_NOT_HANDLED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainWindow->handleMessage(c.message, c.wParam, 0), c.result) << c.message;
}

TEST_F(MainWindowRoutingTest, UnhandledMessagesGoToTheSystem)
{
    ASSERT_TRUE(start());
    // WM_GETTEXT is left to DefWindowProc, which answers with the caption.
    char caption[32] = {};
    LRESULT length = send(WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption));
    // WM_GETTEXT returns the length without the closing null, and "Tarmelik" has 8 letters. With
    // no series open, no series name stands before it.
    EXPECT_EQ(length, 8);
    EXPECT_STREQ(caption, "Tarmelik");
}

TEST_F(MainWindowRoutingTest, EraseBackgroundPaintsGreyAndReturnsOne)
{
    ASSERT_TRUE(start());
    HDC dc = GetDC(window());
    ASSERT_NE(dc, nullptr);
    // The window is first painted black, so the grey found later can come only from WM_ERASEBKGND.
    // The brush that was selected before is kept, to be put back now and compared at the end.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    RECT client;
    GetClientRect(window(), &client);
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    SelectObject(dc, previous);
    ASSERT_EQ(platform::test::GetClientPixel(window(), 5, 5), RGB(0, 0, 0));

    // 1 tells the system that the background is done, so that it does not erase it again.
    EXPECT_EQ(send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)), 1);
    EXPECT_EQ(platform::test::GetClientPixel(window(), 5, 5), RGB(192, 192, 192));
    // The right and bottom of a client rectangle lie just outside it, so the last pixel is one
    // less in each direction. Together with the pixel at 5, 5 this shows that the fill reaches the
    // far corner.
    EXPECT_EQ(platform::test::GetClientPixel(window(), client.right - 1, client.bottom - 1),
              RGB(192, 192, 192));
    // The shared context keeps no brush of ours selected.
    EXPECT_EQ(SelectObject(dc, previous), previous);
    ReleaseDC(window(), dc);
}

TEST_F(MainWindowRoutingTest, AnswersTableWithoutVariantsSaysThereIsNoData)
{
    ASSERT_TRUE(start());
    requests.clear();
    EXPECT_EQ(mainWindow->handleMessage(WM_COMMAND, CMD_ANSWERS_TABLE, 0), MESSAGE_HANDLED);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(isMessageBox(requests[0], "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK, window()));
    // The command counts as handled, yet the table stays closed: the box takes its place.
    EXPECT_FALSE(mainWindow->answersTableShown());
}

TEST_F(MainWindowRoutingTest, PrintWithoutTheTableDoesNothing)
{
    ASSERT_TRUE(start());
    requests.clear();
    // Handled all the same, so the command does not go on to the system; the empty requests show
    // that neither a print dialog nor a message came up.
    EXPECT_EQ(mainWindow->handleMessage(WM_COMMAND, CMD_PRINT, 0), MESSAGE_HANDLED);
    EXPECT_TRUE(requests.empty());
}

TEST_F(MainWindowRoutingTest, OpenCommandKeepsThePathChosenAndCancelKeepsItToo)
{
    // The file has to exist and be readable as a series, because the open command loads the path
    // it is given.
    writeFile("sari.rvk", "[Ruvask]\nRuvaskNimi=Test\n[Kysimused]\nx=1,X,x,,0,0,1\n[Andmed]\n1\n");
    ASSERT_TRUE(start());
    std::string chosen = (directory / "sari.rvk").string();
    // Called while the file dialog is up; the path in the reply stands for the user's choice.
    answer = [&](const Request&) {
        Reply reply;
        reply.path = chosen;
        return reply;
    };
    EXPECT_EQ(mainWindow->handleMessage(WM_COMMAND, CMD_OPEN_SERIES, 0), MESSAGE_HANDLED);
    ASSERT_NE(mainWindow->seriesPath(), nullptr);
    EXPECT_EQ(std::string(mainWindow->seriesPath()), chosen);

    answer = [](const Request&) {
        Reply reply;
        reply.cancel = true;
        return reply;
    };
    // 0 is the answer for a cancelled dialog. The path from the first choice must still be there,
    // since the series shown belongs to it.
    EXPECT_EQ(mainWindow->chooseSeriesFile(), 0);
    ASSERT_NE(mainWindow->seriesPath(), nullptr);
    EXPECT_EQ(std::string(mainWindow->seriesPath()), chosen);
}

TEST_F(MainWindowRoutingTest, OptionsRedrawTheWindowAtOnce)
{
    ASSERT_TRUE(start());
    // Start-up leaves painting to be done. It is finished first, and the assertion below proves
    // that nothing waits, so an update region found later comes from the options.
    platform::test::ProcessPendingMessages();
    RECT update;
    ASSERT_FALSE(GetUpdateRect(window(), &update, FALSE));
    // Runs while the dialog is open: it fills in the size field as a user would, then presses OK,
    // which ends the dialog.
    answer = [](const Request& request) {
        SetDlgItemText(request.dialog, 102, "16");
        platform::test::PressDialogButton(request.dialog, IDOK);
        return Reply{};
    };
    mainWindow->handleMessage(WM_COMMAND, CMD_OPTIONS, 0);
    EXPECT_EQ(fontSize, 16);
    // GetUpdateRect is nonzero while part of the window waits to be painted. No messages are
    // processed between the command and this check, as painting would empty the region.
    EXPECT_TRUE(GetUpdateRect(window(), &update, FALSE)) << "laid out and drawn with the new settings";

    // Cancelled: nothing changed, nothing to draw.
    platform::test::ProcessPendingMessages();
    answer = [](const Request& request) {
        platform::test::PressDialogButton(request.dialog, IDCANCEL);
        return Reply{};
    };
    mainWindow->handleMessage(WM_COMMAND, CMD_OPTIONS, 0);
    EXPECT_FALSE(GetUpdateRect(window(), &update, FALSE));
}
