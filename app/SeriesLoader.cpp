// Loading a series into the main window, all or nothing: the seven
// children are built, every line is read into them, and any faulty line or
// formula clears the tree again.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "data/Fields.h"
#include "data/MessageSink.h"
#include "data/QuestionLine.h"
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

// The load's failure code for a faulty data line or a line too long to read;
// a faulty question line gives its own parse result.
constexpr std::uint16_t LOAD_FAULTY_LINE = 4;

// Files each line of the series into the new tree.
class SeriesBuilder : public SeriesVisitor {
public:
    SeriesBuilder(char*& seriesName, VariantTable& variants, GivenList& given, QuestionList& questions)
        : seriesName_(seriesName), variants_(variants), given_(given), questions_(questions)
    {
    }

    void onSeriesName(const char* value) override
    {
        freeString(seriesName_);
        seriesName_ = dupString(value);
    }

    void onQuestionLine(const char* line) override
    {
        auto* item = new QuestionItem();
        const int result = item->parseLine(line);
        ++questionLines_;
        if (result == 0) {
            given_.appendChild(item);
        } else {
            questions_.appendChild(item);
        }
        if (result > 0) {
            ++numberedQuestions_;
        }
        Formula* formula = item->formula();
        // The box of a formula that does not compile names this line.
        if (formula != nullptr) {
            formula->setPlace(SourceScope::current().line, 0);
        }
        if (result < 0) {
            failure_ = static_cast<std::uint16_t>(-result);
            // A line with its formula failed for its number alone, which parseLine does not report;
            // any other fault (a field too long among them) has shown its own message.
            const char* expression = formula != nullptr ? formula->expression() : nullptr;
            if (result == item->number() && expression != nullptr && *expression != '\0') {
                showNegativeNumber(line);
            }
        }
    }

    void onDataLine(const char* line) override
    {
        const int result = variants_.addLine(line);
        if (result == VARIANT_TABLE_FULL) {
            ++droppedLines_;
        }
        if (result == VARIANT_LINE_FAULTY) {
            failure_ = LOAD_FAULTY_LINE;
        }
    }

    // A line too long to read, already shown.
    void addFaultyLines(int count)
    {
        if (count > 0) {
            failure_ = LOAD_FAULTY_LINE;
        }
    }

    std::uint16_t failure() const { return failure_; }
    int droppedLines() const { return droppedLines_; }
    int questionLines() const { return questionLines_; }
    int numberedQuestions() const { return numberedQuestions_; }

private:
    char*& seriesName_;
    VariantTable& variants_;
    GivenList& given_;
    QuestionList& questions_;
    std::uint16_t failure_ = 0;
    int droppedLines_ = 0;
    int questionLines_ = 0;
    int numberedQuestions_ = 0;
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

    SeriesBuilder builder(seriesName_, *variants, *given, *questions);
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
    setMenuItem(CMD_ANSWERS_TABLE, MF_ENABLED);
    setMenuItem(CMD_RELOAD, MF_ENABLED);
    keyboardNavigation = true;
    return 0;
}
