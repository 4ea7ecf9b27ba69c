/*
 * Tests printing from the print dialog through to the finished PDF file, which is read back with
 * external tools. Some tests answer the modal windows through a handler the fixture installs;
 * others open the real Qt windows and let ModalScript work them from a timer while the call that
 * opened them blocks. PrintDlg yields a device context, the document and page calls run on it, and
 * DeleteDC comes before the file is checked. The handler would outlive its test, so the fixture
 * clears it in TearDown.
 */
#include "GdiTestSupport.h"

#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/TestSupport.h"
#include "platform/qt/PrintDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::test::ModalKind;
using platform::test::ModalReply;
using platform::test::ModalRequest;

// What a PDF file holds, read with poppler's tools.
struct PdfContents {
    // Stays -1 when pdfinfo fails or prints no page count, so an unreadable file never matches an
    // expected number of pages.
    int pages = -1;
    QString text;  // pages separated by form feeds
};

// Runs two tools in turn, pdfinfo for the page count and pdftotext for the text; both must be on
// the PATH. If the first fails, the second is not tried and the text stays empty.
PdfContents readPdf(const QString& path)
{
    PdfContents contents;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // waitForFinished is also false when the program could not be started, so a missing tool ends
    // here too.
    if (!info.waitForFinished() || info.exitCode() != 0)
        return contents;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The label is six characters long, so mid(6) leaves the padded number: "Pages:   3" gives
        // 3.
        if (line.startsWith(QLatin1String("Pages:")))
            contents.pages = line.mid(6).trimmed().toInt();
    }
    QProcess text;
    // The last argument "-" sends the text to standard output instead of a file beside the PDF,
    // and the forced UTF-8 matches the decoding below.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (text.waitForFinished())
        contents.text = QString::fromUtf8(text.readAllStandardOutput());
    return contents;
}

// The record as the answers table fills it.
PRINTDLG tableRequest()
{
    PRINTDLG request;
    request.lStructSize = 52;
    request.Flags = PD_RETURNDC | PD_ENABLEPRINTTEMPLATE;
    request.nFromPage = 1;
    request.nToPage = 1;
    request.nMinPage = 1;
    request.nMaxPage = 1000;
    // Tests that show the real dialog must register a template under this name before they call
    // PrintDlg.
    request.lpPrintTemplateName = "#1438";
    return request;
}

// Prints pages whose text says their number, each with a rule under it.
// Text is measured as the answers table does it: once before the document
// for the layout, again on the page; both must agree.
void printPages(HDC dc, const char* documentName, int pages)
{
    // 100/254 of an inch is 10 mm: at 300 dpi, 300 * 100 / 254 rounds to 118 dots.
    const int margin = MulDiv(GetDeviceCaps(dc, LOGPIXELSX), 100, 254);
    // A negative height asks for the character height without internal leading. 12 points at 300
    // dpi are 12 * 300 / 72 = 50 dots, so -50 is passed.
    HFONT font = CreateFont(-MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET,
                            OUT_TT_PRECIS, 0, DRAFT_QUALITY, 0, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, font);
    const DWORD laidOut = GetTextExtent(dc, "Lehekülg 1 – õige", -1);
    // The old font goes back before StartDoc, so the pages cannot lean on a selection made during
    // layout.
    SelectObject(dc, old);
    DOCINFO info;
    info.lpszDocName = documentName;
    EXPECT_GT(StartDoc(dc, &info), 0);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_GT(StartPage(dc), 0);
        // Selected afresh on each page and taken out again before EndPage, so no page depends on
        // the font surviving the page change.
        old = SelectObject(dc, font);
        // Only the first page carries the very string measured for the layout; the other pages
        // have another number in it.
        if (page == 1) {
            EXPECT_EQ(GetTextExtent(dc, "Lehekülg 1 – õige", -1), laidOut);
        }
        const std::string text = "Lehekülg " + std::to_string(page) + " – õige";
        RECT r;
        SetRect(&r, margin, margin, GetDeviceCaps(dc, HORZRES) - margin, GetDeviceCaps(dc, VERTRES) - margin);
        EXPECT_GT(DrawText(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX), 0);
        SelectObject(dc, old);
        // The rule lies 80 dots below the top margin, at 300 dpi y = 118 + 80 = 198, clear of the
        // 50-dot text that starts at 118.
        MoveTo(dc, margin, margin + 80);
        LineTo(dc, GetDeviceCaps(dc, HORZRES) - margin, margin + 80);
        EXPECT_GT(EndPage(dc), 0);
    }
    EXPECT_GT(EndDoc(dc), 0);
    // By now the font is no longer selected into the context; a font still in use must not be
    // deleted.
    DeleteObject(font);
}

// Gives each test its own temporary folder and a record of the modal requests made. Tests that use
// answerWith or printInto get scripted replies; those that install no handler meet the real
// windows.
class PrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        gdi_test::EnsureApplication();
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes to an invalid
        // folder.
        ASSERT_TRUE(dir.isValid());
    }
    // The handler holds a pointer to this fixture, so it has to go before the fixture does. A
    // later test with real windows also needs it gone.
    void TearDown() override { platform::test::ClearModalHandler(); }

    // Answers the print dialog with a PDF file and records every request.
    void answerWith(ModalReply reply)
    {
        // The reply is captured by value because the caller's copy may be gone when the handler
        // runs. The same reply answers whatever modal request comes, message boxes included, and
        // requests keeps them in order.
        platform::test::SetModalHandler([this, reply](const ModalRequest& request) {
            requests.push_back(request);
            return reply;
        });
    }
    QString pdf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The print dialog of the answers table, answered with the PDF file name in the test's folder.
    PRINTDLG printInto(const char* name, ModalReply reply = {}, DWORD moreFlags = 0)
    {
        // Replaces any path the caller put in the reply; the other fields pass through unchanged.
        reply.path = pdf(name).toStdString();
        answerWith(reply);
        PRINTDLG request = tableRequest();
        request.Flags |= moreFlags;
        EXPECT_TRUE(PrintDlg(&request));
        // The context now belongs to the caller, who must end it with DeleteDC.
        EXPECT_NE(request.hDC, nullptr);
        return request;
    }
    // Each page of the file holds the text given for it.
    void expectPages(const char* name, const QStringList& texts) const
    {
        const PdfContents contents = readPdf(pdf(name));
        // The count comes from pdfinfo, not from the split below: pdftotext ends each page with a
        // form feed, so three pages split into four pieces, the last one empty.
        EXPECT_EQ(contents.pages, texts.size());
        const QStringList pages = contents.text.split(QLatin1Char('\f'));
        // Bounded by both lists, so a file with too few pages fails on the count above instead of
        // being indexed past its end.
        for (int page = 0; page < texts.size() && page < pages.size(); ++page)
            EXPECT_TRUE(pages[page].contains(texts[page])) << page << ": " << pages[page].toStdString();
    }

    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    std::vector<ModalRequest> requests;
};

TEST_F(PrintTest, PrintsPagesIntoThePdfFileTheAnswerNames)
{
    ModalReply reply;
    reply.pageNumbers = true;
    reply.fromPage = 2;
    reply.toPage = 5;
    PRINTDLG request = printInto("tabel.pdf", reply);
    ASSERT_NE(request.hDC, nullptr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ModalKind::PrintDialog);
    // The reply's range comes back in the request as a flag and two numbers. It does not filter
    // the output: three pages are printed below and all three are expected in the file, though the
    // range is 2 to 5.
    EXPECT_NE(request.Flags & PD_PAGENUMS, 0u);
    EXPECT_EQ(request.nFromPage, 2);
    EXPECT_EQ(request.nToPage, 5);
    EXPECT_EQ(GetDeviceCaps(request.hDC, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(request.hDC, LOGPIXELSY), 300);
    // A sheet of A4 at 300 dpi, less what the printer cannot reach.
    EXPECT_GT(GetDeviceCaps(request.hDC, HORZRES), 2300);
    // The full sheet is 210 mm / 25.4 * 300 = 2480 dots wide and 297 mm / 25.4 * 300 = 3508 high,
    // which gives the upper bounds.
    EXPECT_LE(GetDeviceCaps(request.hDC, HORZRES), 2480);
    EXPECT_GT(GetDeviceCaps(request.hDC, VERTRES), 3300);
    EXPECT_LE(GetDeviceCaps(request.hDC, VERTRES), 3508);

    printPages(request.hDC, "Füüsika ülesanded", 3);
    EXPECT_TRUE(DeleteDC(request.hDC));

    expectPages("tabel.pdf", {QStringLiteral("Lehekülg 1 – õige"), QStringLiteral("Lehekülg 2 – õige"),
                              QStringLiteral("Lehekülg 3 – õige")});
}

// The caller passes PD_PAGENUMS in, but the reply chooses no range, so PrintDlg must clear that
// flag and leave PD_RETURNDC as it was.
TEST_F(PrintTest, AllPagesClearThePageNumbersFlag)
{
    PRINTDLG request = printInto("kõik.pdf", {}, PD_PAGENUMS);
    EXPECT_EQ(request.Flags & PD_PAGENUMS, 0u);
    EXPECT_NE(request.Flags & PD_RETURNDC, 0u);
    DeleteDC(request.hDC);
}

TEST_F(PrintTest, CancelledDialogGivesNoContext)
{
    ModalReply reply;
    reply.cancel = true;
    answerWith(reply);
    PRINTDLG request = tableRequest();
    EXPECT_FALSE(PrintDlg(&request));
    EXPECT_EQ(request.hDC, nullptr);
    // A null request is refused in the same way as a cancelled dialog, with FALSE.
    EXPECT_FALSE(PrintDlg(nullptr));
}

// The program draws its two pages once, yet the file holds four. The copies are collated, 1 2 1 2
// and not 1 1 2 2, so the whole document is repeated rather than each page.
TEST_F(PrintTest, CopiesTheFileCannotMakeAreMadeByRepeatingTheDocument)
{
    ModalReply reply;
    reply.copies = 2;
    PRINTDLG request = printInto("koopiad.pdf", reply);
    EXPECT_EQ(request.nCopies, 2);
    printPages(request.hDC, "Koopiad", 2);
    DeleteDC(request.hDC);
    const QString first = QStringLiteral("Lehekülg 1");
    const QString second = QStringLiteral("Lehekülg 2");
    expectPages("koopiad.pdf", {first, second, first, second});
}

// StartDoc alone must not create the file. EndDoc still succeeds on the empty document, and
// afterwards a page call fails because no document is open.
TEST_F(PrintTest, DocumentWithoutPagesWritesNothing)
{
    PRINTDLG request = printInto("tühi.pdf");
    DOCINFO info;
    EXPECT_GT(StartDoc(request.hDC, &info), 0);  // a document without a name
    EXPECT_LE(StartDoc(request.hDC, &info), 0);  // and only one at a time
    EXPECT_GT(EndDoc(request.hDC), 0);
    EXPECT_LE(EndPage(request.hDC), 0);
    DeleteDC(request.hDC);
    EXPECT_FALSE(QFile::exists(pdf("tühi.pdf")));
}

// Covers the order the calls need: pages only inside a document, and a document only on a printer
// context. The context stays usable after the refused calls.
TEST_F(PrintTest, PageCallsOutsideADocumentFail)
{
    PRINTDLG request = printInto("x.pdf");
    EXPECT_LE(StartPage(request.hDC), 0);
    EXPECT_LE(EndPage(request.hDC), 0);
    EXPECT_LE(EndDoc(request.hDC), 0);
    // A context that is no printer has no document.
    gdi_test::ImageDc screen;
    DOCINFO info;
    EXPECT_LE(StartDoc(screen.dc, &info), 0);
    // DeleteDC ends a document left open.
    EXPECT_GT(StartDoc(request.hDC, &info), 0);
    EXPECT_GT(StartPage(request.hDC), 0);
    DeleteDC(request.hDC);
    // One expected text means one page: the page still open at DeleteDC is finished and kept.
    expectPages("x.pdf", {QString()});
}

// The folder "puudub" does not exist, so the file cannot be created. StartDoc still succeeds and
// the failure first shows at StartPage; a second StartPage fails as well but must not raise a
// second message.
TEST_F(PrintTest, UnwritableFileIsReportedOnceAndDrawsNothing)
{
    PRINTDLG request = printInto("puudub/kaust.pdf");
    DOCINFO info;
    info.lpszDocName = "Seeria";
    EXPECT_GT(StartDoc(request.hDC, &info), 0);
    EXPECT_LE(StartPage(request.hDC), 0);
    RECT r;
    SetRect(&r, 0, 0, 100, 100);
    EXPECT_EQ(DrawText(request.hDC, "x", 1, &r, DT_SINGLELINE), 0);
    EXPECT_LE(StartPage(request.hDC), 0);
    EndDoc(request.hDC);
    DeleteDC(request.hDC);
    ASSERT_EQ(requests.size(), 2u);  // the dialog, then one message
    EXPECT_EQ(requests[1].kind, ModalKind::MessageBox);
    EXPECT_EQ(requests[1].caption, "Trükkimine");
    EXPECT_NE(requests[1].text.find("ei saa kirjutada"), std::string::npos);
}

// No template is registered under this name. No handler or script is set either, so a dialog that
// did appear would wait with nobody to answer it.
TEST_F(PrintTest, MissingTemplateShowsNoDialog)
{
    PRINTDLG request = tableRequest();
    request.lpPrintTemplateName = "#9999";
    EXPECT_FALSE(PrintDlg(&request));
}

// Answers the modal windows as they appear, one step each, in order.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;
    // Must be built before the call that opens the window: that call blocks in its own event loop,
    // and the timer polls from inside it.
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    // Counts steps handed out, not steps completed, since next_ moves on when a step is scheduled.
    bool finished() const { return next_ == steps_.size(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A window gets one step per appearance, so a slow step is not followed by another on the
        // same window. When a message closes and the dialog below becomes active again, it differs
        // from last_ and receives the next step.
        if (modal == nullptr || modal == last_ || finished())
            return;
        last_ = modal;
        // A step may open another modal window; run it outside the polling timer.
        QTimer::singleShot(0, modal, [step = steps_[next_++], modal] { step(modal); });
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // Only compared, never dereferenced, so it may point to a window that is already gone.
    QWidget* last_ = nullptr;
    QTimer timer_;
};

// The print dialog template of the program's resources.
DialogTemplate printTemplate()
{
    DialogTemplate t;
    t.caption = "Trükkimine";
    t.x = 36;
    t.y = 52;
    t.width = 225;
    t.height = 111;
    t.fontFace = "Helv";
    t.pointSize = 8;
    // The tests reach the EDIT items by position: 0 is the first page, 1 the last page and 2 the
    // number of copies. Moving one of them changes what editAt returns.
    t.items = {
        {"STATIC", "Printer:", 1093, 4, 4, 40, 8, 0},
        {"STATIC", "Süsteemne", 1088, 44, 4, 120, 18, 0},
        {"BUTTON", "Trükkimisvahemik", 1072, 4, 27, 132, 55, 0},
        {"BUTTON", "&Kõik", 1056, 10, 39, 76, 12, 0},
        {"BUTTON", "&Leheküljed", 1058, 10, 53, 76, 12, 0},
        {"STATIC", "alate&s:", 1089, 24, 68, 24, 9, 2},
        {"EDIT", "", 1152, 52, 66, 26, 12, 0},
        {"STATIC", "k&uni:", 1090, 82, 68, 18, 9, 2},
        {"EDIT", "", 1153, 102, 66, 26, 12, 0},
        {"STATIC", "K&valiteet:", 1091, 4, 94, 50, 9, 0},
        {"COMBOBOX", "", 1136, 55, 92, 81, 36, 0},
        {"BUTTON", "OK", 1, 170, 4, 50, 14, 1},
        {"BUTTON", "Katkestame", 2, 170, 21, 50, 14, 0},
        {"BUTTON", "&Printer...", 1024, 170, 41, 50, 14, 0},
        {"BUTTON", "&Appi", 1038, 170, 69, 50, 14, 0},
        {"STATIC", "K&oopiad:", 1092, 151, 94, 32, 9, 0},
        {"EDIT", "", 1154, 185, 92, 26, 12, 0},
    };
    return t;
}

// Returns null past the last edit, which typeInto turns into a test failure.
QLineEdit* editAt(QWidget* dialog, int index)
{
    const auto edits = dialog->findChildren<QLineEdit*>();
    return index < edits.size() ? edits[index] : nullptr;
}

// Compares the whole text with its "&" mnemonic mark, so "&Kõik" is found and "Kõik" is not. The
// first match wins and null means none.
QAbstractButton* buttonNamed(QWidget* dialog, const QString& text)
{
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// With several places to print to, the PDF file is one of them.
void choosePdf(QWidget* dialog)
{
    // When no combo box offers this entry, nothing is changed and the dialog keeps its own choice.
    for (auto* combo : dialog->findChildren<QComboBox*>()) {
        const int pdfIndex = combo->findText(QStringLiteral("PDF-fail"));
        if (pdfIndex >= 0)
            combo->setCurrentIndex(pdfIndex);
    }
}

// Sends real key events rather than calling setText, so the dialog reacts as it does to a user.
// Selecting all first makes the text replace the old value. A failed ASSERT leaves only this
// helper, not the step that called it.
void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void clickButton(QWidget* window, const QString& text)
{
    QAbstractButton* button = buttonNamed(window, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    button->click();
}

// Four steps serve three windows: the print dialog, a message about the copies, the print dialog
// again and the file dialog. The script must finish, so a window that fails to appear is noticed.
TEST_F(PrintTest, RealDialogTakesRangeAndCopiesAndAsksForThePdfFile)
{
    RegisterDialogResource("#1438", printTemplate());
    const QString path = pdf("Füüsika-ülesanded.pdf");
    QString proposed;
    QString complaint;
    ModalScript script({
        [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Trükkimine"));
            for (const char* text : {"&Kõik", "&Leheküljed", "OK", "Katkestame"})
                EXPECT_NE(buttonNamed(dialog, QString::fromUtf8(text)), nullptr) << text;
            // Nothing here would answer the set-up and help buttons.
            EXPECT_EQ(buttonNamed(dialog, QStringLiteral("&Printer...")), nullptr);
            EXPECT_EQ(buttonNamed(dialog, QStringLiteral("&Appi")), nullptr);
            auto* range = qobject_cast<QRadioButton*>(buttonNamed(dialog, QStringLiteral("&Leheküljed")));
            ASSERT_NE(range, nullptr);
            EXPECT_FALSE(range->isChecked());
            choosePdf(dialog);
            typeInto(editAt(dialog, 0), QStringLiteral("2"));  // typing a page chooses the range
            EXPECT_TRUE(range->isChecked());
            typeInto(editAt(dialog, 1), QStringLiteral("3"));
            // Zero copies is the invalid input that brings up the message in the next step.
            typeInto(editAt(dialog, 2), QStringLiteral("0"));
            clickButton(dialog, QStringLiteral("OK"));
        },
        [&complaint](QWidget* message) {  // no copies: said so, and the dialog stays
            for (auto* label : message->findChildren<QLabel*>())
                complaint += label->text();
            clickButton(message, QStringLiteral("OK"));
        },
        [](QWidget* dialog) {
            // Only the copies are typed again. The range 2 to 3 checked after PrintDlg shows that
            // the refused OK kept the earlier entries.
            typeInto(editAt(dialog, 2), QStringLiteral("2"));
            clickButton(dialog, QStringLiteral("OK"));
        },
        [&proposed, &path](QWidget* files) {
            auto* fileDialog = qobject_cast<QFileDialog*>(files);
            ASSERT_NE(fileDialog, nullptr);
            // This is the object name inside Qt's own file dialog. If it is not found, proposed
            // stays empty and the comparison at the end fails.
            if (auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                proposed = name->text();
            // Qt's own words in Estonian.
            QStringList words;
            for (auto* label : fileDialog->findChildren<QLabel*>())
                words << label->text();
            for (auto* button : fileDialog->findChildren<QAbstractButton*>())
                words << button->text() << button->toolTip();
            for (const char* word :
                 {"Kaust:", "Faili &nimi:", "Faili tüüp:", "&Salvesta", "Katkestame", "Tagasi"})
                EXPECT_TRUE(words.contains(QString::fromUtf8(word)))
                    << word << " in " << words.join(", ").toStdString();
            fileDialog->selectFile(path);
            // accept is protected in QFileDialog but public in QDialog; the call is virtual, so
            // the file dialog's own checks still run.
            static_cast<QDialog*>(fileDialog)->accept();  // as the Save button does
        },
    });
    PRINTDLG request = tableRequest();
    ASSERT_TRUE(PrintDlg(&request));
    EXPECT_TRUE(complaint.contains(QStringLiteral("Koopiate arv"))) << complaint.toStdString();
    EXPECT_NE(request.Flags & PD_PAGENUMS, 0u);
    EXPECT_EQ(request.nFromPage, 2);
    EXPECT_EQ(request.nToPage, 3);
    EXPECT_EQ(request.nCopies, 2);
    // The document name holds a slash, which the proposed file name must show as a hyphen. One
    // page in two copies makes the two pages counted at the end.
    printPages(request.hDC, "Füüsika/ülesanded", 1);
    DeleteDC(request.hDC);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(proposed, QStringLiteral("Füüsika-ülesanded.pdf"));
    EXPECT_EQ(readPdf(path).pages, 2);
}

TEST(PdfNameTest, TheProposedNameHoldsNoCharacterAFileSystemRefuses)
{
    struct Case {
        const char* document;
        const char* proposed;
    };
    // Each refused character becomes one hyphen, so "a/b" gives "a-b". Spaces at the ends are
    // dropped while those inside stay, a tab inside becomes a hyphen, and a name such as ".."
    // falls back to a fixed one.
    const Case cases[] = {
        {"Mehaanika: kiirenev auto", "Mehaanika- kiirenev auto.pdf"},
        {"a/b\\c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i.pdf"},
        {"  Füüsika  ", "Füüsika.pdf"},
        {"Rida\tkaks", "Rida-kaks.pdf"},
        {"", "Tarmelik.pdf"},
        {"..", "Tarmelik.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(platform::internal::ProposedPdfName(QString::fromUtf8(c.document)).toStdString(),
                  c.proposed);
    }
}

TEST_F(PrintTest, RealDialogCancelled)
{
    RegisterDialogResource("#1438", printTemplate());
    ModalScript script({[](QWidget* dialog) { clickButton(dialog, QStringLiteral("Katkestame")); }});
    PRINTDLG request = tableRequest();
    EXPECT_FALSE(PrintDlg(&request));
    EXPECT_EQ(request.hDC, nullptr);
    EXPECT_TRUE(script.finished());
}

// PrintDlg succeeds before any file is chosen; the file dialog belongs to StartDoc. Refusing the
// replacement brings the file dialog back, and giving up there makes StartDoc fail with the old
// file untouched.
TEST_F(PrintTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    RegisterDialogResource("#1438", printTemplate());
    const QString path = pdf("olemas.pdf");
    {
        // The inner block closes the file, so its bytes are on disk before printing begins.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("vana");
    }
    QString question;
    ModalScript script({
        [](QWidget* dialog) {
            choosePdf(dialog);
            clickButton(dialog, QStringLiteral("OK"));
        },
        [&path](QWidget* files) {
            auto* fileDialog = qobject_cast<QFileDialog*>(files);
            ASSERT_NE(fileDialog, nullptr);
            fileDialog->selectFile(path);
            static_cast<QDialog*>(fileDialog)->accept();  // as the Save button does
        },
        [&question](QWidget* box) {
            // If the window is no message box, question stays empty and the text check after the
            // script fails.
            question = qobject_cast<QMessageBox*>(box) != nullptr ? qobject_cast<QMessageBox*>(box)->text()
                                                                  : QString();
            clickButton(box, QStringLiteral("&Ei"));
        },
        [](QWidget* files) { qobject_cast<QDialog*>(files)->reject(); },  // asked again; the user gives up
    });
    PRINTDLG request = tableRequest();
    ASSERT_TRUE(PrintDlg(&request));
    DOCINFO info;
    info.lpszDocName = "olemas";
    EXPECT_LE(StartDoc(request.hDC, &info), 0);
    // StartDoc failed, so no document is open and no page can start.
    EXPECT_LE(StartPage(request.hDC), 0);
    DeleteDC(request.hDC);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(question.contains(QStringLiteral("„olemas.pdf” on juba olemas"))) << question.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("vana"));
}

}  // namespace
