// "Edición de Ejes": the screen on which the surveyor builds or corrects the project's
// horizontal alignment element by element. The alignment editor (alignment/EditorEje.h)
// does the work; the screen is its view: seven edit fields (chainage, start X and Y, start
// azimuth in the display angle unit, clothoid parameter, radius, length), the navigation
// buttons, delete and search, and OK (confirm, offer to save, close) and Cancel.
//
// The screen writes into its fields itself: those writes are no typing, so they change
// nothing; a text typed is taken when it differs in number from what the element holds.
#pragma once

#include "alignment/EditorEje.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"

// The element search screen "Búsqueda de Elemento" until it is built: run modally on the
// file with the list kind (1: alignment elements); its end code, -1000 when an element was
// chosen (its index then in *elegido). With none set nothing is ever chosen.
using PantallaBusquedaElemento = int (*)(const char* fichero, int tipoLista, int* elegido);
void FijarPantallaBusquedaElemento(PantallaBusquedaElemento pantalla);
PantallaBusquedaElemento ObtenerPantallaBusquedaElemento();
// The end code of the search screen when an element was chosen.
constexpr int BUSQUEDA_ELEMENTO_ELEGIDO = -1000;

// Opening modes.
constexpr int EDICION_EJE_NUEVO = 1;          // a new alignment
constexpr int EDICION_EJE_EN_INDICE = 2;      // edit at the index given (-1: the last record)
constexpr int EDICION_EJE_DESDE_PRIMERO = 3;  // edit from the first element

class CDlgEdicionEjes : public CDlgBase, public CEditorEje {
 public:
  explicit CDlgEdicionEjes(CWnd* padre = nullptr);

  // Before the screen is shown.
  void FijarFichero(const char* ruta);
  void FijarIndice(int i) { indiceActual = i; }
  void FijarModo(int modo) { modoApertura = modo; }

  const char* Fichero() const { return fichero; }
  int IndiceActual() const { return indiceActual; }
  int ModoApertura() const { return modoApertura; }
  CEje& Registros() { return registros; }

  // AsignarEje, then the current index selected.
  virtual void IniciarEditor(CEje* nuevo);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // ---- The editor's view ----
  void MostrarTipo(int activo, const char* texto) override;
  void MostrarPk(int activo, const char* texto) override;
  void MostrarX(int activo, const char* texto) override;
  void MostrarY(int activo, const char* texto) override;
  void MostrarAzimut(int activo, const char* texto) override;
  void MostrarRadio(int activo, const char* texto) override;
  void MostrarParametro(int activo, const char* texto) override;
  void MostrarLongitud(int activo, const char* texto) override;
  void ElementoDividido(int indice) override;
  void NotificarReservada1() override {}
  void LimpiarCampos() override;
  void MostrarElemento(int i) override;
  void NotificarReservada2() override {}
  void MostrarError(const char* texto) override;
  void Refrescar() override;

 private:
  // The alignment file into the records; a damaged or unreadable file is reported once the
  // screen runs, and the alignment marked as read in part.
  void LeerFichero();
  // Element i current: selected, its fields enabled by its mask, the buttons updated.
  void IrA(int i);
  void Siguiente();
  void Anterior();
  void Ultimo();
  void Primero();
  void Borrar();
  void Buscar();
  // The hidden button: index 0, only ">" and "Cancelar" enabled.
  void ReiniciarBotones();
  void ActualizarBotones();
  void HabilitarNavegacion(bool activa);
  // The fields checked and the element confirmed with the length typed; true when done.
  bool Confirmar();
  // A text typed into a field, handed to the editor's setter.
  void TextoCambiado(int id);
  // Writes the field (a write of the screen's own, not typing) and enables it or not.
  void Escribir(int id, const char* texto);
  void Campo(int id, int activo, const char* texto);
  void CampoAzimut(int activo, const char* gons);

  char fichero[256] = "";
  int indiceActual = -1;
  int modoApertura = EDICION_EJE_EN_INDICE;
  CEje registros;
  CBotonImagen botonBorrar;
  CBotonImagen botonBuscar;
  int escribiendo = 0;             // > 0 while the screen writes into its own fields
  bool comprobandoCampos = false;  // DoDataExchange checks the fields (a confirmation)
  int lineaAviso = -1;             // a reading failure still to be told (see LeerFichero); -1 none
};

// Opening from the menus: the screen on the alignment file, at its last record (a file
// with records) or for a new alignment (none); the modal result.
intptr_t EditarEje(CWnd* padre, const char* fichero);
