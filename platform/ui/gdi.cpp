// Device contexts and drawing objects on the toolkit's painter: every
// operation paints into a picture (a window's client area, a memory bitmap or
// an owner-drawn control's picture) with the context's pen, brush, font,
// colours and clipping, keeping the platform's pixel conventions (a line
// leaves out its end point, a rectangle's border lies inside its right and
// bottom edges).
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/base/files.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/bitmaps_internal.h"
#include "platform/ui/internal_qt.h"
#include "platform/ui/recording_internal.h"

// A drawing object.
struct HGDIOBJ__ {
  DWORD type = 0;
  bool stock = false;
  bool deleted = false;  // deleted while still selected: freed at the last deselection
  int selections = 0;
  int penStyle = PS_SOLID;
  int penWidth = 1;
  COLORREF color = 0;
  bool nullBrush = false;
  LOGFONT logFont{};
  QFont font;
  QImage image;
  int bitsPixel = 32;                              // 1 for a monochrome bitmap
  platform::ui::internal::DibBits* dib = nullptr;  // a DIB section's own pixels
  QRegion region;
  CGdiObject* owner = nullptr;    // the permanent wrapper
  CGdiObject* wrapper = nullptr;  // the temporary wrapper of FromHandle
};

// A device context.
struct HDC__ {
  enum class Kind { Window, Memory, Image } kind = Kind::Memory;
  HWND hwnd = nullptr;
  // A memory context made compatible with a window's context draws a picture of that window
  // (a title bar it copies onto itself): its texts count as the window's (PaintedClips).
  HWND paintedFor = nullptr;
  QImage* image = nullptr;                     // an owner-drawn picture
  QImage scratch{1, 1, QImage::Format_RGB32};  // where a context without a picture draws
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position{0, 0};
  bool hasPaintClip = false;  // the update region of BeginPaint, always in force
  QRegion paintClip;
  bool clipped = false;
  QRegion clip;
  struct Saved {
    HGDIOBJ pen, brush, font, bitmap;
    COLORREF textColor, bkColor;
    int bkMode;
    UINT textAlign;
    POINT position;
    bool clipped;
    QRegion clip;
  };
  std::vector<Saved> saved;
  CDC* owner = nullptr;
  CDC* wrapper = nullptr;
  // Watched by a drawing recorder (test hook): logged, and a window's context draws into
  // the recorder's picture. 0 is the window's own context, memory contexts count from 1.
  std::shared_ptr<platform::ui::internal::Recording> recording;
  int recordedId = 0;
  bool bitBltCall = false;  // a BitBlt is logged and runs through StretchBlt
};

using platform::ui::internal::Find;
using platform::ui::internal::FromQ;
using platform::ui::internal::Kind;
using platform::ui::internal::ToQ;
using platform::ui::internal::Window;

namespace {

std::recursive_mutex g_gdiMutex;  // the object table: workers draw into memory contexts too
std::unordered_set<HGDIOBJ> g_objects;
std::unordered_set<HDC> g_contexts;
std::map<int, HGDIOBJ> g_stock;
std::map<std::string, int> g_privateFonts;

HGDIOBJ Lookup(HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  return object && g_objects.count(object) ? object : nullptr;
}

HDC LookupDC(HDC dc) {
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  return dc && g_contexts.count(dc) ? dc : nullptr;
}

HGDIOBJ NewObject(DWORD type) {
  auto* object = new HGDIOBJ__;
  object->type = type;
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  g_objects.insert(object);
  return object;
}

void FreeObject(HGDIOBJ object) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
    g_objects.erase(object);
  }
  if (object->owner) object->owner->m_hObject = nullptr;
  if (object->wrapper) {
    object->wrapper->m_hObject = nullptr;
    delete object->wrapper;
  }
  platform::ui::internal::FreeDibBits(object->dib);
  delete object;
}

void Deselect(HGDIOBJ object) {
  if (!object) return;
  --object->selections;
  if (object->deleted && object->selections <= 0) FreeObject(object);
}

void Select(HGDIOBJ* slot, HGDIOBJ object) {
  if (object) ++object->selections;
  HGDIOBJ old = *slot;
  *slot = object;
  Deselect(old);
}

HGDIOBJ Stock(int index) {
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  auto found = g_stock.find(index);
  if (found != g_stock.end()) return found->second;
  HGDIOBJ object = nullptr;
  auto brush = [&](COLORREF c, bool null) {
    object = NewObject(OBJ_BRUSH);
    object->color = c;
    object->nullBrush = null;
  };
  auto pen = [&](COLORREF c, int style) {
    object = NewObject(OBJ_PEN);
    object->color = c;
    object->penStyle = style;
  };
  switch (index) {
    case WHITE_BRUSH:
      brush(RGB(255, 255, 255), false);
      break;
    case LTGRAY_BRUSH:
      brush(RGB(192, 192, 192), false);
      break;
    case GRAY_BRUSH:
      brush(RGB(128, 128, 128), false);
      break;
    case DKGRAY_BRUSH:
      brush(RGB(64, 64, 64), false);
      break;
    case BLACK_BRUSH:
      brush(RGB(0, 0, 0), false);
      break;
    case NULL_BRUSH:
      brush(0, true);
      break;
    case WHITE_PEN:
      pen(RGB(255, 255, 255), PS_SOLID);
      break;
    case BLACK_PEN:
      pen(RGB(0, 0, 0), PS_SOLID);
      break;
    case NULL_PEN:
      pen(0, PS_NULL);
      break;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
      object = NewObject(OBJ_FONT);
      object->logFont.lfHeight = -11;  // 8 points at 96 pixels an inch
      object->logFont.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
      object->logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      std::strcpy(object->logFont.lfFaceName, "Sans Serif");
      object->font = platform::ui::internal::FontFromLogFont(object->logFont);
      break;
    }
    case -1: {  // the 1 x 1 bitmap of a new memory context
      object = NewObject(OBJ_BITMAP);
      object->image = QImage(1, 1, QImage::Format_RGB32);
      object->image.fill(Qt::black);
      break;
    }
    default:
      return nullptr;
  }
  object->stock = true;
  g_stock[index] = object;
  return object;
}

HDC NewDC(HDC__::Kind kind) {
  auto* dc = new HDC__;
  dc->kind = kind;
  dc->scratch.fill(Qt::white);
  Select(&dc->pen, Stock(BLACK_PEN));
  Select(&dc->brush, Stock(WHITE_BRUSH));
  Select(&dc->font, Stock(SYSTEM_FONT));
  if (kind == HDC__::Kind::Memory) Select(&dc->bitmap, Stock(-1));
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  g_contexts.insert(dc);
  return dc;
}

void FreeDC(HDC dc) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
    g_contexts.erase(dc);
  }
  Select(&dc->pen, nullptr);
  Select(&dc->brush, nullptr);
  Select(&dc->font, nullptr);
  Select(&dc->bitmap, nullptr);
  for (auto& s : dc->saved) {
    Deselect(s.pen);
    Deselect(s.brush);
    Deselect(s.font);
    Deselect(s.bitmap);
  }
  if (dc->owner) dc->owner->m_hDC = nullptr;
  if (dc->wrapper) {
    dc->wrapper->m_hDC = nullptr;
    delete dc->wrapper;
  }
  delete dc;
}

// The picture a context draws into.
QImage* Target(HDC dc) {
  switch (dc->kind) {
    case HDC__::Kind::Window: {
      if (dc->recording) return platform::ui::internal::RecordingPicture(dc->recording.get());
      Window* window = Find(dc->hwnd);
      QImage* surface = nullptr;
      if (window && (window->kind == Kind::Plain || window->kind == Kind::Dialog)) {
        surface = &window->surface;
      } else if (window && window->kind == Kind::Static) {
        // A static control drawn into (a screen's drawing area) keeps what was drawn.
        surface = platform::ui::internal::DrawableStaticSurface(window);
      }
      if (!surface) return &dc->scratch;
      // A context outside BeginPaint (GetDC, held for a view's life) is never released
      // between passes: the display shows the change at its next refresh.
      if (!dc->hasPaintClip) {
        const HWND hwnd = window->handle;
        platform::ui::internal::Queue(hwnd, [hwnd] {
          if (Window* w = Find(hwnd)) w->widget->update();
        });
      }
      return surface;
    }
    case HDC__::Kind::Image:
      return dc->image ? dc->image : &dc->scratch;
    case HDC__::Kind::Memory:
    default:
      if (!dc->bitmap) return &dc->scratch;
      // A DIB section's pixels may have been written by its owner since the last call.
      if (dc->bitmap->dib)
        platform::ui::internal::DibBitsToImage(*dc->bitmap->dib, &dc->bitmap->image);
      return &dc->bitmap->image;
  }
}

// After a drawing into the context: a DIB section gets the pixels back, a monochrome
// bitmap stays black and white.
void Drawn(HDC dc) {
  if (dc->kind != HDC__::Kind::Memory || !dc->bitmap) return;
  if (dc->bitmap->bitsPixel == 1) platform::ui::internal::KeepMonochrome(&dc->bitmap->image);
  if (dc->bitmap->dib) platform::ui::internal::ImageToDibBits(dc->bitmap->image, dc->bitmap->dib);
}

bool Monochrome(HDC dc) {
  return dc->kind == HDC__::Kind::Memory && dc->bitmap && dc->bitmap->bitsPixel == 1;
}

// The clip in force: the paint region and the selected clip together.
bool EffectiveClip(HDC dc, QRegion* region) {
  if (!dc->hasPaintClip && !dc->clipped) return false;
  if (dc->hasPaintClip && dc->clipped) {
    *region = dc->paintClip.intersected(dc->clip);
  } else {
    *region = dc->hasPaintClip ? dc->paintClip : dc->clip;
  }
  return true;
}

// A painter for one operation on the context's picture, clipped.
class Painter {
 public:
  explicit Painter(HDC dc) : dc_(dc), painter_(Target(dc)) {
    QRegion region;
    if (painter_.isActive() && EffectiveClip(dc, &region)) painter_.setClipRegion(region);
  }
  ~Painter() {
    if (!painter_.isActive()) return;
    painter_.end();
    Drawn(dc_);
  }
  QPainter* operator->() { return &painter_; }
  QPainter& get() { return painter_; }
  bool ok() const { return painter_.isActive(); }

 private:
  HDC dc_;
  QPainter painter_;
};

bool PenIsNull(HDC dc) {
  return !dc->pen || dc->pen->penStyle == PS_NULL;
}
bool BrushIsNull(HDC dc) {
  return !dc->brush || dc->brush->nullBrush;
}

QPen MakePen(HGDIOBJ pen) {
  if (!pen || pen->penStyle == PS_NULL) return QPen(Qt::NoPen);
  const int width = std::max(pen->penWidth, 1);
  QPen result(platform::ui::internal::ToQColor(pen->color));
  result.setWidth(width);
  // A thin line leaves out its end point, as the platform draws it.
  result.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
  result.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
  if (pen->penStyle == PS_DASH || pen->penStyle == PS_DOT) {
    // Dashes of 18 pixels with gaps of 6; dots of 3 with gaps of 3 (the pattern counts pen widths).
    const qreal on = pen->penStyle == PS_DASH ? 18.0 : 3.0;
    const qreal off = pen->penStyle == PS_DASH ? 6.0 : 3.0;
    result.setDashPattern({on / width, off / width});
  }
  return result;
}

QFont CurrentFont(HDC dc) {
  return dc->font ? dc->font->font : platform::ui::internal::DialogFont(8, "");
}

QString Text(const char* text, int length) {
  if (!text) return QString();
  if (length < 0) return QString::fromUtf8(text);
  return QString::fromUtf8(text, length);
}

bool IsValidUtf8(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    int extra = *p < 0x80           ? 0
                : (*p >> 5) == 0x6  ? 1
                : (*p >> 4) == 0xE  ? 2
                : (*p >> 3) == 0x1E ? 3
                                    : -1;
    if (extra < 0) return false;
    ++p;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
    }
  }
  return true;
}

using platform::ui::internal::Box;
using platform::ui::internal::ColourText;
using platform::ui::internal::Pair;
using platform::ui::internal::Points;
using platform::ui::internal::RopName;

// Logs a drawing call of a recorded context with the parts of its state the call uses.
void Note(HDC dc, const std::string& call, unsigned parts) {
  if (!dc->recording) return;
  platform::ui::internal::CallState state;
  if (dc->pen && dc->pen->penStyle != PS_NULL) {
    state.nullPen = false;
    state.penStyle = dc->pen->penStyle;
    state.penWidth = dc->pen->penWidth;
    state.penColor = dc->pen->color;
  }
  if (dc->brush && !dc->brush->nullBrush) {
    state.nullBrush = false;
    state.brushColor = dc->brush->color;
  }
  if (dc->font) {
    state.hasFont = true;
    state.font = dc->font->logFont;
  }
  state.textColor = dc->textColor;
  state.bkMode = dc->bkMode;
  state.bkColor = dc->bkColor;
  platform::ui::internal::RecordCall(dc->recording.get(), dc->recordedId, call, parts, state);
}

// "(l,t,r,b) brush=#RRGGBB" of a fill or frame with a brush of its own.
std::string BrushBox(const RECT* rect, HGDIOBJ brush) {
  return Box(rect->left, rect->top, rect->right, rect->bottom) +
         " brush=" + (brush->nullBrush ? std::string("null") : ColourText(brush->color));
}

}  // namespace

namespace platform::ui::internal {

QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
COLORREF FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

QFont FontFromLogFont(const LOGFONT& lf) {
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  // A name from an older file may be Windows-1252 rather than UTF-8.
  QString family = IsValidUtf8(face) ? QString::fromUtf8(face) : QString::fromLatin1(face);
  const int familyBits = lf.lfPitchAndFamily & 0xF0;
  QFont::StyleHint hint = QFont::SansSerif;
  if (familyBits == FF_ROMAN) hint = QFont::Serif;
  if (familyBits == FF_MODERN || (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH)
    hint = QFont::Monospace;
  if (family.isEmpty())
    family = hint == QFont::Serif ? "Serif" : hint == QFont::Monospace ? "Monospace" : "Sans Serif";
  QFont font(family);
  font.setStyleHint(hint);
  if (lf.lfHeight < 0) {
    font.setPixelSize(-lf.lfHeight);
  } else if (lf.lfHeight > 0) {
    // A positive height is the character cell: scale the em so the cell fits it.
    font.setPixelSize(lf.lfHeight);
    const int cell = QFontMetrics(font).height();
    if (cell > 0)
      font.setPixelSize(
          std::max(1, static_cast<int>(std::lround(1.0 * lf.lfHeight * lf.lfHeight / cell))));
  } else {
    font.setPixelSize(13);
  }
  if (lf.lfWeight > 0)
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 100, 900)));
  font.setItalic(lf.lfItalic);
  font.setUnderline(lf.lfUnderline);
  font.setStrikeOut(lf.lfStrikeOut);
  if (lf.lfWidth > 0) {
    const int average = QFontMetrics(font).averageCharWidth();
    if (average > 0) font.setStretch(std::clamp<int>(100 * lf.lfWidth / average, 1, 4000));
  }
  return font;
}

QFont FontFromHandle(HFONT font) {
  HGDIOBJ object = Lookup(font);
  if (!object || object->type != OBJ_FONT) return DialogFont(8, "");
  return object->font;
}

const QImage* BitmapImage(HBITMAP bitmap) {
  HGDIOBJ object = Lookup(bitmap);
  return object && object->type == OBJ_BITMAP ? &object->image : nullptr;
}

HDC CreateImageDC(QImage* image) {
  HDC dc = NewDC(HDC__::Kind::Image);
  dc->image = image;
  return dc;
}

void DeleteImageDC(HDC dc) {
  if (LookupDC(dc)) FreeDC(dc);
}

HDC CreateWindowDC(Window* window, const QRegion* clip) {
  HDC dc = NewDC(HDC__::Kind::Window);
  dc->hwnd = window ? window->handle : nullptr;
  if (dc->hwnd) dc->recording = RecordingOfWindow(dc->hwnd);
  if (window && window->font)
    Select(&dc->font, Lookup(window->font) ? window->font : Stock(SYSTEM_FONT));
  if (clip) {
    dc->hasPaintClip = true;
    dc->paintClip = *clip;
  }
  return dc;
}

HDC CreateRecordedDC(const std::shared_ptr<Recording>& recording) {
  HDC dc = NewDC(HDC__::Kind::Image);
  dc->image = RecordingPicture(recording.get());
  dc->recording = recording;
  return dc;
}

}  // namespace platform::ui::internal

using platform::ui::internal::FontFromLogFont;
using platform::ui::internal::ToQColor;

// ---- Objects -----------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color) {
  HGDIOBJ pen = NewObject(OBJ_PEN);
  pen->penStyle = (style == PS_SOLID || style == PS_DASH || style == PS_DOT || style == PS_NULL)
                      ? style
                      : PS_SOLID;
  pen->penWidth = std::max(width, 1);
  pen->color = color & 0xFFFFFF;
  return pen;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  HGDIOBJ brush = NewObject(OBJ_BRUSH);
  brush->color = color & 0xFFFFFF;
  return brush;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  HGDIOBJ object = NewObject(OBJ_FONT);
  object->logFont = *font;
  object->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  object->font = FontFromLogFont(object->logFont);
  return object;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0) {
    width = 1;
    height = 1;
  }
  HGDIOBJ bitmap = NewObject(OBJ_BITMAP);
  bitmap->image = QImage(width, height, QImage::Format_RGB32);
  if (bitmap->image.isNull()) {
    FreeObject(bitmap);
    return nullptr;
  }
  bitmap->image.fill(Qt::black);
  return bitmap;
}

HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
  if (bitmap && bitsPerPixel == 1) bitmap->bitsPixel = 1;
  if (!bitmap || !bits) return bitmap;
  const auto* data = static_cast<const unsigned char*>(bits);
  QImage& image = bitmap->image;
  if (bitsPerPixel == 1) {
    const int stride = ((width + 15) / 16) * 2;  // rows padded to 16 bits
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool set = data[y * stride + x / 8] & (0x80 >> (x % 8));
        image.setPixel(x, y, set ? 0xFFFFFFFFu : 0xFF000000u);
      }
    }
  } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
    const int bytes = static_cast<int>(bitsPerPixel / 8);
    const int stride = ((width * bytes + 1) / 2) * 2;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = data + y * stride + x * bytes;  // blue, green, red
        image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
      }
    }
  }
  return bitmap;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  HGDIOBJ region = NewObject(OBJ_REGION);
  region->region = QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized());
  if (right <= left || bottom <= top) region->region = QRegion();
  return region;
}

HGDIOBJ GetStockObject(int index) {
  return index < 0 ? nullptr : Stock(index);
}

BOOL DeleteObject(HGDIOBJ object) {
  object = Lookup(object);
  if (!object) return FALSE;
  if (object->stock) return TRUE;
  if (object->selections > 0) {
    object->deleted = true;
    if (object->owner) {
      object->owner->m_hObject = nullptr;
      object->owner = nullptr;
    }
    return TRUE;
  }
  FreeObject(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  object = Lookup(object);
  return object ? object->type : 0;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  object = Lookup(object);
  if (!object || !buffer) return 0;
  switch (object->type) {
    case OBJ_PEN: {
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      LOGPEN pen{static_cast<UINT>(object->penStyle), POINT{object->penWidth, 0}, object->color};
      std::memcpy(buffer, &pen, sizeof pen);
      return sizeof pen;
    }
    case OBJ_BRUSH: {
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH brush{object->nullBrush ? BS_NULL : BS_SOLID, object->color, 0};
      std::memcpy(buffer, &brush, sizeof brush);
      return sizeof brush;
    }
    case OBJ_FONT:
      if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
      std::memcpy(buffer, &object->logFont, sizeof(LOGFONT));
      return sizeof(LOGFONT);
    case OBJ_BITMAP: {
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      const auto* dib = object->dib;
      const int bitsPixel = object->bitsPixel;
      const LONG widthBytes = dib ? dib->stride : (object->image.width() * bitsPixel + 15) / 16 * 2;
      BITMAP bitmap{0, object->image.width(),        object->image.height(),   widthBytes,
                    1, static_cast<WORD>(bitsPixel), dib ? dib->bits : nullptr};
      std::memcpy(buffer, &bitmap, sizeof bitmap);
      return sizeof bitmap;
    }
    default:
      return 0;
  }
}

HBITMAP LoadBitmap(HINSTANCE, int resourceId) {
  QImage image = platform::ui::internal::LoadBitmapResource(resourceId);
  if (image.isNull()) return nullptr;
  HGDIOBJ bitmap = NewObject(OBJ_BITMAP);
  bitmap->image = image;
  return bitmap;
}

HICON LoadIcon(HINSTANCE, int resourceId) {
  QImage image = platform::ui::internal::LoadIconResource(resourceId);
  if (image.isNull()) return nullptr;
  HGDIOBJ icon = NewObject(OBJ_BITMAP);
  icon->image = image;
  return icon;
}

BOOL DestroyIcon(HICON icon) {
  return DeleteObject(icon);
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
      return RGB(0, 0, 128);
    case COLOR_BTNFACE:
      return RGB(192, 192, 192);
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    default:
      return RGB(0, 0, 0);
  }
}

int AddFontResource(const char* devicePath) {
  if (!devicePath || !*devicePath) return 0;
  const std::string native = platform::NativePath(devicePath);
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(native));
  if (id < 0) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  g_privateFonts[native] = id;
  return std::max(1, static_cast<int>(QFontDatabase::applicationFontFamilies(id).size()));
}

BOOL RemoveFontResource(const char* devicePath) {
  if (!devicePath) return FALSE;
  const std::string native = platform::NativePath(devicePath);
  std::lock_guard<std::recursive_mutex> lock(g_gdiMutex);
  auto found = g_privateFonts.find(native);
  if (found == g_privateFonts.end()) return FALSE;
  const bool removed = QFontDatabase::removeApplicationFont(found->second);
  g_privateFonts.erase(found);
  return removed ? TRUE : FALSE;
}

int EnumFontFamilies(HDC, const char* family, FONTENUMPROC proc, LPARAM lParam) {
  if (!proc) return 0;
  struct Entry {
    std::string name;
    std::string style;
    bool scalable = false;
  };
  std::vector<Entry> entries;
  platform::ui::internal::OnUi(nullptr, [&]() -> int {
    if (family && *family) {
      const QString name = QString::fromUtf8(family);
      for (const QString& style : QFontDatabase::styles(name))
        entries.push_back({family, style.toStdString(), QFontDatabase::isScalable(name, style)});
    } else {
      for (const QString& name : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(name)) continue;
        entries.push_back({name.toStdString(), "", QFontDatabase::isScalable(name)});
      }
    }
    return 0;
  });
  int result = 0;
  for (const Entry& entry : entries) {
    if (entry.name.size() >= static_cast<std::size_t>(LF_FACESIZE)) continue;
    ENUMLOGFONT font{};
    std::snprintf(font.elfLogFont.lfFaceName, sizeof font.elfLogFont.lfFaceName, "%s",
                  entry.name.c_str());
    font.elfLogFont.lfWeight = FW_NORMAL;
    font.elfLogFont.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(font.elfFullName, sizeof font.elfFullName, "%s%s%s", entry.name.c_str(),
                  entry.style.empty() ? "" : " ", entry.style.c_str());
    std::snprintf(font.elfStyle, sizeof font.elfStyle, "%s", entry.style.c_str());
    NEWTEXTMETRIC metrics{};
    metrics.tmWeight = FW_NORMAL;
    result = proc(&font, &metrics, entry.scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, lParam);
    if (!result) break;
  }
  return result;
}

// ---- Device contexts ---------------------------------------------------------
HDC GetDC(HWND hwnd) {
  return platform::ui::internal::OnUi(hwnd, [=]() -> HDC {
    Window* window = Find(hwnd);
    if (hwnd && !window) return nullptr;
    return platform::ui::internal::CreateWindowDC(window, nullptr);
  });
}

int ReleaseDC(HWND hwnd, HDC dc) {
  return platform::ui::internal::OnUi(hwnd, [=]() -> int {
    if (!LookupDC(dc) || dc->kind != HDC__::Kind::Window) return 0;
    FreeDC(dc);
    if (Window* window = Find(hwnd)) window->widget->update();
    return 1;
  });
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  return platform::ui::internal::OnUi(hwnd, [=]() -> HDC {
    Window* window = Find(hwnd);
    if (!window || !paint) return nullptr;
    const QRegion region =
        window->invalid.isEmpty() ? QRegion(window->widget->rect()) : window->invalid;
    HDC dc = platform::ui::internal::CreateWindowDC(window, &region);
    const bool erase = window->erasePending;
    window->erasePending = false;
    window->invalid = QRegion();
    paint->hdc = dc;
    const QRect bounds = region.boundingRect();
    paint->rcPaint = RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    paint->fErase = FALSE;
    if (erase) {
      paint->fErase =
          platform::ui::internal::Dispatch(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)
              ? FALSE
              : TRUE;
    }
    return dc;
  });
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  return platform::ui::internal::OnUi(hwnd, [=]() -> BOOL {
    if (!paint || !LookupDC(paint->hdc)) return FALSE;
    FreeDC(paint->hdc);
    if (Window* window = Find(hwnd)) window->widget->update();
    return TRUE;
  });
}

HDC CreateCompatibleDC(HDC source) {
  HDC dc = NewDC(HDC__::Kind::Memory);
  if ((source = LookupDC(source)))
    dc->paintedFor = source->kind == HDC__::Kind::Window ? source->hwnd : source->paintedFor;
  if (source && source->recording) {
    dc->recording = source->recording;
    dc->recordedId = platform::ui::internal::NewRecordedContext(dc->recording.get());
  }
  return dc;
}

BOOL DeleteDC(HDC dc) {
  dc = LookupDC(dc);
  if (!dc) return FALSE;
  FreeDC(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  dc = LookupDC(dc);
  object = Lookup(object);
  if (!dc || !object || object->deleted) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (object->type) {
    case OBJ_PEN:
      slot = &dc->pen;
      break;
    case OBJ_BRUSH:
      slot = &dc->brush;
      break;
    case OBJ_FONT:
      slot = &dc->font;
      break;
    case OBJ_BITMAP:
      if (dc->kind != HDC__::Kind::Memory) return nullptr;
      slot = &dc->bitmap;
      break;
    case OBJ_REGION:
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(dc, object)));
    default:
      return nullptr;
  }
  HGDIOBJ old = *slot;
  if (old) ++old->selections;  // kept alive until the caller has it back
  Select(slot, object);
  if (old) {
    --old->selections;
    if (old->deleted && old->selections <= 0) {
      FreeObject(old);
      return nullptr;
    }
  }
  return old;
}

int SaveDC(HDC dc) {
  dc = LookupDC(dc);
  if (!dc) return 0;
  HDC__::Saved s{dc->pen,    dc->brush,     dc->font,     dc->bitmap,  dc->textColor, dc->bkColor,
                 dc->bkMode, dc->textAlign, dc->position, dc->clipped, dc->clip};
  for (HGDIOBJ o : {s.pen, s.brush, s.font, s.bitmap}) {
    if (o) ++o->selections;
  }
  dc->saved.push_back(s);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
  dc = LookupDC(dc);
  if (!dc) return FALSE;
  const int n = static_cast<int>(dc->saved.size());
  const int level = saved < 0 ? n + 1 + saved : saved;
  if (level < 1 || level > n) return FALSE;
  HDC__::Saved s = dc->saved[level - 1];
  Select(&dc->pen, s.pen);
  Select(&dc->brush, s.brush);
  Select(&dc->font, s.font);
  Select(&dc->bitmap, s.bitmap);
  dc->textColor = s.textColor;
  dc->bkColor = s.bkColor;
  dc->bkMode = s.bkMode;
  dc->textAlign = s.textAlign;
  dc->position = s.position;
  dc->clipped = s.clipped;
  dc->clip = s.clip;
  for (int i = n - 1; i >= level - 1; --i) {
    for (HGDIOBJ o : {dc->saved[i].pen, dc->saved[i].brush, dc->saved[i].font, dc->saved[i].bitmap})
      Deselect(o);
  }
  dc->saved.resize(level - 1);
  return TRUE;
}

int GetDeviceCaps(HDC, int index) {
  switch (index) {
    case HORZRES:
      return platform::ui::DisplayWidth();
    case VERTRES:
      return platform::ui::DisplayHeight();
    case HORZSIZE:
      return platform::ui::DisplayWidthMm();
    case VERTSIZE:
      return platform::ui::DisplayHeightMm();
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;  // what the handheld reports for its screen
    case BITSPIXEL:
      return 16;  // the handheld's colour depth
    case PLANES:
      return 1;
    default:
      return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!(dc = LookupDC(dc))) return CLR_INVALID;
  std::swap(dc->textColor, color);
  return color;
}
COLORREF GetTextColor(HDC dc) {
  return (dc = LookupDC(dc)) ? dc->textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (!(dc = LookupDC(dc))) return CLR_INVALID;
  std::swap(dc->bkColor, color);
  return color;
}
COLORREF GetBkColor(HDC dc) {
  return (dc = LookupDC(dc)) ? dc->bkColor : CLR_INVALID;
}
int SetBkMode(HDC dc, int mode) {
  if (!(dc = LookupDC(dc)) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  std::swap(dc->bkMode, mode);
  return mode;
}
int GetBkMode(HDC dc) {
  return (dc = LookupDC(dc)) ? dc->bkMode : 0;
}
UINT SetTextAlign(HDC dc, UINT align) {
  if (!(dc = LookupDC(dc))) return 0;
  std::swap(dc->textAlign, align);
  return align;
}

// ---- Drawing -----------------------------------------------------------------
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  if (!(dc = LookupDC(dc))) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  if (!(dc = LookupDC(dc))) return FALSE;
  Note(dc, "LineTo " + Pair(dc->position.x, dc->position.y) + "-" + Pair(x, y),
       platform::ui::internal::kLogPen);
  if (!PenIsNull(dc)) {
    Painter painter(dc);
    painter->setPen(MakePen(dc->pen));
    painter->drawLine(QPoint(dc->position.x, dc->position.y), QPoint(x, y));
  }
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  if (!(dc = LookupDC(dc)) || !points || count < 2) return FALSE;
  Note(dc, "Polyline " + Points(points, count), platform::ui::internal::kLogPen);
  if (PenIsNull(dc)) return TRUE;
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  Painter painter(dc);
  painter->setPen(MakePen(dc->pen));
  painter->drawPolyline(polygon);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  if (!(dc = LookupDC(dc)) || !points || count < 2) return FALSE;
  Note(dc, "Polygon " + Points(points, count),
       platform::ui::internal::kLogPen | platform::ui::internal::kLogBrush);
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  Painter painter(dc);
  painter->setPen(MakePen(dc->pen));
  painter->setBrush(BrushIsNull(dc) ? QBrush(Qt::NoBrush) : QBrush(ToQColor(dc->brush->color)));
  painter->drawPolygon(polygon, Qt::OddEvenFill);
  return TRUE;
}

namespace {

// Rectangle and ellipse: the border runs inside right - 1 and bottom - 1, the brush fills inside
// it.
BOOL Shape(HDC dc, int left, int top, int right, int bottom, bool ellipse) {
  if (!(dc = LookupDC(dc))) return FALSE;
  Note(dc, std::string(ellipse ? "Ellipse " : "Rectangle ") + Box(left, top, right, bottom),
       platform::ui::internal::kLogPen | platform::ui::internal::kLogBrush);
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return TRUE;
  Painter painter(dc);
  const int width = PenIsNull(dc) ? 0 : std::max(dc->pen->penWidth, 1);
  const QBrush brush = BrushIsNull(dc) ? QBrush(Qt::NoBrush) : QBrush(ToQColor(dc->brush->color));
  if (!ellipse) {
    if (brush.style() != Qt::NoBrush) {
      const int w = right - left - (width ? 0 : 1);
      const int h = bottom - top - (width ? 0 : 1);
      painter->fillRect(QRect(left, top, w, h), brush);
    }
    if (width == 1) {
      painter->setPen(MakePen(dc->pen));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    } else if (width > 1) {
      QPen pen = MakePen(dc->pen);
      pen.setJoinStyle(Qt::MiterJoin);
      painter->setPen(pen);
      painter->setBrush(Qt::NoBrush);
      const qreal half = width / 2.0;
      painter->drawRect(
          QRectF(left + half, top + half, right - left - width, bottom - top - width));
    }
    return TRUE;
  }
  painter->setPen(MakePen(dc->pen));
  painter->setBrush(brush);
  if (width <= 1) {
    painter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  } else {
    const qreal half = width / 2.0;
    painter->drawEllipse(
        QRectF(left + half, top + half, right - left - width, bottom - top - width));
  }
  return TRUE;
}

void FillWith(HDC dc, const QRect& rect, const QColor& color, QPainter::CompositionMode mode) {
  Painter painter(dc);
  painter->setCompositionMode(mode);
  painter->fillRect(rect, color);
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return Shape(dc, left, top, right, bottom, false);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return Shape(dc, left, top, right, bottom, true);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  dc = LookupDC(dc);
  brush = Lookup(brush);
  if (!dc || !rect || !brush || brush->type != OBJ_BRUSH) return 0;
  if (dc->recording) Note(dc, "FillRect " + BrushBox(rect, brush), 0);
  if (brush->nullBrush) return 1;
  FillWith(dc, QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
           ToQColor(brush->color), QPainter::CompositionMode_Source);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  dc = LookupDC(dc);
  brush = Lookup(brush);
  if (!dc || !rect || !brush || brush->type != OBJ_BRUSH) return 0;
  if (dc->recording) Note(dc, "FrameRect " + BrushBox(rect, brush), 0);
  if (brush->nullBrush || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  Painter painter(dc);
  painter->setPen(QPen(ToQColor(brush->color), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(
      QRect(rect->left, rect->top, rect->right - rect->left - 1, rect->bottom - rect->top - 1));
  return 1;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!(dc = LookupDC(dc))) return CLR_INVALID;
  if (dc->recording) Note(dc, "SetPixel " + Pair(x, y) + " " + ColourText(color), 0);
  QImage* image = Target(dc);
  QRegion clip;
  if (!image->rect().contains(x, y) || (EffectiveClip(dc, &clip) && !clip.contains(QPoint(x, y)))) {
    return CLR_INVALID;
  }
  image->setPixel(x, y, ToQColor(color).rgb());
  Drawn(dc);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!(dc = LookupDC(dc))) return CLR_INVALID;
  QImage* image = Target(dc);
  if (!image->rect().contains(x, y)) return CLR_INVALID;
  return platform::ui::internal::FromQColor(QColor(image->pixel(x, y)));
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
  if (!(dc = LookupDC(dc)) || !text) return FALSE;
  const QString s = Text(text, length < 0 ? static_cast<int>(std::strlen(text)) : length);
  if (dc->recording) {
    Note(dc, "TextOut " + Pair(x, y) + " \"" + s.toStdString() + "\"",
         platform::ui::internal::kLogText);
  }
  const QFont font = CurrentFont(dc);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(s);
  int left = 0;
  if ((dc->textAlign & TA_CENTER) == TA_CENTER) {
    left = -width / 2;
  } else if (dc->textAlign & TA_RIGHT) {
    left = -width;
  }
  int baseline = metrics.ascent();
  if ((dc->textAlign & TA_BASELINE) == TA_BASELINE) {
    baseline = 0;
  } else if (dc->textAlign & TA_BOTTOM) {
    baseline = -metrics.descent();
  }
  Painter painter(dc);
  painter->translate(x, y);
  // The escapement turns the line counter-clockwise about the reference point.
  if (dc->font && dc->font->logFont.lfEscapement)
    painter->rotate(-dc->font->logFont.lfEscapement / 10.0);
  if (dc->bkMode == OPAQUE) {
    painter->fillRect(QRect(left, baseline - metrics.ascent(), width, metrics.height()),
                      ToQColor(dc->bkColor));
  }
  painter->setFont(font);
  painter->setPen(ToQColor(dc->textColor));
  painter->drawText(QPoint(left, baseline), s);
  return TRUE;
}

namespace platform::ui::internal {
namespace {

std::mutex g_paintedMutex;  // workers paint into memory contexts too
std::map<HWND, std::map<std::tuple<LONG, LONG, LONG, LONG>, PaintedClip>> g_painted;

// One line of text painted into a box of a window's picture: remembered while it does not fit.
void NotePaintedText(HWND window, const RECT& box, const QString& text, int needed) {
  const std::tuple<LONG, LONG, LONG, LONG> key{box.left, box.top, box.right, box.bottom};
  const int room = box.right - box.left;
  std::lock_guard<std::mutex> lock(g_paintedMutex);
  if (needed <= room) {
    auto painted = g_painted.find(window);
    if (painted != g_painted.end()) painted->second.erase(key);
    return;
  }
  g_painted[window][key] = PaintedClip{FromQ(text), needed, room};
}

}  // namespace

std::vector<PaintedClip> PaintedClips(HWND window) {
  std::vector<PaintedClip> clips;
  std::lock_guard<std::mutex> lock(g_paintedMutex);
  auto painted = g_painted.find(window);
  if (painted == g_painted.end()) return clips;
  for (const auto& entry : painted->second) clips.push_back(entry.second);
  return clips;
}

void ForgetPaintedTexts(HWND window) {
  std::lock_guard<std::mutex> lock(g_paintedMutex);
  g_painted.erase(window);
}

}  // namespace platform::ui::internal

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  if (!(dc = LookupDC(dc)) || !text || !rect) return 0;
  QString s = Text(text, length);
  if (dc->recording) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", format);
    Note(dc,
         "DrawText \"" + s.toStdString() + "\" " +
             Box(rect->left, rect->top, rect->right, rect->bottom) + " flags=" + flags,
         platform::ui::internal::kLogText);
  }
  if (!(format & DT_NOPREFIX)) s = platform::ui::internal::StripMnemonics(s);
  const QFont font = CurrentFont(dc);
  const QFontMetrics metrics(font);
  int flags = (format & DT_CENTER)  ? Qt::AlignHCenter
              : (format & DT_RIGHT) ? Qt::AlignRight
                                    : Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                    : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  }
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  const QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
    s = metrics.elidedText(s, Qt::ElideRight, box.width());
  const QRect bounds = metrics.boundingRect(box, flags, s);
  if (format & DT_CALCRECT) {
    rect->right = rect->left + bounds.width();
    rect->bottom = rect->top + bounds.height();
    return bounds.height();
  }
  // A line the box cuts (no turned text, no ellipsis asked for) is one the surveyor cannot
  // read whole.
  const HWND window = dc->kind == HDC__::Kind::Window ? dc->hwnd : dc->paintedFor;
  if (window && (format & DT_SINGLELINE) && !(format & (DT_NOCLIP | DT_END_ELLIPSIS)) &&
      !(dc->font && dc->font->logFont.lfEscapement))
    platform::ui::internal::NotePaintedText(window, *rect, s, metrics.horizontalAdvance(s));
  Painter painter(dc);
  if (!(format & DT_NOCLIP)) {
    QRegion clip(box);
    QRegion current;
    if (EffectiveClip(dc, &current)) clip = clip.intersected(current);
    painter->setClipRegion(clip);
  }
  painter->setFont(font);
  if (dc->font && dc->font->logFont.lfEscapement) {
    // Turned text starts where it would start unturned and turns about that point.
    painter->translate(bounds.topLeft());
    painter->rotate(-dc->font->logFont.lfEscapement / 10.0);
    if (dc->bkMode == OPAQUE)
      painter->fillRect(QRect(QPoint(0, 0), bounds.size()), ToQColor(dc->bkColor));
    painter->setPen(ToQColor(dc->textColor));
    painter->drawText(
        QRect(QPoint(0, 0), bounds.size()),
        flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
    return bounds.height();
  }
  if (dc->bkMode == OPAQUE) painter->fillRect(bounds, ToQColor(dc->bkColor));
  painter->setPen(ToQColor(dc->textColor));
  painter->drawText(box, flags, s);
  return bounds.height();
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
  if (!(dc = LookupDC(dc)) || !text || !size) return FALSE;
  const QFontMetrics metrics(CurrentFont(dc));
  const QString s = Text(text, length < 0 ? static_cast<int>(std::strlen(text)) : length);
  *size = SIZE{metrics.horizontalAdvance(s), metrics.height()};
  return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  if (!(dc = LookupDC(dc)) || !tm) return FALSE;
  const QFont font = CurrentFont(dc);
  const QFontMetrics metrics(font);
  tm->tmHeight = metrics.height();
  tm->tmAscent = metrics.ascent();
  tm->tmDescent = metrics.descent();
  tm->tmInternalLeading = std::max(0, metrics.height() - std::max(font.pixelSize(), 0));
  tm->tmExternalLeading = std::max(0, metrics.leading());
  tm->tmAveCharWidth = metrics.averageCharWidth();
  tm->tmMaxCharWidth = metrics.maxWidth();
  tm->tmWeight = font.weight();
  return TRUE;
}

namespace {

bool CompositionFor(DWORD rop, QPainter::CompositionMode* mode, bool* invertSource) {
  *invertSource = false;
  switch (rop) {
    case SRCCOPY:
      *mode = QPainter::CompositionMode_Source;
      return true;
    case NOTSRCCOPY:
      *mode = QPainter::CompositionMode_Source;
      *invertSource = true;
      return true;
    case SRCAND:
      *mode = QPainter::RasterOp_SourceAndDestination;
      return true;
    case SRCPAINT:
      *mode = QPainter::RasterOp_SourceOrDestination;
      return true;
    case SRCINVERT:
      *mode = QPainter::RasterOp_SourceXorDestination;
      return true;
    default:
      return false;
  }
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (!(dc = LookupDC(dc))) return FALSE;
  Note(dc, "PatBlt " + Box(x, y, width, height) + " rop=" + RopName(rop),
       platform::ui::internal::kLogBrush);
  const QRect rect = QRect(x, y, width, height).normalized();
  const QColor brush = BrushIsNull(dc) ? QColor(Qt::black) : ToQColor(dc->brush->color);
  switch (rop) {
    case PATCOPY:
      if (!BrushIsNull(dc)) FillWith(dc, rect, brush, QPainter::CompositionMode_Source);
      return TRUE;
    case PATINVERT:
      if (!BrushIsNull(dc)) FillWith(dc, rect, brush, QPainter::RasterOp_SourceXorDestination);
      return TRUE;
    case DSTINVERT:
      FillWith(dc, rect, Qt::white, QPainter::RasterOp_SourceXorDestination);
      return TRUE;
    case BLACKNESS:
      FillWith(dc, rect, Qt::black, QPainter::CompositionMode_Source);
      return TRUE;
    case WHITENESS:
      FillWith(dc, rect, Qt::white, QPainter::CompositionMode_Source);
      return TRUE;
    default:
      return FALSE;
  }
}

namespace {

std::string SourceName(HDC source) {
  source = LookupDC(source);
  if (!source || !source->recording) return "other";
  return platform::ui::internal::RecordedContextName(source->recordedId);
}

}  // namespace

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  dest = LookupDC(dest);
  if (!dest) return FALSE;
  if (dest->recording && !dest->bitBltCall) {
    Note(dest,
         "StretchBlt " + Box(x, y, width, height) + " from=" + SourceName(source) + " " +
             Box(sourceX, sourceY, sourceWidth, sourceHeight) + " rop=" + RopName(rop),
         0);
  }
  QPainter::CompositionMode mode;
  bool invert = false;
  if (!CompositionFor(rop, &mode, &invert)) return PatBlt(dest, x, y, width, height, rop);
  source = LookupDC(source);
  if (!source || width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return FALSE;
  // A copy first: source and destination may be the same picture.
  QImage part =
      Target(source)->copy(QRect(sourceX, sourceY, sourceWidth, sourceHeight).normalized());
  const bool mirrorX = (width < 0) != (sourceWidth < 0);
  const bool mirrorY = (height < 0) != (sourceHeight < 0);
  if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
  const QRect target = QRect(x, y, width, height).normalized();
  if (part.size() != target.size()) {
    part = part.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  // Between colour and monochrome bitmaps the platform maps colours by the contexts'
  // background and text colours.
  if (Monochrome(source) && !Monochrome(dest)) {
    part = platform::ui::internal::ColourFromMonochrome(part, dest->textColor, dest->bkColor);
  } else if (!Monochrome(source) && Monochrome(dest)) {
    part = platform::ui::internal::MonochromeFromColour(part, source->bkColor);
  }
  if (invert) part.invertPixels();
  Painter painter(dest);
  painter->setCompositionMode(mode);
  painter->drawImage(target.topLeft(), part);
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  HDC recorded = LookupDC(dest);
  if (recorded && recorded->recording) {
    Note(recorded,
         "BitBlt " + Box(x, y, width, height) + " from=" + SourceName(source) + " " +
             Pair(sourceX, sourceY) + " rop=" + RopName(rop),
         0);
    recorded->bitBltCall = true;
  }
  const BOOL result =
      StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
  if (recorded && LookupDC(recorded)) recorded->bitBltCall = false;
  return result;
}

// ---- Clipping ----------------------------------------------------------------
namespace {

int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region) {
  if (!(dc = LookupDC(dc))) return ERROR_REGION;
  if (!region) {
    dc->clipped = false;
    dc->clip = QRegion();
    return SIMPLEREGION;
  }
  region = Lookup(region);
  if (!region || region->type != OBJ_REGION) return ERROR_REGION;
  dc->clipped = true;
  dc->clip = region->region;
  return RegionKind(dc->clip);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!(dc = LookupDC(dc))) return ERROR_REGION;
  const QRegion rect =
      right > left && bottom > top ? QRegion(left, top, right - left, bottom - top) : QRegion();
  dc->clip = dc->clipped ? dc->clip.intersected(rect) : rect;
  dc->clipped = true;
  return RegionKind(dc->clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!(dc = LookupDC(dc))) return ERROR_REGION;
  const QRegion rect =
      right > left && bottom > top ? QRegion(left, top, right - left, bottom - top) : QRegion();
  const QRegion base = dc->clipped ? dc->clip : QRegion(Target(dc)->rect());
  dc->clip = base.subtracted(rect);
  dc->clipped = true;
  return RegionKind(dc->clip);
}

int GetClipBox(HDC dc, RECT* rect) {
  if (!(dc = LookupDC(dc)) || !rect) return ERROR_REGION;
  QRegion region;
  if (!EffectiveClip(dc, &region)) region = QRegion(Target(dc)->rect());
  const QRect bounds = region.boundingRect();
  *rect = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
               bounds.top() + bounds.height()};
  return RegionKind(region);
}

// ---- MFC drawing classes ----------------------------------------------------
CGdiObject::~CGdiObject() {
  DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
  object = Lookup(object);
  if (!object) return FALSE;
  m_hObject = object;
  if (!object->stock) object->owner = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  if (Lookup(object) && object->owner == this) object->owner = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) {
  return Attach(GetStockObject(index));
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  object = Lookup(object);
  if (!object) return nullptr;
  if (object->owner) return object->owner;
  if (!object->wrapper) {
    // A wrapper of the object's own class, so that CDC::SelectObject's typed results
    // (a CBitmap* for a bitmap) point at what they say.
    switch (object->type) {
      case OBJ_PEN:
        object->wrapper = new CPen;
        break;
      case OBJ_BRUSH:
        object->wrapper = new CBrush;
        break;
      case OBJ_FONT:
        object->wrapper = new CFont;
        break;
      case OBJ_BITMAP:
        object->wrapper = new CBitmap;
        break;
      case OBJ_REGION:
        object->wrapper = new CRgn;
        break;
      default:
        object->wrapper = new CGdiObject;
        break;
    }
    object->wrapper->m_hObject = object;
  }
  return object->wrapper;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       const char* faceName) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = charSet;
  font.lfOutPrecision = outPrecision;
  font.lfClipPrecision = clipPrecision;
  font.lfQuality = quality;
  font.lfPitchAndFamily = pitchAndFamily;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", faceName ? faceName : "");
  return CreateFontIndirect(&font);
}

BOOL CFont::Create(const FontSpec& spec) {
  return CreateFont(spec.height, 0, spec.escapement, spec.escapement, spec.weight, spec.italic,
                    spec.underline, 0, ANSI_CHARSET, 0, 0, 0, spec.pitchAndFamily, spec.face);
}

BOOL CFont::CreatePointFont(int pointSize, const char* faceName) {
  LOGFONT font{};
  font.lfHeight = -MulDiv(pointSize, 96, 720);
  font.lfWeight = FW_NORMAL;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", faceName ? faceName : "");
  return CreateFontIndirect(&font);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC() {
  if (m_hDC && LookupDC(m_hDC) && m_hDC->owner == this) {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    dc->owner = nullptr;
    if (dc->kind == HDC__::Kind::Memory) FreeDC(dc);
  }
}

BOOL CDC::Attach(HDC dc) {
  dc = LookupDC(dc);
  if (!dc) return FALSE;
  m_hDC = dc;
  dc->owner = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  if (LookupDC(dc) && dc->owner == this) dc->owner = nullptr;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc) {
  dc = LookupDC(dc);
  if (!dc) return nullptr;
  if (dc->owner) return dc->owner;
  if (!dc->wrapper) {
    dc->wrapper = new CDC;
    dc->wrapper->m_hDC = dc;
  }
  return dc->wrapper;
}

CGdiObject* CDC::SelectGdiObject(CGdiObject* object) {
  HGDIOBJ old = ::SelectObject(m_hDC, object ? object->m_hObject : nullptr);
  return CGdiObject::FromHandle(old);
}

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, GetStockObject(index)));
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{0, 0};
  MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

CSize CDC::GetTextExtent(const char* text, int length) const {
  SIZE size{0, 0};
  GetTextExtentPoint32(m_hDC, text, length, &size);
  return CSize(size);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (!rect) return;
  FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  HDC dc = LookupDC(m_hDC);
  if (!dc) return;
  if (dc->recording)
    Note(dc, "FillSolidRect " + Box(x, y, x + cx, y + cy) + " " + ColourText(color), 0);
  // As on the platform, the fill goes through the background colour and leaves it set.
  ::SetBkColor(dc, color);
  FillWith(dc, QRect(x, y, cx, cy), ToQColor(color), QPainter::CompositionMode_Source);
}

CPaintDC::CPaintDC(CWnd* window) : hwnd_(window ? window->m_hWnd : nullptr) {
  HDC dc = BeginPaint(hwnd_, &m_ps);
  if (dc) Attach(dc);
}

CPaintDC::~CPaintDC() {
  if (m_hDC) {
    Detach();
    EndPaint(hwnd_, &m_ps);
  }
}

CClientDC::CClientDC(CWnd* window) : hwnd_(window ? window->m_hWnd : nullptr) {
  HDC dc = ::GetDC(hwnd_);
  if (dc) Attach(dc);
}

CClientDC::~CClientDC() {
  if (m_hDC) ::ReleaseDC(hwnd_, Detach());
}

namespace platform::ui::internal {

HBITMAP NewBitmapObject(const QImage& image, int bitsPixel, DibBits* dib) {
  HGDIOBJ bitmap = NewObject(OBJ_BITMAP);
  bitmap->image = image;
  bitmap->bitsPixel = bitsPixel;
  bitmap->dib = dib;
  return bitmap;
}

}  // namespace platform::ui::internal
