// Ctrl+Plus, Ctrl+Minus and Ctrl+0: the font size setting without the
// options dialog, in its range, applied at once as the dialog's OK applies it.
#include "app/MainWindow.h"
#include "data/SettingFields.h"
#include "data/Settings.h"

#include <algorithm>

void MainWindow::stepFontSize(int step)
{
    const SettingField* field = nullptr;
    for (const SettingField& f : settingFields) {
        if (f.value == &fontSize)
            field = &f;
    }
    if (field == nullptr)
        return;
    const int wanted = step == 0 ? DEFAULT_FONT_SIZE : fontSize + step;
    const auto next = static_cast<std::int16_t>(std::clamp<int>(wanted, field->minimum, field->maximum));
    if (next == fontSize)
        return;
    fontSize = next;
    applyOptions();
}
