// The Estonian words, by Qt's translation context and English text.
#include "platform/qt/StartupTranslator.h"

#include <QHash>
#include <QTranslator>

#include <cstring>

namespace platform::internal {

namespace {

// The pointers refer to string literals, so the table holds no copies. english must match Qt's
// source text byte for byte, including the "&" of a shortcut, line breaks and trailing spaces, or
// the row is never found.
struct Word {
    const char* context;
    const char* english;
    const char* estonian;
};

// The same English may stand under several contexts as separate rows: "Open" appears for both
// QPlatformTheme and QFileDialog. Within one context a repeated English text would let the later
// row replace the earlier. Placeholders such as "%1" must survive in the Estonian, since the file
// name is put in after translation, and "Show " keeps its final space in both languages.
constexpr Word WORDS[] = {
    // An edit's context menu.
    {"QLineEdit", "&Undo", "&Võta tagasi"},
    {"QLineEdit", "&Redo", "&Tee uuesti"},
    {"QLineEdit", "Cu&t", "&Lõika"},
    {"QLineEdit", "&Copy", "&Kopeeri"},
    {"QLineEdit", "&Paste", "&Aseta"},
    {"QLineEdit", "Delete", "Kustuta"},
    {"QLineEdit", "Select All", "Vali kõik"},
    // Buttons of Qt's dialogs.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Katkestame"},
    {"QPlatformTheme", "Open", "Ava"},
    {"QPlatformTheme", "Save", "Salvesta"},
    {"QPlatformTheme", "Close", "Sulge"},
    {"QPlatformTheme", "&Yes", "&Jah"},
    {"QPlatformTheme", "&No", "&Ei"},
    {"QPlatformTheme", "Help", "Abi"},
    {"QPlatformTheme", "Apply", "Rakenda"},
    // The file dialog.
    {"QFileDialog", "Look in:", "Kaust:"},
    {"QFileDialog", "Back", "Tagasi"},
    {"QFileDialog", "Go back", "Mine tagasi"},
    {"QFileDialog", "Forward", "Edasi"},
    {"QFileDialog", "Go forward", "Mine edasi"},
    {"QFileDialog", "Parent Directory", "Ülemkaust"},
    {"QFileDialog", "Go to the parent directory", "Mine ülemkausta"},
    {"QFileDialog", "Create New Folder", "Loo uus kaust"},
    {"QFileDialog", "Create a New Folder", "Loo uus kaust"},
    {"QFileDialog", "List View", "Loendina"},
    {"QFileDialog", "Change to list view mode", "Näita faile loendina"},
    {"QFileDialog", "Detail View", "Üksikasjadega"},
    {"QFileDialog", "Change to detail view mode", "Näita faile üksikasjadega"},
    {"QFileDialog", "Sidebar", "Külgriba"},
    {"QFileDialog", "List of places and bookmarks", "Kohad ja järjehoidjad"},
    {"QFileDialog", "Files", "Failid"},
    {"QFileDialog", "Files of type:", "Faili tüüp:"},
    {"QFileDialog", "File &name:", "Faili &nimi:"},
    {"QFileDialog", "&Open", "&Ava"},
    {"QFileDialog", "&Save", "&Salvesta"},
    {"QFileDialog", "Open", "Ava"},
    {"QFileDialog", "Save As", "Salvesta nimega"},
    {"QFileDialog", "All Files (*)", "Kõik failid (*)"},
    {"QFileDialog", "Show ", "Näita "},
    {"QFileDialog", "&Rename", "&Nimeta ümber"},
    {"QFileDialog", "&Delete", "&Kustuta"},
    {"QFileDialog", "Show &hidden files", "Näita &peidetud faile"},
    {"QFileDialog", "&New Folder", "&Uus kaust"},
    {"QFileDialog", "New Folder", "Uus kaust"},
    {"QFileDialog", "Recent Places", "Viimati kasutatud"},
    {"QFileDialog", "Directory:", "Kaust:"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFaili ei leitud.\nKontrollige, kas faili nimi on õige."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nKausta ei leitud.\nKontrollige, kas kausta nimi on õige."},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Kas kustutame '%1'?"},
    {"QFileDialog", "Could not delete directory.", "Kausta ei saanud kustutada."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "„%1” on juba olemas.\nKas asendame selle?"},
    {"QFileSystemModel", "Computer", "Arvuti"},
    {"QFileSystemModel", "My Computer", "Minu arvuti"},
    {"QFileSystemModel", "Name", "Nimi"},
    {"QFileSystemModel", "Size", "Suurus"},
    {"QFileSystemModel", "Type", "Tüüp"},
    {"QFileSystemModel", "Date Modified", "Muudetud"},
    {"QAbstractFileIconProvider", "Drive", "Ketas"},
    {"QAbstractFileIconProvider", "Folder", "Kaust"},
    {"QAbstractFileIconProvider", "File", "Fail"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fail"},
    {"QAbstractFileIconProvider", "Shortcut", "Otsetee"},
    {"QAbstractFileIconProvider", "Unknown", "Tundmatu"},
};

// Answers from a table in memory instead of a loaded translation file, which is why both isEmpty
// and translate are overridden.
class EstonianTranslator : public QTranslator {
public:
    EstonianTranslator()
    {
        // The Estonian is decoded from UTF-8 once, here, so that a later lookup only builds a key
        // and returns a shared string.
        for (const Word& w : WORDS)
            words_.insert(key(w.context, w.english), QString::fromUtf8(w.estonian));
    }

    // The base class judges by loaded translation data, and none is loaded here; without this
    // override the translator would pass for an empty one.
    bool isEmpty() const override { return false; }

    // The disambiguation and the plural number are ignored: a context and an English text have one
    // Estonian form, whatever else Qt passes.
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (context == nullptr || sourceText == nullptr)
            return {};
        // An unknown pair gives a null QString, which Qt takes as "not translated": it asks the
        // next translator and in the end shows the English. An empty but non-null string would
        // count as a translation and leave the text blank.
        return words_.value(key(context, sourceText));
    }

private:
    // The constructor and translate must build keys the same way, so both go through here.
    static QByteArray key(const char* context, const char* english)
    {
        // The separator, a control character that the table's texts do not contain, keeps the two
        // parts apart: without it ("ab", "c") and ("a", "bc") would give the same key.
        return QByteArray(context) + '\x1F' + QByteArray(english);
    }

    // Filled by the constructor and only read afterwards.
    QHash<QByteArray, QString> words_;
};

}  // namespace

// Each call builds a new translator with its own table, and the caller owns it; StartPlatform
// hands it to the application as its parent.
QTranslator* NewEstonianTranslator()
{
    return new EstonianTranslator;
}

}  // namespace platform::internal
