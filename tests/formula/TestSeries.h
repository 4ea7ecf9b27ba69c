// A series without any window: an owner holding the registry, a variant
// table and a formula pool, and question items that record what their
// formulas send them.
#pragma once

#include "data/VariantTable.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "tree/Element.h"
#include "tree/ElementRegistry.h"

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Sets itself as currentOwner for its lifetime, so elements built meanwhile register with it.
class TestOwner : public ElementOwner {
public:
    TestOwner() : previous_(std::exchange(currentOwner, this)) {}
    ~TestOwner() { currentOwner = previous_; }
    TestOwner(const TestOwner&) = delete;
    TestOwner& operator=(const TestOwner&) = delete;

    std::uint16_t registerElement(Element* element) override
    {
        return registry.registerElement(element, refuse);
    }
    VariantTable* variantTable() const override { return table; }
    FormulaPool* formulaPool() const override { return pool; }
    std::uint16_t handleMessage(UINT, WPARAM, LPARAM) override { return MESSAGE_HANDLED; }

    ElementRegistry registry;
    bool refuse = false;
    VariantTable* table = nullptr;
    FormulaPool* pool = nullptr;

private:
    ElementOwner* previous_;
};

struct ItemMessage {
    UINT message;
    WPARAM wParam;
    bool operator==(const ItemMessage&) const = default;
};

inline void PrintTo(const ItemMessage& m, std::ostream* os)
{
    *os << "{" << m.message << ", " << m.wParam << "}";
}

class RecordingItem : public Element {
public:
    RecordingItem() : Element(KIND_QUESTION_ITEM) {}
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        received.push_back({message, wParam});
        return MESSAGE_HANDLED;
    }
    int count(UINT message) const
    {
        int n = 0;
        for (const ItemMessage& m : received)
            n += m.message == message ? 1 : 0;
        return n;
    }
    // wParam of the last UM_SETMARK, −1 when none came.
    int lastMark() const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->message == UM_SETMARK)
                return static_cast<int>(it->wParam);
        }
        return -1;
    }
    std::vector<ItemMessage> received;
};

// The tree of a loaded series, reduced to the engine: root → table, pool.
class TestSeries : public TestOwner {
public:
    TestSeries()
    {
        table = static_cast<VariantTable*>(root.appendChild(new VariantTable));
        pool = static_cast<FormulaPool*>(root.appendChild(new FormulaPool));
    }

    // A line's formula with its recording item (owned here).
    Formula* add(const char* name, const char* expression)
    {
        items.push_back(std::make_unique<RecordingItem>());
        auto* f = new Formula(items.back().get());
        pool->appendChild(f);
        f->setName(name);
        f->setExpression(expression);
        return f;
    }
    RecordingItem& itemOf(const Formula* f) const { return *static_cast<RecordingItem*>(f->questionItem()); }
    void addRow(const char* line) { table->addLine(line); }
    void select(int variant) { root.handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0); }
    std::int16_t create() { return root.create(); }

    std::vector<std::unique_ptr<RecordingItem>> items;  // before root: the items outlive nothing of the tree
    Element root{KIND_MAIN_WINDOW};
};
