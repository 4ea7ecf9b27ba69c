// Loading a series into the main window, all or nothing: the seven
// children are built, every line is read into them, and any faulty line or
// formula clears the tree again.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "data/Fields.h"
#include "data/SeriesReader.h"
#include "data/VariantTable.h"
#include "elements/RuleElement.h"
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
        if (result == 0) {
            given_.appendChild(item);
        } else {
            questions_.appendChild(item);
        }
        if (result < 0) {
            failure_ = static_cast<std::uint16_t>(-result);
        }
    }

    void onDataLine(const char* line) override
    {
        if (variants_.addLine(line) == VARIANT_TABLE_FULL) {
            ++droppedLines_;
        }
    }

    std::uint16_t failure() const { return failure_; }
    int droppedLines() const { return droppedLines_; }

private:
    char*& seriesName_;
    VariantTable& variants_;
    GivenList& given_;
    QuestionList& questions_;
    std::uint16_t failure_ = 0;
    int droppedLines_ = 0;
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

// The checker's words for the same case.
void reportUnreadable(HWND owner, const char* path)
{
    const std::string text = std::string("Faili ei saa lugeda:\n\n") + (path != nullptr ? path : "");
    MessageBox(owner, text.c_str(), "Avame ruvask", MB_ICONEXCLAMATION | MB_OK);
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
    const bool readable = readSeriesFile(seriesPath_, builder);

    std::uint16_t failure = builder.failure();
    if (!readable) {
        reportUnreadable(windowHandle_, seriesPath_);
        failure = LOAD_UNREADABLE;
    }
    if (failure == 0 && builder.droppedLines() > 0) {
        // Before the controls exist, so that none stands unplaced behind the box.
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
        PostMessage(windowHandle_, UM_SELECTVARIANT, 1, 0);
    }
    setMenuItem(CMD_ANSWERS_TABLE, MF_ENABLED);
    keyboardNavigation = true;
    return 0;
}
