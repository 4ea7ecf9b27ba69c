// Runs the built series checker on small series files and on the examples.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CheckRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string quoted(const std::string& text)
{
    std::string q = "'";
    for (char c : text) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> splitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

void expectRun(const CheckRun& r, int status, const std::string& out, const std::string& err)
{
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, err);
}

class SeriesCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarmelik-check-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }

    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& text)
    {
        fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the checker with the given arguments, already quoted for the shell.
    CheckRun run(const std::string& arguments)
    {
        fs::path out = dir / "stdout.txt";
        fs::path err = dir / "stderr.txt";
        std::string command = quoted(TARMELIK_CHECK) + " " + arguments + " >" + quoted(out.string()) + " 2>"
            + quoted(err.string());
        CheckRun result;
        int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readAll(out);
        result.err = readAll(err);
        return result;
    }

    CheckRun check(const std::string& series) { return run(quoted(write("sari.rvk", series).string())); }

    fs::path dir;
};

TEST_F(SeriesCheckTest, PrintsHeaderRowsAndOneRowPerVariant)
{
    expectRun(check("[Ruvask]\n"
                       "RuvaskNimi = Proov\n"
                       "[Kysimused]\n"
                       "m = 0, \"Mass \\im\\n\", m, kg, 0, 0, #1\n"
                       "v = 0, \"Kiirus\", , \"m/s\", 0, 0, #2\n"
                       "E = 1, \"Energia\", \"E\\ak\", J, 3, 3, m*v^2/2\n"
                       "p = 2, \"Impulss\", \"p, v\", \"kg·m/s\", 1, 2, m*v\n"
                       "[Andmed]\n"
                       "2, 3 ; esimene\n"
                       "1500, 20\n"),
        0,
        "Nr.\t\t\t1.\t2.\n"
        "\tm\t\tE\\ak\tp, v\n"
        "\tkg\tm/s\tJ\tkg·m/s\n"
        "1.\t2.00\t3.00\t9.00e0\t6.0e0\n"
        "2.\t1500\t20.0\t300e3\t3.0e4\n",
        "");
}

// The table shows what the program shows right after loading: variant 1 is
// selected once before the rows are built, and a line that refers to a later
// line reads that line's value from the selection before.
TEST_F(SeriesCheckTest, LaterLineReadsValueOfPreviousSelection)
{
    expectRun(check("[Kysimused]\n"
                    "a = 1, \"Eelmine\", a, , 0, 3, b\n"
                    "b = 0, \"Antud\", b, , 0, 3, #1\n"
                    "[Andmed]\n"
                    "10\n"
                    "20\n"
                    "30\n"),
        0,
        "Nr.\t1.\t\n"
        "\ta\tb\n"
        "\t\t\n"
        "1.\t10.0\t10.0\n"
        "2.\t10.0\t20.0\n"
        "3.\t20.0\t30.0\n",
        "");
}

TEST_F(SeriesCheckTest, AnswerCellsFollowTheAnswerFields)
{
    struct Case {
        const char* line;
        const char* cell;
    };
    const Case cases[] = {
        {"x = 1, t, , , 0, 3, 12345", "12300"},
        {"x = 1, t, , , 1, 3, 12345", "1.23e4"},
        {"x = 1, t, , , 3, 3, 12345", "12.3e3"},
        {"x = 1, t, , , -1, 3, 1234.5", "1230"},
        {"x = 1, t, , , 3, 3, 0", "0"},        // no exponent text for zero
        {"x = 1, t, , , 1, 3, 1/0", "VIGA!"},  // a failed value is no load failure
        {"x = 1, t, , , 1, -1, 5", ""},        // the wide edit shows no answer
        {"x = 1, t, , , 1, -2, 5", ""},        // no edits at all
        {"x = 1, t, , , 0, 0, 2/3", "0.667"},  // digits 0: the setting's 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CheckRun r = check(std::string("[Kysimused]\n") + c.line + "\n[Andmed]\n1\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        std::vector<std::string> lines = splitLines(r.out);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[3], std::string("1.\t") + c.cell);
    }
}

// A series that would not load prints nothing on standard output and every
// fault on standard error, each message as its box shows it: caption, text
// and a blank line.
TEST_F(SeriesCheckTest, EveryFaultIsReported)
{
    struct Case {
        const char* name;
        const char* series;
        const char* err;
    };
    const Case cases[] = {
        {"faulty lines",
         "[Kysimused]\n"
         "a = 1, \"Hea\", a, , 0, 3, 2\n"
         "  ilma võrdusmärgita, 3\n"
         "b = 2, \"Valemita\", b, , 0, 3,\n"
         "c = 3, \"Ka valemita\"\n"
         "[Andmed]\n"
         "1\n",
         "Andmed vigased\nMingi viga on andmete reas:\n\nilma võrdusmärgita, 3\n\n"
         "Andmed vigased\nMingi viga on andmete reas:\n\nb = 2, \"Valemita\", b, , 0, 3,\n\n"
         "Andmed vigased\nMingi viga on andmete reas:\n\nc = 3, \"Ka valemita\"\n\n"},
        // The program stops at the first formula; the checker goes on.
        {"faulty formulas",
         "[Kysimused]\n"
         "a = 1, t, , , 0, 3, b+\n"
         "b = 2, t, , , 0, 3, (a\n"
         "c = 3, t, , , 0, 3, a*b\n"
         "d = 4, t, , , 0, 3, 2(3)\n"
         "[Andmed]\n"
         "1\n",
         "Valem vigane\nVale mark\n\nValem:\nb+\n\n"
         "Valem vigane\nSulud ei klapi\n\nValem:\n(a\n\n"
         "Valem vigane\nVale mark\nTehtemark vale\n\nValem:\n2(3)\n\n"},
        // Lines first, as they are read; then the formulas of the lines that have one.
        {"faulty line and formula",
         "[Kysimused]\n"
         "a = 1, t, , , 0, 3, nimeta\n"
         "vigane rida\n",
         "Andmed vigased\nMingi viga on andmete reas:\n\nvigane rida\n\n"
         "Valem vigane\nVigane muutuja\n\nValem:\nnimeta\n\n"},
        // The program fails such a line without a word; the checker says why.
        {"negative number",
         "[Kysimused]\n"
         "a = -1, \"Peidetud\", a, , 0, 3, 2\n"
         "[Andmed]\n"
         "1\n",
         "Andmed vigased\nKüsimuse number ei tohi olla negatiivne:\n\na = -1, \"Peidetud\", a, , 0, 3, 2\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(check(c.series), 1, "", c.err);
    }
}

TEST_F(SeriesCheckTest, MoreThan64DataLinesKeepsTheFirst64)
{
    std::string series = "[Kysimused]\nx = 1, t, , , 0, 3, #1\n[Andmed]\n";
    for (int i = 1; i <= 70; ++i)
        series += std::to_string(i) + "\n";
    CheckRun r = check(series);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Liiga palju variante\nAndmeridu on 70, tabelisse mahub 64. Arvesse lähevad 64 esimest.\n\n");
    std::vector<std::string> lines = splitLines(r.out);
    ASSERT_EQ(lines.size(), 3u + 64u);
    EXPECT_EQ(lines.back(), "64.\t64.0");
}

TEST_F(SeriesCheckTest, SeriesWithoutQuestionsOrVariants)
{
    struct Case {
        const char* name;
        const char* series;
        const char* out;
    };
    const Case cases[] = {
        {"empty file", "", "Nr.\n\n\n"},
        {"name only", "[Ruvask]\nRuvaskNimi = Test\n", "Nr.\n\n\n"},
        {"no variants", "[Kysimused]\nx = 1, t, x, m, 0, 3, 2\n", "Nr.\t1.\n\tx\n\tm\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(check(c.series), 0, c.out, "");
    }
}

TEST_F(SeriesCheckTest, UnreadableFileOrWrongCall)
{
    const std::string missing = (dir / "puudub.rvk").string();
    const std::string good = write("hea.rvk", "").string();
    const std::string usage = "Kasutus: tarmelik-check SARI.rvk\n";
    struct Case {
        const char* name;
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {"missing file", quoted(missing), "Avame ruvask\nFaili ei saa lugeda:\n\n" + missing + "\n\n"},
        {"directory", quoted(dir.string()), "Avame ruvask\nFaili ei saa lugeda:\n\n" + dir.string() + "\n\n"},
        {"no argument", "", usage},
        {"two arguments", quoted(good) + " " + quoted(good), usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(run(c.arguments), 2, "", c.err);
    }
}

// The examples must load, with every variant computable.
TEST_F(SeriesCheckTest, ExamplesLoadWithoutErrors)
{
    int examples = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TARMELIK_SOURCE_DIR) / "examples")) {
        if (entry.path().extension() != ".rvk")
            continue;
        ++examples;
        SCOPED_TRACE(entry.path().filename().string());
        CheckRun r = run(quoted(entry.path().string()));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.find("VIGA!"), std::string::npos);
        std::vector<std::string> lines = splitLines(r.out);
        ASSERT_GE(lines.size(), 3u + 12u);
        std::size_t columns = splitCells(lines[0]).size();
        for (std::size_t i = 3; i < lines.size(); ++i) {
            std::vector<std::string> cells = splitCells(lines[i]);
            EXPECT_EQ(cells.size(), columns);
            EXPECT_EQ(cells[0], std::to_string(i - 2) + ".");
        }
    }
    EXPECT_GE(examples, 3);
}

// Worked out by hand: m = 1200 kg, v0 = 5 m/s, a = 2 m/s², t = 6 s.
TEST_F(SeriesCheckTest, MechanicsExampleFirstVariant)
{
    CheckRun r = run(quoted(std::string(TARMELIK_SOURCE_DIR) + "/examples/mehaanika.rvk"));
    std::vector<std::string> lines = splitLines(r.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "1.\t1200\t5.00\t2.00\t6.00\t17.0\t66\t11.0\t2400\t14400\t173e3\t1.58e5\t1.58e5\t26e3\t14.7");
}

// A pipe, a FIFO with a writer and standard input read each byte once and
// give exactly what the file gives: messages, table and exit status. The
// series is larger than a pipe holds and has over-long lines, so that how
// the bytes arrive would show.
TEST_F(SeriesCheckTest, PipeFifoAndStandardInputReadAsTheFile)
{
    std::string series = readAll(fs::path(TARMELIK_SOURCE_DIR) / "examples" / "mehaanika.rvk");
    for (int i = 0; i < 2000; ++i)
        series += "; " + std::string(40, 'k') + " " + std::to_string(i) + "\n";
    series += "[Kysimused]\nq = 20, \"" + std::string(5000, 'p') + "\", q, m, 0, 3, 2*m\n";
    series += "viga ilma võrdusmärgita\n";
    const std::string file = quoted(write("sari.rvk", series).string());
    const CheckRun expected = run(file);
    ASSERT_EQ(expected.status, 1);
    ASSERT_NE(expected.err, "");

    const std::string fifo = (dir / "toru.rvk").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A shell line whose last command is the checker, its output caught.
    auto runLine = [&](const std::string& line) {
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        const int raw = std::system(("(" + line + ") >" + quoted(out.string()) + " 2>" + quoted(err.string())).c_str());
        return CheckRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err)};
    };
    const std::string checker = quoted(TARMELIK_CHECK);
    struct Case {
        const char* name;
        std::string line;
    } cases[] = {
        {"standard input", checker + " - <" + file},
        {"a pipe on standard input", "cat " + file + " | " + checker + " -"},
        {"a pipe by its name", "cat " + file + " | " + checker + " /dev/stdin"},
        {"a FIFO with a writer", "cat " + file + " >" + quoted(fifo) + " & " + checker + " " + quoted(fifo)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(runLine(c.line), expected.status, expected.out, expected.err);
    }

    const std::string good =
        quoted(write("hea.rvk", readAll(fs::path(TARMELIK_SOURCE_DIR) / "examples" / "optika.rvk")).string());
    const CheckRun table = run(good);
    ASSERT_EQ(table.status, 0);
    expectRun(runLine("cat " + good + " | " + checker + " -"), 0, table.out, "");
}

}  // namespace
