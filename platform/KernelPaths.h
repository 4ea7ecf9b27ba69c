// Inside the layer only: the path rules that the folder and the profile
// parts of the kernel share.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

// The folder a path names its file in: "." for a bare name, "/" for a file
// at the root.
std::string folderOf(const std::string& path);
// Only a complete copy that reached the disk replaces the file at path; on
// any failure the copy is removed and the file is untouched. 0, or the errno
// of the step that failed. old: the file's status when it exists; the copy
// takes its mode and, where this process may give it, its owner. A new file
// gets newMode, or without one the process's default.
int replaceFile(const std::string& path, const std::string& bytes, const struct stat* old,
                std::optional<mode_t> newMode);
// A replacement whose copy another writer fills by its name (the print
// engine opens its output file itself). beginReplacement refuses a folder
// (EISDIR), a FIFO or a device (ENXIO) and a file marked read-only, and makes
// the empty copy beside path; a symbolic link under path is replaced by the
// new file, never followed. finishReplacement brings the copy to the disk and
// renames it over path, as replaceFile does; abandonReplacement removes it.
// Each gives 0 or the errno of the step that failed, and on failure leaves no
// copy behind.
struct FileReplacement {
    std::string target;
    std::string temporary;  // empty when there is no copy
    std::optional<struct stat> old;
};
int beginReplacement(const std::string& path, FileReplacement& replacement);
int finishReplacement(FileReplacement& replacement);
void abandonReplacement(FileReplacement& replacement);
// The start of the name of every copy replaceFile makes beside path (then the
// process and an attempt number).
std::string temporaryStem(const std::string& path);
