// Inside the layer only: the path rules that the folder and the profile
// parts of the kernel share.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The folder a path names its file in: "." for a bare name, "/" for a file
// at the root.
std::string folderOf(const std::string& path);
// Only a complete copy that reached the disk replaces the file at path; on
// any failure the copy is removed and the file is untouched. 0, or the errno
// of the step that failed. mode: the new file's, else the process's default.
int replaceFile(const std::string& path, const std::string& bytes, std::optional<mode_t> mode);
