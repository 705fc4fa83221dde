/*
 * Shows axis elements, vertical alignment vertices and stake-out results in a grid window. Each
 * constructor loads the file into `registros` and then defines the columns; MostrarTabla later
 * sends columns, row count and cell texts to the grid, shows it and releases it. Column
 * definitions and cell texts are matched by index alone, so a column moved in one has to move in
 * the other. In the first two tables the row action leaves its result in filaElegida and elegida,
 * to be read once MostrarTabla has returned.
 */
#include "tools/tablas/TablasConsulta.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alignment/FicheroEje.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "project/BaseCodigos.h"
#include "project/Proyecto.h"

namespace {

constexpr int NUM_COLUMNAS_EJES = 8;
constexpr int NUM_COLUMNAS_RASANTES = 5;
constexpr int NUM_COLUMNAS_RESULTADOS = 9;
constexpr int COL_NOMBRE_RESULTADO = 5;
// The option lists of the library: 2 is a list whose text can also be typed.
constexpr int ESTILO_LISTA_EDITABLE = 2;

// A chainage as the table shows it, read back: lengths are differences of shown values.
double PkMostrado(double pk) {
  // Rounds by printing and parsing again, so a length agrees with the chainages beside it.
  // Chainages 10.0004 and 20.0006 show as 10.000 and 20.001 and give 10.001, while their raw
  // difference, 10.0002, would show as 10.000.
  return std::atof(TextoNumero("%0.3lf", pk).c_str());
}

// The row action of the axis and vertical alignment tables: the row is chosen, the list
// emptied (so the library checks nothing more) and the window closed as OK closes it.
template <typename T>
void ElegirFilaYCerrar(int fila, int* filaElegida, unsigned char* elegida,
                       CVectorBloques<T>* registros, CRejillaDll* rejilla) {
  *filaElegida = fila;
  *elegida = 1;
  // From here on the chosen row is only an index: the record itself is gone from memory, so
  // whoever needs it must look it up again by filaElegida.
  registros->Vaciar();
  rejilla->TerminarGrid();
}

}  // namespace

// ---- Axis -------------------------------------------------------------------------------

CTablaEjes::CTablaEjes(const char* ficheroEje) : CTablaRegistros(ficheroEje) {
  LeerRegistros();
  DefinirColumnas();
}

void CTablaEjes::LeerRegistros() {
  // Emptied first, so that a repeated call replaces the records instead of adding to them.
  registros.Vaciar();
  LeerRegistrosEjeEnVector(&registros, fichero);
  // Only the flag is cleared; filaElegida keeps its earlier value, so it means something only
  // while elegida is 1.
  elegida = 0;
}

void CTablaEjes::DefinirColumnas() {
  // One entry for each cell index of TextosFila, in the same order. tipoValor is 0 for the kind, a
  // text, and 1 for the numbers; decimales repeats the precision of the format used there.
  const struct {
    const char* titulo;
    int tipoValor;
    int decimales;
  } definicion[NUM_COLUMNAS_EJES] = {{ObtenerMensaje(0, 2, 67), 0, 0},
                                     {ObtenerMensaje(0, 1, 93), 1, 3},
                                     {"x", 1, 3},
                                     {"y", 1, 3},
                                     {ObtenerMensaje(0, 1, 94), 1, 4},
                                     {ObtenerMensaje(0, 2, 18), 1, 3},
                                     {ObtenerMensaje(0, 1, 59), 1, 3},
                                     {ObtenerMensaje(0, 1, 87), 1, 3}};
  for (const auto& c : definicion)
    columnas.Anadir(RegColumnaRejilla(c.titulo, 0, c.tipoValor, c.decimales, 0, 0, 1, 1));
}

void CTablaEjes::TextosFila(int i, std::string* celdas) {
  const RegElementoEje* e = registros.ObtenerElemento(i);
  // The parameter is tested before the radius because an element can have both. Parameter 50 with
  // radius 200 takes message 74, parameter 0 with radius 200 takes 73, and both at zero take 72.
  celdas[0] = e->parametro != 0 ? ObtenerMensaje(0, 9, 74)
              : e->radio != 0   ? ObtenerMensaje(0, 9, 73)
                                : ObtenerMensaje(0, 9, 72);
  celdas[1] = TextoNumero("%0.3lf", e->pk);
  celdas[2] = TextoNumero("%0.3lf", e->x);
  celdas[3] = TextoNumero("%0.3lf", e->y);
  // Converted only for the cell; the record keeps its own unit.
  celdas[4] = TextoNumero("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, e->azimut));
  celdas[5] = TextoNumero("%0.3lf", e->parametro);
  celdas[6] = TextoNumero("%0.3lf", e->radio);
  double longitud = 0.0;
  // The last element has no successor to measure to, so its length stays at zero.
  if (i + 1 < registros.ObtenerNumElementos())
    longitud = PkMostrado(registros.ObtenerElemento(i + 1)->pk) - PkMostrado(e->pk);
  celdas[7] = TextoNumero("%0.3lf", longitud);
}

void CTablaEjes::MostrarTabla(bool modo) {
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("EJES_ZQ");
  if (!FijarEstadoTeclado(&rejilla)) return;
  // In these tables button 5 gets a label only where EjecutarAccionFila is overridden.
  rejilla.ActivarBoton(5, ObtenerMensaje(0, 1, 20));
  // Searches go by column 1, the chainage, since column 0 holds the kind of element.
  rejilla.CampoBusqueda(1);
  EnviarCampos(&rejilla, columnas);
  const int n = registros.ObtenerNumElementos();
  // Grid row 0 is the heading and record i stands in grid row i + 1, so 12 records need 13 rows.
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS_EJES,
               [this](int i, std::string* celdas) { TextosFila(i, celdas); });
  // User actions arrive while this call runs, so the grid can be released only after it returns.
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

void CTablaEjes::EjecutarAccionFila(int fila, int accion) {
  if (accion == 0) ElegirFilaYCerrar(fila, &filaElegida, &elegida, &registros, &rejilla);
}

// ---- Vertical alignment -------------------------------------------------------------------

CTablaRasantes::CTablaRasantes(const char* ficheroRasante) : CTablaRegistros(ficheroRasante) {
  LeerRegistros();
  DefinirColumnas();
}

void CTablaRasantes::LeerRegistros() {
  registros.Vaciar();
  LeerListaVerticesRasante(&registros, fichero);
  // As with the axis, a new read withdraws an earlier choice.
  elegida = 0;
}

void CTablaRasantes::DefinirColumnas() {
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 93), 0, 1, 3, 0, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 44), 0, 1, 3, 0, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 59), 0, 1, 3, 0, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 2, 26), 0, 1, 4, 0, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 2, 27), 1, 1, 3, 0, 0, 1, 1));
}

void CTablaRasantes::MostrarTabla(bool modo) {
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("RASANTES_ZQ");
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.ActivarBoton(5, ObtenerMensaje(0, 1, 20));
  // Here the chainage is column 0, so the search uses that one.
  rejilla.CampoBusqueda(0);
  EnviarCampos(&rejilla, columnas);
  const int n = registros.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS_RASANTES, [this](int i, std::string* celdas) {
    const RegVerticeRasante* v = registros.ObtenerElemento(i);
    celdas[0] = TextoNumero("%0.3lf", v->pk);
    celdas[1] = TextoNumero("%0.3lf", v->cota);
    celdas[2] = TextoNumero("%0.3lf", v->parametro);
    // Metres with four decimals, whatever the display angle unit.
    celdas[3] = TextoNumero("%0.4lf", v->tangente);
    celdas[4] = TextoNumero("%0.3lf", v->quintoValor);
  });
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

void CTablaRasantes::FijarCelda(int fila, int columna, const char* texto) {
  RegVerticeRasante* v = RegistroDeFila(registros, fila);
  // A row without a record behind it is ignored.
  if (!v) return;
  // Pointers in column order, so the column number picks the field: column 3 with "12.5" sets
  // tangente to 12.5. The change stays in memory, and text that does not start with a number
  // becomes 0 through atof.
  double* campos[NUM_COLUMNAS_RASANTES] = {&v->pk, &v->cota, &v->parametro, &v->tangente,
                                           &v->quintoValor};
  if (columna >= 0 && columna < NUM_COLUMNAS_RASANTES) *campos[columna] = std::atof(texto);
}

void CTablaRasantes::AnadirFila() {
  // Braces set every number to zero, so a new row starts at 0.000 throughout.
  RegVerticeRasante vertice{};
  registros.Anadir(vertice);
}

void CTablaRasantes::EjecutarAccionFila(int fila, int accion) {
  if (accion == 0) ElegirFilaYCerrar(fila, &filaElegida, &elegida, &registros, &rejilla);
}

// ---- Stake-out results ----------------------------------------------------------------------

CTablaResultados::CTablaResultados(const char* ficheroResultados)
    : CTablaRegistros(ficheroResultados) {
  LeerRegistros();
  // Has to run before MostrarTabla, which hands the option text to the grid.
  CargarListaCodigos();
  DefinirColumnas();
}

void CTablaResultados::LeerRegistros() {
  registros.Vaciar();
  LeerFicheroResultados(&registros, fichero, nullptr, nullptr);
}

void CTablaResultados::CargarListaCodigos() {
  CVectorBloques<RegCodigo> codigos(128);
  char ruta[TAM_RUTA] = "";
  int cuenta = 0;
  // Without a database path the vector stays empty, and the option list is still composed from it.
  // The count is only needed for the call, as the vector knows its own size.
  if (ObtenerFicheroBaseCodigos(ruta)) LeerBaseCodigos(&cuenta, &codigos, ruta);
  ComponerListaCodigos(codigos);
}

void CTablaResultados::DefinirColumnas() {
  // The entry with tipoCelda 1 is the list cell; its position must stay equal to
  // COL_NOMBRE_RESULTADO, the column that MostrarTabla fills with options.
  const struct {
    const char* titulo;
    int tipoCelda;
    int tipoValor;
    int decimales;
  } definicion[NUM_COLUMNAS_RESULTADOS] = {{ObtenerMensaje(0, 9, 78), 0, 0, 0},
                                           {"Info", 0, 0, 0},
                                           {"x", 0, 1, 3},
                                           {"y", 0, 1, 3},
                                           {"z", 0, 1, 3},
                                           {ObtenerMensaje(0, 9, 75), 1, 0, 0},
                                           {"dX", 0, 1, 3},
                                           {"dY", 0, 1, 3},
                                           {"dZ", 0, 1, 3}};
  for (const auto& c : definicion)
    columnas.Anadir(RegColumnaRejilla(c.titulo, c.tipoCelda, c.tipoValor, c.decimales, 0, 0, 1, 1));
}

void CTablaResultados::MostrarTabla(bool modo) {
  rejilla.Cargar(this);
  rejilla.SetEtiqueta("RESULTADOS_ZQ");
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.RellenarCombos(COL_NOMBRE_RESULTADO, textoOpciones, ESTILO_LISTA_EDITABLE);
  rejilla.DeshabilitarBInsertar(1);
  rejilla.DeshabilitarBEliminar(1);
  rejilla.DeshabilitarBDeshacer(1);
  rejilla.DeshabilitarBBuscar(1);
  EnviarCampos(&rejilla, columnas);
  const int n = registros.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS_RESULTADOS, [this](int i, std::string* celdas) {
    const RegResultado* r = registros.ObtenerElemento(i);
    // The first operand is made a std::string so that + joins texts instead of adding to a char
    // pointer. A row from AnadirFila reads "0:0:0  0/0/0".
    celdas[0] = std::string(r->hora) + "  " + r->fecha;
    celdas[1] = r->comentario;
    celdas[2] = TextoNumero("%0.3lf", r->puntoMedido.X);
    celdas[3] = TextoNumero("%0.3lf", r->puntoMedido.Y);
    celdas[4] = TextoNumero("%0.3lf", r->puntoMedido.Z);
    celdas[5] = r->nombre;
    celdas[6] = TextoNumero("%0.3lf", r->diferencias.X);
    celdas[7] = TextoNumero("%0.3lf", r->diferencias.Y);
    celdas[8] = TextoNumero("%0.3lf", r->diferencias.Z);
  });
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

void CTablaResultados::AnadirFila() {
  RegResultado resultado{};
  // Time and date are texts, so they need a written zero value; the braces already clear the other
  // fields.
  std::snprintf(resultado.hora, sizeof resultado.hora, "0:0:0");
  std::snprintf(resultado.fecha, sizeof resultado.fecha, "0/0/0");
  registros.Anadir(resultado);
}
