// Inside the layer only: the path rules that the folder and the profile
// parts of the kernel share.
#pragma once

#include <string>

// The folder a path names its file in: "." for a bare name, "/" for a file
// at the root.
std::string folderOf(const std::string& path);
