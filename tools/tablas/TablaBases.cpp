/*
 * Shows the bases of a file in the grid, takes the user's edits back into the records and writes
 * them out in name order. The constructor reads the file into `registros`; MostrarTabla copies the
 * records into the grid as text, and while the grid is open FijarCelda, AnadirFila and
 * EjecutarAccionFila change the records directly. Guardar comes after the display, because it
 * depends on `aceptada`. Record i stands at grid row i + 1 throughout.
 */
#include "tools/tablas/TablaBases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "geodesy/Proyeccion.h"
#include "platform/ui/afxwin.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

// These indices must follow the order in which DefinirColumnas adds the columns; MostrarTabla and
// FijarCelda both address cells by them.
constexpr int COL_NOMBRE = 0;
constexpr int COL_X = 1;
constexpr int COL_Y = 2;
constexpr int COL_Z = 3;
constexpr int COL_DESCRIPCION = 4;
constexpr int COL_FACTOR = 5;
constexpr int NUM_COLUMNAS = 6;
// The bases file keeps 32 characters of a name (its reader cuts longer ones): a longer
// name is cut here, where the user sees it, rather than silently at the next reading.
constexpr std::size_t TAM_NOMBRE_GUARDADO = 33;
// The range of a believable UTM point scale factor.
constexpr double FACTOR_MINIMO = 0.9;
constexpr double FACTOR_MAXIMO = 1.1;

// Measures the line by formatting it for real, so the result follows any change of FormatearBase;
// the line end is not counted.
std::size_t LargoLineaBase(const RegBase* base) {
  char linea[TAM_LINEA_FORMATEADA];
  FormatearBase(base, linea);
  return std::strcspn(linea, "\n");
}

}  // namespace

CTablaBases::CTablaBases(const char* ficheroBases) : CTablaRegistros(ficheroBases) {
  LeerListaBases(&registros, fichero);
  RegistrosLeidos();
  DefinirColumnas();
}

void CTablaBases::DefinirColumnas() {
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 8), 0, 0, 0, 1, 0, 1, 0));
  columnas.Anadir(RegColumnaRejilla("x", 0, 1, 3, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla("y", 0, 1, 3, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla("z", 0, 1, 3, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 9, 75), 0, 0, 0, 1, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 83), 0, 1, 7, 1, 1, 1, 1));
}

void CTablaBases::MostrarTabla(bool modo) {
  std::optional<CWaitCursor> espera(std::in_place);
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("BASES_ZQ");
  if (!modo) rejilla.ActivarBoton(5, "k");
  // From here on the calls fill the grid: columns first, then the row count, then the cells.
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.CampoBusqueda(COL_NOMBRE);
  rejilla.HabilitarMenuCoordenadasRep(1);
  rejilla.HabilitarMenuElementosRep(1);
  EnviarCampos(&rejilla, columnas);
  const int n = registros.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS, [this](int i, std::string* celdas) {
    const RegBase* b = registros.ObtenerElemento(i);
    celdas[COL_NOMBRE] = b->nombre;
    const double valores[3] = {b->x, b->y, b->z};
    // Relies on COL_X, COL_Y and COL_Z being consecutive: j = 2 gives column 3, z.
    for (int j = 0; j < 3; ++j) celdas[COL_X + j] = TextoNumero("%0.3lf", valores[j]);
    celdas[COL_DESCRIPCION] = b->descripcion;
    celdas[COL_FACTOR] = TextoNumero("%0.7lf", b->factorEscala);
  });
  // The wait cursor covers just the loading and must be gone before the user works in the grid.
  espera.reset();
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

int CTablaBases::Guardar() {
  if (aceptada != 1) return 1;
  // In name order, each base in the place of a base of the file.
  const std::vector<int> orden = OrdenFilas(
      [](const RegBase& a, const RegBase& b) { return CompararNombresBase(&a, &b) < 0; });
  // `orden` lists record indices, so the records themselves are not moved by the sorting.
  if (GrabarEnFichero(TIPO_FICHERO_BASES, orden,
                      [](char* linea, const RegBase* base) { return FormatearBase(base, linea); }))
    return 1;
  AvisarFalloGrabacion(fichero);
  return 0;
}

// The text is taken into the record first; the line length is checked afterwards, on the changed
// record.
void CTablaBases::FijarCelda(int fila, int columna, const char* texto) {
  RegBase* b = RegistroDeFila(registros, fila);
  if (!b) return;
  switch (columna) {
    case COL_NOMBRE:
      // A name with a separator would split the base's line when the file is read again.
      if (!ValidarNombreIntroducido(texto)) {
        // The record still holds the old name, which is put back into the cell in place of the
        // refused text.
        rejilla.ActualizarCelda(fila + 1, columna, b->nombre, "");
        return;
      }
      CopiarTextoCelda(&rejilla, fila, columna, b->nombre, TAM_NOMBRE_GUARDADO, texto);
      break;
    case COL_X:
      b->x = std::atof(texto);
      break;
    case COL_Y:
      b->y = std::atof(texto);
      break;
    case COL_Z:
      b->z = std::atof(texto);
      break;
    case COL_DESCRIPCION:
      CopiarTextoCelda(&rejilla, fila, columna, b->descripcion, sizeof b->descripcion, texto);
      break;
    case COL_FACTOR:
      b->factorEscala = std::atof(texto);
      break;
    default:
      return;
  }
  // A longer number or name lengthens the line too, so this runs after an edit of any column; the
  // description is the text that gives way.
  AjustarTextoALinea(&rejilla, fila, COL_DESCRIPCION, b->descripcion,
                     [b] { return LargoLineaBase(b); });
}

void CTablaBases::AnadirFila() {
  RegBase base;
  std::memset(&base, 0, sizeof base);
  // A factor of 1 leaves distances unscaled, whereas the zero from memset would be no usable
  // scale.
  base.factorEscala = 1.0;
  registros.Anadir(base);
}

void CTablaBases::EjecutarAccionFila(int fila, int accion) {
  if (accion == 0) CalcularFactorUtm(fila);
}

void CTablaBases::CalcularFactorUtm(int fila) {
  RegBase* b = RegistroDeFila(registros, fila);
  if (!b) return;
  if (husoUtm == 0) {
    char valor[TAM_TEXTO_VALOR] = "";
    const std::string zona = ObtenerMensaje(0, 6, 36);
    // A text that is no number gives 0, which is asked again next time.
    if (IntroducirValor(zona.c_str(), zona.c_str(), valor) == 1 && valor[0])
      husoUtm = std::atoi(valor);
  }
  if (husoUtm < 1 || husoUtm > 60) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 47));
    return;
  }
  double longitud = 0, latitud = 0, factor = 0, convergencia = 0;
  ConvertirUtmAGeograficas(b->x, b->y, husoUtm, ESFEROIDE_INTERNACIONAL_1909, &longitud, &latitud,
                           &factor, &convergencia);
  // The negated comparison also turns away NaN, which a plain factor < FACTOR_MINIMO would let
  // through. A factor of 0.9996, the UTM value on the central meridian, passes.
  if (!(factor >= FACTOR_MINIMO) || factor > FACTOR_MAXIMO) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 48));
    return;
  }
  b->factorEscala = factor;
  char texto[64];
  // The record is set directly above, so the cell has to be refreshed by hand.
  std::snprintf(texto, sizeof texto, "%0.9lf", factor);
  rejilla.ActualizarCelda(fila + 1, COL_FACTOR, texto, "");
}
