// CDlgProgresoDibujo: the project drawing job. A screen that shows the project in a map
// view builds one, gives it the view and the list of items to draw, and runs it: a small
// modal progress window (template 469) opens, a worker reads the project's component
// files and adds the entities to the view's layers, and the window closes itself at the
// next timer tick after the worker has finished. The host then lays out and regenerates
// its view and reads back the results it needs (the last profile point, the last
// cross-section point, the alignment's end).
//
//   CDlgProgresoDibujo trabajo;
//   CVectorBloques<int> elementos(128);
//   elementos.Anadir(DIBUJO_EJE);
//   trabajo.Ejecutar(&vista, elementos, "");
//   vista.PrepararVista();
//   vista.Regenerar();
//
// The window cannot be cancelled: it closes only when the drawing has finished, with
// result 1. The worker changes the window's text and bar by messages only. The global
// station name and current cross-section file are copied when the job starts, so that a
// screen changing them meanwhile does not change the drawing.
//
// A profile host keeps the job (on the heap) and hands it to the view's drawing-factor
// button: the button deletes the view's entities and runs DibujarProyecto again on the
// user-interface thread, without a window.
//
// Ejecutar may be called from a worker (the full-screen view's action): the window then
// runs on the user-interface thread while that worker waits.
#pragma once

#include <atomic>
#include <string>

#include "cartography/wms/EleccionWMS.h"
#include "core/VectorBloques.h"
#include "planview/CapaCodigo.h"
#include "planview/dibujo/CapasDibujo.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPuntos.h"

// The item codes of a drawing job's list. Any other value draws nothing.
enum ELEMENTO_DIBUJO_PROYECTO {
  DIBUJO_PUNTOS = 0,
  DIBUJO_BASES = 1,
  DIBUJO_EJE = 2,
  DIBUJO_DXF = 3,
  DIBUJO_TRANSVERSALES = 4,   // with 2 and 14: the sections of the current cross-section file
  DIBUJO_LINEAS_CODIGO = 6,   // with 0: the code lines
  DIBUJO_LINEAS_SECCION = 7,  // with 2: lines at the job's sections or chainages
  DIBUJO_SUPERFICIE = 8,
  DIBUJO_PERFIL_LONGITUDINAL = 9,
  DIBUJO_PERALTES = 10,
  DIBUJO_IMAGENES = 11,
  DIBUJO_PERFIL_SUPERFICIE = 12,
  DIBUJO_RASANTE = 13,
  DIBUJO_PUNTOS_TRANSVERSALES = 14,
  DIBUJO_PUNTOS_PERFIL = 16,  // with 0: the surveyed profile points
  DIBUJO_SHAPES = 17,
  DIBUJO_WMS = 18,
};

// A result not set: X, Y and Z of a point the drawing did not find.
constexpr double VALOR_DIBUJO_NULO = -99999999.0;
// The timer that closes the window, and its period (ms).
constexpr UINT_PTR TEMPORIZADOR_PROGRESO_DIBUJO = 10000;
constexpr UINT PERIODO_PROGRESO_DIBUJO_MS = 500;
// The worker's wait before it starts drawing (ms): the window shows first.
constexpr DWORD ESPERA_HILO_DIBUJO_MS = 500;

class CDlgProgresoDibujo : public CDialog, public CTrabajoDibujoMapa {
 public:
  explicit CDlgProgresoDibujo(CWnd* padre = nullptr);
  ~CDlgProgresoDibujo() override;
  CDlgProgresoDibujo(const CDlgProgresoDibujo&) = delete;
  CDlgProgresoDibujo& operator=(const CDlgProgresoDibujo&) = delete;

  // Appends the items to the job's list, keeps the name and runs the window until the
  // drawing has finished; the window's result (1). A job runs once through Ejecutar.
  int Ejecutar(CVistaMapa* vista, const CVectorBloques<int>& elementos, const char* nombre);
  // The first step of Ejecutar alone: the view, the items appended, the name. A job so
  // prepared draws through DibujarProyecto without a window.
  void Preparar(CVistaMapa* vista, const CVectorBloques<int>& elementos, const char* nombre);
  // The cross-section file and the two offsets (metres) of the section lines (item 7).
  void FijarSecciones(const char* fichero, double desplazamientoIzquierdo,
                      double desplazamientoDerecho);
  // The WMS choice item 18 draws instead of the stored one (a screen's choice not yet
  // stored); null: the stored one. The choice is copied.
  void FijarEleccionWMS(const RegEleccionWMS* eleccion);
  // Adds the view's drawing-factor button (before MostrarBarra) with this job as its
  // data word. A host wires the button through here: the button reads its data word as a
  // CTrabajoDibujoMapa*, which is not the job's own address.
  void AnadirBotonFactor(CVistaMapa& vista);
  // Draws every item of the list into the view on the calling thread. Run directly (the
  // factor button) it first takes its own copy of the station name and cross-section
  // file, and touches no control.
  void DibujarProyecto() override;

  void ObtenerPuntoPerfil(double* x, double* y, double* z, double* pkFinal) const;
  void ObtenerPuntoResultado(double* x, double* y, double* z) const;
  void ObtenerFinEje(double* x, double* y, double* z, double* pk) const;
  bool IncluyeLineasCodigo() const { return Incluye(DIBUJO_LINEAS_CODIGO); }
  bool IncluyeTransversales() const { return Incluye(DIBUJO_TRANSVERSALES); }
  bool IncluyePuntosPerfil() const { return Incluye(DIBUJO_PUNTOS_PERFIL); }
  // Item 7 listed and either the cross-section file exists or chainages were appended.
  bool IncluyeLineasSeccion() const;

  const char* ObtenerNombre() const { return nombre_; }
  int ObtenerResultado() const { return resultado_.load(); }
  bool EstaTerminado() const { return terminado_.load() != 0; }
  CVistaMapa* ObtenerVista() const { return vista_; }
  const CVectorBloques<int>& Elementos() const { return elementos_; }
  // The window's text as the data exchange last put it.
  const CString& ObtenerTexto() const { return texto_; }

  // Chainages of the section lines when no cross-section file is given; hosts append
  // to it before Ejecutar.
  CVectorBloques<double> pks;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnTimer(UINT_PTR id) override;

 private:
  // The worker: waits, draws, then sets the result and the finished flag in that order.
  static UINT HiloDibujo(void* trabajo);

  bool Incluye(int codigo) const;
  // The station name and current cross-section file at this moment.
  void TomarInstantanea();
  // The loop over the items, with the copy taken.
  void DibujarElementos();
  void DibujarElemento(int codigo);

  // Progress, only while the job's window is up: the text of control 1472, the bar's
  // range 0..n (position 0) and its position.
  void MostrarTexto(const char* texto);
  void MostrarMensaje(int fichero, int grupo, int indice);
  void FijarRango(int n);
  void FijarPosicion(int i);
  bool HayVentana() const { return ventanaActiva_.load(); }

  // The items (each in a file of its own kind: plan, profiles, cartography). A false
  // result ends the whole drawing.
  void DibujarPuntos();
  void DibujarPuntosPerfil(CVectorBloques<RegPunto>& puntos);
  void DibujarBases();
  void DibujarEje();
  bool DibujarPuntosTransversales();
  bool DibujarPerfilLongitudinal();
  bool DibujarPeraltes();
  void DibujarPerfilSuperficie();
  void DibujarRasante();
  void DibujarImagenes();
  void DibujarDXF();
  void DibujarShapes();
  void DibujarWMS();
  void DibujarSuperficie();

  // Parts of the alignment item: the sections of a file, from the first vertex less one
  // widening to the last plus the other, into a layer; lines at the job's chainages.
  void DibujarSeccionesFichero(const char* fichero, int n, RegElementoEje* registros,
                               CAPA_DIBUJO destino, int color, double ensancheIzquierdo,
                               double ensancheDerecho);
  void DibujarLineasSeccionPks(int n, RegElementoEje* registros);
  // The segments of every line of the code-line layers into the layer destino (null: each
  // layer's own drawing layer), in the layer's colour; the layers are released.
  void DibujarLineasCapas(CVectorBloques<RegCapaCodigo>* capas, const char* destino);

  CString texto_;
  CProgressCtrl progreso_;
  CVistaMapa* vista_ = nullptr;
  CVectorBloques<int> elementos_{128};
  char nombre_[260] = "";
  char ficheroSecciones_[260] = "";
  double desplazamientoIzquierdo_ = 0.0;
  double desplazamientoDerecho_ = 0.0;
  double perfilX_ = VALOR_DIBUJO_NULO, perfilY_ = VALOR_DIBUJO_NULO, perfilZ_ = VALOR_DIBUJO_NULO;
  double pkFinalPerfil_ = 0.0;
  double resultadoX_ = VALOR_DIBUJO_NULO, resultadoY_ = VALOR_DIBUJO_NULO,
         resultadoZ_ = VALOR_DIBUJO_NULO;
  double finEjeX_ = VALOR_DIBUJO_NULO, finEjeY_ = VALOR_DIBUJO_NULO, finEjeZ_ = VALOR_DIBUJO_NULO;
  double finEjePk_ = 0.0;
  std::atomic<int> terminado_{0};
  std::atomic<int> resultado_{2};
  // Set while the window is up, for the worker's progress.
  std::atomic<bool> ventanaActiva_{false};
  // The drawing factor of the profile items, read from the view when the drawing starts.
  int factor_ = 1;
  // The cross-section code of the configuration read when the drawing starts.
  std::string codigoTransversal_;
  // Set by an item whose failure ends the whole drawing.
  bool terminarDibujo_ = false;
  // The copies taken when the job starts.
  std::string nombreEstacion_;
  std::string ficheroTransversales_;
  bool conEleccionWMS_ = false;
  RegEleccionWMS eleccionWMS_{};
  // Progress position last sent, so that the bar is moved only when it shows a change.
  int rango_ = 0;
  int ultimaPosicion_ = -1;
};
