// What elements need of the window they belong to. The main window
// implements it; the series checker implements it without any window.
#pragma once

#include "platform/Types.h"

#include <cstdint>

class Element;
class VariantTable;
class FormulaPool;
class OwnerWindow;

class ElementOwner {
public:
    // An identifier for the native control the element is making, or 0 when
    // registration is refused or none is left.
    virtual std::uint16_t registerElement(Element* element) = 0;
    virtual VariantTable* variantTable() const = 0;
    virtual FormulaPool* formulaPool() const = 0;
    // Messages elements send to the main window (mark changes, counting).
    virtual std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Window services for elements that draw or own controls; null without a window.
    virtual OwnerWindow* ownerWindow() { return nullptr; }
    // Before a change that drops the typed answers: false when the user
    // keeps them. True when nothing was typed, and without anyone to ask.
    virtual bool mayDropAnswers() { return true; }
    // The series' own tolerance in percent, which judges typed answers in
    // place of the setting; negative when the series gives none.
    virtual int seriesTolerancePercent() const { return -1; }

protected:
    ~ElementOwner() = default;
};

// The owner that elements constructed now register with; null until the
// loader sets it.
extern ElementOwner* currentOwner;
