// Device contexts and drawing objects: pens, brushes, fonts, bitmaps and
// regions; lines, shapes, text and block transfers, as the handheld's graphics
// interface offers them. Coordinates are pixels of the device context.
//
// Drawing calls belong on the user-interface thread; a worker draws only into
// memory device contexts of its own.
#pragma once

#include "platform/ui/wintypes.h"

// GetObjectType values.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;

// Pen styles (the handheld knows solid, dash and null).
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment of TextOut.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;

// Raster operations of BitBlt, StretchBlt and PatBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// GetDeviceCaps indexes.
constexpr int HORZSIZE = 4;  // width of the display in millimetres
constexpr int VERTSIZE = 6;  // height in millimetres
constexpr int HORZRES = 8;   // width in pixels
constexpr int VERTRES = 10;  // height in pixels
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Region results and clip combination.
constexpr int ERROR_REGION = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Font weights, families and pitches.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  LONG lfHeight;      // < 0: character height in pixels; > 0: cell height; 0: default
  LONG lfWidth;       // average character width; 0: from the height
  LONG lfEscapement;  // angle of the text line, tenths of a degree counter-clockwise
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];  // UTF-8
};

// The fields of a font that the program chooses, named, with the usual values for the
// rest (a font of the system's swiss family):
//   font.Create({.height = 14, .weight = FW_BOLD, .face = "Sans Serif"});
struct FontSpec {
  LONG height = 0;  // as lfHeight
  LONG weight = FW_NORMAL;
  const char* face = "Sans Serif";
  BYTE pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  LONG escapement = 0;  // tenths of a degree counter-clockwise
  BYTE italic = 0;
  BYTE underline = 0;
};

struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // the width in x
  COLORREF lopnColor;
};

constexpr UINT BS_SOLID = 0;  // brush styles
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  std::uintptr_t lbHatch;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

// ---- Objects ----------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* font);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);  // filled black
// A bitmap of 1, 24 or 32 bits a pixel from rows of `bits` (each row padded to
// 16 bits, as the handheld's device-dependent bitmaps are); null bits: black.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HGDIOBJ GetStockObject(int index);
// Frees an object; one still selected into a device context lives on until
// it is no longer selected anywhere.
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// Fills the LOGPEN, LOGBRUSH, LOGFONT or BITMAP of the object; the bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);
// The bitmap resource with that id of the deliverable's resource set; null when missing.
HBITMAP LoadBitmap(HINSTANCE instance, int resourceId);
// The icon resource with that id (an ICON line); null when missing. DestroyIcon frees it.
HICON LoadIcon(HINSTANCE instance, int resourceId);
BOOL DestroyIcon(HICON icon);

// ---- Device contexts --------------------------------------------------------
HDC GetDC(HWND hwnd);  // draws into the window's client area at once
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC CreateCompatibleDC(HDC dc);  // a memory device context with a 1 x 1 bitmap selected
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the previous object of that kind
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);
// Sizes of the display, whatever the context: pixels, millimetres, bits.
int GetDeviceCaps(HDC dc, int index);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);

// ---- Drawing ----------------------------------------------------------------
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);  // the end point itself is not drawn
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
// Draws the text into the rectangle by the DT_ flags; the text's height in pixels.
// With DT_CALCRECT nothing is drawn and the rectangle is widened or lowered to fit.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// ---- Clipping ---------------------------------------------------------------
int SelectClipRgn(HDC dc, HRGN region);  // null removes the clipping
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);

// ---- System colours and private fonts --------------------------------------
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
COLORREF GetSysColor(int index);

// Makes the fonts of a .ttf file (device path) available until removed; the
// number of fonts added, 0 on failure.
int AddFontResource(const char* devicePath);
BOOL RemoveFontResource(const char* devicePath);

// Font families, as EnumFontFamilies reports them.
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;  // every scalable outline font here
constexpr int LF_FULLFACESIZE = 64;
struct ENUMLOGFONT {
  LOGFONT elfLogFont;
  char elfFullName[LF_FULLFACESIZE];
  char elfStyle[LF_FACESIZE];
};
using NEWTEXTMETRIC = TEXTMETRIC;
// Called once per family (or per style of the family asked for); enumeration stops when
// it returns 0.
using FONTENUMPROC = int (*)(const ENUMLOGFONT* font, const NEWTEXTMETRIC* metrics, DWORD fontType,
                             LPARAM lParam);
// The installed font families, the private fonts among them, in name order (family null),
// or the styles of the named family; the last value the callback returned, 0 when it was
// never called. A family name longer than a LOGFONT holds is passed over.
int EnumFontFamilies(HDC dc, const char* family, FONTENUMPROC proc, LPARAM lParam);

// ---- Device-independent bitmaps ---------------------------------------------
constexpr DWORD BI_RGB = 0;          // uncompressed
constexpr UINT DIB_RGB_COLORS = 0;   // colour table of RGB values

struct BITMAPINFOHEADER {
  DWORD biSize;  // 40
  LONG biWidth;
  LONG biHeight;  // > 0: rows stored bottom-up; < 0: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header of the handheld's DIBs");

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A bitmap whose pixels the caller writes directly: *bits receives rows of
// ((width x bits + 31) / 32) x 4 bytes, blue, green, red (and a fourth byte at 32 bits)
// per pixel, the bottom row first when biHeight is positive. 24 and 32 bits a pixel,
// BI_RGB; null (and *bits null) for anything else or when memory is short. Drawing
// calls see what was written into the bits, and what they draw into a DIB section
// selected into a memory context is written back into its bits.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);
// Monochrome bitmaps (CreateBitmap with 1 plane of 1 bit) follow the platform's rules in
// block transfers: a colour source becomes white where it has the source context's
// background colour and black elsewhere; a monochrome source drawn into colour takes
// the destination's text colour for black and its background colour for white.
