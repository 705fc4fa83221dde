// Whole pixels from computed positions.
#pragma once

#include "core/RegPunto3D.h"

// The value truncated towards zero, as the drawing's integer pixels take it. Values
// beyond a billion pixels (far outside any window) are held at a billion and a value that
// is not a number reads 0, so that no conversion leaves the integer range.
inline int TruncarPixel(double v) {
  return RegPunto3D::PixelEntero(v);
}
