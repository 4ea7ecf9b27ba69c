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
// The start of the name of every copy replaceFile makes beside path (then the
// process and an attempt number).
std::string temporaryStem(const std::string& path);
