// The line layers of the point codes and of surveyed cross sections.
#include "planview/CapasCodigo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "tests/support/device_fixture.h"

namespace {

RegPunto Punto(const char* codigo, double x, double y) {
  RegPunto p{};
  std::strcpy(p.nombre, "p");
  std::strcpy(p.codigo, codigo);
  p.x = x;
  p.y = y;
  return p;
}

RegCodigo Codigo(const char* codigo, int tipo, const char* simbolo, int color = 1) {
  RegCodigo c{};
  std::strcpy(c.codigo, codigo);
  c.tipo = tipo;
  std::strcpy(c.capa, (std::string("CAPA_") + codigo).c_str());
  c.color = color;
  std::strcpy(c.simbolo, simbolo);
  return c;
}

// The vertices of line i of a layer as "x,y" texts.
std::vector<std::string> Vertices(RegCapaCodigo* capa, int i) {
  std::vector<std::string> texto;
  CPolilinea* linea = capa->lineas->ObtenerElemento(i);
  for (int k = 0; k < linea->ObtenerNumElementos(); ++k) {
    char v[64];
    std::snprintf(v, sizeof v, "%g,%g", linea->ObtenerElemento(k)->X, linea->ObtenerElemento(k)->Y);
    texto.push_back(v);
  }
  return texto;
}

using V = std::vector<std::string>;

class CapasCodigo : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::memcpy(rutaConfiguracion, g_RutaConfiguracion, sizeof rutaConfiguracion);
    std::strcpy(g_RutaConfiguracion, "\\prog\\config.ini");
    WriteDeviceFile("\\prog\\leeme.txt", "");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  }
  void TearDown() override {
    for (int i = 0; i < capas.ObtenerNumElementos(); ++i) capas.ObtenerElemento(i)->Liberar();
    std::memcpy(g_RutaConfiguracion, rutaConfiguracion, sizeof rutaConfiguracion);
    DeviceTest::TearDown();
  }
  char rutaConfiguracion[260];
  CVectorBloques<RegCapaCodigo> capas{128};
};

TEST_F(CapasCodigo, OneLayerPerCodeAndThePointsOfItsLines) {
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo("ARBOL", TIPO_CODIGO_PUNTO, "ARBOL", 3));
  codigos.Anadir(Codigo("MURO", TIPO_CODIGO_LINEA, "LINEA", 8));
  codigos.Anadir(Codigo("TRANSV", TIPO_CODIGO_LINEA, "LINEA"));
  codigos.Anadir(Codigo("VALLA", TIPO_CODIGO_LINEA, ""));  // no symbol: no line
  CVectorBloques<RegPunto> puntos(128);
  puntos.Anadir(Punto("MURO I", 0, 0));
  puntos.Anadir(Punto("ARBOL,muro", 10, 0));
  puntos.Anadir(Punto("MURO F", 10, 10));
  puntos.Anadir(Punto("MURO", 20, 20));  // after the end: joins nothing
  puntos.Anadir(Punto("VALLA I", 1, 1));
  puntos.Anadir(Punto("VALLA", 2, 2));
  puntos.Anadir(Punto("TRANSV I", 5, 5));  // the cross-section code draws no code line
  puntos.Anadir(Punto("TRANSV", 6, 6));
  puntos.Anadir(Punto("ZZZ I", 7, 7));
  puntos.Anadir(Punto("X, MURO I", 30, 0));
  puntos.Anadir(Punto("MURO", 30, 10));
  puntos.Anadir(Punto("MURO C", 40, 10));
  ConstruirCapasLineasPorCodigo(codigos, &puntos, &capas, false);
  ASSERT_EQ(capas.ObtenerNumElementos(), 4);
  RegCapaCodigo* muro = capas.ObtenerElemento(1);
  EXPECT_STREQ(muro->codigo, "MURO");
  EXPECT_STREQ(muro->capa, "CAPA_MURO");
  EXPECT_EQ(muro->color, 8);
  EXPECT_STREQ(muro->texto, "");
  ASSERT_TRUE(muro->TieneLineas());
  ASSERT_EQ(muro->lineas->ObtenerNumElementos(), 2);
  EXPECT_EQ(Vertices(muro, 0), (V{"0,0", "10,0", "10,10"}));
  EXPECT_EQ(Vertices(muro, 1), (V{"30,0", "30,10", "40,10", "30,0"}));
  EXPECT_TRUE(muro->UltimaLineaCerrada());
  EXPECT_FALSE(capas.ObtenerElemento(0)->TieneLineas());
  EXPECT_FALSE(capas.ObtenerElemento(2)->TieneLineas());
  EXPECT_FALSE(capas.ObtenerElemento(3)->TieneLineas());

  // Lines that end are emptied when the caller asks so.
  CVectorBloques<RegCapaCodigo> descartadas(128);
  ConstruirCapasLineasPorCodigo(codigos, &puntos, &descartadas, true);
  EXPECT_EQ(descartadas.ObtenerElemento(1)->lineas->ObtenerElemento(0)->ObtenerNumElementos(), 0);
  for (int i = 0; i < descartadas.ObtenerNumElementos(); ++i)
    descartadas.ObtenerElemento(i)->Liberar();
}

TEST_F(CapasCodigo, ANewPointCompletesTheLayersAndFindsItsLayerByCode) {
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo("MURO", TIPO_CODIGO_LINEA, "LINEA"));
  codigos.Anadir(Codigo("TRANSV", TIPO_CODIGO_LINEA, "LINEA"));
  codigos.Anadir(Codigo("ARBOL", TIPO_CODIGO_PUNTO, "ARBOL"));
  codigos.Anadir(Codigo("BORDE", TIPO_CODIGO_LINEA, "LINEA"));
  RegCapaCodigo existente;
  std::strcpy(existente.codigo, "muro");
  capas.Anadir(existente);
  AnadirPuntoACapasLineas(codigos, Punto("TRANSV I", 0, 0), &capas);
  ASSERT_EQ(capas.ObtenerNumElementos(), 4);
  const char* orden[] = {"ARBOL", "BORDE", "TRANSV", "muro"};  // by first character
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(capas.ObtenerElemento(i)->codigo, orden[i]);
  AnadirPuntoACapasLineas(codigos, Punto("TRANSV", 1, 0), &capas);
  AnadirPuntoACapasLineas(codigos, Punto("TRANSV", 2, 0), &capas);
  AnadirPuntoACapasLineas(codigos, Punto("TRANSV", 3, 0), &capas);
  // The cross-section code is drawn here; only the ends of an open line are kept.
  EXPECT_EQ(Vertices(capas.ObtenerElemento(2), 0), (V{"0,0", "2,0", "3,0"}));
  AnadirPuntoACapasLineas(codigos, Punto("BORDE I,MURO I", 5, 5), &capas);
  EXPECT_TRUE(capas.ObtenerElemento(1)->TieneLineas());
  EXPECT_TRUE(capas.ObtenerElemento(3)->TieneLineas()) << "found by code, not by position";
  EXPECT_EQ(capas.ObtenerNumElementos(), 4);
}

TEST_F(CapasCodigo, SectionLayersOfACrossSectionFile) {
  WriteDeviceFile("\\obra\\T1.tra",
                  "120.200 -5.000 10.000 A\n120.200 5.000 10.000 B\n"
                  "120.700 -5.000 10.000 A\n150.000 0.000 11.000 C\n");
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo("TRANSV", TIPO_CODIGO_LINEA, "LINEA", 4));
  CVectorBloques<RegPunto> puntos(128);
  const std::string pk120 = std::string(ObtenerMensaje(0, 10, 40)) + " 120";
  const std::string pk150 = std::string(ObtenerMensaje(0, 10, 40)) + " 150";
  puntos.Anadir(Punto(("TRANSV I,T1," + pk120).c_str(), 0, 0));
  puntos.Anadir(Punto(("TRANSV,t1," + pk120).c_str(), 1, 0));
  puntos.Anadir(Punto(("TRANSV F,T1," + pk120).c_str(), 2, 0));
  puntos.Anadir(Punto(("TRANSV I,T1," + pk150).c_str(), 0, 5));
  puntos.Anadir(Punto(("TRANSV,T2," + pk150).c_str(), 1, 5));  // another file
  puntos.Anadir(Punto("TRANSV,T1", 2, 5));                     // fewer than three codes
  puntos.Anadir(Punto(("TRANSV,T1," + pk150).c_str(), 3, 5));
  ConstruirCapasTransversales(codigos, &puntos, &capas, "\\obra\\T1.tra");
  ASSERT_EQ(capas.ObtenerNumElementos(), 3);
  const char* claves[] = {"120.200", "120.700", "150.000"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(capas.ObtenerElemento(i)->codigo, claves[i]);
    EXPECT_STREQ(capas.ObtenerElemento(i)->texto, "T1");
    EXPECT_EQ(capas.ObtenerElemento(i)->color, 4);
  }
  // 120.2 and 120.7 share the label of 120: the points go to the layer of 120.2.
  EXPECT_EQ(Vertices(capas.ObtenerElemento(0), 0), (V{"0,0", "1,0", "2,0"}));
  EXPECT_FALSE(capas.ObtenerElemento(1)->TieneLineas());
  EXPECT_EQ(Vertices(capas.ObtenerElemento(2), 0), (V{"0,5", "3,5"}));

  CVectorBloques<RegCapaCodigo> vacias(128);
  ConstruirCapasTransversales(codigos, &puntos, &vacias, "\\obra\\no.tra");
  EXPECT_EQ(vacias.ObtenerNumElementos(), 0);
}

TEST_F(CapasCodigo, OneSurveyedSectionPoint) {
  CVectorBloques<RegCodigo> codigos(128);
  codigos.Anadir(Codigo("TRANSV", TIPO_CODIGO_LINEA, "LINEA", 6));
  AnadirPuntoACapaTransversal(codigos, Punto("TRANSV I,T1,PK 120", 0, 0), &capas, "\\obra\\T1.tra",
                              "PK 120");
  AnadirPuntoACapaTransversal(codigos, Punto("TRANSV,T1,PK 120", 1, 0), &capas, "\\obra\\T1.tra",
                              "PK 120");
  ASSERT_EQ(capas.ObtenerNumElementos(), 1);
  EXPECT_STREQ(capas.ObtenerElemento(0)->codigo, "PK 120");
  EXPECT_STREQ(capas.ObtenerElemento(0)->texto, "T1");
  EXPECT_EQ(capas.ObtenerElemento(0)->color, 6);
  EXPECT_EQ(Vertices(capas.ObtenerElemento(0), 0), (V{"0,0", "1,0"}));
  // The end of the section releases its line's vertices.
  AnadirPuntoACapaTransversal(codigos, Punto("TRANSV F,T1,PK 120", 2, 0), &capas, "\\obra\\T1.tra",
                              "PK 120");
  EXPECT_EQ(Vertices(capas.ObtenerElemento(0), 0), V{});
  AnadirPuntoACapaTransversal(codigos, Punto("TRANSV I", 0, 0), &capas, "\\obra\\T2.tra", "PK 120");
  EXPECT_EQ(capas.ObtenerNumElementos(), 2) << "another file: another layer";
}

}  // namespace
