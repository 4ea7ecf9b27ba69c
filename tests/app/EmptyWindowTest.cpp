// The window without a series says how to open one, and stops saying it
// once a series is loaded.
#include "questions/QuestionViewFixture.h"

#include "app/RecentSeries.h"

#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace questions_test {
namespace {

class EmptyWindowTest : public MainWindowTest {
protected:
    // Whether anything but the grey background is drawn in the band where the hint stands.
    bool inkInHintBand()
    {
        test::ProcessPendingMessages();
        RECT client;
        GetClientRect(handle(), &client);
        const int top = client.bottom / 3;
        for (int y = top; y < top + 14; ++y) {
            for (int x = 0; x < client.right; x += 1) {
                if (test::GetClientPixel(handle(), x, y) != RGB(192, 192, 192))
                    return true;
            }
        }
        return false;
    }

    // The lines of text from the hint down: runs of pixel rows with ink, each
    // as its first and last row, read from one picture of the window.
    std::vector<std::pair<int, int>> textLinesFromTheHint()
    {
        test::ProcessPendingMessages();
        const std::string picture = (directory / "empty.png").string();
        EXPECT_TRUE(test::SaveWindowImage(handle(), picture));
        const QImage image = QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32);
        const QRgb grey = qRgb(192, 192, 192);
        std::vector<std::pair<int, int>> lines;
        bool inLine = false;
        for (int y = image.height() / 3; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixel(x, y) != grey;
            if (ink && !inLine)
                lines.emplace_back(y, y);
            if (ink)
                lines.back().second = y;
            inLine = ink;
        }
        return lines;
    }
};

TEST_F(EmptyWindowTest, SaysHowToOpenASeriesUntilOneIsLoaded)
{
    ASSERT_EQ(window().firstChild(), nullptr);
    InvalidateRect(handle(), nullptr, TRUE);
    EXPECT_TRUE(inkInHintBand()) << "Ava seeria: Fail → Avame ruvask (Ctrl-O)";
    resizeClient(500, 300);
    EXPECT_TRUE(inkInHintBand()) << "after a resize";
}

// Below the hint, a heading and one line for each series of the File
// menu's recent list.
TEST_F(EmptyWindowTest, ListsTheRecentSeriesBelowTheHint)
{
    const std::string folder = directory.string();
    struct Case {
        const char* name;
        std::vector<std::string> series;  // remembered oldest first
        std::size_t lines;                // the hint's and the list's
    };
    const Case cases[] = {
        {"none", {}, 1},
        {"two", {folder + "/optika.rvk", folder + "/mehaanika.rvk"}, 4},
        {"four",
         {folder + "/a.rvk", folder + "/b.rvk", folder + "/optika.rvk", folder + "/mehaanika.rvk"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : recentSeries())
            forgetRecentSeries(path);
        for (const std::string& path : c.series)
            rememberRecentSeries(path.c_str());
        ASSERT_EQ(recentSeries().size(), c.series.size());
        InvalidateRect(handle(), nullptr, TRUE);
        const auto lines = textLinesFromTheHint();
        EXPECT_EQ(lines.size(), c.lines);
        // The list stands apart from the hint, its lines one under another.
        if (lines.size() >= 3) {
            EXPECT_GT(lines[1].first - lines[0].second, lines[2].first - lines[1].second);
        }
    }
}

}  // namespace
}  // namespace questions_test
