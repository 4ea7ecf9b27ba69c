// Every kind of file the program writes for the user (a record through
// WriteWholeFile, a PDF file through the print engine) against every kind of
// target a user can name: what is under the name afterwards, what became of
// a file a link pointed to, and whether a failure was told. Run as the user
// nobody, since the permission cases would pass for the superuser.
#include "GdiTestSupport.h"
#include "HangGuard.h"

#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/TestSupport.h"
#include "platform/Unprivileged.h"
#include "support/WholeFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace write_targets {

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A write past this many bytes fails as on a full disk (EFBIG instead of
// ENOSPC); the process's own limit, so no privilege is needed for it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved_;
        tight.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

// What a writer did: whether it reported success, and the boxes it showed.
struct Outcome {
    bool written = false;
    std::string told;  // the box's text, or the reason a record's caller would show
};

// Bigger than the limit of the full-disk case.
std::string newRecord()
{
    return "Nimi;Mari\n" + std::string(16384, 'x') + "\n";
}

Outcome writeRecord(const fs::path& target)
{
    const int code = WriteWholeFile(target.c_str(), newRecord());
    return {code == 0, code == 0 ? std::string() : FileErrorText(code)};
}

Outcome printPdf(const fs::path& target)
{
    Outcome outcome;
    platform::test::SetModalHandler([&outcome, &target](const platform::test::ModalRequest& request) {
        platform::test::ModalReply reply;
        if (request.kind == platform::test::ModalKind::PrintDialog)
            reply.path = target.string();
        else
            outcome.told += request.text;
        return reply;
    });
    PRINTDLG request;
    request.lStructSize = 52;
    request.Flags = PD_RETURNDC;
    request.nMinPage = 1;
    request.nMaxPage = 1;
    if (PrintDlg(&request) == FALSE || request.hDC == nullptr) {
        platform::test::ClearModalHandler();
        outcome.told += "no print dialog";
        return outcome;
    }
    DOCINFO info;
    info.lpszDocName = "Tabel";
    bool written = StartDoc(request.hDC, &info) > 0 && StartPage(request.hDC) > 0;
    RECT r;
    SetRect(&r, 100, 100, 2000, 400);
    if (written)
        DrawText(request.hDC, "Vastuste tabel – õige", -1, &r, DT_SINGLELINE);
    written = written && EndPage(request.hDC) > 0;
    written = EndDoc(request.hDC) > 0 && written;
    DeleteDC(request.hDC);
    platform::test::ClearModalHandler();
    outcome.written = written;
    return outcome;
}

bool isNew(const std::string& content, bool pdf)
{
    return pdf ? content.rfind("%PDF", 0) == 0 && content.find("%%EOF") != std::string::npos
               : content == newRecord();
}

// Copies beside the target that a failed or finished write left.
std::vector<std::string> leftovers(const fs::path& folder)
{
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            left.push_back(entry.path().filename().string());
    return left;
}

enum class After {
    NEW,       // the name holds the new file, a plain file
    OLD,       // the name holds what it held, and a failure was told
    UNTOUCHED  // not a file: still what it was, and a failure was told
};

struct TargetCase {
    const char* what;
    // Makes the target in folder "kaust" (and anything beside it in the scratch folder).
    std::function<void(const fs::path& folder, const fs::path& scratch)> make;
    After after;
    const char* reason;  // part of the told text
    // A file outside the folder that must be as it was: "muu.txt" holding "muu".
    bool otherFile = false;
    bool fullDisk = false;
    bool lockFolder = false;
};

const TargetCase TARGET_CASES[] = {
    {"a new file", [](const fs::path&, const fs::path&) {}, After::NEW, ""},
    {"an existing file", [](const fs::path& f, const fs::path&) { writeFile(f / "siht", "vana"); },
     After::NEW, ""},
    {"a link to a file of the user's",
     [](const fs::path& f, const fs::path& s) {
         writeFile(s / "muu.txt", "muu");
         fs::create_symlink(s / "muu.txt", f / "siht");
     },
     After::NEW, "", true},
    {"a link to a file the user cannot write",
     [](const fs::path& f, const fs::path& s) {
         writeFile(s / "muu.txt", "muu");
         fs::permissions(s / "muu.txt", fs::perms::owner_read);
         fs::create_symlink(s / "muu.txt", f / "siht");
     },
     After::NEW, "", true},
    {"a dangling link",
     [](const fs::path& f, const fs::path& s) { fs::create_symlink(s / "puudub", f / "siht"); }, After::NEW,
     ""},
    {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f / "siht"); },
     After::UNTOUCHED, "see nimi on kaustal"},
    {"a FIFO", [](const fs::path& f, const fs::path&) { ::mkfifo((f / "siht").c_str(), 0600); },
     After::UNTOUCHED, "erifailil"},
    {"a file marked read-only",
     [](const fs::path& f, const fs::path&) {
         writeFile(f / "siht", "vana");
         fs::permissions(f / "siht", fs::perms::owner_read);
     },
     After::OLD, "pole õigust"},
    {"a full disk", [](const fs::path& f, const fs::path&) { writeFile(f / "siht", "vana"); }, After::OLD,
     "lubatust suurem", false, true},
    {"a read-only folder", [](const fs::path& f, const fs::path&) { writeFile(f / "siht", "vana"); },
     After::OLD, "pole õigust", false, false, true},
};

void checkTarget(const TargetCase& c, bool pdf, const fs::path& scratch)
{
    const fs::path folder = scratch / (std::string(pdf ? "pdf-" : "csv-") + c.what);
    fs::create_directory(folder);
    c.make(folder, scratch);
    const fs::path target = folder / "siht";
    if (c.lockFolder)
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Outcome outcome;
    {
        // A writer that opens a FIFO waits for ever for its reader.
        const HangGuard guard(std::string("writing to ") + c.what, std::chrono::seconds(30));
        std::optional<FileSizeLimit> limit;
        if (c.fullDisk)
            limit.emplace(4096);
        outcome = pdf ? printPdf(target) : writeRecord(target);
    }
    fs::permissions(folder, fs::perms::owner_all);

    const fs::file_status status = fs::symlink_status(target);
    switch (c.after) {
    case After::NEW:
        EXPECT_TRUE(outcome.written);
        EXPECT_EQ(outcome.told, "");
        EXPECT_TRUE(fs::is_regular_file(status)) << "a link is replaced, never followed";
        EXPECT_TRUE(isNew(readWholeFile(target), pdf));
        break;
    case After::OLD:
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(fs::is_regular_file(status));
        EXPECT_EQ(readWholeFile(target), "vana");
        break;
    case After::UNTOUCHED:
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(c.reason == std::string("see nimi on kaustal") ? fs::is_directory(status)
                                                                 : fs::is_fifo(status),
                  true);
        break;
    }
    if (c.after != After::NEW) {
        EXPECT_NE(outcome.told.find(c.reason), std::string::npos) << outcome.told;
        if (pdf) {
            EXPECT_NE(outcome.told.find(target.string()), std::string::npos) << "the box names the file";
        }
    }
    if (c.otherFile) {
        EXPECT_EQ(readWholeFile(scratch / "muu.txt"), "muu");
    }
    if (std::string(c.what) == "a dangling link") {
        EXPECT_FALSE(fs::exists(scratch / "puudub"));
    }
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
    fs::remove(scratch / "muu.txt");
}

TEST(WriteTargetsTest, EveryWriterKeepsTheOldFileAndNeverFollowsALink)
{
    gdi_test::EnsureApplication();
    expectBodyAsUnprivilegedUser([](const fs::path& scratch) {
        for (bool pdf : {false, true}) {
            for (const TargetCase& c : TARGET_CASES) {
                SCOPED_TRACE(std::string(pdf ? "PDF: " : "record: ") + c.what);
                checkTarget(c, pdf, scratch);
            }
        }
    });
}

}  // namespace write_targets
