// A separator line across the width (or height) of its area: dotted, solid
// or a two-pixel 3D rule of highlight over shadow.
#pragma once

#include "tree/Element.h"

constexpr std::uint16_t RULE_DOTTED = 1;
constexpr std::uint16_t RULE_SOLID = 2;
constexpr std::uint16_t RULE_3D = 4;
constexpr std::uint16_t RULE_VERTICAL = 0x100;

class RuleElement : public VisualElement {
public:
    explicit RuleElement(std::uint16_t style) : VisualElement(KIND_RULE), style_(style) {}

    // Empty when the area has no extent along the rule.
    void layout(HDC dc, const RECT& area) override;
    void paint(HDC dc, const RECT& update) override;

    std::uint16_t style() const { return style_; }

private:
    const std::uint16_t style_;
};
