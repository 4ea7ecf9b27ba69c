// The main window's place on screen, kept in the settings file (section
// AKEN) from one session to the next.
#pragma once

#include "platform/Types.h"

#include <optional>

inline constexpr const char* WINDOW_SECTION = "AKEN";

// The place the last session left, as CreateWindow takes it (x, y, width,
// height in left, top, right, bottom), made to fit the screen; none when the
// file holds no whole place.
std::optional<RECT> rememberedWindowPlace(const char* file);
// Keeps the window's place for the settings, while the window is there to ask.
void noteWindowPlace(HWND window);
// Writes the noted place when it differs from the one read at start-up.
void writeWindowPlace(const char* file);
