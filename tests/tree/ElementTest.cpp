/*
 * Tests how a tree of elements passes calls from parent to child: creation, messages, painting,
 * layout, moves, hiding and deletion. The probes write what reaches them into a journal, so
 * comparing it checks both who was reached and in what order. Parents own the children given to
 * them with new and delete them, and ~Probe still writes to the journal then, so a test declares
 * its journal before the parent.
 */
#include "tree/Element.h"

#include "formula/TestSeries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what reaches it in a shared journal, by its name.
class Probe : public VisualElement {
public:
    // height decides what layout() does, and result is what create() answers; a nonzero result
    // plays the part of a failure.
    Probe(std::string name, std::vector<std::string>& journal, std::int16_t height = 0,
          std::int16_t result = 0)
        : VisualElement(KIND_TEXT_LABEL), name_(std::move(name)), journal_(journal), height_(height),
          result_(result)
    {}
    ~Probe() override { journal_.push_back("~" + name_); }

    // create, handleMessage, layout and paint do not call the base class, so a probe ends the
    // walk: children hung below it would not be reached.
    std::int16_t create() override
    {
        journal_.push_back("create " + name_);
        return result_;
    }
    std::uint16_t handleMessage(UINT message, WPARAM, LPARAM) override
    {
        journal_.push_back(name_ + " " + std::to_string(message));
        return MESSAGE_HANDLED;
    }
    // Height 0 lays out to the empty rectangle, as a rule in an area of no width does.
    void layout(HDC, const RECT& area) override
    {
        if (height_ == 0) {
            setRect({});
            return;
        }
        // The sums are int and need the cast back to 16 bits: inside braces a narrowing conversion
        // does not compile.
        setRect({area.left, area.top, static_cast<std::int16_t>(area.left + 50),
                 static_cast<std::int16_t>(area.top + height_)});
    }
    void paint(HDC, const RECT&) override { journal_.push_back("paint " + name_); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    std::int16_t height_;
    std::int16_t result_;
};

// A child that is no VisualElement: it gets messages but has no part in layout, and it answers
// MESSAGE_NOT_HANDLED where a probe answers MESSAGE_HANDLED.
class Plain : public Element {
public:
    Plain(std::vector<std::string>& journal) : Element(KIND_FORMULA), journal_(journal) {}
    std::uint16_t handleMessage(UINT message, WPARAM, LPARAM) override
    {
        journal_.push_back("plain " + std::to_string(message));
        return MESSAGE_NOT_HANDLED;
    }

private:
    std::vector<std::string>& journal_;
};

// Stands for an element that makes a native control.
class ControlMaker : public VisualElement {
public:
    ControlMaker() : VisualElement(KIND_EDIT) {}
    std::uint16_t makeControl() { return registerControl(); }
};

TEST(Element, TakesAnIdentifierOnlyWhenItMakesAControl)
{
    // Built while there is no owner, so it has none; those built after owner below find it without
    // being told.
    Element before(KIND_FORMULA);
    EXPECT_EQ(before.owner(), nullptr);
    EXPECT_EQ(before.registryIndex(), 0);

    TestOwner owner;
    Element formula(KIND_FORMULA);
    VisualElement rule(KIND_RULE);
    ControlMaker first;
    ControlMaker second;
    EXPECT_EQ(formula.owner(), &owner);
    EXPECT_EQ(rule.registryIndex(), 0);
    EXPECT_EQ(first.registryIndex(), 0) << "not before its control is made";
    EXPECT_EQ(owner.registry.count(), 0);
    EXPECT_TRUE(rule.isVisual());
    EXPECT_FALSE(formula.isVisual());

    // second was built after first but makes its control earlier, so it gets the lower identifier.
    EXPECT_EQ(second.makeControl(), ElementRegistry::FIRST_ID);
    EXPECT_EQ(first.makeControl(), ElementRegistry::FIRST_ID + 1);
    EXPECT_EQ(second.makeControl(), ElementRegistry::FIRST_ID) << "made again, it keeps its identifier";
    EXPECT_EQ(owner.registry.at(ElementRegistry::FIRST_ID + 1), &first);
    EXPECT_EQ(owner.registry.count(), 2);

    // With refuse set the registration is turned down: the element gets 0 and the count stays.
    owner.refuse = true;
    ControlMaker refused;
    EXPECT_EQ(refused.makeControl(), 0);
    EXPECT_EQ(owner.registry.count(), 2);
}

TEST(Element, ChildListsKeepTheirOrder)
{
    std::vector<std::string> journal;
    Element parent(KIND_MAIN_WINDOW);
    // A null child is answered with null and leaves the list empty, from either end.
    EXPECT_EQ(parent.appendChild(nullptr), nullptr);
    EXPECT_EQ(parent.firstChild(), nullptr);
    EXPECT_EQ(parent.prependChild(nullptr), nullptr);

    Element* a = parent.appendChild(new Probe("a", journal));
    parent.appendChild(new Probe("b", journal));
    parent.appendChild(new Plain(journal));
    parent.prependChild(new Probe("first", journal));
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_EQ(parent.firstChild()->nextSibling(), a);

    // Every child gets the message, although the first already answers MESSAGE_HANDLED: the walk
    // does not stop at a child that took it.
    EXPECT_EQ(parent.handleMessage(UM_SETMARK, 0, 0), MESSAGE_NOT_HANDLED);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1572", "a 1572", "b 1572", "plain 1572"}));

    journal.clear();
    parent.clearChildren();
    EXPECT_EQ(parent.firstChild(), nullptr);
    // Four children went but only three lines appear, since Plain has no destructor that writes.
    EXPECT_EQ(journal, (std::vector<std::string>{"~first", "~a", "~b"}));

    // A cleared list starts again from nothing, whichever end it is filled from.
    journal.clear();
    // The list grows from p to p q, o p q and o p q r; a link left over from the cleared list
    // would spoil one of these steps.
    parent.prependChild(new Probe("p", journal));
    parent.appendChild(new Probe("q", journal));
    parent.prependChild(new Probe("o", journal));
    parent.appendChild(new Probe("r", journal));
    parent.handleMessage(UM_SETMARK, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"o 1572", "p 1572", "q 1572", "r 1572"}));
}

TEST(Element, CreateStopsAtTheFirstFailure)
{
    std::vector<std::string> journal;
    Element parent(KIND_MAIN_WINDOW);
    parent.appendChild(new Probe("a", journal));
    parent.appendChild(new Probe("b", journal, 0, 7));
    parent.appendChild(new Probe("c", journal));
    // The 7 of b comes back unchanged and c is never asked.
    EXPECT_EQ(parent.create(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"create a", "create b"}));
    EXPECT_EQ(Element(KIND_FORMULA).create(), 0);
}

// Counts its own destructions, for trees too large for a journal.
class Counted : public Element {
public:
    explicit Counted(int& destroyed, std::int16_t kind = KIND_QUESTION_ITEM)
        : Element(kind), destroyed_(destroyed)
    {}
    ~Counted() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST(Element, DeletingASubtreeWalksLongListsWithoutRecursion)
{
    int destroyed = 0;
    auto* root = new Counted(destroyed, KIND_MAIN_WINDOW);
    Element* middle = root->appendChild(new Counted(destroyed, KIND_QUESTION_LIST));
    root->appendChild(new Counted(destroyed));  // a sibling after the long list
    Element* last = nullptr;
    // Each item goes in at the front, so the one made last ends as the first child.
    for (int i = 0; i < 200000; ++i)
        last = middle->prependChild(new Counted(destroyed));
    // Below the last item of the list, a child of its own.
    Element* deepest = middle->firstChild();
    while (deepest->nextSibling() != nullptr)
        deepest = deepest->nextSibling();
    deepest->appendChild(new Counted(destroyed));
    EXPECT_EQ(middle->firstChild(), last);

    // A destructor that called itself once for each sibling would be 200000 calls deep here and
    // could run out of stack.
    delete root;  // under the sanitizers also: no leak, no overflow
    EXPECT_EQ(destroyed, 1 + 1 + 1 + 200000 + 1) << "every element once";

    // Clearing deletes the children and keeps the parent.
    destroyed = 0;
    // parent is a local, so its own destruction comes after the count is compared: three children
    // with one child each make 6.
    Counted parent(destroyed, KIND_QUESTION_LIST);
    for (int i = 0; i < 3; ++i)
        parent.appendChild(new Counted(destroyed))->appendChild(new Counted(destroyed));
    parent.clearChildren();
    EXPECT_EQ(destroyed, 6);
    EXPECT_EQ(parent.firstChild(), nullptr);
}

TEST(VisualElement, LayoutStacksTheVisualChildren)
{
    std::vector<std::string> journal;
    VisualElement parent(KIND_QUESTION_LIST);
    // A rectangle from before, to show that laying out without children resets it.
    parent.setRect({1, 2, 3, 4});
    parent.layout(nullptr, {0, 100, 300, 400});
    EXPECT_EQ(parent.rect().left, 0);
    EXPECT_EQ(parent.rect().bottom, 0);

    VisualElement* first = static_cast<VisualElement*>(parent.appendChild(new Probe("a", journal, 20)));
    parent.appendChild(new Plain(journal));
    VisualElement* second = static_cast<VisualElement*>(parent.appendChild(new Probe("b", journal, 14)));
    // a takes 100 to 120, Plain is passed over, and b starts a gap of 6 lower at 126 and ends at
    // 140. Both are 50 wide from 10, so the union is 10, 100, 60, 140.
    parent.layout(nullptr, {10, 100, 300, 400});
    EXPECT_EQ(first->rect().top, 100);
    EXPECT_EQ(second->rect().top, 126);
    const RECT& united = parent.rect();
    EXPECT_EQ((std::vector<int>{united.left, united.top, united.right, united.bottom}),
              (std::vector<int>{10, 100, 60, 140}));
}

TEST(VisualElement, AnEmptyChildRestartsTheStackNearTheTop)
{
    std::vector<std::string> journal;
    VisualElement parent(KIND_MAIN_WINDOW);
    parent.appendChild(new Probe("empty", journal, 0));
    VisualElement* next = static_cast<VisualElement*>(parent.appendChild(new Probe("next", journal, 10)));
    parent.layout(nullptr, {0, 100, 300, 400});
    // The empty child's bottom is 0, so the next one starts at 0 + LAYOUT_GAP.
    EXPECT_EQ(next->rect().top, LAYOUT_GAP);
    // The empty rectangle takes no part in the union; otherwise the parent's top would be 0.
    EXPECT_EQ(parent.rect().top, LAYOUT_GAP);
}

TEST(VisualElement, HiddenElementsDrawNothingButStillMove)
{
    std::vector<std::string> journal;
    VisualElement parent(KIND_MAIN_WINDOW);
    VisualElement* inner =
        static_cast<VisualElement*>(parent.appendChild(new VisualElement(KIND_QUESTION_LIST)));
    inner->appendChild(new Probe("deep", journal, 10));
    parent.appendChild(new Probe("top", journal, 10));
    // No layout has run and the area is empty, yet both probes paint: painting is not cut down to
    // the area here.
    parent.paint(nullptr, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"paint deep", "paint top"}));

    journal.clear();
    parent.hide();
    EXPECT_TRUE(parent.isHidden());
    EXPECT_TRUE(inner->isHidden());
    parent.paint(nullptr, {});
    EXPECT_TRUE(journal.empty());

    // Laid out while hidden: deep gets 0 to 10 and top 16 to 26, so the parent spans 0 to 26
    // before the moves.
    parent.layout(nullptr, {0, 0, 100, 100});
    parent.moveX(5);
    parent.moveY(-3);
    EXPECT_EQ(parent.rect().left, 5);
    EXPECT_EQ(parent.rect().top, -3);
    EXPECT_EQ(inner->rect().left, 5);
    EXPECT_EQ(static_cast<VisualElement*>(inner->firstChild())->rect().top, -3);

    parent.show();
    EXPECT_FALSE(inner->isHidden());

    // setFlags and clearFlags touch the element alone.
    inner->setFlags(FLAG_HIDDEN | 0x10);
    EXPECT_EQ(inner->flags(), FLAG_HIDDEN | 0x10);
    EXPECT_FALSE(parent.isHidden());
    inner->clearFlags(FLAG_HIDDEN);
    EXPECT_EQ(inner->flags(), 0x10);
}

RECT rectOf(int left, int top, int right, int bottom)
{
    RECT r;
    r.left = static_cast<std::int16_t>(left);
    r.top = static_cast<std::int16_t>(top);
    r.right = static_cast<std::int16_t>(right);
    r.bottom = static_cast<std::int16_t>(bottom);
    return r;
}

TEST(VisualElement, PlacingAtTheTop)
{
    // For the first row, 101 - 20 leaves 81: half of it rounds down to 40, and flush right starts
    // at 81. The second row has the same width elsewhere, so the old position does not count. An
    // element wider than the area is centred no further left than the area's edge (10, not -40),
    // while flush right keeps the right edges together: 110 - 200 = -90.
    struct {
        RECT element;
        RECT area;
        int centeredLeft;
        int rightLeft;
    } const cases[] = {
        {rectOf(0, 0, 20, 10), rectOf(0, 50, 101, 90), 40, 81},
        {rectOf(30, 5, 50, 15), rectOf(0, 50, 101, 90), 40, 81},
        {rectOf(7, 0, 108, 10), rectOf(0, 50, 101, 90), 0, 0},       // as wide as the area
        {rectOf(-5, 0, 195, 10), rectOf(10, 50, 110, 90), 10, -90},  // wider
        {rectOf(0, 0, 21, 10), rectOf(-10, 50, 10, 90), -10, -11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centeredLeft);
        VisualElement e(KIND_TEXT_LABEL);
        e.setRect(c.element);
        e.placeTopCentered(c.area);
        EXPECT_EQ(e.rect().left, c.centeredLeft);
        EXPECT_EQ(e.rect().right - e.rect().left, c.element.right - c.element.left);
        EXPECT_EQ(e.rect().top, c.area.top);
        EXPECT_EQ(e.rect().bottom - e.rect().top, c.element.bottom - c.element.top);

        // The first placing has moved the element, so the second starts again from the case's own
        // rectangle.
        e.setRect(c.element);
        e.placeTopRight(c.area);
        EXPECT_EQ(e.rect().left, c.rightLeft);
        EXPECT_EQ(e.rect().top, c.area.top);
    }
}

}  // namespace
