// Printing on a printer device context: the job behind StartDoc … EndDoc.
#pragma once

#include "platform/KernelPaths.h"
#include "platform/qt/DeviceContext.h"

#include <QString>

#include <memory>
#include <vector>

class QPrinter;

namespace platform::internal {

struct PrintJob {
    PrintJob();
    ~PrintJob();

    std::unique_ptr<QPrinter> printer;
    bool toPdf = false;    // the output file is asked for at StartDoc unless known
    int copies = 1;        // made here when the printer cannot make them itself
    HWND owner = nullptr;  // of the print dialog; owns the questions printing asks
    bool started = false;
    bool pageOpen = false;
    bool failed = false;  // the printer would not open; told once
    // A PDF file is written into a copy beside it, which replaces it only
    // whole: a full disk or a link under the name leaves the old file as it was.
    QString pdfPath;
    FileReplacement replacement;
    int pagesPrinted = 0;
    qreal scale = 1.0;                              // drawing scale on the sheet
    std::vector<std::vector<DrawOperation>> pages;  // kept only for copies made here
};

// A printer context drawing on printer; when the output is PDF and has no
// file name yet, StartDoc asks for one.
HDC NewPrinterContext(std::unique_ptr<QPrinter> printer, bool toPdf, int copies, HWND owner);
void KeepForCopies(PrintJob& job, DrawOperation operation);
// Ends a document still open, as DeleteDC does.
void FinishPrinting(HDC dc);

}  // namespace platform::internal
