// The document calls on a printer context. The first StartPage opens the
// printer, so a document without pages prints nothing and writes no file.
#include "platform/qt/Print.h"

#include "platform/Dialogs.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/PrintDialog.h"

#include <QPainter>
#include <QPrinter>

namespace platform::internal {

namespace {

constexpr int SP_ERROR = -1;
constexpr int DONE = 1;

// Null both for a null context and for one without a print job, so the entry points below reject
// either with a single test.
PrintJob* jobOf(HDC dc)
{
    return dc != nullptr ? dc->print.get() : nullptr;
}

// Opens the printer on the first page and moves to a new sheet on the others.
bool beginSheet(HDC dc, PrintJob& job)
{
    // A painter exists once the first sheet is open. QPrinter starts on a sheet of its own, so
    // newPage is needed only from the second page on.
    if (PainterOf(dc) != nullptr)
        return job.printer->newPage();
    // StartDoc does not clear this flag, so a later StartPage on the same context fails here
    // without repeating the message.
    if (job.failed)
        return false;
    AttachSurface(dc, job.printer.get(), {}, nullptr, job.scale);
    if (PainterOf(dc)->isActive())
        return true;
    DetachSurface(dc);
    job.failed = true;
    const std::string text = BytesFromText(
        job.toPdf ? QStringLiteral("Faili „%1” ei saa kirjutada.").arg(job.printer->outputFileName())
                  : QStringLiteral("Printer „%1” ei ole kasutatav.").arg(job.printer->printerName()));
    MessageBox(job.owner, text.c_str(), "Trükkimine", MB_ICONEXCLAMATION);
    return false;
}

// Copies the printer cannot make are drawn again from the kept pages.
void printCopies(HDC dc, PrintJob& job)
{
    // Copy 0 went out while the document was being drawn. With copies = 3 the kept pages are
    // replayed twice, each time from first to last, so the copies come out collated.
    for (int copy = 1; copy < job.copies; ++copy) {
        for (const auto& page : job.pages) {
            if (!job.printer->newPage())
                return;
            for (const DrawOperation& operation : page) {
                if (QPainter* painter = PreparedPainter(dc))
                    operation(*painter);
            }
        }
    }
}

}  // namespace

// Defined here because the header only declares QPrinter, and destroying the unique_ptr needs the
// complete type.
PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

HDC NewPrinterContext(std::unique_ptr<QPrinter> printer, bool toPdf, int copies, HWND owner)
{
    HDC dc = NewDeviceContext(printer->resolution(), printer->resolution());
    SetDeviceSize(dc, printer->width(), printer->height());
    auto job = std::make_unique<PrintJob>();
    job->toPdf = toPdf;
    job->owner = owner;
    printer->setCopyCount(copies);
    // The count is read back because a printer may not take it. Then the printer is set to one and
    // the job makes the copies; otherwise job->copies stays 1. Only one side multiplies, so 3
    // copies never become 9.
    if (copies > 1 && (!printer->supportsMultipleCopies() || printer->copyCount() != copies)) {
        printer->setCopyCount(1);
        job->copies = copies;
    }
    job->printer = std::move(printer);
    dc->print = std::move(job);
    return dc;
}

void KeepForCopies(PrintJob& job, DrawOperation operation)
{
    // Drawing outside StartPage and EndPage belongs to no sheet and is not kept.
    if (job.copies > 1 && job.pageOpen && !job.pages.empty())
        job.pages.back().push_back(std::move(operation));
}

void FinishPrinting(HDC dc)
{
    PrintJob* job = jobOf(dc);
    if (job != nullptr && job->started)
        EndDoc(dc);
}

}  // namespace platform::internal

int StartDoc(HDC dc, const DOCINFO* info)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    if (job == nullptr || job->started)
        return SP_ERROR;
    const QString name = info != nullptr ? TextFromBytes(info->lpszDocName) : QString();
    job->printer->setDocName(name);
    // A second document on the same context finds the name already set and does not ask again.
    // Cancelling returns before started is set, so StartPage is refused as well.
    if (job->toPdf && job->printer->outputFileName().isEmpty()) {
        const QString beside = info != nullptr ? TextFromBytes(info->lpszOutputBeside) : QString();
        const QString path = AskPdfPath(name, beside, job->owner);
        if (path.isEmpty())
            return SP_ERROR;
        job->printer->setOutputFileName(path);
    }
    job->started = true;
    job->pagesPrinted = 0;
    job->pages.clear();
    return DONE;
}

namespace platform::internal {
namespace {

// The context's sizes for the printer's sheet at the job's scale.
void fitDeviceSize(HDC dc, const PrintJob& job)
{
    // A sheet 2400 dots wide at scale 0.8 is reported as 3000, so what the program lays out across
    // 3000 units shrinks to fit the paper.
    SetDeviceSize(dc, qRound(job.printer->width() / job.scale), qRound(job.printer->height() / job.scale));
}

}  // namespace
}  // namespace platform::internal

BOOL SetPrinterOrientation(HDC dc, int orientation)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    // Refused once the document has started: the program may already have laid out its pages by
    // the reported size.
    if (job == nullptr || job->started ||
        (orientation != DMORIENT_PORTRAIT && orientation != DMORIENT_LANDSCAPE))
        return FALSE;
    job->printer->setPageOrientation(orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    fitDeviceSize(dc, *job);
    return TRUE;
}

BOOL SetPrinterScale(HDC dc, int percent)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    if (job == nullptr || job->started || percent <= 0 || percent > 100)
        return FALSE;
    // The divisor is floating point because 75 / 100 in integers would give a scale of 0.
    job->scale = percent / 100.0;
    fitDeviceSize(dc, *job);
    return TRUE;
}

int StartPage(HDC dc)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    // beginSheet comes last since it opens the printer or turns the sheet, which a refused call
    // must not do.
    if (job == nullptr || !job->started || job->pageOpen || !beginSheet(dc, *job))
        return SP_ERROR;
    job->pageOpen = true;
    // Added before any drawing, because KeepForCopies appends to the last list.
    if (job->copies > 1)
        job->pages.emplace_back();
    return DONE;
}

int EndPage(HDC dc)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    if (job == nullptr || !job->pageOpen)
        return SP_ERROR;
    // The sheet is not turned here but by the next StartPage, so the document does not end with a
    // blank one.
    job->pageOpen = false;
    ++job->pagesPrinted;
    return DONE;
}

int EndDoc(HDC dc)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    if (job == nullptr || !job->started)
        return SP_ERROR;
    if (job->pageOpen)
        EndPage(dc);
    // Without a painter no sheet was opened, so there is nothing to repeat. The copies need the
    // painter and the kept pages, so both are released afterwards.
    if (PainterOf(dc) != nullptr)
        printCopies(dc, *job);
    DetachSurface(dc);
    job->started = false;
    job->pages.clear();
    return DONE;
}
