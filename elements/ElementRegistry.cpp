/*
 * Hands out element indices from a table of pointers that is allocated at the first accepted
 * registration and lengthened in steps. Entry 0 belongs to the root, which leaves 0 free to mean
 * that no index was given. A restart lowers the count and keeps the table, so later registrations
 * overwrite old entries and reuse their indices.
 */
#include "elements/ElementRegistry.h"

#include "elements/Element.h"

#include <algorithm>
#include <new>

ElementRegistry::~ElementRegistry()
{
    delete[] entries_;
}

bool ElementRegistry::grow()
{
    // The limit is met exactly: 31744 + 1024 = 32768. From there the minimum equals capacity_, and
    // growth is refused.
    const int capacity = std::min(capacity_ + REGISTRY_STEP, MAX_ENTRIES);
    if (capacity <= capacity_)
        return false;
    Element** table = new (std::nothrow) Element*[capacity]();
    if (table == nullptr)
        return false;
    if (entries_ != nullptr) {
        std::copy(entries_, entries_ + count_, table);
        delete[] entries_;
    } else {
        table[0] = root_;
        count_ = 1;
    }
    entries_ = table;
    capacity_ = capacity;
    return true;
}

std::uint16_t ElementRegistry::registerElement(Element* element, bool refused)
{
    if (refused)
        return 0;
    if (count_ >= capacity_ && !grow()) {
        overflowed_ = true;
        return 0;
    }
    entries_[count_] = element;
    return static_cast<std::uint16_t>(count_++);
}

void ElementRegistry::restart()
{
    // Before the first growth the root is not in the table, so the count has to stay 0.
    if (entries_ != nullptr)
        count_ = 1;
    overflowed_ = false;
}

Element* ElementRegistry::at(int index) const
{
    if (index < 0 || index >= count_)
        return nullptr;
    return entries_[index];
}

Element* ElementRegistry::nextAnswerQuestion(const Element* element) const
{
    int start = 0;
    if (element != nullptr) {
        while (start < count_ && entries_[start] != element)
            ++start;
        if (start == count_)
            return nullptr;
        ++start;
    }
    for (int i = start; i < count_; ++i) {
        const Element* e = entries_[i];
        if (e != nullptr && e->kind() == KIND_QUESTION_ITEM && e->questionNumber() >= 0)
            return entries_[i];
    }
    return nullptr;
}
