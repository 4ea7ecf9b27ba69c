// Breaking a label text with its markup (data/LabelMarkup.h) into
// lines of a given width, for texts on paper that must be read whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The width of a one-line label text, in the units of the width asked for.
using MarkupMeasure = std::function<int(const std::string& text)>;

// Lines no wider than width, broken at blanks; a word wider than a line of its own
// is broken between two characters. Each line starts with the markup that turns
// on the styles in force where it begins, so it draws as that stretch of the whole.
// Nothing of the text is left out but the blanks at the breaks; null or blank gives none.
std::vector<std::string> breakMarkupLines(const char* text, int width, const MarkupMeasure& measure);
