// Drawing: device contexts, fonts, pens, brushes, bitmaps, rectangles and
// printing. Device contexts come from Window.h (GetDC, BeginPaint), from
// CreateCompatibleDC, or from the print dialog (Dialogs.h).
//
// Device-context attributes persist for the life of the context; the
// background mode is opaque: DrawText fills its text cells in the
// background colour.
#pragma once

#include "platform/Types.h"

#include <string>

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Fonts.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;

// Pens and stock objects.
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int BLACK_BRUSH = 4;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;

// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;

int GetDeviceCaps(HDC dc, int index);
// a × b ÷ c rounded to the nearest, halves away from zero; −1 when c is 0.
int MulDiv(int a, int b, int c);

// height < 0: character height in pixels; height > 0: cell height.
// Faces realised here: "Times New Roman", "Arial", "MS Sans Serif", "Helv",
// and "Symbol", whose character positions are mapped to Greek letters and
// mathematical signs.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, const char* face);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the object it replaces
BOOL DeleteObject(HGDIOBJ object);             // stock objects are never deleted
BOOL UnrealizeObject(HGDIOBJ object);
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);

COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);

// One of our texts in UTF-8: a text that is not UTF-8 is read as Windows-1252,
// as drawing reads it; null gives an empty text.
std::string TextAsUtf8(const char* text);

// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC dc, const char* text, int count);
// The selected font's line: its height, and the ascent above and descent below the baseline.
struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
};
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Single-line text at the top left of rect, clipped to it; returns the height.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);  // the end point is not drawn
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL InvertRect(HDC dc, const RECT* rect);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
// BitBlt from a source rectangle of another size, scaled to the destination's.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sourceWidth,
                int sourceHeight, DWORD rop);

// Rectangles.
void SetRect(RECT* rect, int left, int top, int right, int bottom);
void SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
void InflateRect(RECT* rect, int dx, int dy);
void OffsetRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);  // FALSE and empty when apart
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);      // empty rectangles add nothing
BOOL PtInRect(const RECT* rect, POINT point);

// Printing on a printer device context.
struct DOCINFO {
    int cbSize = 10;
    const char* lpszDocName = nullptr;
    const char* lpszOutput = nullptr;
    // This layer's own: a file beside which a PDF file asked for is proposed
    // (its folder), rather than the current folder.
    const char* lpszOutputBeside = nullptr;
};
int StartDoc(HDC dc, const DOCINFO* info);
// This layer's own, for a printer context before StartDoc: the sheet's
// orientation (HORZRES and VERTRES follow), and a scale in per cent at which
// everything is drawn, so that the context's sizes grow by 100 / percent.
// FALSE for any other context, or once the document has started.
BOOL SetPrinterOrientation(HDC dc, int orientation);
BOOL SetPrinterScale(HDC dc, int percent);
int StartPage(HDC dc);
int EndPage(HDC dc);
// A PDF file is written into a copy beside it that replaces the file only
// when whole: a failed write (a full disk) keeps the old file, removes the
// copy and says so in a box; EndDoc is then ≤ 0.
int EndDoc(HDC dc);
