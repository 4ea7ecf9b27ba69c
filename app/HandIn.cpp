// Graded work in the main window: the hand-in and the verdicts it shows, the
// variant chooser's lock, asking before work goes, and the attempt kept in
// the user's state folder against a crash, a kill or a logout.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/StudentRecord.h"
#include "data/Sha256.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/EditElement.h"
#include "formula/Formula.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionItem.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr const char* HAND_IN_CAPTION = "Esita töö";
constexpr const char* HAND_IN_QUESTION = "Pärast esitamist vastuseid muuta ei saa. Esitada?";
constexpr const char* LOCKED_NOTE = "Varianti ei saa enam vahetada: vastamist on alustatud.";
constexpr const char* HANDED_IN_NOTE = "Töö on esitatud.";
constexpr const char* KEPT_CAPTION = "Pooleli töö";
constexpr const char* CONTINUE_QUESTION = "Jätka pooleliolevat tööd?";
// The end question's template and its answers.
constexpr const char* END_TEMPLATE = "LOPETA";

std::string now()
{
    return isoLocalTime(std::time(nullptr));
}

BOOL endQuestionProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        // "Katkesta" takes a Return meant for something else: nothing is lost by it.
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void MainWindow::startAttempt()
{
    attempt_ = Attempt{};
    attempt_.started = now();
    attempt_.seriesSha256 = sha256Hex(loadedBytes_);
    updateHandInItem();
}

void MainWindow::updateHandInItem()
{
    setMenuItem(CMD_HAND_IN, gradedWork_ && headerPanel_ != nullptr && !handedIn() ? MF_ENABLED : MF_GRAYED);
}

bool MainWindow::hasWorkToLose() const
{
    if (!gradedWork_)
        return hasTypedAnswers();
    for (const QuestionItem* item : numberedQuestions()) {
        if (item->answerState() != AnswerState::UNANSWERED)
            return true;
    }
    return false;
}

// Every answer judged (read or not) comes here, through UM_UNREADABLE.
void MainWindow::noteJudgedInput()
{
    attempt_.typedSinceSave = true;
    if (!gradedWork_ || handedIn())
        return;
    if (!attempt_.variantLocked && hasWorkToLose())
        lockVariant();
    // Nothing typed yet, nothing to keep.
    if (!attempt_.variantLocked)
        return;
    std::string file;
    const int failure = keepAttemptNow(file);
    if (failure == 0) {
        attempt_.keepFailureTold = false;
        return;
    }
    // Once, until keeping works again: a box at every answer would stop the test.
    if (attempt_.keepFailureTold)
        return;
    attempt_.keepFailureTold = true;
    const std::string text = "Pooleliolevat tööd ei saa hoiule panna:\n\n" +
                             (file.empty() ? std::string("(olekukausta pole)") : file) + "\n\n" +
                             FileErrorText(failure) +
                             ".\n\nVastused jäävad aknasse. Kui programm peaks vahepeal katkema, "
                             "ei saa tööd jätkata: esitage see enne lõpetamist.";
    MessageBox(windowHandle_, text.c_str(), KEPT_CAPTION, MB_ICONEXCLAMATION | MB_OK);
}

void MainWindow::lockVariant()
{
    attempt_.variantLocked = true;
    if (variantTable_ != nullptr)
        attempt_.variant = variantTable_->currentVariant();
    if (headerPanel_ == nullptr)
        return;
    if (headerPanel_->variantCombo() != nullptr && headerPanel_->variantCombo()->window() != nullptr)
        EnableWindow(headerPanel_->variantCombo()->window(), FALSE);
    headerPanel_->setStandingNote(handedIn() ? HANDED_IN_NOTE : LOCKED_NOTE);
}

void MainWindow::handIn(bool confirm)
{
    if (!gradedWork_ || handedIn() || headerPanel_ == nullptr || seriesPath_ == nullptr)
        return;
    judgeFocusedField();
    if (!askStudentName())
        return;
    if (confirm && MessageBox(windowHandle_, HAND_IN_QUESTION, HAND_IN_CAPTION,
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    attempt_.handedIn = now();
    // The work is handed in when its record is saved; until then it goes on.
    if (!writeRecord(makeRecord())) {
        attempt_.handedIn.clear();
        return;
    }
    attempt_.typedSinceSave = false;
    discardKeptAttempt(keptAttemptFile());
    showVerdicts();
}

void MainWindow::showVerdicts()
{
    for (QuestionItem* item : numberedQuestions())
        item->showVerdict();
    lockVariant();
    // The mark tells of a text that is no number now; the note says the work is in.
    if (headerPanel_ != nullptr)
        headerPanel_->setNote(nullptr);
    updateGradedScore();
    updateHandInItem();
    publishAccessibleView(*this);
    InvalidateRect(windowHandle_, nullptr, TRUE);
}

bool MainWindow::mayEndWork()
{
    if (headerPanel_ == nullptr)
        return true;
    judgeFocusedField();
    if (!attempt_.typedSinceSave || !hasWorkToLose())
        return true;
    if (!gradedWork_ || handedIn())
        return askDropAnswers();
    switch (DialogBox(instanceHandle, END_TEMPLATE, windowHandle_, endQuestionProcedure)) {
    case IDYES:
        handIn(false);
        return handedIn();
    case IDNO:
        // Kept as it stands, for the next start to offer.
        keepAttempt();
        return true;
    default:
        return false;
    }
}

std::string MainWindow::keptAttemptFile() const
{
    if (seriesPath_ == nullptr)
        return {};
    char full[FILE_PATH_SIZE];
    const bool whole = GetFullPathName(seriesPath_, sizeof full, full) != 0;
    return attemptStatePath(whole ? full : seriesPath_);
}

int MainWindow::keepAttemptNow(std::string& file)
{
    file = keptAttemptFile();
    KeptAttempt kept;
    kept.seriesPath = TextAsUtf8(seriesPath_);
    kept.seriesSha256 = attempt_.seriesSha256;
    kept.variant = variantTable_ != nullptr ? variantTable_->currentVariant() : 1;
    kept.student = student_.name;
    kept.studentClass = student_.studentClass;
    kept.started = attempt_.started;
    for (const QuestionItem* item : numberedQuestions()) {
        const Formula* formula = item->formula();
        KeptAnswer answer{formula != nullptr && formula->name() != nullptr ? formula->name() : "",
                          item->valueEdit() != nullptr ? item->valueEdit()->text() : "",
                          item->exponentEdit() != nullptr ? item->exponentEdit()->text() : ""};
        if (!answer.value.empty() || !answer.exponent.empty())
            kept.answers.push_back(std::move(answer));
    }
    return writeKeptAttempt(file, kept);
}

void MainWindow::keepAttempt()
{
    if (!gradedWork_ || handedIn() || variantTable_ == nullptr || seriesPath_ == nullptr ||
        !attempt_.variantLocked)
        return;
    std::string file;
    if (const int failure = keepAttemptNow(file)) {
        std::fprintf(stderr, "tarmelik: pooleliolevat tööd ei saa hoiule panna: %s: %s.\n", file.c_str(),
                     FileErrorText(failure).c_str());
        std::fflush(stderr);
    }
}

void MainWindow::offerKeptAttempt()
{
    if (!gradedWork_ || variantTable_ == nullptr)
        return;
    const std::string file = keptAttemptFile();
    KeptAttempt kept;
    if (readKeptAttemptFile(file, attempt_.seriesSha256, kept) != KeptRead::READ)
        return;
    if (kept.variant > variantTable_->count()) {
        std::fprintf(stderr,
                     "tarmelik: pooleliolevat tööd failis %s ei arvestata: seerias pole varianti %d.\n",
                     file.c_str(), kept.variant);
        std::fflush(stderr);
        return;
    }
    if (MessageBox(windowHandle_, CONTINUE_QUESTION, KEPT_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        discardKeptAttempt(file);
        return;
    }
    // The attempt goes on: its first start stands, and its name and class.
    if (!kept.started.empty())
        attempt_.started = kept.started;
    if (!kept.student.empty())
        student_ = {cleanStudentName(kept.student), cleanStudentName(kept.studentClass)};
    answersAfterReload_.clear();
    for (const KeptAnswer& answer : kept.answers)
        answersAfterReload_.push_back({answer.quantity, answer.value, answer.exponent});
    // After the loader's UM_SELECTVARIANT of variant 1, which the box's loop has handled.
    PostMessage(windowHandle_, UM_SELECTVARIANT, static_cast<WPARAM>(kept.variant), 0);
    PostMessage(windowHandle_, UM_RESTOREANSWERS, 0, 0);
}
