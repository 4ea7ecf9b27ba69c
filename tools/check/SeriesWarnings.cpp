#include "tools/check/SeriesWarnings.h"

#include "data/Fields.h"
#include "data/Real.h"
#include "data/SettingFields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::size_t QUESTION_FIELDS = 7;  // number to formula
constexpr const char* HEADERS[] = {"[Ruvask]", "[Kysimused]", "[Andmed]"};
constexpr std::size_t MISSPELLING_LIMIT = 2;  // characters to change, add or drop

std::string quoted(const std::string& text)
{
    return "`" + text + "`";
}

std::string columns(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " veerg" : " veergu");
}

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
        if ((c & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() += static_cast<char>(c);
            continue;
        }
        characters.emplace_back(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return characters;
}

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
    std::string bare = header;
    const std::size_t semicolon = bare.find(';');
    if (semicolon != std::string::npos)
        bare.erase(semicolon);
    while (!bare.empty() && isBlank(bare.back()))
        bare.pop_back();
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
    if (squeezed != bare) {
        if (const char* known = knownHeader(squeezed))
            return "Päises " + quoted(header) + " on tühikud, nii et see pole päis: kirjutage " +
                   quoted(known);
    }
    for (const char* known : HEADERS) {
        if (editDistance(squeezed, known) <= MISSPELLING_LIMIT)
            return "Tundmatu jaotise päis " + quoted(header) + " (kas " + quoted(known) + "?)";
    }
    return "Tundmatu jaotise päis " + quoted(header) + " (jaotised on [Ruvask], [Kysimused] ja [Andmed])";
}

std::string extraFieldsText(const char* line, const std::vector<FieldSpan>& fields)
{
    const std::string count = "Küsimuse real on " + std::to_string(fields.size()) + " välja, loetakse " +
                              std::to_string(QUESTION_FIELDS);
    // A split formula is the usual cause, so its comma is looked for first.
    std::vector<std::size_t> order;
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

std::string digitsProblem(std::int16_t digits)
{
    const SettingField& setting = settingField("TyveNumbreid");
    if (digits >= -2 && digits <= setting.maximum)
        return {};
    return "Tüvenumbrite väli on " + std::to_string(digits) + ": tähendus on " +
           std::to_string(setting.minimum) + " kuni " + std::to_string(setting.maximum) +
           ", 0 (seadete järgi), -1 (lai väli, vastust ei näidata) või -2 (vastuse välju pole)";
}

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
    const char* stop = nullptr;
    const double read = readDecimalPrefix(text.c_str(), &stop);
    const float value = toReal(read);
    char shown[32] = "VIGA!";
    if (value != errorValue)
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
    const std::string where = quoted(text) + " veerus #" + std::to_string(column);
    const bool number = stop != text.c_str() && *skipBlanks(stop) == '\0';
    if (!number && text.find(',') != std::string::npos)
        return where + " pole arv (loetakse " + shown + "): kümnendmurru eraldaja on punkt";
    if (!number)
        return where + " pole arv: loetakse " + shown;
    if (value == errorValue)
        return where + " on ujukomaarvuks liiga suur: loetakse VIGA!";
    // A mantissa with a digit other than 0 that reads as 0 fell below the smallest float.
    const std::size_t mantissaEnd = text.find_first_of("eE");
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
        const bool inName = std::isalnum(static_cast<unsigned char>(before)) != 0 || before == '_' ||
                            before == '#' || before == '.';
        const char* end = p;
        const double read = readDecimalPrefix(p, &end);
        if (end == p)
            continue;
        const std::string literal(p, static_cast<std::size_t>(end - p));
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

}  // namespace

void SeriesWarnings::add(int line, std::string text)
{
    warnings_.push_back({line, std::move(text)});
}

void SeriesWarnings::header(int line, const char* text, SeriesSection section)
{
    closeIgnoredLines();
    headerSeen_ = true;
    if (section == SeriesSection::QUESTIONS && questionsHeaderLine_ == 0)
        questionsHeaderLine_ = line;
    if (section == SeriesSection::DATA && dataHeaderLine_ == 0)
        dataHeaderLine_ = line;
    if (section != SeriesSection::NONE)
        return;
    add(line, headerProblem(text));
    ignoredWarning_ = static_cast<int>(warnings_.size()) - 1;
}

void SeriesWarnings::ignoredLine(int line)
{
    if (ignoredWarning_ < 0) {
        add(line, "Rida on enne esimest jaotise päist ja seda ei loeta");
        ignoredWarning_ = static_cast<int>(warnings_.size()) - 1;
    }
    ++ignoredLines_;
}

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

void SeriesWarnings::questionLine(int line, const char* text, const QuestionLine& record,
                                  const std::vector<FieldSpan>& fields)
{
    if (!record.hasEquals)
        return;
    if (fields.size() > QUESTION_FIELDS)
        add(line, extraFieldsText(text, fields));
    std::string problem = exponentFormProblem(record.exponentForm);
    if (!problem.empty())
        add(line, problem);
    problem = digitsProblem(record.digits);
    if (!problem.empty())
        add(line, problem);
    problem = underflowingLiteral(record.expression);
    if (!problem.empty())
        add(line, problem);
    if (record.name.empty())
        return;
    const auto [first, added] = firstLineOfName_.emplace(record.name, line);
    if (!added)
        add(line, "Suurus " + quoted(record.name) + " on juba real " + std::to_string(first->second) +
                      ": valemid kasutavad sealset");
}

void SeriesWarnings::dataLine(int line, const char* text)
{
    dataLines_.push_back({line, text});
}

void SeriesWarnings::endOfFile()
{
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
    int widest = 0;
    for (std::size_t n = 0; n < usedColumns.size(); ++n) {
        if (usedColumns[n])
            widest = static_cast<int>(n);
    }
    if (widest == 0)
        return;
    const std::size_t count = std::min(dataLines_.size(), static_cast<std::size_t>(std::max(rows, 0)));
    for (std::size_t i = 0; i < count; ++i)
        checkDataLine(dataLines_[i], usedColumns, widest);
}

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
    for (std::size_t i = 0; (fields.size() > wanted || spaced) && i + 1 < fields.size() && !split; ++i) {
        if (!joinedByDecimalComma(data.text.c_str(), fields, i))
            continue;
        split = true;
        add(data.line, "Kümnendkoma lõikab " + quoted(fields[i].text + "," + fields[i + 1].text) +
                           " kaheks veeruks; kirjutage " + quoted(fields[i].text + "." + fields[i + 1].text));
    }
    if (!split && present < wanted && present < fields.size())
        add(data.line, "Andmerea veerg #" + std::to_string(present + 1) +
                           " on tühi: see ja kõik järgmised loetakse nulliks, " + formulas);
    else if (!split && present < wanted)
        add(data.line,
            "Andmereas on " + columns(fields.size()) + ", " + formulas + ": puuduvad loetakse nulliks");
    else if (!split && fields.size() > wanted)
        add(data.line,
            "Andmereas on " + columns(fields.size()) + ", " + formulas + ": ülejäänud jäävad kasutamata");
    for (std::size_t n = 1; n <= std::min(present, wanted); ++n) {
        if (!usedColumns[n])
            continue;
        std::string problem = valueProblem(fields[n - 1].text, static_cast<int>(n));
        if (!problem.empty())
            add(data.line, "Andmete väärtus " + problem);
    }
}

void SeriesWarnings::alwaysFails(int line, const char* quantity, const std::vector<const char*>& dependents)
{
    const std::string whose =
        quantity != nullptr && *quantity != '\0' ? "Suuruse " + quoted(quantity) + " valem" : "Valem";
    std::string text = whose + " annab igas variandis VIGA!";
    if (!dependents.empty()) {
        text += dependents.size() == 1 ? " Seetõttu ka suurus " : " Seetõttu ka suurused ";
        for (std::size_t i = 0; i < dependents.size(); ++i) {
            if (i > 0)
                text += i + 1 == dependents.size() ? " ja " : ", ";
            text += quoted(dependents[i] != nullptr ? dependents[i] : "");
        }
        text += ".";
    }
    add(line, text);
}
