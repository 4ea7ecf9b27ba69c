// Following the open series' file: an author edits the series in a text
// editor and sees each save at once, with the answers typed so far kept.
#include "app/MainWindow.h"
#include "data/Fields.h"
#include "elements/EditElement.h"
#include "formula/Formula.h"
#include "platform/Window.h"
#include "questions/GivenList.h"
#include "questions/QuestionItem.h"
#include "questions/QuestionList.h"

#include <cstdio>
#include <map>

namespace {

// The whole file, or false when it cannot be read now (an editor may be
// between removing and renaming).
bool readWholeFile(const char* path, std::string& bytes)
{
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    bytes.clear();
    char block[8192];
    bool good = true;
    for (;;) {
        const UINT got = _lread(file, block, sizeof block);
        if (got > sizeof block) {
            good = false;
            break;
        }
        if (got == 0)
            break;
        bytes.append(block, got);
    }
    _lclose(file);
    return good;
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
        !readWholeFile(seriesPath_, loadedBytes_))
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
    reloadSeries();
}

std::vector<MainWindow::TypedAnswer> MainWindow::typedAnswers() const
{
    std::vector<TypedAnswer> answers;
    const auto keep = [&answers](QuestionItem& item) {
        const Formula* formula = item.formula();
        if (formula == nullptr || formula->name() == nullptr ||
            (formula->flags() & FORMULA_TYPED_STANDS) == 0)
            return;
        char value[EDIT_TEXT_MAX] = "";
        char exponent[EDIT_TEXT_MAX] = "";
        if (item.valueEdit() != nullptr)
            item.valueEdit()->getText(value);
        if (item.exponentEdit() != nullptr)
            item.exponentEdit()->getText(exponent);
        answers.push_back({formula->name(), value, exponent});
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
    std::string bytes;
    if (!readWholeFile(path.c_str(), bytes)) {
        reloading_ = false;
        return;
    }
    answersAfterReload_ = typedAnswers();
    tableAfterReload_ = tableSwitch_.shown();
    variantAfterLoad_ = variantTable_ != nullptr && variantTable_->currentVariant() >= 1
                            ? variantTable_->currentVariant()
                            : 1;

    std::uint16_t failure = loadFromBytes(bytes);
    if (failure == 0) {
        loadedBytes_ = bytes;
        showingLastGood_ = false;
    } else if (!loadedBytes_.empty()) {
        // Its faults have been shown; the last good series comes back without a word.
        seriesPath_ = dupString(path.c_str());
        quietLoad_ = true;
        failure = loadFromBytes(loadedBytes_);
        quietLoad_ = false;
        showingLastGood_ = failure == 0;
    }
    variantAfterLoad_ = 1;
    if (failure == 0) {
        // After the loader's UM_SELECTVARIANT, which finds no typed answer in the new tree to ask about.
        PostMessage(windowHandle_, UM_RESTOREANSWERS, 0, 0);
    } else {
        answersAfterReload_.clear();
        showingLastGood_ = false;
    }
    layout(nullptr, rect());
    InvalidateRect(windowHandle_, nullptr, TRUE);
    updateTitle();
    reloading_ = false;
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
}
