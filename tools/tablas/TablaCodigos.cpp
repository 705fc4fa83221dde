/*
 * Edits the code database together with the symbols kept in a second file beside it. `codigos` and
 * `simbologia` are separate lists linked by the code text alone, compared without regard to case,
 * so a rename, a deletion or a new symbol has to keep both in step. The constructor reads both
 * files, MostrarTabla joins them row by row for the grid, and the edits change the lists while the
 * grid is open. Guardar writes both lists back after the display has set `aceptada`. Record i
 * stands at grid row i + 1.
 */
#include "tools/tablas/TablaCodigos.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"

namespace {

// The indices must match the order of the columns in DefinirColumnas, since cells are filled and
// edited by them.
constexpr int COL_CODIGO = 0;
constexpr int COL_TIPO = 1;
constexpr int COL_CAPA = 2;
constexpr int COL_COLOR = 3;
constexpr int COL_SIMBOLO = 4;
constexpr int NUM_COLUMNAS = 5;
// The option lists of the library: 3 is a list of fixed choices.
constexpr int ESTILO_LISTA_FIJA = 3;

const char* TextoTipo(int tipo) {
  return tipo != TIPO_CODIGO_PUNTO ? ObtenerMensaje(0, 10, 20) : ObtenerMensaje(0, 10, 19);
}

}  // namespace

CTablaCodigos::CTablaCodigos() {
  // The symbols are characters of the program's own fonts.
  CargarFuentesTablas();
  LeerRegistros();
  DefinirColumnas();
}

CTablaCodigos::CTablaCodigos(const char* fichero) : CTablaRejilla(fichero) {}

// Can be called again: both lists are emptied before reading.
void CTablaCodigos::LeerRegistros() {
  codigos.Vaciar();
  simbologia.Vaciar();
  char ruta[TAM_RUTA] = "";
  ObtenerFicheroBaseCodigos(ruta);
  std::snprintf(ficheroCodigos, sizeof ficheroCodigos, "%s", ruta);
  int cuenta = 0;
  LeerBaseCodigos(&cuenta, &codigos, ficheroCodigos);
  // The title and the database path are taken before SustituirFinalCadena overwrites the end of
  // `ruta`.
  ObtenerNombreFichero(titulo, ruta);
  // The symbology file is the database's path with the extension "smb".
  ficheroSimbologia[0] = '\0';
  // The last three characters are replaced, so a shorter path cannot be turned into a symbology
  // path; ficheroSimbologia then stays empty and no symbols are read.
  if (std::strlen(ruta) >= 3) {
    SustituirFinalCadena(ruta, "smb");
    std::snprintf(ficheroSimbologia, sizeof ficheroSimbologia, "%s", ruta);
  }
  if (ficheroSimbologia[0]) LeerSimbologia(ficheroSimbologia, &simbologia);
}

void CTablaCodigos::DefinirColumnas() {
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 63), 0, 0, 0, 1, 0, 0, 0));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 72), 1, 0, 0, 1, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 75), 0, 0, 0, 1, 0, 1, 0));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 73), 2, 0, 0, 1, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 10, 18), 0, 0, 0, 0, 1, 1, 1));
}

void CTablaCodigos::MostrarTabla(bool modo) {
  std::optional<CWaitCursor> espera(std::in_place);
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("CODIGOS_ZQ");
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.ActivarBoton(5, "S");
  rejilla.CampoBusqueda(COL_CODIGO);
  rejilla.DeshabilitarEdicionMultiple(1);
  EnviarCampos(&rejilla, columnas);
  const int n = codigos.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  // Point stands first and line second. The texts must be the ones TextoTipo shows and FijarCelda
  // compares with, as the choice comes back as text. RellenarCombos takes a writable char*, hence
  // the member buffer.
  std::snprintf(textoTipos, sizeof textoTipos, "%s;%s", ObtenerMensaje(0, 10, 19),
                ObtenerMensaje(0, 10, 20));
  rejilla.RellenarCombos(COL_TIPO, textoTipos, ESTILO_LISTA_FIJA);
  auto textos = [this](int i, std::string* celdas) {
    const RegCodigo* c = codigos.ObtenerElemento(i);
    celdas[COL_CODIGO] = c->codigo;
    celdas[COL_TIPO] = TextoTipo(c->tipo);
    celdas[COL_CAPA] = c->capa;
    celdas[COL_COLOR] = std::to_string(c->color);
    // A code without an entry leaves its symbol cell empty, and likewise its font below.
    const int e = BuscarSimbologia(c->codigo);
    if (e >= 0) celdas[COL_SIMBOLO] = simbologia.ObtenerElemento(e)->simbolo;
  };
  auto fuentes = [this](int i, std::string* celdas) {
    const int e = BuscarSimbologia(codigos.ObtenerElemento(i)->codigo);
    if (e >= 0) celdas[COL_SIMBOLO] = simbologia.ObtenerElemento(e)->fuente;
  };
  // Texts and fonts are separate callbacks: the symbol is a character that shows the right drawing
  // only in its own font.
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS, textos, fuentes);
  espera.reset();
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

// The database goes first, and if that fails the symbology file is not touched. If the second
// write fails, the database has already been written although the result is 0.
int CTablaCodigos::Guardar() {
  if (aceptada != 1) return 1;
  // The database's writer shows its own error box.
  if (!GrabarBaseCodigos(codigos.ObtenerNumElementos(), &codigos, ficheroCodigos)) return 0;
  if (GrabarSimbologia(ficheroSimbologia, &simbologia)) return 1;
  AvisarFalloGrabacion(ficheroSimbologia);
  return 0;
}

int CTablaCodigos::BuscarSimbologia(const char* codigo) const {
  // An empty code owns no entry, so rows whose code is still blank do not find one another's
  // symbols.
  if (!codigo || !codigo[0]) return -1;
  for (int i = 0; i < simbologia.ObtenerNumElementos(); ++i) {
    if (TextosIguales(simbologia.ConsultarElementoExistente(i)->codigo, codigo)) return i;
  }
  return -1;
}

bool CTablaCodigos::OtroCodigoUsaSimbologia(int fila, const char* codigo) {
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    if (i != fila && TextosIguales(codigos.ObtenerElemento(i)->codigo, codigo)) return true;
  }
  return false;
}

void CTablaCodigos::BorrarFila(int fila) {
  // `c` points into `codigos`, so its code is used for the symbology before the record is removed
  // at the end.
  const RegCodigo* c = RegistroDeFila(codigos, fila);
  if (!c) return;
  const int e = BuscarSimbologia(c->codigo);
  // An entry shared with a code that stays (the same code in other letter case) stays.
  if (e >= 0 && !OtroCodigoUsaSimbologia(fila, c->codigo)) simbologia.EliminarElementos(e, 1);
  codigos.EliminarElementos(fila, 1);
}

void CTablaCodigos::FijarCelda(int fila, int columna, const char* texto) {
  RegCodigo* c = RegistroDeFila(codigos, fila);
  if (!c) return;
  switch (columna) {
    case COL_CODIGO: {
      char anterior[TAM_TEXTO_CODIGO];
      // The old code must be saved before CopiarTextoCelda overwrites it, because it is the key to
      // the symbology entry. RenombrarSimbologia then reads the new code from the record, as it
      // was actually stored.
      std::memcpy(anterior, c->codigo, sizeof anterior);
      CopiarTextoCelda(&rejilla, fila, columna, c->codigo, sizeof c->codigo, texto);
      RenombrarSimbologia(fila, anterior);
      break;
    }
    case COL_TIPO:
      // Any text other than the line text, null included, makes the code a point.
      c->tipo = std::strcmp(texto ? texto : "", ObtenerMensaje(0, 10, 20)) == 0 ? TIPO_CODIGO_LINEA
                                                                                : TIPO_CODIGO_PUNTO;
      break;
    case COL_CAPA:
      CopiarTextoCelda(&rejilla, fila, columna, c->capa, sizeof c->capa, texto);
      break;
    case COL_COLOR:
      c->color = std::atoi(texto ? texto : "");
      break;
    default:
      break;
  }
}

// `anterior` is the code of record fila before its new text.
void CTablaCodigos::RenombrarSimbologia(int fila, const char* anterior) {
  // Moves or copies the symbol. If "A1" and "a1" share an entry and the second becomes "B2", the
  // entry stays for "A1" and "B2" gets a copy; without "A1" the old entry is removed and "B2"
  // takes it over.
  const RegCodigo* c = codigos.ObtenerElemento(fila);
  if (TextosIguales(anterior, c->codigo)) return;  // the entry still belongs to it
  const int e = BuscarSimbologia(anterior);
  if (e < 0) return;
  // A copy, since the element it comes from may be removed on the next line.
  RegSimbologiaCodigo entrada = *simbologia.ObtenerElemento(e);
  if (!OtroCodigoUsaSimbologia(fila, anterior)) simbologia.EliminarElementos(e, 1);
  // A code that was blanked cannot own an entry, so the copy is dropped.
  if (!c->codigo[0]) return;
  std::snprintf(entrada.codigo, sizeof entrada.codigo, "%s", c->codigo);
  // Searched after the removal above, which may have shifted the indices. An entry already held by
  // the new code is overwritten, so that a code does not get two.
  const int destino = BuscarSimbologia(c->codigo);
  if (destino >= 0) {
    *simbologia.ObtenerElemento(destino) = entrada;
  } else {
    simbologia.Anadir(entrada);
  }
  // Codes of the new text in other letter case share the entry: their cells follow.
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    if (i != fila && TextosIguales(codigos.ObtenerElemento(i)->codigo, c->codigo))
      rejilla.ActualizarCelda(i + 1, COL_SIMBOLO, entrada.simbolo, entrada.fuente);
  }
}

void CTablaCodigos::AnadirFila() {
  RegCodigo codigo;
  std::memset(&codigo, 0, sizeof codigo);
  codigos.Anadir(codigo);
  // The count after adding is also the grid row of the new record: with three records before, the
  // new one has index 3 and grid row 4.
  const int fila = codigos.ObtenerNumElementos();
  // The library's new row is given the starting type and colour, so that the user sees them
  // without editing the cells.
  rejilla.ActualizarCelda(fila, COL_TIPO, ObtenerMensaje(0, 10, 19), "");
  rejilla.ActualizarCelda(fila, COL_COLOR, "0", "");
}

void CTablaCodigos::EjecutarAccionFila(int fila, int accion) {
  const RegCodigo* c = RegistroDeFila(codigos, fila);
  if (!c) return;
  // A symbol belongs to point codes; for a line code, or any other action, the user gets an error
  // box.
  if (accion != 0 || c->tipo != TIPO_CODIGO_PUNTO) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 24));
    return;
  }
  ElegirSimbolo(fila);
}

// Four outcomes follow the chooser: an empty symbol removes the entry, an existing entry is
// changed in place, a named code without one gets a new entry, and a blank code is refused because
// nothing could find its entry again.
void CTablaCodigos::ElegirSimbolo(int fila) {
  const RegCodigo* c = codigos.ObtenerElemento(fila);
  char fuente[TAM_TEXTO_SIMBOLO] = "";
  char simbolo[TAM_TEXTO_SIMBOLO] = "";
  const int e = BuscarSimbologia(c->codigo);
  if (e >= 0) {
    std::snprintf(fuente, sizeof fuente, "%s", simbologia.ObtenerElemento(e)->fuente);
    std::snprintf(simbolo, sizeof simbolo, "%s", simbologia.ObtenerElemento(e)->simbolo);
  }
  // Whichever button closed the chooser, its last choice is taken.
  ElegirSimboloFuente(fuente, simbolo);
  if (!simbolo[0]) {
    if (e >= 0) simbologia.EliminarElementos(e, 1);
  } else if (e >= 0) {
    RegSimbologiaCodigo* entrada = simbologia.ObtenerElemento(e);
    std::snprintf(entrada->simbolo, sizeof entrada->simbolo, "%s", simbolo);
    std::snprintf(entrada->fuente, sizeof entrada->fuente, "%s", fuente);
  } else if (c->codigo[0]) {
    RegSimbologiaCodigo entrada;
    std::snprintf(entrada.codigo, sizeof entrada.codigo, "%s", c->codigo);
    std::snprintf(entrada.simbolo, sizeof entrada.simbolo, "%s", simbolo);
    std::snprintf(entrada.fuente, sizeof entrada.fuente, "%s", fuente);
    simbologia.Anadir(entrada);
  } else {
    MostrarMensajeError(ObtenerMensaje(0, 10, 21));
    // Leaves before the cells are refreshed, as nothing was stored.
    return;
  }
  // Every code that shares the entry (the same code in other letter case) shows it.
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    // The row itself is refreshed even when its code is blank; other rows need a code that
    // matches.
    if (i == fila || (c->codigo[0] && TextosIguales(codigos.ObtenerElemento(i)->codigo, c->codigo)))
      rejilla.ActualizarCelda(i + 1, COL_SIMBOLO, simbolo, simbolo[0] ? fuente : "");
  }
}

unsigned char CTablaCodigos::TieneFilas() {
  return codigos.ObtenerNumElementos() > 0 ? 1 : 0;
}
