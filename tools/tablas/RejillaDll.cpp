/*
 * Passes a table's requests on to the grid library, finding each library function by its name as
 * text. Cargar has to come first: it loads the library and gives it the table, and until that has
 * succeeded the wrappers have nothing to call. The wrappers keep no state of their own; they pair
 * an entry name with a function type from interfaz_rejilla. The cast to that type is unchecked, so
 * name, type and arguments must agree with the library, and a misspelt name shows up merely as a
 * call without effect.
 */
#include "tools/tablas/RejillaDll.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"

namespace ir = interfaz_rejilla;

// The module's file in the program folder ("Celdex.so" on this system).
constexpr const char* kBibliotecaRejilla = "Celdex.dll";

void CRejillaDll::Cargar(CTablaRejilla* tabla) {
  if (!CBibliotecaDll::Cargar(kBibliotecaRejilla)) return;
  FARPROC iniciar = ObtenerFuncion("Iniciar");
  if (!iniciar) {
    MostrarMensajeError(ObtenerMensaje(0, 8, 94));
    CBibliotecaDll::Liberar();
    return;
  }
  // The table goes over as a bare pointer, so it must outlive the library's use of it.
  // CTablaCodigos, for one, holds its CRejillaDll as a member and calls Liberar once the display
  // has ended.
  reinterpret_cast<ir::FnIniciar>(iniciar)(tabla);
}

void CRejillaDll::Campos(const char* columnas) {
  Llamar<ir::FnTexto>("Campos", columnas);
}
void CRejillaDll::RellenarCombos(int columna, char* opciones, int estilo) {
  Llamar<ir::FnRellenarCombos>("RellenarCombos", columna, opciones, estilo);
}
void CRejillaDll::NombreFichero(const char* nombre) {
  Llamar<ir::FnTexto>("NombreFichero", nombre);
}
void CRejillaDll::CampoBusqueda(int columna) {
  Llamar<ir::FnEntero>("CampoBusqueda", columna);
}
void CRejillaDll::NumDeFilas(int filas) {
  Llamar<ir::FnNumDeFilas>("NumDeFilas", filas);
}
void CRejillaDll::RellenarGrid(int fila, int columna, const char* texto, const char* fuente) {
  Llamar<ir::FnCelda>("RellenarGrid", fila, columna, texto, fuente);
}
void CRejillaDll::ActualizarGrid() {
  Llamar<ir::FnNada>("ActualizarGrid");
}
// The tables pass the record index plus one as fila: record 0 is grid row 1.
void CRejillaDll::ActualizarCelda(int fila, int columna, const char* texto, const char* fuente) {
  Llamar<ir::FnCelda>("ActualizarCelda", fila, columna, texto, fuente);
}
void CRejillaDll::ActivarBoton(int mostrar, const char* titulo) {
  Llamar<ir::FnActivarBoton>("ActivarBoton", mostrar, titulo);
}
void CRejillaDll::ActivarBotonN(int mostrar) {
  Llamar<ir::FnEntero>("ActivarBotonN", mostrar);
}
void CRejillaDll::MostrarGrid(int soloVer) {
  // Byte keeps the low eight bits: true arrives as 1, while 256 would arrive as 0.
  Byte("MostrarGrid", soloVer);
}
void CRejillaDll::TerminarGrid() {
  Llamar<ir::FnTerminarGrid>("TerminarGrid");
}
void CRejillaDll::SetImagen(int activar) {
  Byte("SetImagen", activar);
}
void CRejillaDll::HabilitarMenuElementosRep(int activar) {
  Byte("HabilitarMenuElementosRep", activar);
}
void CRejillaDll::HabilitarMenuCoordenadasRep(int activar) {
  Byte("HabilitarMenuCoordenadasRep", activar);
}
void CRejillaDll::DeshabilitarBInsertar(int activar) {
  Byte("DeshabilitarBInsertar", activar);
}
void CRejillaDll::DeshabilitarBEliminar(int activar) {
  Byte("DeshabilitarBEliminar", activar);
}
void CRejillaDll::DeshabilitarBDeshacer(int activar) {
  Byte("DeshabilitarBDeshacer", activar);
}
void CRejillaDll::DeshabilitarBBuscar(int activar) {
  Byte("DeshabilitarBBuscar", activar);
}
void CRejillaDll::HabilitarDlbClick(int activar) {
  Byte("HabilitarDlbClick", activar);
}
void CRejillaDll::SetEstadoTeclado(int estado) {
  Llamar<ir::FnEntero>("SetEstadoTeclado", estado);
}
void CRejillaDll::DeshabilitarEdicionMultiple(int activar) {
  Byte("DeshabilitarEdicionMultiple", activar);
}
void CRejillaDll::SetEtiqueta(const char* etiqueta) {
  Llamar<ir::FnTexto>("SetEtiqueta", etiqueta);
}
void CRejillaDll::MostrarUltimos(int activar) {
  Byte("MostrarUltimos", activar);
}
void CRejillaDll::NuevaOpcionMenuTitulo(const char* texto) {
  Llamar<ir::FnTexto>("NuevaOpcionMenuTitulo", texto);
}
void CRejillaDll::EliminarFila(const char* filas) {
  Llamar<ir::FnTexto>("EliminarFila", filas);
}
