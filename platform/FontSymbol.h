// The Symbol face's character positions in Unicode. No Symbol-encoded face
// exists here, so its text is drawn in Unicode with a face that has the signs;
// the series checker writes such text as plain Unicode the same way.
#pragma once

// The Unicode character the Symbol face shows at position; positions that
// show the same sign as ASCII, and those without a sign, map to themselves.
char16_t SymbolCharacter(unsigned char position);
