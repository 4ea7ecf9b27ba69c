#include "tools/check/SeriesCheck.h"

#include "data/MessageSink.h"
#include "data/VariantTable.h"
#include "formula/AnswerText.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"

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
    readable_ = readSeriesFile(path, *this);
    return finishLoad();
}

bool SeriesCheck::load(HFILE file)
{
    readable_ = readSeriesFile(file, *this);
    return finishLoad();
}

bool SeriesCheck::finishLoad()
{
    if (droppedDataLines_ > 0) {
        const std::string text = "Andmeridu on " + std::to_string(dataLines_) + ", tabelisse mahub "
            + std::to_string(VariantTable::MAX_ROWS) + ". Arvesse lähevad " + std::to_string(VariantTable::MAX_ROWS)
            + " esimest.";
        showMessage(text.c_str(), "Liiga palju variante");
    }
    // Unlike the program, formulas are compiled even after a faulty line,
    // so that the author sees every fault at once.
    const bool formulasGood = compileAll();
    return linesGood_ && formulasGood;
}

// The answers table has no place for the name.
void SeriesCheck::onSeriesName(const char* /*value*/) {}

void SeriesCheck::onQuestionLine(const char* line)
{
    Column column{{}, nullptr};
    const std::int16_t result = parseQuestionLine(line, column.line);
    if (column.line.hasEquals) {
        column.formula = static_cast<Formula*>(pool_->appendChild(new Formula()));
        column.formula->setName(column.line.name.c_str());
        column.formula->setExpression(column.line.expression.c_str());
    }
    if (result >= 0) {
        columns_.push_back(std::move(column));
        return;
    }
    linesGood_ = false;
    // The program fails a line with a negative number silently; say why.
    if (column.line.hasEquals && !column.line.expression.empty()) {
        const std::string text = std::string("Küsimuse number ei tohi olla negatiivne:\n\n") + line;
        showMessage(text.c_str(), "Andmed vigased");
    }
}

void SeriesCheck::onDataLine(const char* line)
{
    ++dataLines_;
    if (variants_->addLine(line) == VARIANT_TABLE_FULL)
        ++droppedDataLines_;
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
    return good;
}

void SeriesCheck::selectVariant(int variant)
{
    handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
}

std::string SeriesCheck::answersTable()
{
    std::string numbers = "Nr.";
    std::string headings;
    std::string units;
    for (const Column& c : columns_) {
        numbers += '\t';
        if (c.line.number > 0)
            numbers += std::to_string(c.line.number) + '.';
        headings += '\t' + c.line.heading;
        units += '\t' + c.line.units;
    }
    std::string table = numbers + '\n' + headings + '\n' + units + '\n';

    const int variantCount = variants_->count();
    // As after loading: variant 1 once, then the table steps through them all,
    // so a line that refers to a later line sees the value of the step before.
    if (variantCount > 0)
        selectVariant(1);
    for (int i = 1; i <= variantCount; ++i) {
        selectVariant(i);
        table += std::to_string(i) + '.';
        for (const Column& c : columns_) {
            const AnswerText answer = answerText(c.formula, c.line.number, c.line.exponentForm, c.line.digits);
            table += '\t';
            table += answer.mantissa;
            if (answer.hasExponent && answer.exponent[0] != '\0')
                table += std::string("e") + answer.exponent;
        }
        table += '\n';
    }
    return table;
}
