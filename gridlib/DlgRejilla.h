// The table editor window (template 101) that MostrarGrid runs around the grid: the
// program's table in edit or view mode, the insert, delete, undo, search and row-action
// buttons, the title menu, the closing check and the editing of cells (begin and end of
// an edit, values checked and normalised by column, one edit over several rows,
// repeated values refused, undo of the last edit of a cell).
#pragma once

#include <string>
#include <vector>

#include "gridlib/BotonEtiqueta.h"
#include "gridlib/EstadoRejilla.h"
#include "gridlib/RejillaCeldex.h"
#include "gridlib/framework/DlgBase.h"
#include "instrument/BotonImagen.h"

constexpr COLORREF COLOR_FONDO_CELDAS = RGB(255, 255, 224);
constexpr COLORREF COLOR_NOMBRE_REPETIDO = 0x00EBCE87;
constexpr COLORREF COLOR_COORDENADA_REPETIDA = 0x0000A5FF;
constexpr COLORREF COLOR_TEXTO_ACCION = 0x00BB0000;
constexpr COLORREF COLOR_TEXTO_ACCION_DESHABILITADA = 0x00818181;

class CDlgRejilla : public celdex::CDlgBase {
 public:
  CDlgRejilla(bool modoVista, const RegOpcionesRejilla& opciones, CImageList* imagenes);
  ~CDlgRejilla() override;

  // ---- What the exports do on the open window ----
  // Runs the closing check; true when it passed (the window then ends).
  bool ComprobarCierre(bool avisar);
  void ActualizarCeldaVentana(int fila, int columna, const char* texto, bool fuentePropia);
  void AplicarCeldasDeLaLista();
  void EliminarFilas(const char* filas);
  void MarcarModificada() { modificada = true; }

  // ---- The buttons and the title menu ----
  void AlPulsarInsertar();
  void AlPulsarEliminar();
  void AlPulsarBuscar();
  void AlPulsarAccion();
  void AlPulsarAccion2();
  void AlPulsarDeshacer();
  void MarcarRepetidos(bool nombres, bool borrar);
  void AjustarColumnas();
  // A cell's text wider than its column widens the column (one hidden at zero width stays
  // hidden); a column never narrows here.
  void AnchoParaCelda(int columna);

  // ---- What tests read ----
  bool ModoVista() const { return modoVista; }
  bool Modificada() const { return modificada; }
  bool DuplicadoPendiente() const { return duplicadoPendiente; }
  const std::string& TextoBusqueda() const { return textoBusqueda; }
  CRejillaCeldex& Rejilla() { return rejilla; }
  // The focus row and the column widths when the window was destroyed (the layout saved).
  int FilaFocoFinal() const { return filaFocoFinal; }
  const std::vector<int>& AnchosFinales() const { return anchosFinales; }
  CBotonEtiqueta& BotonAccion() { return botonAccion; }

  // The text of a cell in view mode (the grid's call-back).
  static BOOL TextoCeldaVistaRejilla(GV_DISPINFO* info, LPARAM dato);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  // Rows added by the insert button in this display (by grid row).
  bool FilaInsertada(int fila) const;
  void ColocarControles();
  void PrepararRejilla();
  void AbrirEnFila();
  void MostrarLetrasCeldas();
  void CargarBotones();
  // The column's kind, options, alignment and read-only state on the cell.
  void PrepararCelda(int fila, int columna);
  // Every colour cell back to a plain cell (see OnDestroy).
  void QuitarCeldasColor();
  void AplicarRegistro(const struct RegCeldaRejilla& registro);
  // Removes grid row `fila` and tells the table (when it has rows); false when the grid
  // has no such row to remove.
  bool QuitarFila(int fila);
  // The text of each cell of the row, for the repeated-values checks.
  std::string TextoRejilla(int fila, int columna);

  // ---- Editing ----
  void AlTocar(int fila, int columna);
  void AlTocarDosVeces(int fila, int columna);
  void AlEmpezarEdicion(int fila, int columna);
  void AlTerminarEdicion(int fila, int columna);
  void AplicarEdicion(int fila, int columna, const std::string& texto);
  // True when the focus cell's text repeats another row's in a column without repeats.
  bool ComprobarRepetido();
  void PasoTeclado(int fila, int columna);

  static void MostrarMenuTitulo(void* contexto, void* parametro, RegElementoVentana*);
  static void EjecutarComando(void* contexto, void* parametro, RegEntradaMenu*);

  bool modoVista;
  RegOpcionesRejilla opciones;
  CImageList* imagenes;
  bool modificada = false;
  bool duplicadoPendiente = false;
  std::string mensajeDuplicado;
  std::string textoBusqueda;
  std::string nombreColumnaBusqueda;
  std::string mensajeRechazo;
  std::vector<bool> insertadas;
  int filaFocoFinal = -1;
  std::vector<int> anchosFinales;
  CRejillaCeldex rejilla;
  CBotonImagen botonInsertar;
  CBotonImagen botonEliminar;
  CBotonImagen botonDeshacer;
  CBotonImagen botonBuscar;
  CBotonEtiqueta botonAccion;
  CBotonImagen botonAccion2;
};
