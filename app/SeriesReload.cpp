// Following the open series' file: an author edits the series in a text
// editor and sees each save at once, with the answers typed so far kept.
#include "app/MainWindow.h"
#include "data/Fields.h"
#include "data/MessageSink.h"
#include "data/SeriesReader.h"
#include "data/Sha256.h"
#include "elements/EditElement.h"
#include "formula/Formula.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "questions/GivenList.h"
#include "questions/QuestionItem.h"
#include "questions/QuestionList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

// Why a file that was there cannot be read now, as the box says it.
std::string unreadableReason(const char* path, int code)
{
    if (code == EACCES || code == EPERM)
        return "Selle lugemiseks pole õigust";
    const DWORD kind = GetFileAttributes(path);
    if (kind == INVALID_FILE_ATTRIBUTES)
        return "Sellenimelist faili pole enam";
    if (kind != FILE_ATTRIBUTE_NORMAL)
        return "See pole enam tavaline fail";
    return std::string("Süsteemi viga ") + std::to_string(code) + " (" + std::strerror(code) + ")";
}

// The whole file, or the system's error code when it cannot be read now (an
// editor may be between removing and renaming).
int readWholeFile(const char* path, std::string& bytes)
{
    errno = 0;
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return errno != 0 ? errno : ENOENT;
    bytes.clear();
    char block[8192];
    int failure = 0;
    for (;;) {
        const UINT got = _lread(file, block, sizeof block);
        if (got > sizeof block) {
            failure = errno != 0 ? errno : EIO;
            break;
        }
        if (got == 0)
            break;
        bytes.append(block, got);
    }
    _lclose(file);
    return failure;
}

// A file written to less than this long ago may be half saved: an editor
// can pause in the middle of a save (0.7 s was seen). Its faults wait.
constexpr std::int64_t SAVE_SETTLES_NS = 1500000000;

// True while the file may still be being saved.
bool mayBeHalfSaved(const char* path)
{
    FileStamp stamp;
    if (!GetFileStamp(path, stamp))
        return false;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t age =
        static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec - stamp.changedNs;
    return age > -SAVE_SETTLES_NS && age < SAVE_SETTLES_NS;
}

// Every question item of a list, in line order.
template <typename Visit>
void forEachItem(const VisualElement* list, Visit visit)
{
    if (list == nullptr)
        return;
    for (Element* e = list->firstChild(); e != nullptr; e = e->nextSibling()) {
        if (e->kind() == KIND_QUESTION_ITEM)
            visit(*static_cast<QuestionItem*>(e));
    }
}

}  // namespace

void MainWindow::rememberLoadedFile()
{
    changeSeen_ = false;
    if (seriesPath_ == nullptr || !GetFileStamp(seriesPath_, loadedStamp_) ||
        readWholeFile(seriesPath_, loadedBytes_) != 0)
        loadedBytes_.clear();
}

void MainWindow::watchSeriesFile()
{
    if (reloading_ || seriesPath_ == nullptr)
        return;
    FileStamp now;
    if (!GetFileStamp(seriesPath_, now))
        return;
    if (now == loadedStamp_) {
        changeSeen_ = false;
        return;
    }
    // An editor may still be writing: the change must hold for one tick.
    if (!changeSeen_ || !(now == changedStamp_)) {
        changeSeen_ = true;
        changedStamp_ = now;
        return;
    }
    watchedReload_ = true;
    reloadSeries();
    watchedReload_ = false;
}

std::vector<MainWindow::TypedAnswer> MainWindow::typedAnswers() const
{
    std::vector<TypedAnswer> answers;
    const auto keep = [&answers](QuestionItem& item) {
        const Formula* formula = item.formula();
        if (formula == nullptr || formula->name() == nullptr ||
            (formula->flags() & FORMULA_TYPED_STANDS) == 0)
            return;
        answers.push_back({formula->name(), item.valueEdit() != nullptr ? item.valueEdit()->text() : "",
                           item.exponentEdit() != nullptr ? item.exponentEdit()->text() : ""});
    };
    forEachItem(givenList_, keep);
    forEachItem(questionList_, keep);
    return answers;
}

std::uint16_t MainWindow::loadFromBytes(const std::string& bytes)
{
    std::FILE* copy = std::tmpfile();
    if (copy == nullptr)
        return loadSeries();  // from the path, as an open does
    std::fwrite(bytes.data(), 1, bytes.size(), copy);
    std::fflush(copy);
    std::rewind(copy);
    loadSource_ = static_cast<HFILE>(fileno(copy));
    const std::uint16_t failure = loadSeries();
    loadSource_ = HFILE_ERROR;
    std::fclose(copy);
    return failure;
}

void MainWindow::reloadSeries()
{
    if (reloading_ || seriesPath_ == nullptr)
        return;
    reloading_ = true;
    const std::string path = seriesPath_;
    changeSeen_ = false;
    // Stamped before the read: a save during it is seen at the next tick.
    GetFileStamp(path.c_str(), loadedStamp_);
    // A fault of a save still in progress is no fault to tell: the last good
    // series stays without a word, and the watch looks again until the file is quiet.
    const bool faultsWait = watchedReload_ && mayBeHalfSaved(path.c_str());
    std::string bytes;
    if (const int unreadable = readWholeFile(path.c_str(), bytes)) {
        reloading_ = false;
        if (faultsWait) {
            loadedStamp_ = FileStamp{};
            return;
        }
        // Nothing was touched: the series and the answers stay, and the user learns why.
        const std::string text = unreadableText(path.c_str()) + "\n\n" +
                                 unreadableReason(path.c_str(), unreadable) +
                                 ".\n\nNäha jääb seni loetud seis koos vastustega.";
        MessageBox(windowHandle_, text.c_str(), "Laadi uuesti", MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    answersAfterReload_ = typedAnswers();
    tableAfterReload_ = tableSwitch_.shown();
    variantAfterLoad_ = variantTable_ != nullptr && variantTable_->currentVariant() >= 1
                            ? variantTable_->currentVariant()
                            : 1;

    // The loads' boxes wait until the window shows the series it keeps.
    boxesAfterReload_.clear();
    heldBoxes_ = &boxesAfterReload_;
    const MessageSink shown = setMessageSink([this](const Message& message) {
        showLoadBox(heldBoxes_, windowHandle_, boxText(message).c_str(), message.caption.c_str(),
                    ENGINE_BOX_FLAGS);
    });
    std::uint16_t failure = loadFromBytes(bytes);
    if (failure == 0) {
        loadedBytes_ = bytes;
        attempt_.seriesSha256 = sha256Hex(loadedBytes_);
        showingLastGood_ = false;
    } else if (!loadedBytes_.empty()) {
        // Its faults are told below; the last good series comes back without a word.
        seriesPath_ = dupString(path.c_str());
        quietLoad_ = true;
        failure = loadFromBytes(loadedBytes_);
        quietLoad_ = false;
        showingLastGood_ = failure == 0;
    }
    setMessageSink(shown);
    heldBoxes_ = nullptr;
    if (faultsWait && showingLastGood_) {
        boxesAfterReload_.clear();
        loadedStamp_ = FileStamp{};
    }
    variantAfterLoad_ = 1;
    if (failure == 0) {
        // After the loader's UM_SELECTVARIANT, which finds no typed answer in the new tree to ask about.
        PostMessage(windowHandle_, UM_RESTOREANSWERS, 0, 0);
    } else {
        answersAfterReload_.clear();
        showingLastGood_ = false;
    }
    // The last good series keeps the warnings it had.
    if (!showingLastGood_)
        noteSeriesWarnings(failure == 0);
    layout(nullptr, rect());
    InvalidateRect(windowHandle_, nullptr, TRUE);
    updateTitle();
    reloading_ = false;
    // Nothing to stand again: the window is as it stays.
    if (failure != 0)
        showLoadBoxes(windowHandle_, boxesAfterReload_);
}

void MainWindow::restoreTypedAnswers()
{
    std::map<std::string, TypedAnswer> byName;
    for (TypedAnswer& answer : answersAfterReload_)
        byName.emplace(answer.quantity, std::move(answer));
    answersAfterReload_.clear();
    // Typed in again in line order, so each later line is recomputed from those before it.
    const auto retype = [&byName](QuestionItem& item) {
        const Formula* formula = item.formula();
        if (formula == nullptr || formula->name() == nullptr || item.valueEdit() == nullptr)
            return;
        const auto found = byName.find(formula->name());
        if (found == byName.end())
            return;
        item.valueEdit()->setText(found->second.value.c_str());
        if (item.exponentEdit() != nullptr)
            item.exponentEdit()->setText(found->second.exponent.c_str());
        item.handleMessage(UM_CHECKANSWER, 0, 0);
        byName.erase(found);
    };
    forEachItem(givenList_, retype);
    forEachItem(questionList_, retype);
    if (tableAfterReload_ && !tableSwitch_.shown())
        toggleAnswersTable();
    tableAfterReload_ = false;
    // A new tree of handed-in work shows its verdicts and takes no typing, as the old one did.
    if (handedIn())
        showVerdicts();
    // Over the series as it stays, answers and all.
    showLoadBoxes(windowHandle_, boxesAfterReload_);
}
