/*
 * Checks the drop-down list of variants against real window messages. Each test puts a table of
 * variants in place before it creates the combo box, since the items are looked at straight after
 * creation. A choice reaches the table through a posted message, so it lands only when the queue
 * is pumped. Items count from 0 and variants from 1, which is why the two differ by one.
 */
#include "elements/ComboBoxElement.h"

#include "data/VariantTable.h"
#include "elements/ControlFixture.h"

namespace questions_test {
namespace {

class ComboBoxElementTest : public ControlTest {
protected:
    // A table of n variants in the main window, so that the posted choice reaches it.
    VariantTable* variantsInWindow(int n)
    {
        auto* table = new VariantTable();
        window().prependChild(table);
        for (int i = 1; i <= n; ++i) {
            // The texts run 10, 20, 30, so they differ from the variants' numbers: a list showing
            // 1 to 12 numbers the lines and does not copy them.
            table->addLine(std::to_string(i * 10).c_str());
        }
        // The recording owner hands out this table in place of the main window's own once the
        // pointer is set.
        owner().variants = table;
        return table;
    }

    static int selection(const ComboBoxElement& combo)
    {
        return static_cast<int>(SendMessage(combo.window(), CB_GETCURSEL, 0, 0));
    }
};

TEST_F(ComboBoxElementTest, ListsTheVariantsInOrderWithTheFirstSelected)
{
    variantsInWindow(12);
    auto* combo = add<ComboBoxElement>();
    ASSERT_EQ(SendMessage(combo->window(), CB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(selection(*combo), 0);
    EXPECT_EQ(windowText(combo->window()), "1");
    test::ChooseComboItem(combo->window(), 11);
    EXPECT_EQ(windowText(combo->window()), "12");
}

TEST_F(ComboBoxElementTest, WithoutVariantsTheListIsEmpty)
{
    variantsInWindow(0);
    auto* combo = add<ComboBoxElement>();
    EXPECT_EQ(SendMessage(combo->window(), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(selection(*combo), -1);
}

TEST_F(ComboBoxElementTest, ChoosingPostsTheVariantToTheMainWindow)
{
    VariantTable* table = variantsInWindow(12);
    auto* combo = add<ComboBoxElement>();
    test::ChooseComboItem(combo->window(), 6);
    EXPECT_EQ(table->currentVariant(), 0) << "posted, not sent";
    test::ProcessPendingMessages();
    EXPECT_EQ(table->currentVariant(), 7);
    EXPECT_EQ(selection(*combo), 6);
}

TEST_F(ComboBoxElementTest, SelectVariantSelectsItsItem)
{
    variantsInWindow(5);
    auto* combo = add<ComboBoxElement>();
    EXPECT_EQ(combo->handleMessage(UM_SELECTVARIANT, 3, 0), MESSAGE_HANDLED);
    EXPECT_EQ(selection(*combo), 2);
    combo->handleMessage(UM_SELECTVARIANT, 0, 0);
    EXPECT_EQ(selection(*combo), -1) << "variant 0 clears the selection";
}

TEST_F(ComboBoxElementTest, FocusChangesLeaveTheSelection)
{
    VariantTable* table = variantsInWindow(5);
    auto* combo = add<ComboBoxElement>();
    combo->handleMessage(UM_SELECTVARIANT, 4, 0);
    const WPARAM id = combo->registryIndex();
    // The notification code sits in the high word of lParam here, not of wParam as Win32 delivers
    // it, so wParam holds the bare identifier.
    EXPECT_EQ(combo->handleMessage(WM_COMMAND, id, MAKELPARAM(0, CBN_SETFOCUS)), MESSAGE_HANDLED);
    EXPECT_EQ(combo->handleMessage(WM_COMMAND, id, MAKELPARAM(0, CBN_KILLFOCUS)), MESSAGE_NOT_HANDLED);
    test::ProcessPendingMessages();
    EXPECT_EQ(selection(*combo), 3);
    EXPECT_EQ(table->currentVariant(), 0) << "nothing was posted";
}

TEST_F(ComboBoxElementTest, ClosedBoxIsTheRectangleButTheListHangsBelow)
{
    variantsInWindow(12);
    auto* combo = add<ComboBoxElement>();
    combo->layout(nullptr, rectOf(70, 30, 600, 400));
    // The area offers 530 by 370 pixels, but only its top left corner counts: the closed box is 48
    // by 20, while height() gives 192.
    EXPECT_EQ(combo->rect(), rectOf(70, 30, 118, 50));
    EXPECT_EQ(combo->height(), 192);
    const RECT placed = clientRectOf(combo->window());
    EXPECT_EQ(placed.left, 70);
    EXPECT_EQ(placed.top, 30);
}

}  // namespace
}  // namespace questions_test
