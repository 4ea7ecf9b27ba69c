// The print dialog with the program's template and the printer context it
// returns: the one way to a printer or a PDF file for everything that prints.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Types.h"

inline constexpr const char* PRINT_TEMPLATE = "#1438";
// The same dialog asking for variants instead of pages, for the worksheets.
inline constexpr const char* WORKSHEETS_PRINT_TEMPLATE = "#1439";

class PrintRequest {
public:
    // The dialog proposes the pages 1 … proposedLast and takes any range within 1 … lastPage;
    // templateName: the dialog's template, the program's print dialog by default.
    PrintRequest(HWND owner, HINSTANCE instance, UINT proposedLast, UINT lastPage,
                 const char* templateName = PRINT_TEMPLATE);
    // Deletes the printer context and frees the dialog's blocks.
    ~PrintRequest();
    PrintRequest(const PrintRequest&) = delete;
    PrintRequest& operator=(const PrintRequest&) = delete;

    // False when the dialog was cancelled or gave no context to print on.
    bool ask();
    HDC dc() const { return request_.hDC; }
    // The pages chosen, the last one cut at count: first > last when none of them is there.
    int firstPage() const;
    int lastPage(int count) const;
    // The dialog's page orientation (its DMORIENT_ value, or 0 for the table's own choice)
    // and its "Mahuta lehe laiusele".
    int orientation() const { return request_.orientation; }
    bool fitToWidth() const { return request_.fitToWidth != FALSE; }

private:
    PRINTDLG request_;
};
