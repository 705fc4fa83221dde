#include "instrument/ajustes/TablasEquipo.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/ValidacionValores.h"

const char* const TablaMarcasEquipo[NUM_MARCAS_EQUIPO] = {
    "Topcon", "Geodimeter", "Leica",   "Sokkia",  "Trimble", "Zeiss",
    "Nikon",  "Pentax",     "Spectra", "NTS-GTS", "Geomax",  "Manual"};

namespace {

enum MarcaEquipo {
  TOPCON = 0,
  GEODIMETER,
  LEICA,
  SOKKIA,
  TRIMBLE,
  ZEISS,
  NIKON,
  PENTAX,
  SPECTRA,
  NTS_GTS,
  GEOMAX,
  MANUAL
};

}  // namespace

const RegModeloEquipo TablaModelosEquipo[NUM_MODELOS_EQUIPO] = {
    {TOPCON, "GTS-6A", "topcon6a"},
    {TOPCON, "GTS-4B", "topcon4b"},
    {TOPCON, "GTS-220", "topcon"},
    {TOPCON, "GTS-230N", "topcon"},
    {TOPCON, "GPT-3000N", "TopconSP"},
    {TOPCON, "GPT-3000LN", "TopconSP"},
    {TOPCON, "GTS-600", "topcon"},
    {TOPCON, "GTS-820M", "TopconGTS9000"},
    {TOPCON, "GTS-8200M", "TopconGTS9000"},
    {TOPCON, "GTS-720", "TopconSerie700"},
    {TOPCON, "GPT-7000", "TopconSerie7000"},
    {TOPCON, "GPT-7000L", "TopconSerie7000"},
    {TOPCON, "GPT-7000i", "TopconGTS7000i"},
    {TOPCON, "GPT-750", "TopconGPT7500"},
    {TOPCON, "GPT-7500", "TopconGPT7500"},
    {TOPCON, "GPT-9000M", "TopconSerie9000M"},
    {TOPCON, "GPT-9000A", "TopconSerie9000A"},
    {TOPCON, "GPT-8000A/RC2", "TopconSerie9000A"},
    {TOPCON, "GPT-9000A/RC3", "TopconSerie9000A"},
    {TOPCON, "IS-Series", "TopconSerie9000A"},
    {TOPCON, "QS-Series", "TopconSerie9000A"},
    {TOPCON, "MS1A", "SokkiaSRX"},
    {TOPCON, "MS1A OnBoard", "SokkiaSRXOnBoard"},
    {GEODIMETER, "Serie 400", "Geodimeter412"},
    {GEODIMETER, "Serie 412", "Geodimeter412"},
    {GEODIMETER, "Serie 600", "Geodimeter600"},
    {GEODIMETER, "Constructor", "Trimble5600"},
    {GEOMAX, "ZTS-600", "Geomax"},
    {LEICA, "T-1000", "LeicaT1000"},
    {LEICA, "TC-300", "LeicaTC303"},
    {LEICA, "TC-700", "LeicaTC705"},
    {LEICA, "TPS-400", "LeicaTC800"},
    {LEICA, "TC-1000", "LeicaTC1100"},
    {LEICA, "TC-1100", "LeicaTC1100"},
    {LEICA, "TCR-800", "LeicaTC800"},
    {LEICA, "TS02-06-09", "LeicaTS09"},
    {LEICA, "TPS-1200", "LeicaTPS1200"},
    {LEICA, "TS30", "LeicaTPS1200"},
    {LEICA, "TM30", "LeicaTPS1200"},
    {SOKKIA, "Set3B2", "Sokkia3110"},
    {SOKKIA, "3000", "Sokkia3100"},
    {SOKKIA, "3100", "Sokkia3100"},
    {SOKKIA, "3110", "Sokkia3110"},
    {SOKKIA, "1130R", "Sokkia3110"},
    {SOKKIA, "3130R", "sokkia3130r3"},
    {SOKKIA, "3230RM", "sokkia3130r3"},
    {SOKKIA, "SET4", "SokkiaSet4"},
    {SOKKIA, "SET5", "SokkiaSet4"},
    {SOKKIA, "SRX", "SokkiaSRX"},
    {SOKKIA, "SRX OnBoard", "SokkiaSRXOnBoard"},
    {TRIMBLE, "Serie 3300", "Trimble3300"},
    {TRIMBLE, "Serie 5600", "Trimble5600"},
    {TRIMBLE, "M3", "Nikon"},
    {ZEISS, "Zeiss", "Zeiss"},
    {SPECTRA, "FOCUS 10", "Trimble5600"},
    {NIKON, "Serie DTM", "Nikon"},
    {PENTAX, "PTS-II", "PentaxPTSII"},
    {PENTAX, "R300", "PentaxPTSII"},
    {PENTAX, "R400", "PentaxPTSII"},
    {PENTAX, "V300", "PentaxPTSII"},
    {PENTAX, "W825", "PentaxW825"},
    {NTS_GTS, "303R", "GTS302R"},
    {MANUAL, "Manual", "Manual"},
};

int BuscarMarcaEquipo(const char* texto) {
  if (!texto) return -1;
  for (int marca = 0; marca < NUM_MARCAS_EQUIPO; ++marca) {
    if (CompararSinMayusculas(TablaMarcasEquipo[marca], texto) == 0) return marca;
  }
  return -1;
}

int PosicionModeloEquipo(int marca, const char* modelo) {
  int posicion = 0;
  for (const RegModeloEquipo& fila : TablaModelosEquipo) {
    if (fila.marca != marca) continue;
    if (!modelo || !*modelo || std::strstr(fila.modelo, modelo)) return posicion;
    ++posicion;
  }
  return -1;
}

const RegModeloEquipo* ModeloEquipoPorLibreria(int marca, const char* libreria) {
  if (!libreria || !*libreria) return nullptr;
  for (const RegModeloEquipo& fila : TablaModelosEquipo) {
    if (marca >= 0 && fila.marca != marca) continue;
    char nombre[64];
    if (NombreLibreriaModelo(fila, nombre, sizeof nombre) && strcasecmp(nombre, libreria) == 0)
      return &fila;
  }
  return nullptr;
}

int PosicionFilaModeloEquipo(const RegModeloEquipo& fila) {
  int posicion = 0;
  for (const RegModeloEquipo& otra : TablaModelosEquipo) {
    if (&otra == &fila) return posicion;
    if (otra.marca == fila.marca) ++posicion;
  }
  return -1;
}

const RegModeloEquipo* ModeloEquipoEnPosicion(int marca, int posicion) {
  if (posicion < 0) return nullptr;
  int contador = 0;
  for (const RegModeloEquipo& fila : TablaModelosEquipo) {
    if (fila.marca != marca) continue;
    if (contador++ == posicion) return &fila;
  }
  return nullptr;
}

int NombreLibreriaModelo(const RegModeloEquipo& modelo, char* nombre, std::size_t tamano) {
  const int largo = std::snprintf(nombre, tamano, "ZQ_%s.dll", modelo.driver);
  return largo >= 0 && static_cast<std::size_t>(largo) < tamano;
}
