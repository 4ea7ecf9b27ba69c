/*
 * Renders the class results as tab-separated text, CSV or an .xlsx workbook. classTableCells lays
 * out the table once and all three forms draw on it, so a column added there appears everywhere.
 * The workbook gets a second sheet with the share of right answers per question, and is produced
 * through WriteWholeFileBy, whose callback reports success as 0 and failure as an error number.
 */
#include "tools/check/ClassTable.h"

#include "data/CsvText.h"
#include "platform/Kernel.h"

#include <xlsxwriter.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// In characters, the unit worksheet_set_column uses; longer texts do not widen the column further.
constexpr double MAX_COLUMN_WIDTH = 60;

TableCell text(std::string value)
{
    return {std::move(value), false};
}

// The text form serves the TSV and CSV output, and the flag tells writeSheet to turn it back into
// a numeric cell.
TableCell number(int value)
{
    return {std::to_string(value), true};
}

// Characters, not bytes: "Õ" is one.
std::size_t characterCount(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "Õpilane" is 7
    // characters though it has 8 bytes.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The tab-separated form has no quoting, so a tab or line break inside a name would shift the
// columns or split the row. The CSV form quotes through csvField instead.
std::string oneLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Owns the libxlsxwriter workbook. workbook_close both writes the file and frees the workbook, so
// it may run only once: close() clears the pointer, and the destructor closes only a workbook
// still open, for instance after an exception. close() must not be called when get() is null.
class Workbook {
public:
    explicit Workbook(const std::string& path) : book_(workbook_new(path.c_str())) {}
    ~Workbook()
    {
        if (book_ != nullptr)
            workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }
    lxw_error close()
    {
        const lxw_error result = workbook_close(book_);
        book_ = nullptr;
        return result;
    }

private:
    lxw_workbook* book_;
};

void writeSheet(lxw_worksheet* sheet, const std::vector<std::vector<TableCell>>& cells, lxw_format* heading,
                const std::vector<lxw_format*>& columnFormats = {})
{
    std::vector<double> widths;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const TableCell& cell = cells[r][c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            // Row 0 is the heading and is written as text in any case. A column without a format
            // of its own gets nullptr, the library's default.
            lxw_format* format = r == 0 ? heading : c < columnFormats.size() ? columnFormats[c] : nullptr;
            if (cell.number && r > 0)
                worksheet_write_number(sheet, row, col, std::stod(cell.text), format);
            else
                worksheet_write_string(sheet, row, col, cell.text.c_str(), format);
            // Widths grow as cells are met, so the rows need not be equally long.
            if (widths.size() <= c)
                widths.resize(c + 1, 0);
            widths[c] = std::max(widths[c], static_cast<double>(characterCount(cell.text)));
        }
    }
    // Two characters of room are added to the longest text, up to the limit: 10 characters give a
    // width of 12, and 80 give 60.
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::min(widths[c] + 2, MAX_COLUMN_WIDTH), nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
}

}  // namespace

// Seven fixed columns, one for each question and the remark, so three questions make 11. Headings
// and row cells are listed separately and must be kept in the same order.
std::vector<std::vector<TableCell>> classTableCells(const ClassResults& results)
{
    const std::vector<ClassQuestion> questions = results.questions();
    std::vector<TableCell> names = {text("Õpilane"),  text("Klass"),   text("Variant"), text("Algus"),
                                    text("Esitatud"), text("Õigesti"), text("Küsimusi")};
    for (const ClassQuestion& q : questions)
        names.push_back(text(std::to_string(q.asked.number) + "."));
    names.push_back(text("Märkus"));
    std::vector<std::vector<TableCell>> cells = {names};
    for (const ClassRow& row : results.rows()) {
        std::vector<TableCell> line = {text(row.student), text(row.className), number(row.variant),
                                       text(row.started), text(row.handedIn),  number(row.right),
                                       number(row.total)};
        for (Verdict v : row.verdicts)
            line.push_back(text(verdictText(v)));
        line.push_back(text(rowRemark(row)));
        cells.push_back(std::move(line));
    }
    return cells;
}

std::string classTableTsv(const ClassResults& results)
{
    std::string out;
    for (const std::vector<TableCell>& line : classTableCells(results)) {
        for (std::size_t c = 0; c < line.size(); ++c)
            out += (c > 0 ? "\t" : "") + oneLine(line[c].text);
        out += '\n';
    }
    return out;
}

std::string classTableCsv(const ClassResults& results)
{
    // The byte order mark lets spreadsheet programs recognise the text as UTF-8. The semicolon
    // given to csvField must match the one put between fields, or a field containing it would not
    // be quoted.
    std::string out(UTF8_BOM);
    for (const std::vector<TableCell>& line : classTableCells(results)) {
        for (std::size_t c = 0; c < line.size(); ++c)
            out += (c > 0 ? ";" : "") + csvField(line[c].text, ';');
        out += "\r\n";
    }
    return out;
}

bool writeClassWorkbook(const ClassResults& results, const std::string& path, std::string& error)
{
    // Through a copy beside the target, as every file written for the user.
    std::string libraryError;
    // The callback can return only a number, so the library's own wording travels out through
    // libraryError.
    const int failure = WriteWholeFileBy(path.c_str(), [&](const char* copy) {
        Workbook book(copy);
        if (book.get() == nullptr) {
            libraryError = "faili ei saa luua";
            return EIO;
        }
        lxw_format* heading = workbook_add_format(book.get());
        format_set_bold(heading);
        lxw_format* share = workbook_add_format(book.get());
        format_set_num_format(share, "0%");

        writeSheet(workbook_add_worksheet(book.get(), "Tulemused"), classTableCells(results), heading);

        std::vector<std::vector<TableCell>> questions = {
            {text("Nr"), text("Küsimus"), text("Ühik"), text("Õigeid"), text("Osa õigeid")}};
        const int rows = static_cast<int>(results.rows().size());
        const std::vector<ClassQuestion> asked = results.questions();
        lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Küsimused");
        for (const ClassQuestion& q : asked)
            questions.push_back(
                {number(q.asked.number), text(q.asked.text), text(q.asked.units), number(q.right), text("")});
        writeSheet(sheet, questions, heading);
        // The share is a fraction shown as per cent, so that a spreadsheet reckons with it.
        for (std::size_t r = 1; r < questions.size(); ++r) {
            // Row r belongs to asked[r - 1] because of the heading row, and column 4 is the empty
            // cell left for the share. Three right out of four rows is stored as 0.75 and shown as
            // 75%. With no rows the cell stays empty and nothing is divided by zero.
            if (rows > 0)
                worksheet_write_number(sheet, static_cast<lxw_row_t>(r), 4,
                                       static_cast<double>(asked[r - 1].right) / rows, share);
        }
        // The file is written only at this point, so write errors show up here. Left to the
        // destructor, the result would be lost and the callback would have reported success
        // already.
        const lxw_error result = book.close();
        if (result != LXW_NO_ERROR) {
            libraryError = std::string("faili ei saa kirjutada (") + lxw_strerror(result) + ")";
            return EIO;
        }
        return 0;
    });
    if (failure == 0)
        return true;
    // An empty libraryError means that the failure came from WriteWholeFileBy itself, and the
    // error number is then put into words.
    error = !libraryError.empty() ? libraryError : FileErrorText(failure);
    return false;
}
