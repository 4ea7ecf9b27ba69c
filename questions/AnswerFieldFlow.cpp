#include "questions/AnswerFieldFlow.h"

#include "elements/ControlElement.h"
#include "elements/EditElement.h"
#include "elements/PushButtonElement.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionList.h"
#include "tree/ElementRegistry.h"

bool AnswerFieldFlow::isReturnKey(WPARAM id, LPARAM lParam) const
{
    // The dialog manager presses IDOK for Return, as the window names no
    // default button; no control is given identifier 1.
    if (id != static_cast<WPARAM>(IDOK) || HIWORD(lParam) != BN_CLICKED)
        return false;
    return registry_.at(id) == nullptr || controlOf(registry_.at(IDOK)) == nullptr;
}

ControlElement* AnswerFieldFlow::controlOf(Element* element)
{
    if (element == nullptr || element->kind() < KIND_EDIT || element->kind() > KIND_SCROLL_BAR)
        return nullptr;
    return static_cast<ControlElement*>(element);
}

ControlElement* AnswerFieldFlow::focusedControl() const
{
    HWND focus = GetFocus();
    const int id = focus != nullptr ? GetDlgCtrlID(focus) : 0;
    if (registry_.at(static_cast<WPARAM>(id)) == nullptr)
        return nullptr;
    ControlElement* control = controlOf(registry_.at(static_cast<WPARAM>(id)));
    return control != nullptr && control->window() == focus ? control : nullptr;
}

void AnswerFieldFlow::pressReturn(HeaderPanel* header) const
{
    ControlElement* focused = focusedControl();
    if (focused != nullptr && focused->kind() == KIND_EDIT) {
        auto* edit = static_cast<EditElement*>(focused);
        if (!edit->judge()) {
            SendMessage(edit->window(), EM_SETSEL, 0, -1);
            return;
        }
        if (EditElement* next = nextAnswerField(*edit)) {
            SetFocus(next->window());
            SendMessage(next->window(), EM_SETSEL, 0, -1);
            return;
        }
        // Past the last field "Arvuta", not round to a given quantity,
        // where a Return would re-judge every answer.
    }
    if (header != nullptr && header->computeButton() != nullptr)
        SetFocus(header->computeButton()->window());
}

// In the order of the registry, which is the order the fields were made in
// and so the tab order (the given quantities first).
EditElement* AnswerFieldFlow::nextAnswerField(const EditElement& from) const
{
    const int count = registry_.count();
    const int start = ElementRegistry::positionOf(from.registryIndex());
    if (start < 0)
        return nullptr;
    for (int position = start + 1; position < count; ++position) {
        Element* element = registry_.inOrder(position);
        if (element == nullptr || element->kind() != KIND_EDIT)
            continue;
        auto* edit = static_cast<EditElement*>(element);
        if (edit->window() != nullptr && IsWindowVisible(edit->window()) && IsWindowEnabled(edit->window()))
            return edit;
    }
    return nullptr;
}

void AnswerFieldFlow::beforeTab(QuestionList* list)
{
    rowRevealedForTab_ = list != nullptr && list->revealRowAbove(GetFocus());
}

void AnswerFieldFlow::afterTab(QuestionList* list)
{
    if (rowRevealedForTab_ && list != nullptr)
        list->concealRowAbove(GetFocus());
    rowRevealedForTab_ = false;
}
