// Where the engine's messages to the user go ("Valem vigane", "Andmed
// vigased"): the program shows a message box, the checker writes to standard
// error. Without a sink the messages are dropped.
#pragma once

#include <functional>

using MessageSink = std::function<void(const char* text, const char* caption)>;

// Installs sink (an empty one silences) and returns the one it replaces.
MessageSink setMessageSink(MessageSink sink);
void showMessage(const char* text, const char* caption);
