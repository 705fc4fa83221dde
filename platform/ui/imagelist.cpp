// Image lists: a bitmap resource cut into pictures of one width, with a transparent colour.
#include <QImage>
#include <QPixmap>
#include <vector>

#include "platform/ui/internal_qt.h"

// Keeps the pictures behind an HIMAGELIST, which is a plain pointer to this record:
// ImageList_LoadBitmap allocates it and the caller owns it until ImageList_Destroy, after which
// the handle must not be used. Transparency is settled once, at load, as alpha 0, so drawing and
// the Qt accessors need no mask colour.
struct _IMAGELIST {
  std::vector<QImage> pictures;
};

HIMAGELIST ImageList_LoadBitmap(HINSTANCE, int bitmapId, int cx, int, COLORREF mask) {
  const QImage bitmap = platform::ui::internal::LoadBitmapResource(bitmapId);
  if (bitmap.isNull() || cx <= 0) return nullptr;
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Only the low 24 bits are compared, since qRgb sets alpha to 255 while a bitmap pixel may
      // carry another alpha.
      if ((row[x] & 0x00FFFFFF) == (transparent & 0x00FFFFFF)) row[x] = 0;
    }
  }
  auto* list = new _IMAGELIST;
  // Columns that don't fill a whole picture are dropped: a width of 50 with cx 16 gives pictures
  // at 0, 16 and 32. A bitmap narrower than cx gives a valid but empty list.
  for (int left = 0; left + cx <= image.width(); left += cx)
    list->pictures.push_back(image.copy(left, 0, cx, image.height()));
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  return list ? static_cast<int>(list->pictures.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  if (!list) return FALSE;
  // An empty list reports 0 by 0 and still succeeds.
  const QImage first = list->pictures.empty() ? QImage() : list->pictures.front();
  if (cx) *cx = first.width();
  if (cy) *cy = first.height();
  return TRUE;
}

// Pixel by pixel through the context, so that its clip holds and a recorded drawing lists
// what was drawn; pictures are a few pixels square.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  if (!list || !dc || index < 0 || index >= ImageList_GetImageCount(list)) return FALSE;
  const QImage& picture = list->pictures[static_cast<size_t>(index)];
  for (int row = 0; row < picture.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
    for (int column = 0; column < picture.width(); ++column) {
      const QRgb pixel = line[column];
      // Any alpha but 0 is drawn opaque, without blending.
      if (qAlpha(pixel) != 0)
        SetPixel(dc, x + column, y + row, RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  }
  return TRUE;
}

namespace platform::ui::internal {

QImage ImageListPicture(HIMAGELIST list, int index) {
  if (!list || index < 0 || index >= ImageList_GetImageCount(list)) return QImage();
  // The returned QImage shares its pixels by reference count, so it outlives the list.
  return list->pictures[static_cast<size_t>(index)];
}

std::vector<QPixmap> ImageListPictures(HIMAGELIST list) {
  std::vector<QPixmap> pixmaps;
  if (!list) return pixmaps;
  for (const QImage& picture : list->pictures) pixmaps.push_back(QPixmap::fromImage(picture));
  return pixmaps;
}

}  // namespace platform::ui::internal
