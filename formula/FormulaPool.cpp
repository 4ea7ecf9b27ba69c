/*
 * Works out the order in which formulas can be computed, keeps their operands bound, and passes
 * variant selections and refreshes along that order. create compiles the children first, because
 * ordering reads the names out of the compiled forms, and binds last. formulas_ mirrors the child
 * list in line order, while order_ counts only as long as it is as long as formulas_. bound_ and
 * boundTable_ remember what the operands were last bound to.
 */
#include "formula/FormulaPool.h"

#include "data/MessageSink.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// ring: positions of formulas each of which names the next, the last naming the first.
void showRing(std::vector<int> ring, const std::vector<Formula*>& formulas)
{
    // Named from its first line, where the author reads first.
    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
    const auto nameOf = [&](int i) {
        return std::string(formulas[i]->name() != nullptr ? formulas[i]->name() : "");
    };
    // The first name is repeated to close the ring: positions 3, 1 are turned to 1, 3 and written
    // as first → third → first by their names. A formula naming itself gives its name twice.
    std::string names;
    for (int i : ring)
        names += nameOf(i) + " → ";
    names += nameOf(ring.front());

    const Formula* first = formulas[ring.front()];
    Message message;
    message.caption = "Valem vigane";
    message.summary =
        (ring.size() == 1 ? "Valem viitab iseendale: " : "Valemid viitavad ringiga üksteisele: ") + names;
    message.text = message.summary;
    message.line = first->line();
    message.column = first->column();
    message.quantity = nameOf(ring.front());
    showMessage(std::move(message));
}

}  // namespace

FormulaPool::FormulaPool() : Element(KIND_FORMULA_POOL) {}

Formula* FormulaPool::appendChild(Formula* formula)
{
    if (formula == nullptr)
        return nullptr;
    Element::appendChild(formula);
    // order_ is left as it is; being shorter now, it is passed over by formulasInOrder until
    // orderFormulas runs again.
    formulas_.push_back(formula);
    return formula;
}

void FormulaPool::clearChildren()
{
    // Both lists drop their pointers before the base class clears the children they point to.
    formulas_.clear();
    order_.clear();
    bound_ = false;
    Element::clearChildren();
}

std::int16_t FormulaPool::create()
{
    std::int16_t result = Element::create();
    if (result == 0)
        result = orderFormulas();
    if (result == 0)
        bindFormulas();
    return result;
}

void FormulaPool::bindFormulas()
{
    boundTable_ = ownersTable();
    // Tells a binding made without a table from none made yet; boundTable_ is null in both cases.
    bound_ = true;
    for (Formula* formula : formulas())
        formula->bind(this, boundTable_);
}

std::uint16_t FormulaPool::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before any formula evaluates, so that none reads the columns of a former table.
    if (message == UM_SELECTVARIANT)
        keepBound();
    for (Formula* formula : formulasInOrder())
        formula->handleMessage(message, wParam, lParam);
    return MESSAGE_NOT_HANDLED;
}

std::int16_t FormulaPool::orderFormulas(bool everyRing)
{
    order_.clear();
    const std::vector<Formula*> formulas = this->formulas();
    const int count = static_cast<int>(formulas.size());
    // Positions named by each formula; the entry stays empty for one that is not compiled or is
    // invalid.
    std::vector<std::vector<int>> named(formulas.size());
    for (int i = 0; i < count; ++i) {
        if ((formulas[i]->flags() & (FORMULA_COMPILED | FORMULA_INVALID)) == FORMULA_COMPILED)
            named[i] = namedQuantities(formulas[i]->expression());
    }

    // Depth first from each formula in line order: a formula goes out once everything it
    // names has. A name can only reach the first 255 formulas, which bounds the depth.
    enum class Mark {
        // NEW is not reached yet, OPEN is on the current path, DONE is already in order_.
        NEW,
        OPEN,
        DONE
    };
    std::vector<Mark> marks(formulas.size(), Mark::NEW);
    // The chain from the starting formula to the one being visited. With path 0, 2, 3 and 3 naming
    // 2, the ring is 2, 3; formula 0 only leads into it and is left out.
    std::vector<int> path;
    bool ringFound = false;
    // A lambda cannot name itself in its own initializer, so it is handed itself as self.
    const auto visit = [&](const auto& self, int i) -> void {
        marks[i] = Mark::OPEN;
        path.push_back(i);
        for (int n : named[i]) {
            // The range test comes first, as it guards the index into marks.
            if (n >= count || marks[n] == Mark::DONE)
                continue;
            if (marks[n] == Mark::NEW) {
                self(self, n);
                continue;
            }
            // n is on the path: from there to here each names the next, and here names n.
            if (!ringFound || everyRing)
                showRing(std::vector<int>(std::find(path.begin(), path.end(), n), path.end()), formulas);
            ringFound = true;
        }
        path.pop_back();
        marks[i] = Mark::DONE;
        // Added only after the loop over its names: if 0 names 2 and nothing else is named, the
        // order is 2, 0, 1.
        order_.push_back(formulas[i]);
    };
    for (int i = 0; i < count; ++i) {
        if (marks[i] == Mark::NEW)
            visit(visit, i);
    }
    if (!ringFound)
        return 0;
    // With a ring order_ still holds every formula and would pass for a valid order by its size;
    // cleared, it makes formulasInOrder give line order.
    order_.clear();
    return COMPILE_CYCLE;
}

FormulaList FormulaPool::formulasInOrder() const
{
    if (!order_.empty() && order_.size() == formulas_.size())
        return FormulaList(order_, visits_);
    return formulas();
}

void FormulaPool::refreshAfter(const Formula* changed)
{
    keepBound();
    bool after = false;
    for (Formula* formula : formulasInOrder()) {
        if (after)
            formula->refresh();
        // Set after the test, so changed itself is not refreshed. A formula not found in the list
        // refreshes nothing.
        after = after || formula == changed;
    }
}

int FormulaPool::findQuantity(const char* name) const
{
    if (name == nullptr)
        return -1;
    int index = 0;
    for (const Formula* formula : formulas()) {
        if (formula->name() != nullptr && std::strcmp(formula->name(), name) == 0)
            return index;
        // Unnamed formulas are counted too, keeping index equal to the position in the pool.
        ++index;
    }
    return -1;
}

Formula* FormulaPool::formulaAt(int index) const
{
    if (index < 0 || index >= formulaCount())
        return nullptr;
    // Counted by hand, since this access does not go through a FormulaList.
    ++visits_;
    return formulas_[static_cast<std::size_t>(index)];
}

int FormulaPool::constantSlot(float value)
{
    // Searched before the check for space, so a full table still finds the constants it has.
    for (int i = 0; i < constantCount_; ++i) {
        if (constants_[i] == value)
            return i;
    }
    if (constantCount_ >= MAX_CONSTANTS)
        return -1;
    constants_[constantCount_] = value;
    return constantCount_++;
}
