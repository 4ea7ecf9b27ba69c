/*
 * Collects warnings about slips that still load, while a series file is read line by line and
 * again once its formulas are compiled. Free helpers each examine one piece of text and return a
 * finished sentence, or an empty string for no problem; the class methods attach line and column
 * and append to one list. Header and ignored-line calls share a run of skipped lines that the next
 * header or the end of the file closes. Data lines are also kept, because how many columns they
 * need is known just when the formulas are, and the later pass leaves out what was told during
 * reading.
 */
#include "tools/check/SeriesWarnings.h"

#include "data/Fields.h"
#include "data/MessageSink.h"
#include "data/QuestionLine.h"
#include "data/Real.h"
#include "data/SettingFields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::size_t QUESTION_FIELDS = 7;  // number to formula
constexpr const char* HEADERS[] = {"[Ruvask]", "[Kysimused]", "[Andmed]"};
// Small enough to leave unrelated words alone: `[Küsimused]` is one change from `[Kysimused]`,
// since ü counts as a single character.
constexpr std::size_t MISSPELLING_LIMIT = 2;  // characters to change, add or drop

std::string quoted(const std::string& text)
{
    return "`" + text + "`";
}

// The noun after a number other than 1 takes another form: "1 veerg", but "3 veergu".
std::string columns(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " veerg" : " veergu");
}

// Gives back the table's own spelling, not the text passed in, so messages can quote the header to
// write; null when nothing matches.
const char* knownHeader(const std::string& text)
{
    for (const char* header : HEADERS) {
        if (matchesHeader(text.c_str(), header))
            return header;
    }
    return nullptr;
}

// A text's characters (UTF-8 sequences whole), ASCII letters in lower case.
std::vector<std::string> foldedCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    for (unsigned char c : text) {
        // A UTF-8 continuation byte (10xxxxxx) joins the character before it, so ü is one entry
        // and not two. Letters outside ASCII keep their case, so Ü and ü still differ.
        if ((c & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() += static_cast<char>(c);
            continue;
        }
        characters.emplace_back(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return characters;
}

// Levenshtein distance kept in a single row: after step i, row[j] is the cost of turning the first
// i characters of a into the first j of b. `[Andmd]` against `[Andmed]` gives 1, for the added e.
std::size_t editDistance(const std::string& a, const std::string& b)
{
    const std::vector<std::string> x = foldedCharacters(a);
    const std::vector<std::string> y = foldedCharacters(b);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // The old value must be saved before it is overwritten: it is the diagonal neighbour
            // for the next j.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// Why a line that starts with '[' opens no section, and what was meant.
std::string headerProblem(const std::string& header)
{
    // Causes are tried from the most certain to the vaguest: something after a known header,
    // blanks inside it, a near spelling, and last an unknown name. Each stage works on what the
    // one before left over.
    std::string bare = header;
    const std::size_t semicolon = bare.find(';');
    if (semicolon != std::string::npos)
        bare.erase(semicolon);
    while (!bare.empty() && isBlank(bare.back()))
        bare.pop_back();
    // Differs just when a comment or trailing blanks were cut off. `[Andmed] ; mass` leaves
    // `[Andmed]`, a known header, so the tail is what kept the line from being one.
    if (bare != header) {
        if (const char* known = knownHeader(bare))
            return "Päise " + quoted(known) + " järel on " +
                   (semicolon != std::string::npos ? "märkus" : "tühik") + " (" + quoted(header) +
                   "), nii et see pole päis: päis peab olema real üksi";
    }
    std::string squeezed;
    for (char c : bare) {
        if (!isBlank(c))
            squeezed += c;
    }
    // `[ Andmed ]` squeezes to `[Andmed]`. Without a change here the blanks are not to blame, and
    // the spelling is compared next.
    if (squeezed != bare) {
        if (const char* known = knownHeader(squeezed))
            return "Päises " + quoted(header) + " on tühikud, nii et see pole päis: kirjutage " +
                   quoted(known);
    }
    // The first header within the limit is suggested, not the nearest, so raising the limit makes
    // the order of HEADERS matter.
    for (const char* known : HEADERS) {
        if (editDistance(squeezed, known) <= MISSPELLING_LIMIT)
            return "Tundmatu jaotise päis " + quoted(header) + " (kas " + quoted(known) + "?)";
    }
    return "Tundmatu jaotise päis " + quoted(header) + " (jaotised on [Ruvask], [Kysimused] ja [Andmed])";
}

// Expects more fields than QUESTION_FIELDS, as questionLine makes sure; the second loop below
// relies on that for its i + 1 to stay inside the list.
std::string extraFieldsText(const char* line, const std::vector<FieldSpan>& fields)
{
    const std::string count = "Küsimuse real on " + std::to_string(fields.size()) + " välja, loetakse " +
                              std::to_string(QUESTION_FIELDS);
    // A split formula is the usual cause, so its comma is looked for first.
    std::vector<std::size_t> order;
    // Index 6 is the formula. A formula 2,5*x arrives as fields 6 and 7, "2" and "5*x", and is
    // then quoted whole with a point in place of the comma.
    for (std::size_t i = QUESTION_FIELDS - 1; i + 1 < fields.size(); ++i)
        order.push_back(i);
    for (std::size_t i = 0; i < QUESTION_FIELDS - 1; ++i)
        order.push_back(i);
    for (std::size_t i : order) {
        if (!joinedByDecimalComma(line, fields, i))
            continue;
        const std::string& left = fields[i].text;
        const std::string& right = fields[i + 1].text;
        return count + ": kümnendkoma lõikab " + quoted(left + "," + right) + " kaheks väljaks; kirjutage " +
               quoted(left + "." + right);
    }
    return count + ": kui tekstis on koma, pange see väli jutumärkidesse; ülejäänud väljad jäävad kasutamata";
}

// Accepts the special values -2, -1 and 0 besides ordinary digit counts. The limits come from the
// setting's own record, so the check and its text follow a change made there.
std::string digitsProblem(std::int16_t digits)
{
    const SettingField& setting = settingField("TyveNumbreid");
    if (digits >= -2 && digits <= setting.maximum)
        return {};
    return "Tüvenumbrite väli on " + std::to_string(digits) + ": tähendus on " +
           std::to_string(setting.minimum) + " kuni " + std::to_string(setting.maximum) +
           ", 0 (seadete järgi), -1 (lai väli, vastust ei näidata) või -2 (vastuse välju pole)";
}

// Other values load too, and the text says how they act: 2 behaves like 1, while -3 shows the
// answer without its power of ten.
std::string exponentFormProblem(std::int16_t form)
{
    if (form == 0 || form == -1 || form == 1 || form == 3)
        return {};
    const std::string value = std::to_string(form);
    return "Astmevormi väli on " + value +
           ": tähendus on 0 (tavaline), -1 (täisosa), 1 (kümne astmega) või 3 (astmed jaguvad 3-ga); " +
           value + (form > 0 ? " toimib nagu 1" : " näitab vastuse ilma kümne astmeta");
}

// Why a data value is not the number the author wrote, or empty.
std::string valueProblem(const std::string& text, int column)
{
    // stop ends up at the first character not read. The text is a number when something was read
    // and just blanks follow, so "12abc" is refused but still shown as the 12 that calculations
    // get.
    const char* stop = nullptr;
    const double read = readDecimalPrefix(text.c_str(), &stop);
    const float value = toReal(read);
    char shown[32] = "VIGA!";
    // An error value leaves the preset VIGA! in place instead of printing the number that stands
    // for it.
    if (value != errorValue)
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
    const std::string where = quoted(text) + " veerus #" + std::to_string(column);
    const bool number = stop != text.c_str() && *skipBlanks(stop) == '\0';
    // Must come before the general refusal, which would also match but could not point to the
    // decimal comma as the cause.
    if (!number && text.find(',') != std::string::npos)
        return where + " pole arv (loetakse " + shown + "): kümnendmurru eraldaja on punkt";
    if (!number)
        return where + " pole arv: loetakse " + shown;
    if (value == errorValue)
        return where + " on ujukomaarvuks liiga suur: loetakse VIGA!";
    // A mantissa with a digit other than 0 that reads as 0 fell below the smallest float.
    const std::size_t mantissaEnd = text.find_first_of("eE");
    // The exponent is cut off because its digits say nothing about size: "0e5" is a true zero,
    // while "1e-60" has a 1 in its mantissa and still reads as 0.
    if (value == 0.0f && text.substr(0, mantissaEnd).find_first_of("123456789") != std::string::npos)
        return where + " on ujukomaarvuks liiga väike: loetakse 0";
    return {};
}

// A number of a formula written with digits other than 0 that reads as 0:
// it fell below the smallest float, where one beyond the largest gives VIGA!.
std::string underflowingLiteral(const std::string& expression)
{
    const char* start = expression.c_str();
    for (const char* p = start; *p != '\0'; ++p) {
        const bool digit = *p >= '0' && *p <= '9';
        if (!digit && !(*p == '.' && p[1] >= '0' && p[1] <= '9'))
            continue;
        const char before = p > start ? p[-1] : ' ';
        // Digits that continue a name or a column reference, as in x1 or #2, are not numbers of
        // the formula. They are still read through below, so that the scan moves past them.
        const bool inName = std::isalnum(static_cast<unsigned char>(before)) != 0 || before == '_' ||
                            before == '#' || before == '.';
        const char* end = p;
        const double read = readDecimalPrefix(p, &end);
        // Nothing was read, so setting p to end - 1 would bring the loop back to this same
        // character without end.
        if (end == p)
            continue;
        const std::string literal(p, static_cast<std::size_t>(end - p));
        // The loop's own ++p then lands just after the number, so 1e-60 is examined once as a
        // whole and its 60 is not taken for another number.
        p = end - 1;
        if (inName)
            continue;
        const std::size_t mantissaEnd = literal.find_first_of("eE");
        if (toReal(read) == 0.0f &&
            literal.substr(0, mantissaEnd).find_first_of("123456789") != std::string::npos)
            return "Valemi arv " + quoted(literal) + " on ujukomaarvuks liiga väike: loetakse 0";
    }
    return {};
}

// A whole-number field beyond 16 bits, which reads as its low 16 bits.
std::string wrappedNumberProblem(int field, const std::string& text)
{
    const char* p = text.c_str();
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    long long magnitude = 0;
    // Stopping once the value passes 65536 * 65536 keeps a very long run of digits from
    // overflowing; by then it is far out of range anyway.
    for (; isDigit(*p) && magnitude <= 65536LL * 65536LL; ++p)
        magnitude = magnitude * 10 + (*p - '0');
    // The negative side reaches one further, as in any 16-bit two's complement number: -32768
    // fits, 32768 does not. 70000 is reported as read 4464, which is 70000 - 65536.
    if (negative ? magnitude <= 32768 : magnitude <= 32767)
        return {};
    const std::string name = field == QUESTION_FIELD_NUMBER ? "Küsimuse number"
                                                            : std::string("Väli ") + std::to_string(field) +
                                                                  " (" + questionFieldName(field) + ")";
    return name + " " + quoted(text) + " on väljaspool vahemikku -32768 kuni 32767: see loetakse arvuks " +
           std::to_string(readFieldInteger(text.c_str()));
}

// A comment after ';' that holds only numbers, as a spreadsheet's export
// separated by semicolons: where its ';' is, else -1.
int semicolonSeparatedValues(const char* text)
{
    // A semicolon between quotation marks belongs to a field and starts no comment, so it is
    // passed over.
    bool quoted = false;
    const char* semicolon = nullptr;
    for (const char* p = text; *p != '\0' && semicolon == nullptr; ++p) {
        if (*p == '"')
            quoted = !quoted;
        else if (*p == ';' && !quoted)
            semicolon = p;
    }
    if (semicolon == nullptr)
        return -1;
    int values = 0;
    // Every part up to the end must be a number, with a decimal comma read as a point. "1;2,5;3"
    // returns 1, the offset of its first semicolon; "1; mass 2" returns -1 because an ordinary
    // comment has words.
    for (const char* p = semicolon + 1;;) {
        p = skipBlanks(p);
        const char* stop = nullptr;
        std::string part;
        for (; *p != '\0' && *p != ';'; ++p)
            part += *p == ',' ? '.' : *p;
        readDecimalPrefix(part.c_str(), &stop);
        if (stop == part.c_str() || *skipBlanks(stop) != '\0')
            return -1;
        ++values;
        // Tested before stepping on, since the ++p below is meant for a semicolon and would run
        // past the terminator.
        if (*p == '\0')
            break;
        ++p;
    }
    return values > 0 ? static_cast<int>(semicolon - text) : -1;
}

}  // namespace

// Warnings are appended and not moved afterwards: ignoredWarning_ holds an index into this list,
// which stays right when the vector grows, as a pointer would not.
void SeriesWarnings::add(int line, std::string text, int column)
{
    warnings_.push_back({line, std::move(text), column});
}

void SeriesWarnings::header(int line, const char* text, SeriesSection section)
{
    // Has to run before headerSeen_ is set: the wording for lines skipped ahead of the first
    // header depends on it still being false.
    closeIgnoredLines();
    headerSeen_ = true;
    // Zero means not seen yet, so a repeated section keeps the line of its first header.
    if (section == SeriesSection::QUESTIONS && questionsHeaderLine_ == 0)
        questionsHeaderLine_ = line;
    if (section == SeriesSection::DATA && dataHeaderLine_ == 0)
        dataHeaderLine_ = line;
    if (section != SeriesSection::NONE)
        return;
    add(line, headerProblem(text));
    // The unknown header's own warning becomes the open one, and the lines skipped beneath it are
    // added to its text later.
    ignoredWarning_ = static_cast<int>(warnings_.size()) - 1;
}

// A run of skipped lines gives one warning, not one per line. The first opens a warning if a
// header has not already done so; the rest just raise the count.
void SeriesWarnings::ignoredLine(int line)
{
    if (ignoredWarning_ < 0) {
        add(line, "Rida on enne esimest jaotise päist ja seda ei loeta");
        ignoredWarning_ = static_cast<int>(warnings_.size()) - 1;
    }
    ++ignoredLines_;
}

// Completes the open warning with its count. Five lines under an unknown header add "5 rida ei
// loeta"; ahead of any header a single line adds nothing and three add "(kokku 3 rida)". The reset
// makes a second call harmless.
void SeriesWarnings::closeIgnoredLines()
{
    if (ignoredWarning_ >= 0 && ignoredLines_ > 0) {
        std::string& text = warnings_[static_cast<std::size_t>(ignoredWarning_)].text;
        if (headerSeen_)
            text += "; selle jaotise " + std::to_string(ignoredLines_) + " rida ei loeta";
        else if (ignoredLines_ > 1)
            text += " (kokku " + std::to_string(ignoredLines_) + " rida)";
    }
    ignoredWarning_ = -1;
    ignoredLines_ = 0;
}

// Checks a question line that has an equals sign; others are left alone. The repeated-name check
// stands last because it returns early for an unnamed quantity.
void SeriesWarnings::questionLine(int line, const char* text, const QuestionLine& record,
                                  const std::vector<FieldSpan>& fields, int column)
{
    if (!record.hasEquals)
        return;
    const auto columnOf = [&](std::size_t offset) { return column + characterCount(text, offset); };
    if (fields.size() > QUESTION_FIELDS)
        add(line, extraFieldsText(text, fields));
    // A faulty line has been told already; one that loads reads the field by its first number.
    int joined = 0;
    std::string joinedText;
    const int blank = blankInNumberField(text, joined, &joinedText);
    if (blank >= 0 && !record.expression.empty())
        add(line,
            "Väli " + std::to_string(joined) + " (" + questionFieldName(joined) + ") on " +
                quoted(joinedText) + ": loetakse " + std::to_string(readFieldInteger(joinedText.c_str())) +
                " — puudub koma?",
            columnOf(static_cast<std::size_t>(blank)));
    // Indexed by field number counted from 1, hence the extra element. A marked field skips the
    // check of its meaning below: 40000 reads as -25536, and complaining about that value too
    // would tell one slip twice.
    bool wrapped[QUESTION_FIELDS + 1] = {};
    for (int f : {QUESTION_FIELD_NUMBER, QUESTION_FIELD_EXPONENT_FORM, QUESTION_FIELD_DIGITS}) {
        // The first field past the line's end stops the loop, so the list above has to stay in
        // rising order.
        if (static_cast<std::size_t>(f) > fields.size())
            break;
        const FieldSpan& field = fields[static_cast<std::size_t>(f - 1)];
        const std::string problem = wrappedNumberProblem(f, field.text);
        if (problem.empty())
            continue;
        wrapped[f] = true;
        // The number's own refusal names one that reads negative; the rest load as another.
        if (f == QUESTION_FIELD_NUMBER && record.number < 0)
            continue;
        add(line, problem, columnOf(field.offset));
    }
    std::string problem =
        wrapped[QUESTION_FIELD_EXPONENT_FORM] ? std::string() : exponentFormProblem(record.exponentForm);
    if (!problem.empty())
        add(line, problem);
    problem = wrapped[QUESTION_FIELD_DIGITS] ? std::string() : digitsProblem(record.digits);
    if (!problem.empty())
        add(line, problem);
    problem = underflowingLiteral(record.expression);
    if (!problem.empty())
        add(line, problem);
    if (record.name.empty())
        return;
    // emplace leaves an existing entry untouched, so a third use of a name also points to the line
    // of the first, not the second.
    const auto [first, added] = firstLineOfName_.emplace(record.name, line);
    if (!added)
        add(line, "Suurus " + quoted(record.name) + " on juba real " + std::to_string(first->second) +
                      ": valemid kasutavad sealset");
}

// Tells at once what needs no formulas and keeps the line for dataAgainstFormulas, which compares
// it with the columns in use.
void SeriesWarnings::dataLine(int line, const char* text, int column)
{
    dataLines_.push_back({line, text});
    const int semicolon = semicolonSeparatedValues(text);
    if (semicolon >= 0)
        add(line, "`;` alustab kommentaari: kas andmed on eraldatud semikooloniga? Eraldage need komadega",
            column + characterCount(text, static_cast<std::size_t>(semicolon)));
    // An empty field hides every later one, whatever the formulas use.
    const std::vector<FieldSpan> fields = dataFields(text);
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        // In "1,,3" the second column is empty and the 3 behind it is lost, so the warning quotes
        // the 3. An empty field with nothing after it is left for the later pass.
        if (fields[i].text.empty() && !fields[i + 1].text.empty()) {
            add(line,
                "Andmerea veerg #" + std::to_string(i + 1) +
                    " on tühi: see ja kõik järgmised loetakse nulliks, ka " + quoted(fields[i + 1].text),
                column + characterCount(text, fields[i].offset));
            break;
        }
    }
}

void SeriesWarnings::endOfFile()
{
    // No header follows the last run of skipped lines, so without this call its count would be
    // missing from the warning.
    closeIgnoredLines();
}

void SeriesWarnings::missingContent(int questionLines, int numberedQuestions, int variants)
{
    std::string missing = missingContentText(questionLines, numberedQuestions, variants);
    if (missing.empty())
        return;
    add(missingContentLine(numberedQuestions), std::move(missing));
}

int SeriesWarnings::missingContentLine(int numberedQuestions) const
{
    const int line = numberedQuestions <= 0 ? questionsHeaderLine_ : dataHeaderLine_;
    return line > 0 ? line : 1;
}

void SeriesWarnings::dataAgainstFormulas(const std::vector<bool>& usedColumns, int rows)
{
    // The vector is indexed by column number, with columns counted from 1. True at 1 and 4 gives
    // 4; a result of 0 means no formula reads the data, and then no line is checked.
    int widest = 0;
    for (std::size_t n = 0; n < usedColumns.size(); ++n) {
        if (usedColumns[n])
            widest = static_cast<int>(n);
    }
    if (widest == 0)
        return;
    // Lines beyond the given number of rows are left out. A negative count is raised to 0 first,
    // since the cast would turn it into a huge one.
    const std::size_t count = std::min(dataLines_.size(), static_cast<std::size_t>(std::max(rows, 0)));
    for (std::size_t i = 0; i < count; ++i)
        checkDataLine(dataLines_[i], usedColumns, widest);
}

// Works from cause to symptom: a decimal comma that splits a value, then a column count that does
// not fit, then each value in use. The count is mentioned just when nothing already told explains
// it.
void SeriesWarnings::checkDataLine(const DataLine& data, const std::vector<bool>& usedColumns, int widest)
{
    const std::vector<FieldSpan> fields = dataFields(data.text.c_str());
    const auto wanted = static_cast<std::size_t>(widest);
    // Columns after an empty field read as absent.
    std::size_t present = 0;
    while (present < fields.size() && !fields[present].text.empty())
        ++present;
    const std::string formulas = "valemid kasutavad veerge kuni #" + std::to_string(widest);
    // A comma between digits is a decimal comma when the line has more
    // columns than the formulas use, or when its other commas have a blank after them.
    const bool spaced =
        data.text.find(", ") != std::string::npos || data.text.find(",\t") != std::string::npos;
    bool split = false;
    // The loop ends at the first split found, so a line written with decimal commas throughout
    // gets one such warning.
    for (std::size_t i = 0; (fields.size() > wanted || spaced) && i + 1 < fields.size() && !split; ++i) {
        if (!joinedByDecimalComma(data.text.c_str(), fields, i))
            continue;
        split = true;
        add(data.line, "Kümnendkoma lõikab " + quoted(fields[i].text + "," + fields[i + 1].text) +
                           " kaheks veeruks; kirjutage " + quoted(fields[i].text + "." + fields[i + 1].text));
    }
    // A value behind an empty field, or values behind a ';', were told as the line was read.
    bool told = semicolonSeparatedValues(data.text.c_str()) >= 0;
    // The field at present is itself empty, so text found from there on is the case dataLine has
    // reported.
    for (std::size_t i = present; i < fields.size(); ++i)
        told = told || !fields[i].text.empty();
    if (!split && !told) {
        // With three columns wanted, fields 1, 2 and an empty third name column #3 as empty; just
        // 1 and 2 are reported as two columns; four filled ones leave the fourth unused.
        if (present < wanted && present < fields.size())
            add(data.line, "Andmerea veerg #" + std::to_string(present + 1) +
                               " on tühi: see ja kõik järgmised loetakse nulliks, " + formulas);
        else if (present < wanted)
            add(data.line,
                "Andmereas on " + columns(fields.size()) + ", " + formulas + ": puuduvad loetakse nulliks");
        else if (fields.size() > wanted)
            add(data.line,
                "Andmereas on " + columns(fields.size()) + ", " + formulas + ": ülejäänud jäävad kasutamata");
    }
    // Stops at the first empty field and at the widest column in use, and skips columns no formula
    // reads, so a text in an unused column brings no warning.
    for (std::size_t n = 1; n <= std::min(present, wanted); ++n) {
        if (!usedColumns[n])
            continue;
        std::string problem = valueProblem(fields[n - 1].text, static_cast<int>(n));
        if (!problem.empty())
            add(data.line, "Andmete väärtus " + problem);
    }
}

// One warning covers a failing formula and the quantities that fail through it. A null or empty
// quantity is called simply "Valem", without a name.
void SeriesWarnings::alwaysFails(int line, const char* quantity, const std::vector<const char*>& dependents)
{
    const std::string whose =
        quantity != nullptr && *quantity != '\0' ? "Suuruse " + quoted(quantity) + " valem" : "Valem";
    std::string text = whose + " annab igas variandis VIGA!";
    if (!dependents.empty()) {
        text += dependents.size() == 1 ? " Seetõttu ka suurus " : " Seetõttu ka suurused ";
        for (std::size_t i = 0; i < dependents.size(); ++i) {
            // The last name is joined with "ja" and earlier ones with commas: `a`, `b` ja `c`.
            if (i > 0)
                text += i + 1 == dependents.size() ? " ja " : ", ";
            text += quoted(dependents[i] != nullptr ? dependents[i] : "");
        }
        text += ".";
    }
    add(line, text);
}
