// Opening the answers table in the program itself: the largest series loaded
// into a real main window on the offscreen platform, and the table built,
// measured and laid out as the menu command does it.
#include "bench/Benchmarks.h"

#if TARMELIK_BENCH_UI

#include "app/MainWindow.h"
#include "app/Program.h"
#include "bench/TempDir.h"
#include "data/LabelMarkup.h"
#include "elements/ComboBoxElement.h"
#include "formula/VariantSweep.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"
#include "questions/HeaderPanel.h"
#include "questions/TextLabel.h"
#include "resources/ProgramResources.h"
#include "table/AnswersTable.h"
#include "table/TableRow.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

int argumentCount = 1;
char programName[] = "tarmelik-bench";
char* arguments[] = {programName, nullptr};

// What the open dialog answers; the largest series unless a benchmark opens another.
std::string openDialogPath;

// The program started once, with the largest series loaded; null when it would not load.
// The print dialog answers with a PDF file beside the series.
MainWindow* startProgram(const std::string& seriesPath)
{
    // No display is needed, and none is wanted in the middle of a measurement.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    instanceHandle = StartPlatform(argumentCount, arguments);
    RegisterProgramResources();
    registerMainWindowClass();
    openDialogPath = seriesPath;
    platform::test::SetModalHandler([seriesPath](const platform::test::ModalRequest& request) {
        platform::test::ModalReply reply;
        reply.path = openDialogPath;
        if (request.kind == platform::test::ModalKind::PrintDialog)
            reply.path = seriesPath + ".pdf";
        reply.cancel = request.kind != platform::test::ModalKind::OpenFile &&
                       request.kind != platform::test::ModalKind::PrintDialog;
        return reply;
    });
    if (!createMainWindow(SW_SHOWNORMAL))
        return nullptr;
    platform::test::ProcessPendingMessages();
    MainWindow* window = mainWindow;
    if (window == nullptr || window->variantTable() == nullptr)
        return nullptr;
    MoveWindow(window->windowHandle(), 0, 0, 800, 600, TRUE);
    platform::test::ProcessPendingMessages();
    return window;
}

// One program for every benchmark of the group: the platform starts once.
MainWindow* programWithLargestSeries(const std::string& seriesPath)
{
    static MainWindow* const window = startProgram(seriesPath);
    return window;
}

const HeaderPanel* headerOf(const MainWindow& window)
{
    for (Element* child = window.firstChild(); child != nullptr; child = child->nextSibling()) {
        if (child->kind() == KIND_HEADER_PANEL)
            return static_cast<const HeaderPanel*>(child);
    }
    return nullptr;
}

// The list's choice, the recomputing and the paint that shows it; a function of its own,
// so that callgrind counts its instructions apart (--toggle-collect=*chooseVariant*).
[[gnu::noinline]] void chooseVariant(HWND combo, int variant)
{
    platform::test::ChooseComboItem(combo, variant - 1);
    platform::test::ProcessPendingMessages();
}

// A stretch of a cell's text in one style: raised and lowered runs are smaller.
struct PeerRun {
    QString text;
    bool italic = false;
    bool small = false;
    bool lowered = false;
};
using PeerCell = std::vector<PeerRun>;
using PeerRows = std::vector<std::vector<PeerCell>>;

// The runs of the open table's cells, row by row.
PeerRows cellRuns(const AnswersTable& table)
{
    PeerRows rows;
    for (Element* child = table.firstChild(); child != nullptr; child = child->nextSibling()) {
        if (child->kind() != KIND_TABLE_ROW)
            continue;
        const auto* row = static_cast<const TableRow*>(child);
        std::vector<PeerCell>& cells = rows.emplace_back();
        for (int k = 0; k < row->cellCount(); ++k) {
            PeerCell& cell = cells.emplace_back();
            LabelRuns runs(row->cell(k)->text());
            LabelRun run;
            while (runs.next(run)) {
                cell.push_back({QString::fromUtf8(run.text, run.length), (run.style & STYLE_ITALIC) != 0,
                                (run.style & (STYLE_SUPERSCRIPT | STYLE_SUBSCRIPT)) != 0,
                                (run.style & STYLE_SUBSCRIPT) != 0});
            }
        }
    }
    return rows;
}

// The cells' whole texts, for the table widget.
QString wholeText(const PeerCell& cell)
{
    QString text;
    for (const PeerRun& run : cell)
        text += run.text;
    return text;
}

// The table's cells, read once from the program's own table.
const PeerRows& largestTableRuns(MainWindow& window)
{
    static const PeerRows runs = [&window] {
        window.toggleAnswersTable();
        PeerRows read = cellRuns(*static_cast<AnswersTable*>(window.answersTable()));
        window.toggleAnswersTable();
        platform::test::ProcessPendingMessages();
        return read;
    }();
    return runs;
}

// The face the program's labels are drawn in, at the given points on a device of dpi dots per inch.
QFont labelFont(int dpi, int points = 12, bool italic = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(MulDiv(points, dpi, 72));
    font.setItalic(italic);
    return font;
}

// What a plain Qt program does to print the same cells: A4 at 300 dpi with 10 mm margins,
// columns as wide as their widest cell, bands of rows and parts of columns that fit the page,
// each page with the header rows and column 0; a cell drawn run by run, raised and lowered
// runs in the smaller size.
void printWithQt(const PeerRows& rows, const QString& path)
{
    constexpr int DPI = 300;
    constexpr int HEADER = 3;
    QPdfWriter writer(path);
    writer.setResolution(DPI);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    // Upright and italic, full and smaller size.
    const std::array<QFont, 4> fonts = {labelFont(DPI), labelFont(DPI, 8), labelFont(DPI, 12, true),
                                        labelFont(DPI, 8, true)};
    std::vector<QFontMetrics> metrics;
    for (const QFont& font : fonts)
        metrics.emplace_back(font, &writer);
    const auto fontOf = [](const PeerRun& run) { return (run.italic ? 2 : 0) + (run.small ? 1 : 0); };
    const auto widthOf = [&](const PeerCell& cell) {
        int width = 0;
        for (const PeerRun& run : cell)
            width += metrics[static_cast<std::size_t>(fontOf(run))].horizontalAdvance(run.text);
        return width;
    };
    const int margin = MulDiv(DPI, 100, 254);
    const int gap = MulDiv(DPI, 12 * 30, 3048);
    const int rowGap = MulDiv(DPI, 10, 254);
    const int drop = MulDiv(4, DPI, 72);
    const int right = writer.width() - margin;
    const int bottom = writer.height() - margin;
    const int lineHeight = metrics[0].height() + rowGap;
    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    std::vector<int> widths(columns, 0);
    std::vector<std::vector<int>> cellWidths;
    for (const auto& row : rows) {
        std::vector<int>& measured = cellWidths.emplace_back();
        for (std::size_t k = 0; k < row.size(); ++k) {
            measured.push_back(widthOf(row[k]));
            widths[k] = std::max(widths[k], measured.back());
        }
    }
    // Parts of columns: each starts after column 0.
    std::vector<std::size_t> partStarts{1};
    for (int x = margin + widths[0] + 2 * gap, k = 1; k < static_cast<int>(columns); ++k) {
        if (x + widths[k] > right && k != static_cast<int>(partStarts.back())) {
            partStarts.push_back(k);
            x = margin + widths[0] + 2 * gap;
        }
        x += widths[k] + gap;
    }
    partStarts.push_back(columns);
    const auto drawCell = [&](const PeerCell& cell, int x, int y) {
        for (const PeerRun& run : cell) {
            const std::size_t f = static_cast<std::size_t>(fontOf(run));
            painter.setFont(fonts[f]);
            painter.drawText(x, y + (run.lowered ? drop : 0) + metrics[f].ascent(), run.text);
            x += metrics[f].horizontalAdvance(run.text);
        }
    };
    const int bandRows = std::max(1, (bottom - margin - (HEADER + 1) * lineHeight) / lineHeight);
    bool first = true;
    for (std::size_t band = HEADER; band < rows.size(); band += static_cast<std::size_t>(bandRows)) {
        for (std::size_t part = 0; part + 1 < partStarts.size(); ++part) {
            if (!first)
                writer.newPage();
            first = false;
            const auto drawRow = [&](std::size_t r, int y) {
                const std::vector<PeerCell>& row = rows[r];
                drawCell(row[0], margin, y);
                int x = margin + widths[0] + 2 * gap;
                for (std::size_t k = partStarts[part]; k < partStarts[part + 1] && k < row.size(); ++k) {
                    drawCell(row[k], x + widths[k] - cellWidths[r][k], y);
                    x += widths[k] + gap;
                }
            };
            int y = margin;
            for (std::size_t h = 0; h < HEADER; ++h, y += lineHeight)
                drawRow(h, y);
            const std::size_t end = std::min(rows.size(), band + static_cast<std::size_t>(bandRows));
            for (std::size_t r = band; r < end; ++r, y += lineHeight)
                drawRow(r, y);
        }
    }
}

}  // namespace

void registerAnswersTableBenchmarks()
{
    auto dir = std::make_shared<TempDir>();
    const std::string seriesPath = dir->write("suur.rvk", largestSeriesText());
    benchmark::RegisterBenchmark("AnswersTable/250x64/Open", [dir, seriesPath](benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        for (auto _ : state) {
            // The menu command: the table built from every variant, measured and laid out.
            window->toggleAnswersTable();
            state.PauseTiming();
            if (window->answersTable() == nullptr)
                state.SkipWithError("the table did not open");
            window->toggleAnswersTable();
            platform::test::ProcessPendingMessages();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);
    // The peer: a QTableWidget with the same cell texts in the same font, its columns fitted.
    benchmark::RegisterBenchmark("AnswersTablePeer/250x64/Open", [dir, seriesPath](benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        const auto& rows = largestTableRuns(*window);
        const int columns = static_cast<int>(rows.front().size());
        for (auto _ : state) {
            QTableWidget widget(static_cast<int>(rows.size()), columns);
            widget.setFont(labelFont(96));
            widget.resize(800, 600);
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                const auto& row = rows[static_cast<std::size_t>(r)];
                for (int k = 0; k < static_cast<int>(row.size()); ++k)
                    widget.setItem(r, k, new QTableWidgetItem(wholeText(row[static_cast<std::size_t>(k)])));
            }
            widget.resizeColumnsToContents();
            benchmark::DoNotOptimize(widget.columnWidth(columns - 1));
        }
    })->Unit(benchmark::kMillisecond);
    // Printing the open table to a PDF file, as the menu command does.
    benchmark::RegisterBenchmark("PrintTable/250x64", [dir, seriesPath](benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        window->toggleAnswersTable();
        platform::test::ProcessPendingMessages();
        for (auto _ : state)
            SendMessage(window->windowHandle(), WM_COMMAND, CMD_PRINT, 0);
        window->toggleAnswersTable();
        platform::test::ProcessPendingMessages();
    })->Unit(benchmark::kMillisecond);
    // The peer: the same cells drawn with QPdfWriter and QPainter.
    benchmark::RegisterBenchmark("PrintTablePeer/250x64", [dir, seriesPath](benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        const auto& rows = largestTableRuns(*window);
        const QString path = QString::fromStdString(seriesPath + ".peer.pdf");
        for (auto _ : state)
            printWithQt(rows, path);
    })->Unit(benchmark::kMillisecond);
    // A series of n questions, each with a field and a mark, in two variants: loaded through the
    // open command, and the variant changed through the variant list, as a user does both.
    for (int questions : {1000, 3000, 10000}) {
        std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
        for (int i = 1; i <= questions; ++i)
            text += "q" + std::to_string(i) + "=" + std::to_string(i) + ",K\xc3\xbcsimus,q,kg,0,0,m+#1\n";
        text += "[Andmed]\n2\n3\n";
        const std::string path = dir->write(("pikk" + std::to_string(questions) + ".rvk").c_str(), text);
        const std::string name = "QuestionView/" + std::to_string(questions);
        benchmark::RegisterBenchmark((name + "/Open").c_str(), [dir, seriesPath, path,
                                                                questions](benchmark::State& state) {
            MainWindow* window = programWithLargestSeries(seriesPath);
            if (window == nullptr) {
                state.SkipWithError("the generated series does not load in the program");
                return;
            }
            openDialogPath = path;
            for (auto _ : state) {
                SendMessage(window->windowHandle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
                platform::test::ProcessPendingMessages();
            }
            state.counters["loaded"] = window->variantTable() != nullptr ? questions : 0;
            openDialogPath = seriesPath;
            SendMessage(window->windowHandle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
            platform::test::ProcessPendingMessages();
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/SelectVariant").c_str(), [dir, seriesPath,
                                                                         path](benchmark::State& state) {
            MainWindow* window = programWithLargestSeries(seriesPath);
            if (window == nullptr) {
                state.SkipWithError("the generated series does not load in the program");
                return;
            }
            openDialogPath = path;
            SendMessage(window->windowHandle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
            platform::test::ProcessPendingMessages();
            const HeaderPanel* header = headerOf(*window);
            if (header == nullptr) {
                state.SkipWithError("the series of many questions does not load");
            } else {
                const HWND combo = header->variantCombo()->window();
                int variant = 1;
                for (auto _ : state) {
                    variant = 3 - variant;
                    chooseVariant(combo, variant);
                }
                if (window->variantTable()->currentVariant() != variant)
                    state.SkipWithError("the variant did not change");
            }
            openDialogPath = seriesPath;
            SendMessage(window->windowHandle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
            platform::test::ProcessPendingMessages();
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("AnswersTable/250x64/Build", [dir, seriesPath](benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        // While the table is shown, the question view is hidden and new elements are not registered.
        window->toggleAnswersTable();
        for (auto _ : state) {
            // Every variant computed and every cell made, without measuring them.
            AnswersTable table(*window);
            table.create();
            benchmark::DoNotOptimize(table.firstRow());
        }
        window->toggleAnswersTable();
        platform::test::ProcessPendingMessages();
    })->Unit(benchmark::kMicrosecond);
    // The two ways of computing every variant: the formulas stepping on their own, and the
    // selection sent through the (hidden) question view, as the table once did.
    benchmark::RegisterBenchmark("AnswersTable/250x64/Sweep", [dir, seriesPath](benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        const int count = 64;
        for (auto _ : state) {
            VariantSweep sweep(window->formulaPool(), window->variantTable());
            sweep.start();
            for (int i = 1; i <= count; ++i)
                sweep.select(i);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AnswersTable/250x64/SelectThroughView", [dir, seriesPath](
                                                                              benchmark::State& state) {
        MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        window->toggleAnswersTable();
        for (auto _ : state) {
            for (int i = 1; i <= 64; ++i)
                window->handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(i), 0);
        }
        window->toggleAnswersTable();
        platform::test::ProcessPendingMessages();
    })->Unit(benchmark::kMicrosecond);
}

#else

void registerAnswersTableBenchmarks() {}

#endif
