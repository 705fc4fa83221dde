// DXF entities that the drawing benchmarks write: a closed light polyline of four
// vertices with two bulged sides (a 20 x 15 m block), at (x, y) on layer Capa<capa>; and a
// drawing of many layers.
#pragma once

#include <cstdio>
#include <ostream>

namespace bench {

inline void PolilineaLigeraCerrada(char* linea, std::size_t tam, int capa, double x, double y) {
  std::snprintf(linea, tam,
                "  0\nLWPOLYLINE\n  8\nCapa%d\n 90\n4\n 70\n1\n 10\n%.4f\n 20\n%.4f\n 42\n0.3\n"
                " 10\n%.4f\n 20\n%.4f\n 10\n%.4f\n 20\n%.4f\n 42\n-0.2\n 10\n%.4f\n 20\n%.4f\n",
                capa, x, y, x + 20, y, x + 20, y + 15, x, y + 15);
}

// A drawing of `lineas` LINEs of 1.6 m on a 2 m grid from (x0, y0), spread over `capas`
// layers that the LAYER table lists as "Capa<k>" (with the subclass markers the older
// reader needs when `marcas`); the entities name them in capitals every other time and
// give no colour, so that each takes its layer's.
inline void DibujoCapas(std::ostream& f, int lineas, int capas, bool marcas, double x0, double y0) {
  f << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n";
  for (int c = 0; c < capas; ++c)
    f << "  0\nLAYER\n"
      << (marcas ? "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n" : "") << "  2\nCapa"
      << c << "\n 70\n0\n 62\n"
      << c % 255 + 1 << "\n";
  f << "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  char linea[256];
  for (int i = 0; i < lineas; ++i) {
    const double x = x0 + (i % 1000) * 2.0, y = y0 + (i / 1000) * 2.0;
    std::snprintf(linea, sizeof linea,
                  "  0\nLINE\n  8\n%s%d\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n",
                  i % 2 ? "CAPA" : "Capa", i % capas, x, y, x + 1.5, y + 0.5);
    f << linea;
  }
  f << "  0\nENDSEC\n  0\nEOF\n";
}

}  // namespace bench
