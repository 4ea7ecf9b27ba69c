// Pictures written to files, for the icons a desktop installs. Implemented
// by the window-system layer; needs no running window system.
#pragma once

#include "platform/Resources.h"

#include <string>

// Writes the picture as PNG with its alpha channel; false when it cannot be written.
bool SaveImageAsPng(const ImageResource& image, const std::string& path);
