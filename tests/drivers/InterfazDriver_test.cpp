/*
 * Checks the driver interface table against a second, hand-written statement of the same facts.
 * One test rebuilds each library's export set from the bit masks in g_EntradasDriver and compares
 * it with the map built here, so a change to a library's exports has to be made in both places.
 * The others pin the table's size and the positions of sample entries, and the search for a
 * library by name. They read only the tables and call the lookup; no driver is loaded.
 */
#include "drivers/InterfazDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Nombres = std::set<std::string>;

// What each library exports, as the protocol of each family lists it, library by
// library; the interface table states the same entry by entry.
std::map<std::string, Nombres> ExportacionesPorLibreria() {
  const Nombres base = {"AbreCom", "CierraCom", "LecturaAngular", "LecturaCompleta"};
  // Takes its set by value, so the names can be merged into the copy and returned. A name given
  // twice collapses in the set.
  auto con = [&](Nombres mas) {
    mas.insert(base.begin(), base.end());
    return mas;
  };
  const Nombres estacion = {"OrientaAparato", "EnviaCoordsBase", "EnviaAlturaAparato"};
  // Goes through con, so the four base names come along: ZQ_Nikon lists 2 names, gains 3 here and
  // 4 there, and ends with 9. A library with only part of the station group, such as
  // ZQ_LeicaTPS1200 with OrientaAparato alone, must use con and spell that part out.
  auto conEstacion = [&](Nombres mas) {
    mas.insert(estacion.begin(), estacion.end());
    return con(mas);
  };
  return {
      {"ZQ_Trimble5600", conEstacion({"CambiarModoMedicion", "Posicionar", "EsRobotizada",
                                      "ConexionBluetooth", "ObtenerError", "LeerConfiguracion"})},
      {"ZQ_Geodimeter600", conEstacion({"ConexionBluetooth", "AltaPrecision"})},
      {"ZQ_Geodimeter412", conEstacion({"ConexionBluetooth", "AltaPrecision"})},
      {"ZQ_LeicaTC800", conEstacion({"DirectReflect", "PunteroLaser", "ConfEquipo"})},
      {"ZQ_LeicaTC800Cr",
       conEstacion({"AltaPrecision", "DirectReflect", "PunteroLaser", "ConfEquipo"})},
      {"ZQ_LeicaTC303", conEstacion({"AltaPrecision", "BusquedaPrisma", "SoportaBusquedaPrisma",
                                     "Posicionar", "EsRobotizada"})},
      {"ZQ_LeicaTC1100", con({"Enviar"})},
      {"ZQ_LeicaT1000", con({"Enviar"})},
      {"ZQ_LeicaTPS1200", con({"OrientaAparato", "AltaPrecision", "PunteroLaser", "DirectReflect",
                               "BusquedaPrisma", "SoportaBusquedaPrisma", "BusquedaAutomatica",
                               "SoportaBusquedaAutomatica", "Posicionar", "EsRobotizada"})},
      {"ZQ_TopconGTS9000", conEstacion({"ConexionBluetooth", "AltaPrecision", "DirectReflect",
                                        "SoportaBusquedaPrisma", "BusquedaPrisma", "Posicionar",
                                        "EsRobotizada", "Enviar", "Recibir", "RecibirTamano"})},
      {"ZQ_GTS302R", con({"DirectReflect"})},
      {"ZQ_SokkiaSRX",
       conEstacion({"ConexionBluetooth", "AltaPrecision", "Posicionar", "EsRobotizada",
                    "DirectReflect", "PunteroLaser", "LeerConfiguracion", "SoportaTracking",
                    "ActivaTracking", "DetieneTracking", "LecturaTracking",
                    "LocalizarPrismaTracking", "fechaCompilacionDll"})},
      {"ZQ_Sokkia3100", conEstacion({"ConexionBluetooth"})},
      {"ZQ_Sokkia3110", conEstacion({"ConexionBluetooth", "AltaPrecision", "fechaCompilacionDll"})},
      {"ZQ_Zeiss", conEstacion({"Enviar"})},
      {"ZQ_Trimble3300", conEstacion({"Enviar"})},
      {"ZQ_Nikon", conEstacion({"ConexionBluetooth", "AltaPrecision"})},
  };
}

TEST(InterfazDriver, TheTableByEntryAgreesWithEachLibrarysExports) {
  auto esperado = ExportacionesPorLibreria();
  ASSERT_EQ(esperado.size(), static_cast<size_t>(NUM_LIBRERIAS_DRIVER));
  for (int i = 0; i < NUM_LIBRERIAS_DRIVER; ++i) {
    const std::string libreria = g_NombresLibreriasDriver[i];
    // Must stop the test here: operator[] below would insert an empty set for an unknown name and
    // compare against that.
    ASSERT_TRUE(esperado.count(libreria)) << libreria;
    Nombres exportadas;
    // Bit i of the mask stands for the library at position i of g_NombresLibreriasDriver, so i = 3
    // tests mask 8. Reordering the names without the masks breaks this match.
    for (const EntradaDriver& entrada : g_EntradasDriver)
      if (entrada.exportadaPor & (1u << i)) exportadas.insert(entrada.nombre);
    EXPECT_EQ(exportadas, esperado[libreria]) << libreria;
  }
}

TEST(InterfazDriver, TheLookupTableHoldsSixtyFourDistinctNamesInOrder) {
  Nombres nombres;
  for (const EntradaDriver& entrada : g_EntradasDriver) nombres.insert(entrada.nombre);
  // A repeated name would leave the set smaller than the table. The comparison by library cannot
  // notice that, since its sets also merge duplicates.
  EXPECT_EQ(nombres.size(), static_cast<size_t>(NUM_ENTRADAS_DRIVER));
  EXPECT_EQ(NUM_ENTRADAS_BUSCADAS, 64);
  // Two more than the looked-up ones: fechaCompilacionDll, never looked up, and the
  // receive with its buffer's size, looked up apart.
  EXPECT_EQ(NUM_ENTRADAS_DRIVER, NUM_ENTRADAS_BUSCADAS + 2);
  // Samples pairing an index constant with the name expected there; an entry inserted or moved
  // without its constant shifts the names after it.
  struct Caso {
    int indice;
    const char* nombre;
  } casos[] = {
      {kEntradaAbreCom, "AbreCom"},
      {kEntradaEnviar, "Enviar"},
      {kEntradaSoportaRC2, "SoportaRC2"},
      {kEntradakLecturaAngularTracking, "kLecturaAngularTracking"},
      {kEntradaConfiguraPPM, "ConfiguraPPM"},
      {kEntradaLocalizarPrismaTracking, "LocalizarPrismaTracking"},
      {kEntradafechaCompilacionDll, "fechaCompilacionDll"},
      {kEntradaRecibirTamano, "RecibirTamano"},
  };
  for (const Caso& c : casos) EXPECT_STREQ(g_EntradasDriver[c.indice].nombre, c.nombre);
  // Looked-up entries fill indices 0 to 63, so this one closes the range and the two extra entries
  // must stay behind it.
  EXPECT_EQ(kEntradaLocalizarPrismaTracking, NUM_ENTRADAS_BUSCADAS - 1);
}

TEST(InterfazDriver, LibrariesAreFoundByNameWithoutCase) {
  EXPECT_EQ(BuscarLibreriaDriver("ZQ_Nikon"), static_cast<uint32_t>(kLibreriaNikon));
  EXPECT_EQ(BuscarLibreriaDriver("zq_leicatc800cr"), static_cast<uint32_t>(kLibreriaLeicaTC800Cr));
  // The whole name must match: neither an added extension nor a bare prefix finds a library. Zero
  // means not found, and a null name gives the same result.
  EXPECT_EQ(BuscarLibreriaDriver("ZQ_Nikon.dll"), 0u);
  EXPECT_EQ(BuscarLibreriaDriver("ZQ_"), 0u);
  EXPECT_EQ(BuscarLibreriaDriver(nullptr), 0u);
}

}  // namespace
