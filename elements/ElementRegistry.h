// The registry of control identifiers: entry i is the element whose
// registryIndex is i, entry 0 the root (the main window). Not owning.
#pragma once

#include <cstdint>

class Element;

class ElementRegistry {
public:
    static constexpr int REGISTRY_STEP = 1024;
    // Identifiers are 1 to 32767; no entry is made beyond that.
    static constexpr int MAX_ENTRIES = 32768;

    explicit ElementRegistry(Element* root = nullptr) : root_(root) {}
    ~ElementRegistry();
    ElementRegistry(const ElementRegistry&) = delete;
    ElementRegistry& operator=(const ElementRegistry&) = delete;

    // The element's new index; 0 when refused (or the table cannot grow).
    std::uint16_t registerElement(Element* element, bool refused);
    // Back to the root alone; the table is kept.
    void restart();
    // Whether an element found no room since the last restart (its controls
    // would have no identifier, so their notifications reach nobody).
    bool overflowed() const { return overflowed_; }

    // Entry index, or null outside 0 to count − 1.
    Element* at(int index) const;
    int count() const { return count_; }
    int capacity() const { return capacity_; }

    // The next registered question item after element (from the start for null)
    // whose number is not negative; null when there is none or element is unknown.
    Element* nextAnswerQuestion(const Element* element) const;

private:
    bool grow();

    Element* root_;
    Element** entries_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    bool overflowed_ = false;
};
