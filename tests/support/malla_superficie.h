// The text form of a surface (what CSuperficie::ImportarTexto reads) over a k x k grid of
// points, two triangles a cell: the number of points, one line "X Y Z" a point, row by
// row, then the number of triangles and one line of three point indexes a triangle.
// Header only: the benchmarks use it without the test support library.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

// punto(i, j, &x, &y, &z) gives the point of column i in row j (metres); it is called row
// by row, each row from its first column.
inline std::string TextoMallaSuperficie(
    int k, const std::function<void(int i, int j, double* x, double* y, double* z)>& punto) {
  std::string texto = std::to_string(k * k) + "\n";
  char linea[128];
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i < k; ++i) {
      double x = 0.0, y = 0.0, z = 0.0;
      punto(i, j, &x, &y, &z);
      std::snprintf(linea, sizeof linea, "%.3f %.3f %.3f\n", x, y, z);
      texto += linea;
    }
  }
  texto += std::to_string(2 * (k - 1) * (k - 1)) + "\n";
  for (int j = 0; j + 1 < k; ++j) {
    for (int i = 0; i + 1 < k; ++i) {
      const int a = j * k + i, b = a + 1, c = a + k + 1, d = a + k;
      std::snprintf(linea, sizeof linea, "%d %d %d\n%d %d %d\n", a, b, c, a, c, d);
      texto += linea;
    }
  }
  return texto;
}

}  // namespace testsupport
