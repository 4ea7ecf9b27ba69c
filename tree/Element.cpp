/*
 * Keeps an owning tree as singly linked sibling lists with a head and a tail pointer, and supplies
 * the default recursion over it. Creation stops at the first child that fails, while a message
 * goes to the whole list. The visual defaults pass layout, painting, visibility and shifts down to
 * visual children, and all of them work on the rectangles that layout leaves behind.
 */
#include "tree/Element.h"

#include "platform/Gdi.h"

ElementOwner* currentOwner = nullptr;

Element::Element(std::int16_t kind) : owner_(currentOwner), kind_(kind) {}

std::uint16_t Element::registerControl()
{
    // Zero means no identifier yet, so after a refusal the next call asks the owner again.
    if (registryIndex_ == 0 && owner_ != nullptr)
        registryIndex_ = owner_->registerElement(this);
    return registryIndex_;
}

Element::~Element()
{
    deleteChildren();
}

void Element::deleteChildren()
{
    // Detached first, so nothing can walk into children being deleted.
    Element* child = firstChild_;
    firstChild_ = nullptr;
    lastChild_ = nullptr;
    while (child != nullptr) {
        // Read before the delete, since the link lives inside the child.
        Element* next = child->nextSibling_;
        delete child;
        child = next;
    }
}

std::int16_t Element::create()
{
    for (Element* child = firstChild_; child != nullptr; child = child->nextSibling_) {
        // Children made before a failure stay as they are; nothing is undone here.
        const std::int16_t result = child->create();
        if (result != 0)
            return result;
    }
    return 0;
}

void Element::clearChildren()
{
    deleteChildren();
}

std::uint16_t Element::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The children's results are dropped, so one that handles the message does not keep it from
    // its later siblings.
    for (Element* child = firstChild_; child != nullptr; child = child->nextSibling_)
        child->handleMessage(message, wParam, lParam);
    return MESSAGE_NOT_HANDLED;
}

Element* Element::appendChild(Element* child)
{
    if (child == nullptr)
        return nullptr;
    child->nextSibling_ = nullptr;
    child->parent_ = this;
    if (lastChild_ == nullptr)
        firstChild_ = child;
    else
        lastChild_->nextSibling_ = child;
    lastChild_ = child;
    return child;
}

Element* Element::prependChild(Element* child)
{
    if (child == nullptr)
        return nullptr;
    child->nextSibling_ = firstChild_;
    child->parent_ = this;
    firstChild_ = child;
    // Only an empty list gets a new tail; otherwise the last child stays last.
    if (lastChild_ == nullptr)
        lastChild_ = child;
    return child;
}

void VisualElement::layout(HDC dc, const RECT& area)
{
    // Starts empty, and UnionRect ignores an empty rectangle, so the origin does not stretch the
    // result.
    RECT united{};
    RECT working = area;
    for (VisualElement* child : visualChildren(*this)) {
        child->layout(dc, working);
        UnionRect(&united, &united, &child->rect());
        // A child ending at 40 lets the next start at 46. Hidden children are not skipped, so they
        // keep their space.
        working.top = static_cast<std::int16_t>(child->rect().bottom + LAYOUT_GAP);
    }
    rect_ = united;
}

void VisualElement::paint(HDC dc, const RECT& update)
{
    if (isHidden())
        return;
    for (VisualElement* child : visualChildren(*this))
        child->paint(dc, update);
}

void VisualElement::show()
{
    clearFlags(FLAG_HIDDEN);
    // Clears the flag below as well, so a child that was hidden on its own reappears with its
    // parent.
    for (VisualElement* child : visualChildren(*this))
        child->show();
}

void VisualElement::hide()
{
    setFlags(FLAG_HIDDEN);
    for (VisualElement* child : visualChildren(*this))
        child->hide();
}

void VisualElement::moveX(int dx)
{
    OffsetRect(&rect_, dx, 0);
    for (VisualElement* child : visualChildren(*this))
        child->moveX(dx);
}

void VisualElement::moveY(int dy)
{
    OffsetRect(&rect_, 0, dy);
    for (VisualElement* child : visualChildren(*this))
        child->moveY(dy);
}

void VisualElement::placeTopCentered(const RECT& area)
{
    const int width = rect_.right - rect_.left;
    // Half the difference between the right and left gaps: 10 to 50 in an area 0 to 100 gives (50
    // - 10) / 2 = 20, hence 30 to 70. A rectangle as wide as the area or wider is aligned left,
    // keeping its start visible.
    const int dx = width < area.right - area.left
                       ? ((area.right - rect_.right) - (rect_.left - area.left)) / 2
                       : area.left - rect_.left;
    OffsetRect(&rect_, dx, area.top - rect_.top);
}

void VisualElement::placeTopRight(const RECT& area)
{
    OffsetRect(&rect_, area.right - rect_.right, area.top - rect_.top);
}
