// The open dialog: Qt's own file dialog with the texts of the program's
// template, its filter pairs ("*.*" shows every file, as it does on the
// classic system), the initial directory, and a result that must fit the
// program's buffer. A chosen path that does not fit is refused with a
// message, and the dialog comes up again (a scripted answer gets the message).
// Texts given as they stand (a caption, the filters' names, the defaults)
// are shown in the installed catalogue's language where it has them.
#include "platform/Dialogs.h"
#include "platform/Hooks.h"
#include "platform/Resources.h"
#include "platform/Translation.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace platform::internal {

namespace {

// These identifiers are matched against the template's items in textsOf; NO_ID marks an item that
// was given none.
constexpr int ID_FILE_NAME_LABEL = 1090;
constexpr int ID_FILE_TYPE_LABEL = 1089;
constexpr int ID_OK = 1;
constexpr int ID_CANCEL = 2;
constexpr int NO_ID = -1;

static_assert(FILE_PATH_SIZE >= PATH_MAX, "a buffer of FILE_PATH_SIZE takes every path the system opens");

// Enough for any filter list a program writes; a list without its closing
// double NUL is not read past this.
constexpr std::size_t MAX_FILTER_BYTES = 4096;

// One pair of the program's filter list: the text shown to the user and its patterns, separated by
// semicolons.
struct Filter {
    std::string text;
    std::string pattern;
};

// A caption, a label or a filter's text the installed catalogue holds
// (context "FileDialog") is shown in its language; a template's texts come
// translated already.
QString shownText(const char* text)
{
    return TextFromBytes(TranslatedText("FileDialog", text).c_str());
}

struct OpenTexts {
    QString caption = shownText("Avame faili");
    QString lookIn = shownText("Kaust:");
    QString fileName = shownText("Faili nimi:");
    QString fileType = shownText("Faili tüüp:");
    QString accept = shownText("OK");
    QString reject = shownText("Katkestame");
};

bool isLabel(const DialogItemTemplate& item)
{
    // Case is ignored, so "Static" and "STATIC" both count as labels.
    return QString::fromStdString(item.className).compare(QStringLiteral("STATIC"), Qt::CaseInsensitive) == 0;
}

OpenTexts textsOf(const OPENFILENAME& request)
{
    OpenTexts texts;
    const DialogTemplate* dialog =
        (request.Flags & OFN_ENABLETEMPLATE) != 0 && request.lpTemplateName != nullptr
            ? FindDialogResource(request.lpTemplateName)
            : nullptr;
    if (dialog != nullptr) {
        texts.caption = TextFromBytes(dialog->caption.c_str());
        bool lookInSeen = false;
        for (const DialogItemTemplate& item : dialog->items) {
            const QString text = TextFromBytes(item.text.c_str());
            switch (item.id) {
            case ID_FILE_NAME_LABEL:
                texts.fileName = text;
                break;
            case ID_FILE_TYPE_LABEL:
                texts.fileType = text;
                break;
            case ID_OK:
                texts.accept = text;
                break;
            case ID_CANCEL:
                texts.reject = text;
                break;
            case NO_ID:
                // The directories' label is the template's one label without identifier.
                if (!lookInSeen && isLabel(item) && !text.isEmpty()) {
                    texts.lookIn = text;
                    lookInSeen = true;
                }
                break;
            default:
                break;
            }
        }
    }
    if (request.lpstrTitle != nullptr)
        texts.caption = shownText(request.lpstrTitle);
    return texts;
}

std::vector<Filter> filtersOf(const char* list)
{
    std::vector<Filter> filters;
    if (list == nullptr)
        return filters;
    std::size_t at = 0;
    auto next = [&]() -> std::string {
        const std::size_t length = strnlen(list + at, MAX_FILTER_BYTES - at);
        std::string part(list + at, length);
        at += length + 1;
        return part;
    };
    while (at < MAX_FILTER_BYTES && list[at] != '\0') {
        Filter filter;
        filter.text = TranslatedText("FileDialog", next().c_str());
        if (at >= MAX_FILTER_BYTES || list[at] == '\0')
            break;
        filter.pattern = next();
        filters.push_back(std::move(filter));
    }
    return filters;
}

// "Name (*.a)" with its patterns in Qt's form after it; the dialog shows only
// the program's text (HideNameFilterDetails drops the part Qt reads).
QString qtFilterOf(const Filter& filter)
{
    // "Text" with "*.txt;*.*" becomes "Text (*.txt *)". Qt separates patterns by blanks, and it
    // would match "*.*" only against names containing a dot, so that pattern turns into "*".
    QStringList patterns;
    for (const QString& p : TextFromBytes(filter.pattern.c_str()).split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed();
        patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    return TextFromBytes(filter.text.c_str()) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// A given directory is used itself and a given file stands for the directory it lies in. Anything
// else, including a path that does not exist, falls back to the current directory.
QString startDirectoryOf(const OPENFILENAME& request)
{
    const QFileInfo given(TextFromBytes(request.lpstrInitialDir));
    if (request.lpstrInitialDir != nullptr && given.isDir())
        return given.absoluteFilePath();
    if (request.lpstrInitialDir != nullptr && given.isFile())
        return given.absolutePath();
    return QDir::currentPath();
}

// Writes the chosen path into the program's buffers; false when it does not fit.
bool deliver(OPENFILENAME& request, const std::string& path, int filterIndex)
{
    // The size is counted in bytes with the closing NUL: a path of 259 bytes needs a buffer of
    // 260. The test comes before any write, so a refused path leaves the request unchanged.
    if (path.empty() || path.size() + 1 > request.nMaxFile)
        return false;
    std::memcpy(request.lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // For "/home/a/b.txt" the name starts at 8 and the extension at 10. A dot in a directory name
    // does not count: in "/a.b/c" the dot at 2 lies before the name at 5, so the extension offset
    // is the path's length, 6.
    const std::size_t extensionAt = dot != std::string::npos && dot >= nameAt ? dot + 1 : path.size();
    // Offsets beyond 0xFFFF are capped at that value; the path itself is still delivered whole.
    request.nFileOffset = static_cast<UINT>(std::min<std::size_t>(nameAt, 0xFFFF));
    request.nFileExtension = static_cast<UINT>(std::min<std::size_t>(extensionAt, 0xFFFF));
    // The bare file name is optional. Its size is limited to the largest int before the cast,
    // which could otherwise turn negative.
    if (request.lpstrFileTitle != nullptr && request.nMaxFileTitle > 0)
        CopyText(path.substr(nameAt), request.lpstrFileTitle,
                 static_cast<int>(std::min<DWORD>(request.nMaxFileTitle, 0x7FFFFFFF)));
    // Zero means no filter was recognised, and the program's own index then stays.
    if (filterIndex > 0)
        request.nFilterIndex = static_cast<DWORD>(filterIndex);
    // The dialog offers no read-only choice, so the flag is cleared for a program that tests it
    // afterwards.
    request.Flags &= ~OFN_READONLY;
    return true;
}

// Several files of one folder, as OFN_ALLOWMULTISELECT gives them; false when they do not fit.
bool deliverMany(OPENFILENAME& request, const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    std::string packed;
    if (paths.size() == 1) {
        packed = paths.front() + '\0';
    } else {
        const std::size_t slash = paths.front().rfind('/');
        packed = paths.front().substr(0, slash == std::string::npos ? 0 : slash) + '\0';
        for (const std::string& path : paths) {
            const std::size_t at = path.rfind('/');
            packed += path.substr(at == std::string::npos ? 0 : at + 1) + '\0';
        }
    }
    if (packed.size() + 1 > request.nMaxFile)
        return false;
    std::memcpy(request.lpstrFile, packed.data(), packed.size());
    request.lpstrFile[packed.size()] = '\0';
    request.nFileOffset = static_cast<UINT>(std::min<std::size_t>(packed.find('\0') + 1, 0xFFFF));
    request.nFileExtension = 0;
    request.Flags &= ~OFN_READONLY;
    return true;
}

// Flattens the pairs for the test request, as in "Text|*.txt|All|*.*".
std::string joinedFilters(const std::vector<Filter>& filters)
{
    std::string joined;
    for (const Filter& f : filters) {
        if (!joined.empty())
            joined += '|';
        joined += f.text + '|' + f.pattern;
    }
    return joined;
}

// Filter numbers start at 1, and 0 is returned only for an empty list. With three filters, 2 stays
// 2, while 0 and 5 both become 1.
int chosenIndex(const std::vector<Filter>& filters, DWORD index)
{
    if (filters.empty())
        return 0;
    return index >= 1 && index <= filters.size() ? static_cast<int>(index) : 1;
}

// The dialog names the chosen filter by the text it shows, without patterns.
int chosenFilter(const std::vector<Filter>& filters, const QStringList& qtFilters, const QString& selected)
{
    // Both lists have the same order, so the position found is the filter's number less one. The
    // selection is compared with the full Qt form and with the bare text; if two filters share a
    // text, the first one wins.
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (selected == qtFilters.value(static_cast<qsizetype>(i)) ||
            selected.trimmed() == TextFromBytes(filters[i].text.c_str()).trimmed())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Names the refused path under the dialog's own caption. It goes through MessageBox, so a test's
// modal handler receives this message too.
void tooLong(const OPENFILENAME& request, const QString& path, const OpenTexts& texts)
{
    const std::string text = "Faili tee on programmi jaoks liiga pikk:\n\n" + BytesFromText(path) +
                             "\n\nValige fail, mille tee on lühem.";
    MessageBox(request.hwndOwner, text.c_str(), BytesFromText(texts.caption).c_str(), MB_ICONEXCLAMATION);
}

BOOL runDialog(OPENFILENAME& request, const OpenTexts& texts, const std::vector<Filter>& filters,
               int filterIndex, bool save)
{
    const Window* owner = FindWindowObject(TopLevelOf(request.hwndOwner));
    QString directory = startDirectoryOf(request);
    QString name =
        TextFromBytes(request.lpstrFile, static_cast<int>(strnlen(request.lpstrFile, request.nMaxFile)));
    QStringList qtFilters;
    for (const Filter& f : filters)
        qtFilters << qtFilterOf(f);
    for (;;) {
        QFileDialog dialog(owner != nullptr ? owner->widget : nullptr, texts.caption, directory);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setWindowModality(Qt::ApplicationModal);
        // Opening is the dialog's own mode; setting it again would make its buttons anew.
        if (save)
            dialog.setAcceptMode(QFileDialog::AcceptSave);
        const bool many = !save && (request.Flags & OFN_ALLOWMULTISELECT) != 0;
        dialog.setFileMode(many                                       ? QFileDialog::ExistingFiles
                           : (request.Flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
        if (save) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.Flags & OFN_OVERWRITEPROMPT) == 0);
            if (request.lpstrDefExt != nullptr)
                dialog.setDefaultSuffix(TextFromBytes(request.lpstrDefExt));
        }
        // The labels after the accept mode, which would reset them.
        // Only the file name's label has a field to take its mnemonic to.
        dialog.setLabelText(QFileDialog::LookIn, WithoutMnemonics(texts.lookIn));
        dialog.setLabelText(QFileDialog::FileName, texts.fileName);
        dialog.setLabelText(QFileDialog::FileType, WithoutMnemonics(texts.fileType));
        dialog.setLabelText(QFileDialog::Accept, texts.accept);
        dialog.setLabelText(QFileDialog::Reject, texts.reject);
        if (!qtFilters.isEmpty()) {
            dialog.setNameFilters(qtFilters);
            dialog.selectNameFilter(qtFilters.value(filterIndex - 1));
        }
        if (!name.isEmpty())
            dialog.selectFile(name);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        ActivateAfterModal(request.hwndOwner);
        if (!accepted || dialog.selectedFiles().isEmpty())
            return FALSE;
        if (many) {
            std::vector<std::string> paths;
            for (const QString& file : dialog.selectedFiles())
                paths.push_back(BytesFromText(QDir::toNativeSeparators(file)));
            if (deliverMany(request, paths))
                return TRUE;
            tooLong(request, TextFromBytes(paths.front().c_str()), texts);
            continue;
        }
        const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
        const int chosen = chosenFilter(filters, qtFilters, dialog.selectedNameFilter());
        if (deliver(request, BytesFromText(path), chosen))
            return TRUE;
        tooLong(request, path, texts);
        directory = QFileInfo(path).absolutePath();
        name.clear();
    }
}

}  // namespace

}  // namespace platform::internal

using namespace platform::internal;

namespace {

BOOL askForFile(OPENFILENAME* request, bool save)
{
    if (request == nullptr || request->lpstrFile == nullptr || request->nMaxFile == 0)
        return FALSE;
    OpenTexts texts = textsOf(*request);
    if (save && (request->Flags & OFN_ENABLETEMPLATE) == 0)
        texts.accept = shownText("Salvesta");
    const std::vector<Filter> filters = filtersOf(request->lpstrFilter);
    const int filterIndex = chosenIndex(filters, request->nFilterIndex);

    platform::hooks::ModalRequest question;
    question.kind = save ? platform::hooks::ModalKind::SaveFile : platform::hooks::ModalKind::OpenFile;
    question.caption = BytesFromText(texts.caption);
    question.flags = request->Flags;
    question.owner = request->hwndOwner;
    question.initialDir = request->lpstrInitialDir != nullptr ? request->lpstrInitialDir : "";
    question.filter = joinedFilters(filters);
    question.filterIndex = filterIndex;
    question.fileName = std::string(request->lpstrFile, strnlen(request->lpstrFile, request->nMaxFile));
    platform::hooks::ModalReply reply;
    if (AskModalHandler(question, &reply)) {
        const bool many = !save && (request->Flags & OFN_ALLOWMULTISELECT) != 0;
        if (many && !reply.cancel && (!reply.paths.empty() || !reply.path.empty())) {
            const std::vector<std::string> paths =
                reply.paths.empty() ? std::vector{reply.path} : reply.paths;
            if (deliverMany(*request, paths))
                return TRUE;
            tooLong(*request, TextFromBytes(paths.front().c_str()), texts);
            return FALSE;
        }
        if (reply.cancel || reply.path.empty())
            return FALSE;
        if (deliver(*request, reply.path, filterIndex))
            return TRUE;
        // As the real dialog does, but a script is not asked again.
        tooLong(*request, TextFromBytes(reply.path.c_str()), texts);
        return FALSE;
    }
    return runDialog(*request, texts, filters, filterIndex, save);
}

}  // namespace

// FALSE means a cancel, an unusable request or a scripted path that was too long; in each case the
// program's buffer is unchanged.
BOOL GetOpenFileName(OPENFILENAME* request)
{
    return askForFile(request, false);
}

// Differs from opening in the accept word, the overwrite question and the default suffix. It
// chooses a path only; no file is written here.
BOOL GetSaveFileName(OPENFILENAME* request)
{
    return askForFile(request, true);
}
