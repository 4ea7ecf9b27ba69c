/*
 * Builds a row of text labels and lays them out in two passes: the first measures the cells and
 * finds the lowest baseline, the second moves each cell with text down to it. The cells, point
 * sizes and drops are parallel lists sharing one index, so adding a cell must extend all three.
 */
#include "table/TableRow.h"

#include "platform/Gdi.h"
#include "questions/TextLabel.h"

#include <algorithm>

namespace {

constexpr int ROW_LAYOUT_WIDTH = 32000;
// A row holds at most two sizes, the default and the given quantities'.
constexpr int SIZES_REMEMBERED = 4;

bool hasText(const TextLabel& cell)
{
    return cell.text() != nullptr && cell.text()[0] != '\0';
}

TextLabel* newCell(const char* text, int pointSize)
{
    auto* label = new TextLabel;
    label->setText(text);
    label->setFont(nullptr, pointSize);
    return label;
}

}  // namespace

TextLabel* TableRow::appendCell(const char* text, int pointSize)
{
    TextLabel* label = newCell(text, pointSize);
    appendChild(label);
    cells_.push_back(label);
    pointSizes_.push_back(static_cast<std::int16_t>(pointSize));
    drops_.resize(cells_.size());  // set by layout
    return label;
}

TextLabel* TableRow::prependCell(const char* text, int pointSize)
{
    TextLabel* label = newCell(text, pointSize);
    prependChild(label);
    cells_.push_front(label);
    pointSizes_.push_front(static_cast<std::int16_t>(pointSize));
    drops_.resize(cells_.size());  // set by layout
    return label;
}

void TableRow::layout(HDC dc, const RECT& area)
{
    RECT working;
    // The right edge is held at 32767, the largest signed 16-bit value, however far right the area
    // starts.
    SetRect(&working, area.left, area.top, std::min(area.left + ROW_LAYOUT_WIDTH, 32767), area.bottom);
    // Baselines by point size: every cell of a size has the same one.
    int sizes[SIZES_REMEMBERED];
    int baselines[SIZES_REMEMBERED];
    int known = 0;
    std::vector<int> baselineOf(cells_.size(), 0);
    int rowBaseline = 0;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        TextLabel& cell = *cells_[k];
        drops_[k] = 0;
        if (!hasText(cell)) {
            // An empty cell takes no room wherever it stands.
            RECT& r = cell.rect();
            SetRect(&r, area.left, area.top, area.left, area.top);
            continue;
        }
        // The cells are laid out from the same top left, so their baselines can be compared
        // directly in the second pass.
        cell.layout(dc, working);
        int i = 0;
        while (i < known && sizes[i] != pointSizes_[k])
            ++i;
        if (i == known) {
            const int baseline = cell.baseline(dc);
            // When the memory is full, a further size is still laid out correctly; its baseline is
            // just measured again for each such cell.
            if (known < SIZES_REMEMBERED) {
                sizes[known] = pointSizes_[k];
                baselines[known] = baseline;
                ++known;
            }
            baselineOf[k] = baseline;
        } else {
            baselineOf[k] = baselines[i];
        }
        rowBaseline = std::max(rowBaseline, baselineOf[k]);
    }
    RECT united;
    // The union starts empty at the area's corner, so a row without any text ends with zero width
    // and height.
    SetRect(&united, area.left, area.top, area.left, area.top);
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        TextLabel& cell = *cells_[k];
        if (!hasText(cell))
            continue;
        // With baselines at 20 and 14 the row's is 20: the first cell drops by 0 and the second by
        // 6.
        drops_[k] = static_cast<std::int16_t>(rowBaseline - baselineOf[k]);
        OffsetRect(&cell.rect(), 0, drops_[k]);
        united.right = std::max<int>(united.right, cell.rect().right);
        united.bottom = std::max<int>(united.bottom, cell.rect().bottom);
    }
    setRect(united);
}

TextLabel* TableRow::cell(int k) const
{
    if (k < 0 || k >= static_cast<int>(cells_.size()))
        return nullptr;
    return cells_[static_cast<std::size_t>(k)];
}
