// What the checker writes on standard error, in the style compilers use:
// "FILE:LINE: viga: …" for a fault (with ":COLUMN" and the formula with a
// caret under the token for a formula fault), "FILE:LINE: hoiatus: …" for
// a warning, in line order.
#pragma once

#include "data/MessageSink.h"
#include "tools/check/SeriesWarnings.h"

#include <string>
#include <vector>

class Diagnostics {
public:
    explicit Diagnostics(std::string file) : file_(std::move(file)) {}

    void addFault(const Message& message);
    void addWarnings(const std::vector<Warning>& warnings);
    bool hasWarnings() const;

    // Faults before the warnings of the same line; withWarnings false leaves them out.
    std::string text(bool withWarnings) const;

private:
    struct Entry {
        bool warning;
        Message message;
    };
    std::string faultText(const Message& message) const;

    std::string file_;
    std::vector<Entry> entries_;
};

// The caret line under excerpt for a token at column (from 1) that is width
// characters wide: tabs stay tabs so that the caret stands under the token.
std::string caretLine(const std::string& excerpt, int column, int width);
