// Lines of coded points as a table: lines that start, continue, end and close, a code that
// starts again, codes of other lines and codes not in the database in between, case, the
// colours, and the answers for each form of a typed code; long codes stay within bounds.
#include "legacy/computations/LineasCodigo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "tests/support/device_fixture.h"

namespace {

class LineasCodigo : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
};

RegPunto Punto(const std::string& codigo, double x, double y) {
  RegPunto p{};
  std::strcpy(p.nombre, "1");
  std::strncpy(p.codigo, codigo.c_str(), sizeof p.codigo - 1);
  p.x = x;
  p.y = y;
  return p;
}

RegCodigo Codigo(const std::string& codigo, int color) {
  RegCodigo c{};
  std::strncpy(c.codigo, codigo.c_str(), sizeof c.codigo - 1);
  c.color = color;
  return c;
}

std::string Texto(const RegSegmentoLineaCodigo& s) {
  char texto[400];
  std::snprintf(texto, sizeof texto, "%s %g,%g-%g,%g %d", s.codigo, s.X1, s.Y1, s.X2, s.Y2,
                s.color);
  return texto;
}

constexpr double N = SIN_COORDENADA_LINEA;

TEST_F(LineasCodigo, SegmentsAndAnswersForTypedCodes) {
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo("BORDE", 3));
  codigos.Anadir(Codigo("  eje ", 300));  // trimmed when compared; its colour is out of range
  codigos.Anadir(Codigo("MURO", 5));
  CVectorBloques<RegPunto> puntos(128);
  for (const RegPunto& p :
       {Punto("BORDE I", 0, 0), Punto("borde", 10, 0), Punto("ARBOL I", 50, 50),
        Punto("BORDE", 20, 0), Punto("EJE I", 0, 100), Punto("eje", 10, 100),
        Punto("BORDE F", 30, 0), Punto("EJE C", 10, 110), Punto("BORDE", 40, 0),
        Punto("BORDE I", 0, 200), Punto("BORDE", 10, 200), Punto("MURO I", 0, 300),
        Punto("BORDE I", 0, 250), Punto("borde", 10, 250), Punto("MURO", 10, 300),
        Punto("ARBOL", 60, 60)})
    puntos.Anadir(p);
  const std::vector<std::string> segmentos = {
      "BORDE 0,0-10,0 3",     "BORDE 10,0-20,0 3",   "BORDE 20,0-30,0 3",   // ended by F
      "EJE 0,100-10,100 0",   "EJE 10,100-10,110 0", "EJE 10,110-0,100 0",  // closed by C
      "BORDE 0,200-10,200 3",  // a new BORDE start ends it
      "MURO 0,300-10,300 5",   // other codes passed over
      "BORDE 0,250-10,250 3",
  };
  struct Caso {
    const char* tecleado;
    int existe;
    double xInicio, yInicio, xUltimo, yUltimo;
    int color;
  };
  const Caso casos[] = {
      {"", 0, N, N, N, N, 0},
      {"BORDE I", 1, N, N, N, N, 3},  // a start asks whether the code exists
      {"ARBOL I", 0, N, N, N, N, 0},
      {"borde", 1, N, N, 10, 250, 3},         // the last point continuing a line of the code
      {"  Borde C ", 1, 0, 250, 10, 250, 3},  // the last line's first point, and its last
      {"EJE C", 1, 0, 100, 10, 100, 0},       // the database's 300 replaced by the line's 0
      {"MURO F", 1, N, N, 10, 300, 5},
      {"PALO", 0, N, N, N, N, 0},
      {"ARBOL", 0, N, N, N, N, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    CVectorBloques<RegSegmentoLineaCodigo> lista(128);
    lista.Anadir(RegSegmentoLineaCodigo{});  // emptied first
    int existe = -1, color = -1;
    double xi = 1, yi = 1, xu = 1, yu = 1;
    AnalizarCodigoLinea(&lista, &puntos, &codigos, &existe, &xi, &yi, &xu, &yu, &color, c.tecleado);
    std::vector<std::string> obtenidos;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      obtenidos.push_back(Texto(*lista.ObtenerElemento(i)));
    EXPECT_EQ(obtenidos, segmentos);
    EXPECT_EQ(existe, c.existe);
    EXPECT_EQ(xi, c.xInicio);
    EXPECT_EQ(yi, c.yInicio);
    EXPECT_EQ(xu, c.xUltimo);
    EXPECT_EQ(yu, c.yUltimo);
    EXPECT_EQ(color, c.color);
  }
}

TEST_F(LineasCodigo, TheSteps) {
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo(" Valla ", 7));
  int color = -1;
  EXPECT_EQ(BuscarColorCodigo(&codigos, "VALLA", &color), 1);
  EXPECT_EQ(color, 7);
  color = -1;
  EXPECT_EQ(BuscarColorCodigo(&codigos, "VALL", &color), 0);
  EXPECT_EQ(color, -1);
  CVectorBloques<RegPunto> puntos(128);
  for (const RegPunto& p : {Punto("valla I", 0, 0), Punto("ARBOL I", 1, 1), Punto("valla", 2, 2),
                            Punto("VALLA I", 3, 3)})
    puntos.Anadir(p);
  CVectorBloques<RegCodigoIndice> inicios(128);
  RecogerInicioLineasCodigo(&inicios, &puntos);
  ASSERT_EQ(inicios.ObtenerNumElementos(), 3);
  EXPECT_STREQ(inicios.ObtenerElemento(1)->codigo, "ARBOL");
  EXPECT_EQ(inicios.ObtenerElemento(2)->indice, 3);
  ResolverColoresLineasCodigo(&inicios, &codigos);
  ASSERT_EQ(inicios.ObtenerNumElementos(), 2) << "the unknown code goes";
  EXPECT_EQ(inicios.ObtenerElemento(1)->color, 7);
  // A line start that is the last point: no segment.
  CVectorBloques<RegSegmentoLineaCodigo> segmentos(128);
  int existe = 0;
  double xi, yi, xu, yu;
  ConstruirSegmentosLineasCodigo(&segmentos, &inicios, &puntos, 0, 0, &existe, &xi, &yi, &xu, &yu,
                                 &color, "");
  ASSERT_EQ(segmentos.ObtenerNumElementos(), 1);
  EXPECT_EQ(segmentos.ObtenerElemento(0)->X2, 2.0);
}

TEST_F(LineasCodigo, LongCodesStayWithinTheirFields) {
  const std::string largo(250, 'L');
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo(largo, 9));
  codigos.Anadir(Codigo(std::string(255, 'M'), 2));
  CVectorBloques<RegPunto> puntos(128);
  puntos.Anadir(Punto(largo + " I", 0, 0));
  puntos.Anadir(Punto(largo, 5, 0));
  // A code that fills the point's field: no room for a marker in a code buffer.
  puntos.Anadir(Punto(std::string(254, 'M') + " I", 9, 9));
  puntos.Anadir(Punto(std::string(256, 'M'), 9, 9));
  CVectorBloques<RegSegmentoLineaCodigo> segmentos(128);
  int existe, color;
  double xi, yi, xu, yu;
  AnalizarCodigoLinea(&segmentos, &puntos, &codigos, &existe, &xi, &yi, &xu, &yu, &color,
                      (largo + " C").c_str());
  ASSERT_EQ(segmentos.ObtenerNumElementos(), 1);
  EXPECT_EQ(std::string(segmentos.ObtenerElemento(0)->codigo), largo);
  EXPECT_EQ(existe, 1);
  EXPECT_EQ(xi, 0.0);
  EXPECT_EQ(xu, 5.0);
}

}  // namespace
