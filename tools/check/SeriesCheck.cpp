#include "tools/check/SeriesCheck.h"

#include "data/MessageSink.h"
#include "data/Real.h"
#include "data/VariantTable.h"
#include "formula/AnswerText.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "formula/VariantSweep.h"
#include "tools/check/FieldSpans.h"
#include "tools/check/PlainText.h"

namespace {

constexpr std::size_t EXPRESSION_FIELD = 6;  // of the fields after '='

}  // namespace

SeriesCheck::SeriesCheck()
{
    currentOwner = this;
    // The loader's order: the variant table first, the pool last.
    variants_ = std::make_unique<VariantTable>();
    pool_ = std::make_unique<FormulaPool>();
}

SeriesCheck::~SeriesCheck()
{
    if (currentOwner == this)
        currentOwner = nullptr;
}

std::uint16_t SeriesCheck::registerElement(Element* element)
{
    return registry_.registerElement(element, false);
}

std::uint16_t SeriesCheck::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != UM_SELECTVARIANT)
        return MESSAGE_NOT_HANDLED;
    variants_->handleMessage(message, wParam, lParam);
    pool_->handleMessage(message, wParam, lParam);
    return MESSAGE_HANDLED;
}

bool SeriesCheck::load(const char* path)
{
    finishRead(readSeriesFile(path, *this));
    return finishLoad();
}

bool SeriesCheck::load(HFILE file)
{
    finishRead(readSeriesFile(file, *this));
    return finishLoad();
}

void SeriesCheck::finishRead(const SeriesFileRead& read)
{
    readable_ = read.readable;
    if (read.tooLongLines > 0)
        linesGood_ = false;
}

bool SeriesCheck::finishLoad()
{
    if (droppedDataLines_ > 0) {
        warnings_.add(firstDroppedLine_, "Andmeridu on " + std::to_string(dataLines_) + ", tabelisse mahub " +
                                             std::to_string(VariantTable::MAX_ROWS) + ". Arvesse lähevad " +
                                             std::to_string(VariantTable::MAX_ROWS) + " esimest.");
    }
    warnings_.endOfFile();
    // Unlike the program, formulas are compiled even after a faulty line,
    // so that the author sees every fault at once.
    const bool formulasGood = compileAll();
    return linesGood_ && formulasGood;
}

// The answers table has no place for the name.
void SeriesCheck::onSeriesName(const char* /*value*/) {}

void SeriesCheck::onQuestionLine(const char* line)
{
    const SourcePlace& here = SourceScope::current();
    Column column{{}, nullptr};
    const std::int16_t result = parseQuestionLine(line, column.line);
    ++questionLines_;
    if (result > 0)
        ++numberedQuestions_;
    const std::vector<FieldSpan> fields = questionFields(line);
    warnings_.questionLine(here.line, line, column.line, fields);
    if (column.line.hasEquals) {
        column.formula = static_cast<Formula*>(pool_->appendChild(new Formula()));
        column.formula->setName(column.line.name.c_str());
        // A field cut to fit may be the formula: what is left of it is not what
        // the author wrote, so it is not compiled (the name stays known).
        if (result != QUESTION_FIELD_TOO_LONG)
            column.formula->setExpression(column.line.expression.c_str());
        // The column of the expression's first character, where its faults count from.
        const int start = fields.size() > EXPRESSION_FIELD && here.column > 0
                              ? here.column + characterCount(line, fields[EXPRESSION_FIELD].offset)
                              : 0;
        column.formula->setPlace(here.line, start);
    }
    if (result >= 0) {
        columns_.push_back(std::move(column));
        return;
    }
    linesGood_ = false;
    // Only when the number itself is the fault; any other has shown its message.
    if (result == column.line.number && column.line.hasEquals && !column.line.expression.empty())
        showNegativeNumber(line);
}

void SeriesCheck::onDataLine(const char* line)
{
    ++dataLines_;
    warnings_.dataLine(SourceScope::current().line, line);
    const int result = variants_->addLine(line);
    if (result == VARIANT_TABLE_FULL && droppedDataLines_++ == 0)
        firstDroppedLine_ = SourceScope::current().line;
    if (result == VARIANT_LINE_FAULTY)
        linesGood_ = false;
}

void SeriesCheck::onHeader(const char* line, SeriesSection section)
{
    warnings_.header(SourceScope::current().line, line, section);
}

void SeriesCheck::onIgnoredLine(const char* /*line*/)
{
    warnings_.ignoredLine(SourceScope::current().line);
}

bool SeriesCheck::compileAll()
{
    bool good = true;
    for (Element* e = pool_->firstChild(); e != nullptr; e = e->nextSibling()) {
        // An empty expression has been reported with its line already.
        const char* expression = static_cast<Formula*>(e)->expression();
        if (expression == nullptr || *expression == '\0')
            continue;
        if (e->create() != 0)
            good = false;
    }
    // The program's order, every ring reported.
    if (pool_->orderFormulas(true) != 0)
        good = false;
    return good;
}

std::vector<bool> SeriesCheck::usedColumns() const
{
    std::vector<bool> used(MAX_COLUMN + 1, false);
    for (Element* e = pool_->firstChild(); e != nullptr; e = e->nextSibling()) {
        const auto* formula = static_cast<const Formula*>(e);
        if ((formula->flags() & (FORMULA_COMPILED | FORMULA_INVALID)) != FORMULA_COMPILED)
            continue;
        const auto* form = reinterpret_cast<const unsigned char*>(formula->expression());
        for (; form != nullptr && form[0] != 0 && form[1] != 0; form += 2) {
            if (form[0] == ENTRY_COLUMN && form[1] - 1 <= MAX_COLUMN)
                used[form[1] - 1] = true;
        }
    }
    return used;
}

template <typename Visit>
void SeriesCheck::stepThroughVariants(Visit visit)
{
    const int variantCount = variants_->count();
    if (variantCount == 0)
        return;
    VariantSweep sweep(pool_.get(), variants_.get());
    sweep.start();
    for (int i = 1; i <= variantCount; ++i) {
        sweep.select(i);
        visit(i);
    }
}

void SeriesCheck::checkValues()
{
    warnings_.missingContent(questionLines_, numberedQuestions_, variants_->count());
    warnings_.dataAgainstFormulas(usedColumns(), variants_->count());
    if (variants_->count() == 0)
        return;
    std::vector<bool> failsEverywhere(columns_.size(), true);
    stepThroughVariants([&](int) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].formula->valueInForce() != errorValue)
                failsEverywhere[c] = false;
        }
    });
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (failsEverywhere[c])
            warnings_.alwaysFails(columns_[c].formula->line(), columns_[c].formula->name());
    }
}

std::string SeriesCheck::answersTable(bool plain)
{
    const auto shown = [plain](const std::string& text) { return plain ? plainText(text.c_str()) : text; };
    std::string numbers = "Nr.";
    std::string headings;
    std::string units;
    for (const Column& c : columns_) {
        numbers += '\t';
        if (c.line.number > 0)
            numbers += std::to_string(c.line.number) + '.';
        headings += '\t' + shown(c.line.heading);
        units += '\t' + shown(c.line.units);
    }
    std::string table = numbers + '\n' + headings + '\n' + units + '\n';

    stepThroughVariants([&](int i) {
        table += std::to_string(i) + '.';
        for (const Column& c : columns_) {
            const AnswerText answer = answerText(c.formula, c.line.number, c.line.exponentForm, c.line.digits);
            table += '\t';
            table += answer.mantissa;
            if (answer.hasExponent && answer.exponent[0] != '\0')
                table += std::string("e") + answer.exponent;
        }
        table += '\n';
    });
    return table;
}
