#include "platform/ui/ncsrenderer.h"

NCSError CNCSRenderer::ReadImage(int width, int height) {
  const View& view = CurrentView();
  // Whatever fails, the image read before is not drawn again in place of this one.
  const NCSError error = !view.set || width != view.width || height != view.height
                             ? NCS_INVALID_PARAMETER
                             : ReadViewRGB(&rgb_);
  if (error != NCS_SUCCESS) {
    rgb_.clear();
    width_ = height_ = 0;
    return error;
  }
  width_ = width;
  height_ = height;
  return NCS_SUCCESS;
}

NCSError CNCSRenderer::DrawImage(HDC dc, const RECT* rect, double, double, double, double) {
  if (!dc || !rect || rgb_.empty()) return NCS_INVALID_PARAMETER;
  // The pixels go into a top-down DIB section and are stretched from there.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return NCS_COULDNT_ALLOC_MEMORY;
  const int stride = (width_ * 3 + 3) / 4 * 4;
  for (int y = 0; y < height_; ++y) {
    const unsigned char* origen = rgb_.data() + static_cast<size_t>(y) * width_ * 3;
    unsigned char* fila = static_cast<unsigned char*>(bits) + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width_; ++x, origen += 3, fila += 3) {
      fila[0] = origen[2];
      fila[1] = origen[1];
      fila[2] = origen[0];
    }
  }
  HDC memoria = CreateCompatibleDC(dc);
  HGDIOBJ anterior = SelectObject(memoria, dib);
  StretchBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, memoria,
             0, 0, width_, height_, SRCCOPY);
  SelectObject(memoria, anterior);
  DeleteDC(memoria);
  DeleteObject(dib);
  return NCS_SUCCESS;
}

void CNCSRenderer::ShutDown() {}
