// The main window carries the program's icon at each size a title bar and a
// task list show it at, so that each gets a picture of its own.
#include "app/ProgramFixture.h"
#include "platform/qt/WindowObjects.h"
#include "resources/ProgramImages.h"

#include <QIcon>
#include <QWidget>

namespace {

class WindowIconTest : public ProgramTest {};

TEST_F(WindowIconTest, TheMainWindowHasTheIconAtEveryWindowSize)
{
    answer = [](const Request&) {
        Reply reply;
        reply.cancel = true;
        return reply;
    };
    ASSERT_TRUE(start());
    const platform::internal::Window* window =
        platform::internal::FindWindowObject(mainWindow->windowHandle());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->widget, nullptr);
    const QList<QSize> sizes = window->widget->windowIcon().availableSizes();
    for (int size : WINDOW_ICON_SIZES)
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(sizes.size(), static_cast<qsizetype>(std::size(WINDOW_ICON_SIZES)));
}

}  // namespace
