/*
 * Measures and shapes text for a device context and keeps the results, so that a text drawn again
 * in the same font is not laid out again. MeasureFont finds or makes the entry for the context's
 * font and resolution; MeasureText and ShapedText then take that entry and look the text up in it,
 * the glyphs being made only when first asked for. All calls share one cache, which has no lock.
 * It is emptied when a limit is reached, so a returned reference may not be kept across later
 * calls that can add a font or a text.
 */
#include "platform/qt/TextMeasure.h"

#include "platform/qt/GdiInternal.h"
#include "platform/qt/GdiObjects.h"
#include "platform/qt/Print.h"

#include <QPaintDevice>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::internal {

namespace {

// A program draws in a few fonts; a settings file changing sizes adds a few more.
constexpr std::size_t MAX_FONTS = 64;
// Far more than the distinct texts of the largest table (64 variants × 250 quantities).
constexpr std::size_t MAX_TEXTS = 1 << 17;

bool sameRequest(const GdiObject::FontRequest& a, const GdiObject::FontRequest& b)
{
    return a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.face == b.face;
}

// The key holds the font's description, not its handle, so two font objects made from equal
// requests share one entry, and an entry does not depend on a handle staying alive.
struct FontKey {
    GdiObject::FontRequest request;
    int dpi = 0;  // the measuring device's vertical resolution; 0: no device

    bool operator==(const FontKey& other) const
    {
        return dpi == other.dpi && sameRequest(request, other.request);
    }
};

// Uses the same fields as operator==, as equal keys must have equal hashes; a field added to one
// belongs in the other. The three flags are packed into one number: italic and struck out gives 1
// | 4 = 5.
struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const
    {
        const GdiObject::FontRequest& r = key.request;
        std::size_t h = std::hash<std::string>()(r.face);
        for (const int part :
             {r.height, r.weight, int(r.italic) | int(r.underline) << 1 | int(r.strikeOut) << 2, key.dpi})
            h = h * 1000003u ^ static_cast<std::size_t>(part);
        return h;
    }
};

struct MeasureCache {
    // Entries are held by pointer so that their addresses stay the same when the map grows; recent
    // and the callers' references point at them.
    std::unordered_map<FontKey, std::unique_ptr<FontMeasure>, FontKeyHash> fonts;
    // Counts the texts of all fonts together, not of one.
    std::size_t textCount = 0;
    // The fonts asked for last: a label's runs take turns between two or three.
    static constexpr std::size_t RECENT = 4;
    std::array<std::pair<FontKey, FontMeasure*>, RECENT> recent{};
    std::size_t nextRecent = 0;

    void clear()
    {
        fonts.clear();
        textCount = 0;
        // These pointers lead into fonts and would dangle if they outlived its entries.
        recent.fill({});
    }
};

MeasureCache& cache()
{
    static MeasureCache measures;
    return measures;
}

// Metrics made with a device differ from those without one only by its resolution.
const QPaintDevice* measuringDevice(HDC dc)
{
    // A printing context is measured with its printer, even if it has a device as well, so that
    // widths fit the printer's resolution.
    if (dc->print)
        return dc->print->printer.get();
    return dc->device;
}

HFONT fontOf(HDC dc)
{
    // With no font selected, or an object of another kind in its place, the system font is used.
    return dc->font != nullptr && dc->font->kind == GdiObject::Kind::Font ? dc->font : SystemFont();
}

FontMeasure* findOrMake(MeasureCache& measures, FontKey key, HFONT font, const QPaintDevice* device)
{
    auto found = measures.fonts.find(key);
    if (found != measures.fonts.end())
        return found->second.get();
    // The whole cache goes, not just the oldest entry, and every FontMeasure handed out before
    // becomes invalid. This happens before the new entry is added, so the one returned survives.
    if (measures.fonts.size() >= MAX_FONTS)
        measures.clear();
    const QFont& realised = RealisedFont(font);
    auto measure = std::make_unique<FontMeasure>(FontMeasure{
        realised, device != nullptr ? QFontMetrics(realised, device) : QFontMetrics(realised), 0, 0, 0, {}});
    measure->height = measure->metrics.height();
    measure->ascent = measure->metrics.ascent();
    measure->descent = measure->metrics.descent();
    return measures.fonts.emplace(std::move(key), std::move(measure)).first->second.get();
}

// Finds the text's entry or adds one with its width. The lookup goes by a view of the bytes, so a
// hit copies nothing. text may be null only if count is 0 or more, since a negative count runs
// strlen.
FontMeasure::Text& textOf(HDC dc, FontMeasure& measure, const char* text, int count)
{
    MeasureCache& measures = cache();
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    const std::string_view key(text, length);
    auto found = measure.texts.find(key);
    if (found != measure.texts.end())
        return found->second;
    const int width = measure.metrics.horizontalAdvance(FontText(fontOf(dc), text, static_cast<int>(length)));
    if (measures.textCount >= MAX_TEXTS) {
        // Only the texts are dropped. The FontMeasure entries stay, so measure is still valid for
        // the insertion below, but Text references returned earlier are not.
        for (auto& [fontKey, other] : measures.fonts)
            other->texts.clear();
        measures.textCount = 0;
    }
    ++measures.textCount;
    return measure.texts.emplace(std::string(key), FontMeasure::Text{width, std::nullopt}).first->second;
}

}  // namespace

FontMeasure& MeasureFont(HDC dc)
{
    MeasureCache& measures = cache();
    const HFONT font = fontOf(dc);
    const QPaintDevice* device = measuringDevice(dc);
    const int dpi = device != nullptr ? device->logicalDpiY() : 0;
    // A short linear search spares hashing the face name for each run of text. Slots not yet
    // filled have a null measure.
    for (const auto& [key, measure] : measures.recent) {
        if (measure != nullptr && key.dpi == dpi && sameRequest(key.request, font->font))
            return *measure;
    }
    FontKey key{font->font, dpi};
    FontMeasure* measure = findOrMake(measures, std::move(key), font, device);
    // Written only after findOrMake, which may clear recent on its way. The key is built anew
    // because the first one was moved from.
    measures.recent[measures.nextRecent] = {FontKey{font->font, dpi}, measure};
    // The slots are overwritten in turn, 0, 1, 2, 3 and then 0 again, whichever was used last.
    measures.nextRecent = (measures.nextRecent + 1) % MeasureCache::RECENT;
    return *measure;
}

int MeasureText(HDC dc, FontMeasure& measure, const char* text, int count)
{
    return textOf(dc, measure, text, count).width;
}

// Adds the glyph runs to the entry that MeasureText also uses, so a text that is only measured
// never pays for shaping.
const FontMeasure::Text& ShapedText(HDC dc, FontMeasure& measure, const char* text, int count)
{
    FontMeasure::Text& measured = textOf(dc, measure, text, count);
    if (measured.glyphs)
        return measured;
    const QPaintDevice* device = measuringDevice(dc);
    QTextLayout layout(FontText(fontOf(dc), text, count), measure.font, const_cast<QPaintDevice*>(device));
    QTextOption option;
    // Without wrapping, the single line created below takes the whole text.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = line.isValid() ? layout.glyphRuns() : QList<QGlyphRun>();
    const qreal ascent = line.isValid() ? line.ascent() : 0;
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= ascent;
        run.setPositions(positions);
    }
    // An empty list is stored too, and counts as shaped, so a text without glyphs is not laid out
    // again.
    measured.glyphs = std::move(runs);
    return measured;
}

}  // namespace platform::internal
