// The cross-section view (IDD 568): the sections of the current cross-section file
// (g_RutaTransversalActual) one at a time, drawn in the section plane (offset across,
// elevation up) with the sections that the project's other cross-section files have at the
// same chainage, each in its colour. The bar steps to the previous and next section (also
// the left and right arrow keys) and, where allowed, to the next cross-section file; the
// title-bar menu edits the shown section in the cross-section table or jumps to a typed
// chainage; the pick tool takes the nearest vertex of the side tapped, whose code, offset
// and section chainage are what the opener reads after OK:
//
//   CDlgVistaSeccionReplanteo vista;           // indexes the files, reads the current one
//   vista.FijarPkPedido(pk);                   // optional: the section to open on
//   vista.PermitirCambioFichero(false);        // optional
//   if (vista.DoModal() == IDOK && !vista.CodigoSeleccionado().IsEmpty()) ...
//
// The view is prepared half a second after the screen opens; until then the screen is
// busy and ignores OK, Cancel, the bar and the keys. An edited section is written back only
// when the table was accepted with a change: the whole file, sorted by chainage then offset
// and replaced atomically, every number with as many decimals as it had (three at least),
// then the file's index rebuilt; a write that fails leaves the file, its index and the
// view as they were.
#pragma once

#include <functional>

#include "core/RegCadena.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "instrument/HilosPantalla.h"
#include "planview/mapa/VistaMapa.h"
#include "roadmodel/ConjuntoTransversales.h"

// The bar's own buttons: previous and next section, next cross-section file.
constexpr int BMP_SECCION_ANTERIOR = 669, BMP_SECCION_ANTERIOR_PULSADO = 668;
constexpr int BMP_SECCION_SIGUIENTE = 667, BMP_SECCION_SIGUIENTE_PULSADO = 666;
constexpr int BMP_FICHERO_SIGUIENTE = 875, BMP_FICHERO_SIGUIENTE_PULSADO = 873;
// The wait before the view is prepared (ms): the screen shows first.
constexpr DWORD ESPERA_PREPARAR_VISTA_SECCION_MS = 500;
// CambiarSeccion's directions.
constexpr int SECCION_ANTERIOR = 0, SECCION_SIGUIENTE = 1, SECCION_EN_PK = 2;

// The section editor: shows the vertices of one section for editing and leaves them as
// the user left them; 1 when the user accepted, 0 when he cancelled (the caller then
// keeps the section as it was). The default is the cross-section table, and the program
// leaves it so; only tests put their own.
using EditorSeccionTransversal = int (*)(CVectorBloques<RegPuntoTransversal>* seccion);
void FijarEditorSeccionTransversal(EditorSeccionTransversal editor);

class CDlgVistaSeccionReplanteo : public CDlgBase {
 public:
  explicit CDlgVistaSeccionReplanteo(CWnd* padre = nullptr);
  ~CDlgVistaSeccionReplanteo() override;

  // Inputs, before the run: the section to open on (-99999999: none), and whether the bar
  // offers the next cross-section file.
  void FijarPkPedido(double pk) { pkPedido_ = pk; }
  void PermitirCambioFichero(bool permitir) { cambioFichero_ = permitir ? 1 : 0; }

  // Outputs after OK: the vertex picked last (code, offset "%0.3lf") and its section's
  // chainage ("%0.3lf"); all empty when none was picked.
  const CString& CodigoSeleccionado() const { return codigo_; }
  const CString& DesplazamientoSeleccionado() const { return desplazamiento_; }
  const CString& PkSeleccionado() const { return pkSeleccion_; }

  // ---- Operations ----
  // The indices of the section at exactly pk in the working list; 0 (absent) when none.
  int CalcularIndicesSeccion(double pk);
  // Previous (0), next (1) or the given chainage (2) made current; 0 after the error box
  // at the first or last section.
  int CambiarSeccion(double pk, int direccion);
  // The working list copied into the set, then the section at pk made current.
  void SeleccionarSeccion(double pk);
  // The index of the vertex of the current section nearest the picked offset x on its
  // side (the axis vertex at 0); -1 when the section is absent or the side has none.
  int BuscarVerticeCercano(double x) const;
  void DibujarSeccion();
  void EditarSeccion();
  void IrAPk();
  // Whether a dialog point moved 22 pixels up lies in the view's client area: true with
  // the point left moved; false with it restored.
  bool PuntoEnVista(CPoint* punto);

  // ---- What tests read ----
  double PkActual() const { return pkActual_; }
  bool Ocupado() const { return ocupado_.load(); }
  bool SeccionPresente() const { return presente_; }
  int IndiceEje() const { return eje_; }
  int IndicePrimero() const { return primero_; }
  int IndiceUltimo() const { return ultimo_; }
  const CVectorBloques<RegPuntoTransversal>& Vertices() const { return trabajo_; }
  const CString& TextoInformacion() const { return informacion_; }
  CVistaMapa& Vista() { return vista_; }

  // The bar's actions (object: the screen).
  static void AlPulsarSeccionAnterior(void* pantalla, void* dato);
  static void AlPulsarSeccionSiguiente(void* pantalla, void* dato);
  static void AlPulsarFicheroSiguiente(void* pantalla, void* dato);
  // The view's pick action (dato: the screen).
  static void AlSeleccionarPunto(CVistaMapa* vista, void* dato);

  BOOL PreTranslateMessage(MSG* mensaje) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void HiloPrepararVista();
  void PrepararVista();
  void MostrarMenuVista();
  void SeccionAnterior();
  void SeccionSiguiente();
  void FicheroSiguiente();
  void SeleccionarPunto();
  // The working list takes the set's vertices.
  void CargarTrabajo(const CConjuntoTransversales& origen);
  // The layers of the other files' sections at the current chainage.
  void DibujarOtrosFicheros();
  // The layers of the view, deleted before the screen ends.
  void BorrarCapas();
  // The working list with the edited section in place of first..last, sorted, written to
  // the current file and indexed; 0 after the error box, with nothing changed.
  int GrabarSeccionEditada(const CVectorBloques<RegPuntoTransversal>& seccion);

  // The view first: the workers (hilos_, last) end before it goes.
  CVistaMapa vista_;
  CVectorBloques<RegPuntoTransversal> trabajo_{128};
  CConjuntoTransversales conjunto_;
  int eje_ = 0;
  int primero_ = 0;
  int ultimo_ = 0;
  bool presente_ = false;
  double pkActual_ = 0.0;
  double pkPedido_ = -99999999.0;
  CRect rectInformacion_;
  std::atomic<bool> ocupado_{false};
  CString informacion_;
  CVectorBloques<RegCadena> ficheros_{128};
  int cambioFichero_ = 1;
  CString codigo_;
  CString desplazamiento_;
  CString pkSeleccion_;
  CHilosPantalla hilos_;
};

// Runs the view modally for the road screens' ">>": at the chainage (1e8: none), with or
// without the next-file button, the pick into *seleccion after OK; the modal result.
struct RegSeleccionSeccion;
int AbrirVistaSeccionReplanteo(double pk, bool cambiarFichero, RegSeleccionSeccion* seleccion);
