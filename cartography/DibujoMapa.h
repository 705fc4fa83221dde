// Drawing helpers shared by the map entities: a pen or font selected for one drawing
// and put back, and the platform's line from one pixel to another.
#pragma once

#include "platform/ui/afxwin.h"

// A pen made and selected into the device context for the lifetime of the object; the
// previous pen is selected back and the pen deleted at the end.
class PlumaMapa {
 public:
  PlumaMapa(CDC* dc, int estilo, int grosor, COLORREF color)
      : dc_(dc), pluma_(estilo, grosor, color) {
    anterior_ = dc_->SelectObject(&pluma_);
  }
  ~PlumaMapa() {
    if (anterior_) dc_->SelectObject(anterior_);
  }
  PlumaMapa(const PlumaMapa&) = delete;
  PlumaMapa& operator=(const PlumaMapa&) = delete;

 private:
  CDC* dc_;
  CPen pluma_;
  CPen* anterior_ = nullptr;
};

// Move-to and line-to: the end pixel itself is left out.
inline void LineaMapa(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}
