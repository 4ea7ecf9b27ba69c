// Loading a series into the main window, all or nothing: the seven
// children are built, every line is read into them, and any faulty line or
// formula clears the tree again.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "data/Fields.h"
#include "data/GradedWork.h"
#include "data/MessageSink.h"
#include "data/QuestionLine.h"
#include "data/SeriesBuilder.h"
#include "data/SeriesReader.h"
#include "data/VariantTable.h"
#include "elements/RuleElement.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "questions/GivenList.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionItem.h"
#include "questions/QuestionList.h"

#include <cstdio>
#include <string>

namespace {

// Files each line of the series into the new tree, by the rules the checker reads them by.
class TreeBuilder final : public SeriesBuilder {
public:
    TreeBuilder(char*& seriesName, VariantTable& variants, GivenList& given, QuestionList& questions)
        : SeriesBuilder(&variants), seriesName_(seriesName), given_(given), questions_(questions)
    {
    }

    void onSeriesName(const char* value) override
    {
        freeString(seriesName_);
        seriesName_ = dupString(value);
    }

    // A later line replaces an earlier one, as the name's does.
    void onGradedWork(const char* value) override { graded_ = readGradedWork(value) == GradedWorkValue::ON; }

    bool graded() const { return graded_; }

private:
    std::int16_t readQuestion(const char* line, QuestionLine& record) override
    {
        item_ = new QuestionItem();
        return item_->parseLine(line, &record);
    }

    void questionRead(const char* /*line*/, const QuestionLine& /*record*/, const QuestionLineResult& result) override
    {
        if (result.kind == QuestionLineResult::Kind::GIVEN) {
            given_.appendChild(item_);
        } else {
            questions_.appendChild(item_);
        }
        // The box of a formula that does not compile names this line.
        if (Formula* formula = item_->formula()) {
            formula->setPlace(SourceScope::current().line, 0);
        }
        item_ = nullptr;
    }

    char*& seriesName_;
    GivenList& given_;
    QuestionList& questions_;
    QuestionItem* item_ = nullptr;  // the line's, until it is in its list
    bool graded_ = false;
};

template <typename T, typename... Args>
T* appendNew(Element& parent, Args... args)
{
    T* child = new T(args...);
    parent.appendChild(child);
    return child;
}

// The table holds 64 variants; the user is told once that the rest were left out.
void reportDroppedVariants(HWND owner, int dropped)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "Failis on rohkem kui %d varianti.\n\nLoeti sisse esimesed %d, ülejäänud %d jäid välja.",
                  VariantTable::MAX_ROWS, VariantTable::MAX_ROWS, dropped);
    MessageBox(owner, text, "Liiga palju variante", MB_ICONEXCLAMATION | MB_OK);
}

// The failure code of a series that was read but has no variant to show.
constexpr std::uint16_t LOAD_NO_VARIANTS = 0x100;

void reportUnreadable(HWND owner, const char* path)
{
    MessageBox(owner, unreadableText(path).c_str(), UNREADABLE_CAPTION, MB_ICONEXCLAMATION | MB_OK);
}

// A file that cannot be read would otherwise load as an empty series.
constexpr std::uint16_t LOAD_UNREADABLE = 0x7FFF;

}  // namespace

std::uint16_t MainWindow::loadSeries()
{
    if (answersTableShown_) {
        toggleAnswersTable();
    }
    currentOwner = this;

    // clearChildren frees the path, which the load still needs.
    char* path = seriesPath_;
    seriesPath_ = nullptr;
    clearChildren();
    seriesPath_ = path;

    auto* variants = appendNew<VariantTable>(*this);
    auto* header = appendNew<HeaderPanel>(*this);
    appendNew<RuleElement>(*this, RULE_3D);
    auto* given = appendNew<GivenList>(*this);
    appendNew<RuleElement>(*this, RULE_3D);
    auto* questions = appendNew<QuestionList>(*this);
    auto* pool = appendNew<FormulaPool>(*this);
    variantTable_ = variants;
    headerPanel_ = header;
    givenList_ = given;
    questionList_ = questions;
    formulaPool_ = pool;

    TreeBuilder builder(seriesName_, *variants, *given, *questions);
    // A reload reads the bytes it took from the file, or the last good ones.
    const SeriesFileRead read =
        loadSource_ != HFILE_ERROR ? readSeriesFile(loadSource_, builder) : readSeriesFile(seriesPath_, builder);
    builder.addFaultyLines(read.tooLongLines);

    std::uint16_t failure = builder.failure();
    if (!read.readable) {
        reportUnreadable(windowHandle_, seriesPath_);
        failure = LOAD_UNREADABLE;
    }
    // The boxes come before the controls exist, so that none stands unplaced behind them.
    if (failure == 0) {
        // The score alone, "100% õige", would not say that there is nothing to answer.
        const std::string missing =
            missingContentText(builder.questionLines(), builder.numberedQuestions(), variants->count());
        if (!missing.empty() && !quietLoad_) {
            MessageBox(windowHandle_, (missing + ".").c_str(), "Andmed puuduvad", MB_ICONEXCLAMATION | MB_OK);
        }
        // Without variants every answer field would stay empty: nothing is shown.
        if (variants->count() == 0) {
            failure = LOAD_NO_VARIANTS;
        }
    }
    if (failure == 0 && builder.droppedLines() > 0 && !quietLoad_) {
        reportDroppedVariants(windowHandle_, builder.droppedLines());
    }
    if (failure == 0) {
        // Before the controls are made: the given fields are made read-only then.
        gradedWork_ = builder.graded() || gradedWorkForEverySeries;
        failure = static_cast<std::uint16_t>(create());
    }
    if (failure != 0) {
        clearChildren();
        return failure;
    }
    if (variants->count() >= 1) {
        const int variant = variantAfterLoad_ >= 1 && variantAfterLoad_ <= variants->count() ? variantAfterLoad_ : 1;
        PostMessage(windowHandle_, UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
    }
    // Graded work keeps the answers table, and with it the key, out of reach.
    if (!gradedWork_) {
        setMenuItem(CMD_ANSWERS_TABLE, MF_ENABLED);
    }
    setMenuItem(CMD_PRINT, MF_ENABLED);
    setMenuItem(CMD_SAVE_RECORD, MF_ENABLED);
    updateWorksheetsItem();
    setMenuItem(CMD_RELOAD, MF_ENABLED);
    keyboardNavigation = true;
    return 0;
}
