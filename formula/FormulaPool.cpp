#include "formula/FormulaPool.h"

#include "data/Stamp.h"
#include "formula/Formula.h"

#include <cstring>

FormulaPool::FormulaPool() : Element(KIND_FORMULA_POOL), stamp_(nextStamp()) {}

void FormulaPool::clearChildren()
{
    Element::clearChildren();
    stamp_ = nextStamp();
}

int FormulaPool::findQuantity(const char* name) const
{
    if (name == nullptr)
        return -1;
    int index = 0;
    for (Element* e = firstChild(); e != nullptr; e = e->nextSibling(), ++index) {
        const char* own = static_cast<const Formula*>(e)->name();
        if (own != nullptr && std::strcmp(own, name) == 0)
            return index;
    }
    return -1;
}

Formula* FormulaPool::formulaAt(int index) const
{
    if (index < 0)
        return nullptr;
    Element* e = firstChild();
    for (; e != nullptr && index > 0; --index)
        e = e->nextSibling();
    return static_cast<Formula*>(e);
}

int FormulaPool::formulaCount() const
{
    int count = 0;
    for (Element* e = firstChild(); e != nullptr; e = e->nextSibling())
        ++count;
    return count;
}

int FormulaPool::constantSlot(float value)
{
    for (int i = 0; i < constantCount_; ++i) {
        if (constants_[i] == value)
            return i;
    }
    if (constantCount_ >= MAX_CONSTANTS)
        return -1;
    constants_[constantCount_] = value;
    return constantCount_++;
}
