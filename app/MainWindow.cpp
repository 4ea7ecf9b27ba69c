#include "app/MainWindow.h"
#include "elements/Colours.h"

#include "app/InformationText.h"
#include "app/OptionsDialog.h"
#include "app/Program.h"
#include "app/SeriesFolder.h"
#include "app/WindowTitle.h"
#include "data/Fields.h"
#include "data/MessageSink.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace {

constexpr int FONT_POINTS = 8;
constexpr int POINTS_PER_INCH = 72;
// Used when there is no window to ask.
constexpr int SCREEN_DPI = 96;

// The engine's messages (faulty lines and formulas) have no window of their own.
void showEngineMessage(const char* text, const char* caption)
{
    MessageBox(nullptr, text, caption, MB_ICONHAND | MB_OK);
}

HFONT makeSharedFont(int resolution, int weight)
{
    return CreateFont(MulDiv(FONT_POINTS, resolution, POINTS_PER_INCH), 0, 0, 0, weight, 0, 0, 0,
                      ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                      "MS Sans Serif");
}

void deleteObject(HGDIOBJ& object)
{
    if (object != nullptr)
        DeleteObject(object);
    object = nullptr;
}

}  // namespace

MainWindow::MainWindow() : VisualElement(KIND_MAIN_WINDOW), registry_(this) {}

MainWindow::~MainWindow()
{
    clearChildren();
    freeString(startupSeries_);
    deleteObject(boldFont_);
    deleteObject(normalFont_);
    deleteObject(markBitmap_);
    deleteObject(backgroundBrush_);
    deleteObject(whiteBrush_);
    setMessageSink({});
    // Elements made later must not register with a window that is gone.
    if (currentOwner == this)
        currentOwner = nullptr;
}

void MainWindow::open(int showState)
{
    windowHandle_ = CreateWindow(MAIN_WINDOW_CLASS, "Tarmelik", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                                 CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, instanceHandle,
                                 nullptr);
    if (windowHandle_ == nullptr)
        return;
    setMessageSink(showEngineMessage);
    create();
    ShowWindow(windowHandle_, showState);
    // The window's own scroll bars belong to the answers table.
    ShowScrollBar(windowHandle_, SB_BOTH, FALSE);
    setMenuItem(CMD_PRINT, MF_GRAYED);
    setMenuItem(CMD_ANSWERS_TABLE, MF_GRAYED);
    // The class's one device context keeps the colour for every later use.
    if (HDC dc = GetDC(windowHandle_)) {
        SetBkColor(dc, BACKGROUND_COLOUR);
        ReleaseDC(windowHandle_, dc);
    }
    std::string information = readInformationText(INFORMATION_FILE);
    if (!information.empty())
        MessageBox(windowHandle_, information.c_str(), "Programmi katsetajale", MB_ICONINFORMATION | MB_OK);
    PostMessage(windowHandle_, WM_COMMAND, CMD_OPEN_SERIES, 0);
}

std::int16_t MainWindow::create()
{
    int resolution = SCREEN_DPI;
    if (HDC dc = windowHandle_ != nullptr ? GetDC(windowHandle_) : nullptr) {
        resolution = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(windowHandle_, dc);
    }
    if (boldFont_ == nullptr)
        boldFont_ = makeSharedFont(resolution, FW_BOLD);
    if (normalFont_ == nullptr)
        normalFont_ = makeSharedFont(resolution, FW_DONTCARE);
    if (markBitmap_ == nullptr)
        markBitmap_ = LoadBitmap(instanceHandle, "CHKBOX");
    if (backgroundBrush_ == nullptr)
        backgroundBrush_ = CreateSolidBrush(BACKGROUND_COLOUR);
    if (whiteBrush_ == nullptr)
        whiteBrush_ = CreateSolidBrush(WHITE_COLOUR);
    return VisualElement::create();
}

void MainWindow::clearChildren()
{
    freeString(seriesName_);
    seriesName_ = nullptr;
    freeString(seriesPath_);
    seriesPath_ = nullptr;
    headerPanel_ = nullptr;
    givenList_ = nullptr;
    questionList_ = nullptr;
    formulaPool_ = nullptr;
    variantTable_ = nullptr;
    delete answersTable_;
    answersTable_ = nullptr;
    setMenuItem(CMD_ANSWERS_TABLE, MF_GRAYED);
    VisualElement::clearChildren();
    registry_.restart();
}

void MainWindow::layout(HDC /*dc*/, const RECT& /*area*/)
{
    if (windowHandle_ == nullptr)
        return;
    RECT client;
    GetClientRect(windowHandle_, &client);
    setRect(client);
    HDC dc = GetDC(windowHandle_);
    if (dc == nullptr)
        return;
    if (tableInView())
        answersTable_->layout(dc, client);
    else
        VisualElement::layout(dc, client);
    ReleaseDC(windowHandle_, dc);
}

void MainWindow::paint(HDC /*dc*/, const RECT& /*update*/)
{
    RECT update;
    if (windowHandle_ == nullptr || !GetUpdateRect(windowHandle_, &update, FALSE))
        return;
    PAINTSTRUCT paintInfo;
    HDC dc = BeginPaint(windowHandle_, &paintInfo);
    if (dc == nullptr)
        return;
    if (tableInView()) {
        answersTable_->paint(dc, paintInfo.rcPaint);
    } else {
        SetBkColor(dc, BACKGROUND_COLOUR);
        VisualElement::paint(dc, paintInfo.rcPaint);
    }
    EndPaint(windowHandle_, &paintInfo);
}

std::uint16_t MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return MESSAGE_HANDLED;
    case WM_SIZE:
        setRect(RECT{0, 0, static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))});
        layout(nullptr, rect());
        return MESSAGE_HANDLED;
    case WM_PAINT:
        paint(nullptr, rect());
        return MESSAGE_HANDLED;
    case WM_CLOSE:
        close();  // this object is gone now
        return MESSAGE_HANDLED;
    case WM_ERASEBKGND:
        eraseBackground(message, wParam, lParam);
        return MESSAGE_HANDLED | 1;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (isRegistryIndex(wParam))
            return registry_.at(static_cast<int>(wParam))->handleMessage(message, wParam, lParam);
        return MESSAGE_NOT_HANDLED;
    case WM_KEYDOWN:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return handleKeyOrScroll(message, wParam, lParam);
    case WM_COMMAND:
        if (isRegistryIndex(wParam))
            return registry_.at(static_cast<int>(wParam))->handleMessage(message, wParam, lParam);
        return handleCommand(wParam, lParam);
    case WM_USER:
        // The dialog manager's DM_GETDEFID while keyboard navigation is on.
        return MESSAGE_HANDLED;
    case UM_SELECTVARIANT:
        // The variant table comes first among the children, so the formulas see the new variant.
        Element::handleMessage(message, wParam, lParam);
        return MESSAGE_HANDLED;
    case UM_MARKCHANGED:
    case UM_COUNTQUESTION:
        if (headerPanel_ != nullptr)
            headerPanel_->handleMessage(message, wParam, lParam);
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

std::uint16_t MainWindow::registerElement(Element* element)
{
    return registry_.registerElement(element, answersTableShown_);
}

bool MainWindow::isRegistryIndex(WPARAM id) const
{
    return id >= 1 && id <= 32767 && id < static_cast<WPARAM>(registry_.count());
}

bool MainWindow::tableInView() const
{
    return answersTableShown_ && answersTable_ != nullptr;
}

void MainWindow::eraseBackground(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (tableInView()) {
        answersTable_->handleMessage(message, wParam, lParam);
        return;
    }
    auto dc = reinterpret_cast<HDC>(wParam);
    if (dc == nullptr || windowHandle_ == nullptr)
        return;
    RECT client;
    GetClientRect(windowHandle_, &client);
    UnrealizeObject(backgroundBrush_);
    // The class's device context is shared and keeps what is selected into it.
    HGDIOBJ previous = SelectObject(dc, backgroundBrush_);
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    SelectObject(dc, previous);
}

std::uint16_t MainWindow::handleKeyOrScroll(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (tableInView()) {
        answersTable_->handleMessage(message, wParam, lParam);
        return MESSAGE_HANDLED;
    }
    if (questionList_ == nullptr)
        return MESSAGE_NOT_HANDLED;
    return questionList_->handleMessage(message, wParam, lParam);
}

std::uint16_t MainWindow::handleCommand(WPARAM command, LPARAM lParam)
{
    switch (command) {
    case CMD_OPEN_SERIES:
        openSeries();
        return MESSAGE_HANDLED;
    case CMD_ANSWERS_TABLE:
        toggleAnswersTable();
        return MESSAGE_HANDLED;
    case CMD_PRINT:
        if (answersTable_ != nullptr)
            answersTable_->handleMessage(WM_COMMAND, command, lParam);
        return MESSAGE_HANDLED;
    case CMD_OPTIONS:
        // Nothing is redrawn: each setting takes effect where it is next read.
        DialogBox(instanceHandle, "VALIKUD", windowHandle_, optionsDialogProcedure);
        return MESSAGE_HANDLED;
    case CMD_EXIT:
        PostMessage(windowHandle_, WM_CLOSE, 0, 0);
        return MESSAGE_HANDLED;
    case CMD_GUIDE:
        showGuide();
        return MESSAGE_HANDLED;
    case CMD_ABOUT:
        showAbout();
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

void MainWindow::openSeries()
{
    const bool startup = takeStartupSeries() != 0;
    if (!startup && chooseSeriesFile() == 0)
        return;
    rememberSeriesFolder(seriesPath_);
    if (answersTableShown_)
        toggleAnswersTable();
    const std::uint16_t failure = loadSeries();
    layout(nullptr, rect());
    InvalidateRect(windowHandle_, nullptr, TRUE);
    updateTitle();
    // After the loader's own messages, the user picks another file.
    if (startup && failure != 0)
        PostMessage(windowHandle_, WM_COMMAND, CMD_OPEN_SERIES, 0);
}

void MainWindow::updateTitle()
{
    if (windowHandle_ == nullptr)
        return;
    // A failed load has left neither a name nor a path.
    SetWindowText(windowHandle_, windowTitle(seriesName_, seriesPath_).c_str());
}

void MainWindow::close()
{
    WinHelp(windowHandle_, GUIDE_HELP, HELP_QUIT, 0);
    // The window gets WM_DESTROY during this call, which posts the quit message.
    DestroyWindow(windowHandle_);
    windowHandle_ = nullptr;
    if (mainWindow == this)
        mainWindow = nullptr;
    delete this;
}

void MainWindow::setMenuItem(UINT command, UINT state)
{
    if (windowHandle_ != nullptr)
        EnableMenuItem(GetMenu(windowHandle_), command, MF_BYCOMMAND | state);
}
