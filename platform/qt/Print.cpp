// The document calls on a printer context. The first StartPage opens the
// printer, so a document without pages prints nothing and writes no file.
#include "platform/qt/Print.h"

#include "platform/Dialogs.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/PrintDialog.h"

#include "platform/Kernel.h"

#include <QPainter>
#include <QPrinter>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::internal {

namespace {

// Carries a document from StartDoc to EndDoc through the PrintJob held by the device context.
// StartDoc settles the name and, for PDF, the path; the first StartPage attaches a painter and
// later ones ask the printer for a new sheet; EndDoc draws the remaining copies, detaches the
// painter and puts a finished PDF in place. A non-null PainterOf(dc) marks a printer that is open,
// while started and pageOpen in the job guard the order of calls. Orientation and scale can change
// only before StartDoc, because the painter is given the scale when it is attached.
constexpr int SP_ERROR = -1;
constexpr int DONE = 1;

PrintJob* jobOf(HDC dc)
{
    return dc != nullptr ? dc->print.get() : nullptr;
}

void tellPrintFailure(const PrintJob& job, const QString& text)
{
    const std::string bytes = BytesFromText(text);
    MessageBox(job.owner, bytes.c_str(), "Trükkimine", MB_ICONEXCLAMATION);
}

QString cannotWriteText(const QString& path, int failure, bool oldKept)
{
    // One arg call fills both places in a single pass, so a path that itself contains "%2" is not
    // filled in again.
    QString text = QStringLiteral("PDF-faili ei saa kirjutada:\n\n%1\n\n%2.")
                       .arg(path, TextFromBytes(FileErrorText(failure).c_str()));
    if (oldKept)
        text += QStringLiteral("\n\nVarasem fail on alles, nagu see oli.");
    return text;
}

// Opens the printer on the first page and moves to a new sheet on the others.
// A PDF file's copy is made here, so that a document without pages leaves nothing.
bool beginSheet(HDC dc, PrintJob& job)
{
    if (PainterOf(dc) != nullptr)
        return job.printer->newPage();
    if (job.failed)
        return false;
    if (job.toPdf) {
        const int failure = beginReplacement(BytesFromText(job.pdfPath), job.replacement);
        if (failure != 0) {
            job.failed = true;
            tellPrintFailure(job, cannotWriteText(job.pdfPath, failure, false));
            return false;
        }
        // The name must be set before AttachSurface starts painting, since a QPrinter takes no new
        // file name while it is active. pdfPath keeps the user's own name for the messages.
        job.printer->setOutputFileName(TextFromBytes(job.replacement.temporary.c_str()));
    }
    AttachSurface(dc, job.printer.get(), {}, nullptr, job.scale);
    if (PainterOf(dc)->isActive())
        return true;
    DetachSurface(dc);
    job.failed = true;
    if (job.toPdf) {
        abandonReplacement(job.replacement);
        tellPrintFailure(job, QStringLiteral("Faili „%1” ei saa kirjutada.").arg(job.pdfPath));
    } else {
        tellPrintFailure(job,
                         QStringLiteral("Printer „%1” ei ole kasutatav.").arg(job.printer->printerName()));
    }
    return false;
}

// The PDF engine does not report a write that failed (a full disk): a file
// it finished ends in the trailer, whose start-of-table offset points at the
// cross-reference table. Anything cut short or with a hole fails that.
bool pdfComplete(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    std::string tail(1024, '\0');
    bool complete = false;
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        const off_t from = std::max<off_t>(0, status.st_size - static_cast<off_t>(tail.size()));
        const ssize_t n = ::pread(fd, tail.data(), tail.size(), from);
        tail.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        const std::size_t end = tail.rfind("%%EOF");
        const std::size_t start = tail.rfind("startxref");
        if (end != std::string::npos && start != std::string::npos && start < end) {
            // The 9 is the length of "startxref"; atoll skips the line break and stops after the
            // digits, so "startxref\n4821\n%%EOF" gives 4821. Without digits it gives 0, which the
            // next test refuses.
            const long long offset = std::atoll(tail.c_str() + start + 9);
            char table[4] = {};
            complete = offset > 0 && offset < status.st_size &&
                       ::pread(fd, table, sizeof table, static_cast<off_t>(offset)) == 4 &&
                       std::memcmp(table, "xref", 4) == 0;
        }
    }
    ::close(fd);
    return complete;
}

// Why a file the engine wrote came out incomplete; the engine keeps the errno.
int incompleteReason(const std::string& path)
{
    // The reason is inferred from the present state, so it has to be asked for while the copy
    // still exists: a full disk first, then a file size limit on the process, and EIO when neither
    // shows.
    struct statvfs disk {};
    if (::statvfs(folderOf(path).c_str(), &disk) == 0 && disk.f_bavail == 0)
        return ENOSPC;
    rlimit size{};
    if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY)
        return EFBIG;
    return EIO;
}

// The copy replaces the PDF file only when it is whole; false when it did not.
bool finishPdf(PrintJob& job)
{
    if (job.replacement.temporary.empty())
        return true;
    const bool oldThere = job.replacement.old.has_value();
    int failure = pdfComplete(job.replacement.temporary) ? 0 : incompleteReason(job.replacement.temporary);
    if (failure == 0)
        failure = finishReplacement(job.replacement);
    // Runs after success as well as failure, and again from the job's destructor, so it has to
    // accept a replacement that is already finished or given up.
    abandonReplacement(job.replacement);
    if (failure == 0)
        return true;
    tellPrintFailure(job, cannotWriteText(job.pdfPath, failure, oldThere));
    return false;
}

// Copies the printer cannot make are drawn again from the kept pages.
void printCopies(HDC dc, PrintJob& job)
{
    // The first copy went out as the program drew it, so counting starts at 1: 3 copies of 2 kept
    // pages add 4 sheets, in the order 1, 2, 1, 2. EndDoc has closed the page by now, so
    // KeepForCopies cannot add to the lists being walked.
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

// Defined here, where QPrinter is a complete type; the header only forward-declares it, which is
// not enough to destroy the unique_ptr.
PrintJob::PrintJob() = default;
PrintJob::~PrintJob()
{
    abandonReplacement(replacement);
}

HDC NewPrinterContext(std::unique_ptr<QPrinter> printer, bool toPdf, int copies, HWND owner)
{
    HDC dc = NewDeviceContext(printer->resolution(), printer->resolution());
    SetDeviceSize(dc, printer->width(), printer->height());
    auto job = std::make_unique<PrintJob>();
    job->toPdf = toPdf;
    job->owner = owner;
    printer->setCopyCount(copies);
    // The count is read back because the printer may not hold it. If 3 does not hold, the printer
    // makes 1 and job->copies becomes 3, so pages are kept; if it does, job->copies stays 1 and
    // nothing is kept.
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
    if (job->toPdf && job->printer->outputFileName().isEmpty()) {
        const QString beside = info != nullptr ? TextFromBytes(info->lpszOutputBeside) : QString();
        const QString path = AskPdfPath(name, beside, job->owner);
        if (path.isEmpty())
            return SP_ERROR;
        job->printer->setOutputFileName(path);
    }
    if (job->toPdf)
        job->pdfPath = job->printer->outputFileName();
    // Set only once the path is settled, so a cancelled question leaves the job ready for another
    // StartDoc.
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
    // Dividing by the scale enlarges the area the program sees: a sheet 2400 wide at scale 0.5 is
    // presented as 4800, which the painter's scale brings back to 2400.
    SetDeviceSize(dc, qRound(job.printer->width() / job.scale), qRound(job.printer->height() / job.scale));
}

}  // namespace
}  // namespace platform::internal

BOOL SetPrinterOrientation(HDC dc, int orientation)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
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
    job->scale = percent / 100.0;
    fitDeviceSize(dc, *job);
    return TRUE;
}

int StartPage(HDC dc)
{
    using namespace platform::internal;
    PrintJob* job = jobOf(dc);
    if (job == nullptr || !job->started || job->pageOpen || !beginSheet(dc, *job))
        return SP_ERROR;
    job->pageOpen = true;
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
    // No new sheet is asked for here; the next StartPage does that, so the last page is not
    // followed by a blank one.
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
    if (PainterOf(dc) != nullptr)
        printCopies(dc, *job);
    // Detaching ends the painting, and a PDF gets its trailer only then, so finishPdf has to come
    // after. The copies still need the painter and have to come before.
    DetachSurface(dc);
    const bool written = !job->toPdf || finishPdf(*job);
    job->started = false;
    job->pages.clear();
    return written ? DONE : SP_ERROR;
}
