/*
 * Stores a file's faults and warnings as they come in and turns them into one text on request.
 * addFault and addWarnings only append to entries_; text() selects, sorts and formats, and leaves
 * the entries as they are, so it can be asked again with the other setting. Faults pass through
 * faultText, which quotes the formula and has caretLine draw the marker beneath it.
 */
#include "tools/check/Diagnostics.h"

#include "data/Fields.h"

#include <algorithm>

namespace {

constexpr const char* EXCERPT_INDENT = "    ";

}  // namespace

void Diagnostics::addFault(const Message& message)
{
    entries_.push_back({false, message});
}

void Diagnostics::addWarnings(const std::vector<Warning>& warnings)
{
    for (const Warning& w : warnings) {
        Message message;
        message.summary = w.text;
        message.line = w.line;
        message.column = w.column;
        entries_.push_back({true, std::move(message)});
    }
}

bool Diagnostics::hasWarnings() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.warning; });
}

std::string Diagnostics::text(bool withWarnings) const
{
    std::vector<const Entry*> shown;
    for (const Entry& e : entries_) {
        if (withWarnings || !e.warning)
            shown.push_back(&e);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Entry* a, const Entry* b) {
        if (a->message.line != b->message.line)
            return a->message.line < b->message.line;
        return !a->warning && b->warning;
    });
    std::string text;
    for (const Entry* e : shown) {
        if (e->warning)
            text += file_ + ":" + std::to_string(e->message.line) +
                    (e->message.column > 0 ? ":" + std::to_string(e->message.column) : std::string()) +
                    ": hoiatus: " + e->message.summary + "\n";
        else
            text += faultText(e->message);
    }
    return text;
}

std::string Diagnostics::faultText(const Message& message) const
{
    std::string place = file_ + ":";
    if (message.line > 0)
        place += std::to_string(message.line) + ":";
    if (message.line > 0 && message.column > 0)
        place += std::to_string(message.column) + ":";
    std::string text = place + " viga: " + message.summary;
    if (!message.quantity.empty())
        text += " (suurus `" + message.quantity + "`)";
    text += "\n";
    if (message.excerpt.empty())
        return text;
    // Excerpt and caret line need the same indent, or the caret stands under the wrong character.
    text += EXCERPT_INDENT + message.excerpt + "\n";
    if (message.excerptColumn > 0)
        text += EXCERPT_INDENT + caretLine(message.excerpt, message.excerptColumn, message.width) + "\n";
    return text;
}

std::string caretLine(const std::string& excerpt, int column, int width)
{
    // Counted as the column was: by UTF-8 letters only when the text is UTF-8.
    const bool utf8 = isUtf8(excerpt.c_str(), excerpt.size());
    std::string line;
    int characters = 0;
    // For the excerpt "a+bc" with column 3 and width 2 this writes two blanks, and the result is
    // two blanks and "^~".
    for (std::size_t i = 0; i < excerpt.size() && characters < column - 1; ++i) {
        const auto c = static_cast<unsigned char>(excerpt[i]);
        if (utf8 && (c & 0xC0) == 0x80)
            continue;  // the rest of a letter
        line += c == '\t' ? '\t' : ' ';
        ++characters;
    }
    // A column past the end of the excerpt is reached with blanks, so a fault at the end of a
    // formula still gets its caret. A width of 0 or 1 draws the caret alone.
    line.append(static_cast<std::size_t>(std::max(column - 1 - characters, 0)), ' ');
    line += '^';
    line.append(static_cast<std::size_t>(std::max(width - 1, 0)), '~');
    return line;
}
