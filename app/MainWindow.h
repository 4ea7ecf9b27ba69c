// The one top-level window: root of the element tree, owner of the menu,
// the shared fonts, bitmap and brushes, the element registry and the loaded
// series, and the router of every window message.
#pragma once

#include "app/AnswersTableSwitch.h"
#include "app/AttemptState.h"
#include "app/LoadBoxes.h"
#include "app/SeriesWarningList.h"
#include "app/Session.h"
#include "platform/Kernel.h"
#include "platform/Types.h"
#include "questions/AnswerFieldFlow.h"
#include "table/TableOwner.h"
#include "tree/Element.h"
#include "tree/ElementOwner.h"
#include "tree/ElementRegistry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AnswersTable;
class VariantTable;
class FormulaPool;
class GivenList;
class HeaderPanel;
class QuestionItem;
class QuestionList;
struct StudentRecord;

// Menu commands of "MAIN_MENU".
inline constexpr UINT CMD_OPEN_SERIES = 16385;
inline constexpr UINT CMD_ANSWERS_TABLE = 16386;
inline constexpr UINT CMD_PRINT = 16387;
inline constexpr UINT CMD_OPTIONS = 16388;
inline constexpr UINT CMD_EXIT = 16389;
inline constexpr UINT CMD_GUIDE = 16390;
inline constexpr UINT CMD_ABOUT = 16391;
// The student's record: saved as CSV; printed by CMD_PRINT in the question view.
inline constexpr UINT CMD_SAVE_RECORD = 16396;
// Graded work: "Esita töö…", F9. Saves the record and shows the verdicts.
inline constexpr UINT CMD_HAND_IN = 16397;
inline constexpr UINT CMD_WORKSHEETS = 16421;
inline constexpr UINT CMD_RELOAD = 16423;         // "Laadi uuesti", F5
inline constexpr UINT CMD_EXPORT_MOODLE = 16440;  // "Ekspordi Moodle'i…"
// "Klassi tulemused…": the students' records judged against the open series.
inline constexpr UINT CMD_CLASS_RESULTS = 16430;
// "Seeria hoiatused…", in the File menu only while the series has warnings.
inline constexpr UINT CMD_SERIES_WARNINGS = 16436;
// Keys only (Ctrl+Plus, Ctrl+Minus, Ctrl+0): the font size a step up, down, back to the default.
inline constexpr UINT CMD_FONT_LARGER = 16392;
inline constexpr UINT CMD_FONT_SMALLER = 16393;
inline constexpr UINT CMD_FONT_DEFAULT = 16394;

// The help text of "Kasutusjuhend".
inline constexpr const char* GUIDE_HELP = "KASUTUSJUHEND";

// Read from the current directory at start-up.
inline constexpr const char* INFORMATION_FILE = "ruvaskpr.inf";

class MainWindow : public VisualElement, public ElementOwner, public TableOwner {
public:
    // The classic or the high-contrast look, as chosen now: colours, brushes,
    // the mark cells and the controls' palette.
    void applyLook();
    MainWindow();
    ~MainWindow() override;  // also the series, the table and the shared drawing objects

    // Creates and shows the window, shows the information text and posts the
    // command that opens a series. The handle stays null when the system
    // refuses the window; nothing else is done then.
    void open(int showState);
    // The series file given on the command line: the first open command
    // loads it instead of asking, and asks only when it cannot be loaded.
    void setStartupSeries(const char* path);

    // Makes the shared fonts, bitmap and brushes that are missing, then the
    // children; nonzero, after saying so, when the series has more elements
    // than there are control identifiers.
    std::int16_t create() override;
    // Forgets and deletes the loaded series and the answers table; the registry restarts at 1.
    void clearChildren() override;
    // Handled results carry bit 15; WM_CLOSE deletes this object.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Both work on the window itself and ignore their arguments.
    void layout(HDC dc, const RECT& area) override;
    void paint(HDC dc, const RECT& update) override;

    // 1 when a file was chosen and kept as seriesPath, 0 when the dialog was cancelled.
    int chooseSeriesFile();
    // Rebuilds the tree from seriesPath; 0 when the series loaded.
    std::uint16_t loadSeries();
    // Shows or closes the answers table.
    void toggleAnswersTable() override;
    // "Series name – Tarmelik" for a loaded series (its file name when it has
    // no name), else "Tarmelik".
    void updateTitle();
    // Around the dialog manager's Tab, for the rows out of sight (AnswerFieldFlow).
    void beforeTab();
    void afterTab();

    // Following the open series' file. Every tick of the watch timer looks
    // at the file; a change that has settled for one tick reloads it.
    void watchSeriesFile();
    // Reads the file again: on success the same variant and every typed
    // answer whose quantity keeps its name stand again, judged anew; on
    // failure the faults are shown once and the last good series stays, with
    // a note in the title; the boxes show over the series that stays. A file
    // that cannot be read is told, and nothing changes. Asks nothing: it is
    // not the user's variant change.
    void reloadSeries();
    // Notes the window's place and writes the settings, once, when this
    // window's session read them: at the close box, at a signal, or when the
    // display goes.
    void endSession();
    // Whether the series shown is the last good one of a file that now has faults.
    bool showingLastGoodSeries() const { return showingLastGood_; }
    const SeriesWarningList& seriesWarnings() const { return seriesWarnings_; }

    // ElementOwner
    std::uint16_t registerElement(Element* element) override;
    VariantTable* variantTable() const override { return variantTable_; }
    FormulaPool* formulaPool() const override { return formulaPool_; }
    OwnerWindow* ownerWindow() override { return this; }
    // Asks "Vastused kustuvad. Kas jätkata?" when an answer was typed; a
    // reload of the same series keeps the answers and does not come here.
    bool mayDropAnswers() override;
    // True when a typed answer is held for a quantity of the loaded series.
    bool hasTypedAnswers() const;
    int seriesTolerancePercent() const override { return seriesTolerance_; }

    // OwnerWindow
    HWND windowHandle() const override { return windowHandle_; }
    const char* seriesName() const override { return seriesName_; }
    HFONT boldFont() const override { return boldFont_; }
    HFONT normalFont() const override { return normalFont_; }
    HFONT controlFont() const override { return controlFont_; }
    HBITMAP markBitmap() const override { return markBitmap_; }
    // From the series file or from the settings, for the series loaded.
    bool gradedWork() const override { return gradedWork_; }
    bool verdictsHidden() const override { return gradedWork_ && !handedIn(); }
    bool handedIn() const { return !attempt_.handedIn.empty(); }
    // The variant chooser of graded work, locked once an answer is typed.
    bool variantLocked() const { return attempt_.variantLocked; }
    // Graded work under way is kept in the state folder (the program's end calls it).
    void keepAttempt();
    // Before the program ends or the session does: false when the user keeps working.
    bool mayEndWork();

    // Null when no file has been chosen, or after a failed load.
    const char* seriesPath() const override { return seriesPath_; }
    bool answersTableShown() const { return tableSwitch_.shown(); }
    // The answers table while it exists, else null.
    AnswersTable* answersTable() const { return tableSwitch_.table(); }
    const ElementRegistry& registry() const { return registry_; }
    // TableOwner
    HINSTANCE programInstance() const override;
    HBRUSH backgroundBrush() const override { return backgroundBrush_; }
    HBRUSH whiteBrush() const override { return whiteBrush_; }
    // The next question item of the answers table's columns after element (from the start for null).
    Element* nextAnswerQuestion(const Element* element) const override;

private:
    std::uint16_t handleCommand(WPARAM command, LPARAM lParam);
    std::uint16_t handleKeyOrScroll(UINT message, WPARAM wParam, LPARAM lParam);
    // Whether id is the identifier of one of the loaded series' controls.
    bool isRegistryIndex(WPARAM id) const;
    bool tableInView() const;
    std::uint16_t routeToControl(Element* element, WPARAM wParam, LPARAM lParam);
    // The question view laid out in the client area, scrolled sideways
    // where it is wider; false from the scroll when there is nothing to scroll.
    void layoutQuestionView(HDC dc, const RECT& client);
    bool scrollQuestionViewSideways(WORD code, int position);
    void applyOptions();
    // The font size one point up or down within the options dialog's range, or
    // (step 0) the default; saved at exit as the dialog's value is.
    void stepFontSize(int step);
    void eraseBackground(UINT message, WPARAM wParam, LPARAM lParam);
    // "Avage seeria: Fail → Avame ruvask (Ctrl-O)" in the empty window.
    void paintOpeningHint(HDC dc) const;
    void openSeries();
    // Loads seriesPath as chosen; a series that loads goes first in the recent list.
    void loadChosenSeries(bool startup);
    // The File menu's recent series at index: loaded, or, when it is gone,
    // taken out of the list after a word to the user.
    void openRecentSeries(int index);
    // 1 when the start-up file can be read and is now seriesPath; the user
    // is told when it cannot. 0 without one, and after its first use.
    int takeStartupSeries();
    void showGuide();
    void showAbout();
    // The checker's warnings for the series now shown: the title counts them
    // and the File menu lists them; none after a failed load.
    void noteSeriesWarnings(bool loaded);
    void showSeriesWarnings();
    // The students' sheets, while a series is loaded and the answers table is not shown.
    void printWorksheets();
    void updateWorksheetsItem();
    // The loaded series as Moodle questions, through a save dialog; shows no answer.
    void exportMoodle();
    void close();
    void setMenuItem(UINT command, UINT state);
    // The student's record: the numbered questions in line order, the score
    // of graded work kept from them, and saving and printing the record.
    std::vector<QuestionItem*> numberedQuestions() const;
    void updateGradedScore();
    StudentRecord makeRecord() const;
    // The answer being typed is judged first, as leaving its field would.
    void judgeFocusedField();
    // Asked once per session; false when the student cancelled.
    bool askStudentName();
    // The dialog's procedure: it keeps what was typed in its owner's student_.
    static BOOL studentNameProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void saveRecord();
    // Asks where and writes; false when cancelled or the file could not be written (told).
    bool writeRecord(const StudentRecord& record);
    void printRecord();
    // Graded work (app/HandIn.cpp): the hand-in, the verdicts it shows, the
    // chooser's lock, and the attempt kept in the state folder.
    void handIn(bool confirm);
    void showVerdicts();
    void noteJudgedInput();
    void lockVariant();
    // The answers counted as the header shows them; true when there is work to lose.
    bool hasWorkToLose() const;
    void startAttempt();
    void offerKeptAttempt();
    std::string keptAttemptFile() const;
    // Writes the state file from the fields as they stand; 0 or the error code.
    int keepAttemptNow(std::string& file);
    // "Vastused kustuvad. Kas jätkata?"; true for "Jah".
    bool askDropAnswers();
    void updateHandInItem();
    // A class's records against the open series, in a window of their own (app/ClassResultsCommand.cpp).
    void showClassResults();

    // The reload's own path (app/SeriesReload.cpp).
    struct TypedAnswer {
        std::string quantity;
        std::string value;
        std::string exponent;
    };
    // After a load from the path: what the file held, to fall back on.
    void rememberLoadedFile();
    std::uint16_t loadFromBytes(const std::string& bytes);
    std::vector<TypedAnswer> typedAnswers() const;
    void restoreTypedAnswers();

    // Shared with a message being handled, which WM_CLOSE outlives the window.
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
    char* seriesName_ = nullptr;
    char* seriesPath_ = nullptr;
    char* startupSeries_ = nullptr;
    HWND windowHandle_ = nullptr;
    // Views of the loaded series' children; the tree owns them.
    HeaderPanel* headerPanel_ = nullptr;
    GivenList* givenList_ = nullptr;
    QuestionList* questionList_ = nullptr;
    FormulaPool* formulaPool_ = nullptr;
    VariantTable* variantTable_ = nullptr;
    // The answers table in place of the question view.
    AnswersTableSwitch tableSwitch_;
    ElementRegistry registry_;
    AnswerFieldFlow fieldFlow_{registry_};
    // The fonts of the font size in force, among those made so far.
    struct SharedFonts {
        HFONT bold = nullptr;
        HFONT normal = nullptr;
        HFONT control = nullptr;
    };
    void fitFontsToSize(int resolution);
    std::map<int, SharedFonts> fontsBySize_;
    HFONT boldFont_ = nullptr;
    HFONT normalFont_ = nullptr;
    HFONT controlFont_ = nullptr;
    HBITMAP markBitmap_ = nullptr;
    HBRUSH backgroundBrush_ = nullptr;
    HBRUSH whiteBrush_ = nullptr;
    // The question view's width where it is wider than the window, else 0,
    // and how far it is scrolled sideways.
    int sidewaysExtent_ = 0;
    int sidewaysPosition_ = 0;
    bool gradedWork_ = false;
    int seriesTolerance_ = -1;  // the series' own, negative for none
    // Who does the work, asked once per window's run: the name required, the class optional.
    struct Student {
        std::string name;
        std::string studentClass;
    };
    Student student_;
    // The attempt at the series loaded; a reload keeps it, an open starts anew.
    struct Attempt {
        std::string started;       // ISO 8601 with offset
        std::string handedIn;      // the same; empty until handed in
        std::string seriesSha256;  // of loadedBytes_
        bool variantLocked = false;
        int variant = 0;  // the one locked
        bool typedSinceSave = false;
        bool keepFailureTold = false;  // the state folder's failure is told once an attempt
    };
    Attempt attempt_;
    SeriesWarningList seriesWarnings_;

    // The reload: where a load reads from when not the path, the variant it
    // selects, whether it keeps its boxes to itself, and what follows it.
    HFILE loadSource_ = HFILE_ERROR;
    int variantAfterLoad_ = 1;
    bool quietLoad_ = false;
    std::string loadedBytes_;  // of the last good load
    FileStamp loadedStamp_;    // of the file when read last
    FileStamp changedStamp_;   // seen at the last tick, when other than loadedStamp_
    bool changeSeen_ = false;
    bool watchedReload_ = false;  // the reload is the watch's, not the user's: faults wait for quiet
    bool reloading_ = false;
    bool showingLastGood_ = false;
    bool tableAfterReload_ = false;
    std::vector<TypedAnswer> answersAfterReload_;
    // The boxes a reload's loads hold (heldBoxes_ points here meanwhile), shown after it.
    LoadBoxes* heldBoxes_ = nullptr;
    LoadBoxes boxesAfterReload_;
};

// Posted after the reload's UM_SELECTVARIANT: the typed answers stand again.
inline constexpr UINT UM_RESTOREANSWERS = 1600;
// Posted after a load's UM_SELECTVARIANT: the first answer field takes the focus.
inline constexpr UINT UM_FOCUSFIRSTFIELD = 1621;
// The watch timer's identifier and tick.
inline constexpr UINT SERIES_WATCH_TIMER = 1;
inline constexpr UINT SERIES_WATCH_INTERVAL_MS = 300;
