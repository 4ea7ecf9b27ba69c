/*
 * Builds the message about a faulty line and hands it to showMessage. Both showFaultyLine and
 * showFaultyLineAt take the full text from faultyLineMessage, then add a one-line summary and the
 * uncut line as the excerpt. showFaultyLineAt also marks a column, and showNulByte goes through
 * it. The functions at the end only word a reason around a byte limit.
 */
#include "data/FaultyLine.h"

#include "data/Fields.h"
#include "data/MessageSink.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::string faultyLineMessage(const char* line, const std::string& reason, const char* heading)
{
    std::string text = std::string(heading) + "\n\n";
    if (!reason.empty())
        text += reason + "\n\n";
    if (line != nullptr)
        text += line;
    if (text.size() <= FAULTY_LINE_MESSAGE_SIZE - 1)
        return text;
    // The reader sees that the line goes on: "…" in the text's own encoding.
    const bool utf8 = isUtf8(text.c_str(), text.size());
    const char* ellipsis = utf8 ? "\xE2\x80\xA6" : "\x85";
    // Room is kept for the mark: at most 764 bytes and the 3 of "…" in UTF-8, or 766 and 1 in
    // Windows-1252, make 767.
    text.resize(characterCut(text.c_str(), FAULTY_LINE_MESSAGE_SIZE - 1 - std::strlen(ellipsis)));
    return text + ellipsis;
}

void showFaultyLine(const char* line, const std::string& reason, const char* detail, const char* heading)
{
    Message message;
    message.caption = "Andmed vigased";
    message.text = faultyLineMessage(line, reason, heading);
    message.summary = heading;
    // The detail goes into the summary alone, as the text was built without it. With neither
    // reason nor detail the heading loses its last character ("reas:" becomes "reas"), so it must
    // not be empty.
    if (!reason.empty())
        message.summary += " " + reason;
    else if (detail != nullptr)
        message.summary = message.summary + " " + detail;
    else
        message.summary.pop_back();  // the colon that introduced the line
    message.excerpt = line != nullptr ? line : "";
    showMessage(std::move(message));
}

void showFaultyLineAt(const char* line, std::size_t offset, const std::string& reason, const char* detail,
                      const char* heading)
{
    Message message;
    message.caption = "Andmed vigased";
    message.text = faultyLineMessage(line, reason, heading);
    message.summary = std::string(heading) + " " +
                      (!reason.empty() ? reason : std::string(detail != nullptr ? detail : ""));
    message.excerpt = line != nullptr ? line : "";
    // The byte offset becomes a column counted from 1; an offset past the end is held to the
    // line's length and points just after the last character.
    message.excerptColumn =
        characterCount(message.excerpt.c_str(), std::min(offset, message.excerpt.size())) + 1;
    message.width = 1;
    showMessage(std::move(message));
}

void showNulByte(const char* line)
{
    // The text ends where the NUL stood, so its length is the NUL's offset.
    showFaultyLineAt(line, line != nullptr ? std::strlen(line) : 0,
                     "Real on NUL-bait (kood 0): selle taga olev osa jääks lugemata.");
}

std::string fieldTooLongReason(std::size_t longest)
{
    return "Väli on liiga pikk: pikim lubatud on " + std::to_string(longest) + " baiti.";
}

std::string rowTooLongReason(std::size_t longest)
{
    return "Rida on liiga pikk: väljad komadega kokku võivad olla kuni " + std::to_string(longest) +
           " baiti.";
}

std::string lineTooLongReason(std::size_t longest)
{
    return "Rida on liiga pikk: pikim lubatud on " + std::to_string(longest) + " baiti.";
}
