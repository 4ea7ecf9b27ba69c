#include "table/TableRow.h"

#include "platform/Gdi.h"
#include "questions/TextLabel.h"

namespace {

constexpr std::int16_t ROW_LAYOUT_RIGHT = 32000;

}  // namespace

TextLabel* TableRow::appendCell(const char* text, int pointSize)
{
    auto* label = new TextLabel;
    label->setText(text);
    label->setFont(nullptr, pointSize);
    appendChild(label);
    return label;
}

void TableRow::layout(HDC dc, const RECT& area)
{
    RECT united{};
    RECT working = area;
    working.right = ROW_LAYOUT_RIGHT;
    for (VisualElement* cell : visualChildren(*this)) {
        cell->layout(dc, working);
        // An empty cell keeps whatever rectangle it had; only a measured one moves the next along.
        if (!IsRectEmpty(&cell->rect()))
            working.left = cell->rect().right;
        UnionRect(&united, &united, &cell->rect());
    }
    setRect(united);
}

TextLabel* TableRow::cell(int k) const
{
    int index = 0;
    for (VisualElement* child : visualChildren(*this)) {
        if (index == k)
            return static_cast<TextLabel*>(child);
        ++index;
    }
    return nullptr;
}
