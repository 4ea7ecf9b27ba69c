// The accessible tree of the real main window, read in process through Qt's
// accessibility interfaces as a screen reader's bridge reads it.
#include "questions/QuestionViewFixture.h"

#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"

#include "platform/TestSupport.h"
#include "platform/qt/WindowObjects.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <functional>

namespace questions_test {
namespace {

// Two given quantities, two questions and two variants, one per data row. The expected answers
// follow from the formulas: variant 1 has v = 2 + 3 = 5 and s = 2 * 100 = 200, variant 2 has v = 4
// + 5 = 9 and s = 4 * 100 = 400. Changing a number here changes the texts expected in the tests
// below.
constexpr const char* SERIES = "[Ruvask]\n"
                               "RuvaskNimi = Kiirus\n"
                               "[Kysimused]\n"
                               "v0 = 0, \"\\iv\\a0\\n =\", \"v\\a0\", m/s, 0, 0, #1\n"
                               "a = 0, \"\\ia\\n =\", a, \"m/s\\y2\", 0, 0, #2\n"
                               "v = 1, \"Kui suur on auto kiirus \\iv\\n lõpul?\", v, m/s, 0, 3, v0+a\n"
                               "s = 2, \"Kui pikk on tee?\", s, m, 1, 3, v0*100\n"
                               "[Andmed]\n"
                               "2, 3\n"
                               "4, 5\n";

// Opens SERIES in the window before each test and records the accessible changes that come after
// that, so a test can look at the tree as it stands and at what a step reported.
class AccessibleTreeTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        openSeriesText(SERIES);
        // The tests index questionItems() with 0 and 1 unchecked, so the count is settled here.
        // The watcher comes after the opening, whose own changes are therefore not in the record.
        ASSERT_EQ(questionItems().size(), 2u);
        test::WatchAccessibleChanges(
            [this](const test::AccessibleChange& change) { changes.push_back(change); });
    }

    void TearDown() override
    {
        // The watcher's lambda holds this: it is removed before the base class takes its part
        // down, so no later change reaches a fixture that is going away.
        test::WatchAccessibleChanges(nullptr);
        SeriesTest::TearDown();
    }

    // True when at least one recorded change matches in all three; order and repetition don't
    // count. Clear changes before the step under test, or an earlier event may satisfy it.
    bool saw(QAccessible::Event event, QAccessible::Role role, const char* name) const
    {
        for (const test::AccessibleChange& c : changes) {
            if (c.event == event && c.role == role && c.name == name)
                return true;
        }
        return false;
    }

    // Finds the window's widget by its title, since the tests hold only its handle; the first
    // visible top-level widget with the same title is taken. Null when there is none, and all() is
    // then empty.
    QAccessibleInterface* root()
    {
        const QString title = QString::fromStdString(windowText(handle()));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == title)
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }

    // Every interface under the window, depth first.
    std::vector<QAccessibleInterface*> all()
    {
        std::vector<QAccessibleInterface*> found;
        // A std::function because the lambda has to call itself. A parent is stored before its
        // children and siblings keep their order, which the mark button test relies on.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            found.push_back(iface);
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface* c = iface->child(i);
                if (c == nullptr)
                    continue;
                // Each walk also checks the links back: a child must name this interface as its
                // parent and be found at the index it was fetched from. Every find() thus repeats
                // the check on the whole tree.
                EXPECT_EQ(c->parent(), iface) << c->text(QAccessible::Name).toStdString();
                EXPECT_EQ(iface->indexOfChild(c), i);
                walk(c);
            }
        };
        if (QAccessibleInterface* r = root())
            walk(r);
        return found;
    }

    // The first match in depth-first order, with the name compared whole. The role matters: a
    // question's field and its drawn text carry the same name.
    QAccessibleInterface* find(QAccessible::Role role, const QString& name)
    {
        for (QAccessibleInterface* iface : all()) {
            if (iface->role() == role && iface->text(QAccessible::Name) == name)
                return iface;
        }
        return nullptr;
    }

    // Without an argument relations() gives every kind. The second of each pair says what the
    // other interface is to this one: seen from a label its field is Labelled, seen from the field
    // the text is Label.
    static std::vector<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relationsOf(QAccessibleInterface* iface)
    {
        std::vector<std::pair<QAccessibleInterface*, QAccessible::Relation>> out;
        for (const auto& r : iface->relations())
            out.emplace_back(r.first, r.second);
        return out;
    }

    // In order of arrival; filled by the watcher and cleared by a test just before the step it
    // examines.
    std::vector<test::AccessibleChange> changes;
};

TEST_F(AccessibleTreeTest, FieldsAreNamedByTheirQuestionsAndDrawnTextsLabelThem)
{
    // The number is put in front and the markup around v in the series text is gone from the name.
    const QString question = QString::fromUtf8("1. Kui suur on auto kiirus v lõpul?");
    QAccessibleInterface* value = find(QAccessible::EditableText, question);
    ASSERT_NE(value, nullptr);
    // A one-letter unit would be passed over as part of the name: it says what it is.
    EXPECT_EQ(value->text(QAccessible::Description), QString::fromUtf8("ühik: m/s"));
    EXPECT_TRUE(value->state().focusable);

    // The exponent field says what it is, right after its question's value;
    // the given fields go by heading and units.
    const QString second = QString::fromUtf8("2. Kui pikk on tee?");
    const auto* secondValue = find(QAccessible::EditableText, second);
    ASSERT_NE(secondValue, nullptr);
    EXPECT_EQ(secondValue->text(QAccessible::Description), QString::fromUtf8("ühik: m"));
    QAccessibleInterface* power = find(QAccessible::EditableText, QString::fromUtf8("kümne aste"));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->text(QAccessible::Description), QString::fromUtf8("ühik: m"));
    // Nothing has been typed: the power is there from the start, and variant 1's answer 200 is
    // 2.00·10².
    EXPECT_EQ(power->text(QAccessible::Value), "2");
    EXPECT_TRUE(power->relations(QAccessible::Label).isEmpty()) << "not named by the drawn ·10";
    // The names of the given fields use Unicode subscripts and superscripts where the series has
    // markup: v₀ for the heading of v0, m/s² for the unit of a.
    EXPECT_NE(find(QAccessible::EditableText, QString::fromUtf8("v₀, m/s")), nullptr);
    EXPECT_NE(find(QAccessible::EditableText, QString::fromUtf8("a, m/s²")), nullptr);

    // The question's drawn text is a label for its field, placed where it is drawn.
    QAccessibleInterface* label = find(QAccessible::StaticText, question);
    ASSERT_NE(label, nullptr);
    const auto relations = relationsOf(label);
    // Fatal, because the next lines read element 0; the same holds for the other size checks
    // followed by an index.
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations[0].first, value);
    EXPECT_EQ(relations[0].second, QAccessible::Labelled);
    EXPECT_FALSE(label->state().invisible);
    // Placed in front of the field and reaching below its top edge, so the two share a line; exact
    // pixels would depend on the font.
    EXPECT_LT(label->rect().right(), value->rect().left());
    EXPECT_GT(label->rect().bottom(), value->rect().top());
    EXPECT_NE(find(QAccessible::StaticText, "m/s"), nullptr);
    EXPECT_NE(find(QAccessible::StaticText, QString::fromUtf8("v₀ =")), nullptr);

    // And the fields say which texts label them: the question's, the given row's.
    const auto labelledBy = value->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1);
    EXPECT_EQ(labelledBy[0].first, label);
    EXPECT_EQ(labelledBy[0].second, QAccessible::Label);
    QAccessibleInterface* given = find(QAccessible::EditableText, QString::fromUtf8("v₀, m/s"));
    ASSERT_NE(given, nullptr);
    const auto givenLabels = given->relations(QAccessible::Label);
    ASSERT_EQ(givenLabels.size(), 1);
    EXPECT_EQ(givenLabels[0].first, find(QAccessible::StaticText, QString::fromUtf8("v₀ =")));
    // Its label is in the tree once, not as a widget and a drawn text both.
    int questionLabels = 0;
    // Each match adds true, that is 1, so the sum is the number of static texts with the
    // question's name.
    for (QAccessibleInterface* iface : all())
        questionLabels +=
            iface->role() == QAccessible::StaticText && iface->text(QAccessible::Name) == question;
    EXPECT_EQ(questionLabels, 1);

    // The header: title, chooser named by its caption, score as a status, the button.
    EXPECT_NE(find(QAccessible::StaticText, "Kiirus"), nullptr);
    // Qt names a combo box by its value here; its name comes from a related label.
    QAccessibleInterface* combo = nullptr;
    // Keeps the last combo box in the tree and leaves combo null when there is none.
    for (QAccessibleInterface* iface : all())
        combo = iface->role() == QAccessible::ComboBox ? iface : combo;
    ASSERT_NE(combo, nullptr);
    const auto labels = combo->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    // Without the colon, while the drawn caption below is called "Variant:". One interface has one
    // name, so the label the combo box reports is not the caption itself, though the caption does
    // point back to the combo box.
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Variant");
    QAccessibleInterface* caption = find(QAccessible::StaticText, "Variant:");
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(relationsOf(caption).size(), 1u);
    EXPECT_EQ(relationsOf(caption)[0].first, combo);
    // Still 100% with nothing answered: an unanswered question doesn't lower the score.
    EXPECT_NE(find(QAccessible::StatusBar, QString::fromUtf8("100% õige")), nullptr);
    EXPECT_NE(find(QAccessible::Button, "Arvuta"), nullptr);
}

// A check box is checked when its answer is marked wrong. Unanswered and right are both unchecked,
// so only the name tells those two apart.
TEST_F(AccessibleTreeTest, MarkButtonsAreCheckBoxesNamingTheirState)
{
    std::vector<QAccessibleInterface*> marks;
    for (QAccessibleInterface* iface : all()) {
        if (iface->role() == QAccessible::CheckBox)
            marks.push_back(iface);
    }
    // One for each question and none for the given values. The walk's order puts the first
    // question's mark first, which the two names below depend on.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->text(QAccessible::Name), QString::fromUtf8("1. küsimus: vastamata"));
    EXPECT_EQ(marks[1]->text(QAccessible::Name), QString::fromUtf8("2. küsimus: vastamata"));
    for (QAccessibleInterface* mark : marks) {
        EXPECT_TRUE(mark->text(QAccessible::Name).endsWith(QString::fromUtf8(". küsimus: vastamata")));
        EXPECT_TRUE(mark->state().checkable);
        EXPECT_FALSE(mark->state().checked);
    }
}

TEST_F(AccessibleTreeTest, AMarkGoingFromRightToWrongChangesStateAndIsAnnounced)
{
    QuestionItem* first = questionItems()[0];
    typeAnswer(first->valueEdit(), "5");  // v0 + a = 5: right
    // Found by the name it has after a right answer, then kept: the checks below ask this same
    // interface again as its name and state change.
    QAccessibleInterface* mark = find(QAccessible::CheckBox, QString::fromUtf8("1. küsimus: õige"));
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->state().checked);
    // Drops what the right answer reported, so the events found below come from the wrong one
    // alone.
    changes.clear();

    typeAnswer(first->valueEdit(), "9");
    EXPECT_TRUE(first->markButton()->isMarked());
    EXPECT_EQ(mark->text(QAccessible::Name), QString::fromUtf8("1. küsimus: vale"));
    EXPECT_TRUE(mark->state().checked);
    // saw() doesn't look at checkChanged, so this is searched by hand: a state change of the check
    // box counts only when it was the checked state that changed.
    bool checkReported = false;
    for (const test::AccessibleChange& c : changes)
        checkReported |=
            c.event == QAccessible::StateChanged && c.role == QAccessible::CheckBox && c.checkChanged;
    EXPECT_TRUE(checkReported);
    EXPECT_TRUE(saw(QAccessible::NameChanged, QAccessible::CheckBox, "1. küsimus: vale"));
    // One of two marked wrong: the score's change is told too.
    EXPECT_TRUE(saw(QAccessible::NameChanged, QAccessible::StatusBar, "50% õige"));
    EXPECT_NE(find(QAccessible::StatusBar, QString::fromUtf8("50% õige")), nullptr);

    // A new variant: nothing is answered again.
    test::ChooseComboItem(header()->variantCombo()->window(), 1);
    // Variant 2 is now shown. The mark kept from before must have gone back from wrong to
    // unanswered without being looked up again.
    test::ProcessPendingMessages();
    EXPECT_EQ(mark->text(QAccessible::Name), QString::fromUtf8("1. küsimus: vastamata"));
    EXPECT_FALSE(mark->state().checked);
}

// Asks the window's root for the focus, from the top down. Both questions are visited because the
// first field has the focus after opening anyway; only the second shows that the tree follows a
// move.
TEST_F(AccessibleTreeTest, TheFocusedFieldIsTheTreesFocus)
{
    for (int question = 0; question < 2; ++question) {
        EditElement* field = questionItems()[question]->valueEdit();
        SetFocus(field->window());
        test::ProcessPendingMessages();
        QAccessibleInterface* focus = root()->focusChild();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->role(), QAccessible::EditableText);
        EXPECT_EQ(focus->text(QAccessible::Name),
                  question == 0 ? QString::fromUtf8("1. Kui suur on auto kiirus v lõpul?")
                                : QString::fromUtf8("2. Kui pikk on tee?"));
        EXPECT_TRUE(focus->state().focused);
    }
}

// Adds to each recorded change the widget that had the focus at that moment, for the tests of what
// is spoken and when.
class AnnouncementTest : public AccessibleTreeTest {
protected:
    void SetUp() override
    {
        AccessibleTreeTest::SetUp();
        test::WatchAccessibleChanges([this](const test::AccessibleChange& change) {
            // The focus has to be noted inside the callback: once the key press has returned, Tab
            // has already moved it on. Both lists grow by one for each change, so entry i is the
            // same moment in both.
            changes.push_back(change);
            focusAtChange.push_back(QApplication::focusWidget());
        });
    }

    // What was announced, in order, with the widget that had the focus then.
    std::vector<std::pair<std::string, QWidget*>> announced() const
    {
        std::vector<std::pair<std::string, QWidget*>> told;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // An announcement appears as the showing of an object with the Notification role, its
            // text being the name; other changes are passed over.
            if (changes[i].event == QAccessible::ObjectShow && changes[i].role == QAccessible::Notification)
                told.emplace_back(changes[i].name, focusAtChange[i]);
        }
        return told;
    }

    // Turns a control's window handle into its Qt widget, to compare with what
    // QApplication::focusWidget() gave. Null when no window object belongs to the handle.
    static QWidget* widgetOf(const ControlElement* control)
    {
        const platform::internal::Window* w = platform::internal::FindWindowObject(control->window());
        return w != nullptr ? w->widget : nullptr;
    }

    void typeAndPress(EditElement* field, const char* text, WORD key)
    {
        SetFocus(field->window());
        test::ProcessPendingMessages();
        test::TypeText(field->window(), text);
        // Cleared between typing and the key, so that only what the key itself causes is left in
        // the record. Both lists go together to keep their indexes matched.
        changes.clear();
        focusAtChange.clear();
        press(key);
    }

    // Entry i belongs to changes[i] as long as the two are cleared together, as typeAndPress()
    // does.
    std::vector<QWidget*> focusAtChange;
};

TEST_F(AnnouncementTest, AJudgementIsToldWithTheScoreWhileTheFocusIsStillInTheField)
{
    EditElement* first = questionItems()[0]->valueEdit();
    // The cases run in this order in one window and build on each other: the second needs the
    // wrong answer of the first, to show that a repeated verdict is told again. The last one
    // follows a right answer and keeps 100%, so an unreadable text doesn't count as wrong.
    const struct {
        const char* name;
        const char* typed;
        WORD key;
        std::string told;
    } cases[] = {
        {"wrong, Return", "9", VK_RETURN, "vale, 50% õige"},
        {"the same verdict again", "8", VK_RETURN, "vale, 50% õige"},
        {"right, Tab", "5", VK_TAB, "õige, 100% õige"},
        {"no number", "kolm", VK_RETURN, unreadableNote("kolm") + ", 100% õige"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeAndPress(first, c.typed, c.key);
        const auto told = announced();
        // Exactly one: the verdict and the score come in a single announcement, not one after the
        // other.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, c.told);
        EXPECT_EQ(told[0].second, widgetOf(first)) << "told before the focus moves on";
    }
}

TEST_F(AnnouncementTest, AGivenValueOrAFieldOnlyVisitedIsNotJudgedAloud)
{
    EditElement* given = givenItems()[0]->valueEdit();
    typeAndPress(given, "7", VK_TAB);
    EXPECT_TRUE(announced().empty());
    SetFocus(questionItems()[0]->valueEdit()->window());
    test::ProcessPendingMessages();
    // Drops whatever moving the focus reported. Return is then pressed in a field where nothing
    // was typed, so there is no new answer to judge.
    changes.clear();
    press(VK_RETURN);
    EXPECT_TRUE(announced().empty());
}

TEST_F(AnnouncementTest, AVariantChosenInTheChooserIsToldByNumber)
{
    const HWND combo = header()->variantCombo()->window();
    SetFocus(combo);
    test::ProcessPendingMessages();
    changes.clear();
    // The index counts from 0 and the announced number from 1, so item 1 is told as "Variant 2".
    test::ChooseComboItem(combo, 1);
    test::ProcessPendingMessages();
    const auto told = announced();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "Variant 2");

    // The answers table steps through every variant with the focus elsewhere: nothing told.
    SetFocus(questionItems()[0]->valueEdit()->window());
    test::ProcessPendingMessages();
    changes.clear();
    // The same command opens the table and, sent again below, closes it. Nothing is cleared in
    // between, so the check at the end covers both.
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    EXPECT_TRUE(announced().empty());
}

TEST_F(AccessibleTreeTest, AfterOpeningTheFocusIsInTheFirstAnswerField)
{
    // SetUp() has only just opened the series and the test moves nothing, so this is the focus the
    // program itself chose.
    EXPECT_EQ(GetFocus(), questionItems()[0]->valueEdit()->window());
    // Not a given value's, though those come first in the tab order.
    EXPECT_NE(GetFocus(), givenItems()[0]->valueEdit()->window());
}

TEST_F(AccessibleTreeTest, TheAnswersTablesCellCursorIsItsFocus)
{
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    const auto* table = dynamic_cast<const AnswersTable*>(window().answersTable());
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* grid = nullptr;
    for (QAccessibleInterface* iface : all())
        grid = iface->role() == QAccessible::Table ? iface : grid;
    ASSERT_NE(grid, nullptr);
    // The cursor's place as a screen reader gets it: the first selected cell, counted from 0
    // without headers. With nothing selected it gives (-1, -1), which equals no real cell.
    const auto focusedCell = [&]() -> std::pair<int, int> {
        for (QAccessibleInterface* cell : grid->tableInterface()->selectedCells()) {
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            return {place->rowIndex(), place->columnIndex()};
        }
        return {-1, -1};
    };
    EXPECT_EQ(focusedCell(), std::make_pair(0, 0)) << "the first variant's first column";
    // Each step starts where the one before it ended. The second Down in a row stays at (1, 2)
    // because row 1 is the last variant; Home and End go to the first and last variant within the
    // same column.
    const struct {
        WORD key;
        int row, column;
    } steps[] = {
        {VK_DOWN, 1, 0}, {VK_RIGHT, 1, 1}, {VK_RIGHT, 1, 2}, {VK_UP, 0, 2},
        {VK_DOWN, 1, 2}, {VK_DOWN, 1, 2},  {VK_HOME, 0, 2},  {VK_END, 1, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.key << " to " << step.row << ", " << step.column);
        changes.clear();
        press(step.key);
        // The table's own numbers include the header rows and the row-number column, the
        // accessible ones don't: the accessible cell (1, 2) is the table's column 3, in row 1 +
        // HEADER_ROWS.
        EXPECT_EQ(table->cursorRow(), step.row + AnswersTable::HEADER_ROWS);
        EXPECT_EQ(table->cursorColumn(), step.column + 1);
        EXPECT_EQ(focusedCell(), std::make_pair(step.row, step.column));
        ASSERT_NE(table->cursorCell(), nullptr);
        // Ties the two views together: the drawn cell under the cursor and the accessible cell at
        // the same place must have the same text, so a shift between the two countings would show
        // up.
        EXPECT_EQ(
            textOf(table->cursorCell()),
            grid->tableInterface()->cellAt(step.row, step.column)->text(QAccessible::Name).toStdString());
    }
    // A move is told as the focus going to the cell.
    changes.clear();
    press(VK_LEFT);
    // The steps ended at (1, 2), so one to the left is column 1, the given a, which is 5 in
    // variant 2.
    EXPECT_EQ(focusedCell(), std::make_pair(1, 1));
    EXPECT_TRUE(saw(QAccessible::Focus, QAccessible::Cell, "5.00")) << "variant 2's a";
}

TEST_F(AccessibleTreeTest, TheAnswersTableIsATableWithHeaders)
{
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    QAccessibleInterface* table = nullptr;
    for (QAccessibleInterface* iface : all()) {
        if (iface->role() == QAccessible::Table)
            table = iface;
        // The question view's texts are gone with it.
        EXPECT_NE(iface->role(), QAccessible::StatusBar);
    }
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    // Two variants by four quantities: v₀ and a, then the answers v and s. Header rows and the
    // row-number column are not counted, they are reached as headers.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), 4);
    // Variant 2, question 1: 4 + 5.
    QAccessibleInterface* cell = grid->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "9.00");
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 1);
    EXPECT_EQ(place->columnIndex(), 2);
    // A single header cell for the column, whose name joins the question's number, the quantity
    // and the unit. Column 2 is question 1 because the two given quantities come first.
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), "1. v m/s");
    ASSERT_EQ(place->rowHeaderCells().size(), 1);
    EXPECT_EQ(place->rowHeaderCells()[0]->text(QAccessible::Name), "2.");
    // A given quantity has no question number in its heading, unlike the answer in column 3.
    EXPECT_EQ(grid->columnDescription(0), QString::fromUtf8("v₀ m/s"));
    EXPECT_EQ(grid->columnDescription(3), QString::fromUtf8("2. s m"));
    // Variant 1's s is 2 * 100 = 200, shown as a power of ten.
    EXPECT_EQ(grid->cellAt(0, 3)->text(QAccessible::Name), QString::fromUtf8("2.00·10²"));
    EXPECT_FALSE(cell->rect().isEmpty());

    // Closed again: the question view's texts are back and the table is gone.
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    bool tableLeft = false;
    for (QAccessibleInterface* iface : all())
        tableLeft |= iface->role() == QAccessible::Table;
    EXPECT_FALSE(tableLeft);
    // Also proves that the walk found a tree at all: the search for a leftover table would pass on
    // an empty one.
    EXPECT_NE(find(QAccessible::StatusBar, QString::fromUtf8("100% õige")), nullptr);
}

}  // namespace
}  // namespace questions_test
