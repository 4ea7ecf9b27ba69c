// The formulas of a series in line order (its children), the order they are
// computed in, and the series-wide constant table. A formula may name a
// quantity of any line, so every formula is computed after the formulas it
// names: choosing a variant, the answers table's sweep, the checker and the
// refresh after a typed answer all follow that one order.
#pragma once

#include "tree/Element.h"

#include <cstdint>
#include <vector>

class Formula;
class VariantTable;

// A run of the pool's formulas, read as Formulas. Every formula reached through it
// counts as one visit of the pool (FormulaPool::visits).
class FormulaList {
public:
    class Iterator {
    public:
        Iterator(Formula* const* at, std::uint64_t* visits) : at_(at), visits_(visits) {}
        Formula* operator*() const
        {
            ++*visits_;
            return *at_;
        }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        Formula* const* at_;
        std::uint64_t* visits_;
    };

    FormulaList(const std::vector<Formula*>& formulas, std::uint64_t& visits)
        : formulas_(&formulas), visits_(&visits)
    {}
    Iterator begin() const { return Iterator(formulas_->data(), visits_); }
    Iterator end() const { return Iterator(formulas_->data() + formulas_->size(), visits_); }
    int size() const { return static_cast<int>(formulas_->size()); }
    bool empty() const { return formulas_->empty(); }
    // A copy, for a caller that outlives changes to the pool; counts a visit of each.
    operator std::vector<Formula*>() const
    {
        *visits_ += formulas_->size();
        return *formulas_;
    }
    friend bool operator==(const FormulaList& list, const std::vector<Formula*>& formulas)
    {
        return *list.formulas_ == formulas;
    }

private:
    const std::vector<Formula*>* formulas_;
    std::uint64_t* visits_;
};

class FormulaPool : public Element {
public:
    static constexpr int MAX_CONSTANTS = 64;

    FormulaPool();

    void clearChildren() override;  // the formulas go, and with them the order and the binding

    // Compiles every formula in line order, stopping at the first that fails, then orders them
    // (orderFormulas) and binds them (bindFormulas): 0, or the first failure.
    std::int16_t create() override;
    // UM_SELECTVARIANT goes to every formula in computing order, bound first (keepBound); not handled.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The binding of the formulas' operands (ResolvedForm) is this pool's to keep: made
    // once the pool is complete (create), and made again when the pool or the variant
    // table changes. A formula binds itself when it compiles, so one appended or compiled
    // anew later is bound too; a formula's value and the pool's constants stay in place
    // while they live. What is left is a new variant table: every selection, sweep step
    // and refresh asks keepBound once, which binds again when the owner's table is not
    // the one bound to. A formula's evaluate runs the binding as it stands.
    void bindFormulas();
    void keepBound()
    {
        if (!bound_ || boundTable_ != ownersTable())
            bindFormulas();
    }

    // Puts the formulas in computing order: each after every formula its compiled form names,
    // and otherwise in line order, so that a series whose formulas name earlier lines only
    // keeps its line order. A formula that is not compiled or invalid names nothing.
    // A ring of formulas that name each other (a formula naming itself among them) cannot
    // be computed: it is shown as a faulty formula at the ring's first line and the result
    // is COMPILE_CYCLE. everyRing: every ring is shown, not only the first.
    std::int16_t orderFormulas(bool everyRing = false);
    // The formulas in computing order; in line order while none has been made, or once
    // formulas were appended after it. Valid until the pool changes.
    FormulaList formulasInOrder() const;
    // Refreshes (Formula::refresh) every formula after changed in computing order, which
    // takes in every formula that depends on it, directly or through others.
    void refreshAfter(const Formula* changed);

    // The children are Formulas, appended in line order; the pool keeps them in a list of
    // its own as well, so that reaching the formula at a position costs no walk.
    Formula* appendChild(Formula* formula);
    Element* prependChild(Element* child) = delete;
    // The formulas in line order. Valid until the pool changes.
    FormulaList formulas() const { return FormulaList(formulas_, visits_); }
    // Position of the first formula named name (exact bytes); −1 for none.
    int findQuantity(const char* name) const;
    Formula* formulaAt(int index) const;  // null beyond the last
    int formulaCount() const { return static_cast<int>(formulas_.size()); }
    // How many formulas were reached through the pool so far (formulaAt, formulas,
    // formulasInOrder, findQuantity, the binding): a loop over the formulas shows as
    // visits in proportion to their number, a loop that walks them again for each
    // formula as their number squared.
    std::uint64_t visits() const { return visits_; }

    // Index of the first constant equal to value, else value appended; −1 when full.
    int constantSlot(float value);
    // 0 ≤ index < constantCount; an entry stays in place and unchanged while the pool lives.
    const float& constant(int index) const { return constants_[index]; }
    std::int16_t constantCount() const { return constantCount_; }

private:
    const VariantTable* ownersTable() const { return owner() != nullptr ? owner()->variantTable() : nullptr; }

    float constants_[MAX_CONSTANTS] = {};
    std::int16_t constantCount_ = 0;
    std::vector<Formula*> formulas_;  // the children, in line order
    std::vector<Formula*> order_;
    mutable std::uint64_t visits_ = 0;
    bool bound_ = false;
    const VariantTable* boundTable_ = nullptr;
};
