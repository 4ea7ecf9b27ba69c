// Inside the layer only: the one help window WinHelp shows.
#pragma once

class QString;
class QWidget;

namespace platform::internal {

// The help window while it is shown, else null.
QWidget* ShownHelpWindow();
// Its text as plain text; empty when none is shown.
QString ShownHelpText();

}  // namespace platform::internal
