// The print dialog's parts that printing needs later.
#pragma once

#include "platform/Types.h"

#include <QString>

class QWidget;

namespace platform::internal {

// Asks for the PDF file to print into, proposing a name made from the
// document name in the folder of beside (the current folder when beside is
// empty or its folder is gone); empty when the user cancels.
QString AskPdfPath(const QString& documentName, const QString& beside, HWND owner);
// The folder AskPdfPath proposes.
QString ProposedPdfFolder(const QString& beside);
// The file name the PDF dialog proposes: the document's name without the characters common
// file systems refuse (: / \ * ? " < > |, and control characters), with ".pdf".
QString ProposedPdfName(const QString& documentName);
// The widget that modal windows asked for by owner belong to; null for none.
QWidget* OwnerWidget(HWND owner);

}  // namespace platform::internal
