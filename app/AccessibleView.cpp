/*
 * Gathers what a screen reader should know of the main window and hands it to the platform's
 * accessibility layer. publishAccessibleView registers a refresh callback, then marks the
 * description stale when nobody is reading, or has it built at once. The description is of one of
 * two kinds: a table of headers and cells while the answers table is in view, otherwise names for
 * the input fields and a list of drawn texts. Handing over one kind empties the other. The two
 * announce functions speak one short text and look the elements up afresh.
 */
#include "app/AccessibleView.h"

#include "app/MainWindow.h"
#include "data/LabelMarkup.h"
#include "elements/ComboBoxElement.h"
#include "elements/EditElement.h"
#include "elements/MarkButton.h"
#include "elements/PushButtonElement.h"
#include "platform/Accessible.h"
#include "questions/HeaderPanel.h"
#include "questions/QuestionItem.h"
#include "questions/TextLabel.h"
#include "table/AnswersTable.h"
#include "table/TableRow.h"

#include <string>
#include <vector>

namespace {

constexpr int TABLE_HEADER_ROWS = 3;

std::string plainText(const TextLabel* label)
{
    return label ? plainLabelText(label->text()) : std::string();
}

HWND windowOf(const ControlElement* control)
{
    return control ? control->window() : nullptr;
}

class TextsOfView {
public:
    void add(const TextLabel* label, bool hidden, HWND labelFor, int role = ACC_LABEL)
    {
        if (!label || !label->text() || label->text()[0] == '\0') {
            return;
        }
        ACCESSIBLETEXT t;
        // The label's address tells entries apart and stays the same from one description to the
        // next while the label lives, even when its text changes.
        t.key = reinterpret_cast<std::uintptr_t>(label);
        t.role = role;
        t.text = plainText(label);
        t.rect = label->rect();
        t.hidden = hidden || label->isHidden();
        t.labelFor = labelFor;
        texts.push_back(std::move(t));
    }

    std::vector<ACCESSIBLETEXT> texts;
};

// A screen reader passes over a description it finds in the name already,
// as a one-letter unit ("m") would be: the word says what it is.
std::string unitsDescription(const std::string& units)
{
    return units.empty() ? std::string() : "ühik: " + units;
}

void describeHeader(const HeaderPanel& header, bool hidden, TextsOfView& view)
{
    const HWND combo = windowOf(header.variantCombo());
    view.add(header.titleLabel(), hidden, nullptr);
    view.add(header.variantLabel(), hidden, combo);
    view.add(header.scoreLabel(), hidden, nullptr, ACC_STATUS);
    view.add(header.noteLabel(), hidden, nullptr, ACC_STATUS);
    SetAccessibleName(combo, "Variant");
}

// A question's fields are named by its number and text, a given quantity's
// by its heading (its text when it has none) and units; the power of ten
// by what it is, right after the value of the same question.
void describeQuestion(const QuestionItem& item, bool hidden, TextsOfView& view)
{
    const std::string units = plainText(item.unitsLabel());
    std::string name;
    if (item.number() > 0) {
        name = plainText(item.textLabel());
    } else {
        name = item.heading() ? plainLabelText(item.heading()) : plainText(item.textLabel());
        if (!units.empty()) {
            // Heading "Mass" with units "kg" becomes "Mass, kg". A question's own name goes
            // without the units, which reach it through the description.
            name += ", " + units;
        }
    }
    const HWND value = windowOf(item.valueEdit());
    const HWND exponent = windowOf(item.exponentEdit());
    // With no value field to type in, the question's text and units label its mark button instead;
    // with neither, no field.
    const HWND first = value ? value : windowOf(item.markButton());
    SetAccessibleName(value, name.c_str());
    SetAccessibleDescription(value, unitsDescription(units).c_str());
    SetAccessibleName(exponent, "kümne aste");
    SetAccessibleDescription(exponent, unitsDescription(units).c_str());
    view.add(item.textLabel(), hidden, first);
    // Not the power of ten's label: "·10" would stand for its name.
    view.add(item.tenLabel(), hidden, nullptr);
    view.add(item.unitsLabel(), hidden, first);
}

// Looks into question lists and passes over other containers whole. The hidden state is handed
// down, so a child under a hidden list is reported hidden whatever its own flag says.
void describeTree(const Element& parent, bool hidden, TextsOfView& view)
{
    for (VisualElement* child : visualChildren(parent)) {
        // Tests build trees of stand-ins with these kinds: the classes decide.
        const bool childHidden = hidden || child->isHidden();
        if (const auto* header = dynamic_cast<const HeaderPanel*>(child)) {
            describeHeader(*header, childHidden, view);
        } else if (const auto* item = dynamic_cast<const QuestionItem*>(child)) {
            describeQuestion(*item, childHidden, view);
        } else if (child->kind() == KIND_QUESTION_LIST) {
            describeTree(*child, childHidden, view);
        }
    }
}

// A missing label still gives a cell, empty and hidden, so that the cells after it keep their
// columns.
ACCESSIBLECELL cellOf(const TextLabel* label, bool hidden)
{
    ACCESSIBLECELL cell;
    if (!label) {
        cell.hidden = true;
        return cell;
    }
    cell.text = plainText(label);
    cell.rect = label->rect();
    cell.hidden = hidden || label->isHidden();
    return cell;
}

// Empty words add no space: "2", "" and "kg" join to "2 kg".
void joinWord(std::string& into, const std::string& word)
{
    if (word.empty()) {
        return;
    }
    if (!into.empty()) {
        into += ' ';
    }
    into += word;
}

// Column headers join the number, heading and units above each column;
// column 0, the variant numbers, makes the row headers.
ACCESSIBLETABLE describeTable(const AnswersTable& table)
{
    ACCESSIBLETABLE t;
    t.name = "Vastuste tabel";
    // Column 0 is left out of the count. A grid without columns gives -1 here and must stop before
    // resize, where the cast would turn it into an enormous size.
    const int columns = table.gridColumns() - 1;
    if (columns < 0) {
        return t;
    }
    t.columnHeaders.resize(static_cast<std::size_t>(columns));
    int rowIndex = 0;
    for (VisualElement* child : visualChildren(table)) {
        const auto* row = dynamic_cast<const TableRow*>(child);
        if (!row) {
            continue;
        }
        const TableRow& cells = *row;
        const bool hidden = child->isHidden();
        if (rowIndex < TABLE_HEADER_ROWS) {
            for (int k = 0; k < columns; ++k) {
                ACCESSIBLECELL& header = t.columnHeaders[static_cast<std::size_t>(k)];
                const ACCESSIBLECELL part = cellOf(cells.cell(k + 1), hidden);
                joinWord(header.text, part.text);
                // Place and visibility come from the topmost header row shown in this column: if
                // row 0 is hidden and row 1 is not, row 1 sets them and row 2 leaves them alone.
                // The text is joined from all three rows, hidden or not.
                if (rowIndex == 0 || header.hidden) {
                    header.rect = part.rect;
                    header.hidden = part.hidden;
                }
            }
        } else {
            t.rowHeaders.push_back(cellOf(cells.cell(0), hidden));
            for (int k = 0; k < columns; ++k) {
                // Cells follow row by row with columns entries each: with 4 columns, row 2, column
                // 1 is cells[9], both counted from 0.
                t.cells.push_back(cellOf(cells.cell(k + 1), hidden));
            }
        }
        ++rowIndex;
    }
    // From the grid to the reported cells: a cursor at row 5, column 2 gives focusRow 2 and
    // focusColumn 1. On a header row or in column 0 the result is negative.
    t.focusRow = table.cursorRow() - TABLE_HEADER_ROWS;
    t.focusColumn = table.cursorColumn() - 1;
    return t;
}

}  // namespace

namespace {

// Everything a screen reader is told of the window now.
void describeView(const MainWindow& window)
{
    const HWND handle = window.windowHandle();
    if (window.answersTableShown() && window.answersTable()) {
        if (const auto* shown = dynamic_cast<const AnswersTable*>(window.answersTable())) {
            const ACCESSIBLETABLE table = describeTable(*shown);
            // The question view's texts are emptied, or they would stay on beside the table that
            // has replaced them.
            SetAccessibleTexts(handle, {});
            SetAccessibleTable(handle, &table);
            return;
        }
    }
    SetAccessibleTable(handle, nullptr);
    TextsOfView view;
    describeTree(window, window.isHidden(), view);
    SetAccessibleTexts(handle, view.texts);
}

const QuestionItem* questionOf(const Element& parent, HWND field)
{
    for (VisualElement* child : visualChildren(parent)) {
        if (const auto* item = dynamic_cast<const QuestionItem*>(child)) {
            // windowOf gives null for a missing edit, so without the first test a null field would
            // match a question that lacks one.
            if (field && (windowOf(item->valueEdit()) == field || windowOf(item->exponentEdit()) == field)) {
                return item;
            }
        } else if (child->kind() == KIND_QUESTION_LIST) {
            if (const QuestionItem* found = questionOf(*child, field)) {
                return found;
            }
        }
    }
    return nullptr;
}

const HeaderPanel* headerOf(const MainWindow& window)
{
    for (VisualElement* child : visualChildren(window)) {
        if (const auto* header = dynamic_cast<const HeaderPanel*>(child)) {
            return header;
        }
    }
    return nullptr;
}

// The pointer is the MainWindow that publishAccessibleView registered, so the window has to
// outlive the registration.
void refreshAccessibleView(void* window)
{
    describeView(*static_cast<const MainWindow*>(window));
}

}  // namespace

void publishAccessibleView(const MainWindow& window)
{
    const HWND handle = window.windowHandle();
    if (!handle) {
        return;
    }
    // Nobody reads it now: described when first read, not at every change.
    SetAccessibleRefresh(handle, refreshAccessibleView, const_cast<MainWindow*>(&window));
    if (!AccessibilityInUse()) {
        MarkAccessibleViewStale(handle);
        return;
    }
    describeView(window);
}

void announceJudgement(const MainWindow& window, HWND field)
{
    const HeaderPanel* header = headerOf(window);
    const QuestionItem* item = questionOf(window, field);
    if (!header || !item || !AccessibilityInUse()) {
        return;
    }
    const std::string note = plainText(header->noteLabel());
    std::string told;
    // A note comes before the verdict: with one set, the mark is not read out.
    if (!note.empty()) {
        told = note;
    } else if (item->markButton()) {
        // A set mark means wrong. Unmarked, with the score label reading "3/5", the whole is
        // "õige, 3/5".
        told = item->markButton()->isMarked() ? "vale" : "õige";
    } else {
        return;  // a given value: nothing to judge, the later answers follow it
    }
    told += ", " + plainText(header->scoreLabel());
    AnnounceAccessibly(window.windowHandle(), told.c_str());
}

void announceVariant(const MainWindow& window)
{
    const HeaderPanel* header = headerOf(window);
    const HWND combo = header ? windowOf(header->variantCombo()) : nullptr;
    // Only the student's own choice: loads and the answers table choose too.
    if (!combo || GetFocus() != combo) {
        return;
    }
    // CB_GETCURSEL counts from 0 and gives -1 when nothing is chosen: index 2 is told as "Variant
    // 3", -1 not at all.
    const auto index = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (index >= 0) {
        AnnounceAccessibly(window.windowHandle(), ("Variant " + std::to_string(index + 1)).c_str());
    }
}
