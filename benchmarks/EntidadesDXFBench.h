// DXF entities that the drawing benchmarks write: a closed light polyline of four
// vertices with two bulged sides (a 20 x 15 m block), at (x, y) on layer Capa<capa>.
#pragma once

#include <cstdio>

namespace bench {

inline void PolilineaLigeraCerrada(char* linea, std::size_t tam, int capa, double x, double y) {
  std::snprintf(linea, tam,
                "  0\nLWPOLYLINE\n  8\nCapa%d\n 90\n4\n 70\n1\n 10\n%.4f\n 20\n%.4f\n 42\n0.3\n"
                " 10\n%.4f\n 20\n%.4f\n 10\n%.4f\n 20\n%.4f\n 42\n-0.2\n 10\n%.4f\n 20\n%.4f\n",
                capa, x, y, x + 20, y, x + 20, y + 15, x, y + 15);
}

}  // namespace bench
