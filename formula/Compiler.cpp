#include "formula/Compiler.h"

#include "data/Fields.h"
#include "data/MessageSink.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "formula/NumberText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Function {
    const char* name;
    std::uint8_t code;
};

// Looked up in this order, case-sensitively. "-" is reached only through a
// '-' where an operand is expected.
constexpr Function FUNCTIONS[] = {
    {"-", OP_NEGATE}, {"sqrt", OP_SQRT}, {"sqr", OP_SQR},   {"sin", OP_SIN}, {"cos", OP_COS}, {"tan", OP_TAN},
    {"asin", OP_ASIN}, {"acos", OP_ACOS}, {"atan", OP_ATAN}, {"ln", OP_LN},   {"exp", OP_EXP}, {"lg", OP_LG},
};

constexpr char BINARY_OPERATORS[] = "+-*/^";  // codes 1 to 5, which are also their priorities

struct ErrorLine {
    std::int16_t bit;
    const char* text;
};

constexpr ErrorLine ERROR_LINES[] = {
    {COMPILE_BAD_OPERAND, "Vigane muutuja\n"}, {COMPILE_NO_OPERAND, "Vale mark\n"},
    {COMPILE_PARENTHESES, "Sulud ei klapi\n"}, {COMPILE_BAD_OPERATOR, "Tehtemark vale\n"},
    {COMPILE_TOO_LONG, "Valem on liiga pikk\n"},
};

constexpr std::uint8_t GROUP_MARK = 0;
constexpr std::size_t MAX_ENTRY_BYTES = COMPILED_FORM_SIZE - 2;  // 127 entries, then the end byte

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
    return code >= OP_ADD && code <= OP_POWER;
}

bool isPrefix(std::uint8_t code)
{
    return code >= OP_NEGATE && code <= OP_LG;
}

const Function* findFunction(const char* token)
{
    for (const Function& f : FUNCTIONS) {
        if (std::strcmp(f.name, token) == 0)
            return &f;
    }
    return nullptr;
}

// One run of the compiler over one expression.
class Compilation {
public:
    Compilation(const char* expression, FormulaPool* pool) : text_(expression), pool_(pool) {}

    std::int16_t run(char (&form)[COMPILED_FORM_SIZE])
    {
        if (text_ == nullptr || *text_ == '\0')
            errors_ |= COMPILE_BAD_OPERAND;
        const char* p = text_ != nullptr ? text_ : "";
        while (errors_ == 0) {
            while (isBlank(*p))
                ++p;
            if (*p == '\0')
                break;
            p = expectingOperand_ ? operand(p) : operation(p);
        }
        // An overlong form says so alone; the scan stopped at an arbitrary place.
        if ((errors_ & COMPILE_TOO_LONG) == 0) {
            if (openGroups_ != 0)
                errors_ |= COMPILE_PARENTHESES;
            if (expectingOperand_)
                errors_ |= COMPILE_NO_OPERAND;
        }
        emitBinaries(OP_ADD);
        if (errors_ != 0) {
            showMessage(compileMessage(errors_, text_).c_str(), "Valem vigane");
            return errors_;
        }
        std::memcpy(form, output_, used_);
        form[used_] = '\0';
        return 0;
    }

private:
    // Expecting an operand: '(' , a prefix '-', a function name, or an operand token.
    const char* operand(const char* p)
    {
        if (*p == '(') {
            ++openGroups_;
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
            if (const Function* f = findFunction(token)) {
                pending_.push_back(f->code);
                return p;
            }
        }
        expectingOperand_ = false;
        std::uint8_t kind = 0;
        int value = 0;
        if (length > TOKEN_MAX || !resolve(token, kind, value)) {
            errors_ |= COMPILE_BAD_OPERAND;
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
            if (--openGroups_ < 0) {
                errors_ |= COMPILE_PARENTHESES;
                return p + 1;
            }
            emitBinaries(OP_ADD);
            pending_.pop_back();  // the group mark
            emitPrefixes();
            return p + 1;
        }
        expectingOperand_ = true;
        const char* found = std::strchr(BINARY_OPERATORS, *p);
        if (found == nullptr) {
            errors_ |= COMPILE_BAD_OPERATOR;
            return p + 1;
        }
        const auto code = static_cast<std::uint8_t>(found - BINARY_OPERATORS + 1);
        emitBinaries(code);
        pending_.push_back(code);
        return p + 1;
    }

    // The entry for an operand token; false when it cannot be resolved (an
    // empty token included) or lies beyond what an entry's value byte holds.
    bool resolve(const char* token, std::uint8_t& kind, int& value)
    {
        if (isDigit(token[0])) {
            const int slot = pool_ != nullptr ? pool_->constantSlot(readNumber(token, nullptr)) : -1;
            kind = ENTRY_CONSTANT;
            value = slot + 1;
            return slot >= 0;
        }
        if (token[0] == '#') {
            int column = 0;
            for (const char* d = token + 1; isDigit(*d) && column <= MAX_COLUMN; ++d)
                column = column * 10 + (*d - '0');
            kind = ENTRY_COLUMN;
            value = column + 1;
            return column > 0 && column <= MAX_COLUMN;
        }
        const int index = token[0] != '\0' && pool_ != nullptr ? pool_->findQuantity(token) : -1;
        kind = ENTRY_QUANTITY;
        value = index + 1;
        return index >= 0 && index <= MAX_QUANTITY_INDEX;
    }

    // Pops the binary operations of at least this priority, down to a group mark.
    void emitBinaries(std::uint8_t priority)
    {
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
        if (errors_ != 0)
            return false;
        if (kind != ENTRY_OPERATION)
            ++depth_;
        else if (isBinary(static_cast<std::uint8_t>(value)))
            --depth_;
        if (used_ + 2 > MAX_ENTRY_BYTES || depth_ > EVALUATION_STACK_SIZE) {
            errors_ |= COMPILE_TOO_LONG;
            return false;
        }
        output_[used_++] = static_cast<char>(kind);
        output_[used_++] = static_cast<char>(value);
        return true;
    }

    const char* text_;
    FormulaPool* pool_;
    bool expectingOperand_ = true;
    int openGroups_ = 0;
    std::int16_t errors_ = 0;
    std::vector<std::uint8_t> pending_;
    char output_[COMPILED_FORM_SIZE] = {};
    std::size_t used_ = 0;
    int depth_ = 0;
};

std::string operationName(std::uint8_t code)
{
    if (isBinary(code))
        return std::string(1, BINARY_OPERATORS[code - 1]);
    if (code == OP_NEGATE)
        return "neg";
    for (const Function& f : FUNCTIONS) {
        if (f.code == code)
            return f.name;
    }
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

std::string compileMessage(std::int16_t errors, const char* expression)
{
    std::string text;
    for (const ErrorLine& line : ERROR_LINES) {
        if ((errors & line.bit) != 0)
            text += line.text;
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
    for (const auto* p = reinterpret_cast<const unsigned char*>(form); p[0] != 0; p += 2) {
        if (!text.empty())
            text += ' ';
        text += entryName(p[0], p[1], pool);
        if (p[1] == 0)
            break;  // a form cut inside an entry
    }
    return text;
}
