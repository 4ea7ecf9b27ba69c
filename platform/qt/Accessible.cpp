// Accessibility: Qt exposes our controls' widgets by itself; what the program
// draws into a client area's image is invisible to it. The client area
// therefore gets an interface of its own whose children are its control
// widgets, then the drawn texts the program last gave, then its table.
// Those texts and cells are interfaces without a QObject, registered with
// Qt's cache here and deleted here when they go. A text that labels an edit
// is an unpainted label widget instead, the edit's buddy: the edit's
// interface is Qt's own, and a buddy is what gives it a labelled-by.
#include "platform/Accessible.h"

#include "platform/Hooks.h"
#include "platform/qt/AccessibleInternal.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace platform::internal {

namespace {

// The one watcher, empty until WatchAccessibleChanges sets it. AccessibilityInUse counts a set
// watcher as a listener, so changes are reported with no screen reader running.
std::function<void(const platform::hooks::AccessibleChange&)>& changeWatcher()
{
    static std::function<void(const platform::hooks::AccessibleChange&)> watcher;
    return watcher;
}

// Tells the watcher but not Qt, for changes that Qt has already sent out itself. Role, name and
// description are read from the interface at this moment, so the new text must be in place before
// the call and the interface must still exist.
void tellWatcher(QAccessibleInterface* iface, QAccessible::Event event, bool checkChanged = false)
{
    if (iface != nullptr && changeWatcher())
        changeWatcher()({event, iface->role(), BytesFromText(iface->text(QAccessible::Name)), checkChanged,
                         BytesFromText(iface->text(QAccessible::Description))});
}

// Tells the watcher first, then Qt. A null interface is let through quietly, because interfaceOf
// gives null for a control that has gone or has no widget. An interface about to be deleted has to
// be reported before the deletion, as dropText and dropTable do.
void report(QAccessibleInterface* iface, QAccessible::Event event, bool checkChanged = false)
{
    if (iface == nullptr)
        return;
    tellWatcher(iface, event, checkChanged);
    // A state change needs an event class of its own that carries which flags changed. The checked
    // flag here means "this flag changed", not "now checked"; the new value is read from the
    // interface's state().
    if (event == QAccessible::StateChanged) {
        QAccessible::State changed;
        changed.checked = checkChanged;
        QAccessibleStateChangeEvent e(iface, changed);
        QAccessible::updateAccessibility(&e);
        return;
    }
    QAccessibleEvent e(iface, event);
    QAccessible::updateAccessibility(&e);
}

std::set<HWND>& checkedButtons();

// Qt makes the interface on the first query, through accessibleFactory where that answers, and
// hands out the same one afterwards.
QAccessibleInterface* interfaceOf(HWND control)
{
    const Window* w = FindWindowObject(control);
    return w != nullptr && w->widget != nullptr ? QAccessible::queryAccessibleInterface(w->widget) : nullptr;
}

// An owner-drawn button draws what its state means; to a screen reader it
// is a check box named by its text, whose press is the button's click.
class ButtonAccessible : public QAccessibleWidget {
public:
    // Keeps the handle rather than the Window object and looks the window up at each question, so
    // no pointer to a destroyed window is held.
    ButtonAccessible(QWidget* button, HWND window)
        : QAccessibleWidget(button, QAccessible::CheckBox), window_(window)
    {}

    QString text(QAccessible::Text t) const override
    {
        const Window* w = FindWindowObject(window_);
        // Only the name comes from the window's text. Other kinds, such as the description set by
        // SetAccessibleDescription, are left to Qt, which reads them from the widget.
        if (t == QAccessible::Name && w != nullptr)
            return TextFromBytes(w->text.c_str());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // The widget itself knows nothing of the check state; it lives in the checkedButtons set
        // that SetButtonChecked changes.
        s.checked = IsButtonChecked(window_);
        return s;
    }
    QStringList actionNames() const override
    {
        // Press and toggle are both offered, so a reader that looks for either finds it; doAction
        // treats them alike.
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() || action == toggleAction()) {
            // The click goes the way of a user's click and does not touch the check state here:
            // that changes only when SetButtonChecked is called.
            static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    HWND window_;
};

QRect rectOf(const RECT& r)
{
    // RECT's right and bottom are exclusive, while QRect's corner points are inclusive, hence the
    // − 1. Left 10 and right 30 give columns 10 to 29, width 20; an all-zero RECT gives an empty
    // QRect of width 0.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// What a drawn text or a cell has in common: a place in the client area.
class DrawnAccessible : public QAccessibleInterface {
public:
    // The area is held weakly: once the widget is destroyed area_ reads as null, and the methods
    // below then answer with invalid, empty or invisible instead of touching it.
    explicit DrawnAccessible(QWidget* area) : area_(area) {}

    bool isValid() const override { return !area_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // A hidden text has an empty rectangle, so a search by position never hits it. The place
        // is kept in client coordinates and mapped to the screen at each question, so moving the
        // window needs no update.
        if (!area_ || hidden_)
            return QRect();
        return QRect(area_->mapToGlobal(place_.topLeft()), place_.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // Invisible means that the program hid the text or the area is not shown; offscreen means
        // that it is drawn outside the area's present bounds, for example from y −40 to −20. An
        // announcement, whose place is empty, counts as offscreen too.
        if (!area_ || hidden_ || !area_->isVisible())
            s.invisible = true;
        else if (!area_->rect().intersects(place_))
            s.offscreen = true;
        return s;
    }

    // True when the text changed.
    bool update(const QString& text, const RECT& place, bool hidden)
    {
        // Place and visibility are taken over even when the text is the same. The result speaks of
        // the text alone, so that a mere move, as in scrolling, is not reported as a change of
        // name.
        place_ = rectOf(place);
        hidden_ = hidden;
        if (text == text_)
            return false;
        text_ = text;
        return true;
    }

protected:
    QPointer<QWidget> area_;

private:
    QString text_;
    QRect place_;
    bool hidden_ = false;
};

class TextAccessible : public DrawnAccessible {
public:
    // The role is fixed here for the life of the interface; update changes text, place and
    // visibility only.
    TextAccessible(QWidget* area, int role) : DrawnAccessible(area), role_(role) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(area_.data());
    }
    QAccessible::Role role() const override
    {
        if (role_ == ACC_NOTICE)
            return QAccessible::Notification;
        // Any role value other than notice and status is exposed as plain static text.
        return role_ == ACC_STATUS ? QAccessible::StatusBar : QAccessible::StaticText;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        // The control is looked up at each question, as it may have been destroyed since the text
        // was given; then there is simply no relation. Edits that got a DrawnLabel do not come
        // this way.
        const Window* control = FindWindowObject(labelFor);
        if ((match & QAccessible::Labelled) && control != nullptr && control->widget != nullptr) {
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control->widget))
                found.append({iface, QAccessible::Labelled});
        }
        return found;
    }

    // Set anew by each SetAccessibleTexts call, also for a text that is kept, since the same text
    // may come to label another control.
    HWND labelFor = nullptr;

private:
    int role_;
};

class TableAccessible;

class CellAccessible : public DrawnAccessible, public QAccessibleTableCellInterface {
public:
    // Headers carry −1 in the direction they do not have: a column header has row −1, a row header
    // column −1. The cell refers to its table without owning it, so the table has to outlive its
    // cells.
    CellAccessible(QWidget* area, TableAccessible& table, QAccessible::Role role, int row, int column)
        : DrawnAccessible(area), table_(table), role_(role), row_(row), column_(column)
    {}

    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return role_; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes, the table-cell part lies at another address
        // than the object's first base, and a bare void pointer to this would be read as the wrong
        // type.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override;
    QAccessible::State state() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    // A reference, not a lookup: dropTable therefore releases the cells before it deletes the
    // table.
    TableAccessible& table_;
    QAccessible::Role role_;
    int row_;
    int column_;
};

// Children: the column headers, then row by row its header and its cells.
class TableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    // Builds all children at once in a flat list whose shape never changes afterwards; another
    // shape needs another table. With 2 rows and 3 columns there are 3 + 2 × 4 = 11 children:
    // column headers at 0 to 2, the first row's header at 3 and its cells at 4 to 6, the second
    // row's at 7 and 8 to 10.
    TableAccessible(QWidget* area, int rows, int columns) : area_(area), rows_(rows), columns_(columns)
    {
        for (int c = 0; c < columns; ++c)
            children_.push_back(new CellAccessible(area, *this, QAccessible::ColumnHeader, -1, c));
        for (int r = 0; r < rows; ++r) {
            children_.push_back(new CellAccessible(area, *this, QAccessible::RowHeader, r, -1));
            for (int c = 0; c < columns; ++c)
                children_.push_back(new CellAccessible(area, *this, QAccessible::Cell, r, c));
        }
    }

    bool sameShape(int rows, int columns) const { return rows == rows_ && columns == columns_; }
    // This and the two lookups below do not check their arguments; callers must keep the indices
    // within the shape.
    CellAccessible* columnHeader(int c) const { return children_[static_cast<std::size_t>(c)]; }
    CellAccessible* rowHeader(int r) const
    {
        // Skips the column headers and the full rows before r, each of columns_ cells plus one
        // header. With 3 columns, row 1 starts at 3 + 1 × 4 = 7.
        return children_[static_cast<std::size_t>(columns_ + r * (columns_ + 1))];
    }
    CellAccessible* cell(int r, int c) const
    {
        // One past the row's header, then c further: with 3 columns, row 1 and column 2 give 3 + 4
        // + 1 + 2 = 10. This order must match the one in which the constructor fills the list.
        return children_[static_cast<std::size_t>(columns_ + r * (columns_ + 1) + 1 + c)];
    }

    // Qt's cache owns the cells, as it owns the table, once registered.
    void registerCells()
    {
        for (CellAccessible* c : children_)
            QAccessible::registerAccessibleInterface(c);
    }
    void releaseCells()
    {
        // Deleting through the cache removes the cell's entry there and the object together; a
        // plain delete would leave the cache pointing at freed memory. Clearing the list
        // afterwards leaves the table without children until it goes itself.
        for (CellAccessible* c : children_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(c));
        children_.clear();
    }

    bool isValid() const override { return !area_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(area_.data());
    }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
    }
    int childCount() const override { return static_cast<int>(children_.size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i] == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Takes screen coordinates, as rect() gives them. Headers are found as well as cells;
        // hidden ones are passed over, because their rectangle is empty.
        for (CellAccessible* c : children_) {
            if (c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The table has no place of its own: it is the union of what its visible children cover,
        // and empty when all of them are hidden.
        QRect all;
        for (const CellAccessible* c : children_)
            all |= c->rect();
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        if (!area_ || !area_->isVisible())
            s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Rows and columns are counted without the headers, so a header cannot be reached this
        // way; readers get headers through the cell's own header lists or as children.
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            return nullptr;
        return cell(row, column);
    }
    // Selection is nothing but the focused cell, so there is at most one selected cell. Whole rows
    // and columns are never selected, and the selecting calls below refuse.
    int selectedCellCount() const override { return focusedCell() != nullptr ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (CellAccessible* c = focusedCell())
            return {c};
        return {};
    }
    QString columnDescription(int column) const override
    {
        // The description of a column is its header's text, as that of a row is its row header's.
        return column >= 0 && column < columns_ ? columnHeader(column)->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int row) const override
    {
        return row >= 0 && row < rows_ ? rowHeader(row)->text(QAccessible::Name) : QString();
    }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to keep up: a table of another shape is replaced whole by SetAccessibleTable, so the
    // cells' row and column numbers stay right for as long as they exist.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    QString name;
    // The program's numbers as given, −1 at first for no focus. They may lie outside the table, so
    // focusedCell checks them against the shape before it looks up a cell.
    int focusRow = -1;
    int focusColumn = -1;

    // The test of row keeps column headers, whose row is −1, from matching when no cell has the
    // focus. Row headers are kept out by the callers' test of the role.
    bool hasFocus(int row, int column) const { return row == focusRow && column == focusColumn && row >= 0; }
    CellAccessible* focusedCell() const
    {
        return focusRow >= 0 && focusRow < rows_ && focusColumn >= 0 && focusColumn < columns_
                   ? cell(focusRow, focusColumn)
                   : nullptr;
    }

private:
    QPointer<QWidget> area_;
    int rows_;
    int columns_;
    std::vector<CellAccessible*> children_;
};

QAccessibleInterface* CellAccessible::parent() const
{
    return &table_;
}

bool CellAccessible::isSelected() const
{
    // Both headers and cells are of this class, but only a cell can be selected.
    return role_ == QAccessible::Cell && table_.hasFocus(row_, column_);
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State s = DrawnAccessible::state();
    if (role_ != QAccessible::Cell)
        return s;
    s.focusable = true;
    s.selectable = true;
    if (table_.hasFocus(row_, column_)) {
        s.selected = true;
        // The marked cell stays selected when the keyboard focus moves elsewhere, say to an edit,
        // but it is focused only while the client area itself has the focus.
        s.focused = area_ && area_->hasFocus();
    }
    return s;
}

QAccessibleInterface* CellAccessible::table() const
{
    return &table_;
}

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    // A row header has column −1, which must not reach the unchecked lookup, and a column header
    // would otherwise name itself as its own header.
    if (column_ < 0 || role_ == QAccessible::ColumnHeader)
        return {};
    return {table_.columnHeader(column_)};
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const
{
    // The mirror of columnHeaderCells: column headers have row −1, and a row header has no header
    // of its own.
    if (row_ < 0 || role_ == QAccessible::RowHeader)
        return {};
    return {table_.rowHeader(row_)};
}

// Stands where the text is drawn and paints nothing: the area's image shows
// through, and clicks go to the area.
class DrawnLabel : public QLabel {
public:
    explicit DrawnLabel(QWidget* area) : QLabel(area)
    {
        // Without this QLabel guesses the format, and a text that looks like markup would be read
        // as rich text rather than as written.
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// What the program last told about one client area.
struct DrawnTexts {
    // In the order the program gave them, which is also their order as children; the number is the
    // program's key, by which the next call finds the same text again. Qt's cache owns the
    // interfaces, so they are removed through dropText and not by plain deletion.
    std::vector<std::pair<std::uintptr_t, TextAccessible*>> texts;
    // Real widgets, children of the area, which deletes them when it goes; the weak pointers then
    // read as null.
    std::vector<std::pair<std::uintptr_t, QPointer<DrawnLabel>>> labels;
    TableAccessible* table = nullptr;
    TextAccessible* notice = nullptr;  // the last announcement, after the table
    // The program's describing, run when the texts are read while stale.
    void (*refresh)(void*) = nullptr;
    // Handed back to refresh unchanged and never owned here, so it must stay valid for as long as
    // refresh is set.
    void* context = nullptr;
    // Set by MarkAccessibleViewStale, cleared by RefreshStaleView just before the refresh runs.
    bool stale = false;
};

// Everything the layer keeps for screen readers, in one place.
struct AccessibleState {
    // A button is checked exactly when its handle is in this set.
    std::set<HWND> checkedButtons;
    // Keyed by the client area's widget. Adding entries to a std::map does not move the others, so
    // a DrawnTexts pointer stays good until forget erases that very entry.
    std::map<const QWidget*, DrawnTexts> drawnTexts;
    bool factoryInstalled = false;
};

AccessibleState& accessibleState()
{
    static AccessibleState& state = *new AccessibleState;  // outlives the widgets it names
    return state;
}

std::set<HWND>& checkedButtons()
{
    return accessibleState().checkedButtons;
}
std::map<const QWidget*, DrawnTexts>& drawnTexts()
{
    return accessibleState().drawnTexts;
}

void dropText(TextAccessible* text)
{
    // Reported while the interface still exists and is registered: the watcher reads its name, and
    // Qt needs its identity for the event.
    report(text, QAccessible::ObjectDestroyed);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(text));
}

void dropTable(TableAccessible* table)
{
    // The order counts: report while the table is whole, then delete the cells, which refer to the
    // table, and the table last.
    report(table, QAccessible::ObjectDestroyed);
    table->releaseCells();
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

// When the area goes, so do the interfaces that stood for its drawing.
void forget(const QObject* area)
{
    // The widget is being destroyed, so the pointer serves as a key and is not used to reach the
    // object.
    auto found = drawnTexts().find(static_cast<const QWidget*>(area));
    if (found == drawnTexts().end())
        return;
    // The entry is taken out of the map before anything is reported, so that a question set off by
    // one of these reports finds no entry instead of half-deleted contents. The labels need no
    // step of their own, as they are the area's child widgets.
    DrawnTexts gone = std::move(found->second);
    drawnTexts().erase(found);
    for (auto& [key, text] : gone.texts)
        dropText(text);
    if (gone.table != nullptr)
        dropTable(gone.table);
    if (gone.notice != nullptr)
        dropText(gone.notice);
}

// Finds the entry of the window's client area, or makes an empty one on first use. Returns null,
// with area left as it was, when the window is gone or has no client area; callers then do
// nothing.
DrawnTexts* drawnTextsOf(HWND window, QWidget** area)
{
    const Window* w = FindWindowObject(window);
    if (w == nullptr || w->client == nullptr)
        return nullptr;
    *area = w->client;
    auto [at, added] = drawnTexts().try_emplace(w->client);
    // Connected once, when the entry is made, so each entry has exactly one clean-up tied to its
    // widget's end.
    if (added)
        QObject::connect(w->client, &QObject::destroyed, [](QObject* gone) { forget(gone); });
    return &at->second;
}

// Places the drawn interfaces behind Qt's widget children in one run of indices. With 2 controls,
// 3 texts, a table and an announcement there are 7 children: the controls at 0 and 1, the texts at
// 2 to 4, the table at 5 and the announcement at 6. child and indexOfChild must agree on this.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override
    {
        const DrawnTexts* d = drawn();
        return QAccessibleWidget::childCount() +
               (d == nullptr ? 0 : static_cast<int>(ownChildren(*d).size()));
    }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const DrawnTexts* d = drawn();
        if (d == nullptr || index < widgets)
            return nullptr;
        const std::vector<QAccessibleInterface*> own = ownChildren(*d);
        // Counts from the first drawn child: with 2 widgets, index 5 is own[3], the table when
        // there are 3 texts.
        const auto i = static_cast<std::size_t>(index - widgets);
        return i < own.size() ? own[i] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (const DrawnTexts* d = drawn()) {
            const std::vector<QAccessibleInterface*> own = ownChildren(*d);
            for (std::size_t i = 0; i < own.size(); ++i) {
                if (child != nullptr && own[i] == child)
                    return widgets + static_cast<int>(i);
            }
        }
        // Not one of the drawn interfaces, so it is a widget's or no child at all; Qt's search
        // decides.
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* focusChild() const override
    {
        const DrawnTexts* d = drawn();
        // The focused cell answers only while the area itself has the keyboard focus. When a
        // control in the area has it, that control is the focus child, which Qt finds.
        if (d != nullptr && d->table != nullptr && widget()->hasFocus()) {
            if (QAccessibleInterface* cell = d->table->focusedCell())
                return cell;
        }
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
            return control;
        const DrawnTexts* d = drawn();
        if (d == nullptr)
            return nullptr;
        for (const auto& [key, text] : d->texts) {
            if (text->rect().contains(x, y))
                return text;
        }
        // The table is tried after the texts, so a text drawn within its bounds wins. The table is
        // returned as a whole; its own childAt then finds the cell.
        return d->table != nullptr && d->table->rect().contains(x, y) ? d->table : nullptr;
    }

private:
    // The drawn texts, the table and the last announcement, as they stand.
    static std::vector<QAccessibleInterface*> ownChildren(const DrawnTexts& d)
    {
        // Built afresh for each question, since any call may have changed the contents. The
        // announcement stands last, so its first arrival shifts no other child's index.
        std::vector<QAccessibleInterface*> own;
        for (const auto& [key, text] : d.texts)
            own.push_back(text);
        if (d.table != nullptr)
            own.push_back(d.table);
        if (d.notice != nullptr)
            own.push_back(d.notice);
        return own;
    }

    // The methods above reach the contents through here, so a stale view is brought up to date
    // when someone asks and not at each change. Although const, it may run the program's refresh,
    // which can delete texts: interfaces got from an earlier call must not be used after it.
    const DrawnTexts* drawn() const
    {
        RefreshStaleView(widget());
        // The refresh may have replaced the entry's contents, never the entry.
        auto found = drawnTexts().find(widget());
        return found == drawnTexts().end() ? nullptr : &found->second;
    }
};

// A top-level window is a frame named by its title, or a dialog.
QAccessibleInterface* frameAccessible(FrameWidget* frame)
{
    const Window* w = FindWindowObject(WindowOfWidget(frame));
    // Either a window with dialog data or a top-level window that has a parent window counts as a
    // dialog.
    const bool dialog = w != nullptr && (w->dialog != nullptr || w->parent != nullptr);
    return new QAccessibleWidget(frame, dialog ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

// Runs the program's refresh if the area is marked stale and one is set. Without a refresh the
// mark stays, so one that is set later runs at the next question.
void RefreshStaleView(const QWidget* area)
{
    auto found = drawnTexts().find(area);
    if (found == drawnTexts().end())
        return;
    DrawnTexts& d = found->second;
    if (d.stale && d.refresh != nullptr) {
        // Cleared first: the refresh sets the texts, which reads them again.
        d.stale = false;
        d.refresh(d.context);
    }
}

namespace {

// Qt asks with the object's class name and then with those of its base classes until something
// answers; null passes the question on, in the end to Qt's own interfaces. The dynamic casts tell
// the layer's client areas and frames from other widgets that arrive under the same name.
QAccessibleInterface* accessibleFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("QWidget") && dynamic_cast<ClientArea*>(object) != nullptr)
        return new ClientAccessible(static_cast<QWidget*>(object));
    if (key == QLatin1String("QWidget") && dynamic_cast<FrameWidget*>(object) != nullptr)
        return frameAccessible(static_cast<FrameWidget*>(object));
    if (key == QLatin1String("QLineEdit"))
        return MakeEditAccessible(object);
    if (key != QLatin1String("QAbstractButton"))
        return nullptr;
    const HWND handle = WindowOfWidget(object);
    const Window* w = FindWindowObject(handle);
    // The button kind is in the low four bits of the style, so flags such as BS_NOTIFY do not
    // disturb it: 0x400B & 0x0F is 0x0B, BS_OWNERDRAW. Other buttons keep Qt's interface. The
    // object must be the window's own widget, not another that leads to the same handle.
    if (w == nullptr || w->widget != object || w->kind != WindowKind::Button ||
        (w->style & 0x0F) != BS_OWNERDRAW)
        return nullptr;
    return new ButtonAccessible(static_cast<QWidget*>(object), handle);
}

// Qt on this desktop names a combo box by its value and leaves its name to a
// label related to it: an unseen label, the control's buddy, gives it.
void nameByLabel(QWidget* control, const QString& name)
{
    QLabel* label = nullptr;
    // Looks for the label of an earlier call first, so that naming the control again changes that
    // label's text instead of adding a second label.
    for (QLabel* sibling :
         control->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (sibling->buddy() == control)
            label = sibling;
    }
    if (label == nullptr) {
        label = new QLabel(control->parentWidget());
        label->setBuddy(control);
        label->hide();
    }
    label->setText(name);
}

// The label of key from the last call, taken out of d's list, or a new one.
DrawnLabel* labelFor(DrawnTexts& d, const ACCESSIBLETEXT& t, QWidget* area, QWidget* edit)
{
    DrawnLabel* label = nullptr;
    for (auto& [key, old] : d.labels) {
        if (key == t.key && !old.isNull()) {
            label = old.data();
            // Taken labels are blanked in the list; what is left there afterwards is what
            // SetAccessibleTexts deletes. A key given twice finds nothing the second time and gets
            // a label of its own.
            old = nullptr;
            break;
        }
    }
    if (label == nullptr)
        label = new DrawnLabel(area);
    const QString text = TextFromBytes(t.text.c_str());
    if (label->text() != text)
        label->setText(text);
    // Set each time, since the same key may now belong to another edit.
    label->setBuddy(edit);
    label->setGeometry(rectOf(t.rect));
    // A new child of a window already on show stays hidden until it is shown, so this is needed
    // for fresh labels as well as for changed ones.
    label->setVisible(!t.hidden);
    return label;
}

}  // namespace

void SetButtonChecked(HWND button, bool checked)
{
    // Setting the state it already has reports nothing, so callers may set marks without checking
    // first.
    if (IsButtonChecked(button) == checked)
        return;
    if (checked)
        checkedButtons().insert(button);
    else
        checkedButtons().erase(button);
    // Nobody to tell: a variant change sets every mark, and telling costs.
    if (AccessibilityInUse())
        report(interfaceOf(button), QAccessible::StateChanged, true);
}

bool IsButtonChecked(HWND button)
{
    return checkedButtons().count(button) != 0;
}

// Stores nothing: ButtonAccessible reads the window's text when asked, so the text has to be
// changed before this call for the report to carry the new name.
void ReportNameChanged(HWND control)
{
    if (AccessibilityInUse())
        report(interfaceOf(control), QAccessible::NameChanged);
}

void InstallAccessibility()
{
    bool& installed = accessibleState().factoryInstalled;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(accessibleFactory);
}

}  // namespace platform::internal

using namespace platform::internal;

void SetAccessibleName(HWND control, const char* name)
{
    const Window* w = FindWindowObject(control);
    const QString text = name != nullptr ? TextFromBytes(name) : QString();
    // Qt reports every call as a change; only real ones are to be read out.
    if (w == nullptr || w->widget == nullptr || w->widget->accessibleName() == text)
        return;
    // Qt's setter sends its own name-changed event, so using report at the end would send it to
    // screen readers twice.
    w->widget->setAccessibleName(text);
    if (w->kind == WindowKind::ComboBox && w->widget->parentWidget() != nullptr)
        nameByLabel(w->widget, text);
    tellWatcher(interfaceOf(control), QAccessible::NameChanged);  // Qt has reported it
}

void SetAccessibleDescription(HWND control, const char* description)
{
    const Window* w = FindWindowObject(control);
    const QString text = description != nullptr ? TextFromBytes(description) : QString();
    if (w == nullptr || w->widget == nullptr || w->widget->accessibleDescription() == text)
        return;
    w->widget->setAccessibleDescription(text);
    // As with the name, Qt has sent its event from the setter, and just the watcher is still to be
    // told.
    tellWatcher(interfaceOf(control), QAccessible::DescriptionChanged);
}

// Each client area has a single notice, made at the first announcement and given new words
// afterwards. Null or empty text is ignored, and so is any text while nobody listens; it is not
// kept for later.
void AnnounceAccessibly(HWND window, const char* text)
{
    QWidget* area = nullptr;
    DrawnTexts* d = drawnTextsOf(window, &area);
    if (d == nullptr || text == nullptr || text[0] == '\0' || !AccessibilityInUse())
        return;
    const bool isNew = d->notice == nullptr;
    if (isNew) {
        d->notice = new TextAccessible(area, ACC_NOTICE);
        QAccessible::registerAccessibleInterface(d->notice);
    }
    // The result is ignored on purpose of the repeat: the same words announced twice are reported
    // twice. The text goes in before the reports, so that even the creation event carries it.
    d->notice->update(TextFromBytes(text), RECT{}, false);
    if (isNew)
        report(d->notice, QAccessible::ObjectCreated);
    report(d->notice, QAccessible::ObjectShow);
}

// The list replaces the last one whole, but interfaces are kept by key so that a reader does not
// lose its place. If the last call gave keys 1, 2, 3 and this one gives 2, 3, 4, then 2 and 3 are
// updated, 4 is made and 1 is dropped. An empty list removes everything.
void SetAccessibleTexts(HWND window, const std::vector<ACCESSIBLETEXT>& texts)
{
    QWidget* area = nullptr;
    DrawnTexts* d = drawnTextsOf(window, &area);
    if (d == nullptr)
        return;
    std::vector<std::pair<std::uintptr_t, TextAccessible*>> next;
    std::vector<std::pair<std::uintptr_t, QPointer<DrawnLabel>>> nextLabels;
    std::vector<TextAccessible*> created;
    std::set<HWND> labelledEdits;
    for (const ACCESSIBLETEXT& t : texts) {
        const Window* edit = FindWindowObject(t.labelFor);
        // A label widget is used only for an edit lying directly in this area, and for the first
        // text that names it. The insertion stands last, so an edit is claimed only when the other
        // tests pass; a second text for the same edit becomes an ordinary drawn text.
        if (edit != nullptr && edit->kind == WindowKind::Edit && edit->widget != nullptr &&
            edit->widget->parentWidget() == area && labelledEdits.insert(t.labelFor).second) {
            nextLabels.emplace_back(t.key, labelFor(*d, t, area, edit->widget));
            continue;
        }
        TextAccessible* text = nullptr;
        for (auto& old : d->texts) {
            if (old.second != nullptr && old.first == t.key) {
                text = old.second;
                // Blanking the slot marks the interface as kept; those not blanked are dropped
                // below. It also means that a key given twice yields two interfaces, never one
                // shared by both.
                old.second = nullptr;
                break;
            }
        }
        const bool isNew = text == nullptr;
        if (isNew) {
            text = new TextAccessible(area, t.role);
            QAccessible::registerAccessibleInterface(text);
            // Creation is reported at the end, once the text is filled in and listed among the
            // area's children.
            created.push_back(text);
        }
        text->labelFor = t.labelFor;
        const bool changed = text->update(TextFromBytes(t.text.c_str()), t.rect, t.hidden);
        if (changed && !isNew) {
            report(text, QAccessible::NameChanged);
            // A status is read out when it changes, like an alert's text.
            if (t.role == ACC_STATUS)
                report(text, QAccessible::Alert);
        }
        next.emplace_back(t.key, text);
    }
    // Labels that labelFor reused are null here, as are any whose widget has already gone, and
    // deleting null does nothing.
    for (auto& [key, label] : d->labels)
        delete label.data();
    d->labels = std::move(nextLabels);
    // The new list is put in place before anything old is deleted, so a reader that asks for the
    // children during these reports gets the new ones and never an interface that is about to go.
    std::vector<std::pair<std::uintptr_t, TextAccessible*>> old = std::move(d->texts);
    d->texts = std::move(next);
    for (auto& [key, text] : old) {
        if (text != nullptr)
            dropText(text);
    }
    for (TextAccessible* text : created)
        report(text, QAccessible::ObjectCreated);
}

// Lets callers skip costly describing when nobody listens. A watcher counts as a listener even if
// no screen reader is active.
bool AccessibilityInUse()
{
    return QAccessible::isActive() || static_cast<bool>(changeWatcher());
}

void SetAccessibleRefresh(HWND window, void (*refresh)(void*), void* context)
{
    QWidget* area = nullptr;
    if (DrawnTexts* d = drawnTextsOf(window, &area)) {
        // Only remembered: it neither runs now nor marks the view stale. A null refresh stops
        // further refreshing.
        d->refresh = refresh;
        d->context = context;
    }
}

void MarkAccessibleViewStale(HWND window)
{
    QWidget* area = nullptr;
    // Costs next to nothing and sends no event. However many marks fall between two questions,
    // they lead to one refresh at the next question.
    if (DrawnTexts* d = drawnTextsOf(window, &area))
        d->stale = true;
}

// Updates the table in place while its shape stays the same, so that readers keep their cells;
// null removes it.
void SetAccessibleTable(HWND window, const ACCESSIBLETABLE* table)
{
    QWidget* area = nullptr;
    DrawnTexts* d = drawnTextsOf(window, &area);
    if (d == nullptr)
        return;
    const int columns = table != nullptr ? static_cast<int>(table->columnHeaders.size()) : 0;
    const int rows = table != nullptr ? static_cast<int>(table->rowHeaders.size()) : 0;
    // The cells come as one flat list, so their number must be rows × columns: 2 row headers and 3
    // column headers need 6 cells. Any other number is treated like null, which keeps the indexing
    // below within the list.
    const bool fits = table != nullptr && table->cells.size() == static_cast<std::size_t>(rows) * columns;
    if (d->table != nullptr && (!fits || !d->table->sameShape(rows, columns))) {
        dropTable(d->table);
        d->table = nullptr;
    }
    if (!fits)
        return;
    const bool isNew = d->table == nullptr;
    if (isNew) {
        d->table = new TableAccessible(area, rows, columns);
        QAccessible::registerAccessibleInterface(d->table);
        d->table->registerCells();
    }
    TableAccessible& t = *d->table;
    t.name = TextFromBytes(table->name.c_str());
    // Cells of a new table are filled without a report each, since the table's creation is
    // reported once at the end; in a kept table each changed text is reported.
    const auto place = [&](CellAccessible* cell, const ACCESSIBLECELL& from) {
        if (cell->update(TextFromBytes(from.text.c_str()), from.rect, from.hidden) && !isNew)
            report(cell, QAccessible::NameChanged);
    };
    for (int c = 0; c < columns; ++c)
        place(t.columnHeader(c), table->columnHeaders[static_cast<std::size_t>(c)]);
    for (int r = 0; r < rows; ++r) {
        place(t.rowHeader(r), table->rowHeaders[static_cast<std::size_t>(r)]);
        // Row by row: with 3 columns, row 1 and column 2 take cells[5].
        for (int c = 0; c < columns; ++c)
            place(t.cell(r, c), table->cells[static_cast<std::size_t>(r * columns + c)]);
    }
    if (isNew)
        report(d->table, QAccessible::ObjectCreated);
    // Compared before the new numbers are stored, or no move would ever be seen.
    const bool moved = t.focusRow != table->focusRow || t.focusColumn != table->focusColumn;
    t.focusRow = table->focusRow;
    t.focusColumn = table->focusColumn;
    // A new table reports its focused cell even at the same numbers, as the cell is another
    // interface. Focus numbers outside the table give no cell and so no report.
    if (moved || isNew) {
        if (CellAccessible* focused = t.focusedCell())
            report(focused, QAccessible::Focus);
    }
}

void platform::hooks::WatchAccessibleChanges(std::function<void(const AccessibleChange&)> watcher)
{
    changeWatcher() = std::move(watcher);
}
