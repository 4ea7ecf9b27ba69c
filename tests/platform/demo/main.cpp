// A demonstration of the window-system layer, written against its headers
// only, as the program is: a window with a menu, an edit, an owner-drawn
// button, a combo box and a scroll bar at pixel positions; text in the four
// faces and lines; Tab between the controls; a list that scrolls part of the
// client area; a message box while a posted message is handled; and two
// pages printed.
//
//   platform-demo                      interactive
//   platform-demo --auto PNG PDF       runs every step by itself, saves the
//                                      window as PNG and prints to PDF, then
//                                      leaves its message box open
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Resources.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Drives the window layer as an ordinary message-driven program. main starts the platform,
// registers the menu, builds the window with its controls and runs the message loop; procedure
// then routes painting, scrolling, clicks and menu commands to the helpers. They share one global,
// demo, which holds the window handles, the list's top row and the state of the mark and the
// message box. The text helpers scale by the context's resolution, so the same samples serve
// screen and paper. With --auto, a posted message starts the steps without a user.
constexpr UINT CMD_SCROLL = 100;
constexpr UINT CMD_MESSAGE = 101;
constexpr UINT CMD_PRINT = 102;
constexpr UINT CMD_EXIT = 103;

// Control ids and menu commands both arrive in the wParam of WM_COMMAND and share one switch, so
// the two sets must not overlap.
constexpr WORD ID_EDIT = 1;
constexpr WORD ID_MARK = 2;
constexpr WORD ID_COMBO = 3;
constexpr WORD ID_BAR = 4;
constexpr WORD ID_BUTTON = 5;

constexpr UINT UM_POSTED = WM_USER + 1;
constexpr UINT UM_AUTO = WM_USER + 2;

// Also the colour the window is erased with, so text drawn on this background shows no box around
// it.
constexpr COLORREF GREY = RGB(192, 192, 192);
constexpr COLORREF SHADOW = RGB(128, 128, 128);
constexpr COLORREF YELLOW = RGB(255, 255, 0);

// The scrolling list: its rows stand in this rectangle of the client area.
constexpr RECT LIST_AREA = {20, 250, 400, 430};
// LIST_AREA is 180 pixels high and a row 18, so 10 of the 30 rows show at once.
constexpr int LIST_ROWS = 30;
constexpr int ROW_HEIGHT = 18;

struct Demo {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HWND edit = nullptr;
    HWND mark = nullptr;
    HWND combo = nullptr;
    HWND bar = nullptr;
    HWND button = nullptr;
    // The row at the top of LIST_AREA; scrollList keeps it between 0 and LIST_ROWS - 1.
    int topRow = 0;
    bool marked = false;
    int postedHandled = 0;
    // True while messageWhilePosted waits in MessageBox; the window image is saved only then.
    bool boxOpen = false;
    bool automatic = false;
    // Empty in an interactive run, which keeps UM_POSTED from saving an image.
    std::string png;
    std::string pdf;
};

Demo demo;

// The caller must delete the font. 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels; the minus
// sign makes that the height of the characters and not of the whole cell.
HFONT makeFont(HDC dc, int points, int weight, BYTE italic, const char* face)
{
    return CreateFont(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, weight, italic, 0, 0,
                      std::strcmp(face, "Symbol") == 0 ? SYMBOL_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, face);
}

void fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// LineTo leaves out the end point: from x 20 to 400 the pixels 20 to 399 are coloured. The
// callers' coordinates allow for this.
void line(HDC dc, int style, COLORREF colour, int x1, int y1, int x2, int y2)
{
    HPEN pen = CreatePen(style, 0, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Puts the old font back but leaves the new background colour in the context, so no caller may
// count on an earlier one.
void text(HDC dc, int x, int y, const char* face, int points, int weight, BYTE italic, const char* words,
          COLORREF background)
{
    HFONT font = makeFont(dc, points, weight, italic, face);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkColor(dc, background);
    // Room for a line of the font at the context's resolution.
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // For 12 points this is 600 by 32 pixels at 96 dpi and 1875 by 100 at 300. Braces refuse
    // narrowing, hence the casts, and a coordinate has to fit in 16 bits.
    RECT r{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
           static_cast<std::int16_t>(x + MulDiv(600, dpi, 96)),
           static_cast<std::int16_t>(y + MulDiv(points * 2, dpi, 72))};
    // The -1 makes DrawText stop at the terminating zero, and DT_NOPREFIX keeps an ampersand as
    // plain text.
    DrawText(dc, words, -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

// The sample of the four faces, at y on a page or in the window; returns
// the y below it.
int drawFaces(HDC dc, int x, int y, COLORREF background)
{
    // 22 pixels at 96 dpi and 69 at 300. In the window the four samples take y from 80 to 168.
    const int step = MulDiv(22, GetDeviceCaps(dc, LOGPIXELSY), 96);
    struct Sample {
        const char* face;
        int weight;
        BYTE italic;
        const char* words;
    };
    const Sample samples[] = {
        {"Times New Roman", FW_NORMAL, 1, "Times New Roman: Õun ja äädikas, 12,5·10³ m/s"},
        {"Arial", FW_BOLD, 0, "Arial: Variant 7 — ülesanne 3, hälve 10 %"},
        {"MS Sans Serif", FW_NORMAL, 0, "MS Sans Serif: Kõik failid (*.*)"},
        {"Symbol", FW_NORMAL, 0, "abgdpqlmw  \xb1\xb4\xb8\xa3\xb3\xb9\xbb\xd6\xa5"},
    };
    for (const Sample& s : samples) {
        text(dc, x, y, s.face, 12, s.weight, s.italic, s.words, background);
        y += step;
    }
    return y;
}

void drawList(HDC dc)
{
    for (int row = 0; row < LIST_ROWS; ++row) {
        // With topRow 3, row 3 stands at 250 and row 12 at 412. Row 2 would end at 250 and row 13
        // begin at 430, so both are skipped.
        const int y = LIST_AREA.top + (row - demo.topRow) * ROW_HEIGHT;
        if (y + ROW_HEIGHT <= LIST_AREA.top || y >= LIST_AREA.bottom)
            continue;
        const std::string words = std::to_string(row + 1) + ". rida kerivas loendis";
        RECT r{LIST_AREA.left, static_cast<std::int16_t>(y), LIST_AREA.right,
               static_cast<std::int16_t>(y + ROW_HEIGHT)};
        // The colour follows the row's number and not its place on the screen, so pixels moved by
        // ScrollWindow match the rows painted beside them.
        fill(dc, r, row % 2 == 0 ? RGB(255, 255, 255) : RGB(224, 236, 255));
        text(dc, LIST_AREA.left + 4, y + 2, "Arial", 9, FW_NORMAL, 0, words.c_str(),
             row % 2 == 0 ? RGB(255, 255, 255) : RGB(224, 236, 255));
    }
}

// Draws everything each time and leaves it to the context from BeginPaint to clip to the update
// region. The grey ground comes from WM_ERASEBKGND.
void paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    text(dc, 20, 12, "MS Sans Serif", 8, FW_BOLD, 0, "Tab liigub juhtelementide vahel:", GREY);
    int y = drawFaces(dc, 20, 80, GREY);
    // A sunken frame, a solid and a dotted line.
    line(dc, PS_SOLID, SHADOW, 20, y + 30, 20, y + 6);
    line(dc, PS_SOLID, SHADOW, 20, y + 6, 400, y + 6);
    line(dc, PS_SOLID, YELLOW, 399, y + 6, 399, y + 29);
    line(dc, PS_SOLID, YELLOW, 399, y + 29, 20, y + 29);
    line(dc, PS_DOT, RGB(0, 0, 0), 30, y + 18, 390, y + 18);
    // The edit's sunken frame, as the program draws it around its fields.
    line(dc, PS_SOLID, SHADOW, 20, 57, 20, 40);
    // The edit covers x 22 to 145 and y 42 to 55, so a frame from 20, 40 to 147, 57 leaves one
    // pixel free all round. Moving the edit in createWindows means changing these numbers too.
    line(dc, PS_SOLID, SHADOW, 20, 40, 148, 40);
    line(dc, PS_SOLID, YELLOW, 147, 40, 147, 57);
    line(dc, PS_SOLID, YELLOW, 147, 57, 20, 57);
    drawList(dc);
    line(dc, PS_SOLID, RGB(0, 0, 0), LIST_AREA.left - 1, LIST_AREA.top - 1, LIST_AREA.right,
         LIST_AREA.top - 1);
    const std::string status =
        "Postitatud sõnumeid käsitletud teate ajal: " + std::to_string(demo.postedHandled);
    text(dc, 20, LIST_AREA.bottom + 8, "Arial", 10, FW_NORMAL, 0, status.c_str(), GREY);
    EndPaint(window, &ps);
}

// The scroll bar, the menu and the automatic run all come through here. position counts only for
// the two thumb codes.
void scrollList(int code, int position)
{
    int next = demo.topRow;
    switch (code) {
    case SB_LINEUP:
        next -= 1;
        break;
    case SB_LINEDOWN:
        next += 1;
        break;
    case SB_PAGEUP:
        next -= 5;
        break;
    case SB_PAGEDOWN:
        next += 5;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        next = position;
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = LIST_ROWS - 1;
        break;
    default:
        // Codes that name no movement, such as SB_ENDSCROLL, change nothing.
        return;
    }
    // A page down from 27 gives 32, cut to 29, so the last row can stand at the top with no row
    // below it.
    next = next < 0 ? 0 : (next > LIST_ROWS - 1 ? LIST_ROWS - 1 : next);
    if (next == demo.topRow)
        return;
    // From row 0 to row 1 this is -18: the content moves up by one row.
    const int dy = (demo.topRow - next) * ROW_HEIGHT;
    // Must change before the uncovered strip is painted, since drawList places the rows by it.
    demo.topRow = next;
    ScrollWindow(demo.window, 0, dy, &LIST_AREA, &LIST_AREA);
    // Keeps the bar in step when the scroll came from the menu or the automatic run.
    SetScrollPos(demo.bar, SB_CTL, next, TRUE);
}

void drawMark(const DRAWITEMSTRUCT& item)
{
    const RECT& r = item.rcItem;
    if (item.itemAction != ODA_FOCUS) {
        // Swapping the two edge colours makes the raised button look sunken while it is pressed.
        const bool down = (item.itemState & ODS_SELECTED) != 0;
        fill(item.hDC, r, GREY);
        line(item.hDC, PS_SOLID, down ? SHADOW : YELLOW, r.left, r.bottom - 1, r.left, r.top);
        line(item.hDC, PS_SOLID, down ? SHADOW : YELLOW, r.left, r.top, r.right, r.top);
        line(item.hDC, PS_SOLID, down ? YELLOW : SHADOW, r.right - 1, r.top, r.right - 1, r.bottom - 1);
        line(item.hDC, PS_SOLID, down ? YELLOW : SHADOW, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
        if (demo.marked) {
            // Fixed coordinates that suit the 20 by 20 button. The second stroke starts at 9, 14,
            // the point the first one leaves out.
            line(item.hDC, PS_SOLID, RGB(255, 0, 0), 5, 10, 9, 14);
            line(item.hDC, PS_SOLID, RGB(255, 0, 0), 9, 14, 16, 5);
        }
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT centre = r;
        InflateRect(&centre, -9, -9);
        InvertRect(item.hDC, &centre);
    }
}

void printPages()
{
    PRINTDLG request;
    request.lStructSize = 52;
    request.hwndOwner = demo.window;
    request.hInstance = demo.instance;
    request.Flags = PD_RETURNDC;
    request.nFromPage = 1;
    request.nToPage = 2;
    request.nMinPage = 1;
    request.nMaxPage = 2;
    // A cancelled or failed dialog gives no context, so printing ends here.
    if (!PrintDlg(&request))
        return;
    HDC dc = request.hDC;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    const int width = GetDeviceCaps(dc, HORZRES);
    DOCINFO info;
    info.lpszDocName = "Tarmeliku kihi näidis";
    StartDoc(dc, &info);
    for (int page = 1; page <= 2; ++page) {
        StartPage(dc);
        const std::string heading = std::to_string(page) + ". lehekülg";
        // dpi / 2 is half an inch, so the margins keep their size at any printer resolution.
        text(dc, dpi / 2, dpi / 2, "Arial", 16, FW_BOLD, 0, heading.c_str(), RGB(255, 255, 255));
        const int y = drawFaces(dc, dpi / 2, dpi, RGB(255, 255, 255));
        line(dc, PS_SOLID, RGB(0, 0, 0), dpi / 2, y + dpi / 4, width - dpi / 2, y + dpi / 4);
        line(dc, PS_DOT, RGB(0, 0, 0), dpi / 2, y + dpi / 2, width - dpi / 2, y + dpi / 2);
        EndPage(dc);
    }
    EndDoc(dc);
    // The context and both memory handles belong to the caller after PrintDlg.
    DeleteDC(dc);
    GlobalFree(request.hDevMode);
    GlobalFree(request.hDevNames);
}

// The message box opens while a message posted just before it waits.
void messageWhilePosted()
{
    PostMessage(demo.window, UM_POSTED, 0, 0);
    // Set before the call because MessageBox returns only once the box is closed, and the posted
    // message is handled in between.
    demo.boxOpen = true;
    MessageBox(demo.window, "Postitatud sõnum käsitletakse, kuni see teade on lahti.", "Teade",
               MB_OK | MB_ICONINFORMATION);
    demo.boxOpen = false;
}

// The automatic run in two steps: the Tab pressed in the first is taken by
// the dialog manager of the main loop before the second begins.
void runAutomatically(int step)
{
    if (step == 0) {
        // Three single steps take topRow from 0 to 3, moving the pixels by 18 each time.
        scrollList(SB_LINEDOWN, 0);
        scrollList(SB_LINEDOWN, 0);
        scrollList(SB_LINEDOWN, 0);
        platform::test::TypeText(demo.edit, "12,5");
        platform::test::ChooseComboItem(demo.combo, 2);
        demo.marked = true;
        // Changing marked draws nothing by itself; the invalid button asks for its picture again
        // through WM_DRAWITEM.
        RedrawWindow(demo.mark, nullptr, nullptr, RDW_INVALIDATE);
        SetFocus(demo.edit);
        platform::test::PressKey(VK_TAB);  // on to the mark button
        PostMessage(demo.window, UM_AUTO, 1, 0);
        return;
    }
    // Answers the print dialog with the PDF path so that no user is needed; other kinds get a
    // default reply.
    platform::test::SetModalHandler([](const platform::test::ModalRequest& request) {
        platform::test::ModalReply reply;
        if (request.kind == platform::test::ModalKind::PrintDialog)
            reply.path = demo.pdf;
        return reply;
    });
    printPages();
    // Removed before the next step, so that the message box really opens and its loop handles
    // UM_POSTED.
    platform::test::ClearModalHandler();
    messageWhilePosted();
}

// Messages without a case go to DefWindowProc. WM_CLOSE is one: its default handling destroys the
// window, which brings WM_DESTROY.
LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        fill(reinterpret_cast<HDC>(wParam), client, GREY);
        // Non-zero reports the background as erased.
        return 1;
    }
    case WM_DRAWITEM:
        drawMark(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_VSCROLL:
        // wParam holds the scroll code, the low word of lParam the thumb position.
        scrollList(static_cast<int>(wParam), LOWORD(lParam));
        return 0;
    case UM_POSTED: {
        ++demo.postedHandled;
        // Encloses the status line, which paint draws from LIST_AREA.bottom + 8 and which is 27
        // pixels high at 96 dpi.
        RECT status{0, LIST_AREA.bottom, 640, static_cast<std::int16_t>(LIST_AREA.bottom + 40)};
        InvalidateRect(window, &status, TRUE);
        // Paints at once, so the image saved next already shows the new count.
        UpdateWindow(window);
        if (demo.boxOpen && !demo.png.empty())
            platform::test::SaveWindowImage(window, demo.png);
        return 0;
    }
    case UM_AUTO:
        runAutomatically(static_cast<int>(wParam));
        return 0;
    case WM_COMMAND:
        switch (wParam) {
        case ID_MARK:
            if (HIWORD(lParam) == BN_CLICKED) {
                demo.marked = !demo.marked;
                RedrawWindow(demo.mark, nullptr, nullptr, RDW_INVALIDATE);
            }
            return 0;
        case CMD_SCROLL:
            scrollList(SB_PAGEDOWN, 0);
            return 0;
        case CMD_MESSAGE:
            messageWhilePosted();
            return 0;
        case CMD_PRINT:
            printPages();
            return 0;
        case CMD_EXIT:
            // Posted and not sent, so the menu command is finished before the window goes.
            PostMessage(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
        }
    case WM_DESTROY:
        // Makes GetMessage return 0, which ends the loop in main.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// Runs before createWindows, whose window class names this menu. The ids given here come back as
// WM_COMMAND.
void registerResources()
{
    MenuItemTemplate menu{0, "&Näidis", 0, {}, false};
    menu.items = {
        {CMD_SCROLL, "&Keri loendit\bPgDn", 0, {}, false}, {CMD_MESSAGE, "&Teade", 0, {}, false},
        {CMD_PRINT, "T&rüki kaks lehte", 0, {}, false},    {0, "", 0, {}, true},
        {CMD_EXIT, "&Välju \bAlt-F4", 0, {}, false},
    };
    RegisterMenuResource("DEMO_MENU", MenuTemplate{{menu}});
}

bool createWindows()
{
    WNDCLASS c;
    c.style = CS_HREDRAW | CS_VREDRAW | CS_CLASSDC;
    c.lpfnWndProc = procedure;
    c.hInstance = demo.instance;
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.lpszMenuName = "DEMO_MENU";
    c.lpszClassName = "DemoAken";
    if (!RegisterClass(&c))
        return false;
    demo.window = CreateWindow("DemoAken", "Tarmelik — kihi näidis", WS_OVERLAPPEDWINDOW, 0, 0, 640, 500,
                               nullptr, nullptr, demo.instance, nullptr);
    if (demo.window == nullptr)
        return false;
    // Tab visits the controls in the order they are created: edit, mark, combo box, button, bar.
    // The automatic run relies on the mark following the edit.
    auto child = [](const char* cls, const char* title, DWORD style, WORD id, int x, int y, int w, int h) {
        return CreateWindowEx(WS_EX_NOPARENTNOTIFY, cls, title, style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, x,
                              y, w, h, demo.window, ControlIdAsMenu(id), demo.instance, nullptr);
    };
    demo.edit = child("EDIT", "", ES_LEFT, ID_EDIT, 22, 42, 124, 14);
    demo.mark = child("BUTTON", "", BS_OWNERDRAW, ID_MARK, 160, 39, 20, 20);
    // The height of 192 includes the list that drops down, not just the closed box.
    demo.combo =
        child("COMBOBOX", "", WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST, ID_COMBO, 196, 39, 48, 192);
    demo.button = child("BUTTON", "Arvuta", BS_DEFPUSHBUTTON, ID_BUTTON, 264, 37, 96, 24);
    demo.bar = child("SCROLLBAR", "", SBS_VERT | SBS_RIGHTALIGN, ID_BAR, LIST_AREA.right, LIST_AREA.top, 8,
                     LIST_AREA.bottom - LIST_AREA.top);
    // The temporary string lives until the end of the statement. SendMessage returns only after
    // the message is handled; a posted one would find the pointer dangling.
    for (int i = 1; i <= 5; ++i)
        SendMessage(demo.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    SendMessage(demo.combo, CB_SETCURSEL, 0, 0);
    // The same limits as in scrollList, so a thumb position is directly a row number.
    SetScrollRange(demo.bar, SB_CTL, 0, LIST_ROWS - 1, TRUE);
    // The edit's sunken frame is painted by the window around it.
    RECT bar;
    // Keeps the bar's actual size and height on the window and changes only x, to 402.
    // GetWindowRect gives screen coordinates while MoveWindow wants the parent's client
    // coordinates, hence the conversion.
    GetWindowRect(demo.bar, &bar);
    POINT at{bar.left, bar.top};
    ScreenToClient(demo.window, &at);
    MoveWindow(demo.bar, LIST_AREA.right + 2, at.y, bar.right - bar.left, bar.bottom - bar.top, TRUE);
    // Shown last, so the first paint finds every control in place.
    ShowWindow(demo.window, SW_SHOWNORMAL);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    demo.instance = StartPlatform(argc, argv);
    // Both paths must follow --auto; with fewer arguments the run is interactive.
    if (argc >= 4 && std::strcmp(argv[1], "--auto") == 0) {
        demo.automatic = true;
        demo.png = argv[2];
        demo.pdf = argv[3];
    }
    registerResources();
    if (!createWindows()) {
        std::fprintf(stderr, "platform-demo: the window could not be made\n");
        return 1;
    }
    // Posted, so the first step runs from the message loop below and the Tab it presses can reach
    // IsDialogMessage.
    if (demo.automatic)
        PostMessage(demo.window, UM_AUTO, 0, 0);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // Moves the focus on Tab. A message it has handled must not be dispatched a second time.
        if (IsDialogMessage(demo.window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
