// The menu and the dialog templates as the program registers them.
#include "resources/ProgramResources.h"

#include "platform/Resources.h"
#include "platform/Window.h"
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Registers the program's resources once for the suite, then looks them up by name and compares
// them with the expected tables: menu, accelerators, help text and dialogs. Exact tables pin
// texts, identifiers and, for two dialogs, positions. Other tests check rules instead, such as
// unique mnemonic letters and controls that do not overlap, and need no change when a text moves.
// The tests only read the registered templates, so they do not depend on each other's order.
class ProgramResourcesTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test; without it the lookups below would have nothing
    // registered to find.
    static void SetUpTestSuite() { RegisterProgramResources(); }

    // Gives a reference even for an unknown name: the failure is recorded and an empty template
    // stands in, so callers need no null check and the test runs on to report more.
    static const DialogTemplate& dialog(const char* name)
    {
        const DialogTemplate* found = FindDialogResource(name);
        if (found == nullptr)
            ADD_FAILURE() << name << " is not registered";
        // Static, because the returned reference must stay valid after the call.
        static const DialogTemplate none;
        return found != nullptr ? *found : none;
    }
};

// One expected control in the tables below. The identifier -1 marks a control that is not looked
// up by number, and several may share it.
struct ItemRow {
    const char* className;
    const char* text;
    int id;
    int x, y, width, height;
};

// Compares position by position, so the order of the controls counts as well. Styles are left out
// here; the tests check those they care about themselves.
void expectItems(const DialogTemplate& dialog, std::initializer_list<ItemRow> rows)
{
    // Must stop here on a mismatch, as the loop indexes the items by the number of rows. It leaves
    // only this helper, and the calling test continues.
    ASSERT_EQ(dialog.items.size(), rows.size());
    std::size_t i = 0;
    for (const ItemRow& row : rows) {
        const DialogItemTemplate& item = dialog.items[i++];
        SCOPED_TRACE(std::string(row.className) + " " + std::to_string(row.id) + " \"" + row.text + "\"");
        EXPECT_EQ(item.className, row.className);
        EXPECT_EQ(item.text, row.text);
        EXPECT_EQ(item.id, row.id);
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.width, row.width);
        EXPECT_EQ(item.height, row.height);
    }
}

TEST_F(ProgramResourcesTest, EveryResourceIsRegistered)
{
    EXPECT_NE(FindMenuResource("MAIN_MENU"), nullptr);
    for (const char* name : {"VALIKUD", "#1536", "#1438"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(FindDialogResource(name), nullptr);
    }
    EXPECT_NE(FindBitmapResource("CHKBOX"), nullptr);
    EXPECT_NE(FindIconResource("SICON"), nullptr);
    // The accelerator table has the same name as the menu; each kind of resource is looked up by a
    // function of its own.
    EXPECT_NE(FindAcceleratorResource("MAIN_MENU"), nullptr);
    EXPECT_NE(FindHelpResource("KASUTUSJUHEND"), nullptr);
}

TEST_F(ProgramResourcesTest, MainMenuHasTheFileAndHelpPopupsWithTheirKeys)
{
    const MenuTemplate* menu = FindMenuResource("MAIN_MENU");
    ASSERT_NE(menu, nullptr);
    // Guards the indexing by pop-up below.
    ASSERT_EQ(menu->items.size(), 2u);
    struct Row {
        UINT id;
        const char* text;
        // Compared for equality, not as a mask: 0 demands an item with no flags at all, and
        // MF_GRAYED one that starts disabled and has nothing else set.
        UINT flags;
        bool separator;
    };
    struct Popup {
        const char* text;
        std::vector<Row> rows;
    };
    // The blank, the right-aligning character 8, then the keys.
    const Popup popups[] = {
        {"&Fail",
         {
             {16385, "&Avame ruvask \bCtrl-O", 0, false},
             {16396, "&Salvesta tulemused… \bCtrl-S", MF_GRAYED, false},
             {16397, "&Esita töö… \bF9", MF_GRAYED, false},
             {16430, "&Klassi tulemused…", MF_GRAYED, false},
             {16423, "Laadi &uuesti \bF5", MF_GRAYED, false},
             {0, "", 0, true},
             {16386, "Vastuste &tabel", MF_GRAYED, false},
             {16387, "T&rükkimine \bCtrl-P", MF_GRAYED, false},
             {16421, "&Ülesannete lehed…", MF_GRAYED, false},
             {16440, "Ekspordi &Moodle'i…", MF_GRAYED, false},
             {0, "", 0, true},
             {16388, "Va&likud", 0, false},
             {0, "", 0, true},
             {16389, "&Väljumine \bCtrl-Q, Alt-F4", 0, false},
         }},
        {"&Abi",
         {
             {16390, "&Kasutusjuhend \bF1", 0, false},
             {16391, "&Programmist", 0, false},
         }},
    };
    for (std::size_t p = 0; p < std::size(popups); ++p) {
        const MenuItemTemplate& popup = menu->items[p];
        SCOPED_TRACE(popups[p].text);
        EXPECT_EQ(popup.text, popups[p].text);
        EXPECT_FALSE(popup.separator);
        const std::vector<Row>& rows = popups[p].rows;
        // A fatal check, since the rows and the items are walked with one index.
        ASSERT_EQ(popup.items.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(popup.items[i].id, rows[i].id);
            EXPECT_EQ(popup.items[i].separator, rows[i].separator);
            EXPECT_EQ(popup.items[i].flags, rows[i].flags);
            // The pop-ups go one level deep; none of their entries opens another menu.
            EXPECT_TRUE(popup.items[i].items.empty());
            // A separator's identifier and flags are compared above, but its text is not.
            if (!rows[i].separator) {
                EXPECT_EQ(popup.items[i].text, rows[i].text);
            }
        }
    }
}

// The letter after "&" ("&&" is an ampersand), lower case, as UTF-8; empty
// without one. Latin-1 capitals (Ä, Õ, Ö, Ü) are folded as well.
std::string mnemonicOf(const std::string& text)
{
    // Stopping one short keeps text[i + 1] valid, so a lone "&" at the very end counts as no
    // mnemonic. An empty text gives no pass through the loop.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // Steps over both characters, so the second "&" is not taken for a mark: "&&Kõik &a" goes
        // on to the later "&" and gives "a".
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // Unsigned, because a plain char may be negative for bytes above 0x7F, which would spoil
        // the comparison and is not allowed for tolower.
        const auto lead = static_cast<unsigned char>(text[i + 1]);
        if (lead < 0x80)
            return std::string(1, static_cast<char>(std::tolower(lead)));
        // After 0xC3 the second bytes 0x80 to 0x9E are capitals, with their small letters 0x20
        // higher; 0x97 is the multiplication sign and has none. Ü is C3 9C and becomes C3 BC, õ is
        // C3 B5 already and stays.
        if (lead == 0xC3 && i + 2 < text.size()) {
            auto second = static_cast<unsigned char>(text[i + 2]);
            if (second >= 0x80 && second <= 0x9E && second != 0x97)
                second = static_cast<unsigned char>(second + 0x20);
            return std::string{static_cast<char>(lead), static_cast<char>(second)};
        }
        // Other letters come back as two bytes, with their case unchanged.
        return text.substr(i + 1, 2);
    }
    return {};
}

// Every level of the menu, each pop-up and the bar itself: no two items
// answer the same letter, and every item that does something has one.
void expectUniqueMnemonics(const std::vector<MenuItemTemplate>& items, const std::string& where)
{
    // A new map for each level: "&Abi" on the bar and "&Avame ruvask" inside a pop-up may both
    // answer to "a", because they are not open to choice at the same level.
    std::map<std::string, std::string> taken;
    for (const MenuItemTemplate& item : items) {
        // A separator cannot be chosen, so it needs no letter.
        if (item.separator)
            continue;
        const std::string letter = mnemonicOf(item.text);
        EXPECT_FALSE(letter.empty()) << where << ": \"" << item.text << "\" has no letter";
        if (!letter.empty()) {
            // A letter already present is not overwritten. The iterator then points at the earlier
            // item, which lets the message name both.
            const auto [at, added] = taken.emplace(letter, item.text);
            EXPECT_TRUE(added) << where << ": \"" << item.text << "\" and \"" << at->second << "\" share \""
                               << letter << "\"";
        }
        // The path grows with the depth, for example "menüüriba → &Fail", so a failure tells which
        // pop-up it is in.
        if (!item.items.empty())
            expectUniqueMnemonics(item.items, where + " → " + item.text);
    }
}

TEST_F(ProgramResourcesTest, MnemonicLettersFindTheirLetter)
{
    // Covers a mark in the middle and at the start, a doubled "&", a text without one, a key name
    // after the character 8, and capital and small letters outside ASCII.
    const struct {
        const char* text;
        const char* letter;
    } cases[] = {
        {"Va&likud", "l"},      {"&Laadi uuesti", "l"}, {"&Ülesannete lehed…", "\xC3\xBC"},
        {"&&Kõik &a", "a"},     {"Ilma", ""},           {"&Väljumine \bCtrl-Q", "v"},
        {"Näi&ta faile:", "t"}, {"&õige", "\xC3\xB5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mnemonicOf(c.text), c.letter) << c.text;
    }
}

TEST_F(ProgramResourcesTest, EveryMenuAnswersEachLetterOnce)
{
    const MenuTemplate* menu = FindMenuResource("MAIN_MENU");
    ASSERT_NE(menu, nullptr);
    expectUniqueMnemonics(menu->items, "menüüriba");
}

TEST_F(ProgramResourcesTest, EveryDialogAnswersEachLetterOnce)
{
    // Holds NIMI too, which the registration test does not ask for; if it were missing, the lookup
    // would report it here.
    for (const char* name : {"VALIKUD", "NIMI", "#1536", "#1438"}) {
        SCOPED_TRACE(name);
        std::map<std::string, std::string> taken;
        for (const DialogItemTemplate& item : dialog(name).items) {
            const std::string letter = mnemonicOf(item.text);
            // Unlike a menu item, a control may go without a letter, as the edit fields and OK do.
            // Labels with one still count, since a label's letter leads to the control after it.
            if (letter.empty())
                continue;
            const auto [at, added] = taken.emplace(letter, item.text);
            EXPECT_TRUE(added) << "\"" << item.text << "\" and \"" << at->second << "\" share \"" << letter
                               << "\"";
        }
    }
}

TEST_F(ProgramResourcesTest, TheKeysAreThoseTheMenuShows)
{
    const AcceleratorTable* keys = FindAcceleratorResource("MAIN_MENU");
    ASSERT_NE(keys, nullptr);
    struct Key {
        BYTE flags;
        // With FVIRTKEY this is a virtual key code, not a character. For letters and digits the
        // code equals the ASCII capital or digit, and the function keys count up from 112 for F1.
        WORD key;
        UINT command;
    };
    // The order is part of the check. Plus is listed both with and without Shift for the same
    // command, as the modifiers have to match and some keyboards need Shift to reach the plus
    // sign. Alt-F4, which the menu shows beside Ctrl-Q, has no row.
    const Key expected[] = {
        {FVIRTKEY | FCONTROL, 'O', 16385},
        {FVIRTKEY | FCONTROL, 'S', 16396},
        {FVIRTKEY | FCONTROL, 'P', 16387},
        {FVIRTKEY | FCONTROL, 'Q', 16389},
        {FVIRTKEY, 112, 16390},  // F1
        {FVIRTKEY, 116, 16423},  // F5
        {FVIRTKEY, 120, 16397},  // F9
        // The font size's steps, which the menu does not show.
        {FVIRTKEY | FCONTROL, VK_OEM_PLUS, 16392},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, 16392},
        {FVIRTKEY | FCONTROL, VK_OEM_MINUS, 16393},
        {FVIRTKEY | FCONTROL, '0', 16394},
    };
    // Comes first so that a surplus key fails too and the loop cannot index past the table.
    ASSERT_EQ(keys->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*keys)[i].flags, expected[i].flags);
        EXPECT_EQ((*keys)[i].key, expected[i].key);
        EXPECT_EQ((*keys)[i].command, expected[i].command);
    }
}

TEST_F(ProgramResourcesTest, TheHelpTextIsTheUsersGuide)
{
    const HelpTemplate* help = FindHelpResource("KASUTUSJUHEND");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->caption, "Kasutusjuhend – Tarmelik");
    // Read from the source tree when the test runs, so the registered text has to follow each edit
    // of the guide.
    const std::string guide = readWholeFile(std::string(TARMELIK_SOURCE_DIR) + "/docs/kasutusjuhend.md");
    // An empty guide would equal an empty help text, and the comparison would pass without proving
    // anything.
    ASSERT_FALSE(guide.empty());
    EXPECT_EQ(help->text, guide);
}

TEST_F(ProgramResourcesTest, OptionsDialogAsTheProgramUsesIt)
{
    const DialogTemplate& options = dialog("VALIKUD");
    EXPECT_EQ(options.caption, "Valikud");
    EXPECT_EQ(options.x, 92);
    EXPECT_EQ(options.y, 58);
    EXPECT_EQ(options.width, 145);
    EXPECT_EQ(options.height, 150);
    // The mask asks for these three styles and lets others be set besides them.
    EXPECT_EQ(options.style & (WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    // Each field's label comes right before it, which ties a label's mnemonic to the field:
    // "&Keel:" leads to the combo box 107.
    expectItems(options, {
                             {"BUTTON", "OK", 1, 22, 114, 44, 11},
                             {"BUTTON", "Katkestame", 2, 78, 114, 44, 11},
                             {"STATIC", "Vaikimisi tüvenumbreid:", -1, 20, 15, 78, 8},
                             {"EDIT", "", 101, 103, 13, 16, 12},
                             {"STATIC", "Kirja suurus:", -1, 20, 29, 78, 8},
                             {"EDIT", "", 102, 103, 27, 16, 12},
                             {"STATIC", "pt", -1, 122, 29, 9, 8},
                             {"STATIC", "Joonte tihedus tabelis:", -1, 20, 43, 78, 8},
                             {"EDIT", "", 103, 103, 41, 16, 12},
                             {"STATIC", "Lubatud hälve:", -1, 20, 57, 78, 8},
                             {"EDIT", "", 104, 103, 55, 16, 12},
                             {"STATIC", "%", -1, 122, 57, 10, 8},
                             {"BUTTON", "Kü&mnendkoma", 106, 20, 71, 100, 10},
                             {"BUTTON", "Kõrge ko&ntrast", 108, 20, 83, 100, 10},
                             {"STATIC", "&Keel:", -1, 20, 97, 40, 8},
                             {"COMBOBOX", "", 107, 60, 95, 75, 60},
                             {"STATIC", "", 105, 10, 130, 125, 16},
                         });
    for (int id : {101, 102, 103, 104}) {
        SCOPED_TRACE(id);
        const DialogItemTemplate* edit = FindDialogItem(options, id);
        ASSERT_NE(edit, nullptr);
        // Both bits are needed: the tab stop lets the keyboard reach the field, the border makes
        // it visible.
        EXPECT_EQ(edit->style & (WS_TABSTOP | WS_BORDER), WS_TABSTOP | WS_BORDER);
    }
    // Fatal, because the style checks below read through the same lookups.
    ASSERT_NE(FindDialogItem(options, 1), nullptr);
    ASSERT_NE(FindDialogItem(options, 2), nullptr);
    // The low four bits hold the button's type, a number and not separate flags, so they are
    // compared as a whole.
    EXPECT_EQ(FindDialogItem(options, 1)->style & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(FindDialogItem(options, 2)->style & 0xF, BS_PUSHBUTTON);
}

TEST_F(ProgramResourcesTest, OpenDialogTextsUnderTheirIdentifiers)
{
    const DialogTemplate& open = dialog("#1536");
    EXPECT_EQ(open.caption, "Avame ruvask");
    // Rows are matched by identifier, so the order and the positions of the controls are free
    // here, unlike in the options and print dialogs.
    struct Row {
        int id;
        const char* className;
        const char* text;
    } rows[] = {
        {1090, "STATIC", "Faili &Nimi:"},
        {1152, "EDIT", ""},
        {1120, "LISTBOX", ""},
        {1088, "STATIC", ""},
        {1121, "LISTBOX", ""},
        {1089, "STATIC", "Näi&ta faile:"},
        {1136, "COMBOBOX", ""},
        {1091, "STATIC", "Ketta&seadmed:"},
        {1137, "COMBOBOX", ""},
        {1, "BUTTON", "OK"},
        {2, "BUTTON", "Katkestame"},
        {1038, "BUTTON", "&Appi"},
        {1040, "BUTTON", "Jama"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const DialogItemTemplate* item = FindDialogItem(open, row.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->className, row.className);
        EXPECT_EQ(item->text, row.text);
    }
    // No null check is needed: the loop above has already ended the test if the control 1 was
    // missing.
    EXPECT_EQ(FindDialogItem(open, 1)->style & 0xF, BS_DEFPUSHBUTTON);
    // A control with -1 cannot be told apart by a lookup, so the one label of that kind is found
    // by walking all items and counting.
    int unnamed = 0;
    for (const DialogItemTemplate& item : open.items) {
        if (item.id == -1) {
            ++unnamed;
            EXPECT_EQ(item.text, "&Kataloogid:");
        }
    }
    EXPECT_EQ(unnamed, 1);
}

TEST_F(ProgramResourcesTest, PrintDialogAsGiven)
{
    const DialogTemplate& print = dialog("#1438");
    EXPECT_EQ(print.caption, "Trükkimine");
    EXPECT_EQ(print.fontFace, "Helv");
    EXPECT_EQ(print.pointSize, 8);
    EXPECT_EQ(print.x, 36);
    EXPECT_EQ(print.y, 52);
    EXPECT_EQ(print.width, 225);
    EXPECT_EQ(print.height, 111);
    // Identifiers such as 1088 to 1091 occur in the open dialog as well, with other meanings; they
    // need to be unique only within one dialog.
    expectItems(print, {
                           {"STATIC", "Printer:", 1093, 4, 4, 40, 8},
                           {"STATIC", "Süsteemne", 1088, 44, 4, 120, 18},
                           {"BUTTON", "Trükkimisvahemik", 1072, 4, 27, 132, 55},
                           {"BUTTON", "&Kõik", 1056, 10, 39, 76, 12},
                           {"BUTTON", "&Leheküljed", 1058, 10, 53, 76, 12},
                           {"STATIC", "alate&s:", 1089, 24, 68, 24, 9},
                           {"EDIT", "", 1152, 52, 66, 26, 12},
                           {"STATIC", "k&uni:", 1090, 82, 68, 18, 9},
                           {"EDIT", "", 1153, 102, 66, 26, 12},
                           {"STATIC", "K&valiteet:", 1091, 4, 94, 50, 9},
                           {"COMBOBOX", "", 1136, 55, 92, 81, 36},
                           {"BUTTON", "OK", 1, 170, 4, 50, 14},
                           {"BUTTON", "Katkestame", 2, 170, 21, 50, 14},
                           {"BUTTON", "&Printer...", 1024, 170, 41, 50, 14},
                           {"BUTTON", "&Appi", 1038, 170, 69, 50, 14},
                           {"STATIC", "K&oopiad:", 1092, 151, 94, 32, 9},
                           {"EDIT", "", 1154, 185, 92, 26, 12},
                       });
    EXPECT_EQ(FindDialogItem(print, 1)->style & 0xF, BS_DEFPUSHBUTTON);
    // The labels "alates:" and "kuni:" stand left of their page fields and are aligned right,
    // towards them. The two lowest bits tell left, centred and right apart.
    for (int id : {1089, 1090}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindDialogItem(print, id)->style & 0x3, SS_RIGHT);
    }
}

// What a user would see as a fault in any dialog: a control outside the
// dialog, two controls on top of each other, one mnemonic letter twice, a
// second default button or an identifier used twice.
TEST_F(ProgramResourcesTest, DialogsAreLaidOutSoundly)
{
    // A combo box's height includes its dropped list; closed it is one line.
    auto visibleHeight = [](const DialogItemTemplate& item) {
        // The options dialog's combo box 107 starts at 95 and is 60 high, so its full height would
        // end at 155, below the dialog's 150. Closed it ends at 107.
        return item.className == "COMBOBOX" ? 12 : item.height;
    };
    // Type 7 is a group box, a frame meant to enclose other controls, so it is left out of the
    // overlap check. The print dialog's 1072 spans x 4 to 136 and y 27 to 82, around the choices
    // 1056 and 1058.
    auto isGroupBox = [](const DialogItemTemplate& item) {
        return item.className == "BUTTON" && (item.style & 0xF) == 0x7;
    };
    for (const char* name : {"VALIKUD", "#1536", "#1438"}) {
        SCOPED_TRACE(name);
        const DialogTemplate& d = dialog(name);
        std::set<char> mnemonics;
        std::set<int> ids;
        // Counts the buttons that Enter would press; the check after the loop wants exactly one,
        // so none is a failure too.
        int defaults = 0;
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            const DialogItemTemplate& a = d.items[i];
            SCOPED_TRACE(a.text + " " + std::to_string(a.id));
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.width, d.width);
            EXPECT_LE(a.y + visibleHeight(a), d.height);
            // -1 may repeat, as it names no control.
            if (a.id != -1) {
                EXPECT_TRUE(ids.insert(a.id).second) << "identifier used twice";
            }
            if (a.className == "BUTTON" && (a.style & 0xF) == BS_DEFPUSHBUTTON)
                ++defaults;
            std::size_t amp = a.text.find('&');
            if (amp != std::string::npos && amp + 1 < a.text.size()) {
                char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(a.text[amp + 1])));
                EXPECT_TRUE(mnemonics.insert(letter).second) << "mnemonic " << letter << " used twice";
            }
            // Starts after the current item, so each pair is compared once and no control with
            // itself.
            for (std::size_t j = i + 1; j < d.items.size(); ++j) {
                const DialogItemTemplate& b = d.items[j];
                if (isGroupBox(a) || isGroupBox(b))
                    continue;
                // Two rectangles are apart when one ends before the other begins, across or down.
                // Touching edges count as apart: in the options dialog OK ends at 22 + 44 = 66,
                // left of the second button at 78, and that alone is enough although both are in
                // the same row.
                bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + visibleHeight(a) <= b.y ||
                             b.y + visibleHeight(b) <= a.y;
                EXPECT_TRUE(apart) << "overlaps " << b.text << " " << b.id;
            }
        }
        EXPECT_EQ(defaults, 1);
    }
}

}  // namespace
