/*
 * Turns a loaded series into Moodle XML whose questions look up values computed here instead of
 * calculating them. An Exporter first collects the shown given quantities and the numbered
 * questions as wildcards, names them, reads their values in one pass over the variants and warns
 * about values Moodle treats differently; only then does it write the XML. Warnings from both
 * stages land in the same MoodleExport, so they are sorted once the XML is done.
 * exportMoodleFromBytes wraps this for callers with a window of their own, putting the global
 * owner and the message sink back afterwards.
 */
#include "tools/check/MoodleExport.h"

#include "data/LabelHtml.h"
#include "data/MessageSink.h"
#include "data/PlainText.h"
#include "data/Real.h"
#include "data/Settings.h"
#include "data/Sha256.h"
#include "formula/Formula.h"
#include "tools/check/SeriesCheck.h"
#include "tree/ElementOwner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace {

// Characters of the question text that its name keeps; the rest is cut at a blank.
constexpr std::size_t NAME_TEXT_LENGTH = 60;
// Moodle writes a right answer with at least one and at most nine significant figures.
constexpr int MOST_FIGURES = 9;
constexpr const char* UNKNOWN_CHARACTER = "\xEF\xBF\xBD";  // U+FFFD

// One wildcard: a shown given quantity or a question's answer.
struct Wildcard {
    // Points into the columns of the SeriesCheck, which must outlive the wildcard and stay
    // unchanged meanwhile.
    const SeriesCheck::Column* column = nullptr;
    std::string name;
    std::vector<float> items;  // variant 1 first
};

// Moodle's placeholders take an ASCII letter, then letters, digits and a few signs.
bool moodleName(const std::string& name)
{
    // isalpha depends on the locale and may accept bytes of 0x80 and above, hence the separate
    // test for ASCII. An empty name is refused before its first character is read.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) ||
        static_cast<unsigned char>(name[0]) >= 0x80)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && (std::isalnum(byte) || c == '_');
    });
}

// The shortest text that reads back as the same 32-bit float, with a point.
std::string itemText(float value)
{
    char text[32];
    // to_chars ignores the locale, so the decimal mark is a point under Estonian settings too. It
    // writes no terminating zero; the length comes from end.ptr.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// Element text as Moodle's own writer puts it: in CDATA when it needs escaping.
std::string xmlText(const std::string& text)
{
    if (text.find_first_of("&<>") == std::string::npos)
        return text;
    std::string cdata;
    std::size_t from = 0;
    // A CDATA section ends at the first "]]>", so each one in the text is split over two sections:
    // "a]]>b" becomes "a]]]]><![CDATA[>b" inside the outer pair. Such a text contains '>' and
    // therefore never leaves by the early return above.
    for (std::size_t end; (end = text.find("]]>", from)) != std::string::npos; from = end + 3)
        cdata += text.substr(from, end - from) + "]]]]><![CDATA[>";
    return "<![CDATA[" + cdata + text.substr(from) + "]]>";
}

std::string textElement(const std::string& text)
{
    return "<text>" + xmlText(text) + "</text>";
}

// Markup-free text for names and units, with nothing XML cannot carry.
std::string plainFor(const std::string& markup)
{
    std::string out;
    for (char c : plainText(markup.c_str())) {
        const auto byte = static_cast<unsigned char>(c);
        // Line breaks are replaced too; only the tab is kept. Bytes from 0x80 up pass unchanged,
        // so UTF-8 letters stay whole.
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            out += UNKNOWN_CHARACTER;
        else
            out += c;
    }
    return out;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The question's text without the number the program puts before it.
std::string ownText(const QuestionLine& line)
{
    const std::string prefix = std::to_string(line.number) + ". ";
    // With number 3, "3. Leidke mass" becomes "Leidke mass"; a text that starts otherwise is
    // returned as it is.
    return line.text.compare(0, prefix.size(), prefix) == 0 ? line.text.substr(prefix.size()) : line.text;
}

// "<N>. " and the text's first words, blanks run together.
std::string questionName(const QuestionLine& line)
{
    std::string words;
    std::size_t characters = 0;
    bool cut = false;
    for (char c : plainFor(ownText(line))) {
        const bool blank = c == ' ' || c == '\t';
        // Leading and repeated blanks are dropped before they are counted, so they use up none of
        // the length.
        if (blank && (words.empty() || words.back() == ' '))
            continue;
        // Only the first byte of a UTF-8 character counts, so the cut falls between characters and
        // never inside one.
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > NAME_TEXT_LENGTH) {
            cut = true;
            break;
        }
        words += blank ? ' ' : c;
    }
    if (cut) {
        // Going back to the last blank avoids ending in half a word. A single word longer than the
        // limit has no blank and is cut at the limit itself.
        const std::size_t blank = words.rfind(' ');
        words = (blank != std::string::npos && blank > 0 ? words.substr(0, blank) : words) + "…";
    }
    return std::to_string(line.number) + ". " + trimmed(words);
}

// The category's path: a '/' in a name is written twice, as Moodle reads it.
std::string categoryPath(const std::string& seriesName, const std::string& version)
{
    std::string escaped;
    for (char c : seriesName)
        escaped += c == '/' ? std::string("//") : std::string(1, c);
    // A leading '/' has just become "//", which together with the separator before it would make
    // three slashes in a row. The blank keeps the separator apart from the name: "/A" gives
    // "Tarmelik/ //A".
    if (!escaped.empty() && escaped[0] == '/')
        escaped.insert(0, " ");
    return "$course$/Tarmelik/" + escaped + " " + version;
}

std::string variantList(const std::vector<int>& variants)
{
    std::string list;
    for (int v : variants)
        list += (list.empty() ? "" : ", ") + std::to_string(v);
    return list;
}

// The file's name without its folder and extension; standard input has none.
std::string fileStem(const std::string& path)
{
    if (path == "-")
        return "seeria";
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A dot in first place starts a hidden file's name, not an extension, so ".seeria" stays whole
    // while "keemia.txt" gives "keemia".
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

// Holds the wildcards of one export. collect() must have returned true before xml() is called,
// because xml() relies on the names and values it fills in. Check and warnings belong to the
// caller and must outlive the object.
class Exporter {
public:
    Exporter(SeriesCheck& check, std::vector<Warning>& warnings) : check_(check), warnings_(warnings) {}

    bool collect();
    std::string xml(const std::string& category, const std::string& info);

private:
    void nameWildcards();
    void readValues();
    void warnAboutValues();
    std::string html(const SeriesCheck::Column& column, const std::string& text);
    std::string questionText(const Wildcard& answer);
    std::string question(const Wildcard& answer);
    std::string definition(const Wildcard& wildcard) const;
    // The series' own tolerance where it fixes one, as the program judges.
    int toleranceInForce() const
    {
        // A negative percentage from the check means the series fixes none; then the program's own
        // setting applies.
        return check_.seriesTolerancePercent() >= 0 ? check_.seriesTolerancePercent() : tolerancePercent;
    }
    void warn(const SeriesCheck::Column& column, std::string text)
    {
        warnings_.push_back(Warning{column.formula->line(), std::move(text)});
    }

    SeriesCheck& check_;
    std::vector<Warning>& warnings_;
    // Shown in the text of every question, in the order of the series.
    std::vector<Wildcard> given_;
    // One exported question each.
    std::vector<Wildcard> answers_;
    // Columns already warned about for a text that cannot be shown whole.
    std::set<const SeriesCheck::Column*> unshowable_;
};

bool Exporter::collect()
{
    for (const SeriesCheck::Column& column : check_.columns()) {
        // Columns without a formula have no value to export. Skipping them here lets the rest of
        // the class use column->formula without a test.
        if (column.formula == nullptr)
            continue;
        // A given quantity is on screen when it has a value edit to show it in.
        if (column.line.number == 0 && column.line.digits >= 0)
            given_.push_back(Wildcard{&column, {}, {}});
        else if (column.line.number > 0)
            answers_.push_back(Wildcard{&column, {}, {}});
    }
    if (answers_.empty())
        return false;
    // The order matters: the warnings quote the wildcard names and look through the values, so
    // both must be there first.
    nameWildcards();
    readValues();
    warnAboutValues();
    return true;
}

// The quantity's own name where Moodle takes it, else one of its own; the
// same name stands in every question.
void Exporter::nameWildcards()
{
    std::vector<Wildcard*> all;
    for (Wildcard& w : given_)
        all.push_back(&w);
    for (Wildcard& w : answers_)
        all.push_back(&w);
    // Given quantities and answers were gathered separately; sorting by address puts them back in
    // column order. When two share a name, the earlier column keeps it.
    std::sort(all.begin(), all.end(),
              [](const Wildcard* a, const Wildcard* b) { return a->column < b->column; });
    std::set<std::string> taken;
    for (Wildcard* w : all) {
        const std::string name = w->column->formula->name() != nullptr ? w->column->formula->name() : "";
        // insert reports false for a name already taken, so a second "m" is left empty here and
        // gets a made-up name below.
        if (moodleName(name) && taken.insert(name).second)
            w->name = name;
    }
    int next = 1;
    // Made-up names wait until the quantities' own names are all reserved. If a quantity is itself
    // called "q1", the first nameless wildcard becomes "q2".
    for (Wildcard* w : all) {
        if (!w->name.empty())
            continue;
        std::string name;
        do
            name = "q" + std::to_string(next++);
        while (!taken.insert(name).second);
        w->name = name;
    }
}

void Exporter::readValues()
{
    // Given quantities and answers are read in the same pass, so items[i] belongs to variant i + 1
    // in every wildcard. The values are appended: a second call would double the lists.
    check_.forEachVariant([this](int) {
        for (Wildcard& w : given_)
            w.items.push_back(w.column->formula->valueInForce());
        for (Wildcard& w : answers_)
            w.items.push_back(w.column->formula->valueInForce());
    });
}

void Exporter::warnAboutValues()
{
    const auto failing = [](const Wildcard& w) {
        std::vector<int> variants;
        for (std::size_t i = 0; i < w.items.size(); ++i) {
            // errorValue is an ordinary float that marks a failed calculation, so it is found by
            // exact comparison and would otherwise be exported like any number.
            if (w.items[i] == errorValue)
                variants.push_back(static_cast<int>(i) + 1);
        }
        return variants;
    };
    for (const Wildcard& w : given_) {
        const std::vector<int> variants = failing(w);
        if (!variants.empty())
            warn(*w.column, "Antud suurus " + w.name + " on variantides " + variantList(variants) +
                                " VIGA!: Moodle näitab selle asemel arvu " + itemText(errorValue));
    }
    // An answer that fails is worse than a failing given quantity, as the student's answer would
    // be compared with the error number; hence a message of its own.
    for (const Wildcard& w : answers_) {
        const std::vector<int> variants = failing(w);
        if (!variants.empty())
            warn(*w.column, "Küsimuse " + std::to_string(w.column->line.number) + " vastus on variantides " +
                                variantList(variants) + " VIGA!: Moodle ei saa neid variante hinnata");
        // A question with 12 digits is exported with 9, and the warning names both numbers.
        if (w.column->line.digits > MOST_FIGURES)
            warn(*w.column, "Moodle näitab õiget vastust kuni " + std::to_string(MOST_FIGURES) +
                                " tüvenumbriga, mitte " + std::to_string(w.column->line.digits) + "-ga");
    }
}

// One warning per line, however many of its texts are at fault.
std::string Exporter::html(const SeriesCheck::Column& column, const std::string& text)
{
    LabelHtml out = labelHtml(text.c_str());
    // The insertion is tried only when something could not be shown, so a column is marked at its
    // first real fault. Given labels are rendered again for each question; without the set their
    // warning would be repeated as often.
    if (!out.whole && unshowable_.insert(&column).second)
        warn(column, "Tekstis on juhtmärk, mida veebileht näidata ei saa: Moodle'is on selle asemel �");
    return out.html;
}

std::string Exporter::questionText(const Wildcard& answer)
{
    std::string text;
    for (const Wildcard& w : given_) {
        const QuestionLine& line = w.column->line;
        // The first of text, heading and wildcard name that is not empty, so that no value stands
        // without a label.
        const std::string& label = !line.text.empty()      ? line.text
                                   : !line.heading.empty() ? line.heading
                                                           : w.name;
        std::string row = html(*w.column, label) + " {" + w.name + "}";
        if (!line.units.empty())
            row += " " + html(*w.column, line.units);
        // The given quantities share one paragraph: the first opens it and the others follow after
        // a line break. Without given quantities no paragraph is written.
        text += (text.empty() ? "<p>" : "<br>") + row;
    }
    if (!text.empty())
        text += "</p>";
    const QuestionLine& line = answer.column->line;
    // The number is left out here because the question's name already carries it.
    text += "<p>" + html(*answer.column, ownText(line)) + "</p>";
    if (!line.units.empty())
        text += "<p>Vastuse ühik: " + html(*answer.column, line.units) + "</p>";
    return text;
}

std::string Exporter::definition(const Wildcard& w) const
{
    // The items must not be empty, since the iterators are dereferenced below; the export is meant
    // for a series with at least one variant. Failed variants take part as well, so errorValue can
    // become the minimum or maximum.
    const auto [least, most] = std::minmax_element(w.items.begin(), w.items.end());
    const std::string count = std::to_string(w.items.size());
    std::string xml = "      <dataset_definition>\n"
                      "        <status><text>shared</text></status>\n"
                      "        <name><text>" +
                      w.name +
                      "</text></name>\n"
                      "        <type>calculated</type>\n"
                      "        <distribution><text>uniform</text></distribution>\n"
                      "        <minimum><text>" +
                      itemText(*least) + "</text></minimum>\n        <maximum><text>" + itemText(*most) +
                      "</text></maximum>\n"
                      "        <decimals><text>0</text></decimals>\n"
                      "        <itemcount>" +
                      count + "</itemcount>\n        <dataset_items>\n";
    // Items are numbered from 1 like the variants. Equal numbers in different definitions
    // therefore mean the same variant, which keeps given values and answers together.
    for (std::size_t i = 0; i < w.items.size(); ++i)
        xml += "          <dataset_item><number>" + std::to_string(i + 1) + "</number><value>" +
               itemText(w.items[i]) + "</value></dataset_item>\n";
    return xml + "        </dataset_items>\n        <number_of_items>" + count +
           "</number_of_items>\n      </dataset_definition>\n";
}

std::string Exporter::question(const Wildcard& answer)
{
    const QuestionLine& line = answer.column->line;
    // A question with its own digit count uses it, any other the program's setting. The result is
    // held within 1 to 9, so 12 becomes 9.
    const int figures = std::clamp<int>(line.digits > 0 ? line.digits : significantDigits, 1, MOST_FIGURES);
    // Starts inside a tag that is still open: the code below writes "<feedback" first, and this
    // adds the attribute, the closing '>' and an empty text.
    const std::string emptyHtml = " format=\"html\"><text></text>";
    // The answer is just the wildcard's name in braces, so Moodle takes the stored value and
    // calculates nothing. The tolerance is written as a fraction: 5 percent becomes 0.05.
    std::string xml = "  <question type=\"calculated\">\n"
                      "    <name>" +
                      textElement(questionName(line)) +
                      "</name>\n"
                      "    <questiontext format=\"html\">" +
                      textElement(questionText(answer)) +
                      "</questiontext>\n"
                      "    <generalfeedback" +
                      emptyHtml +
                      "</generalfeedback>\n"
                      "    <defaultgrade>1</defaultgrade>\n"
                      "    <penalty>0.3333333</penalty>\n"
                      "    <hidden>0</hidden>\n"
                      "    <idnumber></idnumber>\n"
                      "    <synchronize>1</synchronize>\n"
                      "    <single>0</single>\n"
                      "    <answernumbering>abc</answernumbering>\n"
                      "    <shuffleanswers>0</shuffleanswers>\n"
                      "    <correctfeedback" +
                      emptyHtml + "</correctfeedback>\n    <partiallycorrectfeedback" + emptyHtml +
                      "</partiallycorrectfeedback>\n    <incorrectfeedback" + emptyHtml +
                      "</incorrectfeedback>\n"
                      "    <answer fraction=\"100\">\n"
                      "      <text>{" +
                      answer.name +
                      "}</text>\n"
                      "      <tolerance>" +
                      itemText(static_cast<float>(toleranceInForce()) / 100.0f) +
                      "</tolerance>\n"
                      "      <tolerancetype>1</tolerancetype>\n"
                      "      <correctanswerformat>2</correctanswerformat>\n"
                      "      <correctanswerlength>" +
                      std::to_string(figures) +
                      "</correctanswerlength>\n"
                      "      <feedback" +
                      emptyHtml +
                      "</feedback>\n"
                      "    </answer>\n"
                      "    <unitgradingtype>0</unitgradingtype>\n"
                      "    <unitpenalty>0</unitpenalty>\n"
                      "    <showunits>3</showunits>\n"
                      "    <unitsleft>0</unitsleft>\n";
    if (!line.units.empty())
        xml += "    <units><unit><multiplier>1</multiplier><unit_name>" + xmlText(plainFor(line.units)) +
               "</unit_name></unit></units>\n";
    xml += "    <dataset_definitions>\n";
    // Every question repeats the definitions of all given quantities and adds the one for its own
    // answer. The repeats have the same name and values and are marked shared, so they stand for
    // one dataset in the category.
    for (const Wildcard& w : given_)
        xml += definition(w);
    xml += definition(answer);
    return xml + "    </dataset_definitions>\n  </question>\n";
}

std::string Exporter::xml(const std::string& category, const std::string& info)
{
    // The category entry has to come first, because Moodle's import puts the questions that follow
    // it into that category.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                      "  <question type=\"category\">\n"
                      "    <category>" +
                      textElement(category) + "</category>\n    <info format=\"html\">" + textElement(info) +
                      "</info>\n  </question>\n";
    for (const Wildcard& answer : answers_)
        xml += question(answer);
    return xml + "</quiz>\n";
}

}  // namespace

MoodleExport exportMoodle(SeriesCheck& check, const std::string& bytes, const std::string& seriesPath)
{
    MoodleExport result;
    // The exporter writes its warnings straight into result, so result must exist before it and
    // outlive it.
    Exporter exporter(check, result.warnings);
    if (!exporter.collect()) {
        result.failure = "Seerias pole ühtki nummerdatud küsimust, nii et Moodle'isse pole midagi viia.";
        return result;
    }
    // A name of nothing but blanks or markup counts as missing, and the file's name is used
    // instead.
    std::string name = trimmed(plainFor(check.seriesName()));
    if (name.empty())
        name = plainFor(fileStem(seriesPath));
    // The info text is HTML, so even the plain name goes through labelHtml.
    const std::string info = "<p>Tarmeliku seeria „" + labelHtml(name.c_str()).html + "“, variante " +
                             std::to_string(check.variantCount()) + ".</p>";
    // The category ends in the first eight hex digits of the hash of the file's bytes, so a
    // changed series lands in a category of its own and does not mix with the earlier questions.
    result.xml = exporter.xml(categoryPath(name, sha256Hex(bytes).substr(0, 8)), info);
    // Sorting waits for xml(), which adds warnings about texts while it writes. The sort is
    // stable, so warnings of one line keep the order in which they were found.
    std::stable_sort(result.warnings.begin(), result.warnings.end(),
                     [](const Warning& a, const Warning& b) { return a.line < b.line; });
    return result;
}

MoodleExport exportMoodleFromBytes(const std::string& bytes, const std::string& seriesPath)
{
    // The program's window keeps its own owner and message boxes.
    ElementOwner* const owner = currentOwner;
    // An empty sink is installed for the load, and the previous one is kept to be put back below.
    MessageSink shown = setMessageSink({});
    MoodleExport result;
    {
        // The constructor makes this object the current owner and the destructor clears that
        // again. The block must therefore end before the caller's owner is restored, or the
        // destructor's work would be mixed with the caller's.
        SeriesCheck check;
        // Without variants there would be no values to put in the datasets, so such a series is
        // turned away here, before the exporter is made.
        if (check.loadBytes(bytes) && check.variantCount() > 0)
            result = exportMoodle(check, bytes, seriesPath);
        else
            result.failure = "Seeria ei lae, nii et Moodle'isse pole midagi viia.";
    }
    setMessageSink(std::move(shown));
    currentOwner = owner;
    return result;
}

std::string moodleNotice()
{
    return "Moodle hindab iga küsimust variandi andmetest: õpilase sisestatud väärtus ei kandu edasi "
           "järgmistesse küsimustesse, nagu see Tarmelikus kandub. Infofaili ja vastuste tabelit ei "
           "ekspordita.";
}
