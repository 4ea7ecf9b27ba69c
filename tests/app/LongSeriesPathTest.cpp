// A series deep in folders opens by its whole path through the open command
// and the recent list; a path longer than the system opens is refused with a
// box, and the series shown stays.
#include "app/RecentSeries.h"
#include "questions/QuestionViewFixture.h"

#include <filesystem>
#include <string>

namespace questions_test {
namespace {

constexpr const char* DEEP_SERIES = "[Ruvask]\nRuvaskNimi=Sügaval\n"
                                    "[Kysimused]\n"
                                    "x=1,Esimene,x,m,0,3,#1\n"
                                    "[Andmed]\n4\n";

std::string deepSeriesWith(const std::string& from, const std::string& to)
{
    std::string text = DEEP_SERIES;
    text.replace(text.find(from), from.size(), to);
    return text;
}

class LongSeriesPathTest : public SeriesTest {
protected:
    // A folder under the program's whose path is at least length bytes long.
    std::filesystem::path deepFolder(std::size_t length) const
    {
        std::filesystem::path folder = directory;
        for (int i = 0; folder.string().size() < length; ++i)
            folder /= "kaust-" + std::to_string(i) + "-" + std::string(60, 'k');
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::string seriesIn(const std::filesystem::path& folder)
    {
        const std::filesystem::path path = folder / "ülesanne.rvk";
        std::ofstream(path, std::ios::binary) << DEEP_SERIES;
        return path.string();
    }
};

TEST_F(LongSeriesPathTest, ADeepFolderOpensByTheWholePath)
{
    // The last leaves room for the name within the system's 4095 bytes.
    for (const std::size_t length : {210u, 1010u, 3900u}) {
        SCOPED_TRACE(length);
        const std::string path = seriesIn(deepFolder(length));
        ASSERT_GT(path.size(), length);
        openSeries(path);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text);
        ASSERT_EQ(questionItems().size(), 1u) << "the series opened";
        EXPECT_EQ(windowText(handle()), "Sügaval – Tarmelik");
        EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "4.00");

        // The recent list keeps the whole path too: another series, then this one from the list.
        openSeries(writeSeries("lähedal.rvk", deepSeriesWith("Sügaval", "Lähedal")));
        ASSERT_EQ(windowText(handle()), "Lähedal – Tarmelik");
        SendMessage(handle(), WM_COMMAND, CMD_RECENT_FIRST + 1, 0);
        test::ProcessPendingMessages();
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text);
        EXPECT_EQ(windowText(handle()), "Sügaval – Tarmelik") << "reopened from the recent list";
        messages.clear();
    }
}

TEST_F(LongSeriesPathTest, APathLongerThanTheSystemOpensIsRefusedAndTheSeriesStays)
{
    const std::string shown = seriesIn(directory);
    openSeries(shown);
    ASSERT_EQ(questionItems().size(), 1u);
    messages.clear();

    // No system opens it, so it need not exist: the dialog's answer alone.
    const std::string tooLong = (directory / std::string(4100, 'p')).string() + ".rvk";
    openSeries(tooLong);
    ASSERT_EQ(messages.size(), 1u) << "a word, not a cut path";
    EXPECT_NE(messages[0].text.find("Faili tee on programmi jaoks liiga pikk"), std::string::npos);
    EXPECT_NE(messages[0].text.find(tooLong), std::string::npos) << "the whole path, as chosen";
    ASSERT_EQ(questionItems().size(), 1u) << "the series shown stays";
    EXPECT_EQ(windowText(handle()), "Sügaval – Tarmelik");
}

}  // namespace
}  // namespace questions_test
