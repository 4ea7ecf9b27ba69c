/*
 * Loads a series without a window and finds what is wrong with it. The file reader calls back into
 * this object line by line, filling columns_, the formula pool, the variant table and the
 * warnings; finishLoad then compiles and orders the formulas. After a load, the other methods step
 * through the variants with a VariantSweep and read the formulas' current values, to check them,
 * print the answers table or judge typed answers. The object is also the current owner of the
 * elements it creates, through a global that other owners use too.
 */
#include "tools/check/SeriesCheck.h"

#include "data/Fields.h"
#include "data/GradedWork.h"
#include "data/MessageSink.h"
#include "data/PlainText.h"
#include "data/Real.h"
#include "data/Settings.h"
#include "data/VariantTable.h"
#include "formula/AnswerText.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "formula/VariantSweep.h"
#include "tools/check/FieldSpans.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Counted from 0, so this is the seventh field.
constexpr std::size_t EXPRESSION_FIELD = 6;  // of the fields after '='

// Between the typed value and its power of ten in the record's answer text.
constexpr std::string_view POWER_MARK = " · 10^";

std::string withDecimalPoint(std::string text)
{
    // Students may type a decimal comma; the value is handed on with a point.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// The record's "3. " before a question's text is a column of its own.
std::string withoutNumber(std::string text, int number)
{
    const std::string prefix = std::to_string(number) + ". ";
    if (text.compare(0, prefix.size(), prefix) == 0)
        text.erase(0, prefix.size());
    return text;
}

// The significant digits a data value is written with: 58.44 has 4, 0.050
// has 2, 1200 has 2 (the zeros of a whole number only place it); 0 for a
// text that is not a plain number.
int writtenDigits(const char* text)
{
    // In "0.050" the zeros before the 5 are skipped because no digit has been kept yet, and the
    // last one stays, giving 2. In "1200" all four digits are kept first and the two closing zeros
    // are removed below, since there is no point.
    const char* p = skipBlanks(text);
    if (*p == '+' || *p == '-')
        ++p;
    std::string digits;
    bool point = false;
    for (; isDigit(*p) || (*p == '.' && !point); ++p) {
        if (*p == '.')
            point = true;
        else if (!digits.empty() || *p != '0')
            digits += *p;
    }
    if (!point) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }
    // The power of ten is passed over without counting its digits: "1.20e3" has 3.
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        while (isDigit(*p))
            ++p;
    }
    // Anything left over but blanks means the text is no plain number.
    return *skipBlanks(p) == '\0' ? static_cast<int>(digits.size()) : 0;
}

// The data column a given quantity shows as it is, as "#3"; 0 for any other formula.
int bareColumn(const std::string& expression)
{
    const char* p = skipBlanks(expression.c_str());
    if (*p != '#' || !isDigit(p[1]))
        return 0;
    int column = 0;
    // Reading stops once the number exceeds MAX_COLUMN, so a long row of digits cannot overflow
    // the int. "#3" gives 3; "#3*2" leaves text behind and gives 0.
    for (++p; isDigit(*p) && column <= MAX_COLUMN; ++p)
        column = column * 10 + (*p - '0');
    return *skipBlanks(p) == '\0' ? column : 0;
}

}  // namespace

SeriesCheck::SeriesCheck()
{
    // Must come before the table, the pool and the formulas are made, so that this object is
    // already the owner when they are.
    currentOwner = this;
    // The loader's order: the variant table first, the pool last.
    variants_ = std::make_unique<VariantTable>();
    pool_ = std::make_unique<FormulaPool>();
    buildInto(variants_.get());
}

SeriesCheck::~SeriesCheck()
{
    // If another owner has taken over in the meantime, it stays in place. An owner from before
    // this object is not brought back; a caller that needs it saves it, as exportMoodleFromBytes
    // does.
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
    // The table goes first, so that the formulas find the new variant's data when their turn
    // comes.
    variants_->handleMessage(message, wParam, lParam);
    pool_->handleMessage(message, wParam, lParam);
    return MESSAGE_HANDLED;
}

bool SeriesCheck::load(const char* path)
{
    // The callbacks below run inside readSeriesFile. Its outcome must be stored before finishLoad,
    // which counts the faulty lines in its verdict.
    finishRead(readSeriesFile(path, *this));
    return finishLoad();
}

bool SeriesCheck::load(HFILE file)
{
    finishRead(readSeriesFile(file, *this));
    return finishLoad();
}

bool SeriesCheck::loadBytes(const std::string& bytes)
{
    // The loader reads from a file, so the bytes go through a temporary one and take the same path
    // as a series on disk.
    std::FILE* copy = std::tmpfile();
    if (copy == nullptr) {
        readable_ = false;
        return false;
    }
    // load works on the descriptor and does not see what is still in the stdio buffer, hence the
    // fflush.
    const bool copied =
        std::fwrite(bytes.data(), 1, bytes.size(), copy) == bytes.size() && std::fflush(copy) == 0;
    // The descriptor shares its position with the stream; without this the reading would start at
    // the end of the bytes just written.
    std::rewind(copy);
    // A partial copy is not loaded, as it could pass for a shorter series. The descriptor still
    // belongs to the stream and is closed with it below.
    const bool loads = copied && load(static_cast<HFILE>(fileno(copy)));
    if (!copied)
        readable_ = false;
    std::fclose(copy);
    return loads;
}

void SeriesCheck::finishRead(const SeriesFileRead& read)
{
    readable_ = read.readable;
    notASeries_ = read.notASeries;
    addFaultyLines(read.faults());
}

bool SeriesCheck::finishLoad()
{
    // Too many data lines give a warning only; the load can still succeed with the rows that fit.
    if (droppedLines() > 0) {
        warnings_.add(firstDroppedLine(), "Andmeridu on " + std::to_string(dataLines()) +
                                              ", tabelisse mahub " + std::to_string(VariantTable::MAX_ROWS) +
                                              ". Arvesse lähevad " + std::to_string(VariantTable::MAX_ROWS) +
                                              " esimest.");
    }
    warnings_.endOfFile();
    // Unlike the program, formulas are compiled even after a faulty line,
    // so that the author sees every fault at once.
    const bool formulasGood = compileAll();
    // compileAll has already run on its own line. Called inside this condition, it would be
    // skipped whenever a line was faulty.
    return failure() == 0 && formulasGood;
}

std::int16_t SeriesCheck::readQuestion(const char* line, QuestionLine& record)
{
    return parseQuestionLine(line, record);
}

// The program takes any other value for 0, so the series would open as practice.
void SeriesCheck::onGradedWork(const char* value)
{
    // A null value stands for a line without an equals sign, which gets a wording of its own
    // below.
    if (readGradedWork(value) != GradedWorkValue::INVALID)
        return;
    const std::string key = GRADED_WORK_KEY;
    const std::string fault =
        value != nullptr ? key + " väärtus `" + value + "` ei ole 0 ega 1" : key + " real pole võrdusmärki";
    warnings_.add(SourceScope::current().line, fault + ": programm loeb selle 0-ks, nii et vastused on näha");
}

// The program ignores such a value: the student's own setting judges instead.
void SeriesCheck::onSeriesTolerance(const char* value)
{
    if (const std::optional<int> tolerance = readSeriesTolerance(value)) {
        // Stored only when valid, so a bad line leaves the tolerance as it was.
        seriesTolerance_ = *tolerance;
        return;
    }
    const std::string key = SERIES_TOLERANCE_KEY;
    const std::string fault = value != nullptr ? key + " väärtus `" + value + "` ei ole täisarv 1 kuni 50"
                                               : key + " real pole võrdusmärki";
    warnings_.add(SourceScope::current().line,
                  fault + ": programm ei arvesta seda, vastuseid hinnatakse seadete lubatud hälbega");
}

void SeriesCheck::questionRead(const char* line, const QuestionLine& record, const QuestionLineResult& result)
{
    const SourcePlace& here = SourceScope::current();
    Column column{record, nullptr};
    const std::vector<FieldSpan> fields = questionFields(line);
    warnings_.questionLine(here.line, line, column.line, fields, here.column > 0 ? here.column : 1);
    // The pool keeps the formula and the column only points to it. A line without '=' gets no
    // formula.
    if (column.line.hasEquals) {
        column.formula = pool_->appendChild(new Formula());
        column.formula->setName(column.line.name.c_str());
        // A field cut to fit may be the formula: what is left of it is not what
        // the author wrote, so it is not compiled (the name stays known).
        const bool cut =
            result.faulty() && result.failure == static_cast<std::uint16_t>(-QUESTION_FIELD_TOO_LONG);
        if (!cut)
            column.formula->setExpression(column.line.expression.c_str());
        // The column of the expression's first character, where its faults count from.
        const int start = fields.size() > EXPRESSION_FIELD && here.column > 0
                              ? here.column + characterCount(line, fields[EXPRESSION_FIELD].offset)
                              : 0;
        // A start of 0 says that the column is unknown. With the line at column 1 and 20
        // characters before the expression, the start is 21; characters are counted, not bytes.
        column.formula->setPlace(here.line, start);
    }
    if (!result.faulty()) {
        // The program reads the rest of the line as the quoted field; the author may not have meant it.
        const int quote = unclosedQuoteOffset(line);
        if (quote >= 0 && here.column > 0)
            warnings_.add(
                here.line,
                "Jutumärk veerus " +
                    std::to_string(here.column + characterCount(line, static_cast<std::size_t>(quote))) +
                    " jääb sulgemata: väli ulatub rea lõpuni");
        // A faulty line gets no column and so stays out of the table and the value checks, but its
        // formula remains in the pool, where others can still refer to its name.
        columns_.push_back(std::move(column));
    }
}

void SeriesCheck::dataLineSeen(const char* line)
{
    const SourcePlace& here = SourceScope::current();
    warnings_.dataLine(here.line, line, here.column > 0 ? here.column : 1);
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
    for (Formula* formula : pool_->formulas()) {
        // An empty expression has been reported with its line already.
        const char* expression = formula->expression();
        if (expression == nullptr || *expression == '\0')
            continue;
        // The loop goes on after a failure, so that each formula gets to report its own fault.
        if (formula->create() != 0)
            good = false;
    }
    // The program's order, every ring reported.
    if (pool_->orderFormulas(true) != 0)
        good = false;
    return good;
}

std::vector<bool> SeriesCheck::usedColumns() const
{
    // One place more than MAX_COLUMN, so that columns can be looked up by their number without
    // shifting.
    std::vector<bool> used(MAX_COLUMN + 1, false);
    for (const Formula* formula : pool_->formulas()) {
        // A compiled formula's expression is a row of byte pairs; before that it is still source
        // text, which the loop below would misread.
        if ((formula->flags() & (FORMULA_COMPILED | FORMULA_INVALID)) != FORMULA_COMPILED)
            continue;
        const auto* form = reinterpret_cast<const unsigned char*>(formula->expression());
        // Each pair is a kind and an index, and a zero in either place ends the row.
        for (; form != nullptr && form[0] != 0 && form[1] != 0; form += 2) {
            // The index is stored one higher, because a zero byte would end the row: column 3 is
            // written as 4.
            if (form[0] == ENTRY_COLUMN && form[1] - 1 <= MAX_COLUMN)
                used[form[1] - 1] = true;
        }
    }
    return used;
}

// Calls visit with each variant number from 1 up while that variant is selected, so the formulas'
// values inside visit belong to it. Nothing is called for a series without variants.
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

int SeriesCheck::variantCount() const
{
    return variants_->count();
}

void SeriesCheck::forEachVariant(const std::function<void(int)>& visit)
{
    stepThroughVariants(visit);
}

bool SeriesCheck::shown()
{
    // Having variants is enough here; otherwise the reason is sent to the message sink.
    if (variants_->count() > 0)
        return true;
    Message message;
    message.caption = "Andmed puuduvad";
    message.summary =
        notASeries_ ? notASeriesText() : missingContentText(questionLines(), numberedQuestions(), 0);
    message.text = message.summary + ".";
    // A file that is no series at all is reported at its first line, since no other line is more
    // to blame.
    message.line = notASeries_ ? 1 : warnings_.missingContentLine(numberedQuestions());
    showMessage(std::move(message));
    return false;
}

void SeriesCheck::checkValues()
{
    warnings_.missingContent(questionLines(), numberedQuestions(), variants_->count());
    warnings_.dataAgainstFormulas(usedColumns(), variants_->count());
    // With no variants the list below would keep its starting value, and every formula would be
    // reported as failing.
    if (variants_->count() == 0)
        return;
    // Each column is taken to fail until one variant gives it a value; a single good variant is
    // enough to clear it.
    std::vector<bool> failsEverywhere(columns_.size(), true);
    stepThroughVariants([&](int) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].formula->valueInForce() != errorValue)
                failsEverywhere[c] = false;
        }
    });
    warnAtFailureRoots(failsEverywhere);
    warnAboutGivenDigits();
}

// A given value shown with fewer digits than its data value has is not the
// value the formulas use: the student would copy another number.
void SeriesCheck::warnAboutGivenDigits()
{
    // What one column needs at its worst variant: the most digits written in the data, with that
    // value as written and as shown. A needed of 0 means nothing was found.
    struct Shortest {
        int needed = 0;
        std::string written;
        std::string shown;
    };
    std::vector<Shortest> found(columns_.size());
    stepThroughVariants([&](int) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const QuestionLine& line = columns_[c].line;
            const int column = bareColumn(line.expression);
            // Only a given quantity that is shown and repeats a data column unchanged can be
            // compared with the text in the data.
            if (line.number != 0 || line.digits < 0 || line.exponentForm == -1 || column == 0)
                continue;
            const char* text = variants_->columnText(column);
            const int digits = line.digits > 0 ? line.digits : significantDigits;
            const int written = text != nullptr ? writtenDigits(text) : 0;
            // With 3 digits shown, "58.44" needs 4 and is kept; a later "100.07" needs 5 and
            // replaces it, while another value with 4 does not. Each column thus gets one warning,
            // with the number that suits all variants.
            if (written <= digits || written <= found[c].needed)
                continue;
            const AnswerText answer =
                answerText(columns_[c].formula, line.number, line.exponentForm, line.digits);
            // The shown text has to be taken now, while this variant is selected; after the sweep
            // the formula has another value.
            found[c] = {written, skipBlanks(text), answer.mantissa};
            if (answer.hasExponent && answer.exponent[0] != '\0')
                found[c].shown += std::string("e") + answer.exponent;
        }
    });
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (found[c].needed == 0)
            continue;
        const std::string& name = columns_[c].line.name;
        warnings_.add(columns_[c].formula->line(),
                      name + ": andmetes " + found[c].written + ", näidatakse " + found[c].shown +
                          "; kirjutage numbreid = " + std::to_string(found[c].needed));
    }
}

// The failing columns whose formulas the formula of column c reads.
std::vector<std::size_t> SeriesCheck::failingInputs(std::size_t c,
                                                    const std::vector<bool>& failsEverywhere) const
{
    std::vector<std::size_t> inputs;
    const Formula* formula = columns_[c].formula;
    // A formula that did not compile has no pairs to follow, so it counts as having no failing
    // inputs.
    if ((formula->flags() & (FORMULA_COMPILED | FORMULA_INVALID)) != FORMULA_COMPILED)
        return inputs;
    const auto* form = reinterpret_cast<const unsigned char*>(formula->expression());
    for (; form != nullptr && form[0] != 0 && form[1] != 0; form += 2) {
        if (form[0] != ENTRY_QUANTITY)
            continue;
        // As with columns, the stored index is one higher than the place in the pool.
        const Formula* input = pool_->formulaAt(form[1] - 1);
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            // A formula's reference to itself is left out. An input read twice is listed twice,
            // which does no harm: the walk in warnAtFailureRoots visits a column once.
            if (k != c && columns_[k].formula == input && failsEverywhere[k])
                inputs.push_back(k);
        }
    }
    return inputs;
}

// A formula that fails only because one it reads fails is no fault of its
// own: one warning at each root names the formulas that fail through it.
void SeriesCheck::warnAtFailureRoots(const std::vector<bool>& failsEverywhere)
{
    const std::size_t count = columns_.size();
    // The links are turned round: readers[r] lists the failing columns that read r. If B reads A,
    // C reads B and all three fail, readers of A holds B and readers of B holds C; only A is a
    // root, and its warning names B and C.
    std::vector<std::vector<std::size_t>> readers(count);
    std::vector<bool> root(count, false);
    for (std::size_t c = 0; c < count; ++c) {
        if (!failsEverywhere[c])
            continue;
        const std::vector<std::size_t> inputs = failingInputs(c, failsEverywhere);
        root[c] = inputs.empty();
        for (std::size_t input : inputs)
            readers[input].push_back(c);
    }
    // Failing columns already mentioned under some root.
    std::vector<bool> named(count, false);
    for (std::size_t r = 0; r < count; ++r) {
        if (!root[r])
            continue;
        // Started afresh for each root, so a formula that fails through two roots is named under
        // both.
        std::vector<bool> reached(count, false);
        std::vector<std::size_t> todo = readers[r];
        while (!todo.empty()) {
            const std::size_t c = todo.back();
            todo.pop_back();
            // Without this test a ring below the root would keep the walk going for ever.
            if (reached[c])
                continue;
            reached[c] = true;
            todo.insert(todo.end(), readers[c].begin(), readers[c].end());
        }
        std::vector<const char*> dependents;
        for (std::size_t c = 0; c < count; ++c) {
            if (reached[c]) {
                dependents.push_back(columns_[c].formula->name());
                named[c] = true;
            }
        }
        warnings_.alwaysFails(columns_[r].formula->line(), columns_[r].formula->name(), dependents);
    }
    // A ring of formulas that read each other has no root: each is told.
    for (std::size_t c = 0; c < count; ++c) {
        // What is left has failing inputs but cannot be reached from a root, so it is in a ring or
        // depends on one.
        if (failsEverywhere[c] && !root[c] && !named[c])
            warnings_.alwaysFails(columns_[c].formula->line(), columns_[c].formula->name(), {});
    }
}

std::string SeriesCheck::answersTable(bool plain)
{
    const auto shown = [plain](const std::string& text) { return plain ? plainText(text.c_str()) : text; };
    // Three heading rows come before the variants: numbers, headings and units. The last two begin
    // with a tab, which leaves the cell under "Nr." empty and keeps them in line with the rows
    // below.
    std::string numbers = "Nr.";
    std::string headings;
    std::string units;
    for (const Column& c : columns_) {
        numbers += '\t';
        // Given quantities have a column too, with an empty cell in the number row.
        if (c.line.number > 0)
            numbers += std::to_string(c.line.number) + '.';
        headings += '\t' + shown(c.line.heading);
        units += '\t' + shown(c.line.units);
    }
    std::string table = numbers + '\n' + headings + '\n' + units + '\n';

    stepThroughVariants([&](int i) {
        table += std::to_string(i) + '.';
        for (const Column& c : columns_) {
            const AnswerText answer =
                answerText(c.formula, c.line.number, c.line.exponentForm, c.line.digits);
            table += '\t';
            table += answer.mantissa;
            // The exponent joins the mantissa in the same cell: 1.5 and 3 are written as "1.5e3".
            if (answer.hasExponent && answer.exponent[0] != '\0')
                table += std::string("e") + answer.exponent;
        }
        table += '\n';
    });
    return table;
}

std::string SeriesCheck::seriesNameText() const
{
    return plainText(seriesName_.c_str());
}

std::vector<AskedQuestion> SeriesCheck::askedQuestions() const
{
    std::vector<AskedQuestion> asked;
    for (const Column& c : columns_) {
        // Keeps column order and the same condition as judgeTyped, so entry i here is the question
        // that typed[i] answers there.
        if (c.line.number > 0)
            asked.push_back({c.line.number, withoutNumber(plainText(c.line.text.c_str()), c.line.number),
                             plainText(c.line.units.c_str())});
    }
    return asked;
}

std::vector<TypedVerdict> SeriesCheck::judgeTyped(int variant, const std::vector<std::string>& typed)
{
    std::vector<const Column*> asked;
    for (const Column& c : columns_) {
        if (c.line.number > 0)
            asked.push_back(&c);
    }
    // One verdict per question, even when fewer answers were typed; questions without an answer
    // keep this one.
    std::vector<TypedVerdict> verdicts(asked.size(), TypedVerdict{Verdict::UNANSWERED, errorValue});
    VariantSweep sweep(pool_.get(), variants_.get());
    sweep.start();
    // The variant must be selected before any answer is checked, as its values decide what is
    // right.
    sweep.select(variant);
    // Each typed value stands and the later quantities follow it, as in the
    // question view; the last verdict of each counts, after all are in.
    for (std::size_t i = 0; i < asked.size() && i < typed.size(); ++i) {
        if (typed[i].empty())
            continue;
        // "1,5 · 10^3" is split into "1.5" and "3". Without the mark, find returns npos, substr
        // takes the whole text and the power stays empty.
        const std::size_t mark = typed[i].find(POWER_MARK);
        const std::string value = withDecimalPoint(typed[i].substr(0, mark));
        const std::string power = mark == std::string::npos
                                      ? std::string()
                                      : withDecimalPoint(typed[i].substr(mark + POWER_MARK.size()));
        Formula* formula = asked[i]->formula;
        if (formula == nullptr || formula->checkAnswer(value.c_str(), power.c_str()) == ANSWER_UNREADABLE)
            verdicts[i].verdict = Verdict::WRONG;  // kept as typed, a wrong answer
        else
            verdicts[i].value = formula->typedValue();
    }
    // Judged in a second pass because a later answer can depend on an earlier typed one. A formula
    // that holds no typed value keeps the verdict it got above.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const Formula* formula = asked[i]->formula;
        if (formula != nullptr && (formula->flags() & FORMULA_TYPED_PRESENT) != 0)
            verdicts[i].verdict = formula->typedValueRight() ? Verdict::RIGHT : Verdict::WRONG;
    }
    return verdicts;
}
