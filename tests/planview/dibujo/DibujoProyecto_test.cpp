// The items of the project drawing over the fixture project (tests/fixtures/dibujo),
// drawn without a window into a view and read back as layers and entities: the modifiers
// 4, 6, 7 and 16, the section lines against their independent reference, the station's
// base in red, the cross-section points and the result point, the items that end the
// drawing, the profiles and the surface, and damaged project components.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cartography/PolilineaValoresMapa.h"
#include "core/CatalogoMensajes.h"
#include "tests/planview/dibujo/DibujoPrueba.h"

namespace pruebadibujo {
namespace {

constexpr double kNulo = VALOR_DIBUJO_NULO;

void Extremos(CSegmentoMapa* s, RegPunto3D& a, RegPunto3D& b) {
  s->ObtenerExtremos(a, b);
}

// Entity counts of the plan layers per item list: the modifiers change what 0 and 2 draw.
TEST_F(DibujoTest, TheModifiersChangeWhatPointsAndAlignmentDraw) {
  struct Caso {
    std::initializer_list<int> elementos;
    bool transversalActual;
    int puntos, viales, muros, perfil, eje, secciones, seccionesTrabajo;
  };
  // 17 points; BORDE I/-/F is one line of 2 segments; MURO I/-/C a closed line of 3; the
  // profile LONGIT I..F 4 points, 3 segments; 3 sections in the file.
  const Caso casos[] = {
      {{DIBUJO_PUNTOS}, false, 17, -1, -1, -1, -1, -1, -1},
      {{DIBUJO_PUNTOS, DIBUJO_LINEAS_CODIGO}, false, 17, 2, 3, -1, -1, -1, -1},
      {{DIBUJO_LINEAS_CODIGO, DIBUJO_PUNTOS}, false, 17, 2, 3, -1, -1, -1, -1},
      {{DIBUJO_PUNTOS, DIBUJO_PUNTOS_PERFIL}, false, 17, -1, -1, 3, -1, -1, -1},
      {{DIBUJO_LINEAS_CODIGO}, false, -1, -1, -1, -1, -1, -1, -1},
      {{DIBUJO_EJE}, false, -1, -1, -1, -1, 1, -1, -1},
      {{DIBUJO_EJE, DIBUJO_TRANSVERSALES}, false, -1, -1, -1, -1, 1, -1, -1},
      {{DIBUJO_EJE, DIBUJO_TRANSVERSALES}, true, -1, -1, -1, -1, 1, 3, -1},
      {{DIBUJO_EJE, DIBUJO_LINEAS_SECCION}, false, -1, -1, -1, -1, 1, -1, -1},
  };
  for (const Caso& c : casos) {
    vista.EliminarCapas();
    std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s",
                  c.transversalActual ? "\\obra\\secciones.tra" : "");
    Dibujar(c.elementos);
    std::string lista;
    for (int e : c.elementos) lista += std::to_string(e) + " ";
    SCOPED_TRACE(lista + (c.transversalActual ? "with current file" : ""));
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_PUNTOS), c.puntos);
    EXPECT_EQ(Cuenta("VIALES"), c.viales);
    EXPECT_EQ(Cuenta("MUROS"), c.muros);
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_PERFIL), c.perfil);
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_EJE), c.eje);
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_SECCIONES_ACTUALES), c.secciones);
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_SECCIONES_TRABAJO), c.seccionesTrabajo);
  }
}

TEST_F(DibujoTest, PointsCarryTheirSymbologyAndCodeLinesTheirCodeColour) {
  Dibujar({DIBUJO_PUNTOS, DIBUJO_LINEAS_CODIGO});
  // The label switches exist, empty, after the points layer.
  for (CAPA_DIBUJO capa : {CAPA_DIBUJO_NOMBRES, CAPA_DIBUJO_COTAS, CAPA_DIBUJO_CODIGOS})
    EXPECT_EQ(Cuenta(capa), 0);
  auto puntos = De<CPuntoTopograficoMapa>(CAPA_DIBUJO_PUNTOS);
  ASSERT_EQ(puntos.size(), 17u);
  EXPECT_STREQ(puntos[0]->ObtenerNombre(), "A1");
  EXPECT_STREQ(puntos[0]->ObtenerCodigo(), "ARB");
  EXPECT_STREQ(puntos[0]->ObtenerTextoSimbolo(), "A");
  EXPECT_STREQ(puntos[0]->ObtenerFuenteSimbolo(), "Simb");
  // The symbology layer is the code's layer in the database, made empty.
  EXPECT_STREQ(puntos[0]->ObtenerCapaSimbolo(), "VEGETACION");
  EXPECT_EQ(Cuenta("VEGETACION"), 0);
  // A point without symbology has no switch layer.
  EXPECT_STREQ(puntos[2]->ObtenerCapaSimbolo(), "");
  auto viales = De<CSegmentoMapa>("VIALES");
  ASSERT_EQ(viales.size(), 2u);
  CSegmentoMapa muestra;
  muestra.FijarColorIndice(1);
  EXPECT_EQ(viales[0]->ObtenerColor(), muestra.ObtenerColor());
  RegPunto3D a, b;
  Extremos(viales[1], a, b);
  EXPECT_DOUBLE_EQ(a.X, 1020.0);
  EXPECT_DOUBLE_EQ(b.X, 1040.0);
  EXPECT_DOUBLE_EQ(b.Z, 0.0);
  // The closed wall returns to its first point.
  auto muros = De<CSegmentoMapa>("MUROS");
  ASSERT_EQ(muros.size(), 3u);
  Extremos(muros[2], a, b);
  EXPECT_DOUBLE_EQ(b.X, 1060.0);
  EXPECT_DOUBLE_EQ(b.Y, 1980.0);
}

TEST_F(DibujoTest, ProfilePointsGiveTheLastPointAndTheFinalChainage) {
  Dibujar({DIBUJO_PUNTOS, DIBUJO_PUNTOS_PERFIL});
  double x, y, z, pk;
  trabajo->ObtenerPuntoPerfil(&x, &y, &z, &pk);
  EXPECT_DOUBLE_EQ(x, 1150.0);
  EXPECT_DOUBLE_EQ(y, 2000.0);
  EXPECT_DOUBLE_EQ(z, 104.0);
  EXPECT_DOUBLE_EQ(pk, 150.0);
  auto perfil = De<CSegmentoMapa>(CAPA_DIBUJO_PERFIL);
  ASSERT_EQ(perfil.size(), 3u);
  RegPunto3D a, b;
  Extremos(perfil[0], a, b);
  EXPECT_DOUBLE_EQ(b.Z, 102.5);  // in three dimensions
}

// Every getter keeps its initial value when its item was not drawn.
TEST_F(DibujoTest, GettersStayAtNoValueWithoutTheirItem) {
  Dibujar({DIBUJO_PUNTOS, DIBUJO_BASES, DIBUJO_EJE});
  double x, y, z, pk;
  trabajo->ObtenerPuntoPerfil(&x, &y, &z, &pk);
  EXPECT_EQ(std::vector<double>({x, y, z, pk}), std::vector<double>({kNulo, kNulo, kNulo, 0.0}));
  trabajo->ObtenerPuntoResultado(&x, &y, &z);
  EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({kNulo, kNulo, kNulo}));
  Dibujar({DIBUJO_PUNTOS});
  trabajo->ObtenerFinEje(&x, &y, &z, &pk);
  EXPECT_EQ(std::vector<double>({x, y, z, pk}), std::vector<double>({kNulo, kNulo, kNulo, 0.0}));
}

TEST_F(DibujoTest, TheStationBaseIsRedTheOthersKeepTheirColour) {
  std::snprintf(g_NombreEstacion, TAM_NOMBRE_ESTACION, "%s", "estacion");
  Dibujar({DIBUJO_BASES});
  auto bases = De<CPuntoTopograficoColorMapa>(CAPA_DIBUJO_BASES);
  ASSERT_EQ(bases.size(), 3u);
  CPuntoTopograficoColorMapa normal;
  EXPECT_EQ(bases[0]->ObtenerColor(), normal.ObtenerColor());
  EXPECT_EQ(bases[1]->ObtenerColor(), RGB(255, 0, 0));
  EXPECT_EQ(bases[2]->ObtenerColor(), normal.ObtenerColor());
  EXPECT_STREQ(bases[1]->ObtenerCodigo(), "BASE");
  EXPECT_STREQ(bases[1]->ObtenerTextoSimbolo(), "B");
  EXPECT_EQ(Cuenta("CONTROL"), 0);
  // Without a station no base is red.
  g_NombreEstacion[0] = '\0';
  vista.EliminarCapas();
  Dibujar({DIBUJO_BASES});
  for (auto* b : De<CPuntoTopograficoColorMapa>(CAPA_DIBUJO_BASES))
    EXPECT_EQ(b->ObtenerColor(), normal.ObtenerColor());
}

void CompararSecciones(const std::vector<CSegmentoMapa*>& lineas,
                       const std::vector<std::vector<double>>& referencia, int estilo) {
  ASSERT_EQ(lineas.size(), referencia.size());
  for (size_t i = 0; i < lineas.size(); ++i) {
    RegPunto3D a, b;
    lineas[i]->ObtenerExtremos(a, b);
    const std::vector<double>& r = referencia[i];
    SCOPED_TRACE("pk " + std::to_string(r[0]));
    EXPECT_NEAR(a.X, r[1], 1e-4);
    EXPECT_NEAR(a.Y, r[2], 1e-4);
    EXPECT_NEAR(b.X, r[3], 1e-4);
    EXPECT_NEAR(b.Y, r[4], 1e-4);
    EXPECT_EQ(lineas[i]->ObtenerEstiloPluma(), estilo);
  }
}

// The file's sections run from -12 to 15 m: with offsets -2 and 3 each line is widened
// by their absolute values to -14 .. 18 m, solid.
TEST_F(DibujoTest, SectionLinesOfAFileAreWidenedByTheAbsoluteOffsets) {
  trabajo = std::make_unique<CDlgProgresoDibujo>();
  trabajo->FijarSecciones("\\obra\\secciones.tra", -2.0, 3.0);
  trabajo->Preparar(&vista, Lista({DIBUJO_EJE, DIBUJO_LINEAS_SECCION}), "");
  EXPECT_TRUE(trabajo->IncluyeLineasSeccion());
  trabajo->DibujarProyecto();
  CompararSecciones(De<CSegmentoMapa>(CAPA_DIBUJO_SECCIONES_TRABAJO),
                    Referencias("seccion_fichero"), 0);
}

// Without a file, the job's chainages at the two offsets as given (signed), dashed.
TEST_F(DibujoTest, SectionLinesAtChainagesUseTheSignedOffsetsDashed) {
  trabajo = std::make_unique<CDlgProgresoDibujo>();
  trabajo->FijarSecciones("", -4.0, 6.0);
  for (double pk : {10.0, 30.0, 90.0}) trabajo->pks.Anadir(pk);
  trabajo->Preparar(&vista, Lista({DIBUJO_EJE, DIBUJO_LINEAS_SECCION}), "");
  trabajo->DibujarProyecto();
  CompararSecciones(De<CSegmentoMapa>(CAPA_DIBUJO_SECCIONES_TRABAJO), Referencias("seccion_pk"), 1);
}

TEST_F(DibujoTest, SectionLinesNeedAnExistingFileOrChainages) {
  CDlgProgresoDibujo sinNada;
  sinNada.FijarSecciones("\\obra\\no_existe.tra", -4.0, 6.0);
  sinNada.Preparar(&vista, Lista({DIBUJO_EJE, DIBUJO_LINEAS_SECCION}), "");
  EXPECT_FALSE(sinNada.IncluyeLineasSeccion());
  CDlgProgresoDibujo sinCodigo;
  sinCodigo.FijarSecciones("\\obra\\secciones.tra", -4.0, 6.0);
  sinCodigo.Preparar(&vista, Lista({DIBUJO_EJE}), "");
  EXPECT_FALSE(sinCodigo.IncluyeLineasSeccion());
}

TEST_F(DibujoTest, SectionsOfTheCurrentFileRunBetweenTheirOwnEnds) {
  std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", "\\obra\\secciones.tra");
  Dibujar({DIBUJO_EJE, DIBUJO_TRANSVERSALES});
  CompararSecciones(De<CSegmentoMapa>(CAPA_DIBUJO_SECCIONES_ACTUALES),
                    Referencias("seccion_actual"), 0);
}

// A section whose vertices the file lists out of offset order still runs between its
// outermost vertices: the sections are read as a set, sorted by chainage and offset.
TEST_F(DibujoTest, SectionsListedOutOfOffsetOrderRunBetweenTheirOutermostVertices) {
  // Each section of five lines: its last (15 m) first, its first (-12 m) in the middle.
  std::vector<std::string> lineas;
  std::string linea;
  for (char c : ReadDeviceFile("\\obra\\secciones.tra")) {
    linea += c;
    if (c == '\n') lineas.push_back(linea), linea.clear();
  }
  ASSERT_EQ(lineas.size(), 15u);  // three sections
  std::string desordenado;
  for (size_t s = 0; s < lineas.size(); s += 5)
    for (int k : {4, 1, 0, 3, 2}) desordenado += lineas[s + k];
  Reemplazar("secciones.tra", desordenado);
  std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", "\\obra\\secciones.tra");
  Dibujar({DIBUJO_EJE, DIBUJO_TRANSVERSALES});
  CompararSecciones(De<CSegmentoMapa>(CAPA_DIBUJO_SECCIONES_ACTUALES),
                    Referencias("seccion_actual"), 0);
}

TEST_F(DibujoTest, TheAlignmentIsOnePolylineOfItsRecordsAndItsEndTheLastRecord) {
  Dibujar({DIBUJO_EJE});
  auto ejes = De<CPolilineaValoresMapa>(CAPA_DIBUJO_EJE);
  ASSERT_EQ(ejes.size(), 1u);
  EXPECT_EQ(ejes[0]->NumeroRegistros(), 6);
  EXPECT_EQ(ejes[0]->NumeroVertices(), 6);
  double x, y, z, pk;
  trabajo->ObtenerFinEje(&x, &y, &z, &pk);
  const std::vector<double> fin = Referencias("fin_eje").at(0);
  EXPECT_NEAR(x, fin[0], 1e-4);
  EXPECT_NEAR(y, fin[1], 1e-4);
  EXPECT_NEAR(pk, fin[3], 1e-4);
  // The polyline covers every record's point.
  const RegExtension& extension = ejes[0]->ObtenerExtension();
  EXPECT_NEAR(extension.ObtenerXMin(), 1000.0, 1e-6);
  EXPECT_NEAR(extension.ObtenerXMax(), fin[0], 1e-4);
  EXPECT_NEAR(extension.ObtenerYMin(), fin[1], 1e-4);
}

// One record: its own point and chainage (a chained comparison used to clear them).
TEST_F(DibujoTest, AOneRecordAlignmentEndsAtItsRecord) {
  Reemplazar("obra.eje", "25.0000 1234.5000 5678.2500 100.0000 0.0000 0.000\r\n");
  Dibujar({DIBUJO_EJE});
  double x, y, z, pk;
  trabajo->ObtenerFinEje(&x, &y, &z, &pk);
  EXPECT_DOUBLE_EQ(x, 1234.5);
  EXPECT_DOUBLE_EQ(y, 5678.25);
  EXPECT_DOUBLE_EQ(z, 0.0);
  EXPECT_DOUBLE_EQ(pk, 25.0);
}

// Item 14: the TRANSV points, their lines per section, and the result point unless the
// last point ends its section.
TEST_F(DibujoTest, CrossSectionPointsWithAndWithoutTheirEndCode) {
  std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", "\\obra\\secciones.tra");
  Dibujar({DIBUJO_TRANSVERSALES, DIBUJO_PUNTOS_TRANSVERSALES});
  EXPECT_EQ(Cuenta(CAPA_DIBUJO_PUNTOS), 5);
  // Section 20: three points, two segments; section 40: two points, one segment.
  auto lineas = De<CSegmentoMapa>(CAPA_DIBUJO_SECCIONES_ACTUALES);
  ASSERT_EQ(lineas.size(), 3u);
  CSegmentoMapa muestra;
  muestra.FijarColorIndice(2);  // the TRANSV code's colour
  EXPECT_EQ(lineas[0]->ObtenerColor(), muestra.ObtenerColor());
  double x, y, z;
  trabajo->ObtenerPuntoResultado(&x, &y, &z);
  EXPECT_DOUBLE_EQ(x, 1040.0);
  EXPECT_DOUBLE_EQ(y, 2000.0);
  EXPECT_DOUBLE_EQ(z, 50.0);

  // The last point ends its section: no result.
  std::string pun = ReadDeviceFile("\\obra\\obra.pun");
  pun += "T6 1040.000 1985.000 51.500 transv f,secciones,PK 40\r\n";
  Reemplazar("obra.pun", pun);
  vista.EliminarCapas();
  Dibujar({DIBUJO_TRANSVERSALES, DIBUJO_PUNTOS_TRANSVERSALES});
  EXPECT_EQ(Cuenta(CAPA_DIBUJO_PUNTOS), 6);
  trabajo->ObtenerPuntoResultado(&x, &y, &z);
  EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({kNulo, kNulo, kNulo}));

  // Without code 4 the item draws nothing.
  vista.EliminarCapas();
  Dibujar({DIBUJO_PUNTOS_TRANSVERSALES});
  EXPECT_EQ(vista.NumeroEntidades(), 0);
  trabajo->ObtenerPuntoResultado(&x, &y, &z);
  EXPECT_EQ(x, kNulo);
}

// Items 9, 10 and 14 end the whole drawing when their data fail; the others end alone.
TEST_F(DibujoTest, SomeItemsEndTheDrawingOthersOnlyThemselves) {
  struct Caso {
    const char* nombre;
    const char* fichero;  // emptied
    int elemento;
    bool conActual;
    bool basesDibujadas;
  };
  const Caso casos[] = {
      {"profile without records", "perfil.lon", DIBUJO_PERFIL_LONGITUDINAL, false, false},
      {"superelevation without records", "obra.per", DIBUJO_PERALTES, false, false},
      {"vertical alignment without records", "obra.ras", DIBUJO_RASANTE, false, true},
      {"alignment without records", "obra.eje", DIBUJO_EJE, false, true},
      {"points unreadable, item 14", nullptr, DIBUJO_PUNTOS_TRANSVERSALES, true, false},
      {"points unreadable, item 0", nullptr, DIBUJO_PUNTOS, false, true},
  };
  for (const Caso& c : casos) {
    CopiarObra();
    SCOPED_TRACE(c.nombre);
    if (c.fichero)
      Reemplazar(c.fichero, "");
    else
      Componente("PUN", "falta.pun");
    std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s",
                  c.conActual ? "\\obra\\secciones.tra" : "");
    vista.EliminarCapas();
    Dibujar({DIBUJO_TRANSVERSALES, c.elemento, DIBUJO_BASES});
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_BASES), c.basesDibujadas ? 3 : -1);
  }
}

// Labels only where a cross-fall changes, and the frame with the zero line, never scaled.
TEST_F(DibujoTest, SuperelevationLabelsOnlyChangesAndIgnoresTheFactor) {
  vista.FijarFactorDibujo(10);
  Dibujar({DIBUJO_PERALTES});
  std::vector<std::string> etiquetas;
  for (CTextoMapa* t : De<CTextoMapa>(CAPA_DIBUJO_PERALTES))
    // The frame's own labels lie on its base line, 2.5 below the lowest cross-fall.
    if (t->ObtenerPunto().X == 100.0 && t->ObtenerPunto().Y > -6.0)
      etiquetas.push_back(t->ObtenerTexto());
  EXPECT_EQ(etiquetas, (std::vector<std::string>{"4", "-4"}));
  int rojos = 0, azules = 0, verdes = 0;
  double maxY = -1e9;
  for (CSegmentoMapa* s : De<CSegmentoMapa>(CAPA_DIBUJO_PERALTES)) {
    RegPunto3D a, b;
    s->ObtenerExtremos(a, b);
    maxY = std::fmax(maxY, std::fmax(a.Y, b.Y));
    if (s->ObtenerColor() == RGB(255, 0, 0)) ++rojos;
    if (s->ObtenerColor() == RGB(0, 0, 255)) ++azules;
    if (s->ObtenerColor() == RGB(0, 255, 0)) ++verdes;
  }
  EXPECT_EQ(rojos, 3);
  EXPECT_EQ(azules, 3);
  EXPECT_EQ(verdes, 1);
  // Cross-falls of -4..4 with the margin 2.5 and the last tick's shift: nothing near 10 x 4.
  EXPECT_LE(maxY, 10.0);
}

// The profile's values times the factor, colour 94, in its layer with its frame.
TEST_F(DibujoTest, TheLongitudinalProfileIsScaledByTheViewsFactor) {
  for (int factor : {1, 2, 5, 10, 20}) {
    vista.EliminarCapas();
    vista.FijarFactorDibujo(factor);
    Dibujar({DIBUJO_PERFIL_LONGITUDINAL});
    CSegmentoMapa muestra;
    muestra.FijarColorIndice(94);
    std::vector<double> ys;
    for (CSegmentoMapa* s : De<CSegmentoMapa>(CAPA_DIBUJO_PERFIL))
      if (s->ObtenerColor() == muestra.ObtenerColor()) {
        RegPunto3D a, b;
        s->ObtenerExtremos(a, b);
        ys.push_back(a.Y);
      }
    EXPECT_EQ(ys, (std::vector<double>{100.0 * factor, 102.5 * factor, 101.0 * factor})) << factor;
  }
}

// Each crossing at its own distance from A (the crossings of the fixture are unevenly
// spaced), heights from the surface, green.
TEST_F(DibujoTest, TheSurfaceProfilePutsEachCrossingAtItsDistanceFromA) {
  vista.FijarFactorDibujo(1);
  vista.FijarSegmentoPixeles(RegPunto3D{995.0, 1995.0, 0.0}, RegPunto3D{1025.0, 2004.0, 0.0});
  Dibujar({DIBUJO_PERFIL_SUPERFICIE});
  const auto ref = Referencias("perfil_superficie");
  ASSERT_EQ(ref.size(), 5u);
  std::vector<CSegmentoMapa*> verdes;
  for (CSegmentoMapa* s : De<CSegmentoMapa>(CAPA_DIBUJO_PERFIL_SUPERFICIE))
    if (s->ObtenerColor() == RGB(0, 255, 0)) verdes.push_back(s);
  ASSERT_EQ(verdes.size(), ref.size() - 1);
  for (size_t i = 0; i < verdes.size(); ++i) {
    RegPunto3D a, b;
    verdes[i]->ObtenerExtremos(a, b);
    EXPECT_NEAR(a.X, ref[i][0], 1e-6);
    EXPECT_NEAR(a.Y, ref[i][1], 1e-6);
    EXPECT_NEAR(b.X, ref[i + 1][0], 1e-6);
    EXPECT_NEAR(b.Y, ref[i + 1][1], 1e-6);
  }
}

// A single crossing: no division by zero, a frame around its height, no line.
TEST_F(DibujoTest, ASurfaceProfileOfOneCrossingDrawsAFiniteFrame) {
  vista.FijarFactorDibujo(1);
  vista.FijarSegmentoPixeles(RegPunto3D{1002.0, 1996.0, 0.0}, RegPunto3D{1008.0, 1992.0, 0.0});
  Dibujar({DIBUJO_PERFIL_SUPERFICIE});
  RegCapaMapa* capa = Capa(CAPA_DIBUJO_PERFIL_SUPERFICIE);
  ASSERT_NE(capa, nullptr);
  ASSERT_GT(capa->NumeroEntidades(), 0);
  RegExtension extension;
  ASSERT_TRUE(capa->CalcularExtension(extension));
  EXPECT_TRUE(std::isfinite(extension.ObtenerXMin()) && std::isfinite(extension.ObtenerYMax()));
  EXPECT_LT(std::fabs(extension.ObtenerYMax()), 1000.0);
  for (CSegmentoMapa* s : De<CSegmentoMapa>(CAPA_DIBUJO_PERFIL_SUPERFICIE))
    EXPECT_NE(s->ObtenerColor(), RGB(0, 255, 0));
}

TEST_F(DibujoTest, TheVerticalAlignmentDrawsTangentsProfileLineAndFrame) {
  vista.FijarFactorDibujo(5);
  Dibujar({DIBUJO_RASANTE});
  int negrosTangentes = 0, azules = 0;
  CSegmentoMapa muestra;
  muestra.FijarColorIndice(5);
  for (CSegmentoMapa* s : De<CSegmentoMapa>(CAPA_DIBUJO_RASANTE)) {
    RegPunto3D a, b;
    s->ObtenerExtremos(a, b);
    if (s->ObtenerColor() == muestra.ObtenerColor()) ++azules;
    // The tangent polygon: vertex to vertex, heights times 5.
    if (a.X == 0.0 && b.X == 120.0 && a.Y == 500.0 && b.Y == 520.0) ++negrosTangentes;
  }
  EXPECT_EQ(negrosTangentes, 1);
  EXPECT_GT(azules, 60);  // the curve sampled every metre over its 120 m
  // The frame (a small one: 4 m of height x 5 is 20 drawing units): its X labels from 0
  // every 50 m (272.7 m wide) on the base line 2.5 below 5 x 100.
  std::vector<double> etiquetas;
  for (CTextoMapa* t : De<CTextoMapa>(CAPA_DIBUJO_RASANTE))
    if (t->ObtenerPunto().Y == 497.5) etiquetas.push_back(t->ObtenerPunto().X);
  EXPECT_EQ(etiquetas, (std::vector<double>{0, 50, 100, 150, 200, 250}));
}

// A 3 x 3 grid: 16 edges, colour 6, in three dimensions.
TEST_F(DibujoTest, TheSurfaceDrawsEveryEdge) {
  Dibujar({DIBUJO_SUPERFICIE});
  auto aristas = De<CSegmentoMapa>(CAPA_DIBUJO_SUPERFICIE);
  ASSERT_EQ(aristas.size(), 16u);
  CSegmentoMapa muestra;
  muestra.FijarColorIndice(6);
  for (CSegmentoMapa* s : aristas) {
    EXPECT_EQ(s->ObtenerColor(), muestra.ObtenerColor());
    RegPunto3D a, b;
    s->ObtenerExtremos(a, b);
    EXPECT_NEAR(a.Z, 100.0 + (a.X - 1000.0) / 10.0 + (a.Y - 1990.0) / 20.0, 1e-9);
  }
}

// Damaged components: the item concerned draws what it can and nothing ends badly;
// the whole list still draws the other items.
TEST_F(DibujoTest, DamagedComponentsAreSkippedItemByItem) {
  struct Caso {
    const char* nombre;
    const char* fichero;
    std::string contenido;  // empty with borrar: the file is missing
    bool borrar;
    CAPA_DIBUJO capa;
    int esperadas;  // entities left in that layer; -1 no layer
  };
  const std::string basura = "\x01\x02 garbage \xff\xfe\r\nmore nonsense here\r\n";
  const Caso casos[] = {
      {"points missing", "obra.pun", "", true, CAPA_DIBUJO_PUNTOS, -1},
      {"points empty", "obra.pun", "", false, CAPA_DIBUJO_PUNTOS, 0},
      {"points garbage", "obra.pun", basura, false, CAPA_DIBUJO_PUNTOS, 0},
      {"points truncated", "obra.pun", "A1 1005.000 1990.000 100.100 ARB\r\nA2 1015.0", false,
       CAPA_DIBUJO_PUNTOS, 1},
      {"bases missing", "obra.bse", "", true, CAPA_DIBUJO_BASES, -1},
      {"bases garbage", "obra.bse", basura, false, CAPA_DIBUJO_BASES, -1},
      {"alignment missing", "obra.eje", "", true, CAPA_DIBUJO_EJE, -1},
      {"alignment garbage", "obra.eje", basura, false, CAPA_DIBUJO_EJE, -1},
      {"surface missing", "obra.sup", "", true, CAPA_DIBUJO_SUPERFICIE, -1},
      {"surface garbage", "obra.sup", basura, false, CAPA_DIBUJO_SUPERFICIE, -1},
      {"surface truncated", "obra.sup", "SUP", false, CAPA_DIBUJO_SUPERFICIE, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CopiarObra();
    if (c.borrar) {
      ASSERT_TRUE(DeleteFile((std::string("\\obra\\") + c.fichero).c_str()));
    } else {
      Reemplazar(c.fichero, c.contenido);
    }
    vista.EliminarCapas();
    Dibujar({DIBUJO_SUPERFICIE, DIBUJO_EJE, DIBUJO_PUNTOS, DIBUJO_LINEAS_CODIGO, DIBUJO_BASES});
    EXPECT_EQ(Cuenta(c.capa), c.esperadas);
    // The other items are drawn.
    if (c.capa != CAPA_DIBUJO_BASES) {
      EXPECT_EQ(Cuenta(CAPA_DIBUJO_BASES), 3);
    }
    if (c.capa != CAPA_DIBUJO_EJE) {
      EXPECT_EQ(Cuenta(CAPA_DIBUJO_EJE), 1);
    }
    TakeBoxes();
  }
}

// Damaged profile files: a missing file ends its item only; a file without records or
// that cannot be read ends the whole drawing (items 9 and 10); the vertical alignment and
// the cross sections end their item only.
TEST_F(DibujoTest, DamagedProfileFilesEndTheItemOrTheDrawing) {
  struct Caso {
    const char* nombre;
    const char* fichero;
    const char* contenido;  // null: the file is deleted
    int elemento;
    bool basesDibujadas;
  };
  const char* basura = "\x01\x02 garbage \xff\xfe\r\nmore nonsense here\r\n";
  const Caso casos[] = {
      {"profile missing", "perfil.lon", nullptr, DIBUJO_PERFIL_LONGITUDINAL, true},
      {"profile garbage", "perfil.lon", basura, DIBUJO_PERFIL_LONGITUDINAL, false},
      // Cut inside its last record, which still reads as chainage 50, value 10.
      {"profile truncated", "perfil.lon", "0.000 100.000 a\r\n50.000 10",
       DIBUJO_PERFIL_LONGITUDINAL, true},
      {"profile cut to a word", "perfil.lon", "0.000 100.000 a\r\n50.000 abcdef",
       DIBUJO_PERFIL_LONGITUDINAL, false},
      {"superelevation missing", "obra.per", nullptr, DIBUJO_PERALTES, true},
      {"superelevation garbage", "obra.per", basura, DIBUJO_PERALTES, false},
      {"vertical alignment missing", "obra.ras", nullptr, DIBUJO_RASANTE, true},
      {"vertical alignment garbage", "obra.ras", basura, DIBUJO_RASANTE, true},
      {"surface profile, surface garbage", "obra.sup", basura, DIBUJO_PERFIL_SUPERFICIE, true},
      {"current cross sections garbage", "secciones.tra", basura, DIBUJO_EJE, true},
      {"current cross sections missing", "secciones.tra", nullptr, DIBUJO_EJE, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CopiarObra();
    if (c.contenido) {
      Reemplazar(c.fichero, c.contenido);
    } else {
      ASSERT_TRUE(DeleteFile((std::string("\\obra\\") + c.fichero).c_str()));
    }
    std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", "\\obra\\secciones.tra");
    vista.EliminarCapas();
    Dibujar({DIBUJO_TRANSVERSALES, c.elemento, DIBUJO_BASES});
    EXPECT_EQ(Cuenta(CAPA_DIBUJO_BASES), c.basesDibujadas ? 3 : -1);
    TakeBoxes();
  }
}

// The code database unreadable: points without symbology, no code lines, the profile
// points all the same.
TEST_F(DibujoTest, AnUnreadableCodeDatabaseLeavesPointsPlainAndProfileDrawn) {
  Reemplazar("obra.bdc", "");
  Dibujar({DIBUJO_PUNTOS, DIBUJO_LINEAS_CODIGO, DIBUJO_PUNTOS_PERFIL});
  auto puntos = De<CPuntoTopograficoMapa>(CAPA_DIBUJO_PUNTOS);
  ASSERT_EQ(puntos.size(), 17u);
  for (auto* p : puntos) EXPECT_STREQ(p->ObtenerCapaSimbolo(), "");
  EXPECT_EQ(Cuenta("VIALES"), -1);
  EXPECT_EQ(Cuenta(CAPA_DIBUJO_PERFIL), 3);
}

}  // namespace
}  // namespace pruebadibujo
