// A series file loaded as the program loads it, without any window: the
// variant table, the formula pool and the question lines that make the
// answers table's columns. Faults go wherever the message sink sends them;
// the slips that load are kept as warnings.
#pragma once

#include "data/QuestionLine.h"
#include "data/SeriesBuilder.h"
#include "data/SeriesReader.h"
#include "tools/check/SeriesWarnings.h"
#include "tree/ElementOwner.h"
#include "tree/ElementRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Formula;

// A numbered question as the student's record names it.
struct AskedQuestion {
    int number = 0;
    std::string text;   // plain, without its "3. "
    std::string units;  // plain
};

enum class Verdict {
    RIGHT,
    WRONG,
    UNANSWERED
};

// How the program judges one typed answer among the others.
struct TypedVerdict {
    Verdict verdict = Verdict::UNANSWERED;
    float value;  // read from the typed text; errorValue when it does not read
};

class SeriesCheck final : public ElementOwner, private SeriesBuilder {
public:
    SeriesCheck();  // becomes currentOwner until destroyed
    ~SeriesCheck();

    // The series' own tolerance (Tolerants in its [Ruvask] section), which
    // judges in place of the setting; negative when it gives none.
    int seriesTolerancePercent() const override { return seriesTolerance_; }
    SeriesCheck(const SeriesCheck&) = delete;
    SeriesCheck& operator=(const SeriesCheck&) = delete;

    // Reads the file and compiles every formula, reporting every faulty line
    // and formula (the program stops at the first formula). True when the
    // series would load.
    bool load(const char* path);
    // The same from a handle the caller opened and closes: a pipe reads as a file.
    bool load(HFILE file);
    // The same from the file's bytes already read (the Moodle export names
    // the version it read).
    bool loadBytes(const std::string& bytes);
    // False when the file could not be opened or read; it then loaded as empty.
    bool readable() const { return readable_; }
    // After a good load: whether the program would show the series. Without
    // variants it refuses it, and the checker says why as a fault.
    bool shown();
    // After a good load: the warnings that need the compiled formulas and
    // every variant's values.
    void checkValues();
    // The answers table as tab-separated lines; meaningful after a good load.
    // plain: headings and units without their markup.
    std::string answersTable(bool plain = false);
    const std::vector<Warning>& warnings() const { return warnings_.all(); }
    // The series' name as the student's record gives it.
    std::string seriesNameText() const;
    // The numbered questions in the order the question view shows them.
    std::vector<AskedQuestion> askedQuestions() const;
    // After a good load: the numbered questions of variant judged as the
    // program judges them, with tolerancePercent, when each had the text of
    // typed typed into it (as the record keeps it: "value · 10^power", empty
    // for none; a decimal comma reads as a point). Everything is put back after.
    std::vector<TypedVerdict> judgeTyped(int variant, const std::vector<std::string>& typed);

    // A column of the answers table: a question line with a number of 0 or more.
    struct Column {
        QuestionLine line;
        Formula* formula;  // owned by the pool
    };
    const std::vector<Column>& columns() const { return columns_; }
    // The value of the series name's key; empty when the file gives none.
    const std::string& seriesName() const { return seriesName_; }
    int variantCount() const;
    // Calls visit with every variant's number, its values as the answers table shows them.
    void forEachVariant(const std::function<void(int)>& visit);

    std::uint16_t registerElement(Element* element) override;
    VariantTable* variantTable() const override { return variants_.get(); }
    FormulaPool* formulaPool() const override { return pool_.get(); }
    // UM_SELECTVARIANT goes to the variant table, then to the formulas.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onGradedWork(const char* value) override;
    void onSeriesName(const char* value) override { seriesName_ = value != nullptr ? value : ""; }
    void onSeriesTolerance(const char* value) override;
    std::int16_t readQuestion(const char* line, QuestionLine& record) override;
    void questionRead(const char* line, const QuestionLine& record,
                      const QuestionLineResult& result) override;
    void dataLineSeen(const char* line) override;
    void onHeader(const char* line, SeriesSection section) override;
    void onIgnoredLine(const char* line) override;
    bool compileAll();
    std::vector<bool> usedColumns() const;
    // Every variant in turn as the program's answers table steps through them,
    // from the loaded values each time, so that one pass cannot reach the next.
    template <typename Visit>
    void stepThroughVariants(Visit visit);
    std::vector<std::size_t> failingInputs(std::size_t c, const std::vector<bool>& failsEverywhere) const;
    void warnAtFailureRoots(const std::vector<bool>& failsEverywhere);
    void warnAboutGivenDigits();
    void finishRead(const SeriesFileRead& read);
    bool finishLoad();

    ElementRegistry registry_;
    std::unique_ptr<VariantTable> variants_;
    std::unique_ptr<FormulaPool> pool_;
    std::vector<Column> columns_;
    std::string seriesName_;
    int seriesTolerance_ = -1;
    SeriesWarnings warnings_;
    bool readable_ = true;
    bool notASeries_ = false;
};
