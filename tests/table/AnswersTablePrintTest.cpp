// Printing the answers table into PDF files through the scripted print
// dialog, read back with pdfinfo and pdftotext.
#include "PrintFixture.h"

#include "data/Settings.h"
#include "table/PageRuns.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>

namespace table_test {
namespace {

using namespace pdf_text;

// Whether a line of the page starts with the variant number n.
bool hasRow(const std::string& text, int n)
{
    // Only spaces may stand between the start of a line and the number, and a full stop and a
    // space must follow it. For n = 1, "  1. 5" matches, while "11. 5" and "1.00" do not. The
    // (^|\n) finds line starts inside the text whether or not ^ matches after a line break.
    return std::regex_search(text, std::regex("(^|\n) *" + std::to_string(n) + "\\. "));
}

// Adds the print command and a table that breaks both ways to the print fixture. The tests compare
// what the table says about its pages with what is read back from the PDF.
class TablePrintTest : public PrintTest {
protected:
    void print()
    {
        // SendMessage returns after the command is handled; whatever that left in the message
        // queue is worked off next, so the tests see the finished state.
        SendMessage(handle(), WM_COMMAND, CMD_PRINT, 0);
        test::ProcessPendingMessages();
    }

    // Many variants in a large font with long headings: two bands of rows and several parts of columns.
    void openLargeTable()
    {
        // The font size has to be set before the table is opened further down, since the column
        // widths and row heights follow from it.
        fontSize = 24;
        std::vector<std::string> lines = {"x=0,Arv,x,m,0,0,#1"};
        for (int q = 1; q <= 8; ++q) {
            lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",K,Pikk pealkiri " +
                            std::to_string(q) + ",m,0,3,x*" + std::to_string(q));
        }
        openTableOn(seriesWith(50, lines));
    }
};

TEST_F(TablePrintTest, ASmallTablePrintsOnePageWithTitleHeaderAndAnswers)
{
    openSeries(examplePath("mehaanika.rvk"));
    toggle();
    // The range reaches past the single page of this table, so the one page expected below also
    // shows that the end of the range is cut.
    pageRange(1, 5);
    print();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(table()->pageCount(), 1);
    EXPECT_EQ(pageCountOf(pdf()), 1);
    const std::string text = pageText(pdf(), 1);
    for (const char* expected : {"Mehaanika: kiirenev auto", "Nr.", "1.", "14.", "1200", "kg", "10."}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    // Variant 1: v = v0 + a t = 5 + 2 · 6.
    EXPECT_NE(text.find("17.0"), std::string::npos) << text;
}

TEST_F(TablePrintTest, PagesGoBandByBandAndRepeatTheHeaderAndColumnZero)
{
    openLargeTable();
    print();
    // Both counts are read after printing because they come from the layout made for the printer;
    // a table that has not been laid out for one reports no pages.
    const int across = table()->pagesAcross();
    const int down = table()->pagesDown();
    // With one part or one band, the checks on repeated headers and on first and last pages would
    // hold trivially.
    ASSERT_GE(across, 2);
    ASSERT_GE(down, 2);
    ASSERT_EQ(pageCountOf(pdf()), across * down);
    for (int page = 1; page <= across * down; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = pageText(pdf(), page);
        EXPECT_NE(text.find("Tabel"), std::string::npos);
        EXPECT_NE(text.find("Nr."), std::string::npos);
        // Pages run across a band before going down. With 3 parts and 2 bands, pages 1 to 3 hold
        // variant 1, and pages above 3 * (2 - 1) = 3, that is 4 to 6, hold variant 50.
        const bool firstBand = page <= across;
        EXPECT_EQ(hasRow(text, 1), firstBand) << text;
        EXPECT_EQ(hasRow(text, 50), page > across * (down - 1)) << text;
        // The first part holds the given quantity and the first question, the last part the last question.
        EXPECT_EQ(text.find("Pikk pealkiri 1") != std::string::npos, (page - 1) % across == 0);
        // (page - 1) % across is the index of the column part: with 3 parts, pages 3 and 6 give 2,
        // the last one. Eight questions keep the headings unambiguous, as a tenth would also
        // contain "Pikk pealkiri 1".
        EXPECT_EQ(text.find("Pikk pealkiri 8") != std::string::npos, (page - 1) % across == across - 1);
    }
}

TEST_F(TablePrintTest, ThePageRangeIsCutAtTheLastPage)
{
    openLargeTable();
    // Both ends of a range count from 1 and are included; pages is the number expected in the file
    // after cutting.
    struct Case {
        int from;
        int to;
        int pages;
    };
    print();
    EXPECT_EQ(printRangeName, "&Leheküljed");
    const int count = table()->pageCount();
    // Four pages or more make 2 to 3 a range strictly inside the table, with pages left out on
    // both sides.
    ASSERT_GE(count, 4);
    // With 4 pages, 2 to 1000 leaves pages 2, 3 and 4, which is count - 1; 4 to 9 leaves page 4
    // alone.
    const Case cases[] = {{2, 3, 2}, {2, 1000, count - 1}, {count, count + 5, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " … " + std::to_string(c.to));
        // The PDF of the previous print is removed first; otherwise a print that wrote nothing
        // could pass on the old file's page count.
        std::remove(pdf().c_str());
        pageRange(c.from, c.to);
        print();
        EXPECT_EQ(pageCountOf(pdf()), c.pages);
    }
    // A range that starts beyond the last page says so, before any file is asked for or written.
    std::remove(pdf().c_str());
    // Earlier messages are dropped so that the count and the index 0 below refer to this print
    // alone.
    messages.clear();
    pageRange(count + 1, count + 3);
    print();
    EXPECT_FALSE(std::ifstream(pdf()).good());
    // A fatal check, because messages[0] must not be read from an empty list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Trükkimine");
    EXPECT_EQ(messages[0].text,
              "Valitud lehekülgi ei ole: tabelis on " + std::to_string(count) + " lehekülge.");
    // The table is still there to print the pages that are.
    pageRange(count, count);
    print();
    EXPECT_EQ(pageCountOf(pdf()), 1);
}

TEST_F(TablePrintTest, ARangePastASinglePageSaysTheTableFitsOnOne)
{
    openSeriesText(givenAndQuestion(3));
    toggle();
    messages.clear();
    // The range starts after the only page, so cutting its end leaves nothing to print. The
    // message then has its own wording for a table of one page instead of giving a page count.
    pageRange(2, 2);
    print();
    EXPECT_FALSE(std::ifstream(pdf()).good());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Valitud lehekülgi ei ole: tabel mahub ühele leheküljele.");
}

TEST_F(TablePrintTest, TheTextStartsTenMillimetresFromThePaperEdge)
{
    openSeries(examplePath("mehaanika.rvk"));
    toggle();
    print();
    const std::vector<Word> words = wordsOf(pdf());
    ASSERT_FALSE(words.empty());
    // Both minimums start far beyond any position on the sheet, so the first word replaces them.
    // After the loop they are the left and top edges of the text as a whole.
    double left = 1e9;
    double top = 1e9;
    for (const Word& w : words) {
        left = std::min(left, w.xMin);
        top = std::min(top, w.yMin);
    }
    // 10 mm is 28.35 points; the glyphs' own side bearings and the line's leading may add a little.
    EXPECT_NEAR(left, 28.35, 1.5);
    EXPECT_NEAR(top, 28.35, 1.5);
    // A4 is 595 points wide: the right margin is the same 10 mm, so nothing passes 567 points.
    for (const Word& w : words)
        EXPECT_LE(w.xMax, 595.3 - 28.35 + 0.5) << w.text;
}

TEST_F(TablePrintTest, AllVariantsAndQuestionsAndPowersOfTenAreOnPaper)
{
    openTableOn(fullKey());
    print();
    const int pages = pageCountOf(pdf());
    ASSERT_EQ(pages, table()->pageCount());
    ASSERT_GE(table()->pagesAcross(), 2);
    ASSERT_GE(table()->pagesDown(), 2);
    // The pages are joined because the checks below ask whether something was printed at all, not
    // on which page.
    std::string all;
    for (int page = 1; page <= pages; ++page)
        all += pageText(pdf(), page);
    EXPECT_TRUE(hasRow(all, 64)) << all;
    EXPECT_TRUE(hasRow(all, 1));
    EXPECT_NE(all.find(" 45."), std::string::npos);
    // Variant 64 of a power-of-ten question: 64 000 = 6.40·10⁴; variant 1: 1.00·10³.
    EXPECT_NE(all.find("6.40·104"), std::string::npos) << all;
    // The raised exponent is read back from the PDF as an ordinary digit, so 10³ appears as "103"
    // and 10⁴ as "104".
    EXPECT_NE(all.find("1.00·103"), std::string::npos);
    // This text would appear if the exponent followed the mantissa directly, with the "·10"
    // between them lost.
    EXPECT_EQ(all.find("6.404"), std::string::npos);
}

TEST_F(TablePrintTest, AfterPrintingTheScreenShowsTheSameRowsAndColumns)
{
    // The small window leaves room to scroll both ways, so that printing has a scrolled position
    // to restore.
    resizeClient(640, 300);
    openSeries(examplePath("mehaanika.rvk"));
    toggle();
    scrollTable(WM_VSCROLL, SB_THUMBTRACK, 6);
    scrollTable(WM_HSCROLL, SB_THUMBTRACK, 2);
    ASSERT_EQ(table()->leftColumn(), 2);
    // Two lists filled in step: entry i of both belongs to the same row, cell or rule.
    struct Snapshot {
        std::vector<RECT> rects;
        std::vector<bool> hidden;
    };
    // Walks rows, then the cells of each row, then the column rule. The order is the same before
    // and after printing, so equal indices compare the same element.
    auto snapshot = [this] {
        Snapshot s;
        for (TableRow* row : rows()) {
            s.rects.push_back(row->rect());
            s.hidden.push_back(row->isHidden());
            for (VisualElement* cell : visualChildren(*row)) {
                s.rects.push_back(cell->rect());
                s.hidden.push_back(cell->isHidden());
            }
        }
        s.rects.push_back(table()->columnRule()->rect());
        s.hidden.push_back(table()->columnRule()->isHidden());
        return s;
    };
    const Snapshot before = snapshot();
    print();
    ASSERT_EQ(pageCountOf(pdf()), 1);
    // Cells scrolled out of view sideways are printed all the same.
    EXPECT_NE(pageText(pdf(), 1).find("1200"), std::string::npos);
    EXPECT_NE(pageText(pdf(), 1).find("3."), std::string::npos);
    EXPECT_EQ(table()->topRow(), 6);
    EXPECT_EQ(table()->leftColumn(), 2);
    EXPECT_EQ(GetScrollPos(handle(), SB_VERT), 6);
    EXPECT_EQ(GetScrollPos(handle(), SB_HORZ), 2);
    // The printer layout moves the same elements that the screen shows, so the screen layout must
    // be in force again, with the title, which the printer layout shows, hidden.
    EXPECT_TRUE(table()->laidOut());
    EXPECT_TRUE(table()->titleLabel()->isHidden());
    const Snapshot after = snapshot();
    ASSERT_EQ(after.rects.size(), before.rects.size());
    for (std::size_t i = 0; i < after.rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.rects[i].left, before.rects[i].left);
        EXPECT_EQ(after.rects[i].top, before.rects[i].top);
        EXPECT_EQ(after.rects[i].right, before.rects[i].right);
        EXPECT_EQ(after.rects[i].bottom, before.rects[i].bottom);
        EXPECT_EQ(after.hidden[i], before.hidden[i]);
    }
}

TEST_F(TablePrintTest, ACancelledDialogPrintsNothingAndChangesNothing)
{
    openSeries(examplePath("mehaanika.rvk"));
    toggle();
    // Row 3 is the first variant row, below the three header rows; its position would change if
    // the table were laid out for the printer.
    const int firstTop = table()->rowTop(3);
    printReply.cancel = true;
    print();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(std::ifstream(pdf()).good());
    EXPECT_EQ(table()->rowTop(3), firstTop);
    // Zero pages means that no printer layout was made at all, not merely that one was undone.
    EXPECT_EQ(table()->pageCount(), 0);
}

TEST_F(TablePrintTest, PrinterLayoutUsesMillimetreGapsAndMargins)
{
    openSeries(examplePath("mehaanika.rvk"));
    toggle();
    // The printer context the print command would get: a PDF at 300 pixels per inch.
    PRINTDLG request;
    request.lStructSize = 52;
    request.hwndOwner = handle();
    // With this flag PrintDlg hands back a device context that the caller owns and must release
    // with DeleteDC.
    request.Flags = PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&request));
    ASSERT_NE(request.hDC, nullptr);
    // The pixel values below depend on this resolution: 10 mm is 10 / 25.4 * 300 = 118, 3 mm is 35
    // and 1 mm is 12, each rounded.
    ASSERT_EQ(GetDeviceCaps(request.hDC, LOGPIXELSY), 300);
    const int pageWidth = GetDeviceCaps(request.hDC, HORZRES);
    table()->layoutForPrinter(request.hDC);
    DeleteDC(request.hDC);

    EXPECT_EQ(table()->titleLabel()->rect().top, 118);
    EXPECT_FALSE(table()->titleLabel()->isHidden());
    EXPECT_EQ(table()->columnLeft(0), 118);
    // Column 0 is set off by twice the 3 mm gap used between the columns after it.
    EXPECT_EQ(table()->columnLeft(1), table()->columnRight(0) + 2 * 35);
    EXPECT_EQ(table()->columnLeft(2), table()->columnRight(1) + 35);
    const std::vector<TableRow*> all = rows();
    // Likewise, the space below the title is twice the 1 mm that separates the header rows.
    EXPECT_EQ(table()->rowTop(0), table()->titleLabel()->rect().bottom + 2 * 12);
    EXPECT_EQ(table()->rowTop(1), all[0]->rect().bottom + 12);
    EXPECT_EQ(table()->pageCount(), 1);
    // The title is centred on the page.
    const RECT& title = table()->titleLabel()->rect();
    // For a centred title, left + right equals the page width. The sum doubles any shift, so a
    // difference of 2 allows the centre to be 1 pixel off.
    EXPECT_LE(std::abs((title.left + title.right) - pageWidth), 2) << pageWidth;
}

TEST_F(TablePrintTest, RowsThatDoNotFitStartTheNextBandUnderTheHeader)
{
    openLargeTable();
    PRINTDLG request;
    request.lStructSize = 52;
    request.Flags = PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&request));
    table()->layoutForPrinter(request.hDC);
    // The lowest position a row may reach: the page height less the 10 mm margin, read while the
    // device context still exists.
    const int pageBottom = GetDeviceCaps(request.hDC, VERTRES) - 118;
    DeleteDC(request.hDC);

    const std::vector<TableRow*> all = rows();
    const int bandTop = table()->rowTop(3);
    int bands = 1;
    for (int i = 4; i < table()->gridRows(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(all[i]->rect().bottom, pageBottom);
        // Row positions are relative to their page, so they grow within a band and fall back when
        // a new one starts. Such a row must stand exactly where row 3 does, which leaves the same
        // room for the header on every page.
        if (table()->rowTop(i) <= table()->rowTop(i - 1)) {
            EXPECT_EQ(table()->rowTop(i), bandTop);
            ++bands;
        }
    }
    EXPECT_EQ(bands, table()->pagesDown());
    EXPECT_GE(bands, 2);
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

// Printing into a file: the file dialog starts in the series' folder with the
// series' name, not in the folder the program was started from.
TEST_F(TablePrintTest, ThePdfIsProposedBesideTheSeriesWithItsName)
{
    std::filesystem::create_directories(directory / "sarjad");
    const struct {
        const char* name;
        std::string nameLine;
        // The first case expects ":" and "/" from the series name to become "-", as they cannot
        // stand in a file name; the second falls back on the name of the series file.
        std::string proposed;
    } cases[] = {
        {"named series", "[Ruvask]\nRuvaskNimi=Liikumine: 1/2\n", "Liikumine- 1-2.pdf"},
        {"series without a name", "", "kinemaatika.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            writeSeries("sarjad/kinemaatika.rvk",
                        c.nameLine + "[Kysimused]\nx=0,Arv,x,m,0,0,#1\ny=1,Kahekordne,y,m,0,3,2*x\n"
                                     "[Andmed]\n1\n2\n");
        openSeries(path);
        toggle();
        ASSERT_NE(table(), nullptr);
        std::vector<Request> asked;
        // A copy of the fixture's handler, which still answers the other dialogs, the print dialog
        // among them, and is put back after printing.
        const auto shared = answer;
        // The handler refers to locals of this loop pass, so it must be replaced again before the
        // pass ends.
        answer = [&](const Request& request) {
            if (request.kind != test::ModalKind::SaveFile)
                return shared(request);
            asked.push_back(request);
            Reply reply;
            reply.path = pdf();
            return reply;
        };
        printReply.path.clear();  // the dialog's PDF choice: the file is asked for when printing starts
        print();
        answer = shared;
        ASSERT_EQ(asked.size(), 1u);
        const std::string folder = (directory / "sarjad").string();
        EXPECT_EQ(asked[0].initialDir, folder);
        EXPECT_EQ(asked[0].text, folder + "/" + c.proposed);
        EXPECT_EQ(asked[0].owner, handle());
        EXPECT_EQ(pageCountOf(pdf()), 1);
        // Closes the table, so that the toggle() of the next case opens one instead of closing
        // this one.
        toggle();
    }
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

// Columns of one width: the parts of the columns share them evenly instead of
// leaving the last part a single column.
TEST_F(TablePrintTest, ColumnPartsAreBalanced)
{
    auto equalColumns = [](int count) {
        std::vector<std::string> lines;
        for (int q = 1; q <= count; ++q)
            lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",K,Pealkiri,m,0,3,#1*1000");
        return seriesWith(3, lines);
    };
    // The page edge is returned through a pointer because ASSERT_TRUE can only be used in a
    // function that returns void.
    auto layOut = [this](int* pageRight) {
        PRINTDLG request;
        request.lStructSize = 52;
        request.Flags = PD_RETURNDC;
        ASSERT_TRUE(PrintDlg(&request));
        table()->layoutForPrinter(request.hDC);
        *pageRight = GetDeviceCaps(request.hDC, HORZRES) - 118;
        DeleteDC(request.hDC);
    };
    // How many of these columns one part holds when filled up.
    openTableOn(equalColumns(3));
    int pageRight = 0;
    layOut(&pageRight);
    // The pitch is one column's width plus the gap after it. It is taken from columns 2 and 3
    // because the gap before column 1 is wider.
    const int pitch = table()->columnLeft(3) - table()->columnLeft(2);
    const int gap = pitch - (table()->columnRight(2) - table()->columnLeft(2));
    // n columns need n * pitch - gap, as no gap follows the last one; hence the gap is added
    // before dividing. With a pitch of 300, a gap of 35 and 2000 pixels of room, 2035 / 300 gives
    // 6 columns.
    const int full = (pageRight - table()->columnLeft(1) + gap) / pitch;
    ASSERT_GT(full, 3);
    toggle();

    // Filling each part up would leave a single column over in both cases. If 6 fit, 7 columns
    // should split 4 and 3 rather than 6 and 1, and 13 should split 5, 4 and 4.
    for (int count : {full + 1, 2 * full + 1}) {
        SCOPED_TRACE(count);
        openTableOn(equalColumns(count));
        layOut(&pageRight);
        const int parts = table()->pagesAcross();
        // Division rounded up: for 6 to a part, (7 + 5) / 6 = 2 and (13 + 5) / 6 = 3.
        EXPECT_EQ(parts, (count + full - 1) / full) << "no more parts than needed";
        std::vector<int> sizes;
        for (int a = 0; a < parts; ++a) {
            std::vector<int> lefts;
            for (int j = 0; j < table()->gridColumns(); ++j)
                lefts.push_back(table()->columnLeft(j));
            // findPageRun is given nothing but the left edges, so part a has to be recognisable
            // from them. The run ends before run.end, which makes its size end - begin.
            const PageRun run = findPageRun(lefts.data(), 0, table()->gridColumns(), a);
            sizes.push_back(run.end - run.begin - (a == 0 ? 1 : 0));  // column 0 apart
        }
        const auto [fewest, most] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_LE(*most - *fewest, 1) << "parts of " << ::testing::PrintToString(sizes);
        EXPECT_GT(*fewest, 1);
        for (int j = 1; j < table()->gridColumns(); ++j)
            EXPECT_LE(table()->columnRight(j), pageRight) << j;
        toggle();
    }
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

class PageSetupTest : public TablePrintTest {
protected:
    // count numbered questions with long headings over three variants.
    void openWideTable(int count)
    {
        fontSize = 20;
        std::vector<std::string> lines;
        for (int q = 1; q <= count; ++q)
            lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",K,Pikk pealkiri " +
                            std::to_string(q) + ",m,0,3,#1*" + std::to_string(q));
        openTableOn(seriesWith(3, lines));
    }

    // The pages of the table laid out on the sheet asked for.
    int pagesOn(int orientation, bool fit = false)
    {
        PRINTDLG request;
        request.lStructSize = 52;
        request.Flags = PD_RETURNDC;
        // EXPECT rather than ASSERT, since this method returns a value and a fatal check needs a
        // void function.
        EXPECT_TRUE(PrintDlg(&request));
        table()->layOutPages(request.hDC, orientation, fit);
        DeleteDC(request.hDC);
        return table()->pageCount();
    }

    std::string pageSize() { return run("pdfinfo '" + pdf() + "' 2>/dev/null | grep 'Page size'"); }
};

TEST_F(PageSetupTest, LandscapeIsChosenWhenItHalvesThePages)
{
    bool chosen = false;
    bool passedOver = false;
    for (int count : {3, 4, 5, 6, 7, 8, 12}) {
        SCOPED_TRACE(count);
        openWideTable(count);
        const int portrait = pagesOn(DMORIENT_PORTRAIT);
        const int landscape = pagesOn(DMORIENT_LANDSCAPE);
        // Orientation 0 leaves the choice to the table. It is laid out last of the three, so that
        // choseLandscape() below speaks of this layout.
        const int chosenPages = pagesOn(0);
        // Going from 2 pages to 1 counts as halving (2 <= 2); going from 3 to 2 does not (4 <= 3
        // is false).
        const bool halves = 2 * landscape <= portrait;
        EXPECT_EQ(table()->choseLandscape(), halves);
        EXPECT_EQ(chosenPages, halves ? landscape : portrait);
        // The two flags record that both outcomes occurred; without them the loop could pass while
        // testing one branch alone.
        chosen = chosen || halves;
        passedOver = passedOver || !halves;

        // On paper: the sheet the table chose, or the one asked for in the dialog.
        printReply.orientation = 0;
        print();
        EXPECT_EQ(pageCountOf(pdf()), chosenPages);
        const std::string automatic = pageSize();
        printReply.orientation = DMORIENT_PORTRAIT;
        print();
        EXPECT_EQ(pageCountOf(pdf()), portrait);
        const std::string upright = pageSize();
        // The page size lines are compared as text: they agree exactly when the table stayed
        // upright.
        EXPECT_EQ(automatic == upright, !halves) << automatic << upright;
        toggle();
    }
    EXPECT_TRUE(chosen) << "no case where landscape halves the pages";
    EXPECT_TRUE(passedOver) << "no case that stays upright";
}

TEST_F(PageSetupTest, FitToPageWidthPutsEveryColumnOnOnePage)
{
    openWideTable(12);
    // Without fitting, the table must need several pages and several column parts, or the single
    // part below would prove nothing.
    ASSERT_GT(pagesOn(DMORIENT_PORTRAIT), 1);
    ASSERT_GT(table()->pagesAcross(), 1);
    pagesOn(DMORIENT_PORTRAIT, true);
    EXPECT_EQ(table()->pagesAcross(), 1);
    printReply.orientation = DMORIENT_PORTRAIT;
    printReply.fitToWidth = true;
    print();
    EXPECT_EQ(pageCountOf(pdf()), 1);
    const std::string text = pageText(pdf(), 1);
    EXPECT_NE(text.find("12."), std::string::npos) << "the last column on the page";
    EXPECT_NE(text.find("Nr."), std::string::npos);
}

}  // namespace
}  // namespace table_test
