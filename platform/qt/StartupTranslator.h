// Inside the layer only: Estonian for the words Qt adds to its own dialogs
// and menus (the file dialog, an edit's context menu, button texts).
// Debian ships no Estonian Qt translation, so the words are kept here.
#pragma once

class QTranslator;

namespace platform::internal {

// The translator to install; it answers only the words it knows.
QTranslator* NewEstonianTranslator();

}  // namespace platform::internal
