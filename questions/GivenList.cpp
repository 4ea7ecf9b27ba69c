/*
 * Arranges the given quantities in equal columns, filled top to bottom, and sets the list's own
 * rectangle to the union of the items. The work is done by one pass that also reports the widest
 * cut in an item's text or units; when something was cut, a second pass repeats the whole
 * placement with every column wider by that amount.
 */
#include "questions/GivenList.h"

#include "elements/FontScale.h"
#include "platform/Gdi.h"
#include "questions/QuestionItem.h"
#include "questions/TextLabel.h"

#include <algorithm>

namespace {

constexpr int COLUMN_PITCH = 204;
constexpr int SLOT_MARGIN = 6;
constexpr int SLOT_WIDTH = 192;
constexpr int SLOT_HEIGHT = 256;
constexpr int ROW_GAP = 6;

}  // namespace

void GivenList::layout(HDC dc, const RECT& area)
{
    // A column too narrow for a heading, a value and its units widens by
    // what was cut, so that nothing is; fewer columns fit then.
    const int overflow = place(dc, area, 0);
    if (overflow > 0) {
        place(dc, area, overflow);
    }
}

int GivenList::place(HDC dc, const RECT& area, int extra)
{
    int count = 0;
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        count += child->kind() == KIND_QUESTION_ITEM;
    }
    const int pitch = scaledToFontSize(COLUMN_PITCH) + extra;
    // For 640 pixels at a pitch of 204 this gives 3 columns, and 7 items need (7 + 2) / 3 = 3
    // rows. With 20 extra pixels the pitch is 224, so 2 columns of 4 and 3 items remain.
    const int columns = std::max(2, (area.right - area.left) / pitch);
    const int rows = (count + columns - 1) / columns;

    int overflow = 0;
    RECT total;
    SetRectEmpty(&total);
    Element* child = firstChild();
    for (int column = 0; column < columns; ++column) {
        const int x = area.left + pitch * column;
        int y = area.top;
        RECT columnRect;
        SetRectEmpty(&columnRect);
        // child is not reset between columns, so each column goes on where the last one stopped.
        // Children of another kind are passed over without using up a row.
        for (int row = 0; row < rows && child; child = child->nextSibling()) {
            if (child->kind() != KIND_QUESTION_ITEM) {
                continue;
            }
            auto* item = static_cast<VisualElement*>(child);
            RECT slot;
            SetRect(&slot, x + SLOT_MARGIN, y, x + SLOT_MARGIN + scaledToFontSize(SLOT_WIDTH) + extra,
                    y + SLOT_HEIGHT);
            item->layout(dc, slot);
            if (const auto* question = dynamic_cast<const QuestionItem*>(item)) {
                for (const TextLabel* label : {question->textLabel(), question->unitsLabel()}) {
                    overflow = std::max(overflow, label ? label->cutWidth() : 0);
                }
            }
            UnionRect(&columnRect, &columnRect, &item->rect());
            // The slot's height is only what is offered; the next row follows the item's real
            // bottom, so a wrapped heading pushes down the rows below it.
            y = columnRect.bottom + ROW_GAP;
            ++row;
        }
        UnionRect(&total, &total, &columnRect);
    }
    if (IsRectEmpty(&total)) {
        // No height, but at the area's top, so the next element keeps its gap.
        SetRect(&total, area.left, area.top, area.left, area.top);
    }
    setRect(total);
    return overflow;
}
