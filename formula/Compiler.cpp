#include "formula/Compiler.h"

#include "data/Fields.h"
#include "data/MessageSink.h"
#include "data/Real.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "formula/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct ErrorLine {
    std::int16_t bit;
    const char* text;
};

// Lies outside the ranges of isBinary() and isPrefix(), so both emitting loops stop at an open
// parenthesis.
constexpr std::uint8_t GROUP_MARK = 0;
constexpr std::size_t MAX_ENTRY_BYTES = COMPILED_FORM_SIZE - 2;  // 127 entries, then the end byte

// "%s" in a line stands for the column as written.
constexpr ErrorLine ERROR_LINES[] = {
    {COMPILE_BAD_OPERAND, "Vigane muutuja\n"},
    {COMPILE_NO_OPERAND, "Vale märk\n"},
    {COMPILE_PARENTHESES, "Sulud ei klapi\n"},
    {COMPILE_BAD_OPERATOR, "Tehtemärk vale\n"},
    {COMPILE_TOO_LONG, "Valem on liiga pikk: arve, nimesid ja tehteid võib olla kokku kuni 127\n"},
    {COMPILE_TOO_DEEP, "Valem on liiga sügav: arvutamisel saab korraga pooleli olla kuni 31 väärtust\n"},
    {COMPILE_TOO_MANY_CONSTANTS, "Seeria valemites on üle 64 erineva arvu\n"},
    {COMPILE_COLUMN_TOO_BIG, "Veerg #%s on liiga suur: suurim on #254\n"},
    {COMPILE_TOKEN_TOO_LONG, "Nimi või arv on liiga pikk: pikim on 63 baiti\n"},
    {COMPILE_QUANTITY_TOO_FAR, "Suurus on liiga kaugel: viidata saab ainult 255 esimesele suurusele\n"},
};
// The numbers in those lines.
static_assert(MAX_ENTRY_BYTES / 2 == 127 && EVALUATION_STACK_SIZE == 31 && FormulaPool::MAX_CONSTANTS == 64);
static_assert(MAX_COLUMN == 254 && TOKEN_MAX == 63 && MAX_QUANTITY_INDEX + 1 == 255);

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes from 128 up count as well, so names in UTF-8 letters work.
bool isTokenChar(char c)
{
    return isAsciiLetter(c) || isDigit(c) || c == '.' || c == '#' || static_cast<unsigned char>(c) >= 128;
}

bool isBinary(std::uint8_t code)
{
    return operandCount(code) == 2;
}

bool isPrefix(std::uint8_t code)
{
    return operandCount(code) == 1;
}

// Equal but for the case of ASCII letters.
bool sameLetters(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char x = isAsciiLetter(*a) ? static_cast<char>(*a | 0x20) : *a;
        const char y = isAsciiLetter(*b) ? static_cast<char>(*b | 0x20) : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

// Where a number token stops being a number, read as readNumber reads one.
const char* numberEnd(const char* token)
{
    // For 2h this stops at h, for 2.5.1 at the second point, and for 2e-3 at the end of the token.
    const char* p = token;
    while (isDigit(*p))
        ++p;
    if (*p == '.') {
        for (++p; isDigit(*p); ++p) {
        }
    }
    if (*p == 'E' || *p == 'e') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        while (isDigit(*p))
            ++p;
    }
    return p;
}

// A token that starts with a digit but is no number (2h, 2.5.1, 3..2) would
// compile into a value that fails in every variant.
bool isBrokenNumber(const char* token)
{
    return *numberEnd(token) != '\0' && readNumber(token, nullptr) == errorValue;
}

bool isZeroColumn(const char* token)
{
    // #0 and #00 count as zero, #01 does not. A bare # would count too, so the caller tests for a
    // digit first.
    const char* d = token + 1;
    while (*d == '0')
        ++d;
    return !isDigit(*d);
}

// The whole character at p, so that a UTF-8 letter is not quoted in halves.
std::string characterAt(const char* p)
{
    // UTF-8 continuation bytes have the form 10xxxxxx: õ is C3 B5, and B5 & C0 = 80, so both bytes
    // are taken. p must not stand at the terminator, because the byte after it is read.
    std::size_t length = 1;
    while (p[length] != '\0' && (static_cast<unsigned char>(p[length]) & 0xC0) == 0x80)
        ++length;
    return std::string(p, length);
}

// A function by its name as written, letters' case counting; negation's "-"
// is no token.
const Operation* findFunction(const char* token)
{
    for (const Operation& f : OPERATIONS) {
        if (f.operands == 1 && std::strcmp(f.name, token) == 0)
            return &f;
    }
    return nullptr;
}

// The operator written as c; null for any other character.
const Operation* findOperator(char c)
{
    for (const Operation& o : OPERATIONS) {
        if (o.operands == 2 && o.name[0] == c && c != '\0')
            return &o;
    }
    return nullptr;
}

// One run of the compiler over one expression.
class Compilation {
public:
    // Neither pointer is owned, and the text must outlive the run, since fault positions point
    // into it.
    Compilation(const char* expression, FormulaPool* pool) : text_(expression), pool_(pool) {}

    // Works once per object, as the stacks, output and error are not reset. For 2*(3+4) the 2 is
    // output and * waits; ( puts a mark above it; 3 and 4 are output around a waiting +; the )
    // releases + down to the mark, and the end of the text releases *. The result is 2 3 4 + *.
    std::int16_t run(char (&form)[COMPILED_FORM_SIZE])
    {
        const char* p = text_ != nullptr ? text_ : "";
        // Text made up of blanks gets past this test and is reported after the loop as a missing
        // operand.
        if (*p == '\0')
            fail(COMPILE_BAD_OPERAND, p, 0, "valem on tühi");
        while (errors_ == 0) {
            while (isBlank(*p))
                ++p;
            if (*p == '\0')
                break;
            at_ = p;
            p = expectingOperand_ ? operand(p) : operation(p);
        }
        // After a fault the scan stopped short: the end would only judge where it stopped.
        if (expectingOperand_)
            fail(COMPILE_NO_OPERAND, p, 0, "valemi lõpus puudub arv või nimi");
        if (!openedAt_.empty())
            fail(COMPILE_PARENTHESES, openedAt_.back(), 1, "`(` jääb sulgemata");
        // Releases what still waits, lowest priority included. This can itself overflow the form,
        // so the errors are tested after it and not before.
        emitBinaries(OP_ADD);
        if (errors_ != 0) {
            report();
            return errors_;
        }
        // The form is written only here, after the last possible fault. There is room for the end
        // byte, because emit() keeps used_ within MAX_ENTRY_BYTES, two less than the size of the
        // form.
        std::memcpy(form, output_, used_);
        form[used_] = '\0';
        return 0;
    }

private:
    // Expecting an operand: '(' , a prefix '-', a function name, or an operand token.
    const char* operand(const char* p)
    {
        if (*p == '(') {
            openedAt_.push_back(p);
            pending_.push_back(GROUP_MARK);
            return p + 1;
        }
        if (*p == '-') {
            pending_.push_back(OP_NEGATE);
            return p + 1;
        }
        const char* begin = p;
        while (isTokenChar(*p))
            ++p;
        // A number's exponent sign and digits belong to its token.
        if (isDigit(*begin) && (p[-1] == 'E' || p[-1] == 'e') && (*p == '+' || *p == '-')) {
            ++p;
            while (isDigit(*p))
                ++p;
        }
        const std::size_t length = static_cast<std::size_t>(p - begin);
        char token[TOKEN_MAX + 1] = "";
        if (length <= TOKEN_MAX) {
            std::memcpy(token, begin, length);
            token[length] = '\0';
            if (const Operation* f = findFunction(token)) {
                pending_.push_back(f->code);
                return p;
            }
        }
        expectingOperand_ = false;
        std::uint8_t kind = 0;
        int value = 0;
        if (length == 0) {
            // Any other character where an operand belongs.
            fail(COMPILE_BAD_OPERAND, begin, 1, "arvu, nime või `(` asemel on `" + characterAt(begin) + "`");
            return p;
        }
        const std::int16_t fault = length > TOKEN_MAX ? COMPILE_TOKEN_TOO_LONG : resolve(token, kind, value);
        if (fault != 0) {
            fail(fault, begin, length,
                 fault == COMPILE_BAD_OPERAND ? unresolvedDetail(token) : std::string());
            return p;
        }
        if (emit(kind, value))
            emitPrefixes();
        return p;
    }

    // Expecting an operator: ')' or a binary operation.
    const char* operation(const char* p)
    {
        if (*p == ')') {
            if (openedAt_.empty()) {
                fail(COMPILE_PARENTHESES, p, 1, "`)` ilma avava suluta");
                return p + 1;
            }
            openedAt_.pop_back();
            emitBinaries(OP_ADD);
            pending_.pop_back();  // the group mark
            emitPrefixes();
            return p + 1;
        }
        expectingOperand_ = true;
        const Operation* found = findOperator(*p);
        if (found == nullptr) {
            fail(COMPILE_BAD_OPERATOR, p, 1, operatorDetail(p));
            return p + 1;
        }
        // An operator's code is its priority.
        const std::uint8_t code = found->code;
        emitBinaries(code);
        pending_.push_back(code);
        return p + 1;
    }

    // The entry for an operand token; else COMPILE_BAD_OPERAND when it cannot
    // be resolved (an empty token included), or the limit bit when it lies
    // beyond what an entry's value byte holds.
    std::int16_t resolve(const char* token, std::uint8_t& kind, int& value)
    {
        if (isDigit(token[0])) {
            if (pool_ == nullptr || isBrokenNumber(token))
                return COMPILE_BAD_OPERAND;
            const int slot = pool_->constantSlot(readNumber(token, nullptr));
            kind = ENTRY_CONSTANT;
            // Values are stored as index + 1, so that 0 is left to mark an entry that was cut off.
            value = slot + 1;
            return slot >= 0 ? 0 : COMPILE_TOO_MANY_CONSTANTS;
        }
        if (token[0] == '#') {
            const char* digits = token + 1;
            const char* end = digits;
            int column = 0;
            // Capping at 255 keeps a long row of digits from overflowing the int: the largest step
            // is 255 * 10 + 9 = 2559. The cap still differs from the largest valid column, 254,
            // whose stored value 255 just fits a byte.
            for (; isDigit(*end); ++end)
                column = std::min(column * 10 + (*end - '0'), MAX_COLUMN + 1);
            kind = ENTRY_COLUMN;
            value = column + 1;
            if (column == 0)
                return COMPILE_BAD_OPERAND;
            if (column <= MAX_COLUMN)
                return 0;
            column_.assign(digits, end);
            return COMPILE_COLUMN_TOO_BIG;
        }
        // An empty name or a missing pool gives -1 and ends as a bad operand.
        const int index = token[0] != '\0' && pool_ != nullptr ? pool_->findQuantity(token) : -1;
        kind = ENTRY_QUANTITY;
        value = index + 1;
        if (index < 0)
            return COMPILE_BAD_OPERAND;
        return index <= MAX_QUANTITY_INDEX ? 0 : COMPILE_QUANTITY_TOO_FAR;
    }

    // Pops the binary operations of at least this priority, down to a group mark.
    void emitBinaries(std::uint8_t priority)
    {
        // Each operator has its own priority, so a+b-c becomes a b c - +, that is a+(b-c), whereas
        // a-b+c becomes a b - c +. A group mark is not binary and ends the loop.
        while (!pending_.empty() && isBinary(pending_.back()) && pending_.back() >= priority) {
            emit(ENTRY_OPERATION, pending_.back());
            pending_.pop_back();
        }
    }

    void emitPrefixes()
    {
        while (!pending_.empty() && isPrefix(pending_.back())) {
            emit(ENTRY_OPERATION, pending_.back());
            pending_.pop_back();
        }
    }

    // False (and the error set) when the form or the evaluator's stack would overflow.
    bool emit(std::uint8_t kind, int value)
    {
        // After a fault nothing more is output, though the callers' loops still empty the stack.
        if (errors_ != 0)
            return false;
        // Follows the height of the evaluator's stack: an operand adds a value, a binary operation
        // turns two into one, and a function or sign replaces one. For a+b*c it goes 1, 2, 3, 2,
        // 1.
        if (kind != ENTRY_OPERATION)
            ++depth_;
        else if (isBinary(static_cast<std::uint8_t>(value)))
            --depth_;
        // With 254 bytes allowed, entry 127 starts at 252 and fits, and the next one is refused.
        if (used_ + 2 > MAX_ENTRY_BYTES || depth_ > EVALUATION_STACK_SIZE) {
            fail(used_ + 2 > MAX_ENTRY_BYTES ? COMPILE_TOO_LONG : COMPILE_TOO_DEEP, at_, 0, {});
            return false;
        }
        output_[used_++] = static_cast<char>(kind);
        output_[used_++] = static_cast<char>(value);
        return true;
    }

    // The first fault only: a later one would follow from it.
    void fail(std::int16_t bit, const char* at, std::size_t length, std::string detail)
    {
        if (errors_ != 0)
            return;
        errors_ = bit;
        faultAt_ = at;
        faultLength_ = length;
        detail_ = std::move(detail);
    }

    // What to tell of a token that names nothing; the slips authors make most.
    std::string unresolvedDetail(const char* token) const
    {
        const std::string quoted = std::string("`") + token + "`";
        if (isDigit(token[0]) && isBrokenNumber(token)) {
            const char* end = numberEnd(token);
            if (isAsciiLetter(*end) || static_cast<unsigned char>(*end) >= 128)
                return "arvu `" + std::string(token, end) + "` ja nime `" + end + "` vahel puudub `*`";
            return "arv " + quoted + " on vigane";
        }
        if (isDigit(token[0]))
            return {};
        if (token[0] == '#') {
            if (!isDigit(token[1]))
                return "`#` järel puudub veeru number";
            return isZeroColumn(token) ? "veergu " + quoted + " pole: veerud algavad numbrist 1"
                                       : std::string();
        }
        for (const Operation& f : OPERATIONS) {
            if (f.operands == 1 && sameLetters(f.name, token))
                return "tundmatu nimi " + quoted + "; funktsioon on `" + f.name + "`";
        }
        if (pool_ != nullptr && pool_->findQuantity(token) >= 0)
            return {};  // found, but beyond what an entry can refer to
        for (int i = 0; pool_ != nullptr && i < pool_->formulaCount(); ++i) {
            const char* name = pool_->formulaAt(i)->name();
            if (name != nullptr && sameLetters(name, token))
                return "tundmatu nimi " + quoted + "; kas mõtlesite `" + name +
                       "`? Suur- ja väiketähed erinevad";
        }
        return "tundmatu nimi " + quoted;
    }

    // A unit after the formula, as t+273.15 K: after a blank, a name that is
    // no quantity, and to the end only what units are written with.
    bool unitAfterFormula(const char* p) const
    {
        if (p == text_ || !isBlank(p[-1]) || !(isAsciiLetter(*p) || static_cast<unsigned char>(*p) >= 128))
            return false;
        std::string name;
        for (const char* q = p; isTokenChar(*q); ++q)
            name += *q;
        if (pool_ != nullptr && pool_->findQuantity(name.c_str()) >= 0)
            return false;
        for (const char* q = p; *q != '\0'; ++q) {
            if (!isTokenChar(*q) && !isBlank(*q) && std::strchr("/*^-()", *q) == nullptr)
                return false;
        }
        return true;
    }

    std::string operatorDetail(const char* p) const
    {
        if (*p == ',')
            return "`,` pole tehtemärk; kümnendmurru eraldaja on punkt";
        if (unitAfterFormula(p)) {
            std::string unit = p;
            while (!unit.empty() && isBlank(unit.back()))
                unit.pop_back();
            return "`" + unit + "`: ühik valemis? kirjutage ühik ühikute välja";
        }
        if (*p == '(' || isTokenChar(*p)) {
            const char* end = p + 1;
            while (*p != '(' && isTokenChar(*end))
                ++end;
            return "`" + std::string(p, end) + "` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*`";
        }
        return "`" + characterAt(p) + "` pole tehtemärk (+ - * / ^)";
    }

    void report() const
    {
        Message message;
        message.caption = "Valem vigane";
        message.text = compileMessage(errors_, text_, detail_.c_str(), column_);
        message.summary = message.text.substr(0, message.text.find('\n'));
        message.excerpt = text_ != nullptr ? text_ : "";
        if (faultAt_ != nullptr && text_ != nullptr) {
            const std::size_t offset = static_cast<std::size_t>(faultAt_ - text_);
            // The place is given in characters, counted from 1, while the fault is kept in bytes;
            // a fault at the very start gives column 1.
            message.excerptColumn = characterCount(text_, offset) + 1;
            message.width = characterCount(faultAt_, faultLength_);
        }
        showMessage(std::move(message));
    }

    const char* text_;
    FormulaPool* pool_;
    bool expectingOperand_ = true;
    std::vector<const char*> openedAt_;  // the '(' not closed yet
    const char* at_ = nullptr;           // where the step under way began
    std::int16_t errors_ = 0;
    const char* faultAt_ = nullptr;
    std::size_t faultLength_ = 0;
    std::string detail_;
    std::string column_;  // a column past the last, as written
    // Waiting operations and group marks, the innermost last.
    std::vector<std::uint8_t> pending_;
    char output_[COMPILED_FORM_SIZE] = {};
    std::size_t used_ = 0;
    int depth_ = 0;
};

std::string operationName(std::uint8_t code)
{
    if (code == OP_NEGATE)
        return "neg";
    if (const Operation* o = operationFor(code))
        return o->name;
    return "?" + std::to_string(ENTRY_OPERATION) + ":" + std::to_string(code);
}

std::string entryName(std::uint8_t kind, std::uint8_t value, const FormulaPool* pool)
{
    // A value of 0 is an entry cut off by the form's end: it names nothing.
    if (value == 0)
        return "?" + std::to_string(kind) + ":0";
    const int index = value - 1;
    switch (kind) {
    case ENTRY_OPERATION:
        return operationName(value);
    case ENTRY_QUANTITY: {
        const Formula* f = pool != nullptr ? pool->formulaAt(index) : nullptr;
        if (f != nullptr && f->name() != nullptr)
            return f->name();
        return "q" + std::to_string(index);
    }
    case ENTRY_CONSTANT: {
        // An index past the pool's constants is shown as c and the index, so a form can be dumped
        // with a pool that does not match it.
        if (pool == nullptr || index >= pool->constantCount())
            return "c" + std::to_string(index);
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(pool->constant(index)));
        return text;
    }
    case ENTRY_COLUMN:
        return "#" + std::to_string(index);
    default:
        return "?" + std::to_string(kind) + ":" + std::to_string(value);
    }
}

}  // namespace

std::int16_t compile(const char* expression, FormulaPool* pool, char (&form)[COMPILED_FORM_SIZE])
{
    return Compilation(expression, pool).run(form);
}

// Lines appear in table order for the bits set in errors, followed by the expression. The detail
// goes to the first of them only, and column replaces %s where a line has it.
std::string compileMessage(std::int16_t errors, const char* expression, const char* detail,
                           const std::string& column)
{
    std::string text;
    for (const ErrorLine& line : ERROR_LINES) {
        if ((errors & line.bit) == 0)
            continue;
        std::string shown = line.text;
        if (const std::size_t at = shown.find("%s"); at != std::string::npos)
            shown.replace(at, 2, column);
        if (detail != nullptr && *detail != '\0') {
            // Inserted before the line's final newline, so each line in the table has to end with
            // one: "Vale märk\n" with detail x becomes "Vale märk: x\n".
            shown.insert(shown.size() - 1, std::string(": ") + detail);
            detail = nullptr;
        }
        text += shown;
    }
    text += "\nValem:\n";
    if (expression != nullptr)
        text += expression;
    return text;
}

std::string dump(const char* form, const FormulaPool* pool)
{
    std::string text;
    if (form == nullptr)
        return text;
    // Read as unsigned, since values from 128 to 255 would be negative in a signed char and give
    // wrong indices.
    for (const auto* p = reinterpret_cast<const unsigned char*>(form); p[0] != 0; p += 2) {
        if (!text.empty())
            text += ' ';
        text += entryName(p[0], p[1], pool);
        // Another step of two would jump over the end byte and read on past the form.
        if (p[1] == 0)
            break;  // a form cut inside an entry
    }
    return text;
}

// Gives the quantity indices a form refers to, ascending and without repeats: quantity entries
// with values 3, 1 and 3 give 0 and 2. A null form gives an empty list.
std::vector<int> namedQuantities(const char* form)
{
    std::vector<int> named;
    if (form == nullptr)
        return named;
    for (const auto* p = reinterpret_cast<const unsigned char*>(form); p[0] != 0 && p[1] != 0; p += 2) {
        if (p[0] == ENTRY_QUANTITY)
            named.push_back(p[1] - 1);
    }
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    return named;
}
