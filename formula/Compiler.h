// Compiles an expression into its postfix form: two-byte entries (kind,
// value) ended by a zero byte, against the quantities and constants of a pool.
#pragma once

#include "formula/Operations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FormulaPool;

inline constexpr std::size_t COMPILED_FORM_SIZE = 256;  // 255 bytes and the end
inline constexpr std::size_t TOKEN_MAX = 63;
inline constexpr int EVALUATION_STACK_SIZE = 31;
inline constexpr int MAX_COLUMN = 254;
inline constexpr int MAX_QUANTITY_INDEX = 254;

// Entry kinds.
inline constexpr std::uint8_t ENTRY_OPERATION = 2;
inline constexpr std::uint8_t ENTRY_QUANTITY = 5;  // value: quantity index + 1
inline constexpr std::uint8_t ENTRY_CONSTANT = 6;  // value: constant index + 1
inline constexpr std::uint8_t ENTRY_COLUMN = 7;    // value: column + 1

// Operation codes: OP_ADD and the others of formula/Operations.h.

// Error bits of compile, in the order their lines appear in the message.
inline constexpr std::int16_t COMPILE_BAD_OPERAND = 1;   // "Vigane muutuja"
inline constexpr std::int16_t COMPILE_NO_OPERAND = 2;    // "Vale märk"
inline constexpr std::int16_t COMPILE_PARENTHESES = 8;   // "Sulud ei klapi"
inline constexpr std::int16_t COMPILE_BAD_OPERATOR = 4;  // "Tehtemärk vale"
// Limits passed, each with its own line naming the limit; any of them is
// reported alone.
inline constexpr std::int16_t COMPILE_TOO_LONG = 16;            // "Valem on liiga pikk: ..."
inline constexpr std::int16_t COMPILE_TOO_DEEP = 32;            // "Valem on liiga sügav: ..."
inline constexpr std::int16_t COMPILE_TOO_MANY_CONSTANTS = 64;  // "Seeria valemites on üle 64 erineva arvu"
inline constexpr std::int16_t COMPILE_COLUMN_TOO_BIG = 128;     // "Veerg #n on liiga suur: suurim on #254"
inline constexpr std::int16_t COMPILE_TOKEN_TOO_LONG = 256;     // "Nimi või arv on liiga pikk: ..."
inline constexpr std::int16_t COMPILE_QUANTITY_TOO_FAR = 512;   // "Suurus on liiga kaugel: ..."
// Not the compiler's: formulas that need each other's values (FormulaPool::orderFormulas).
inline constexpr std::int16_t COMPILE_CYCLE = 1024;  // "Valemid viitavad ringiga üksteisele: ..."
inline constexpr std::int16_t COMPILE_LIMITS = COMPILE_TOO_LONG | COMPILE_TOO_DEEP |
                                               COMPILE_TOO_MANY_CONSTANTS | COMPILE_COLUMN_TOO_BIG |
                                               COMPILE_TOKEN_TOO_LONG | COMPILE_QUANTITY_TOO_FAR;

// 0 and the compiled form in form; otherwise the error set, after showing the
// message captioned "Valem vigane" (form then unchanged). Only the first
// fault is reported: the scan stops there, and the end is not judged. Constants met stay
// in the pool either way. A null pool resolves no name and stores no constant.
std::int16_t compile(const char* expression, FormulaPool* pool, char (&form)[COMPILED_FORM_SIZE]);

// The message text compile shows for errors and expression; detail, when
// given, says on the first error's line what exactly is wrong; column: the
// digits of a column past the last, as written, for COMPILE_COLUMN_TOO_BIG.
std::string compileMessage(std::int16_t errors, const char* expression, const char* detail = nullptr,
                           const std::string& column = {});

// The form written out in postfix order, e.g. "m v 2 ^ 2 / *": quantities by
// name (q<i> without a pool), constants by value, columns as #n, "neg" for
// negation, functions by name, "?<kind>:<value>" for an unknown entry.
std::string dump(const char* form, const FormulaPool* pool);

// The quantity indices form names, each once, in ascending order.
std::vector<int> namedQuantities(const char* form);
