// The DXF import: hand-written drawings one per rule (reglas/, with CR LF copies),
// drawings that ezdxf wrote in three releases against the caches dxf_ref.py worked out
// from what ezdxf reads, the failures, and the project revision that builds the cache.
#include "cartography/dxf/ImportadorDXF.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/CuadrosMensaje.h"
#include "core/FicherosCartografia.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "tests/cartography/dxf_fixture.h"
#include "tests/support/write_limit.h"

namespace {

using dxf_prueba::CacheLeida;
using dxf_prueba::CurvaLeida;
using dxf_prueba::LeerCache;
using dxf_prueba::LeerFixture;

class ImportadorDXF : public dxf_prueba::PruebaDXF {
 protected:
  // Imports a fixture drawing and reads its cache back; the message is the report of
  // the refused entities ("" when none was).
  CacheLeida Importar(const std::string& nombre, const std::string& informe = "") {
    const std::string dxf = Fixture(nombre);
    char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "x";
    CImportadorDXF importador;
    EXPECT_EQ(importador.Importar(dxf.c_str(), mensaje), 1) << nombre << ": " << mensaje;
    EXPECT_EQ(mensaje, informe);
    CacheLeida cache;
    EXPECT_TRUE(LeerCache(Cache(dxf).c_str(), &cache)) << nombre;
    return cache;
  }
  static std::string Mensaje(int f, int g, int i) { return ObtenerMensaje(f, g, i); }
  // The report of an import that refused entities: (texts, lines, curves, points).
  static std::string Informe(int textos, int lineas, int curvas, int puntos) {
    std::string informe = Mensaje(0, 4, 110) + " (";
    const int cuentas[4] = {textos, lineas, curvas, puntos};
    bool primera = true;
    for (int k = 0; k < 4; ++k) {
      if (!cuentas[k]) continue;
      informe += (primera ? "" : ", ") + std::to_string(cuentas[k]) + " " + Mensaje(0, 1, 103 + k);
      primera = false;
    }
    return informe + ")";
  }
};

void EsperarIgual(double obtenido, double esperado, const char* campo) {
  EXPECT_NEAR(obtenido, esperado, 1e-6 * std::max(1.0, std::fabs(esperado) / 1e6)) << campo;
}

TEST_F(ImportadorDXF, DrawingsOfThreeReleasesGiveTheCacheEzdxfReads) {
  for (const char* nombre : {"dibujo_r12", "dibujo_r2000", "dibujo_r2018"}) {
    SCOPED_TRACE(nombre);
    const CacheLeida c = Importar(std::string(nombre) + ".dxf");
    CacheLeida e;
    ASSERT_TRUE(LeerCache(Fixture(std::string(nombre) + "_esperado.bin").c_str(), &e));
    ASSERT_EQ(c.capas.size(), e.capas.size());
    for (size_t i = 0; i < c.capas.size(); ++i) {
      EXPECT_STREQ(c.capas[i].nombre, e.capas[i].nombre);
      EXPECT_EQ(c.capas[i].color, e.capas[i].color) << c.capas[i].nombre;
      EXPECT_EQ(c.capas[i].visible, 1);
    }
    ASSERT_EQ(c.textos.size(), e.textos.size());
    for (size_t i = 0; i < c.textos.size(); ++i) {
      EXPECT_STREQ(c.textos[i].texto, e.textos[i].texto);
      EXPECT_STREQ(c.textos[i].capa, e.textos[i].capa);
      EsperarIgual(c.textos[i].x, e.textos[i].x, "x");
      EsperarIgual(c.textos[i].y, e.textos[i].y, "y");
      EsperarIgual(c.textos[i].altura, e.textos[i].altura, "altura");
      EsperarIgual(c.textos[i].rotacion, e.textos[i].rotacion, "rotacion");
      EXPECT_EQ(c.textos[i].color, e.textos[i].color);
    }
    ASSERT_EQ(c.lineas.size(), e.lineas.size());
    for (size_t i = 0; i < c.lineas.size(); ++i) {
      EXPECT_STREQ(c.lineas[i].capa, e.lineas[i].capa);
      EXPECT_EQ(c.lineas[i].color, e.lineas[i].color);
      EsperarIgual(c.lineas[i].x1, e.lineas[i].x1, "x1");
      EsperarIgual(c.lineas[i].y2, e.lineas[i].y2, "y2");
      EsperarIgual(c.lineas[i].z2, e.lineas[i].z2, "z2");
    }
    ASSERT_EQ(c.puntos.size(), e.puntos.size());
    for (size_t i = 0; i < c.puntos.size(); ++i) EsperarIgual(c.puntos[i].z, e.puntos[i].z, "z");
    for (int s = 0; s < 4; ++s) {
      ASSERT_EQ(c.curvas[s].size(), e.curvas[s].size()) << "curve section " << s;
      for (size_t i = 0; i < c.curvas[s].size(); ++i) {
        const CurvaLeida& a = c.curvas[s][i];
        const CurvaLeida& b = e.curvas[s][i];
        EXPECT_STREQ(a.cabecera.capa, b.cabecera.capa);
        EXPECT_EQ(a.cabecera.color, b.cabecera.color);
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << "curve " << s << "/" << i;
        for (size_t k = 0; k < a.vertices.size(); ++k) {
          EsperarIgual(a.vertices[k].X, b.vertices[k].X, "X");
          EsperarIgual(a.vertices[k].Y, b.vertices[k].Y, "Y");
          EsperarIgual(a.vertices[k].Z, b.vertices[k].Z, "Z");
        }
      }
    }
  }
}

TEST_F(ImportadorDXF, LayerRecordsKeepTableOrderNamesAndColours) {
  const std::string texto = LeerFixture("reglas/capas.dxf");
  const CacheLeida c = Importar("reglas/capas.dxf");
  // The record without group 2 is named after its offset: the first group after "LAYER".
  const size_t marca = texto.find("LAYER\n70\n0\n62\n4");
  ASSERT_NE(marca, std::string::npos);
  const std::string sinNombre = "Capa-" + std::to_string(marca + 6);
  const std::vector<std::pair<std::string, int>> esperadas = {
      {"Muro", 3},
      {"MURO", 5},
      {"Apagada", 0},
      {sinNombre, 4},
      {"Capa con un nombre de cuarenta l", 0}};
  ASSERT_EQ(c.capas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(c.capas[i].nombre, esperadas[i].first);
    EXPECT_EQ(c.capas[i].color, esperadas[i].second);
  }
  ASSERT_EQ(c.lineas.size(), 2u);
  EXPECT_STREQ(c.lineas[0].capa, "Muro");
  EXPECT_EQ(c.lineas[0].color, -1);
  EXPECT_EQ(c.lineas[0].z1, 0.0);
  EXPECT_STREQ(c.lineas[1].capa, "Nueva");  // a layer the table does not list
  EXPECT_EQ(c.lineas[1].color, 1);
  EXPECT_EQ(c.lineas[1].z2, 10.0);
}

TEST_F(ImportadorDXF, EntitiesWithoutLayerAndDrawingsWithoutTables) {
  for (const char* carpeta : {"reglas/", "reglas_crlf/"}) {
    const std::string texto = LeerFixture(std::string(carpeta) + "sin_capa.dxf");
    const CacheLeida c = Importar(std::string(carpeta) + "sin_capa.dxf");
    EXPECT_TRUE(c.capas.empty());
    ASSERT_EQ(c.lineas.size(), 1u);
    ASSERT_EQ(c.puntos.size(), 1u);
    const std::string fin = std::string(carpeta) == "reglas/" ? "\n" : "\r\n";
    const size_t linea = texto.find("LINE" + fin) + 4 + fin.size();
    const size_t punto = texto.find("POINT" + fin) + 5 + fin.size();
    EXPECT_EQ(c.lineas[0].capa, "SinCapa-" + std::to_string(linea));
    EXPECT_EQ(c.puntos[0].capa, "SinCapa-" + std::to_string(punto));
    EXPECT_EQ(c.lineas[0].x1, 1.5);
    EXPECT_EQ(c.puntos[0].z, 9.0);
  }
}

TEST_F(ImportadorDXF, BlockReferencesMeshesAndOtherPlanesAreNotDrawn) {
  CacheLeida c = Importar("reglas/insert.dxf");
  ASSERT_EQ(c.lineas.size(), 2u);  // the LINEs around an INSERT, its ATTRIB and an MTEXT
  EXPECT_STREQ(c.lineas[0].capa, "A");
  EXPECT_STREQ(c.lineas[1].capa, "B");
  EXPECT_EQ(c.lineas[1].x2, 3.0);

  c = Importar("reglas/mallas.dxf");
  // Meshes and a POLYLINE without VERTEX still count, without vertices.
  ASSERT_EQ(c.Polilineas().size(), 4u);
  EXPECT_TRUE(c.Polilineas()[0].vertices.empty());
  EXPECT_TRUE(c.Polilineas()[1].vertices.empty());
  EXPECT_TRUE(c.Polilineas()[3].vertices.empty());
  const auto& v = c.Polilineas()[2].vertices;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].X, 10);
  EXPECT_EQ(v[0].Y, 20);
  EXPECT_EQ(v[0].Z, 1);
  EXPECT_EQ(v[1].Z, 2);

  c = Importar("reglas/extrusion.dxf");
  ASSERT_EQ(c.Ligeras().size(), 2u);
  EXPECT_EQ(c.Ligeras()[0].vertices.size(), 2u);  // extrusion (0, 0, 1) given in full
  EXPECT_TRUE(c.Ligeras()[1].vertices.empty());   // seen from below
  ASSERT_EQ(c.Polilineas().size(), 1u);
  EXPECT_TRUE(c.Polilineas()[0].vertices.empty());
}

TEST_F(ImportadorDXF, LightPolylinesKeepTheVerticesTheyList) {
  const CacheLeida c = Importar("reglas/lwpolilineas.dxf");
  ASSERT_EQ(c.Ligeras().size(), 5u);
  // Closed and bulged: the densified outline of its four vertices and the first again,
  // at the elevation of group 38.
  RegPolilineaImportacion p{};
  p.vertices = static_cast<RegVerticeDXF*>(std::calloc(5, sizeof(RegVerticeDXF)));
  const RegVerticeDXF lista[] = {
      {0, 0, 2.5, 0}, {10, 0, 2.5, 1}, {10, 10, 2.5, 0}, {0, 10, 2.5, -0.5}, {0, 0, 2.5, 0}};
  std::memcpy(p.vertices, lista, sizeof lista);
  p.n = p.capacidad = 5;
  ASSERT_EQ(DensificarArcosPolilinea(p), 1);
  const CurvaLeida& parcela = c.Ligeras()[0];
  EXPECT_STREQ(parcela.cabecera.capa, "Parcela");
  EXPECT_EQ(parcela.cabecera.color, 3);
  ASSERT_EQ(parcela.vertices.size(), static_cast<size_t>(p.n));
  for (int k = 0; k < p.n; ++k) {
    EXPECT_EQ(parcela.vertices[k].X, p.vertices[k].X) << k;
    EXPECT_EQ(parcela.vertices[k].Y, p.vertices[k].Y) << k;
    EXPECT_EQ(parcela.vertices[k].Z, 2.5) << k;
  }
  LiberarMemoria(p.vertices);
  // Group 90 says 10, three are listed: three, and nothing at (0, 0) for the others.
  EXPECT_EQ(c.Ligeras()[1].vertices.size(), 3u);
  EXPECT_EQ(c.Ligeras()[1].vertices[2].Y, 1.0);
  // Group 90 says 2, three are listed: two, and the third one's bulge is not theirs.
  ASSERT_EQ(c.Ligeras()[2].vertices.size(), 2u);
  EXPECT_EQ(c.Ligeras()[2].vertices[1].X, 5.0);
  // A count of two thousand million reserves nothing: the two listed vertices.
  EXPECT_EQ(c.Ligeras()[3].vertices.size(), 2u);
  // Without group 90, no vertices.
  EXPECT_TRUE(c.Ligeras()[4].vertices.empty());
}

TEST_F(ImportadorDXF, ArcsAndCirclesBecomeDensifiedPolylines) {
  const CacheLeida c = Importar("reglas/arcos.dxf", Informe(0, 0, 1, 0));
  ASSERT_EQ(c.Arcos().size(), 4u);
  // From 0 to 270 degrees: clockwise from the south point to the east point.
  const auto& a = c.Arcos()[0].vertices;
  ASSERT_GT(a.size(), 10u);
  EXPECT_NEAR(a.front().X, 100, 1e-9);
  EXPECT_NEAR(a.front().Y, 190, 1e-9);
  EXPECT_NEAR(a.back().X, 110, 1e-9);
  EXPECT_NEAR(a.back().Y, 200, 1e-9);
  double oeste = 1e9, norte = -1e9;
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_NEAR(std::hypot(a[k].X - 100, a[k].Y - 200), 10, 1e-9);
    EXPECT_EQ(a[k].Z, 5);
    oeste = std::min(oeste, a[k].X);
    norte = std::max(norte, a[k].Y);
    if (k > 0) {  // clockwise: the cross product of successive radii is negative
      const double giro = (a[k - 1].X - 100) * (a[k].Y - 200) - (a[k - 1].Y - 200) * (a[k].X - 100);
      EXPECT_LT(giro, 0) << k;
    }
  }
  EXPECT_NEAR(oeste, 90, 0.05);
  EXPECT_NEAR(norte, 210, 0.05);
  // From 300 to 60 degrees, across 0: counter-clockwise from its start through east.
  const auto& b = c.Arcos()[1].vertices;
  EXPECT_NEAR(b.front().X, 105, 1e-9);
  EXPECT_NEAR(b.front().Y, 200 - 10 * std::sin(M_PI / 3), 1e-9);
  EXPECT_NEAR(b.back().Y, 200 + 10 * std::sin(M_PI / 3), 1e-9);
  double este = 0;
  for (const auto& v : b) este = std::max(este, v.X);
  EXPECT_NEAR(este, 110, 0.05);
  // Without centre or radius there is nothing to draw.
  EXPECT_TRUE(c.Arcos()[2].vertices.empty());
  EXPECT_TRUE(c.Arcos()[3].vertices.empty());
  ASSERT_EQ(c.Circulos().size(), 2u);
  const auto& o = c.Circulos()[0].vertices;
  ASSERT_EQ(o.size(), 93u);  // four quarters of 23 points and the north point again
  EXPECT_EQ(o.front().X, 50);
  EXPECT_EQ(o.front().Y, 65);
  EXPECT_EQ(o.back().Y, 65);
  EXPECT_NEAR(o[23].X, 55, 1e-12);                // the east point starts the second quarter
  EXPECT_TRUE(c.Circulos()[1].vertices.empty());  // radius "nan": refused
}

// An ARC that comes back to its start angle (the same angle, or 0 to 360 as CAD
// programs write it) is a whole circle. Centre (10, 20), radius 5: the polygon must
// reach the four extremes (5..15, 15..25) and enclose nearly pi r^2 = 78.5398: each
// quarter is cut into 22 steps of 100 (r sqrt2 / 20) / (r pi / 2) = 4.50158 gon and one
// of 0.96521 gon, and those 92 triangles of area r^2 sin(step) / 2 make 78.47499.
TEST_F(ImportadorDXF, ArcsThatComeBackToTheirStartAreWholeCircles) {
  const char* angulos[][2] = {
      {"0", "360"}, {"45", "45"}, {"30", "390"}, {"-90", "270"}, {"123.456", "483.456"}};
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& a : angulos) {
    dxf += std::string("0\nARC\n8\nA\n10\n10\n20\n20\n30\n2\n40\n5\n50\n") + a[0] + "\n51\n" +
           a[1] + "\n";
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  WriteDeviceFile("\\dxf\\circulos.dxf", dxf);
  CImportadorDXF importador;
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "x";
  ASSERT_EQ(importador.Importar("\\dxf\\circulos.dxf", mensaje), 1);
  EXPECT_STREQ(mensaje, "");
  CacheLeida c;
  ASSERT_TRUE(LeerCache("\\dxf\\circulos.bin", &c));
  ASSERT_EQ(c.Arcos().size(), std::size(angulos));
  for (size_t i = 0; i < c.Arcos().size(); ++i) {
    SCOPED_TRACE(std::string(angulos[i][0]) + " to " + angulos[i][1]);
    const auto& v = c.Arcos()[i].vertices;
    ASSERT_GT(v.size(), 20u);
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9, area2 = 0;
    for (size_t k = 0; k < v.size(); ++k) {
      ASSERT_TRUE(std::isfinite(v[k].X) && std::isfinite(v[k].Y)) << k;
      EXPECT_NEAR(std::hypot(v[k].X - 10, v[k].Y - 20), 5, 1e-9) << k;
      EXPECT_EQ(v[k].Z, 2);
      xMin = std::min(xMin, v[k].X), xMax = std::max(xMax, v[k].X);
      yMin = std::min(yMin, v[k].Y), yMax = std::max(yMax, v[k].Y);
      if (k > 0) area2 += v[k - 1].X * v[k].Y - v[k].X * v[k - 1].Y;
    }
    EXPECT_NEAR(v.front().X, v.back().X, 1e-9);  // closed
    EXPECT_NEAR(v.front().Y, v.back().Y, 1e-9);
    EXPECT_NEAR(xMin, 5, 1e-9);
    EXPECT_NEAR(xMax, 15, 1e-9);
    EXPECT_NEAR(yMin, 15, 1e-9);
    EXPECT_NEAR(yMax, 25, 1e-9);
    EXPECT_NEAR(-area2 / 2, 78.47499, 1e-5);  // clockwise, as every curve of the cache
  }
}

TEST_F(ImportadorDXF, TextsAreCutAndLongLinesKeepTheGroupsInStep) {
  const CacheLeida c = Importar("reglas/textos.dxf");
  ASSERT_EQ(c.textos.size(), 4u);
  EXPECT_STREQ(c.textos[0].texto, "Cuarenta caracteres de texto 123");
  EXPECT_EQ(c.textos[0].altura, 2.5);
  EXPECT_EQ(c.textos[0].rotacion, 45);
  EXPECT_EQ(c.textos[0].z, 1);
  EXPECT_EQ(c.textos[0].color, 4);
  // A value line of 330 bytes, then the insertion point and height.
  EXPECT_STREQ(c.textos[1].texto, "Texto de un rótulo muy largo Te");  // 32 bytes, ó is two
  EXPECT_EQ(c.textos[1].x, 30);
  EXPECT_EQ(c.textos[1].y, 40);
  EXPECT_EQ(c.textos[1].altura, 1.5);
  EXPECT_EQ(c.textos[1].color, -1);
  // Kept as written: an empty text of height 0 is the drawing's business.
  EXPECT_STREQ(c.textos[2].texto, "");
  EXPECT_EQ(c.textos[2].altura, 0);
  // A UTF-8 text is not cut inside a character: the 32nd byte would halve the "ñ".
  EXPECT_EQ(std::string(c.textos[3].texto), std::string(31, 'A'));
}

// A value that is no finite number refuses its entity: the record keeps its place with
// no position (a curve no vertices), nothing non-finite reaches the cache, and the
// import reports how many of each kind it refused.
TEST_F(ImportadorDXF, EntitiesWithValuesThatAreNoNumbersAreRefused) {
  // "nan", "inf", "12abc"; a later "-nan" after a number; "1e999".
  const CacheLeida c = Importar("reglas/numeros.dxf", Informe(0, 2, 0, 1));
  ASSERT_EQ(c.lineas.size(), 2u);
  for (const auto& l : c.lineas) {
    EXPECT_EQ(l.x1, COORDENADA_SIN_DEFINIR_DXF);
    EXPECT_EQ(l.y1, COORDENADA_SIN_DEFINIR_DXF);
    EXPECT_EQ(l.x2, COORDENADA_SIN_DEFINIR_DXF);
    EXPECT_EQ(l.y2, COORDENADA_SIN_DEFINIR_DXF);
  }
  ASSERT_EQ(c.puntos.size(), 1u);
  EXPECT_EQ(c.puntos[0].x, COORDENADA_SIN_DEFINIR_DXF);
  EXPECT_EQ(c.puntos[0].y, COORDENADA_SIN_DEFINIR_DXF);
  // Each kind with one bad value of its own, beside a sound one of the same kind.
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nTEXT\n8\nA\n10\n1\n20\n2\n40\ninf\n1\nMal\n"
      "0\nTEXT\n8\nA\n10\n1\n20\n2\n40\n2.5\n50\n1e400\n1\nMal\n"
      "0\nTEXT\n8\nA\n10\n1\n20\n2\n40\n2.5\n1\nBien\n"
      "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n-inf\n11\n5\n21\n5\n"
      "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n5\n21\n5\n"
      "0\nARC\n8\nA\n10\n0\n20\n0\n40\n5\n50\nnan\n51\n90\n"
      "0\nCIRCLE\n8\nA\n10\n1e400\n20\n0\n40\n5\n"
      "0\nCIRCLE\n8\nA\n10\n0\n20\n0\n40\n5\n"
      "0\nPOLYLINE\n8\nA\n66\n1\n"
      "0\nVERTEX\n8\nA\n10\n0\n20\n0\n0\nVERTEX\n8\nA\n10\nnan\n20\n1\n0\nSEQEND\n"
      "0\nPOLYLINE\n8\nA\n66\n1\n"
      "0\nVERTEX\n8\nA\n10\n0\n20\n0\n0\nVERTEX\n8\nA\n10\n3\n20\n4\n0\nSEQEND\n"
      "0\nLWPOLYLINE\n8\nA\n90\n2\n10\n0\n20\n0\n42\nnan\n10\n1\n20\n1\n"
      "0\nLWPOLYLINE\n8\nA\n90\n2\n10\n0\n20\n0\n10\n1\n20\n1\n"
      "0\nPOINT\n8\nA\n10\n7\n20\n8\n30\nnan\n"
      "0\nPOINT\n8\nA\n10\n7\n20\n8\n30\n9\n"
      "0\nENDSEC\n0\nEOF\n";
  WriteDeviceFile("\\dxf\\malos.dxf", dxf);
  CImportadorDXF importador;
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "x";
  ASSERT_EQ(importador.Importar("\\dxf\\malos.dxf", mensaje), 1);
  EXPECT_EQ(mensaje, Informe(2, 1, 4, 1));
  EXPECT_EQ(importador.EntidadesRechazadas(), 8);
  CacheLeida m;
  ASSERT_TRUE(LeerCache("\\dxf\\malos.bin", &m));
  ASSERT_EQ(m.textos.size(), 3u);
  EXPECT_EQ(m.textos[0].x, COORDENADA_SIN_DEFINIR_DXF);
  EXPECT_EQ(m.textos[1].x, COORDENADA_SIN_DEFINIR_DXF);
  EXPECT_EQ(m.textos[2].x, 1);
  EXPECT_EQ(m.textos[2].altura, 2.5);
  ASSERT_EQ(m.lineas.size(), 2u);
  EXPECT_EQ(m.lineas[0].x2, COORDENADA_SIN_DEFINIR_DXF);
  EXPECT_EQ(m.lineas[1].x2, 5);
  ASSERT_EQ(m.Arcos().size(), 1u);
  EXPECT_TRUE(m.Arcos()[0].vertices.empty());
  ASSERT_EQ(m.Circulos().size(), 2u);
  EXPECT_TRUE(m.Circulos()[0].vertices.empty());
  EXPECT_FALSE(m.Circulos()[1].vertices.empty());
  ASSERT_EQ(m.Polilineas().size(), 2u);
  EXPECT_TRUE(m.Polilineas()[0].vertices.empty());
  EXPECT_EQ(m.Polilineas()[1].vertices.size(), 2u);
  ASSERT_EQ(m.Ligeras().size(), 2u);
  EXPECT_TRUE(m.Ligeras()[0].vertices.empty());
  EXPECT_EQ(m.Ligeras()[1].vertices.size(), 2u);
  ASSERT_EQ(m.puntos.size(), 2u);
  EXPECT_EQ(m.puntos[0].x, COORDENADA_SIN_DEFINIR_DXF);
  EXPECT_EQ(m.puntos[1].z, 9);
  // Nothing that is not finite anywhere in the cache.
  auto Finitos = [](std::initializer_list<double> valores) {
    for (double v : valores)
      if (!std::isfinite(v)) return false;
    return true;
  };
  for (const auto& t : m.textos) EXPECT_TRUE(Finitos({t.x, t.y, t.z, t.altura, t.rotacion}));
  for (const auto& l : m.lineas) EXPECT_TRUE(Finitos({l.x1, l.y1, l.z1, l.x2, l.y2, l.z2}));
  for (const auto& curvas : m.curvas)
    for (const auto& curva : curvas)
      for (const auto& v : curva.vertices) EXPECT_TRUE(Finitos({v.X, v.Y, v.Z, v.abombamiento}));
  for (const auto& p : m.puntos) EXPECT_TRUE(Finitos({p.x, p.y, p.z}));
  // A sound drawing imported next by the same importer reports nothing.
  WriteDeviceFile("\\dxf\\bien.dxf",
                  "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n"
                  "0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(importador.Importar("\\dxf\\bien.dxf", mensaje), 1);
  EXPECT_STREQ(mensaje, "");
  EXPECT_EQ(importador.EntidadesRechazadas(), 0);
}

// One LWPOLYLINE of `segmentos` segments 1 m long on layer `capa`, each bulged 100: an arc
// of 4 atan(100) = 397.45 gon on a radius of 25.0025 m, cut every gon (the step of a
// twentieth of the chord would be finer), gives 398 vertices a segment, its start
// included, and the end vertex: 397 points added a bulge.
std::string PolilineaAbombada(int segmentos, const std::string& capa) {
  std::string e = "0\nLWPOLYLINE\n8\n" + capa + "\n90\n" + std::to_string(segmentos + 1) + "\n";
  for (int i = 0; i <= segmentos; ++i) {
    e += "10\n" + std::to_string(i) + "\n20\n0\n";
    if (i < segmentos) e += "42\n100\n";
  }
  return e;
}

// The vertex count of each light polyline in a cache, read without keeping the vertices.
std::vector<int> VerticesLigeras(const char* cache) {
  std::vector<int> cuentas;
  CLectorCacheDXF lector;
  if (!lector.AbrirFichero(cache)) return {-1};
  for (int s = 0; s <= CACHE_DXF_POLILINEAS_LIGERAS; ++s) {
    int n = 0;
    lector.LeerCuenta(&n);
    for (int i = 0; i < n; ++i) {
      if (s == CACHE_DXF_CAPAS) {
        RegCapaCacheDXF r;
        lector.LeerCapa(&r);
      } else if (s == CACHE_DXF_TEXTOS) {
        RegTextoCacheDXF r;
        lector.LeerTexto(&r);
      } else if (s == CACHE_DXF_LINEAS) {
        RegLineaCacheDXF r;
        lector.LeerLinea(&r);
      } else {
        RegCabeceraPolilineaCacheDXF r;
        int k = 0;
        lector.LeerCabeceraCurva(&r, &k);
        RegVerticeDXF v;
        for (int j = 0; j < k; ++j) lector.LeerVertice(&v);
        if (s == CACHE_DXF_POLILINEAS_LIGERAS) cuentas.push_back(k);
      }
    }
  }
  return cuentas;
}

// Densification multiplies what a file holds by up to 400: one LWPOLYLINE of 100,000
// nearly whole-circle bulges made a cache of 1.28 GB, and at 200,000 the vertex count
// passed the range of an int and the polyline was stored empty as a success. A curve whose
// arcs would add more points than a curve may, or than what is left of the drawing's
// share, is refused whole and reported; the curves around it are kept whole.
TEST_F(ImportadorDXF, CurvesPastTheBoundsOfDensificationAreRefusedAndReported) {
  static_assert(3000 * 397 > MAX_PUNTOS_ARCOS_CURVA_DXF && 2500 * 397 < MAX_PUNTOS_ARCOS_CURVA_DXF);
  static_assert(4 * 2500 * 397 + 200 * 397 > MAX_PUNTOS_ARCOS_DIBUJO_DXF &&
                4 * 2500 * 397 + 50 * 397 <= MAX_PUNTOS_ARCOS_DIBUJO_DXF);
  const struct {
    const char* caso;
    std::vector<int> segmentos;
    std::vector<int> vertices;
  } casos[] = {
      {"within the bounds", {100}, {100 * 398 + 1}},
      {"past a curve's bound", {3000}, {0}},
      {"past a curve's bound between two others", {100, 3000, 50}, {39801, 0, 19901}},
      {"past the drawing's bound, a smaller one after it",
       {2500, 2500, 2500, 2500, 200, 50},
       {995001, 995001, 995001, 995001, 0, 19901}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (size_t i = 0; i < c.segmentos.size(); ++i)
      dxf += PolilineaAbombada(c.segmentos[i], "C" + std::to_string(i));
    dxf += "0\nLINE\n8\nL\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n";
    WriteDeviceFile("\\dxf\\arcos.dxf", dxf);
    CImportadorDXF importador;
    char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "x";
    ASSERT_EQ(importador.Importar("\\dxf\\arcos.dxf", mensaje), 1);
    const int rechazadas = static_cast<int>(std::count(c.vertices.begin(), c.vertices.end(), 0));
    EXPECT_EQ(importador.EntidadesRechazadas(), rechazadas);
    EXPECT_EQ(mensaje, rechazadas ? Informe(0, 0, rechazadas, 0) : "");
    EXPECT_EQ(VerticesLigeras("\\dxf\\arcos.bin"), c.vertices);
    DeleteFile("\\dxf\\arcos.bin");
  }
}

TEST_F(ImportadorDXF, RecordOpenAtTheEndOfTheFileIsLeftOut) {
  const CacheLeida c = Importar("reglas/truncado.dxf");
  ASSERT_EQ(c.lineas.size(), 1u);
  EXPECT_STREQ(c.lineas[0].capa, "A");
}

TEST_F(ImportadorDXF, CrLfCopiesGiveTheSameCaches) {
  for (const char* nombre : {"arcos", "extrusion", "insert", "lwpolilineas", "mallas", "numeros",
                             "textos", "truncado"}) {
    SCOPED_TRACE(nombre);
    CImportadorDXF importador;
    char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
    WriteDeviceFile("\\lf.dxf", LeerFixture(std::string("reglas/") + nombre + ".dxf"));
    WriteDeviceFile("\\crlf.dxf", LeerFixture(std::string("reglas_crlf/") + nombre + ".dxf"));
    ASSERT_EQ(importador.Importar("\\lf.dxf", mensaje), 1);
    ASSERT_EQ(importador.Importar("\\crlf.dxf", mensaje), 1);
    EXPECT_EQ(ReadDeviceFile("\\crlf.bin"), ReadDeviceFile("\\lf.bin"));
  }
}

TEST_F(ImportadorDXF, FailuresNameTheirReasonAndLeaveTheEarlierCache) {
  const struct {
    const char* fichero;
    std::string mensaje;
  } casos[] = {
      {nullptr, Mensaje(0, 4, 112)},
      {"reglas/vacio.dxf", Mensaje(0, 4, 110) + " (1)"},
      {"reglas/basura.dxf", Mensaje(0, 4, 110) + " (1)"},
      {"reglas/binario.dxf", Mensaje(0, 4, 110) + " (1)"},
      {"reglas/solo_cabecera.dxf", Mensaje(0, 4, 110) + " (2)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.fichero ? caso.fichero : "missing");
    if (caso.fichero) {
      WriteDeviceFile("\\obra\\plano.dxf", LeerFixture(caso.fichero));
    } else {
      DeleteFile("\\obra\\plano.dxf");
    }
    WriteDeviceFile("\\obra\\plano.bin", "cache anterior");
    char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
    CImportadorDXF importador;
    EXPECT_EQ(importador.Importar("\\obra\\plano.dxf", mensaje), 0);
    EXPECT_EQ(std::string(mensaje), caso.mensaje);
    EXPECT_EQ(ReadDeviceFile("\\obra\\plano.bin"), "cache anterior");
  }
  EXPECT_TRUE(TakeBoxes().empty());  // the caller shows the message
}

// A drawing cut anywhere (a copy that stopped part-way) imports what it holds or fails
// with a reason; a cache it writes always reads back whole.
TEST_F(ImportadorDXF, EveryCutOfADrawingImportsOrFailsCleanly) {
  const std::string entero = LeerFixture("dibujo_r2000.dxf");
  int importados = 0;
  for (size_t largo = 0; largo < entero.size(); largo += 397) {
    WriteDeviceFile("\\cortado.dxf", entero.substr(0, largo));
    DeleteFile("\\cortado.bin");
    char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
    CImportadorDXF importador;
    if (importador.Importar("\\cortado.dxf", mensaje)) {
      ++importados;
      CacheLeida c;
      EXPECT_TRUE(LeerCache("\\cortado.bin", &c)) << largo;
    } else {
      EXPECT_NE(mensaje[0], '\0') << largo;
    }
  }
  EXPECT_GT(importados, 10);  // the cuts after the layer table import
}

TEST_F(ImportadorDXF, CacheIsReplacedWholeOrNotAtAll) {
  const std::string dxf = Fixture("dibujo_r2000.dxf");
  WriteDeviceFile(Cache(dxf), "cache anterior");
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  CImportadorDXF importador;
  {
    testsupport::ScopedWriteLimit limite(4000);  // the new cache stops part-way
    EXPECT_EQ(importador.Importar(dxf.c_str(), mensaje), 0);
  }
  EXPECT_EQ(std::string(mensaje), Mensaje(0, 4, 111));
  EXPECT_EQ(ReadDeviceFile(Cache(dxf)), "cache anterior");
  EXPECT_EQ(platform::FindFiles("\\dxf\\*").size(), 2u);    // no temporary left beside it
  ASSERT_EQ(importador.Importar(dxf.c_str(), mensaje), 1);  // re-import overwrites
  EXPECT_EQ(ReadDeviceFile(Cache(dxf)), ReadDeviceFile(Cache(dxf)));
  CacheLeida c;
  EXPECT_TRUE(LeerCache(Cache(dxf).c_str(), &c));
  // A drawing whose own name ends in "bin" is never overwritten by its cache.
  WriteDeviceFile("\\dxf\\raro.bin", LeerFixture("reglas/arcos.dxf"));
  EXPECT_EQ(importador.Importar("\\dxf\\raro.bin", mensaje), 0);
  EXPECT_EQ(ReadDeviceFile("\\dxf\\raro.bin"), LeerFixture("reglas/arcos.dxf"));
}

TEST_F(ImportadorDXF, VersionComesFromAcadVer) {
  CImportadorDXF importador;
  const struct {
    const char* fichero;
    int version;
  } casos[] = {{"reglas/capas.dxf", 2},
               {"dibujo_r12.dxf", 2},
               {"dibujo_r2000.dxf", 5},
               {"dibujo_r2018.dxf", 0},
               {"reglas/arcos.dxf", 0}};
  for (const auto& caso : casos)
    EXPECT_EQ(importador.ObtenerVersionDXF(Fixture(caso.fichero).c_str()), caso.version)
        << caso.fichero;
  WriteDeviceFile("\\v.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1014\n0\nENDSEC\n");
  EXPECT_EQ(importador.ObtenerVersionDXF("\\v.dxf"), 4);
  EXPECT_EQ(importador.ObtenerVersionDXF("\\no_existe.dxf"), 0);
}

// Every screen that reads a drawing's cache gets it through PrepararCacheDibujoDXF: a
// missing cache is built, one older than its drawing is built again from the drawing as
// it is now, a newer one is used as it stands.
TEST_F(ImportadorDXF, CacheOlderThanItsDrawingIsBuiltAgainBeforeUse) {
  const char* dxf = "\\dxf\\plano.dxf";
  auto fijarFecha = [&](const char* ruta, long segundos) {
    const timespec tiempos[2] = {{segundos, 0}, {segundos, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, platform::NativePath(ruta).c_str(), tiempos, 0), 0);
  };
  WriteDeviceFile(dxf, LeerFixture("reglas/arcos.dxf"));  // 4 arcs, 2 circles, no line
  char cache[TAM_RUTA] = "";
  ASSERT_EQ(PrepararCacheDibujoDXF(dxf, cache), 1);
  EXPECT_STREQ(cache, "\\dxf\\plano.bin");
  CacheLeida c;
  ASSERT_TRUE(LeerCache(cache, &c));
  EXPECT_EQ(c.Arcos().size(), 4u);
  EXPECT_EQ(c.lineas.size(), 0u);
  // The drawing edited after its cache was made: the cache holds what ezdxf reads in it.
  WriteDeviceFile(dxf, LeerFixture("dibujo_r12.dxf"));
  fijarFecha(cache, 1000000);
  fijarFecha(dxf, 2000000);
  ASSERT_EQ(PrepararCacheDibujoDXF(dxf, cache), 1);
  CacheLeida nueva, esperada;
  ASSERT_TRUE(LeerCache(cache, &nueva));
  ASSERT_TRUE(LeerCache(Fixture("dibujo_r12_esperado.bin").c_str(), &esperada));
  EXPECT_EQ(nueva.lineas.size(), esperada.lineas.size());
  EXPECT_EQ(nueva.textos.size(), esperada.textos.size());
  for (int s = 0; s < 4; ++s) EXPECT_EQ(nueva.curvas[s].size(), esperada.curvas[s].size()) << s;
  EXPECT_GT(nueva.lineas.size(), 0u);
  // A cache newer than its drawing is not touched.
  WriteDeviceFile(cache, "nueva");
  fijarFecha(dxf, 1000000);
  fijarFecha(cache, 2000000);
  EXPECT_EQ(PrepararCacheDibujoDXF(dxf, cache), 1);
  EXPECT_EQ(ReadDeviceFile(cache), "nueva");
  // Neither drawing nor cache: nothing to draw, nothing reported.
  EXPECT_EQ(PrepararCacheDibujoDXF("\\dxf\\no_existe.dxf", cache), 0);
}

// The project revision builds a real cache for a drawing that has none or whose cache
// is older than the drawing, and leaves a newer one alone.
TEST_F(ImportadorDXF, ProjectRevisionRebuildsAMissingOrOlderCache) {
  const char* prj = "\\obra\\obra.prj";
  const char* dxf = "\\obra\\plano.dxf";
  const char* cache = "\\obra\\plano.bin";
  CreateDirectory("\\obra");
  ASSERT_EQ(CrearProyecto(prj, PROYECTO_ZQ), 1);
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", prj);
  ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
  WriteDeviceFile(dxf, LeerFixture("reglas/arcos.dxf"));
  ASSERT_EQ(AsignarComponenteProyecto(dxf, COMPONENTE_CARTOGRAFIA), 1);
  RegistrarImportadorDibujo();

  EXPECT_EQ(CacheDibujoCaducada(dxf), 1);
  ASSERT_EQ(RevisarProyecto(prj), 1);
  CacheLeida c;
  ASSERT_TRUE(LeerCache(cache, &c));
  EXPECT_EQ(c.Arcos().size(), 4u);
  EXPECT_EQ(CacheDibujoCaducada(dxf), 0);

  // The drawing edited after its cache was made: the cache is built again.
  auto fijarFecha = [&](const char* ruta, long segundos) {
    const timespec tiempos[2] = {{segundos, 0}, {segundos, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, platform::NativePath(ruta).c_str(), tiempos, 0), 0);
  };
  WriteDeviceFile(cache, "vieja");
  fijarFecha(cache, 1000000);
  fijarFecha(dxf, 2000000);
  EXPECT_EQ(CacheDibujoCaducada(dxf), 1);
  ASSERT_EQ(RevisarProyecto(prj), 1);
  ASSERT_TRUE(LeerCache(cache, &c));
  // A cache newer than the drawing is left as it is.
  WriteDeviceFile(cache, "nueva");
  fijarFecha(dxf, 1000000);
  fijarFecha(cache, 2000000);
  EXPECT_EQ(CacheDibujoCaducada(dxf), 0);
  ASSERT_EQ(RevisarProyecto(prj), 1);
  EXPECT_EQ(ReadDeviceFile(cache), "nueva");
  EXPECT_EQ(CacheDibujoCaducada("\\obra\\no_existe.dxf"), 0);

  FijarImportadorDibujo(nullptr);
  g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
}

}  // namespace
