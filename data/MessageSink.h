// Where the engine's messages to the user go ("Valem vigane", "Andmed
// vigased"): the program shows a message box, the checker writes to standard
// error. Without a sink the messages are dropped.
//
// A message carries where it points in the series file, so that a box can
// name the line and the checker can give a line, a column and a caret.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct Message {
    std::string caption;    // of the box
    std::string text;       // of the box, without the place (see boxText)
    std::string summary;    // what is wrong, in one line
    std::string excerpt;    // the line or formula it is about; may be empty
    int line = 0;           // of the series file, from 1; 0 when not tied to one
    int column = 0;         // of the offending token in that line, from 1; 0 for the whole line
    int excerptColumn = 0;  // of the same token in excerpt, from 1; 0 for no caret
    int width = 0;          // characters of that token
    std::string quantity;   // whose formula is at fault; empty for a line
};

using MessageSink = std::function<void(const Message& message)>;

// Installs sink (an empty one silences) and returns the one it replaces.
MessageSink setMessageSink(MessageSink sink);
// Fills line, column and quantity from the current SourceScope where the
// message has none, then hands it to the sink.
void showMessage(Message message);
// A message without detail: its summary is the text's first line.
void showMessage(const char* text, const char* caption);

// The box's text: "Rida 12: " (or "Rida 12, suurus v: ") before the text
// when the message names a line, and „…“ for the checker's `…` outside the
// quoted line or formula.
std::string boxText(const Message& message);

// Where the text being worked on stands in the series file.
struct SourcePlace {
    int line = 0;                    // from 1; 0 when not from a series file
    int column = 0;                  // of the text's first character, from 1; 0 when unknown
    const char* quantity = nullptr;  // whose formula the text is
};

// Messages shown while it lives point at place; the place before comes back
// when it ends. The series reader opens one for every line it hands out.
class SourceScope {
public:
    explicit SourceScope(const SourcePlace& place);
    ~SourceScope();
    SourceScope(const SourceScope&) = delete;
    SourceScope& operator=(const SourceScope&) = delete;

    static const SourcePlace& current();

private:
    SourcePlace previous_;
};

// Characters in the first bytes of text: UTF-8 sequences when text is valid
// UTF-8 up to there, else bytes (an older Windows-1252 file).
int characterCount(const char* text, std::size_t bytes);
