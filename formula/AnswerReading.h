// A typed answer as students write it: a decimal comma or point, a power of
// ten as 3.2e-5, 3,2·10^-5, 3.2×10⁻⁵ or 10^-5 alone, the minus as -, − or –,
// blanks between the parts. The texts are UTF-8, as the answer fields give
// them; the arithmetic is readNumber's, step by step in 32-bit floats.
#pragma once

struct AnswerReading {
    float value;      // errorValue when the texts are no number
    bool ownPower;    // the value text carries a power of ten of its own
    bool fieldPower;  // the power field holds a power (not blanks)
};

// The value field's text times ten to the power field's text (null or blank
// for none). A value text that ends in "·10" with no power takes the power
// field's: "3,2·10" and "-5" read as 3.2·10⁻⁵, and without a power nothing.
// Text without a digit is no number.
AnswerReading readAnswer(const char* valueText, const char* powerText);

// The note beside the score for a text that does not read, with the forms that do.
const char* unreadableAnswerHint();
