// The fill-and-show sequence of every data table, as a recording grid library receives
// it: the calls in their order with their arguments (the columns as the column text, each
// cell as its row, column, text and font text), against the sequences the tables are
// specified to make; and what a table does when the library is missing, lacks Iniciar or
// other entries, or the configuration cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/Unidades.h"
#include "platform/ui/automation.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/TablaBases.h"
#include "tools/tablas/TablaCodigos.h"
#include "tools/tablas/TablaLevantamiento.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasConsulta.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

using namespace pruebas_tablas;
using V = std::vector<std::string>;

const std::string kIniciar = "Iniciar(\\Program Files\\OrvZQ\\)";
// The text of a real column of 3 decimals that is editable, required and may repeat.
const std::string kReal3 = ";0;1;3;1;0;1;1;";

std::string CamposPuntos() {
  return Mensaje(0, 4, 153) + ";0;0;0;1;0;1;0;x" + kReal3 + "y" + kReal3 + "z" + kReal3 +
         Mensaje(0, 9, 75) + ";1;0;0;1;1;1;1;";
}

class Secuencias : public TablasTest {
 protected:
  // The cells of the calls given, "fila,columna,texto,fuente".
  static V Celdas(const V& llamadas) {
    V celdas;
    for (const std::string& l : llamadas) {
      if (l.rfind("RellenarGrid(", 0) == 0) celdas.push_back(l.substr(13, l.size() - 14));
    }
    return celdas;
  }
};

TEST_F(Secuencias, Bases) {
  CopiarFixture("bases.bse", "\\obra\\obra.bse");
  CTablaBases tabla("\\obra\\obra.bse");
  tabla.MostrarTabla(false);
  const std::string campos = Mensaje(0, 1, 8) + ";0;0;0;1;0;1;0;x" + kReal3 + "y" + kReal3 + "z" +
                             kReal3 + Mensaje(0, 9, 75) + ";0;0;0;1;1;1;1;" + Mensaje(0, 1, 83) +
                             ";0;1;7;1;1;1;1;";
  EXPECT_EQ(Llamadas(), (V{kIniciar,
                           "SetEtiqueta(BASES_ZQ)",
                           "ActivarBoton(5,k)",
                           "SetEstadoTeclado(0)",
                           "CampoBusqueda(0)",
                           "HabilitarMenuCoordenadasRep(1)",
                           "HabilitarMenuElementosRep(1)",
                           "Campos(" + campos + ")",
                           "NumDeFilas(4)",
                           "NombreFichero(obra.bse)",
                           "RellenarGrid(1,0,b2,)",
                           "RellenarGrid(1,1,500100.000,)",
                           "RellenarGrid(1,2,4400200.000,)",
                           "RellenarGrid(1,3,650.250,)",
                           "RellenarGrid(1,4,Vertice norte,)",
                           "RellenarGrid(1,5,1.0000000,)",
                           "RellenarGrid(2,0,B1,)",
                           "RellenarGrid(2,1,500000.000,)",
                           "RellenarGrid(2,2,4400000.000,)",
                           "RellenarGrid(2,3,640.000,)",
                           "RellenarGrid(2,4,,)",
                           "RellenarGrid(2,5,1.0000000,)",
                           "RellenarGrid(3,0,a3,)",
                           "RellenarGrid(3,1,650000.000,)",
                           "RellenarGrid(3,2,4400000.000,)",
                           "RellenarGrid(3,3,612.500,)",
                           "RellenarGrid(3,4,Clavo en acera,)",
                           "RellenarGrid(3,5,0.9996000,)",
                           "MostrarGrid(0)"}));
  // Viewing: no "k" button.
  tabla.MostrarTabla(true);
  const V vista = Llamadas(true);
  EXPECT_EQ(V(vista.begin(), vista.begin() + 3),
            (V{kIniciar, "SetEtiqueta(BASES_ZQ)", "SetEstadoTeclado(0)"}));
  EXPECT_EQ(vista.back(), "MostrarGrid(1)");
}

TEST_F(Secuencias, PointsWithTheCodeListAndTheTitleMenuOption) {
  CopiarFixture("puntos.pun", "\\obra\\obra.pun");
  CTablaPuntos tabla("\\obra\\obra.pun");
  tabla.MostrarTabla(false);
  const V llamadas = Llamadas();
  const std::string campos = CamposPuntos();
  V sinCeldas;
  for (const std::string& l : llamadas)
    if (l.rfind("RellenarGrid", 0) != 0) sinCeldas.push_back(l);
  EXPECT_EQ(sinCeldas, (V{kIniciar, "NuevaOpcionMenuTitulo(" + Mensaje(0, 10, 55) + ")",
                          "SetEtiqueta(PUNTOS_ZQ)", "MostrarUltimos(0)", "SetEstadoTeclado(0)",
                          "RellenarCombos(4,ARB;BORDE;EJE;farola;,2)", "CampoBusqueda(0)",
                          "Campos(" + campos + ")", "HabilitarMenuCoordenadasRep(1)",
                          "HabilitarMenuElementosRep(1)", "NumDeFilas(6)",
                          "NombreFichero(obra.pun)", "MostrarGrid(0)"}));
  const V celdas = Celdas(llamadas);
  ASSERT_EQ(celdas.size(), 25u);
  EXPECT_EQ(V(celdas.begin(), celdas.begin() + 5),
            (V{"1,0,1,", "1,1,100.000,", "1,2,200.000,", "1,3,10.000,", "1,4,EJE,"}));
  EXPECT_EQ(celdas[24], "5,4,farola,");
}

TEST_F(Secuencias, FieldBookViews) {
  CopiarFixture("libro.lea", "\\obra\\obra.lea");
  CTablaLevantamiento tabla("\\obra\\obra.lea");
  const std::string estacion = Mensaje(3, 9, 73) + ";0;0;0;0;1;1;1;";
  const std::string lecturas = ";0;2;0;0;1;1;1;" + Mensaje(2, 2, 82) + ";0;1;4;0;1;1;1;" +
                               Mensaje(2, 2, 83) + ";0;1;4;0;1;1;1;" + Mensaje(2, 9, 53) +
                               ";0;1;4;0;1;1;1;" + Mensaje(2, 2, 42) + ";0;1;3;0;1;1;1;" +
                               Mensaje(0, 1, 63) + ";0;0;0;0;1;1;1;";
  // The set-ups for choosing: a double tap chooses; no configuration is read.
  tabla.FijarVista(VISTA_ESTACIONES, 0);
  tabla.MostrarTabla(true);
  V llamadas = Llamadas();
  ASSERT_GE(llamadas.size(), 8u);
  EXPECT_EQ(V(llamadas.begin(), llamadas.begin() + 8),
            (V{kIniciar, "SetEtiqueta(LEVPOS_ZQ)", "CampoBusqueda(0)", "HabilitarDlbClick(1)",
               "DeshabilitarBInsertar(1)",
               "Campos(" + estacion + Mensaje(3, 9, 74) + ";0;1;3;1;1;1;1;" + Mensaje(3, 9, 75) +
                   ";0;0;0;0;1;1;1;" + Mensaje(3, 9, 76) + ";0;1;4;1;1;1;1;)",
               "NombreFichero(obra.lea)", "NumDeFilas(3)"}));
  EXPECT_EQ(Celdas(llamadas), (V{"1,0,E1,", "1,1,1.550,", "1,2,1-3,", "1,3,0.0000,", "2,0,E2,",
                                 "2,1,1.600,", "2,2,4-6,", "2,3,12.3456,"}));
  // The point readings of the second set-up.
  tabla.FijarVista(VISTA_PUNTOS, 1);
  tabla.MostrarTabla(false);
  llamadas = Llamadas();
  ASSERT_GE(llamadas.size(), 8u);
  EXPECT_EQ(
      V(llamadas.begin(), llamadas.begin() + 7),
      (V{kIniciar, "SetEtiqueta(LEVPUN_ZQ)", "CampoBusqueda(1)",
         "ActivarBoton(5," + Mensaje(0, 1, 20) + ")", "DeshabilitarBInsertar(1)",
         "Campos(" + estacion + Mensaje(0, 1, 85) + lecturas + ")", "NombreFichero(obra.lea)"}));
  EXPECT_EQ(llamadas[7], "NumDeFilas(4)");
  const V celdas = Celdas(llamadas);
  ASSERT_EQ(celdas.size(), 21u);
  EXPECT_EQ(V(celdas.begin(), celdas.begin() + 7),
            (V{"1,0,E2,", "1,1,4,", "1,2,40.0000,", "1,3,99.0000,", "1,4,23.000,", "1,5,1.500,",
               "1,6,EJE,"}));
  // The station readings: a face pair once, with "+".
  tabla.FijarVista(VISTA_REFERENCIAS, 0);
  tabla.MostrarTabla(false);
  llamadas = Llamadas();
  ASSERT_GE(llamadas.size(), 8u);
  EXPECT_EQ(llamadas[1], "SetEtiqueta(LEVEST_ZQ)");
  EXPECT_EQ(llamadas[5], "Campos(" + estacion + Mensaje(2, 9, 89) + lecturas + ")");
  EXPECT_EQ(llamadas[7], "NumDeFilas(4)");
  V nombres;
  for (const std::string& c : Celdas(llamadas))
    if (c[2] == '0' || c[2] == '1') nombres.push_back(c);
  EXPECT_EQ(nombres, (V{"1,0,E1,", "1,1,B1+,", "2,0,E1,", "2,1,B2,", "3,0,E2,", "3,1,B2,"}));
  EXPECT_EQ(llamadas.back(), "MostrarGrid(0)");
}

TEST_F(Secuencias, CodesWithTheirSymbolsInTheSymbolFont) {
  FijarFicheroSimbologia(
      [](const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista) {
        EXPECT_STREQ(fichero, "\\obra\\obra.smb");
        RegSimbologiaCodigo e{};
        std::strcpy(e.codigo, "arb");
        std::strcpy(e.simbolo, "T");
        std::strcpy(e.fuente, "Simbolos");
        lista->Anadir(e);
        return 1;
      },
      nullptr);
  CTablaCodigos tabla;
  tabla.MostrarTabla(false);
  const V llamadas = Llamadas();
  V sinCeldas;
  for (const std::string& l : llamadas)
    if (l.rfind("RellenarGrid", 0) != 0) sinCeldas.push_back(l);
  const std::string campos = Mensaje(0, 1, 63) + ";0;0;0;1;0;0;0;" + Mensaje(0, 1, 72) +
                             ";1;0;0;1;1;1;1;" + Mensaje(0, 1, 75) + ";0;0;0;1;0;1;0;" +
                             Mensaje(0, 1, 73) + ";2;0;0;1;1;1;1;" + Mensaje(0, 10, 18) +
                             ";0;0;0;0;1;1;1;";
  const std::string punto = Mensaje(0, 10, 19), linea = Mensaje(0, 10, 20);
  EXPECT_EQ(sinCeldas, (V{kIniciar, "SetEtiqueta(CODIGOS_ZQ)", "SetEstadoTeclado(0)",
                          "ActivarBoton(5,S)", "CampoBusqueda(0)", "DeshabilitarEdicionMultiple(1)",
                          "Campos(" + campos + ")", "NumDeFilas(5)", "NombreFichero(obra.bdc)",
                          "RellenarCombos(1," + punto + ";" + linea + ",3)", "MostrarGrid(0)"}));
  EXPECT_EQ(Celdas(llamadas),
            (V{"1,0,ARB,",    "1,1," + punto + ",", "1,2,VEGETACION,", "1,3,3,",   "1,4,T,Simbolos",
               "2,0,BORDE,",  "2,1," + linea + ",", "2,2,VIALES,",     "2,3,1,",   "2,4,,",
               "3,0,EJE,",    "3,1," + linea + ",", "3,2,EJES,",       "3,3,7,",   "3,4,,",
               "4,0,farola,", "4,1," + punto + ",", "4,2,URBANO,",     "4,3,200,", "4,4,,"}));
}

TEST_F(Secuencias, AxisElementsInTheDisplayAngleUnit) {
  CopiarFixture("eje.eje", "\\obra\\obra.eje");
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  CTablaEjes tabla("\\obra\\obra.eje");
  tabla.MostrarTabla(true);
  const V llamadas = Llamadas();
  V sinCeldas;
  for (const std::string& l : llamadas)
    if (l.rfind("RellenarGrid", 0) != 0) sinCeldas.push_back(l);
  auto c = [](const std::string& t, const char* valor, const char* dec) {
    return t + ";0;" + valor + ";" + dec + ";0;0;1;1;";
  };
  EXPECT_EQ(sinCeldas, (V{kIniciar, "SetEtiqueta(EJES_ZQ)", "SetEstadoTeclado(0)",
                          "ActivarBoton(5," + Mensaje(0, 1, 20) + ")", "CampoBusqueda(1)",
                          "Campos(" + c(Mensaje(0, 2, 67), "0", "0") +
                              c(Mensaje(0, 1, 93), "1", "3") + c("x", "1", "3") + c("y", "1", "3") +
                              c(Mensaje(0, 1, 94), "1", "4") + c(Mensaje(0, 2, 18), "1", "3") +
                              c(Mensaje(0, 1, 59), "1", "3") + c(Mensaje(0, 1, 87), "1", "3") + ")",
                          "NumDeFilas(5)", "NombreFichero(obra.eje)", "MostrarGrid(1)"}));
  // Kind by parameter and radius; 100 gons as 90 degrees; lengths between the chainages
  // as shown (164.001 - 100.000), 0.000 for the last.
  EXPECT_EQ(Celdas(llamadas), (V{"1,0," + Mensaje(0, 9, 72) + ",",
                                 "1,1,0.000,",
                                 "1,2,500000.000,",
                                 "1,3,4400000.000,",
                                 "1,4,90.0000,",
                                 "1,5,0.000,",
                                 "1,6,0.000,",
                                 "1,7,100.000,",
                                 "2,0," + Mensaje(0, 9, 74) + ",",
                                 "2,1,100.000,",
                                 "2,2,500100.000,",
                                 "2,3,4400000.000,",
                                 "2,4,90.0000,",
                                 "2,5,80.000,",
                                 "2,6,0.000,",
                                 "2,7,64.001,",
                                 "3,0," + Mensaje(0, 9, 73) + ",",
                                 "3,1,164.001,",
                                 "3,2,500163.500,",
                                 "3,3,4399993.000,",
                                 "3,4,67.0454,",
                                 "3,5,0.000,",
                                 "3,6,200.000,",
                                 "3,7,69.456,",
                                 "4,0," + Mensaje(0, 9, 72) + ",",
                                 "4,1,233.457,",
                                 "4,2,500220.000,",
                                 "4,3,4399955.000,",
                                 "4,4,47.1018,",
                                 "4,5,0.000,",
                                 "4,6,0.000,",
                                 "4,7,0.000,"}));
}

TEST_F(Secuencias, VerticalAlignmentKeepsEveryVertexRead) {
  // The last vertex has no line end.
  CopiarFixture("rasante.ras", "\\obra\\obra.ras");
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  CTablaRasantes tabla("\\obra\\obra.ras");
  tabla.MostrarTabla(true);
  const V llamadas = Llamadas();
  V sinCeldas;
  for (const std::string& l : llamadas)
    if (l.rfind("RellenarGrid", 0) != 0) sinCeldas.push_back(l);
  auto c = [](const std::string& t, const char* celda, const char* dec) {
    return t + ";" + celda + ";1;" + dec + ";0;0;1;1;";
  };
  EXPECT_EQ(sinCeldas, (V{kIniciar, "SetEtiqueta(RASANTES_ZQ)", "SetEstadoTeclado(0)",
                          "ActivarBoton(5," + Mensaje(0, 1, 20) + ")", "CampoBusqueda(0)",
                          "Campos(" + c(Mensaje(0, 1, 93), "0", "3") +
                              c(Mensaje(0, 1, 44), "0", "3") + c(Mensaje(0, 1, 59), "0", "3") +
                              c(Mensaje(0, 2, 26), "0", "4") + c(Mensaje(0, 2, 27), "1", "3") + ")",
                          "NumDeFilas(4)", "NombreFichero(obra.ras)", "MostrarGrid(1)"}));
  const V celdas = Celdas(llamadas);
  // The tangent length in metres with four decimals, whatever the angle unit.
  EXPECT_EQ(V(celdas.begin() + 5, celdas.begin() + 10),
            (V{"2,0,150.000,", "2,1,653.000,", "2,2,8000.000,", "2,3,60.1234,", "2,4,0.225,"}));
  EXPECT_EQ(celdas.back(), "3,4,0.000,");
}

TEST_F(Secuencias, ResultsOfferNeitherInsertDeleteUndoNorSearch) {
  CopiarFixture("resultados.txt", "\\obra\\obra.txt");
  CTablaResultados tabla("\\obra\\obra.txt");
  tabla.MostrarTabla(true);
  const V llamadas = Llamadas();
  EXPECT_EQ(V(llamadas.begin(), llamadas.begin() + 8),
            (V{kIniciar, "SetEtiqueta(RESULTADOS_ZQ)", "SetEstadoTeclado(0)",
               "RellenarCombos(5,ARB;BORDE;EJE;farola;,2)", "DeshabilitarBInsertar(1)",
               "DeshabilitarBEliminar(1)", "DeshabilitarBDeshacer(1)", "DeshabilitarBBuscar(1)"}));
  EXPECT_EQ(llamadas[9], "NumDeFilas(3)");
  EXPECT_EQ(V(llamadas.begin() + 11, llamadas.begin() + 20),
            (V{"RellenarGrid(1,0,10:15:30  14/ 3/24,)", "RellenarGrid(1,1,Punto P12,)",
               "RellenarGrid(1,2,500010.000,)", "RellenarGrid(1,3,4400010.000,)",
               "RellenarGrid(1,4,650.000,)", "RellenarGrid(1,5,P12,)", "RellenarGrid(1,6,0.010,)",
               "RellenarGrid(1,7,-0.010,)", "RellenarGrid(1,8,0.005,)"}));
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.txt"), Fixture("resultados.txt"));
}

TEST_F(Secuencias, ProfileSuperelevationAndCrossSections) {
  CopiarFixture("perfil.lon", "\\obra\\obra.lon");
  CopiarFixture("peraltes.per", "\\obra\\obra.per");
  CopiarFixture("secciones.trv", "\\obra\\obra.trv");
  const std::string pk = Mensaje(0, 1, 93) + kReal3;
  {
    CTablaLongitudinal tabla("\\obra\\obra.lon");
    tabla.MostrarTabla(false);
    EXPECT_EQ(
        Llamadas(true),
        (V{kIniciar, "SetEtiqueta(LONGITUDINAL_ZQ)", "SetEstadoTeclado(0)", "CampoBusqueda(0)",
           "Campos(" + pk + Mensaje(0, 1, 44) + kReal3 + Mensaje(0, 9, 75) + ";0;0;0;1;1;1;1;)",
           "NumDeFilas(4)", "NombreFichero(obra.lon)", "MostrarGrid(0)"}));
  }
  {
    CTablaPeraltes tabla("\\obra\\obra.per");
    tabla.MostrarTabla(false);
    const V llamadas = Llamadas();
    const std::string bombeo = Mensaje(0, 4, 129);
    V sinCeldas;
    for (const std::string& l : llamadas)
      if (l.rfind("RellenarGrid", 0) != 0) sinCeldas.push_back(l);
    EXPECT_EQ(sinCeldas, (V{kIniciar, "SetEtiqueta(PERALTES_ZQ)", "SetEstadoTeclado(0)",
                            "ActivarBoton(5," + bombeo + ")", "CampoBusqueda(0)",
                            "Campos(" + pk + Mensaje(0, 9, 76) + ";0;0;0;1;0;1;1;" +
                                Mensaje(0, 9, 77) + ";0;0;0;1;0;1;1;)",
                            "NumDeFilas(4)", "NombreFichero(obra.per)", "MostrarGrid(0)"}));
    // A record read as "B", and one stored as -2.000, show the crown on both sides.
    EXPECT_EQ(Celdas(llamadas), (V{"1,0,0.000,", "1,1," + bombeo + ",", "1,2," + bombeo + ",",
                                   "2,0,50.000,", "2,1," + bombeo + ",", "2,2," + bombeo + ",",
                                   "3,0,100.000,", "3,1,4.000,", "3,2,-4.000,"}));
  }
  {
    CTablaTransversales tabla("\\obra\\obra.trv");
    tabla.MostrarTabla(false);
    EXPECT_EQ(
        Llamadas(true),
        (V{kIniciar, "SetEtiqueta(TRANSVERSALES_ZQ)", "MostrarUltimos(0)", "SetEstadoTeclado(0)",
           "Campos(" + pk + Mensaje(0, 1, 98) + kReal3 + Mensaje(0, 1, 44) + kReal3 +
               Mensaje(0, 9, 75) + ";0;0;0;1;1;1;1;)",
           "NumDeFilas(4)", "NombreFichero(obra.trv)", "CampoBusqueda(0)", "MostrarGrid(0)"}));
  }
  {
    // Without a file: the section a caller puts in, searched by offset; nothing written.
    CTablaTransversales tabla;
    RegPuntoTransversal v{};
    v.pk = 40;
    v.desplazamiento = -3.5;
    v.cota = 99.25;
    std::strcpy(v.codigo, "CUNETA");
    tabla.conjunto.vertices.Anadir(v);
    tabla.MostrarTabla(false);
    const V llamadas = Llamadas();
    EXPECT_EQ(V(llamadas.begin() + 5, llamadas.end()),
              (V{"NumDeFilas(2)", "NombreFichero(" + Mensaje(0, 1, 90) + ")", "CampoBusqueda(1)",
                 "RellenarGrid(1,0,40.000,)", "RellenarGrid(1,1,-3.500,)",
                 "RellenarGrid(1,2,99.250,)", "RellenarGrid(1,3,CUNETA,)", "MostrarGrid(0)"}));
  }
}

TEST_F(Secuencias, TheWaitCursorIsShownWhileTheTableIsFilled) {
  CopiarFixture("bases.bse", "\\obra\\obra.bse");
  CopiarFixture("libro.lea", "\\obra\\obra.lea");
  {
    CTablaBases tabla("\\obra\\obra.bse");
    tabla.MostrarTabla(false);
    // Every call up to the window's, none after.
    EXPECT_EQ(CursoresEspera(), std::string(28, '1') + "0");
  }
  Llamadas();
  {
    // The field book shows none.
    CTablaLevantamiento tabla("\\obra\\obra.lea");
    tabla.FijarVista(VISTA_ESTACIONES, 0);
    tabla.MostrarTabla(false);
    EXPECT_EQ(CursoresEspera(), std::string(16, '0'));
  }
  // A display that stops at the configuration leaves no cursor behind.
  RomperConfiguracion();
  CTablaBases tabla("\\obra\\obra.bse");
  tabla.MostrarTabla(false);
  EXPECT_FALSE(platform::ui::WaitCursorShown());
}

// ---- When the table cannot be shown --------------------------------------------------------

// Each table that reads the configuration, shown for editing and accepted by the user: the
// calls it makes before stopping, and its file.
struct CasoConfiguracion {
  const char* fixture;
  const char* fichero;
  std::function<int(const char*)> mostrarYGuardar;  // shows, then saves; Guardar's result
  V llamadas;                                       // without the leading Iniciar
};

TEST_F(Secuencias, AnUnreadableConfigurationShowsNothingAndSavesNothing) {
  auto caso = [](auto* tabla) {
    tabla->MostrarTabla(false);
    tabla->aceptada = 0;
    return tabla->Guardar();
  };
  const CasoConfiguracion casos[] = {
      {"bases.bse",
       "\\obra\\obra.bse",
       [&](const char* f) {
         CTablaBases t(f);
         return caso(&t);
       },
       {"SetEtiqueta(BASES_ZQ)", "ActivarBoton(5,k)"}},
      {"puntos.pun",
       "\\obra\\obra.pun",
       [&](const char* f) {
         CTablaPuntos t(f);
         return caso(&t);
       },
       {"NuevaOpcionMenuTitulo(" + Mensaje(0, 10, 55) + ")", "SetEtiqueta(PUNTOS_ZQ)",
        "MostrarUltimos(0)"}},
      {"perfil.lon",
       "\\obra\\obra.lon",
       [&](const char* f) {
         CTablaLongitudinal t(f);
         return caso(&t);
       },
       {"SetEtiqueta(LONGITUDINAL_ZQ)"}},
      {"peraltes.per",
       "\\obra\\obra.per",
       [&](const char* f) {
         CTablaPeraltes t(f);
         return caso(&t);
       },
       {"SetEtiqueta(PERALTES_ZQ)"}},
      {"secciones.trv",
       "\\obra\\obra.trv",
       [&](const char* f) {
         CTablaTransversales t(f);
         return caso(&t);
       },
       {"SetEtiqueta(TRANSVERSALES_ZQ)"}},
  };
  RomperConfiguracion();
  // The library's user accepts the table whenever it is shown.
  AlMostrar([](CTablaRejilla* t, int) { t->aceptada = 1; });
  for (const CasoConfiguracion& c : casos) {
    SCOPED_TRACE(c.fichero);
    CopiarFixture(c.fixture, c.fichero);
    EXPECT_EQ(c.mostrarYGuardar(c.fichero), 1);
    V esperadas{kIniciar};
    esperadas.insert(esperadas.end(), c.llamadas.begin(), c.llamadas.end());
    EXPECT_EQ(Llamadas(), esperadas);
    EXPECT_EQ(Cajas(), V{Mensaje(2, 8, 97)});
    EXPECT_EQ(ReadDeviceFile(c.fichero), Fixture(c.fixture));
  }
  // The read-only tables and the codes stop at the same place.
  CTablaCodigos codigos;
  codigos.MostrarTabla(false);
  EXPECT_EQ(Llamadas(), (V{kIniciar, "SetEtiqueta(CODIGOS_ZQ)"}));
  CopiarFixture("eje.eje", "\\obra\\obra.eje");
  CTablaEjes ejes("\\obra\\obra.eje");
  ejes.MostrarTabla(true);
  EXPECT_EQ(Llamadas(), (V{kIniciar, "SetEtiqueta(EJES_ZQ)"}));
  EXPECT_EQ(Cajas().size(), 2u);
}

TEST_F(Secuencias, WithoutTheLibraryNothingIsShownAndNothingSaved) {
  CopiarFixture("bases.bse", "\\obra\\obra.bse");
  for (Biblioteca b : {Biblioteca::Ninguna, Biblioteca::SinIniciar}) {
    UsarBiblioteca(b);
    CTablaBases tabla("\\obra\\obra.bse");
    tabla.MostrarTabla(false);
    // A library without Iniciar is freed again: not one of its entries is called.
    EXPECT_EQ(Llamadas(), V{});
    EXPECT_EQ(Cajas(), V{Mensaje(0, 8, 94)});
    EXPECT_FALSE(tabla.rejilla.EstaCargada());
    EXPECT_EQ(tabla.aceptada, 0);
    EXPECT_EQ(tabla.Guardar(), 1);
    EXPECT_EQ(ReadDeviceFile("\\obra\\obra.bse"), Fixture("bases.bse"));
  }
}

TEST_F(Secuencias, AMissingEntryIsSkipped) {
  // This library lacks SetEtiqueta, RellenarCombos, MostrarUltimos and ActualizarCelda.
  UsarBiblioteca(Biblioteca::Incompleta);
  CopiarFixture("puntos.pun", "\\obra\\obra.pun");
  CTablaPuntos tabla("\\obra\\obra.pun");
  AlMostrar([](CTablaRejilla* t, int) {
    // A name cut to its field would be shown again through ActualizarCelda: nothing happens.
    t->FijarCelda(0, 0, std::string(80, 'N').c_str());
    t->aceptada = 1;
  });
  tabla.MostrarTabla(false);
  EXPECT_EQ(Llamadas(true),
            (V{kIniciar, "NuevaOpcionMenuTitulo(" + Mensaje(0, 10, 55) + ")", "SetEstadoTeclado(0)",
               "CampoBusqueda(0)", "Campos(" + CamposPuntos() + ")",
               "HabilitarMenuCoordenadasRep(1)", "HabilitarMenuElementosRep(1)", "NumDeFilas(6)",
               "NombreFichero(obra.pun)", "MostrarGrid(0)"}));
  EXPECT_EQ(std::string(tabla.registros.ObtenerElemento(0)->nombre), std::string(63, 'N'));
}

}  // namespace
