// The main window carries the program's icon at every size it is drawn at,
// so that a title bar, a taskbar and a switcher each get a picture of their own.
#include "app/ProgramFixture.h"
#include "platform/qt/WindowObjects.h"
#include "resources/ProgramImages.h"

#include <QIcon>
#include <QWidget>

namespace {

class WindowIconTest : public ProgramTest {};

TEST_F(WindowIconTest, TheMainWindowHasTheIconAtEverySize)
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
    for (int size : PROGRAM_ICON_SIZES)
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(sizes.size(), static_cast<qsizetype>(std::size(PROGRAM_ICON_SIZES)));
}

}  // namespace
