// The binding of the grid library (Celdex): loaded from the program folder for one
// display of a table and handed the table object, one wrapper per entry. Each wrapper
// looks its entry up at every call and does nothing when the entry is missing or the
// library is not loaded; byte arguments go as the low byte of the caller's value.
#pragma once

#include "gridlib/InterfazRejilla.h"
#include "tools/tablas/BibliotecaDll.h"

class CRejillaDll : public CBibliotecaDll {
 public:
  // Loads the library and hands it the table (Iniciar). A library without Iniciar would
  // hold no table to report to: it counts as not loadable (error box (0,8,94)) and is
  // freed again, so that every later wrapper does nothing.
  void Cargar(CTablaRejilla* tabla);
  bool Liberar() { return CBibliotecaDll::Liberar(); }

  void Campos(const char* columnas);
  void RellenarCombos(int columna, char* opciones, int estilo);
  void NombreFichero(const char* nombre);
  void CampoBusqueda(int columna);
  void NumDeFilas(int filas);
  void RellenarGrid(int fila, int columna, const char* texto, const char* fuente);
  void ActualizarGrid();
  void ActualizarCelda(int fila, int columna, const char* texto, const char* fuente);
  void ActivarBoton(int mostrar, const char* titulo);
  void ActivarBotonN(int mostrar);
  void MostrarGrid(int soloVer);
  void TerminarGrid();
  void SetImagen(int activar);
  void HabilitarMenuElementosRep(int activar);
  void HabilitarMenuCoordenadasRep(int activar);
  void DeshabilitarBInsertar(int activar);
  void DeshabilitarBEliminar(int activar);
  void DeshabilitarBDeshacer(int activar);
  void DeshabilitarBBuscar(int activar);
  void HabilitarDlbClick(int activar);
  void SetEstadoTeclado(int estado);
  void DeshabilitarEdicionMultiple(int activar);
  void SetEtiqueta(const char* etiqueta);
  void MostrarUltimos(int activar);
  void NuevaOpcionMenuTitulo(const char* texto);
  void EliminarFila(const char* filas);

 private:
  // Calls the entry of that name, of type Fn, when there is one.
  template <typename Fn, typename... Args>
  void Llamar(const char* nombre, Args... args) {
    if (FARPROC entrada = ObtenerFuncion(nombre)) reinterpret_cast<Fn>(entrada)(args...);
  }
  void Byte(const char* nombre, int valor) {
    Llamar<interfaz_rejilla::FnByte>(nombre, static_cast<unsigned char>(valor & 0xFF));
  }
};
