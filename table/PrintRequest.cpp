/*
 * Wraps one run of the print dialog around a single PRINTDLG: the constructor fills it in, ask()
 * lets PrintDlg rewrite it, and the destructor releases what it then holds. The page getters read
 * the user's choice from it, so they mean something only after ask() has returned true.
 */
#include "table/PrintRequest.h"

#include "platform/Gdi.h"
#include "platform/Kernel.h"

#include <algorithm>

namespace {

constexpr DWORD PRINTDLG_SIZE = 52;
constexpr UINT FIRST_PAGE = 1;

void freeBlock(HGLOBAL& block)
{
    if (block != nullptr)
        GlobalFree(block);
    block = nullptr;
}

}  // namespace

PrintRequest::PrintRequest(HWND owner, HINSTANCE instance, UINT proposedLast, UINT lastPage,
                           const char* templateName)
{
    request_.lStructSize = PRINTDLG_SIZE;
    request_.hwndOwner = owner;
    request_.hInstance = instance;
    request_.Flags = PD_RETURNDC | PD_ENABLEPRINTTEMPLATE;
    request_.nFromPage = FIRST_PAGE;
    request_.nToPage = std::clamp(proposedLast, FIRST_PAGE, std::max(lastPage, FIRST_PAGE));
    request_.nMinPage = FIRST_PAGE;
    request_.nMaxPage = std::max(lastPage, FIRST_PAGE);
    request_.lpPrintTemplateName = templateName;
}

PrintRequest::~PrintRequest()
{
    if (request_.hDC != nullptr)
        DeleteDC(request_.hDC);
    freeBlock(request_.hDevMode);
    freeBlock(request_.hDevNames);
}

bool PrintRequest::ask()
{
    return PrintDlg(&request_) && request_.hDC != nullptr;
}

int PrintRequest::firstPage() const
{
    if ((request_.Flags & PD_PAGENUMS) == 0)
        return FIRST_PAGE;
    return std::max<int>(FIRST_PAGE, static_cast<int>(std::min(request_.nFromPage, request_.nMaxPage)));
}

int PrintRequest::lastPage(int count) const
{
    if ((request_.Flags & PD_PAGENUMS) == 0)
        return count;
    // With nMaxPage 1000, a chosen range 5 … 8 and count 3 give 3 here while firstPage() stays 5:
    // the empty choice.
    return std::min(static_cast<int>(std::min(request_.nToPage, request_.nMaxPage)), count);
}
