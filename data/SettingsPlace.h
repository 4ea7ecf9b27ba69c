// The names the program keeps its settings by; where they go is the layer's
// rule (settingsFilePath). The program and the series checker share them.
#pragma once

#include "platform/Kernel.h"

inline constexpr SettingsNames PROGRAM_SETTINGS{"tarmelik", "tarmelik.ini"};
