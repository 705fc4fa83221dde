/*
 * Edits longitudinal profiles, superelevations and cross sections in a grid. Records are loaded
 * into memory, changed there by FijarCelda, AnadirFila and the row actions, and reach the file
 * only through Guardar, which has to follow MostrarTabla and does nothing unless `aceptada` is 1.
 * Sorting waits until the save, so during editing a grid row keeps pointing at the record of the
 * same index.
 */
#include "tools/tablas/TablasPorPk.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Textos.h"
#include "platform/ui/afxwin.h"

namespace {

constexpr int NUM_COLUMNAS_PERFIL = 3;
constexpr int NUM_COLUMNAS_PERALTES = 3;
constexpr int NUM_COLUMNAS_TRANSVERSALES = 4;
// The cross-fall text of a standard crown as the superelevation reader gives it.
constexpr const char* kTextoBombeo = "-2.000";

// A side of a superelevation record as the table shows it: a crown as the crown's word on
// both sides.
std::string TextoLado(const RegPeralte* peralte, const char* lado) {
  // The left side alone decides, and it is compared as text: "-2.000" gives the crown's word,
  // while "-2.0" is shown as typed. A record that already holds the word falls through to `lado`
  // and looks the same.
  return strcasecmp(peralte->izquierdo, kTextoBombeo) == 0 ? ObtenerMensaje(0, 4, 129) : lado;
}

// A real column of chainage-keyed tables: editable, required, repeats allowed, 3 decimals.
RegColumnaRejilla ColumnaNumero(const char* titulo) {
  return RegColumnaRejilla(titulo, 0, 1, 3, 1, 0, 1, 1);
}

template <typename T, typename Formatear>
std::size_t LargoLinea(const T* registro, Formatear formatear) {
  // Formats the whole record as a save would and counts up to the line end, so "abc\n" gives 3.
  // AjustarTextoALinea gets this as the measure of the current line.
  char linea[TAM_LINEA_FORMATEADA];
  formatear(linea, registro);
  return std::strcspn(linea, "\n");
}

}  // namespace

// ---- Longitudinal profile -------------------------------------------------------------------

CTablaLongitudinal::CTablaLongitudinal(const char* ficheroPerfil) : CTablaRegistros(ficheroPerfil) {
  LeerRegistros();
  DefinirColumnas();
}

void CTablaLongitudinal::LeerRegistros() {
  // Emptied before the callback below adds the records one by one; it answers false when Anadir
  // returns a negative index.
  registros.Vaciar();
  // Every record the file holds, past a line that is none: a save keeps that line.
  LeerRegistrosDeTipo(
      fichero, TIPO_FICHERO_LONGITUDINAL, sizeof(RegPkValor),
      [this](const void* r) { return registros.Anadir(*static_cast<const RegPkValor*>(r)) >= 0; });
  RegistrosLeidos();
}

void CTablaLongitudinal::DefinirColumnas() {
  columnas.Anadir(ColumnaNumero(ObtenerMensaje(0, 1, 93)));
  columnas.Anadir(ColumnaNumero(ObtenerMensaje(0, 1, 44)));
  // The second 1 after the decimals, where ColumnaNumero has 0, lets this text stay empty.
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 9, 75), 0, 0, 0, 1, 1, 1, 1));
}

void CTablaLongitudinal::MostrarTabla(bool modo) {
  // Held in an optional so that the wait cursor can be ended before the window opens, and not only
  // at the end of the method.
  std::optional<CWaitCursor> espera(std::in_place);
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("LONGITUDINAL_ZQ");
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.CampoBusqueda(0);
  EnviarCampos(&rejilla, columnas);
  const int n = registros.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS_PERFIL, [this](int i, std::string* celdas) {
    const RegPkValor* r = registros.ObtenerElemento(i);
    celdas[0] = TextoNumero("%0.3lf", r->pk);
    celdas[1] = TextoNumero("%0.3lf", r->valor);
    celdas[2] = r->texto;
  });
  // Loading is over: the user must get the normal cursor back before MostrarGrid takes control.
  espera.reset();
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

int CTablaLongitudinal::Guardar() {
  // A window that was not accepted counts as success, since there was nothing to write.
  if (aceptada != 1) return 1;
  // Yields row indexes and leaves `registros` in its order. Rows (20, 1), (10, 5), (10, 3) give 2,
  // 1, 0: equal chainages are settled by value.
  const std::vector<int> orden = OrdenFilas([](const RegPkValor& a, const RegPkValor& b) {
    return a.pk < b.pk || (a.pk == b.pk && a.valor < b.valor);
  });
  if (GrabarEnFichero(TIPO_FICHERO_LONGITUDINAL, orden, FormatearPkValor)) return 1;
  AvisarFalloGrabacion(fichero);
  return 0;
}

void CTablaLongitudinal::FijarCelda(int fila, int columna, const char* texto) {
  RegPkValor* r = RegistroDeFila(registros, fila);
  if (!r) return;
  if (columna == 0) {
    r->pk = std::atof(texto);
  } else if (columna == 1) {
    r->valor = std::atof(texto);
  } else if (columna == 2) {
    CopiarTextoCelda(&rejilla, fila, columna, r->texto, sizeof r->texto, texto);
  } else {
    return;
  }
  // Runs after a change to any of the three fields, because a longer number also lengthens the
  // line: going from chainage 5 to 12345 adds four digits, and the text may then no longer fit.
  AjustarTextoALinea(&rejilla, fila, 2, r->texto, [r] { return LargoLinea(r, FormatearPkValor); });
}

void CTablaLongitudinal::AnadirFila() {
  RegPkValor registro{};
  registros.Anadir(registro);
}

// ---- Superelevation ---------------------------------------------------------------------------

CTablaPeraltes::CTablaPeraltes(const char* ficheroPeraltes) : CTablaRegistros(ficheroPeraltes) {
  LeerRegistros();
  DefinirColumnas();
}

void CTablaPeraltes::LeerRegistros() {
  registros.Vaciar();
  // Every record the file holds, past a line that is none: a save keeps that line. The
  // reader gives a crown as the catalogue's word: the table holds its cross-fall.
  LeerRegistrosDeTipo(fichero, TIPO_FICHERO_PERALTES, sizeof(RegPeralte), [this](const void* r) {
    // Works on a copy, because the record handed over by the reader is const.
    RegPeralte peralte = *static_cast<const RegPeralte*>(r);
    // The left side is enough to recognise a crown; both sides are then set, and TextoLado turns
    // them back into the word for display.
    if (EsPeralteBombeo(peralte.izquierdo)) {
      CopiarTextoEnCampo(peralte.izquierdo, sizeof peralte.izquierdo, kTextoBombeo);
      CopiarTextoEnCampo(peralte.derecho, sizeof peralte.derecho, kTextoBombeo);
    }
    return registros.Anadir(peralte) >= 0;
  });
  RegistrosLeidos();
}

void CTablaPeraltes::DefinirColumnas() {
  columnas.Anadir(ColumnaNumero(ObtenerMensaje(0, 1, 93)));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 9, 76), 0, 0, 0, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 9, 77), 0, 0, 0, 1, 0, 1, 1));
}

void CTablaPeraltes::MostrarTabla(bool modo) {
  std::optional<CWaitCursor> espera(std::in_place);
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("PERALTES_ZQ");
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.ActivarBoton(5, ObtenerMensaje(0, 4, 129));
  rejilla.CampoBusqueda(0);
  EnviarCampos(&rejilla, columnas);
  const int n = registros.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS_PERALTES, [this](int i, std::string* celdas) {
    const RegPeralte* r = registros.ObtenerElemento(i);
    celdas[0] = TextoNumero("%0.3lf", r->pk);
    celdas[1] = TextoLado(r, r->izquierdo);
    celdas[2] = TextoLado(r, r->derecho);
  });
  espera.reset();
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

int CTablaPeraltes::Guardar() {
  if (aceptada != 1) return 1;
  const std::vector<int> orden =
      OrdenFilas([](const RegPeralte& a, const RegPeralte& b) { return a.pk < b.pk; });
  if (GrabarEnFichero(TIPO_FICHERO_PERALTES, orden, FormatearPeralte)) return 1;
  AvisarFalloGrabacion(fichero);
  return 0;
}

void CTablaPeraltes::FijarCelda(int fila, int columna, const char* texto) {
  RegPeralte* r = RegistroDeFila(registros, fila);
  if (!r) return;
  if (columna == 0) {
    r->pk = std::atof(texto);
  } else if (columna == 1 || columna == 2) {
    // Field and size are picked together: sizeof on `lado` would give the size of a pointer, not
    // of the text field.
    char* lado = columna == 1 ? r->izquierdo : r->derecho;
    const std::size_t tamano = columna == 1 ? sizeof r->izquierdo : sizeof r->derecho;
    // A side that is neither a cross-fall nor the crown would make the record, and every
    // record after it, unreadable when the file is read again.
    double valor = 0;
    // Accepts a decimal number or a crown's text. Anything else, such as "abc", brings up a
    // warning, and the record keeps its old side.
    if (!LeerNumeroDecimal(texto, &valor) && !EsPeralteBombeo(texto)) {
      AvisarValorNoValido(texto, columnas.ObtenerElemento(columna)->nombre);
      // The grid still shows the refused text, so the cell is redrawn from the record; fila + 1
      // skips the heading row.
      rejilla.ActualizarCelda(fila + 1, columna, TextoLado(r, lado).c_str(), "");
      return;
    }
    CopiarTextoCelda(&rejilla, fila, columna, lado, tamano, texto);
  }
}

void CTablaPeraltes::AnadirFila() {
  RegPeralte registro{};
  // Starts both sides as numbers, a form that FijarCelda accepts, instead of leaving them empty.
  std::snprintf(registro.izquierdo, sizeof registro.izquierdo, "0.000");
  std::snprintf(registro.derecho, sizeof registro.derecho, "0.000");
  registros.Anadir(registro);
}

void CTablaPeraltes::EjecutarAccionFila(int fila, int accion) {
  RegPeralte* r = RegistroDeFila(registros, fila);
  if (accion != 0 || !r) return;
  // Stores the catalogue's word itself, not the -2.000 that LeerRegistros puts in; EsPeralteBombeo
  // recognises the word and the table shows both forms alike.
  const char* bombeo = ObtenerMensaje(0, 4, 129);
  CopiarTextoEnCampo(r->izquierdo, sizeof r->izquierdo, bombeo);
  CopiarTextoEnCampo(r->derecho, sizeof r->derecho, bombeo);
  // The grid has its own cell texts, so both sides are sent again after the record changes.
  rejilla.ActualizarCelda(fila + 1, 1, r->izquierdo, "");
  rejilla.ActualizarCelda(fila + 1, 2, r->derecho, "");
}

// ---- Cross sections -----------------------------------------------------------------------------

CTablaTransversales::CTablaTransversales() {
  DefinirColumnas();
}

CTablaTransversales::CTablaTransversales(const char* ficheroTransversales)
    : CTablaRejilla(ficheroTransversales) {
  // A null name becomes an empty one and a long name is cut to the buffer. This must come before
  // LeerRegistros, which reads from `fichero`.
  std::snprintf(fichero, sizeof fichero, "%s", ficheroTransversales ? ficheroTransversales : "");
  LeerRegistros();
  DefinirColumnas();
}

void CTablaTransversales::LeerRegistros() {
  conjunto.Leer(fichero);
}

void CTablaTransversales::DefinirColumnas() {
  columnas.Anadir(ColumnaNumero(ObtenerMensaje(0, 1, 93)));
  columnas.Anadir(ColumnaNumero(ObtenerMensaje(0, 1, 98)));
  columnas.Anadir(ColumnaNumero(ObtenerMensaje(0, 1, 44)));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 9, 75), 0, 0, 0, 1, 1, 1, 1));
}

void CTablaTransversales::MostrarTabla(bool modo) {
  std::optional<CWaitCursor> espera(std::in_place);
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("TRANSVERSALES_ZQ");
  int teclado = 0;
  // Leaves without opening the window; the destructor of `espera` ends the wait cursor.
  if (!LeerEstadoTeclado(&teclado)) return;
  rejilla.MostrarUltimos(mostrarUltimos);
  rejilla.SetEstadoTeclado(teclado);
  EnviarCampos(&rejilla, columnas);
  CVectorBloques<RegPuntoTransversal>& vertices = conjunto.vertices;
  const int n = vertices.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  const bool conFichero = fichero[0] != '\0';
  rejilla.NombreFichero(conFichero ? titulo : ObtenerMensaje(0, 1, 90));
  // With a file the search goes by chainage. Without one the table holds a single section, whose
  // points are told apart by offset, so column 1 is used.
  rejilla.CampoBusqueda(conFichero ? 0 : 1);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS_TRANSVERSALES, [&vertices](int i, std::string* celdas) {
    const RegPuntoTransversal* v = vertices.ObtenerElemento(i);
    celdas[0] = TextoNumero("%0.3lf", v->pk);
    celdas[1] = TextoNumero("%0.3lf", v->desplazamiento);
    celdas[2] = TextoNumero("%0.3lf", v->cota);
    celdas[3] = v->codigo;
  });
  espera.reset();
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

int CTablaTransversales::Guardar() {
  // Without a file the result is also 1, and the edited vertices stay in `conjunto` for the
  // caller.
  if (aceptada != 1 || !fichero[0]) return 1;
  // Unlike the other two tables, this reorders the vertices in memory, so row numbers from before
  // the save no longer apply, even if writing fails.
  conjunto.Ordenar();
  if (conjunto.Grabar(fichero)) return 1;
  AvisarFalloGrabacion(fichero);
  return 0;
}

void CTablaTransversales::BorrarFila(int fila) {
  // The rows live in `conjunto`, so deleting, adding and counting them are all directed there.
  BorrarRegistroDeFila(conjunto.vertices, fila);
}

void CTablaTransversales::FijarCelda(int fila, int columna, const char* texto) {
  RegPuntoTransversal* v = RegistroDeFila(conjunto.vertices, fila);
  if (!v) return;
  if (columna == 0) {
    v->pk = std::atof(texto);
  } else if (columna == 1) {
    v->desplazamiento = std::atof(texto);
  } else if (columna == 2) {
    v->cota = std::atof(texto);
  } else if (columna == 3) {
    CopiarTextoCelda(&rejilla, fila, columna, v->codigo, sizeof v->codigo, texto);
  } else {
    return;
  }
  // Any of the four fields can lengthen the line, so the code is fitted again after each change.
  AjustarTextoALinea(&rejilla, fila, 3, v->codigo,
                     [v] { return LargoLinea(v, FormatearPuntoTransversal); });
}

void CTablaTransversales::AnadirFila() {
  // A new vertex starts with zero numbers and an empty code.
  RegPuntoTransversal vertice{};
  conjunto.vertices.Anadir(vertice);
}

unsigned char CTablaTransversales::TieneFilas() {
  return conjunto.vertices.ObtenerNumElementos() > 0 ? 1 : 0;
}
