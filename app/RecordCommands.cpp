// The student's record in the main window: the graded score kept from the
// numbered questions, the name and class asked once per session, and the
// command that saves the record as CSV.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SaveDialog.h"
#include "app/StudentRecord.h"
#include "data/Fields.h"
#include "data/PlainText.h"
#include "data/Settings.h"
#include "data/VariantTable.h"
#include "elements/EditElement.h"
#include "formula/Formula.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionItem.h"
#include "questions/QuestionList.h"
#include "questions/TextLabel.h"
#include "resources/ProgramInfo.h"

#include <ctime>
#include <string>
#include <utility>

namespace {

// Ids of the two edit fields in the NIMI dialog; studentNameProcedure finds the fields by them, so
// they must agree with the dialog's resource.
constexpr int NAME_EDIT = 101;
constexpr int CLASS_EDIT = 102;
constexpr const char* NAME_CAPTION = "Õpilase nimi";
constexpr const char* SAVE_CAPTION = "Salvesta tulemused";
// Pairs of shown text and pattern, each ended by NUL; the literal's own closing NUL makes the
// double one that ends the list. Code that treats it as an ordinary C string sees only the first
// text.
constexpr char RECORD_FILTER[] = "Tulemused (*.csv)\0*.csv\0Kõik failid (*.*)\0*.*\0";

std::string plainUtf8(const char* text)
{
    const std::string utf8 = TextAsUtf8(text);
    return plainText(utf8.c_str());
}

// Cuts after the last slash: "/home/a/b.x" gives "b.x", and a path without a slash comes back
// whole.
std::string fileNameOf(const char* path)
{
    const std::string whole = TextAsUtf8(path);
    const std::size_t slash = whole.rfind('/');
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

std::string localTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32] = "";
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

// The label shows "3. text"; the record has the number in a column of its own.
std::string questionText(const QuestionItem& item)
{
    std::string text = item.textLabel() ? plainUtf8(item.textLabel()->text()) : std::string();
    const std::string prefix = std::to_string(item.number()) + ". ";
    // Compared from the first character only, so for item 3 the text "3. Mass" becomes "Mass"
    // while "13. Mass" stays as it is. A text shorter than the prefix simply compares unequal.
    if (text.compare(0, prefix.size(), prefix) == 0)
        text.erase(0, prefix.size());
    return text;
}

}  // namespace

// The pointers are borrowed from the question list, in its child order; use them at once and don't
// keep them past a change of that list. Items numbered 0 or less are left out, so neither the
// score nor the record counts them.
std::vector<QuestionItem*> MainWindow::numberedQuestions() const
{
    std::vector<QuestionItem*> items;
    if (questionList_ == nullptr)
        return items;
    for (Element* e = questionList_->firstChild(); e != nullptr; e = e->nextSibling()) {
        // The kind is checked first because the static_cast below checks nothing itself.
        if (e->kind() != KIND_QUESTION_ITEM)
            continue;
        auto* item = static_cast<QuestionItem*>(e);
        if (item->number() > 0)
            items.push_back(item);
    }
    return items;
}

void MainWindow::updateGradedScore()
{
    if (!gradedWork_ || headerPanel_ == nullptr)
        return;
    int answered = 0;
    int right = 0;
    for (const QuestionItem* item : numberedQuestions()) {
        const AnswerState state = item->answerState();
        // Each comparison adds 0 or 1, and a right answer counts in both sums: one right, one
        // answered otherwise and one unanswered give answered 2, right 1.
        answered += state != AnswerState::UNANSWERED;
        right += state == AnswerState::RIGHT;
    }
    headerPanel_->setGradedCounts(answered, right, handedIn());
}

// Only reads the window's state, so callers first run judgeFocusedField and askStudentName;
// otherwise the last typed answer or the name could be missing from the record.
StudentRecord MainWindow::makeRecord() const
{
    StudentRecord record;
    record.seriesName = seriesName_ != nullptr ? plainUtf8(seriesName_) : std::string();
    record.fileName = fileNameOf(seriesPath_);
    record.variant = variantTable_ != nullptr ? variantTable_->currentVariant() : 0;
    record.student = student_.name;
    record.studentClass = student_.studentClass;
    record.time = localTime();
    record.graded = gradedWork_;
    record.handedIn = handedIn();
    // Graded work leaves shownScore unset; its result is in the rows and the right and total
    // counts.
    if (!gradedWork_ && headerPanel_ != nullptr && headerPanel_->scoreLabel() != nullptr)
        record.shownScore = TextAsUtf8(headerPanel_->scoreLabel()->text());
    record.started = attempt_.started;
    record.handedInTime = attempt_.handedIn;
    record.seriesSha256 = attempt_.seriesSha256;
    // Zero is a real tolerance set by the series; only a negative value falls back to the
    // program's setting. With a setting of 5, a series value of -1 gives 5 and a series value of 0
    // gives 0.
    record.tolerance = seriesTolerance_ >= 0 ? seriesTolerance_ : tolerancePercent;
    record.digits = significantDigits;
    record.program = std::string("Tarmelik ") + PROGRAM_VERSION;
    for (const QuestionItem* item : numberedQuestions()) {
        RecordRow row;
        row.number = item->number();
        row.question = questionText(*item);
        row.state = item->answerState();
        if (row.state != AnswerState::UNANSWERED)
            row.answer = TextAsUtf8(item->typedAnswer().c_str());
        const Formula* formula = item->formula();
        // The typed value is read only when the formula's flag says one is present; otherwise the
        // row's value stays empty.
        if (formula != nullptr && (formula->flags() & FORMULA_TYPED_PRESENT) != 0)
            row.value = recordValueText(formula->typedValue());
        char units[512] = "";
        item->getUnitsText(units, sizeof units);
        row.units = plainUtf8(units);
        if (row.state == AnswerState::RIGHT)
            ++record.right;
        // The row is moved from here, so anything that needs it must come earlier in the loop.
        record.rows.push_back(std::move(row));
    }
    // Unanswered questions have rows too, so the total covers them.
    record.total = static_cast<int>(record.rows.size());
    return record;
}

// Judges the answer in the edit field that still has the focus, so that makeRecord reads its state
// up to date. Does nothing when the focus is elsewhere.
void MainWindow::judgeFocusedField()
{
    ControlElement* focused = fieldFlow_.focusedControl();
    if (focused != nullptr && focused->kind() == KIND_EDIT)
        static_cast<EditElement*>(focused)->judge();
}

BOOL MainWindow::studentNameProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        SetFocus(GetDlgItem(dialog, NAME_EDIT));
        // FALSE keeps the focus just set; TRUE would let the dialog manager choose the field
        // itself.
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        } else if (LOWORD(wParam) == IDOK) {
            // Whole: the record must not carry a name or a class cut short.
            Student typed{cleanStudentName(GetWholeWindowText(GetDlgItem(dialog, NAME_EDIT))),
                          cleanStudentName(GetWholeWindowText(GetDlgItem(dialog, CLASS_EDIT)))};
            // The procedure has no object of its own and reaches the window through the global
            // pointer. The match with the dialog's parent makes sure the name goes to the window
            // that asked.
            MainWindow* owner = mainWindow != nullptr && mainWindow->windowHandle_ == GetParent(dialog)
                                    ? mainWindow
                                    : nullptr;
            // An empty name keeps the dialog open and puts the focus back in its field; an empty
            // class is accepted.
            if (typed.name.empty()) {
                MessageBox(dialog, "Kirjutage oma nimi: see jääb tulemuste juurde.", NAME_CAPTION,
                           MB_ICONEXCLAMATION | MB_OK);
                SetFocus(GetDlgItem(dialog, NAME_EDIT));
            } else if (owner == nullptr) {
                EndDialog(dialog, IDCANCEL);
            } else {
                // Stored before the dialog ends, because askStudentName looks at the name as soon
                // as DialogBox returns.
                owner->student_ = std::move(typed);
                EndDialog(dialog, IDOK);
            }
        }
        return FALSE;
    default:
        return FALSE;
    }
}

bool MainWindow::askStudentName()
{
    // A name once given is reused without asking. Cancelling stores nothing, so the next save or
    // print asks again.
    if (!student_.name.empty())
        return true;
    return DialogBox(instanceHandle, "NIMI", windowHandle_, studentNameProcedure) == IDOK &&
           !student_.name.empty();
}

void MainWindow::saveRecord()
{
    if (headerPanel_ == nullptr || seriesPath_ == nullptr)
        return;
    judgeFocusedField();
    if (!askStudentName())
        return;
    // Cleared only after the file is written: a cancelled save dialog or a failed write leaves the
    // work marked as unsaved.
    if (writeRecord(makeRecord()))
        attempt_.typedSinceSave = false;
}

// False means either a cancelled dialog, which passes silently, or a failed write, which has
// already been reported to the user here.
bool MainWindow::writeRecord(const StudentRecord& record)
{
    const std::optional<std::string> chosen =
        askSavePath({windowHandle_, proposedRecordPath(seriesPath_, student_.name), "", RECORD_FILTER,
                     SAVE_CAPTION, "csv"});
    if (!chosen)
        return false;
    const char* file = chosen->c_str();
    // Written whole or not at all; the view is not touched either way.
    const int failure = WriteWholeFile(file, recordCsv(record));
    if (failure == 0)
        return true;
    const std::string text =
        std::string("Tulemusi ei saa salvestada:\n\n") + file + "\n\n" + FileErrorText(failure) + ".";
    MessageBox(windowHandle_, text.c_str(), SAVE_CAPTION, MB_ICONEXCLAMATION | MB_OK);
    return false;
}
