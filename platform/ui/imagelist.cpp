// Image lists: a bitmap resource cut into pictures of one width, with a transparent colour.
#include <QImage>
#include <QPixmap>
#include <vector>

#include "platform/ui/internal_qt.h"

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
      if ((row[x] & 0x00FFFFFF) == (transparent & 0x00FFFFFF)) row[x] = 0;
    }
  }
  auto* list = new _IMAGELIST;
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

namespace platform::ui::internal {

std::vector<QPixmap> ImageListPictures(HIMAGELIST list) {
  std::vector<QPixmap> pixmaps;
  if (!list) return pixmaps;
  for (const QImage& picture : list->pictures) pixmaps.push_back(QPixmap::fromImage(picture));
  return pixmaps;
}

}  // namespace platform::ui::internal
