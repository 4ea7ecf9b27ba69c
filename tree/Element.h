// The tree everything in the main window is built from: ownership, order,
// message broadcast, and for visual elements stacking layout and painting.
#pragma once

#include "platform/Types.h"
#include "tree/ElementOwner.h"

#include <cstdint>

enum ElementKind : std::int16_t {
    KIND_FORMULA = 1,
    KIND_FORMULA_POOL = 2,
    KIND_VARIANT_TABLE = 3,
    KIND_MAIN_WINDOW = 5,
    KIND_ANSWERS_TABLE = 6,
    KIND_TABLE_ROW = 7,
    KIND_HEADER_PANEL = 8,
    KIND_QUESTION_LIST = 10,
    KIND_QUESTION_ITEM = 11,
    KIND_EDIT = 13,
    KIND_MARK_BUTTON = 14,
    KIND_PUSH_BUTTON = 15,
    KIND_COMBO_BOX = 16,
    KIND_SCROLL_BAR = 17,
    KIND_TEXT_LABEL = 19,
    KIND_RULE = 20,
};

// Kinds from here up are VisualElements.
inline constexpr std::int16_t FIRST_VISUAL_KIND = 4;

// handleMessage results: bit 15 handled (low 15 bits go back to Windows).
inline constexpr std::uint16_t MESSAGE_HANDLED = 0x8000;
inline constexpr std::uint16_t MESSAGE_NOT_HANDLED = 0x7FFF;
inline constexpr std::uint16_t REJECTED = 0x4000;  // UM_CHECKANSWER: the typed text was refused

inline bool isHandled(std::uint16_t result)
{
    return (result & MESSAGE_HANDLED) != 0;
}

inline constexpr int LAYOUT_GAP = 6;

class Element {
public:
    // Takes currentOwner as owner and registers with it.
    explicit Element(std::int16_t kind);
    virtual ~Element();  // deletes the children
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Creates the children in order; the first nonzero result is returned.
    virtual std::int16_t create();
    virtual void clearChildren();
    // Default: hands the message to every child and returns MESSAGE_NOT_HANDLED.
    virtual std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The question number the answers table enumerates by; −1 for all but question items.
    virtual std::int16_t questionNumber() const { return -1; }

    // Null child: nothing happens, null is returned. The child must be in no list.
    Element* appendChild(Element* child);
    Element* prependChild(Element* child);

    Element* firstChild() const { return firstChild_; }
    Element* nextSibling() const { return nextSibling_; }
    Element* parent() const { return parent_; }
    ElementOwner* owner() const { return owner_; }
    std::int16_t kind() const { return kind_; }
    // The identifier of the element's native control; 0 without one.
    std::uint16_t registryIndex() const { return registryIndex_; }
    bool isVisual() const { return kind_ >= FIRST_VISUAL_KIND; }

protected:
    // Deletes every child without a virtual call, so destructors can use it.
    void deleteChildren();
    // Asks the owner for an identifier once the native control is about to be
    // made (only such elements take one); keeps the one it has.
    std::uint16_t registerControl();

private:
    ElementOwner* owner_;
    Element* nextSibling_ = nullptr;
    Element* parent_ = nullptr;
    Element* firstChild_ = nullptr;
    Element* lastChild_ = nullptr;  // so that appending a long list costs no walk per child
    std::int16_t kind_;
    std::uint16_t registryIndex_ = 0;
};

inline constexpr std::uint16_t FLAG_HIDDEN = 0x1;

class VisualElement : public Element {
public:
    explicit VisualElement(std::int16_t kind) : Element(kind) {}

    // Stacks the visual children from the top of area, LAYOUT_GAP apart; rect hugs them.
    virtual void layout(HDC dc, const RECT& area);
    // Paints the visual children unless hidden.
    virtual void paint(HDC dc, const RECT& update);
    virtual void show();
    virtual void hide();
    virtual void moveX(int dx);
    virtual void moveY(int dy);

    void setRect(const RECT& r) { rect_ = r; }
    const RECT& rect() const { return rect_; }
    RECT& rect() { return rect_; }
    void setFlags(std::uint16_t bits) { flags_ |= bits; }  // children untouched
    void clearFlags(std::uint16_t bits) { flags_ &= static_cast<std::uint16_t>(~bits); }
    std::uint16_t flags() const { return flags_; }
    bool isHidden() const { return (flags_ & FLAG_HIDDEN) != 0; }

    // Move rect alone (not the children) to the top of area, centred / right-aligned.
    void placeTopCentered(const RECT& area);
    void placeTopRight(const RECT& area);

private:
    RECT rect_;
    std::uint16_t flags_ = 0;
};

// The visual children of parent, in order: for (VisualElement* v : visualChildren(e)).
class VisualChildren {
public:
    class Iterator {
    public:
        explicit Iterator(Element* e) : element_(skip(e)) {}
        VisualElement* operator*() const { return static_cast<VisualElement*>(element_); }
        Iterator& operator++()
        {
            element_ = skip(element_->nextSibling());
            return *this;
        }
        bool operator!=(const Iterator& other) const { return element_ != other.element_; }

    private:
        static Element* skip(Element* e)
        {
            while (e != nullptr && !e->isVisual())
                e = e->nextSibling();
            return e;
        }
        Element* element_;
    };

    explicit VisualChildren(const Element& parent) : first_(parent.firstChild()) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    Element* first_;
};

inline VisualChildren visualChildren(const Element& parent)
{
    return VisualChildren(parent);
}
