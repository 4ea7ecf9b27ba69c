#include "app/SeriesLoader.h"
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
    {}

    void onSeriesName(const char* value) override
    {
        freeString(seriesName_);
        seriesName_ = dupString(value);
    }

    // A later line replaces an earlier one, as the name's does.
    void onGradedWork(const char* value) override { graded_ = readGradedWork(value) == GradedWorkValue::ON; }

    bool graded() const { return graded_; }

    // A value that does not read leaves an earlier one; the checker warns of it.
    void onSeriesTolerance(const char* value) override
    {
        if (const std::optional<int> tolerance = readSeriesTolerance(value))
            tolerance_ = *tolerance;
    }

    int tolerance() const { return tolerance_; }

private:
    std::int16_t readQuestion(const char* line, QuestionLine& record) override
    {
        item_ = new QuestionItem();
        return item_->parseLine(line, &record);
    }

    void questionRead(const char* /*line*/, const QuestionLine& /*record*/,
                      const QuestionLineResult& result) override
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
    int tolerance_ = -1;
};

template <typename T, typename... Args>
T* appendNew(Element& parent, Args... args)
{
    T* child = new T(args...);
    parent.appendChild(child);
    return child;
}

// The table holds 64 variants; the user is told once that the rest were left out.
void reportDroppedVariants(LoadBoxes* held, HWND owner, int dropped)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "Failis on rohkem kui %d varianti.\n\nLoeti sisse esimesed %d, ülejäänud %d jäid välja.",
                  VariantTable::MAX_ROWS, VariantTable::MAX_ROWS, dropped);
    showLoadBox(held, owner, text, "Liiga palju variante", MB_ICONEXCLAMATION | MB_OK);
}

void reportUnreadable(LoadBoxes* held, HWND owner, const char* path)
{
    showLoadBox(held, owner, unreadableText(path).c_str(), UNREADABLE_CAPTION, MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace

SeriesChildren SeriesLoader::makeChildren(Element& root)
{
    SeriesChildren children;
    children.variants = appendNew<VariantTable>(root);
    children.header = appendNew<HeaderPanel>(root);
    appendNew<RuleElement>(root, RULE_3D);
    children.given = appendNew<GivenList>(root);
    appendNew<RuleElement>(root, RULE_3D);
    children.questions = appendNew<QuestionList>(root);
    children.pool = appendNew<FormulaPool>(root);
    return children;
}

SeriesRead SeriesLoader::read(const SeriesChildren& children, char*& seriesName, const char* path,
                              HFILE source) const
{
    SeriesRead result;
    VariantTable* variants = children.variants;
    TreeBuilder builder(seriesName, *variants, *children.given, *children.questions);
    // A reload reads the bytes it took from the file, or the last good ones.
    const SeriesFileRead file =
        source != HFILE_ERROR ? readSeriesFile(source, builder) : readSeriesFile(path, builder);
    builder.addFaultyLines(file.faults());

    result.failure = builder.failure();
    if (!file.readable) {
        reportUnreadable(held_, owner_, path);
        result.failure = LOAD_UNREADABLE;
    }
    // The boxes come before the controls exist, so that none stands unplaced behind them.
    if (result.failure == 0) {
        // The score alone, "100% õige", would not say that there is nothing to answer.
        const std::string missing =
            file.notASeries
                ? notASeriesText()
                : missingContentText(builder.questionLines(), builder.numberedQuestions(), variants->count());
        if (!missing.empty() && !quiet_) {
            showLoadBox(held_, owner_, (missing + ".").c_str(), "Andmed puuduvad",
                        MB_ICONEXCLAMATION | MB_OK);
        }
        // Without variants every answer field would stay empty: nothing is shown.
        if (variants->count() == 0) {
            result.failure = LOAD_NO_VARIANTS;
        }
    }
    if (result.failure == 0 && builder.droppedLines() > 0 && !quiet_) {
        reportDroppedVariants(held_, owner_, builder.droppedLines());
    }
    result.graded = builder.graded();
    result.tolerance = builder.tolerance();
    return result;
}
