// File → "Klassi tulemused…": the teacher chooses the students' records, the
// open series judges them again as the checker does, and a window of its own
// shows the class table with the commands that save it and print it.
#include "app/ClassResultsPrint.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SaveDialog.h"
#include "data/Fields.h"
#include "data/MessageSink.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "table/PrintRequest.h"
#include "tools/check/ClassResults.h"
#include "tools/check/ClassTable.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* RESULTS_DIALOG = "TULEMUSED";
constexpr const char* OPEN_CAPTION = "Klassi tulemused";
constexpr int SAVE_TABLE = 201;
constexpr int PRINT_TABLE = 202;
// Pairs of a caption and a pattern, each ended by a zero. The literal's own closing zero is the
// second of the two that end the list.
constexpr char RECORD_FILTER[] = "Tulemused (*.csv)\0*.csv\0Kõik failid (*.*)\0*.*\0";
constexpr char TABLE_FILTER[] = "Excel-tabel (*.xlsx)\0*.xlsx\0CSV-tabel (*.csv)\0*.csv\0";
constexpr std::size_t CHOSEN_FILES_SIZE = 256 * 1024;
constexpr int SHOWN_LINES = 40;  // the rest is in the saved and printed table
constexpr int LINE_UNITS = 9;
constexpr int DIALOG_WIDTH = 320;

// The results the open window shows, and the series' folder the table is
// proposed in; set while it is open.
const ClassResults* shownResults = nullptr;
// The dialog procedure reads these, as the DialogBox call passes it no parameter.
std::string shownFolder;

// The open dialog's answer: the folder and names, or one whole path.
std::vector<std::string> chosenFiles(const std::vector<char>& buffer)
{
    std::vector<std::string> parts;
    // Each part ends in a zero and an empty part ends the list. "/k", "a.csv", "b.csv" become
    // "/k/a.csv" and "/k/b.csv"; a single part is a whole path already and is returned as it
    // stands.
    for (std::size_t at = 0; at < buffer.size() && buffer[at] != '\0';) {
        std::string part(&buffer[at]);
        at += part.size() + 1;
        parts.push_back(std::move(part));
    }
    if (parts.size() <= 1)
        return parts;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back(parts[0] + "/" + parts[i]);
    return paths;
}

std::string fileName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the window says: a line per student, the refused files, the shares.
std::string summary(const ClassResults& results, int& lines)
{
    std::string text = "Tulemusi: " + std::to_string(results.rows().size()) + "\n";
    lines = 1;
    // Goes on counting past the limit, so that the ellipsis is added once. With 60 students and no
    // faults, the heading and 39 of them are shown, then "…"; lines reaches 62 and is cut to 41
    // below, which the dialog's height is reckoned from.
    const auto add = [&](const std::string& line) {
        if (lines < SHOWN_LINES)
            text += line + "\n";
        else if (lines == SHOWN_LINES)
            text += "…\n";
        ++lines;
    };
    for (const ClassRow& row : results.rows()) {
        const std::string remark = rowRemark(row);
        add(row.student + (row.className.empty() ? "" : " (" + row.className + ")") + ", variant " +
            std::to_string(row.variant) + ": " + std::to_string(row.right) + "/" + std::to_string(row.total) +
            " õige" + (remark.empty() ? "" : " – " + remark));
    }
    if (!results.faults().empty())
        add("Arvesse ei läinud:");
    for (const std::string& fault : results.faults())
        add("  " + fault);
    std::string shares = "Õigete osa:";
    const char* separator = " ";
    const int count = static_cast<int>(results.rows().size());
    for (const ClassQuestion& q : results.questions()) {
        // Whole per cent, rounded down: 2 right of 3 gives 66. Without records count is 0 and the
        // share is told as 0 instead of dividing by it.
        shares += separator + std::to_string(q.asked.number) + ". " +
                  std::to_string(count > 0 ? q.right * 100 / count : 0) + " %";
        separator = ", ";
    }
    add(shares);
    lines = std::min(lines, SHOWN_LINES + 1);
    return text;
}

DialogTemplate resultsDialog(const ClassResults& results)
{
    int lines = 0;
    const std::string text = summary(results, lines);
    // Stacked from the top: 12 lines make the text 112 units high, put the buttons at 128 and the
    // dialog's height at 150.
    const int textHeight = lines * LINE_UNITS + 4;
    const int buttonsTop = 10 + textHeight + 6;
    DialogTemplate dialog;
    dialog.caption = "Klassi tulemused – " + results.seriesName();
    dialog.width = DIALOG_WIDTH;
    dialog.height = buttonsTop + 22;
    dialog.style = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.items = {
        {"STATIC", text, -1, 10, 10, DIALOG_WIDTH - 20, textHeight, SS_LEFT},
        {"BUTTON", "&Salvesta tabelina…", SAVE_TABLE, 10, buttonsTop, 90, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"BUTTON", "&Trüki…", PRINT_TABLE, 106, buttonsTop, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
        {"BUTTON", "Sulge", IDCANCEL, DIALOG_WIDTH - 70, buttonsTop, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    };
    return dialog;
}

void tell(HWND owner, const std::string& text)
{
    MessageBox(owner, text.c_str(), OPEN_CAPTION, MB_ICONEXCLAMATION | MB_OK);
}

void saveTable(HWND dialog, const ClassResults& results)
{
    const std::optional<std::string> chosen =
        askSavePath({dialog, "tulemused.xlsx", shownFolder, TABLE_FILTER, "Salvesta tabelina", "xlsx"});
    if (!chosen)
        return;
    const std::string& path = *chosen;
    const char* file = path.c_str();
    // The path's ending picks the format, not the filter chosen in the dialog; any ending but
    // ".csv" gives a workbook. The length is tested first, because size() - 4 would wrap round for
    // a shorter path.
    const bool csv = path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
    std::string error;
    bool written = true;
    if (csv) {
        // One writer gives an error code, the other a text; both end up in error for the one
        // message below.
        const int failure = WriteWholeFile(file, classTableCsv(results));
        written = failure == 0;
        if (!written)
            error = FileErrorText(failure);
    } else {
        written = writeClassWorkbook(results, path, error);
    }
    if (!written)
        tell(dialog, "Tabelit ei saa salvestada:\n\n" + path + "\n\n" + error + ".");
}

void printTable(HWND dialog, const ClassResults& results)
{
    PrintRequest request(dialog, instanceHandle, 1, 1);
    if (!request.ask())
        return;
    // Kept in a variable because lpszDocName points into it, and the text must last until StartDoc
    // has read it.
    const std::string name = "Klassi tulemused – " + results.seriesName();
    DOCINFO info;
    info.lpszDocName = name.c_str();
    StartDoc(request.dc(), &info);
    printClassResults(request.dc(), results);
    EndDoc(request.dc());
}

BOOL resultsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        SetFocus(GetDlgItem(dialog, SAVE_TABLE));
        // FALSE because the focus was set here; TRUE would let the dialog put it on its own first
        // choice.
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        // Saving and printing leave the window open, so both can be done, in either order and
        // repeatedly.
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        else if (LOWORD(wParam) == SAVE_TABLE && shownResults != nullptr)
            saveTable(dialog, *shownResults);
        else if (LOWORD(wParam) == PRINT_TABLE && shownResults != nullptr)
            printTable(dialog, *shownResults);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void MainWindow::showClassResults()
{
    if (seriesPath_ == nullptr)
        return;
    const std::string series = seriesPath_;
    const std::size_t slash = series.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : series.substr(0, slash);
    // Zeros all through: the first says that no name is proposed, the later ones let chosenFiles
    // find the end of the list.
    std::vector<char> chosen(CHOSEN_FILES_SIZE, '\0');
    OPENFILENAME request;
    request.lStructSize = sizeof request;
    request.hwndOwner = windowHandle_;
    request.hInstance = instanceHandle;
    request.lpstrFilter = RECORD_FILTER;
    request.nFilterIndex = 1;
    request.lpstrFile = chosen.data();
    request.nMaxFile = static_cast<DWORD>(chosen.size());
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrTitle = "Klassi tulemused: valige õpilaste tulemuste failid";
    request.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    if (!GetOpenFileName(&request))
        return;
    const std::vector<std::string> records = chosenFiles(chosen);

    // The series as the file holds it now, judged without the question view.
    std::string bytes;
    const bool read = readSeriesBytes(series.c_str(), bytes);
    // Messages from the load are dropped, and the sink is put back right after it, before the
    // refusal below is told. A return between the two would leave later messages dropped as well.
    const MessageSink before = setMessageSink([](const Message&) {});
    auto check = std::make_unique<SeriesCheck>();
    const bool loads = read && check->load(series.c_str()) && check->readable() && check->shown();
    setMessageSink(before);
    // Set ahead of the refusal's return, so both ways out leave this window as the current owner.
    currentOwner = this;
    if (!loads) {
        tell(windowHandle_,
             "Seeria „" + fileName(series) +
                 "“ ei saa tulemuste hindamiseks laadida. Kontrollige seda käsuga tarmelik-check.");
        return;
    }
    ClassResults results(*check, bytes);
    // A record that is refused does not stop the others; it turns up among the faults.
    for (const std::string& record : records)
        results.addRecord(record);
    // Built after the records are in, since the text and the size of the window come from them,
    // and registered anew for each showing.
    RegisterDialogResource(RESULTS_DIALOG, resultsDialog(results));
    shownResults = &results;
    shownFolder = folder;
    DialogBox(instanceHandle, RESULTS_DIALOG, windowHandle_, resultsProcedure);
    // results dies with this call, so the pointer is taken back once DialogBox returns, which is
    // when the window is closed.
    shownResults = nullptr;
    shownFolder.clear();
}
