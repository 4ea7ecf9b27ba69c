// The Russian and the English catalogue: each translates every text the
// menus and dialogs show, leaves none unfinished, and keeps each menu's and
// each dialog's mnemonic letters apart.
#include "resources/ProgramResources.h"

#include "platform/Resources.h"
#include "platform/Translation.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Catalogue {
    const char* language;
    const char* file;     // in resources/translations
    const char* builtIn;  // as the program holds it
};

// The order matters: the tests below take index 0 as Russian and index 1 as English.
const Catalogue CATALOGUES[] = {
    {"ru", "tarmelik_ru.ts", ":/i18n/tarmelik_ru.qm"},
    {"en", "tarmelik_en.ts", ":/i18n/tarmelik_en.qm"},
};

struct Entry {
    std::string translation;
    std::string type;  // "unfinished", "vanished", "obsolete" or empty
};

// (context, source) → its translation, as the .ts file holds it.
using Entries = std::map<std::pair<std::string, std::string>, Entry>;

// Walks the file element by element. A name sets the context for the messages after it, a source
// is remembered, and the translation that follows completes the entry. An unreadable file is
// reported as a failure and gives an empty map.
Entries readCatalogue(const char* file)
{
    Entries entries;
    QFile ts(QString::fromUtf8(TARMELIK_SOURCE_DIR "/resources/translations/") + QString::fromUtf8(file));
    if (!ts.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << file << " cannot be read";
        return entries;
    }
    QXmlStreamReader xml(&ts);
    std::string context;
    std::string source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            Entry entry;
            // The attributes belong to the start tag and have to be read first, since
            // readElementText() moves the reader on to the end tag.
            entry.type = xml.attributes().value(QLatin1String("type")).toString().toStdString();
            entry.translation = xml.readElementText().toStdString();
            // emplace keeps the first entry of a pair and returns false for a second, which is how
            // repeated texts are found.
            const bool added = entries.emplace(std::make_pair(context, source), entry).second;
            EXPECT_TRUE(added) << file << ": „" << source << "“ twice in " << context;
        }
    }
    // A parsing error also ends the loop, so without this check a broken file would pass for a
    // short catalogue.
    EXPECT_FALSE(xml.hasError()) << file << ": " << xml.errorString().toStdString();
    return entries;
}

// Every text of the menus and the dialogs as written, with its context.
std::set<std::pair<std::string, std::string>> resourceTexts()
{
    std::set<std::pair<std::string, std::string>> texts;
    // A list of items still to visit takes the place of recursion. The order of visits does not
    // matter, because the results go into a sorted set that also drops repeats.
    std::vector<const MenuItemTemplate*> items;
    // Kept in a local variable because the list points into it until the walk is done.
    const ProgramTemplates templates = programTemplates();
    for (const auto& [name, menu] : templates.menus) {
        for (const MenuItemTemplate& item : menu.items)
            items.push_back(&item);
    }
    while (!items.empty()) {
        const MenuItemTemplate* item = items.back();
        items.pop_back();
        for (const MenuItemTemplate& inner : item->items)
            items.push_back(&inner);
        if (item->separator)
            continue;
        // The key hint after \b and the blanks before it are not part of the translated text:
        // "&Open series \bCtrl-O" is looked up as "&Open series". Without a \b, find() gives npos
        // and the whole text stays.
        std::string words = item->text.substr(0, item->text.find('\b'));
        while (!words.empty() && words.back() == ' ')
            words.pop_back();
        texts.emplace(MENU_CONTEXT, words);
    }
    for (const auto& [name, dialog] : templates.dialogs) {
        texts.emplace(DIALOG_CONTEXT, dialog.caption);
        for (const DialogItemTemplate& item : dialog.items) {
            // Controls without a text have nothing to translate.
            if (!item.text.empty())
                texts.emplace(DIALOG_CONTEXT, item.text);
        }
    }
    return texts;
}

TEST(CatalogueTest, EveryTextIsTranslatedAndFinishedInBoth)
{
    const Entries russian = readCatalogue(CATALOGUES[0].file);
    const Entries english = readCatalogue(CATALOGUES[1].file);
    // An empty Russian catalogue would give its own round of the loop nothing to check. An empty
    // English one shows up there, as each Russian key would be missing from it.
    ASSERT_FALSE(russian.empty());
    for (const Catalogue& c : CATALOGUES) {
        const Entries entries = readCatalogue(c.file);
        // c refers to the array's own element, so comparing addresses tells which catalogue this
        // is. Each is held against the other, so a text missing on either side is found.
        const Entries& other = &c == &CATALOGUES[0] ? english : russian;
        for (const auto& [key, entry] : entries) {
            const std::string where = std::string(c.file) + ", " + key.first + ": „" + key.second + "“";
            EXPECT_TRUE(entry.type.empty()) << where << " is " << entry.type;
            EXPECT_FALSE(entry.translation.empty()) << where << " has no translation";
            EXPECT_TRUE(other.count(key) == 1) << where << " is missing from the other catalogue";
        }
    }
}

TEST(CatalogueTest, EveryMenuAndDialogTextIsInBoth)
{
    const auto texts = resourceTexts();
    // Guards the loops below, which would pass without checking anything if the templates gave no
    // texts.
    ASSERT_GT(texts.size(), 40u);
    for (const Catalogue& c : CATALOGUES) {
        const Entries entries = readCatalogue(c.file);
        for (const auto& key : texts) {
            EXPECT_TRUE(entries.count(key) == 1)
                << c.file << " lacks „" << key.second << "“ (context " << key.first << ")";
        }
    }
}

// The letter after "&" ("&&" is an ampersand), in lower case; empty without one.
QString translatedMnemonicOf(const std::string& text)
{
    // In a QString a Cyrillic letter is one character, where the UTF-8 text has two bytes.
    // Stopping one short of the end leaves a lone "&" in last place without a letter.
    const QString shown = QString::fromStdString(text);
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != QLatin1Char('&'))
            continue;
        if (shown[i + 1] == QLatin1Char('&')) {
            // Steps over the second "&" too, so that it does not start a mnemonic: "A && &B" gives
            // "b".
            ++i;
            continue;
        }
        return shown.mid(i + 1, 1).toLower();
    }
    return {};
}

// No two items of one level answer the same letter, and each item of a menu has one.
void expectApart(const std::vector<std::string>& texts, const std::string& where, bool everyOne)
{
    // Remembers which text took each letter first, so that a clash can name both.
    std::map<QString, std::string> taken;
    for (const std::string& text : texts) {
        const QString letter = translatedMnemonicOf(text);
        // A missing letter is a failure only where everyOne is set, as for menus. Either way the
        // text is left out of the map, or two texts without a letter would count as sharing one.
        if (letter.isEmpty()) {
            EXPECT_FALSE(everyOne) << where << ": „" << text << "“ has no letter";
            continue;
        }
        const auto [at, added] = taken.emplace(letter, text);
        EXPECT_TRUE(added) << where << ": „" << text << "“ and „" << at->second << "“ share „"
                           << letter.toStdString() << "“";
    }
}

// Each submenu is checked by a call of its own, so a letter may be used again one level down. The
// item that opens the submenu still counts in its own level.
void expectMenuApart(const std::vector<MenuItemTemplate>& items, const std::string& where)
{
    std::vector<std::string> texts;
    for (const MenuItemTemplate& item : items) {
        // A separator cannot be chosen, and without a letter it would fail the check that each
        // item has one.
        if (item.separator)
            continue;
        texts.push_back(item.text);
        if (!item.items.empty())
            expectMenuApart(item.items, where + " → " + item.text);
    }
    expectApart(texts, where, true);
}

class CatalogueLanguageTest : public ::testing::TestWithParam<Catalogue> {
protected:
    void SetUp() override
    {
        // The catalogue has to be in place before the resources are registered, because the texts
        // are translated as they are registered.
        ASSERT_TRUE(InstallCatalogue(GetParam().builtIn)) << GetParam().builtIn;
        RegisterProgramResources();
    }
    void TearDown() override
    {
        // GoogleTest runs this even when SetUp has failed. Registering again brings the Estonian
        // texts back for the tests that follow in the same process.
        RemoveCatalogue();
        RegisterProgramResources();
    }
};

TEST_P(CatalogueLanguageTest, EachMenuAndDialogKeepsItsLettersApart)
{
    // Only the names are taken from here; the texts checked are those of the registered,
    // translated resources.
    const ProgramTemplates written = programTemplates();
    for (const auto& [name, unused] : written.menus) {
        const MenuTemplate* menu = FindMenuResource(name);
        ASSERT_NE(menu, nullptr);
        expectMenuApart(menu->items, name);
    }
    for (const auto& [name, unused] : written.dialogs) {
        const DialogTemplate* dialog = FindDialogResource(name);
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> texts;
        for (const DialogItemTemplate& item : dialog->items)
            texts.push_back(item.text);
        // Dialog items may go without a letter, so only clashes count.
        expectApart(texts, name, false);
    }
}

// Each text shown differs from the Estonian where the language's word does,
// and the menu's keys stay as they are.
TEST_P(CatalogueLanguageTest, TheMenusAndDialogsAreRegisteredTranslated)
{
    const MenuTemplate* menu = FindMenuResource("MAIN_MENU");
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->items.empty());
    // The words stand in the order they are checked: the first menu, its first item, the options
    // item, the exit item and the caption of the options dialog. The keys after \b are the same in
    // both languages.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"ru", {"&Файл", "&Открыть серию \bCtrl-O", "&Настройки", "В&ыход \bCtrl-Q, Alt-F4", "Настройки"}},
        {"en", {"&File", "&Open series \bCtrl-O", "Optio&ns", "E&xit \bCtrl-Q, Alt-F4", "Options"}},
    };
    const std::vector<std::string>& words = expected.at(GetParam().language);
    const MenuItemTemplate& file = menu->items.front();
    EXPECT_EQ(file.text, words[0]);
    ASSERT_FALSE(file.items.empty());
    EXPECT_EQ(file.items.front().text, words[1]);
    bool optionsSeen = false;
    for (const MenuItemTemplate& item : file.items) {
        if (item.id == 16388) {
            EXPECT_EQ(item.text, words[2]);
            optionsSeen = true;
        }
        if (item.id == 16389) {
            EXPECT_EQ(item.text, words[3]);
        }
    }
    // Without the flag a menu that lacks the options item would pass, as the loop would compare
    // nothing for it.
    EXPECT_TRUE(optionsSeen);
    const DialogTemplate* options = FindDialogResource("VALIKUD");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->caption, words[4]);
}

// Names each run after its language. GoogleTest wants these names unique and made of letters,
// digits or underscores, so a new language code must keep to that.
INSTANTIATE_TEST_SUITE_P(Languages, CatalogueLanguageTest, ::testing::ValuesIn(CATALOGUES),
                         [](const ::testing::TestParamInfo<Catalogue>& info) {
                             return std::string(info.param.language);
                         });

TEST(CatalogueFileTest, AMissingOrDamagedCatalogueInstallsNone)
{
    const std::string damaged = ::testing::TempDir() + "tarmelik_damaged.qm";
    {
        // The inner block closes the file, so its contents are written out before the catalogue is
        // loaded.
        QFile file(QString::fromStdString(damaged));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a catalogue at all\n");
    }
    const std::string empty = ::testing::TempDir() + "tarmelik_empty.qm";
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(QString::fromStdString(empty)).open(QIODevice::WriteOnly);
    // A working catalogue goes in first, so that the failed installation has something to remove.
    // Only the first path meets it; the other two start with none and must leave it so.
    ASSERT_TRUE(InstallCatalogue(CATALOGUES[0].builtIn));
    EXPECT_EQ(TranslatedText(MENU_CONTEXT, "&Fail"), "&Файл");
    for (const std::string& path : {damaged, empty, ::testing::TempDir() + "no_such_catalogue.qm"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(InstallCatalogue(path.c_str()));
        // The one installed before is gone too: nothing half in another language.
        EXPECT_EQ(TranslatedText(MENU_CONTEXT, "&Fail"), "&Fail");
    }
    RemoveCatalogue();
}

}  // namespace
