// Remembered text measures: a font made again finds what the same font
// measured before, never what another one did; paper draws the glyphs
// shaped when measuring exactly as drawing the text would.
#include "GdiTestSupport.h"

#include "platform/qt/GdiObjects.h"
#include "platform/qt/Print.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using gdi_test::ImageDc;

struct FontChoice {
    int height = -16;
    int weight = FW_DONTCARE;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    const char* face = "Times New Roman";
};

HFONT makeFont(const FontChoice& f)
{
    return CreateFont(f.height, 0, 0, 0, f.weight, f.italic, f.underline, f.strikeOut, ANSI_CHARSET,
                      OUT_TT_PRECIS, 0, DRAFT_QUALITY, 0, f.face);
}

struct Drawn {
    QImage image;
    DWORD extent = 0;
};

// The text measured and drawn with a font made for it and deleted again, as a label does.
Drawn drawWith(const FontChoice& choice, const char* text)
{
    ImageDc target(160, 40);
    HFONT font = makeFont(choice);
    HGDIOBJ old = SelectObject(target.dc, font);
    Drawn drawn;
    drawn.extent = GetTextExtent(target.dc, text, -1);
    RECT r;
    SetRect(&r, 4, 4, 156, 36);
    DrawText(target.dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(target.dc, old);
    DeleteObject(font);
    target.finish();
    drawn.image = target.image;
    return drawn;
}

TEST(TextMeasureTest, EveryPartOfTheFontRequestKeepsItsOwnMeasures)
{
    const char* text = "Wolf 10-3 ab";
    const FontChoice base;
    struct Case {
        const char* differs;
        FontChoice other;
    };
    std::vector<Case> cases = {
        {"height", base},     {"weight", base}, {"italic", base},      {"underline", base},
        {"strike-out", base}, {"face", base},   {"Symbol face", base},
    };
    cases[0].other.height = -20;
    cases[1].other.weight = FW_BOLD;
    cases[2].other.italic = 1;
    cases[3].other.underline = 1;
    cases[4].other.strikeOut = 1;
    cases[5].other.face = "Arial";
    cases[6].other.face = "Symbol";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.differs);
        // Each after the other, so that the second would find the first's measures if it could.
        const Drawn first = drawWith(base, text);
        const Drawn other = drawWith(c.other, text);
        const Drawn again = drawWith(base, text);
        EXPECT_NE(first.image, other.image);
        EXPECT_EQ(first.image, again.image);
        EXPECT_EQ(first.extent, again.extent);
    }
}

TEST(TextMeasureTest, ManyTextsMeasureAsTheyDidTheFirstTime)
{
    ImageDc target;
    HFONT font = makeFont({});
    HGDIOBJ old = SelectObject(target.dc, font);
    const QFontMetrics metrics(platform::internal::RealisedFont(font));
    // More texts than are kept: measures forgotten are measured again, and alike.
    const auto textOf = [](int i) { return std::to_string(i) + "," + std::to_string(i * 7); };
    for (int i = 0; i < 140000; ++i)
        GetTextExtent(target.dc, textOf(i).c_str(), -1);
    for (int i = 0; i < 140000; i += 4999) {
        const std::string text = textOf(i);
        SCOPED_TRACE(text);
        EXPECT_EQ(LOWORD(GetTextExtent(target.dc, text.c_str(), -1)),
                  metrics.horizontalAdvance(QString::fromStdString(text)));
    }
    // The count bounds the text: a prefix is a text of its own.
    EXPECT_EQ(LOWORD(GetTextExtent(target.dc, "12345", 2)), metrics.horizontalAdvance(QStringLiteral("12")));
    EXPECT_EQ(LOWORD(GetTextExtent(target.dc, "12345", 5)),
              metrics.horizontalAdvance(QStringLiteral("12345")));
    SelectObject(target.dc, old);
    DeleteObject(font);
}

// A PDF printer on A4 at 300 dpi writing to path, as the print dialog makes it for a file.
std::unique_ptr<QPrinter> pdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    printer->setOutputFileName(path);
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

QImage pageImage(const QString& pdf, const QString& stem)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, stem});
    if (!render.waitForFinished() || render.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

// A text drawn through a context in a font made for it and deleted again, as a label does.
void textThroughContext(HDC dc, const FontChoice& choice, const char* text, const QRect& box,
                        COLORREF background = RGB(255, 255, 255))
{
    HFONT font = makeFont(choice);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkColor(dc, background);
    RECT r;
    SetRect(&r, box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    DrawText(dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

// The same text drawn plainly with Qt's painter: clipped to its box, on its background.
void plainText(QPainter& painter, QPaintDevice& device, const FontChoice& choice, const char* text,
               const QRect& box, COLORREF background = RGB(255, 255, 255))
{
    HFONT font = makeFont(choice);
    const QFont qtFont = platform::internal::RealisedFont(font);
    const QString line = platform::internal::FontText(font, text, -1);
    DeleteObject(font);
    const QFontMetrics metrics(qtFont, &device);
    painter.setClipRect(box);
    painter.fillRect(QRect(box.topLeft(), QSize(metrics.horizontalAdvance(line), metrics.height())) & box,
                     QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    painter.setFont(qtFont);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(box.left(), box.top() + metrics.ascent()), line);
}

struct PrintedPages {
    QImage ours;
    QImage plain;
};

// One page printed twice, rasterised at 100 dpi: through a printer context as the program
// prints, and plainly with Qt's painter on the same kind of printer. A page that did not
// print or render is a null image.
PrintedPages printBothWays(const std::function<void(HDC)>& ours,
                           const std::function<void(QPainter&, QPaintDevice&)>& plain)
{
    gdi_test::EnsureApplication();
    QTemporaryDir directory;
    if (!directory.isValid())
        return {};
    const QString ourPdf = directory.filePath(QStringLiteral("ours.pdf"));
    HDC dc = platform::internal::NewPrinterContext(pdfPrinter(ourPdf), true, 1, nullptr);
    DOCINFO info;
    const bool started = StartDoc(dc, &info) > 0;
    if (started) {
        StartPage(dc);
        ours(dc);
        EndPage(dc);
        EndDoc(dc);
    }
    DeleteDC(dc);
    const QString plainPdf = directory.filePath(QStringLiteral("plain.pdf"));
    {
        std::unique_ptr<QPrinter> printer = pdfPrinter(plainPdf);
        QPainter painter(printer.get());
        plain(painter, *printer);
    }
    if (!started)
        return {};
    return {
        pageImage(ourPdf, directory.filePath(QStringLiteral("ours"))).convertToFormat(QImage::Format_RGB32),
        pageImage(plainPdf, directory.filePath(QStringLiteral("plain")))
            .convertToFormat(QImage::Format_RGB32)};
}

struct PaperText {
    FontChoice font;
    const char* text;
    QPoint at;
};

TEST(TextMeasureTest, PaperShowsTheRememberedGlyphsAsDrawingTheTextWould)
{
    // Greek from the Symbol face and Estonian letters come from fallback faces.
    const std::vector<PaperText> texts = {
        {{-50},
         "1.23\xc2\xb7"
         "10",
         {118, 118}},
        {{-33}, "-4", {400, 118}},
        {{-50, FW_DONTCARE, 1}, "Wolf fi", {118, 300}},
        {{-50, FW_DONTCARE, 0, 0, 0, "Symbol"}, "abgDW", {118, 500}},
        {{-50}, "\xc3\xb5ige \xc3\x84", {118, 700}},
        {{-50}, "Text cut by its box", {118, 900}},
    };
    // Twice each: the second is drawn from what the first remembered.
    const auto boxOf = [](const PaperText& t, int pass) {
        return QRect(t.at.x(), t.at.y() + pass * 1200, 260, 80);
    };
    const PrintedPages pages = printBothWays(
        [&](HDC dc) {
            for (int pass = 0; pass < 2; ++pass) {
                for (const PaperText& t : texts)
                    textThroughContext(dc, t.font, t.text, boxOf(t, pass));
            }
        },
        [&](QPainter& painter, QPaintDevice& device) {
            for (int pass = 0; pass < 2; ++pass) {
                for (const PaperText& t : texts)
                    plainText(painter, device, t.font, t.text, boxOf(t, pass));
            }
        });
    ASSERT_FALSE(pages.ours.isNull());
    EXPECT_EQ(pages.ours, pages.plain);
    // Something was drawn: the page is not blank.
    int ink = 0;
    for (int y = 0; y < pages.ours.height(); ++y)
        for (int x = 0; x < pages.ours.width(); ++x)
            ink += qGray(pages.ours.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 500);
}

// What goes on a sheet in one step: a black bar, a line, or a text in a box on a background.
struct PaperStep {
    enum Kind {
        Bar,
        Line,
        Text
    } kind;
    QRect box;
    const char* text = "";
    FontChoice font = {-50};
    COLORREF background = RGB(255, 255, 255);
};

// Where a text's white background or its clip shows, paper keeps them: over a bar, a
// line or an earlier text, on a coloured background, beside a neighbour's overhang, and
// for a text longer than its box. Compared with the same steps drawn plainly with both.
// Underlines and strike-outs are drawn as plainly as the rest.
TEST(TextMeasureTest, PaperKeepsEveryBackgroundAndClipThatShows)
{
    const std::vector<PaperStep> steps = {
        {PaperStep::Bar, {118, 130, 300, 24}},
        {PaperStep::Text, {118, 110, 400, 80}, "888 over a bar"},
        {PaperStep::Line, {118, 330, 500, 1}},
        {PaperStep::Text, {200, 300, 400, 80}, "over a line"},
        {PaperStep::Text, {118, 500, 400, 80}, "Kollane", {-50}, RGB(255, 255, 0)},
        {PaperStep::Text, {118, 700, 400, 80}, "888888"},
        {PaperStep::Text, {118, 700, 400, 80}, "1"},
        {PaperStep::Text, {118, 900, 150, 80}, "Text cut by its box"},
        {PaperStep::Text, {118, 1100, 74, 80}, "Wolf", {-50, FW_DONTCARE, 1}},
        {PaperStep::Text, {192, 1100, 300, 80}, "fi", {-50, FW_DONTCARE, 1}},
        {PaperStep::Text, {118, 1300, 400, 80}, "blank paper"},
        {PaperStep::Text, {118, 1352, 400, 80}, "just below"},
        {PaperStep::Text, {118, 1500, 400, 80}, "underlined", {-50, FW_DONTCARE, 0, 1}},
        {PaperStep::Text, {118, 1700, 400, 80}, "struck out", {-50, FW_DONTCARE, 0, 0, 1}},
        {PaperStep::Text, {118, 1900, 400, 80}, "after them"},
    };
    const PrintedPages pages = printBothWays(
        [&](HDC dc) {
            for (const PaperStep& step : steps) {
                const QRect& b = step.box;
                if (step.kind == PaperStep::Bar) {
                    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
                    PatBlt(dc, b.x(), b.y(), b.width(), b.height(), PATCOPY);
                    SelectObject(dc, old);
                } else if (step.kind == PaperStep::Line) {
                    MoveTo(dc, b.left(), b.top());
                    LineTo(dc, b.left() + b.width(), b.top());
                } else {
                    textThroughContext(dc, step.font, step.text, b, step.background);
                }
            }
        },
        [&](QPainter& painter, QPaintDevice& device) {
            for (const PaperStep& step : steps) {
                const QRect& b = step.box;
                painter.setClipping(false);
                if (step.kind == PaperStep::Text)
                    plainText(painter, device, step.font, step.text, b, step.background);
                else
                    painter.fillRect(
                        step.kind == PaperStep::Bar ? b : QRect(b.topLeft(), QSize(b.width(), 1)), Qt::black);
            }
        });
    ASSERT_FALSE(pages.ours.isNull());
    EXPECT_EQ(pages.ours, pages.plain);
}

}  // namespace
