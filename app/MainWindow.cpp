#include "app/MainWindow.h"
#include "app/AccessibleView.h"
#include "app/AnswersTableSwitch.h"
#include "app/HighContrast.h"
#include "elements/Colours.h"

#include "app/InformationText.h"
#include "app/LoadBoxes.h"
#include "app/OptionsDialog.h"
#include "app/Program.h"
#include "app/RecentSeries.h"
#include "app/SeriesFolder.h"
#include "app/SeriesLoader.h"
#include "app/SettingsFile.h"
#include "app/WindowPlace.h"
#include "app/WindowTitle.h"
#include "data/Fields.h"
#include "data/GradedWork.h"
#include "data/MessageSink.h"
#include "data/ProgramLanguage.h"
#include "data/Settings.h"
#include "data/VariantTable.h"
#include "elements/EditElement.h"
#include "elements/PushButtonElement.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "platform/Accessible.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/SystemColours.h"
#include "platform/TextScale.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "questions/GivenList.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionItem.h"
#include "questions/QuestionList.h"
#include "table/AnswersTable.h"

#include <cstdio>

namespace {

constexpr int FONT_POINTS = 8;
constexpr int POINTS_PER_INCH = 72;
// The system font's cell, which the chooser and the button have at the default size.
constexpr int CONTROL_FONT_CELL = 16;
// Used when there is no window to ask.
constexpr int SCREEN_DPI = 96;
// What the window says while no series is loaded.
constexpr const char* OPENING_HINT = "Avage seeria: Fail → Avame ruvask (Ctrl-O)";
// create: the series has more controls than there are control identifiers.
constexpr std::int16_t CREATE_TOO_LARGE = 1;

// The engine's messages (faulty lines and formulas) have no window of their
// own: they belong to the main window, as the load's other boxes do.
void showEngineMessage(const Message& message)
{
    HWND owner = mainWindow != nullptr ? mainWindow->windowHandle() : nullptr;
    MessageBox(owner, boxText(message).c_str(), message.caption.c_str(), ENGINE_BOX_FLAGS);
}

HFONT makeSharedFont(int height, int weight)
{
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, 0, "MS Sans Serif");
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
    if (windowHandle_ != nullptr) {
        KillTimer(windowHandle_, SERIES_WATCH_TIMER);
        // A screen reader reading the window after this object must not describe it.
        SetAccessibleRefresh(windowHandle_, nullptr, nullptr);
    }
    clearChildren();
    freeString(startupSeries_);
    for (auto& entry : fontsBySize_) {
        deleteObject(entry.second.bold);
        deleteObject(entry.second.normal);
        deleteObject(entry.second.control);
    }
    deleteObject(markBitmap_);
    deleteObject(backgroundBrush_);
    deleteObject(whiteBrush_);
    setMessageSink(std::move(session_->sinkBefore));
    // Elements made later must not register with a window that is gone.
    if (currentOwner == this)
        currentOwner = nullptr;
}

void MainWindow::open(int showState)
{
    // Where the last session left the window, else where the system puts it.
    char settings[4096];
    const std::optional<RECT> place =
        settingsFileName(settings, sizeof settings) ? rememberedWindowPlace(settings) : std::nullopt;
    windowHandle_ = CreateWindow(MAIN_WINDOW_CLASS, "Tarmelik", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                                 place ? place->left : CW_USEDEFAULT, place ? place->top : 0,
                                 place ? place->right : CW_USEDEFAULT, place ? place->bottom : 0, nullptr,
                                 nullptr, instanceHandle, nullptr);
    if (windowHandle_ == nullptr)
        return;
    showRecentSeries(GetMenu(windowHandle_), CMD_EXIT);
    session_->sinkBefore = setMessageSink(showEngineMessage);
    create();
    ShowWindow(windowHandle_, showState);
    // The window's own scroll bars belong to the answers table.
    ShowScrollBar(windowHandle_, SB_BOTH, FALSE);
    setMenuItem(CMD_PRINT, MF_GRAYED);
    setMenuItem(CMD_ANSWERS_TABLE, MF_GRAYED);
    setMenuItem(CMD_RELOAD, MF_GRAYED);
    SetTimer(windowHandle_, SERIES_WATCH_TIMER, SERIES_WATCH_INTERVAL_MS);
    applyLook();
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
    fitFontsToSize(resolution);
    if (markBitmap_ == nullptr) {
        // The cells in the look in force, whatever an earlier window left registered.
        registerMarkImage(colours());
        markBitmap_ = LoadBitmap(instanceHandle, "CHKBOX");
    }
    if (backgroundBrush_ == nullptr)
        backgroundBrush_ = CreateSolidBrush(colours().background);
    if (whiteBrush_ == nullptr)
        whiteBrush_ = CreateSolidBrush(colours().face);
    const std::int16_t result = VisualElement::create();
    if (result != 0 || !registry_.overflowed())
        return result;
    // Elements past the last control identifier would stand on screen unable
    // to answer: fields never judged, marks never drawn.
    char text[320];
    std::snprintf(text, sizeof text,
                  "Ruvaskis on nii palju küsimusi, et programm ei suuda neid kõiki näidata: "
                  "vastuseväljade ja märkenuppude kokku võib olla kuni %d.\n\n"
                  "Seeriat ei avatud. Jagage küsimused mitme seeria vahel.",
                  ElementRegistry::MAX_CONTROLS);
    showLoadBox(heldBoxes_, windowHandle_, text, "Liiga suur ruvask", MB_ICONEXCLAMATION | MB_OK);
    return CREATE_TOO_LARGE;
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
    tableSwitch_.forget();
    gradedWork_ = false;
    seriesTolerance_ = -1;
    setMenuItem(CMD_HAND_IN, MF_GRAYED);
    setMenuItem(CMD_ANSWERS_TABLE, MF_GRAYED);
    setMenuItem(CMD_PRINT, MF_GRAYED);
    setMenuItem(CMD_SAVE_RECORD, MF_GRAYED);
    setMenuItem(CMD_CLASS_RESULTS, MF_GRAYED);
    setMenuItem(CMD_WORKSHEETS, MF_GRAYED);
    setMenuItem(CMD_RELOAD, MF_GRAYED);
    setMenuItem(CMD_EXPORT_MOODLE, MF_GRAYED);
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
    fitFontsToSize(GetDeviceCaps(dc, LOGPIXELSY));
    if (tableInView())
        tableSwitch_.table()->layout(dc, client);
    else
        // Given quantities that leave the questions no room scroll away with them.
        layoutQuestionView(dc, client);
    ReleaseDC(windowHandle_, dc);
    publishAccessibleView(*this);
}

// The controls' fonts follow the font size setting (8 points at the default
// 12); each size's fonts are made once and kept, so that a control never
// holds a font that is gone.
void MainWindow::fitFontsToSize(int resolution)
{
    SharedFonts& fonts = fontsBySize_[fontSize];
    if (fonts.bold == nullptr) {
        const int height = MulDiv(FONT_POINTS * fontSize, resolution, POINTS_PER_INCH * DEFAULT_FONT_SIZE);
        fonts.bold = makeSharedFont(height, FW_BOLD);
        fonts.normal = makeSharedFont(height, FW_DONTCARE);
        if (fontSize != DEFAULT_FONT_SIZE) {
            fonts.control = makeSharedFont(
                MulDiv(CONTROL_FONT_CELL * fontSize, resolution, SCREEN_DPI * DEFAULT_FONT_SIZE), FW_BOLD);
        }
    }
    boldFont_ = fonts.bold;
    normalFont_ = fonts.normal;
    controlFont_ = fonts.control;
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
    SetTextColor(dc, colours().text);
    if (tableInView()) {
        tableSwitch_.table()->paint(dc, paintInfo.rcPaint);
    } else {
        SetBkColor(dc, colours().background);
        VisualElement::paint(dc, paintInfo.rcPaint);
        if (firstChild() == nullptr)
            paintOpeningHint(dc);
    }
    EndPaint(windowHandle_, &paintInfo);
}

// An empty grey window would leave a new user guessing what to do. The
// series opened last stand below, numbered as in the File menu, by their
// file names: the menu shows the whole paths.
void MainWindow::paintOpeningHint(HDC dc) const
{
    RECT client;
    GetClientRect(windowHandle_, &client);
    RECT line = client;
    line.top = static_cast<std::int16_t>(client.bottom / 3);
    HGDIOBJ previous = SelectObject(dc, normalFont_);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    const auto next = [&line, &metrics](int lines) {
        line.top = static_cast<std::int16_t>(line.top + lines * metrics.tmHeight);
    };
    DrawText(dc, TranslatedText(WINDOW_CONTEXT, OPENING_HINT).c_str(), -1, &line,
             DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    constexpr const char* RECENT_HEADING = "Viimati avatud (Fail → number):";
    const std::vector<std::string> recent = recentSeries();
    if (!recent.empty()) {
        next(2);
        DrawText(dc, TranslatedText(WINDOW_CONTEXT, RECENT_HEADING).c_str(), -1, &line,
                 DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        for (std::size_t i = 0; i < recent.size(); ++i) {
            next(1);
            const std::size_t slash = recent[i].find_last_of('/');
            const std::string text = std::to_string(i + 1) + " " +
                                     (slash == std::string::npos ? recent[i] : recent[i].substr(slash + 1));
            DrawText(dc, text.c_str(), -1, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    SelectObject(dc, previous);
}

namespace {

// The first numbered question's first field, as a student starts there;
// not while a box or a dialog has the focus.
void focusFirstAnswerField(HWND window, QuestionList* list)
{
    const HWND focus = GetFocus();
    if (list == nullptr || (focus != nullptr && focus != window && GetParent(focus) != window))
        return;
    for (VisualElement* child : visualChildren(*list)) {
        const auto* item = dynamic_cast<const QuestionItem*>(child);
        const EditElement* field = item ? item->valueEdit() : nullptr;
        if (field && field->window() && IsWindowVisible(field->window()) &&
            IsWindowEnabled(field->window())) {
            SetFocus(field->window());
            SendMessage(field->window(), EM_SETSEL, 0, -1);
            return;
        }
    }
}

}  // namespace

std::uint16_t MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message that arrives while another is handled comes from a modal loop
    // (a box, a dialog) or from the tree itself. Counted in the session, which
    // this message keeps while WM_CLOSE deletes the window.
    const std::shared_ptr<Session> session = session_;
    struct Depth {
        Session& session;
        ~Depth() { --session.handlingDepth; }
    } depth{*session};
    const int handlingDepth = ++session->handlingDepth;
    switch (message) {
    case WM_TIMER:
        // Not under a box or a dialog: the reload would pull the series from under it.
        if (wParam == SERIES_WATCH_TIMER && handlingDepth == 1)
            watchSeriesFile();
        return MESSAGE_HANDLED;
    case UM_RESTOREANSWERS:
        restoreTypedAnswers();
        return MESSAGE_HANDLED;
    case WM_DESTROY:
        PostQuitMessage(0);
        return MESSAGE_HANDLED;
    case WM_SIZE:
        setRect(
            RECT{0, 0, static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))});
        layout(nullptr, rect());
        return MESSAGE_HANDLED;
    case WM_PAINT:
        paint(nullptr, rect());
        return MESSAGE_HANDLED;
    case WM_CLOSE:
        // Typed work is not dropped without a word, however the window is closed.
        if (!mayEndWork())
            return MESSAGE_HANDLED;
        close();  // this object is gone now
        return MESSAGE_HANDLED;
    case WM_ERASEBKGND:
        eraseBackground(message, wParam, lParam);
        return MESSAGE_HANDLED | 1;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (isRegistryIndex(wParam))
            return registry_.at(wParam)->handleMessage(message, wParam, lParam);
        return MESSAGE_NOT_HANDLED;
    case WM_KEYDOWN:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
        const std::uint16_t result = handleKeyOrScroll(message, wParam, lParam);
        publishAccessibleView(*this);
        return result;
    }
    case WM_COMMAND:
        if (fieldFlow_.isReturnKey(wParam, lParam)) {
            fieldFlow_.pressReturn(headerPanel_);
            return MESSAGE_HANDLED;
        }
        if (isRegistryIndex(wParam))
            return routeToControl(registry_.at(wParam), wParam, lParam);
        return handleCommand(wParam, lParam);
    case WM_USER:
        // The dialog manager's DM_GETDEFID while keyboard navigation is on.
        return MESSAGE_HANDLED;
    case UM_SELECTVARIANT:
        // Graded work keeps to the variant its answers were typed for.
        if (gradedWork_ && attempt_.variantLocked && static_cast<int>(wParam) != attempt_.variant)
            return MESSAGE_HANDLED;
        // The variant table comes first among the children, so the formulas see the new variant.
        Element::handleMessage(message, wParam, lParam);
        if (gradedWork_ && attempt_.variantLocked)
            lockVariant();  // the chooser of a reloaded tree
        updateGradedScore();
        publishAccessibleView(*this);
        announceVariant(*this);
        return MESSAGE_HANDLED;
    case UM_FOCUSFIRSTFIELD:
        focusFirstAnswerField(windowHandle_, questionList_);
        return MESSAGE_HANDLED;
    case UM_FIELDJUDGED:
        announceJudgement(*this, reinterpret_cast<HWND>(wParam));
        return MESSAGE_HANDLED;
    case UM_MARKCHANGED:
    case UM_COUNTQUESTION:
    case UM_UNREADABLE:
        if (headerPanel_ != nullptr)
            headerPanel_->handleMessage(message, wParam, lParam);
        if (message == UM_UNREADABLE)
            noteJudgedInput();
        // Counting comes once a mark button while the tree is made; the layout after tells.
        if (message != UM_COUNTQUESTION) {
            updateGradedScore();
            publishAccessibleView(*this);
        }
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

// In line order: the pool holds the formulas as their lines come, each with its question.
Element* MainWindow::nextAnswerQuestion(const Element* element) const
{
    if (formulaPool_ == nullptr)
        return nullptr;
    const Element* after = nullptr;
    if (element != nullptr) {
        if (element->kind() != KIND_QUESTION_ITEM)
            return nullptr;
        after = static_cast<const QuestionItem*>(element)->formula();
        if (after == nullptr || after->parent() != formulaPool_)
            return nullptr;
    }
    for (Element* e = after != nullptr ? after->nextSibling() : formulaPool_->firstChild(); e != nullptr;
         e = e->nextSibling()) {
        Element* item = e->kind() == KIND_FORMULA ? static_cast<Formula*>(e)->questionItem() : nullptr;
        if (item != nullptr && item->kind() == KIND_QUESTION_ITEM && item->questionNumber() >= 0)
            return item;
    }
    return nullptr;
}

std::uint16_t MainWindow::registerElement(Element* element)
{
    return registry_.registerElement(element, tableSwitch_.shown());
}

bool MainWindow::isRegistryIndex(WPARAM id) const
{
    return registry_.at(id) != nullptr;
}

bool MainWindow::tableInView() const
{
    return tableSwitch_.inView();
}

void MainWindow::eraseBackground(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (tableInView()) {
        tableSwitch_.table()->handleMessage(message, wParam, lParam);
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
        tableSwitch_.table()->handleMessage(message, wParam, lParam);
        return MESSAGE_HANDLED;
    }
    if (message == WM_HSCROLL && scrollQuestionViewSideways(static_cast<WORD>(wParam), LOWORD(lParam)))
        return MESSAGE_HANDLED;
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
        if (tableSwitch_.table() != nullptr)
            tableSwitch_.table()->handleMessage(WM_COMMAND, command, lParam);
        else if (headerPanel_ != nullptr)
            printRecord();
        return MESSAGE_HANDLED;
    case CMD_SAVE_RECORD:
        saveRecord();
        return MESSAGE_HANDLED;
    case CMD_EXPORT_MOODLE:
        exportMoodle();
        return MESSAGE_HANDLED;
    case CMD_HAND_IN:
        handIn(true);
        return MESSAGE_HANDLED;
    case CMD_CLASS_RESULTS:
        showClassResults();
        return MESSAGE_HANDLED;
    case CMD_OPTIONS:
        if (DialogBox(instanceHandle, "VALIKUD", windowHandle_, optionsDialogProcedure) == IDOK)
            applyOptions();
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
    case CMD_SERIES_WARNINGS:
        showSeriesWarnings();
        return MESSAGE_HANDLED;
    case CMD_WORKSHEETS:
        printWorksheets();
        return MESSAGE_HANDLED;
    case CMD_RECENT_FIRST:
    case CMD_RECENT_FIRST + 1:
    case CMD_RECENT_FIRST + 2:
    case CMD_RECENT_FIRST + 3:
        openRecentSeries(static_cast<int>(command - CMD_RECENT_FIRST));
        return MESSAGE_HANDLED;
    case CMD_RELOAD:
        reloadSeries();
        return MESSAGE_HANDLED;
    case CMD_FONT_LARGER:
    case CMD_FONT_SMALLER:
    case CMD_FONT_DEFAULT:
        stepFontSize(command == CMD_FONT_LARGER ? 1 : command == CMD_FONT_SMALLER ? -1 : 0);
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

void MainWindow::beforeTab()
{
    fieldFlow_.beforeTab(tableInView() ? nullptr : questionList_);
}

void MainWindow::afterTab()
{
    fieldFlow_.afterTab(questionList_);
    publishAccessibleView(*this);
}

std::uint16_t MainWindow::routeToControl(Element* element, WPARAM wParam, LPARAM lParam)
{
    const std::uint16_t result = element->handleMessage(WM_COMMAND, wParam, lParam);
    // The keyboard (Tab, Shift+Tab, Return) may have gone to a row out of sight.
    const WORD code = HIWORD(lParam);
    const bool focused = (code == EN_SETFOCUS && element->kind() == KIND_EDIT) ||
                         (code == BN_SETFOCUS && element->kind() == KIND_MARK_BUTTON) ||
                         (code == BN_SETFOCUS && element->kind() == KIND_PUSH_BUTTON) ||
                         (code == CBN_SETFOCUS && element->kind() == KIND_COMBO_BOX);
    if (focused && questionList_ != nullptr && !tableInView())
        questionList_->scrollIntoView(element);
    publishAccessibleView(*this);
    return result;
}

std::uint16_t MainWindow::loadSeries()
{
    if (tableSwitch_.shown()) {
        toggleAnswersTable();
    }
    currentOwner = this;

    // clearChildren frees the path, which the load still needs.
    char* path = seriesPath_;
    seriesPath_ = nullptr;
    clearChildren();
    seriesPath_ = path;

    const SeriesChildren children = SeriesLoader::makeChildren(*this);
    variantTable_ = children.variants;
    headerPanel_ = children.header;
    givenList_ = children.given;
    questionList_ = children.questions;
    formulaPool_ = children.pool;

    const SeriesLoader loader(windowHandle_, quietLoad_, heldBoxes_);
    const SeriesRead loaded = loader.read(children, seriesName_, seriesPath_, loadSource_);
    std::uint16_t failure = loaded.failure;
    if (failure == 0) {
        // Before the controls are made: the given fields are made read-only then.
        gradedWork_ = loaded.graded || gradedWorkForEverySeries;
        seriesTolerance_ = loaded.tolerance;
        failure = static_cast<std::uint16_t>(create());
    }
    if (failure != 0) {
        clearChildren();
        return failure;
    }
    const int count = variantTable_->count();
    if (count >= 1) {
        const int variant = variantAfterLoad_ >= 1 && variantAfterLoad_ <= count ? variantAfterLoad_ : 1;
        PostMessage(windowHandle_, UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
        // A reload leaves the focus where the student was.
        if (!reloading_)
            PostMessage(windowHandle_, UM_FOCUSFIRSTFIELD, 0, 0);
    }
    // Graded work keeps the answers table, and with it the key, out of reach.
    if (!gradedWork_) {
        setMenuItem(CMD_ANSWERS_TABLE, MF_ENABLED);
    }
    setMenuItem(CMD_PRINT, MF_ENABLED);
    setMenuItem(CMD_SAVE_RECORD, MF_ENABLED);
    updateHandInItem();
    setMenuItem(CMD_CLASS_RESULTS, MF_ENABLED);
    updateWorksheetsItem();
    setMenuItem(CMD_RELOAD, MF_ENABLED);
    setMenuItem(CMD_EXPORT_MOODLE, MF_ENABLED);
    keyboardNavigation = true;
    return 0;
}

HINSTANCE MainWindow::programInstance() const
{
    return instanceHandle;
}

static_assert(CMD_PRINT == CMD_PRINT_TABLE, "the table prints on the menu's print command");

// The question view is left exactly as it was while the table replaces it.
void MainWindow::toggleAnswersTable()
{
    if (tableSwitch_.shown()) {
        keyboardNavigation = true;
        tableSwitch_.close(*this, windowHandle_);
        // Printing goes on: in the question view it prints the student's record.
        CheckMenuItem(GetMenu(windowHandle_), CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_UNCHECKED);
        updateWorksheetsItem();
        // Where the client area changes size, WM_SIZE lays the window out and it is repainted;
        // a table that fitted had no scroll bars to take away.
        RECT before{};
        GetClientRect(windowHandle_, &before);
        ShowScrollBar(windowHandle_, SB_BOTH, FALSE);
        sidewaysExtent_ = 0;
        RECT after{};
        GetClientRect(windowHandle_, &after);
        if (before.right == after.right && before.bottom == after.bottom) {
            layout(nullptr, rect());
            InvalidateRect(windowHandle_, nullptr, TRUE);
        }
        publishAccessibleView(*this);
        return;
    }
    // Its key in the menu is greyed; any other way in does nothing either.
    if (gradedWork_) {
        return;
    }
    if (variantTable_ == nullptr || variantTable_->count() == 0) {
        MessageBox(windowHandle_, "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK);
        return;
    }
    keyboardNavigation = false;
    // The table's bars are its own.
    if (sidewaysExtent_ > 0)
        SetScrollRange(windowHandle_, SB_HORZ, 0, 0, FALSE);
    sidewaysExtent_ = 0;
    sidewaysPosition_ = 0;
    tableSwitch_.open(*this, *this, *this, windowHandle_);
    setMenuItem(CMD_PRINT, MF_ENABLED);
    CheckMenuItem(GetMenu(windowHandle_), CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_CHECKED);
    updateWorksheetsItem();
    InvalidateRect(windowHandle_, nullptr, TRUE);
    publishAccessibleView(*this);
}

// New settings at once: the font size by a layout, the digits by showing the
// answers again (a typed answer that stands keeps its text). The table writes
// and measures its cells when it is made, so a table in view is made again.
void MainWindow::applyLook()
{
    const Colours chosen = coloursInForce();
    const bool changed = chosen.highContrast != colours().highContrast ||
                         chosen.background != colours().background || markBitmap_ == nullptr;
    useColours(chosen);
    UseDesktopPalette(chosen.highContrast ? TRUE : FALSE);
    if (changed) {
        registerMarkImage(chosen);
        deleteObject(markBitmap_);
        deleteObject(backgroundBrush_);
        deleteObject(whiteBrush_);
        markBitmap_ = LoadBitmap(instanceHandle, "CHKBOX");
        backgroundBrush_ = CreateSolidBrush(chosen.background);
        whiteBrush_ = CreateSolidBrush(chosen.face);
    }
    if (windowHandle_ == nullptr)
        return;
    // The class's one device context keeps the colours for every later use.
    if (HDC dc = GetDC(windowHandle_)) {
        SetBkColor(dc, chosen.background);
        SetTextColor(dc, chosen.text);
        ReleaseDC(windowHandle_, dc);
    }
    InvalidateRect(windowHandle_, nullptr, TRUE);
}

void MainWindow::applyOptions()
{
    applyLook();
    SetTextScale(MulDiv(100, fontSize, DEFAULT_FONT_SIZE));
    DrawMenuBar(windowHandle_);
    tableSwitch_.remake(*this, *this, windowHandle_);
    layout(nullptr, rect());
    const VisualElement* const lists[] = {givenList_, questionList_};
    for (const VisualElement* list : lists) {
        if (list == nullptr)
            continue;
        for (Element* e = list->firstChild(); e != nullptr; e = e->nextSibling()) {
            if (e->kind() == KIND_QUESTION_ITEM)
                static_cast<QuestionItem*>(e)->showAnswerAgain();
        }
    }
    InvalidateRect(windowHandle_, nullptr, TRUE);
}

void MainWindow::openSeries()
{
    const bool startup = takeStartupSeries() != 0;
    if (!startup && !mayDropAnswers())
        return;
    if (!startup && chooseSeriesFile() == 0)
        return;
    loadChosenSeries(startup);
}

void MainWindow::loadChosenSeries(bool startup)
{
    rememberSeriesFolder(seriesPath_);
    // A failed load forgets the path.
    const std::string chosen = seriesPath_ != nullptr ? seriesPath_ : "";
    if (tableSwitch_.shown())
        toggleAnswersTable();
    const std::uint16_t failure = loadSeries();
    showingLastGood_ = false;
    if (failure == 0) {
        rememberLoadedFile();
        startAttempt();
    }
    noteSeriesWarnings(failure == 0);
    layout(nullptr, rect());
    InvalidateRect(windowHandle_, nullptr, TRUE);
    updateTitle();
    if (failure == 0) {
        rememberRecentSeries(chosen.c_str());
        showRecentSeries(GetMenu(windowHandle_), CMD_EXIT);
        offerKeptAttempt();
    }
    // After the loader's own messages, the user picks another file.
    if (startup && failure != 0)
        PostMessage(windowHandle_, WM_COMMAND, CMD_OPEN_SERIES, 0);
}

void MainWindow::updateTitle()
{
    if (windowHandle_ == nullptr)
        return;
    // A failed load has left neither a name nor a path.
    std::string title = windowTitle(seriesName_, seriesPath_);
    if (gradedWork_)
        title = withGradedWorkMark(title);
    if (showingLastGood_)
        title += " (failis on vigu: näha on viimane korras seis)";
    else if (seriesWarnings_.count > 0)
        title += " (hoiatusi: " + std::to_string(seriesWarnings_.count) + ")";
    SetWindowText(windowHandle_, title.c_str());
}

void MainWindow::endSession()
{
    if (session_->settingsWritten || !session_->settingsStart)
        return;
    session_->settingsWritten = true;
    noteWindowPlace(windowHandle_);
    writeSettings();
}

void MainWindow::close()
{
    WinHelp(windowHandle_, GUIDE_HELP, HELP_QUIT, 0);
    endSession();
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
