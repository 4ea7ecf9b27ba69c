// Helpers of the text conversion beyond GdiInternal.h.
#pragma once

namespace platform::internal {

// The byte that stands for c in Windows-1252, or −1 when it has none.
int Windows1252Position(char16_t c);

}  // namespace platform::internal
