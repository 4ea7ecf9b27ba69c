// The menu and the dialog templates, and the registration of all resources.
#include "resources/ProgramResources.h"

#include "platform/Resources.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "resources/ProgramImages.h"
#include "resources/ProgramInfo.h"

namespace {

// Classic control styles the layer's header has no use for otherwise.
constexpr DWORD BUTTON_STYLE_AUTOCHECKBOX = 0x0003;
// The button kinds are whole values in the low four bits, not flags, so a control takes one of
// them: 0x0003 | 0x0009 would give 0x000B, an owner-drawn button. WS_TABSTOP and WS_GROUP lie in
// higher bits and may be added freely.
constexpr DWORD BUTTON_STYLE_GROUPBOX = 0x0007;
constexpr DWORD BUTTON_STYLE_AUTORADIOBUTTON = 0x0009;
constexpr DWORD LIST_STYLE_NOTIFY = 0x0001;
constexpr DWORD LIST_STYLE_SORT = 0x0002;
constexpr DWORD LIST_STYLE_HASSTRINGS = 0x0040;
constexpr DWORD COMBO_STYLE_SORT = 0x0100;

// The templates below share this frame, so a change here alters them all.
constexpr DWORD DIALOG_STYLE = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD TEXT = SS_LEFT;
constexpr DWORD RIGHT_TEXT = SS_RIGHT;
// ES_AUTOHSCROLL lets the typed text run on past the right edge of the box; without it, typing
// would stop where the box is full.
constexpr DWORD FIELD = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD BUTTON = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD DEFAULT_BUTTON = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD LIST =
    LIST_STYLE_NOTIFY | LIST_STYLE_SORT | LIST_STYLE_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Entries stay in the order they are added, as no sort style is set; a chooser that wants sorting
// adds COMBO_STYLE_SORT itself.
constexpr DWORD DROPDOWN = CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// Shared by many texts within one dialog, so a control with it can't be looked up by identifier.
// Give a control its own number before code has to change or read it.
constexpr int NO_ID = -1;

// Text may carry its shortcut after '\b'. That part is only shown: the key works through the entry
// with the same id in mainAccelerators().
MenuItemTemplate command(UINT id, const char* text, UINT flags = 0)
{
    return {id, text, flags, {}, false};
}

// The last field marks the line, and translate() leaves the text of such an item alone.
MenuItemTemplate separator()
{
    return {0, "", 0, {}, true};
}

MenuTemplate mainMenu()
{
    // The title of a submenu has no command of its own, hence id 0; translate() handles its text
    // and then goes down into its items.
    MenuItemTemplate file{0, "&Fail", 0, {}, false};
    file.items = {
        command(16385, "&Avame ruvask \bCtrl-O"),
        command(16396, "&Salvesta tulemused… \bCtrl-S", MF_GRAYED),
        command(16397, "&Esita töö… \bF9", MF_GRAYED),
        command(16430, "&Klassi tulemused…", MF_GRAYED),
        command(16423, "Laadi &uuesti \bF5", MF_GRAYED),
        separator(),
        command(16386, "Vastuste &tabel", MF_GRAYED),
        command(16387, "T&rükkimine \bCtrl-P", MF_GRAYED),
        command(16421, "&Ülesannete lehed…", MF_GRAYED),
        command(16440, "Ekspordi &Moodle'i…", MF_GRAYED),
        separator(),
        command(16388, "Va&likud"),
        separator(),
        command(16389, "&Väljumine \bCtrl-Q, Alt-F4"),
    };
    MenuItemTemplate help{0, "&Abi", 0, {}, false};
    help.items = {
        command(16390, "&Kasutusjuhend \bF1"),
        command(16391, "&Programmist"),
    };
    return MenuTemplate{{file, help}};
}

// The keys the menu shows. Alt-F4 closes any window of the system already.
AcceleratorTable mainAccelerators()
{
    // The function keys are numbered in a row from F1, so F5 is 112 + 4 = 116 and F9 is 112 + 8 =
    // 120.
    constexpr WORD VK_F1 = 112;
    constexpr WORD VK_F5 = 116;
    constexpr WORD VK_F9 = 120;
    // FVIRTKEY makes the second field a key code and not a character, so letters must be capitals:
    // 'O' is 79, while 'o' is 111, the divide key of the number pad. The modifiers must match
    // exactly, so a combination with Shift needs an entry of its own. The ids are those of
    // mainMenu(), apart from the font size's, which have no menu item.
    return {
        {FVIRTKEY | FCONTROL, 'O', 16385},
        {FVIRTKEY | FCONTROL, 'S', 16396},
        {FVIRTKEY | FCONTROL, 'P', 16387},
        {FVIRTKEY | FCONTROL, 'Q', 16389},
        {FVIRTKEY, VK_F1, 16390},
        {FVIRTKEY, VK_F5, 16423},
        {FVIRTKEY, VK_F9, 16397},
        // The font size, as zoom goes in other programs (US keyboards give "+" with Shift).
        {FVIRTKEY | FCONTROL, VK_OEM_PLUS, 16392},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, 16392},
        {FVIRTKEY | FCONTROL, VK_OEM_MINUS, 16393},
        {FVIRTKEY | FCONTROL, '0', 16394},
    };
}

DialogTemplate optionsDialog()
{
    // Places are in dialog units, each control's as x, y, width, height. Rows are 14 apart, and a
    // field starts 2 above its label: 13 to 25 beside 15 to 23 puts both centres at 19. The order
    // of the controls is also the Tab order, and "&Keel:" must stay just before the chooser, since
    // its Alt key passes the focus to the control after it. The chooser's height of 60 counts its
    // opened list, so 95 + 60 = 155 may exceed the dialog's 150.
    return {"Valikud",
            92,
            58,
            145,
            150,
            DIALOG_STYLE,
            "",
            0,
            {
                {"BUTTON", "OK", 1, 22, 114, 44, 11, DEFAULT_BUTTON},
                {"BUTTON", "Katkestame", 2, 78, 114, 44, 11, BUTTON},
                {"STATIC", "Vaikimisi tüvenumbreid:", NO_ID, 20, 15, 78, 8, TEXT},
                {"EDIT", "", 101, 103, 13, 16, 12, FIELD},
                {"STATIC", "Kirja suurus:", NO_ID, 20, 29, 78, 8, TEXT},
                {"EDIT", "", 102, 103, 27, 16, 12, FIELD},
                {"STATIC", "pt", NO_ID, 122, 29, 9, 8, TEXT},
                {"STATIC", "Joonte tihedus tabelis:", NO_ID, 20, 43, 78, 8, TEXT},
                {"EDIT", "", 103, 103, 41, 16, 12, FIELD},
                {"STATIC", "Lubatud hälve:", NO_ID, 20, 57, 78, 8, TEXT},
                {"EDIT", "", 104, 103, 55, 16, 12, FIELD},
                {"STATIC", "%", NO_ID, 122, 57, 10, 8, TEXT},
                {"BUTTON", "Kü&mnendkoma", 106, 20, 71, 100, 10, BUTTON_STYLE_AUTOCHECKBOX | WS_TABSTOP},
                {"BUTTON", "Kõrge ko&ntrast", 108, 20, 83, 100, 10, BUTTON_STYLE_AUTOCHECKBOX | WS_TABSTOP},
                // The desktop's language or one of the program's; the next start speaks it.
                {"STATIC", "&Keel:", NO_ID, 20, 97, 40, 8, TEXT},
                {"COMBOBOX", "", 107, 60, 95, 75, 60, DROPDOWN},
                // Why a setting is greyed, when one is.
                {"STATIC", "", 105, 10, 130, 125, 16, TEXT},
            }};
}

// The student's name and, if given, class for the record; asked once per session.
DialogTemplate studentNameDialog()
{
    // The fields come before the buttons here, so Tab goes from name to class to OK. Identifiers
    // 101 and 102 also occur in optionsDialog(); they need to be unique only within one dialog.
    return {"Õpilase nimi",
            80,
            60,
            180,
            80,
            DIALOG_STYLE,
            "",
            0,
            {
                {"STATIC", "Kirjutage oma &nimi:", NO_ID, 10, 10, 160, 9, TEXT},
                {"EDIT", "", 101, 10, 21, 160, 12, FIELD},
                {"STATIC", "&Klass:", NO_ID, 10, 41, 40, 9, TEXT},
                {"EDIT", "", 102, 50, 39, 60, 12, FIELD},
                {"BUTTON", "OK", 1, 36, 60, 50, 14, DEFAULT_BUTTON},
                {"BUTTON", "Katkestame", 2, 94, 60, 50, 14, BUTTON},
            }};
}

// Ending the program with graded work not handed in. The answers are the
// message box's: 6 hands in, 7 ends without, 2 keeps working (the default).
DialogTemplate endWorkDialog()
{
    // Escape gives 2 in a dialog, so it keeps the student working just as the third button does.
    return {"Töö on esitamata",
            80,
            60,
            200,
            52,
            DIALOG_STYLE,
            "",
            0,
            {
                {"STATIC", "Esitada töö enne lõpetamist?", NO_ID, 10, 10, 180, 9, TEXT},
                {"BUTTON", "&Esita", 6, 10, 30, 50, 14, BUTTON},
                {"BUTTON", "&Lõpeta esitamata", 7, 66, 30, 70, 14, BUTTON},
                {"BUTTON", "Katkesta", 2, 142, 30, 50, 14, DEFAULT_BUTTON},
            }};
}

// The open dialog's texts under the identifiers the open dialog expects, in
// its usual arrangement: names on the left, folders beside them, buttons on
// the right, the two choosers below.
DialogTemplate openDialog()
{
    // The columns run from 6 to 96, 110 to 202 and 208 to 258, which leaves 6 at the right edge.
    // The drives are sorted, while the file types keep the order in which they are added.
    return {"Avame ruvask",
            36,
            24,
            264,
            134,
            DIALOG_STYLE,
            "Helv",
            8,
            {
                {"STATIC", "Faili &Nimi:", 1090, 6, 6, 76, 9, TEXT},
                {"EDIT", "", 1152, 6, 16, 90, 12, FIELD},
                {"LISTBOX", "", 1120, 6, 32, 90, 68, LIST},
                {"STATIC", "&Kataloogid:", NO_ID, 110, 6, 92, 9, TEXT},
                {"STATIC", "", 1088, 110, 18, 92, 9, TEXT},
                {"LISTBOX", "", 1121, 110, 32, 92, 68, LIST},
                {"STATIC", "Näi&ta faile:", 1089, 6, 104, 90, 9, TEXT},
                {"COMBOBOX", "", 1136, 6, 114, 90, 36, DROPDOWN},
                {"STATIC", "Ketta&seadmed:", 1091, 110, 104, 92, 9, TEXT},
                {"COMBOBOX", "", 1137, 110, 114, 92, 68, DROPDOWN | COMBO_STYLE_SORT},
                {"BUTTON", "OK", 1, 208, 6, 50, 14, DEFAULT_BUTTON | WS_GROUP},
                {"BUTTON", "Katkestame", 2, 208, 24, 50, 14, BUTTON},
                {"BUTTON", "&Appi", 1038, 208, 46, 50, 14, BUTTON},
                {"BUTTON", "Jama", 1040, 208, 68, 50, 12, BUTTON_STYLE_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
            }};
}

DialogTemplate printDialog()
{
    // WS_GROUP on 1056 opens the radio group and the one on field 1152 ends it; 1058 must stay
    // between them without the style, so that choosing one button clears the other. Identifiers
    // such as 1136 and 1152 mean other controls here than in openDialog().
    return {
        "Trükkimine",
        36,
        52,
        225,
        111,
        DIALOG_STYLE,
        "Helv",
        8,
        {
            {"STATIC", "Printer:", 1093, 4, 4, 40, 8, TEXT},
            {"STATIC", "Süsteemne", 1088, 44, 4, 120, 18, TEXT},
            {"BUTTON", "Trükkimisvahemik", 1072, 4, 27, 132, 55, BUTTON_STYLE_GROUPBOX},
            {"BUTTON", "&Kõik", 1056, 10, 39, 76, 12, BUTTON_STYLE_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
            {"BUTTON", "&Leheküljed", 1058, 10, 53, 76, 12, BUTTON_STYLE_AUTORADIOBUTTON},
            {"STATIC", "alate&s:", 1089, 24, 68, 24, 9, RIGHT_TEXT},
            {"EDIT", "", 1152, 52, 66, 26, 12, FIELD | WS_GROUP},
            {"STATIC", "k&uni:", 1090, 82, 68, 18, 9, RIGHT_TEXT},
            {"EDIT", "", 1153, 102, 66, 26, 12, FIELD},
            {"STATIC", "K&valiteet:", 1091, 4, 94, 50, 9, TEXT},
            {"COMBOBOX", "", 1136, 55, 92, 81, 36, DROPDOWN},
            {"BUTTON", "OK", 1, 170, 4, 50, 14, DEFAULT_BUTTON | WS_GROUP},
            {"BUTTON", "Katkestame", 2, 170, 21, 50, 14, BUTTON},
            {"BUTTON", "&Printer...", 1024, 170, 41, 50, 14, BUTTON},
            {"BUTTON", "&Appi", 1038, 170, 69, 50, 14, BUTTON},
            {"STATIC", "K&oopiad:", 1092, 151, 94, 32, 9, TEXT},
            {"EDIT", "", 1154, 185, 92, 26, 12, FIELD},
        }};
}

// The students' sheets are printed by variant, one or more pages each: the
// range the dialog asks for is of variants.
DialogTemplate worksheetsPrintDialog()
{
    // This is a fresh copy, so the ordinary print dialog keeps its own wording. The button is
    // found by identifier: reordering the controls does no harm, but if 1058 were renumbered in
    // printDialog(), the old text would stay without any error.
    DialogTemplate dialog = printDialog();
    for (DialogItemTemplate& item : dialog.items) {
        if (item.id == 1058)
            item.text = "&Variandid";
    }
    return dialog;
}

// A menu item's words in the catalogue's language; the keys after '\b' are
// the same in every language, so the catalogue holds the words alone.
void translate(MenuItemTemplate& item)
{
    if (!item.separator) {
        // In "&Avame ruvask \bCtrl-O" the '\b' is at 14, so the first 14 characters are taken and
        // the blank at their end is dropped: the catalogue is asked for "&Avame ruvask". Without a
        // '\b' the result is npos and the whole text is taken.
        const std::size_t keys = item.text.find('\b');
        std::string words = item.text.substr(0, keys);
        while (!words.empty() && words.back() == ' ')
            words.pop_back();
        std::string translated = TranslatedText(MENU_CONTEXT, words.c_str());
        // The position was found in the untranslated text, so the keys must be cut from item.text
        // before it is replaced. The blank dropped above is put back here.
        if (keys != std::string::npos)
            translated += " " + item.text.substr(keys);
        item.text = std::move(translated);
    }
    // A plain command has no inner items, which ends the recursion.
    for (MenuItemTemplate& inner : item.items)
        translate(inner);
}

// Only the words change, not the places and sizes, so a translation has to fit the width its
// control has in the template.
void translate(DialogTemplate& dialog)
{
    dialog.caption = TranslatedText(DIALOG_CONTEXT, dialog.caption.c_str());
    for (DialogItemTemplate& item : dialog.items)
        item.text = TranslatedText(DIALOG_CONTEXT, item.text.c_str());
}

}  // namespace

ProgramTemplates programTemplates()
{
    // Built anew on each call and still in Estonian, so a caller may change or move from its copy.
    // A name of "#" and digits stands for a numeric resource identifier.
    return {{{"MAIN_MENU", mainMenu()}},
            {{"VALIKUD", optionsDialog()},
             {"NIMI", studentNameDialog()},
             {"LOPETA", endWorkDialog()},
             {"#1536", openDialog()},
             {"#1438", printDialog()},
             {"#1439", worksheetsPrintDialog()}}};
}

void RegisterProgramResources()
{
    // Starting from the Estonian texts each time is what makes a repeated call work: after a
    // change of language the catalogue is asked for the original words, not for an earlier
    // translation.
    ProgramTemplates templates = programTemplates();
    for (auto& [name, menu] : templates.menus) {
        for (MenuItemTemplate& item : menu.items)
            translate(item);
        // Translation has to come before this, as the template is moved away and its entry must
        // not be used afterwards.
        RegisterMenuResource(name, std::move(menu));
    }
    for (auto& [name, dialog] : templates.dialogs) {
        translate(dialog);
        RegisterDialogResource(name, std::move(dialog));
    }
    RegisterBitmapResource("CHKBOX", markButtonImage());
    // The 32-pixel one first: it is the icon of one size that the classic calls ask for.
    std::vector<ImageResource> icons = {programIconImage(32)};
    // Size 32 is already at the front, so it is passed over here and does not appear twice.
    for (int size : WINDOW_ICON_SIZES) {
        if (size != 32)
            icons.push_back(programIconImage(size));
    }
    RegisterIconResource("SICON", std::move(icons));
    // The keys may share the menu's name because they are registered as another kind of resource.
    // They and the help text go in as they stand, without translate().
    RegisterAcceleratorResource("MAIN_MENU", mainAccelerators());
    RegisterHelpResource("KASUTUSJUHEND", HelpTemplate{"Kasutusjuhend – Tarmelik", GUIDE_TEXT});
}
