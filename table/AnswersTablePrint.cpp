// Printing the answers table: a second layout with the printer's device
// context, cut into bands of rows that fit the page height and parts of
// columns that fit its width; every page repeats the title, the header rows
// and the row-number column.
#include "data/Settings.h"
#include "elements/Colours.h"
#include "elements/RuleElement.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "questions/TextLabel.h"
#include "table/AnswersTable.h"
#include "table/PageRuns.h"
#include "table/PrintRequest.h"
#include "table/TableGeometry.h"
#include "table/TableOwner.h"
#include "table/TableRow.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr UINT LAST_PAGE = 1000;
constexpr int LAYOUT_LIMIT = 32000;
constexpr int FULL_SCALE = 100;
// Smaller than this no one reads the answers.
constexpr int MIN_SCALE = 25;

}  // namespace

void AnswersTable::printTable()
{
    PrintRequest request(owner_.windowHandle(), owner_.programInstance(), 1, LAST_PAGE);
    if (!request.ask())
        return;
    HDC dc = request.dc();
    printing_ = true;
    layOutPages(dc, request.orientation(), request.fitToWidth());
    const int from = request.firstPage();
    const int to = request.lastPage(pageCount_);
    if (from > to) {
        // Nothing to print: say so before a file is asked for.
        char text[160];
        std::snprintf(text, sizeof text,
                      pageCount_ == 1 ? "Valitud lehekülgi ei ole: tabel mahub ühele leheküljele."
                                      : "Valitud lehekülgi ei ole: tabelis on %d lehekülge.",
                      pageCount_);
        MessageBox(owner_.windowHandle(), text, "Trükkimine", MB_ICONINFORMATION | MB_OK);
    } else {
        DOCINFO info;
        info.lpszDocName = owner_.seriesName();
        // The PDF goes beside the series, not into the program's folder.
        info.lpszOutputBeside = owner_.seriesPath();
        StartDoc(dc, &info);
        for (int page = from; page <= to; ++page)
            printPage(dc, page);
        EndDoc(dc);
    }
    printing_ = false;
    restoreScreenLayout();
}

void AnswersTable::layOutPages(HDC dc, int orientation, bool fitToWidth)
{
    const auto layOutAs = [this, dc, fitToWidth](int sheet) {
        SetPrinterOrientation(dc, sheet);
        SetPrinterScale(dc, FULL_SCALE);
        layoutForPrinter(dc);
        if (fitToWidth)
            shrinkToPageWidth(dc);
        return pageCount_;
    };
    if (orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE) {
        layOutAs(orientation);
        return;
    }
    // Landscape only when it halves the paper: upright pages are the ones people expect.
    const int portrait = layOutAs(DMORIENT_PORTRAIT);
    const int landscape = layOutAs(DMORIENT_LANDSCAPE);
    landscape_ = 2 * landscape <= portrait;
    if (!landscape_)
        layOutAs(DMORIENT_PORTRAIT);
}

void AnswersTable::shrinkToPageWidth(HDC dc)
{
    if (pagesAcross_ <= 1)
        return;
    // The margins stay as they are in the layout's pixels and the page grows as the
    // scale shrinks: the whole width, margins included, must fit the sheet's.
    const int sheet = GetDeviceCaps(dc, HORZRES);
    const int needed = printWidth_ + 2 * pageRect_.left;
    int percent = std::clamp(FULL_SCALE * sheet / std::max(1, needed), MIN_SCALE, FULL_SCALE);
    for (;;) {
        SetPrinterScale(dc, percent);
        layoutForPrinter(dc);
        if (pagesAcross_ <= 1 || percent <= MIN_SCALE)
            return;
        --percent;  // rounding left a column over
    }
}

void AnswersTable::restoreScreenLayout()
{
    const HWND window = owner_.windowHandle();
    laidOut_ = false;
    // The scroll positions stay; the screen layout puts every element back under them.
    HDC dc = window != nullptr ? GetDC(window) : nullptr;
    layout(dc, clientRect());
    if (dc != nullptr)
        ReleaseDC(window, dc);
    InvalidateRect(window, nullptr, TRUE);
}

void AnswersTable::layoutForPrinter(HDC dc)
{
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int rowGap = MulDiv(dpiY, 10, 254);
    const int columnGap = MulDiv(dpiX, fontSize * 30, 3048);
    const int marginX = MulDiv(dpiX, 100, 254);
    const int marginY = MulDiv(dpiY, 100, 254);
    pageRect_ = makeRect(marginX, marginY, GetDeviceCaps(dc, HORZRES) - marginX,
                         GetDeviceCaps(dc, VERTRES) - marginY);
    const RECT& page = pageRect_;

    rowTop_.assign(static_cast<std::size_t>(gridRows_), 0);
    rules_.clear();
    std::vector<int> widths(static_cast<std::size_t>(gridColumns_), 0);
    int top = page.top;
    int bandTop = page.top;  // the top of the variant rows on every page
    pagesDown_ = 1;
    int i = 0;
    for (Element* child = firstChild(); child != nullptr; child = child->nextSibling()) {
        if (child == titleLabel_) {
            titleLabel_->clearFlags(FLAG_HIDDEN);
            titleLabel_->layout(dc, makeRect(page.left, top, page.right, LAYOUT_LIMIT));
            titleLabel_->placeTopCentered(makeRect(page.left, top, page.right, LAYOUT_LIMIT));
            top += heightOf(*titleLabel_) + 2 * rowGap;
        } else if (child->kind() == KIND_TABLE_ROW && i < gridRows_) {
            auto* row = static_cast<TableRow*>(child);
            // Cells scrolled off on the screen belong on paper as well.
            row->show();
            if (row == firstDataRow_)
                bandTop = top;
            row->layout(dc, makeRect(page.left, 0, LAYOUT_LIMIT, LAYOUT_LIMIT));
            widenColumns(*row, widths);
            // A row that is already first in its band stays there, even when taller than the page.
            if (top + heightOf(*row) > page.bottom && i >= HEADER_ROWS && top > bandTop) {
                ++pagesDown_;
                top = bandTop;
            }
            rowTop_[static_cast<std::size_t>(i)] = top;
            top += heightOf(*row) + rowGap;
            ++i;
        } else if (child->kind() == KIND_RULE) {
            auto* rule = static_cast<RuleElement*>(child);
            rule->clearFlags(FLAG_HIDDEN);
            if (rule == columnRule_)
                continue;
            rule->layout(dc, makeRect(page.left, std::min(top, LAYOUT_LIMIT - 2), page.right, LAYOUT_LIMIT));
            if (rule != headerRule_)
                rules_.emplace_back(rule, top);
            top += heightOf(*rule) + rowGap;
        }
    }

    pagesAcross_ = 1;
    printWidth_ = placeColumnRuns(widths, page.left, columnGap, 0) - columnGap - page.left;
    placeColumns(widths, page.left, columnGap, page.right);
    placeElements(0, 0, page.left, INT_MIN, INT_MIN, false);
    if (columnRule_ != nullptr && firstNumberedColumn_ > 0)
        columnRule_->layout(
            dc, makeRect(columnRuleLeft_, headerRule_->rect().bottom, columnRuleLeft_ + 1, page.bottom));
    laidOut_ = true;
    pageCount_ = pagesAcross_ * pagesDown_;
}

void AnswersTable::printPage(HDC dc, int page)
{
    const int across = std::max<int>(1, pagesAcross_);
    const PageRun band = findPageRun(rowTop_.data(), HEADER_ROWS, gridRows_, (page - 1) / across);
    const PageRun part = findPageRun(columnLeft_.data(), 0, gridColumns_, (page - 1) % across);
    const int lastColumn = std::max(part.end - 1, 0);
    StartPage(dc);
    SetBkColor(dc, WHITE_COLOUR);
    int h = 0;
    bool rowBeforePrinted = false;
    int bandBottom = headerRule_ != nullptr ? headerRule_->rect().bottom : pageRect_.top;
    for (Element* child = firstChild(); child != nullptr; child = child->nextSibling()) {
        if (child->kind() == KIND_TABLE_ROW) {
            const auto* row = static_cast<const TableRow*>(child);
            rowBeforePrinted = h < HEADER_ROWS || (h >= band.begin && h < band.end);
            if (h == band.end - 1)
                bandBottom = row->rect().bottom;
            if (rowBeforePrinted)
                paintCells(dc, *row, part.begin, part.end);
            ++h;
        } else if (child == titleLabel_) {
            titleLabel_->paint(dc, pageRect_);
        } else if (child->kind() == KIND_RULE && child != columnRule_ && rowBeforePrinted) {
            auto* rule = static_cast<RuleElement*>(child);
            rule->rect().right = static_cast<std::int16_t>(std::min(columnRight(lastColumn), LAYOUT_LIMIT));
            if (rule != headerRule_) {
                rule->paint(dc, pageRect_);
                continue;
            }
            // The 3D rule's highlight would be a yellow line on paper: a plain one instead.
            RuleElement paperRule(RULE_SOLID);
            paperRule.setRect(rule->rect());
            paperRule.paint(dc, pageRect_);
        }
    }
    if (columnRule_ != nullptr && part.begin < firstNumberedColumn_ && firstNumberedColumn_ <= part.end) {
        columnRule_->rect().bottom = static_cast<std::int16_t>(bandBottom);
        columnRule_->paint(dc, pageRect_);
    }
    EndPage(dc);
}

void AnswersTable::paintCells(HDC dc, const TableRow& row, int first, int end) const
{
    const int cells = std::min(row.cellCount(), end);
    for (int t = 0; t < cells; ++t) {
        if (t == 0 || t >= first)
            row.cell(t)->paint(dc, pageRect_);
    }
}
