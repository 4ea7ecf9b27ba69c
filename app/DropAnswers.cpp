// Asking before the typed answers are dropped: another variant or another
// series would wipe a student's work by a slip of the hand.
#include "app/MainWindow.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "platform/Dialogs.h"

namespace {

constexpr const char* DROP_ANSWERS_TEXT = "Vastused kustuvad. Kas jätkata?";
constexpr const char* DROP_ANSWERS_CAPTION = "Vastused";

}  // namespace

bool MainWindow::hasTypedAnswers() const
{
    if (formulaPool_ == nullptr)
        return false;
    for (const Formula* formula : formulaPool_->formulas()) {
        if ((formula->flags() & FORMULA_TYPED_PRESENT) != 0)
            return true;
    }
    return false;
}

bool MainWindow::mayDropAnswers()
{
    if (!hasTypedAnswers())
        return true;
    return askDropAnswers();
}

bool MainWindow::askDropAnswers()
{
    // "Ei" is the default, so that a Return meant for the field keeps the work.
    return MessageBox(windowHandle_, DROP_ANSWERS_TEXT, DROP_ANSWERS_CAPTION,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
