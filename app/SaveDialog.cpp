/*
 * Splits a proposed path into folder and file name, opens the system's save dialog on them, and
 * returns the path left in the buffer, or nothing when the dialog call reports false.
 */
#include "app/SaveDialog.h"

#include "app/Program.h"
#include "data/Fields.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"

std::optional<std::string> askSavePath(const SaveQuestion& question)
{
    // A proposed "docs/a.txt" gives folder docs and name a.txt; a bare "a.txt" has no slash and
    // takes question.folder instead.
    const std::size_t slash = question.proposed.rfind('/');
    const std::string folder =
        slash != std::string::npos ? question.proposed.substr(0, slash) : question.folder;
    char file[FILE_PATH_SIZE] = "";
    copyText(question.proposed.substr(slash == std::string::npos ? 0 : slash + 1).c_str(), file, sizeof file);

    OPENFILENAME request;
    request.lStructSize = sizeof request;
    request.hwndOwner = question.owner;
    request.hInstance = instanceHandle;
    request.lpstrFilter = question.filter;
    request.nFilterIndex = 1;
    // Works both ways: the proposed name goes in, the chosen path comes out.
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrTitle = question.caption;
    request.lpstrDefExt = question.extension;
    request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileName(&request))
        return std::nullopt;
    return std::string(file);
}
