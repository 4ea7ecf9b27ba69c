/*
 * Carries the main window's place between sessions through two values in the current Session.
 * rememberedWindowPlace fills placeRead from the file, noteWindowPlace fills placeNoted from the
 * live window, and writeWindowPlace compares the two, so the window must be noted before writing.
 * Both values hold width and height in right and bottom, not edges.
 */
#include "app/WindowPlace.h"

#include "app/Session.h"

#include "data/SettingFields.h"
#include "platform/Kernel.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

// Reading and writing both walk this table, so a key always goes with the same field.
struct PlaceKey {
    const char* key;
    std::int16_t RECT::*field;
};

// Left and top of the frame, then the size inside it.
constexpr PlaceKey PLACE_KEYS[] = {
    {"Vasak", &RECT::left},
    {"Ylemine", &RECT::top},
    {"Laius", &RECT::right},
    {"Korgus", &RECT::bottom},
};

// The smallest window worth restoring; anything less is a damaged file.
constexpr int MINIMUM_SIZE = 100;

bool samePlace(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The whole window on the screen, as large as the screen at most.
RECT fittedToScreen(RECT place)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (screenWidth <= 0 || screenHeight <= 0)
        return place;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const int width = std::clamp<int>(place.right, MINIMUM_SIZE, std::max(screenWidth, MINIMUM_SIZE));
    const int height = std::clamp<int>(place.bottom, MINIMUM_SIZE, std::max(screenHeight, MINIMUM_SIZE));
    // Moves the window back by what hangs over: on a screen 1920 wide, left 1800 with width 800
    // becomes 1120.
    place.left = static_cast<std::int16_t>(std::clamp<int>(place.left, 0, std::max(screenWidth - width, 0)));
    place.top = static_cast<std::int16_t>(std::clamp<int>(place.top, 0, std::max(screenHeight - height, 0)));
    place.right = static_cast<std::int16_t>(width);
    place.bottom = static_cast<std::int16_t>(height);
    return place;
}

}  // namespace

std::optional<RECT> rememberedWindowPlace(const char* file)
{
    std::optional<RECT>& placeRead = Session::current().placeRead;
    // Cleared first, so after a failed read any noted place counts as new.
    placeRead.reset();
    if (file == nullptr)
        return std::nullopt;
    RECT place{};
    for (const PlaceKey& k : PLACE_KEYS) {
        char text[16];
        // One missing or empty key rejects the whole place.
        if (GetPrivateProfileString(WINDOW_SECTION, k.key, "", text, sizeof text, file) == 0)
            return std::nullopt;
        place.*k.field = settingValue(text);
    }
    // Kept as the file gave it, before fitting, so a window noted at its fitted place differs and
    // is written.
    placeRead = place;
    return fittedToScreen(place);
}

void noteWindowPlace(HWND window)
{
    RECT place{};
    // On failure an earlier noted place stays.
    if (window == nullptr || !GetWindowPlace(window, &place))
        return;
    Session::current().placeNoted =
        RECT{place.left, place.top, static_cast<std::int16_t>(place.right - place.left),
             static_cast<std::int16_t>(place.bottom - place.top)};
}

void writeWindowPlace(const char* file)
{
    const std::optional<RECT>& placeRead = Session::current().placeRead;
    const std::optional<RECT>& placeNoted = Session::current().placeNoted;
    if (file == nullptr || !placeNoted || (placeRead && samePlace(*placeRead, *placeNoted)))
        return;
    for (const PlaceKey& k : PLACE_KEYS) {
        // Room for the longest 16-bit value, "-32768", and its null.
        char text[8];
        std::snprintf(text, sizeof text, "%d", (*placeNoted).*k.field);
        WritePrivateProfileString(WINDOW_SECTION, k.key, text, file);
    }
}
