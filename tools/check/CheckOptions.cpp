/*
 * Turns the checker's command line into a CheckOptions and composes the help text. parseOptions
 * walks the arguments once, left to right, and gives up at the first fault with one line in error,
 * so options may be half filled when it returns false. Numbers go through readSetting, which takes
 * both the range and the wording of the refusal from the field that settingField finds. Rules that
 * depend on the whole command line, such as a missing series, are checked after the loop.
 */
#include "tools/check/CheckOptions.h"

#include "data/Fields.h"
#include "data/SettingFields.h"

#include <cstring>

namespace {

// A whole decimal number within the range the options dialog accepts.
bool readSetting(const char* option, const char* text, const char* key, std::optional<std::int16_t>& value,
                 std::string& error)
{
    // The limits are looked up by key, so the option follows the setting's own range without a
    // second copy of it here.
    const SettingField& field = settingField(key);
    const char* p = text != nullptr ? text : "";
    bool digits = false;
    long number = 0;
    // Reading stops once the number has passed the maximum, which keeps a long string of digits
    // from overflowing. With a maximum of 10, "1000" stops at 100 with a digit still unread, and
    // the test below refuses it. Leading zeros do no harm: "007" reads as 7.
    for (; isDigit(*p) && number <= field.maximum; ++p, digits = true)
        number = number * 10 + (*p - '0');
    // An empty text has no digits, "5x" leaves a character unread, and a sign is no digit, so "-5"
    // and "+5" are refused as well. value is left untouched on refusal.
    if (!digits || *p != '\0' || number < field.minimum || number > field.maximum) {
        // The dialog's refusal names the range already.
        error = std::string(option) + " " + (text != nullptr ? text : "") + ": " + field.refusal + ".";
        return false;
    }
    value = static_cast<std::int16_t>(number);
    return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error)
{
    // Set by "--": from then on an argument that begins with a dash is a path too, so "-- -x.rvk"
    // names the series "-x.rvk".
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // "-" alone names standard input, so it is a path.
        const bool option = !optionsEnd && arg[0] == '-' && arg[1] != '\0';
        if (!option) {
            // Further paths are records only if --tulemused has been seen by now. "A.rvk
            // --tulemused b.csv" is accepted, while "A.rvk b.csv --tulemused" is refused at b.csv
            // as a second series.
            if (!options.path.empty() && options.results) {
                options.records.push_back(arg);
                continue;
            }
            if (!options.path.empty()) {
                error = "Seeriaid saab kontrollida ühe kaupa.";
                return false;
            }
            options.path = arg;
            continue;
        }
        // Only the first '=' divides name from value, so "--csv=a=b.csv" gives the value
        // "a=b.csv".
        const char* equals = std::strchr(arg, '=');
        const std::string name = equals != nullptr ? std::string(arg, equals) : std::string(arg);
        const char* value = equals != nullptr ? equals + 1 : nullptr;
        // An option that takes a value must be listed here as well as in the chain below. The
        // branches there read *value without a null check and rely on this list to have filled it.
        const bool takesValue = name == "--digits" || name == "--tolerance" || name == "--moodle" ||
                                name == "--xlsx" || name == "--csv" || name == "--pdf";
        if (takesValue && value == nullptr) {
            if (i + 1 >= argc) {
                error = name + (name == "--moodle" ? " vajab faili nime." : " vajab arvu.");
                return false;
            }
            // The following argument is consumed as it stands, even when it begins with a dash,
            // and the loop does not look at it again.
            value = argv[++i];
        }
        if (!takesValue && value != nullptr) {
            error = name + " ei võta väärtust.";
            return false;
        }
        if (name == "--") {
            optionsEnd = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "-q" || name == "--quiet") {
            options.quiet = true;
        } else if (name == "--werror") {
            options.werror = true;
        } else if (name == "--plain") {
            options.plain = true;
        } else if (name == "--tulemused") {
            options.results = true;
        } else if (name == "--xlsx" || name == "--csv" || name == "--pdf") {
            // "--csv=" arrives here with an empty value. It must not be stored, because an empty
            // string in options means that the file was not asked for.
            if (*value == '\0') {
                error = name + " vajab faili nime.";
                return false;
            }
            (name == "--xlsx" ? options.xlsx : name == "--csv" ? options.csv : options.pdf) = value;
        } else if (name == "--koma") {
            options.comma = true;
        } else if (name == "--digits") {
            if (!readSetting("--digits", value, "TyveNumbreid", options.digits, error))
                return false;
        } else if (name == "--tolerance") {
            if (!readSetting("--tolerance", value, "Tolerants", options.tolerance, error))
                return false;
        } else if (name == "--moodle") {
            if (*value == '\0') {
                error = "--moodle vajab faili nime.";
                return false;
            }
            options.moodle = value;
        } else {
            error = "Tundmatu valik " + name + ".";
            return false;
        }
    }
    // Asking for help lifts the need for a series, and further down for records, so "--help" can
    // stand alone.
    if (options.path.empty() && !options.help) {
        error = "Seeria on andmata.";
        return false;
    }
    // Tested after the loop so that "--csv FILE" may come before --tulemused.
    if (!options.results && (!options.xlsx.empty() || !options.csv.empty() || !options.pdf.empty())) {
        error = "--xlsx, --csv ja --pdf käivad koos valikuga --tulemused.";
        return false;
    }
    if (options.results && options.records.empty() && !options.help) {
        error = "Tulemuste failid on andmata.";
        return false;
    }
    return true;
}

std::string helpText(const std::string& settingsFile, bool present, const std::string& defaultsFile,
                     bool defaultsPresent)
{
    // This passage is prepared first because it depends on the files: no settings file at all, one
    // that exists, or one that is only named. It is set into the middle of the option list, right
    // after --tolerance, whose "without these" it refers to.
    std::string settings;
    if (settingsFile.empty())
        settings = "  Programmil pole praegu seadete faili, nii et kehtivad vaikeväärtused.\n";
    else
        settings = "  Ilma nendeta loetakse programmi seadete fail\n    " + settingsFile + "\n  " +
                   (present ? "(praegu olemas)" : "(praegu puudub, nii et kehtivad vaikeväärtused)") + ".\n";
    // The defaults are described as what the settings file leaves open, so they are mentioned only
    // when there is a settings file to refer to.
    if (!settingsFile.empty() && !defaultsFile.empty())
        settings += "  Mida see ei määra, võetakse administraatori vaikeseadetest\n    " + defaultsFile +
                    "\n  " + (defaultsPresent ? "(praegu olemas)" : "(praegu puudub)") + ".\n";
    // The std::string around USAGE is what makes the + signs join text, as two plain character
    // pointers cannot be added. The ranges 1 to 10 and 0 to 50 are written out in the text below,
    // while readSetting takes its limits from the setting's field, so a changed range has to be
    // changed here too.
    return std::string(USAGE) +
           "        tarmelik-check --tulemused [--xlsx FAIL] [--csv FAIL] [--pdf FAIL] SEERIA.rvk\n"
           "                       TULEMUSED.csv…\n"
           "\n"
           "Loeb seeria nagu programm, ilma aknata. Iga viga ja hoiatus läheb\n"
           "standardveaväljundisse kujul FAIL:RIDA: (valemi vea puhul FAIL:RIDA:VEERG:,\n"
           "valem ja märk ^ vigase koha all); vastuste tabel kõigi variantidega\n"
           "läheb standardväljundisse (tabeldusmärkidega eraldatud). SEERIA.rvk\n"
           "asemel - loeb seeria standardsisendist; toru ja FIFO loetakse nagu fail.\n"
           "\n"
           "Hoiatused on seeriale, mis laeb, kuid ilmselt pole see, mida autor mõtles:\n"
           "kümnendkoma valemis või andmereas, andmerida, mis ei klapi valemite\n"
           "veergudega, väärtus, mis pole arv, tundmatu jaotise päis, valem, mis\n"
           "annab igas variandis VIGA!, kaks korda defineeritud suurus, tüvenumbrite\n"
           "või astmevormi väli väljaspool oma tähendust, seeria ilma küsimuste või\n"
           "variantideta. Hoiatused ei muuda tabelit ega lõpetamise olekut.\n"
           "\n"
           "Valikud:\n"
           "  --digits N      tüvenumbreid vastustes, mille rida küsib 0 (1 kuni 10)\n"
           "  --tolerance P   lubatud hälve protsentides (0 kuni 50); vastuste tabel\n"
           "                  sellest ei sõltu\n" +
           settings +
           "  --plain         pealkirjad ja ühikud ilma märgistuseta: kreeka tähed\n"
           "                  Unicode'is, üla- ja alaindeks nii nagu on\n"
           "  --moodle FAIL   kirjutab seeria Moodle'i XML-failina (arvutatud küsimused\n"
           "                  kõigi variantide väärtustega) ega trüki tabelit; mida\n"
           "                  Moodle teisiti teeb, läheb standardveaväljundisse\n"
           "  --koma          arvud tabelis kümnendkomaga (3,20); ilma selleta punktiga,\n"
           "                  ka siis, kui programmi seadetes on kümnendkoma\n"
           "  --werror        iga hoiatus teeb lõpetamise olekuks 1\n"
           "  -q, --quiet     hoiatusi ei näidata ega arvestata\n"
           "  -h, --help      see abi\n"
           "\n"
           "Klassi tulemused:\n"
           "  --tulemused     loeb seeria järel antud õpilaste tulemuste failid, hindab iga\n"
           "                  vastuse seeria järgi uuesti ja kirjutab klassi tabeli\n"
           "                  standardväljundisse; muudetud hinnanguga fail on märgitud\n"
           "                  „muudetud“, teise versiooni seeriaga fail „teine versioon“\n"
           "  --xlsx FAIL     sama tabel ja küsimuste kaupa õigete osa .xlsx-töövihikuna\n"
           "  --csv FAIL      sama tabel CSV-na (UTF-8, väljad eraldatud semikooloniga)\n"
           "  --pdf FAIL      tabel ja õigete osa tulpdiagramm PDF-ina; trükib programm\n"
           "                  tarmelik checkeri kõrval, ekraanita ka ilma kuvarita\n"
           "\n"
           "Lõpetamise olek: 0, kui seeria laeb; 1, kui ei lae (või --werror ja hoiatus);\n"
           "2, kui faili ei saa lugeda või kirjutada, käsk on vale või mälu ei jätku. Valikuga\n"
           "--tulemused: 0, kui iga tulemuste fail loeti; 1, kui mõni on vigane; 2, kui seeriat\n"
           "ei saa lugeda.\n";
}
