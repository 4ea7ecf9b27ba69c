// The save dialog as every command that writes a file for the user asks it:
// the proposed name in its folder, the command's filter, caption and
// extension, and the question before a file is replaced.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

struct SaveQuestion {
    HWND owner = nullptr;
    std::string proposed;     // a path, or a bare name
    std::string folder;       // where a bare name is proposed; empty for the dialog's own
    const char* filter = "";  // pairs of text and pattern, each ended by a NUL
    const char* caption = "";
    const char* extension = "";  // added where the chosen name has none
};

// The file chosen, or none when the dialog was cancelled.
std::optional<std::string> askSavePath(const SaveQuestion& question);
