// CVistaMapa: the map view control. A child window of a screen (a custom control of the
// screen's template, attached to the object by the screen's data exchange) that shows the
// cartography entities in plan, in named layers, with a button bar along its top edge, a
// 20-pixel strip along its bottom edge for the scale bar (while the scale-bar layer is
// visible), the stylus tools (zoom window, pan, pick, identify, segment, measure), the
// position marker with heading-up, the north arrow and the grid.
//
// A host sets a view up in this order:
//
//   vista.FijarPosicionVentana(0, 22); vista.FijarTamanoVentana(240, 299);  // optional
//   DDX_Control(dx, IDC_VISTA, vista);           // attachment: Inicializar runs
//   vista.AnadirEntidad("capa", new CPuntoMapa(p));                         // the layers
//   vista.FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), true);       // scale bar
//   vista.CrearBotonesBarra();                   // and/or AnadirBotonBarra, SinBarraMedicion
//   vista.FijarAccionSeleccion(AlElegir, this, 1);
//   vista.MostrarBarra();
//   vista.PrepararVista();
//   vista.Regenerar();                           // until here only the background shows
//
// Scales are pixels per metre; the scale denominator N (1 : N) is the window's height in
// metres over the drawing area's physical height in metres (a physical height of 0 counts
// as 1 metre, as the scale bar counts it), kept within [0.001, 100000000] by the zooms.
// Rotations are gon and turn the map counter-clockwise on the screen.
//
// Buttons screens add (AnadirBotonBarra before MostrarBarra): the bitmap ids are the BMP_*
// constants of BarraComandosMapa.h and the actions the view's AlPulsar* below, with the
// view as object; the drawing-factor button takes the screen's drawing job (a
// CTrabajoDibujoMapa) as its data word. Callbacks of the view (pick, segment, measuring
// start and end) are AccionVistaMapa: (view, the data the host registered). What the view
// asks of other parts of the program (the DXF and shapefile loaders, the drawing-factor
// screen) are the settable entries of EntradasVistaMapa.h.
//
// Threads. The view belongs to the user-interface thread. A worker may fill it (the
// drawing job, the action of the full-screen view): the host calls IniciarLlenado on the
// user-interface thread before it starts the worker, and the worker calls TerminarLlenado
// when it has added its last entity. Meanwhile a paint shows the view's last image and
// the stylus and the bar are ignored, so nothing but the worker reads the layers. The
// worker adds entities (AnadirEntidad, AsegurarCapa, the polylines' vertices) directly;
// every operation that draws or lays out (PrepararVista, Regenerar, Refrescar,
// MostrarBarra, the zooms, the marker, the measurement) called from a worker runs on the
// user-interface thread while the worker waits.
#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>

#include "cartography/BarraEscalaMapa.h"
#include "cartography/EntidadesVistaMapa.h"
#include "cartography/HistorialVistas.h"
#include "cartography/InfoEntidad.h"
#include "cartography/VistaMapaBase.h"
#include "core/VectorBloques.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "planview/mapa/SuperficieMapa.h"
#include "platform/ui/afxwin.h"

class CProgressCtrl;

// The tool of the stylus in the drawing area; any other value (a host uses 0): no tool.
enum MODO_VISTA_MAPA {
  MODO_VISTA_NINGUNO = 0,
  MODO_VENTANA_ZOOM = 3,   // drag a rectangle, the view zooms to it
  MODO_DESPLAZAMIENTO = 4, // drag the map
  MODO_SELECCION = 8,      // pick a point for the host
  MODO_INFORMACION = 9,    // identify the nearest entity
  MODO_SEGMENTO = 10,      // drag a line for the host
  MODO_MEDICION = 11,      // measure
};

// Zones of a client point (ZonaDePunto).
enum ZONA_VISTA_MAPA { ZONA_FUERA = 0, ZONA_BARRA = 1, ZONA_DIBUJO = 2, ZONA_FRANJA = 3 };

// The scale of a view not yet fitted (pixels per metre).
constexpr double ESCALA_SIN_FIJAR = -1000000.0;
// Limits of the scale denominator N.
constexpr double DENOMINADOR_MINIMO = 0.001;
constexpr double DENOMINADOR_MAXIMO = 100000000.0;
// Pixels of the bottom strip of the scale bar.
constexpr int ALTO_FRANJA_ESCALA = 20;
// Views kept by the history of previous views.
constexpr int CAPACIDAD_HISTORIAL_VISTAS = 10;
// A redraw expected to take longer than this shows the progress bar (ms).
constexpr int ESPERA_CON_PROGRESO_MS = 3000;
// A tap finds an entity whose point lies within this many pixels in x and in y.
constexpr int RADIO_BUSQUEDA_PIXELES = 10;

class CVistaMapa;
// A callback of the view: (view, the data the host registered).
using AccionVistaMapa = void (*)(CVistaMapa* vista, void* dato);

// A layer name of a list of names (BuscarEntidadCercana).
struct RegNombreCapa {
  char nombre[TAM_NOMBRE_CAPA_MAPA];
};

// The view kept between screens (GuardarEstadoVista / RestaurarEstadoVista).
struct RegEstadoVistaMapa {
  double escala = ESCALA_SIN_FIJAR;
  RegExtension ventana;
  int factorDibujo = 5;
  int altoFranja = 0;
};
extern RegEstadoVistaMapa g_EstadoVistaMapa;

// The project drawing behind a view (the drawing job): the factor button deletes the
// view's entities and has it draw the project again, on the user-interface thread.
class CTrabajoDibujoMapa {
 public:
  virtual ~CTrabajoDibujoMapa() = default;
  // Draws every item of the job into its view; reads the view's drawing factor.
  virtual void DibujarProyecto() = 0;
};

class CVistaMapa : public CWnd, public CVistaMapaBase {
 public:
  CVistaMapa();
  ~CVistaMapa() override;

  // ---- Set-up ----
  // Where the control goes in its parent at attachment; -1, -1: where the template puts it.
  void FijarPosicionVentana(int x, int y);
  // The client size used from attachment on; -1, -1: the window's own.
  void FijarTamanoVentana(int ancho, int alto);
  // Run once at attachment: surfaces, scale bar, history, the scale-bar layer, the mode,
  // the remembered visibility.
  void Inicializar();
  // After the bar's layout and after a change of the scale-bar layer: the first-draw flag
  // set, the drawing and overlay surfaces made anew for the drawing area and cleared, the
  // physical size computed, the remembered visibility applied.
  void PrepararVista();

  // ---- View parameters ----
  COLORREF ObtenerColorFondo() const override { return colorFondo_; }
  COLORREF ObtenerColorPrimerPlano() const override { return colorPrimerPlano_; }
  // Also sets the foreground to the background's complement.
  void FijarColorFondo(COLORREF color);
  double ObtenerEscala() const { return escala_; }
  void FijarEscala(double escala) { escala_ = escala; }
  void ObtenerVentana(RegExtension& ventana) const override { ventana = ventana_; }
  void FijarVentana(const RegExtension& ventana) { ventana_ = ventana; }
  void ObtenerCentroVentana(RegPunto3D& centro) const { ventana_.Centro(centro); }
  bool PuntoEnVentana(const RegPunto3D& punto) const;
  // The union of all layers' extents, hidden ones included; unchanged without entities.
  void AjustarVentanaADatos();
  void AjustarEscalaAVentana();
  void AjustarVentanaAProporcion();
  void MundoAPantalla(RegPunto3D& pixel, const RegPunto3D& mundo) const override;
  void PantallaAMundo(RegPunto3D& mundo, const RegPunto3D& pixel) const override;
  double ObtenerRotacion() const override { return rotacion_; }
  void FijarRotacion(double gon) override;
  double ObtenerRotacionRumbo() const override { return rotacionRumbo_; }
  void FijarRotacionRumbo(double gon) override;
  // Also sets the heading rotation to 0.
  void FijarGiroConRumbo(int activo);
  int ObtenerGiroConRumbo() const { return giroConRumbo_; }
  void CalcularTamanoFisico();
  double ObtenerAltoFisico() const override { return altoFisico_; }
  double ObtenerAnchoFisico() const { return anchoFisico_; }
  void ObtenerTamanoVentana(int& ancho, int& alto) const override;
  void ObtenerOrigenVentana(int& izquierda, int& arriba) const;
  void ObtenerTamanoDibujo(int& ancho, int& alto) const override;
  void FijarAltoBarra(int alto) { altoBarra_ = alto; }
  int ObtenerAltoBarra() const { return altoBarra_; }
  int ObtenerAltoFranja() const { return altoFranja_; }
  double ObtenerLimiteEtiquetas() const { return limiteEtiquetas_; }
  void FijarLimiteEtiquetas(double limite) { limiteEtiquetas_ = limite; }
  int ObtenerTamanoEtiquetas() const override { return tamanoEtiquetas_; }
  void FijarTamanoEtiquetas(int tamano) { tamanoEtiquetas_ = tamano; }
  int ObtenerFactorDibujo() const { return factorDibujo_; }
  void FijarFactorDibujo(int factor) { factorDibujo_ = factor; }
  // Set from construction (and PrepararVista) until Regenerar: only the background shows.
  bool EsPrimerDibujo() const { return primerDibujo_ != 0; }

  // ---- Layers and entities (names of at most 32 characters, compared without case) ----
  void VaciarCapa(const char* capa);
  void BorrarEntidades();
  // Appends a record with the name and visibility of every layer (no entities).
  void CopiarCapas(CListaCapasMapa& copia) const;
  // The scale-bar layer's name also sets the strip: 20 pixels when visible, else 0.
  void FijarVisibleCapa(const char* capa, bool visible);
  // Nothing for an index outside the list.
  void FijarVisibleCapaIndice(int indice, bool visible);
  void FijarVisibleTodas(bool visible);
  void FijarVisibleCapaSinFranja(const char* capa, bool visible);
  bool EsVisibleCapaFranja() const;
  // After the layers screen, with the scale-bar layer's visibility from before it ran.
  void AplicarCapaFranja(bool franjaAntes);
  int FijarTamanoCapa(const char* capa, int tamano);
  int FijarGrosorCapa(const char* capa, int grosor);
  int FijarTipoSimboloCapa(const char* capa, int tipo);
  int FijarColorIndiceCapa(const char* capa, int indice);
  void FijarColorIndiceEntidad(CEntidadMapa* entidad, int indice);
  void FijarColorEntidad(CEntidadMapa* entidad, COLORREF color);
  // A DXF drawing through its cache, and a shapefile into a layer named after the file,
  // with the progress texts into the control `idTexto` of `ventana` and the progress bar.
  bool CargarDXF(const char* ruta, CWnd* ventana, int idTexto, CProgressCtrl* progreso);
  bool CargarShape(const char* ruta, CWnd* ventana, int idTexto, CProgressCtrl* progreso);

  // ---- Visibility remembered between views, and the view kept between screens ----
  void RecordarVisibilidad() { recordarVisibilidad_ = 1; }
  void NoRecordarVisibilidad() { recordarVisibilidad_ = 0; }
  void GuardarVisibilidadCapas();
  void RestaurarVisibilidadCapas();
  static void OlvidarVisibilidadCapas();
  // Only with flag 1: scale, window, drawing factor and strip into / from g_EstadoVistaMapa.
  void GuardarEstadoVista(int indicador);
  void RestaurarEstadoVista(int indicador);
  // Only with flag 1: the kept scale unset, window empty, strip 0; the factor stays.
  static void BorrarEstadoVista(int indicador);

  // ---- Drawing and zoom ----
  void Regenerar();
  void Refrescar();
  void DibujarCapas();
  void BorrarFondo();
  void BorrarSuperposicion();
  void CrearMapasBits();
  void LiberarMapasBits();
  void CrearFondo();
  void PintarFondo();
  void LiberarFondo();
  void CrearBarraProgreso();
  void LiberarBarraProgreso();
  void IniciarProgreso(int total);
  void AvanzarProgreso() override;
  // Posts the view a redraw (Regenerar), from any thread.
  void PedirRedibujo() override;
  void ActivarProgreso() { mostrarProgreso_ = 1; }
  void DesactivarProgreso() { mostrarProgreso_ = 0; }
  void ZoomFactor(double factor);
  void AmpliarZoom();
  void ZoomDivisor(double factor);
  void ReducirZoom();
  void ZoomExtension();
  void ZoomVentana(const RegPunto3D& p1, const RegPunto3D& p2);
  void ActivarZoomVentana();
  void ActivarDesplazamiento();
  void ZoomAnterior();
  void GuardarVistaEnHistorial();
  void RecuperarVistaAnterior();
  bool MostrarEtiquetas() const override;
  double ObtenerDenominadorEscala() const { return barraEscala_.ObtenerEscala(); }
  int NumeroVistasHistorial() const { return historial_.NumeroVistas(); }
  // The milliseconds of the last full draw (0 until one was timed).
  int ObtenerTiempoDibujo() const { return tiempoDibujo_; }
  // The clock of the drawing times (milliseconds); GetTickCount unless a test sets one.
  void FijarReloj(std::function<DWORD()> reloj);

  // ---- Tools and stylus ----
  int ObtenerModo() const { return modo_; }
  void FijarModo(int modo) { modo_ = modo; }
  void FijarModoPorDefecto(int modo) { modoPorDefecto_ = modo; }
  int ObtenerModoPorDefecto() const { return modoPorDefecto_; }
  int ZonaDePunto(int x, int y) const;
  void FijarPuntoInicio(const RegPunto3D& pixel);
  void FijarPuntoActual(const RegPunto3D& pixel);
  void ObtenerPuntoActual(RegPunto3D& mundo) const { mundo = actualMundo_; }
  void CapturarVista();
  void LiberarCaptura();
  bool HayCaptura() const { return captura_.Existe(); }
  void FijarAccionSeleccion(AccionVistaMapa accion, void* dato, int mostrarBoton);
  void FijarAccionRectangulo(AccionVistaMapa accion, void* dato);
  void AlternarModoSeleccion();
  void AlternarModoInformacion();
  void ObtenerPuntoSeleccionado(double& x, double& y) const;
  // The segment of mode 10 in world metres.
  void ObtenerSegmento(RegPunto3D& inicio, RegPunto3D& fin) const;
  // The segment's two pixel fields as they stand. A surface-profile host writes into them
  // the world coordinates of the line it profiles before it runs the drawing job, which
  // reads them back as world coordinates.
  void ObtenerSegmentoPixeles(RegPunto3D& inicio, RegPunto3D& fin) const {
    inicio = segmentoInicioPixel_;
    fin = segmentoFinPixel_;
  }
  void FijarSegmentoPixeles(const RegPunto3D& inicio, const RegPunto3D& fin) {
    segmentoInicioPixel_ = inicio;
    segmentoFinPixel_ = fin;
  }
  // The entity nearest to (x, y) among the named layers (the catalogue's "all layers"
  // name first: every layer) within 10 pixels; see the tools' file.
  void BuscarEntidadCercana(RegInfoEntidad& info, double x, double y,
                            const CVectorBloques<RegNombreCapa>& nombres);
  void FijarSeleccion(const RegInfoEntidad& info);
  // The pick of a view whose tap selects: the entity nearest to the selected point among
  // the layers named by the catalogue's (0,4,n) texts becomes the selection; nothing when
  // no point is selected.
  void SeleccionarCercanaEnCapas(std::initializer_list<int> textosCapas);
  bool ObtenerSeleccion(RegInfoEntidad& info) const;
  // The selection as it stands, empty or not (the info panel's source).
  const RegInfoEntidad& Seleccion() const { return seleccion_; }
  void CrearBotonesBarra();
  // The five zoom buttons of the hosts' own bars, in this order: data extent, window, in,
  // out, previous (the view as object).
  void AnadirBotonesZoom();
  void AnadirBotonBarra(int idNormal, int idPulsado, AccionBotonBarra accion, void* objeto,
                        void* dato, bool alternable, bool exclusivo);
  void MostrarBarra();
  void PulsarBotonBarra(int id);
  void ActivarBotonBarra(int id);
  void DesactivarBotonBarra(int id);
  void FijarAccionBotonBarra(int id, AccionBotonBarra accion, void* objeto, void* dato);
  CBarraComandosMapa& BarraPrincipal() { return barraPrincipal_; }
  // Null until measuring is set up.
  CBarraComandosMapa* BarraMedicion() { return barraMedicion_; }
  CBarraComandosMapa* BarraActual() { return barraActual_; }

  // ---- Measuring ----
  void SinBarraMedicion() { sinBarraMedicion_ = 1; }
  void CrearBarraMedicion();
  void IniciarMedicion();
  void ActivarBarraMedicion();
  void TerminarMedicion();
  void VolverBarraPrincipal();
  void FijarAccionInicioMedicion(AccionVistaMapa accion, void* dato);
  void FijarAccionFinMedicion(AccionVistaMapa accion, void* dato);
  void AnadirPuntoMedicion(const RegPunto3D& pixel);
  bool ExistePuntoMedicion(double x, double y) const;
  void DibujarMedicion();
  void BorrarUltimoPuntoMedicion();
  void MostrarMedicion();
  void BorrarMedicion();
  int NumeroPuntosMedicion() const { return medidos_.ObtenerNumElementos(); }
  // Measured point i (z 1 when taken from an entity); false outside the list.
  bool ObtenerPuntoMedicion(int i, RegPunto3D& punto) const;
  // The result texts: the text of the box for the points measured (empty for none).
  std::string TextoMedicion();

  // ---- Info panel of modes 8 and 9 ----
  void DibujarPanelInformacion();
  void DibujarContenidoPanel(const char* texto);
  void PintarMarcoPanel();
  void LiberarPanel();
  // The size of the last panel drawn, and where it went in the drawing area.
  void ObtenerTamanoPanel(int& ancho, int& alto) const;
  CPoint ObtenerPosicionPanel() const { return posicionPanel_; }

  // ---- Position marker, heading-up, north arrow, grid ----
  void MostrarMarcaPosicion(int estilo);
  void OcultarMarcaPosicion();
  void MoverMarcaPosicion(const RegPunto3D& punto, double rumbo);
  void FijarDestinoMarca(const RegPunto3D& punto) { marca_.FijarDestino(punto); }
  void QuitarDestinoMarca() { marca_.QuitarDestino(); }
  void FijarSeguirMarca(bool seguir) { marca_.FijarSeguir(seguir ? 1 : 0); }
  bool ObtenerSeguirMarca() const { return marca_.ObtenerSeguir() != 0; }
  const CMarcaPosicionMapa& Marca() const { return marca_; }
  void MostrarFlechaNorte() { flecha_.Mostrar(); }
  void OcultarFlechaNorte() { flecha_.Ocultar(); }
  bool FlechaNorteVisible() const { return flecha_.EsVisible() != 0; }
  void FijarEspaciadoCuadricula(double x, double y) { cuadricula_.FijarPaso(x, y); }
  void ObtenerEspaciadoCuadricula(double& x, double& y) const { cuadricula_.ObtenerPaso(x, y); }
  void MostrarCuadricula() { cuadricula_.Activar(); }
  void OcultarCuadricula() { cuadricula_.Desactivar(); }

  // ---- The standard buttons' actions (object: the view) ----
  static void AlPulsarZoomExtension(void* vista, void* dato);
  static void AlPulsarZoomVentana(void* vista, void* dato);
  static void AlPulsarAmpliarZoom(void* vista, void* dato);
  static void AlPulsarReducirZoom(void* vista, void* dato);
  static void AlPulsarCapas(void* vista, void* dato);
  static void AlPulsarZoomAnterior(void* vista, void* dato);
  static void AlPulsarSeleccionarPunto(void* vista, void* dato);
  static void AlPulsarPropiedades(void* vista, void* dato);
  static void AlPulsarSeguirMarca(void* vista, void* dato);
  static void AlPulsarInformacion(void* vista, void* dato);
  static void AlPulsarRectangulo(void* vista, void* dato);
  // dato: the host's drawing job (CTrabajoDibujoMapa*), or null.
  static void AlPulsarFactor(void* vista, void* dato);
  static void AlPulsarMedir(void* vista, void* dato);
  static void AlPulsarZoomExtensionMedicion(void* vista, void* dato);
  static void AlPulsarZoomVentanaMedicion(void* vista, void* dato);
  static void AlPulsarAmpliarZoomMedicion(void* vista, void* dato);
  static void AlPulsarReducirZoomMedicion(void* vista, void* dato);
  static void AlPulsarAlternarMedicion(void* vista, void* dato);
  static void AlPulsarBorrarUltimoPunto(void* vista, void* dato);
  static void AlPulsarMostrarMedicion(void* vista, void* dato);
  static void AlPulsarTerminarMedicion(void* vista, void* dato);

  // ---- A worker that fills the view ----
  // On the user-interface thread, before the worker starts.
  void IniciarLlenado() { llenando_.store(true, std::memory_order_release); }
  // On the worker, after its last entity.
  void TerminarLlenado() { llenando_.store(false, std::memory_order_release); }
  bool EstaLlenando() const { return llenando_.load(std::memory_order_acquire); }

  // ---- Surfaces (CVistaMapaBase) ----
  CDC* ObtenerDCDibujo() override { return dibujo_.Dc(); }
  CDC* ObtenerDCSuperpuesto() override { return superpuesto_.Dc(); }
  CWnd* ObtenerVentanaVista() override { return m_hWnd ? this : nullptr; }
  // The capture surface (modes 3, 4, 8, 9, 10); null when there is none.
  CDC* ObtenerDCCaptura() { return captura_.Dc(); }

 protected:
  // The attach hook: the base's, then Inicializar.
  void PreSubclassWindow() override;
  virtual void AlAdjuntarVentana();
  void OnLButtonDown(UINT indicadores, CPoint punto) override;
  void OnLButtonUp(UINT indicadores, CPoint punto) override;
  void OnMouseMove(UINT indicadores, CPoint punto) override;
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // From a worker: runs the call on the user-interface thread and true; on that thread
  // (or without a user interface): false, for the caller to go on itself.
  bool DesdeOtroHilo(const std::function<void()>& llamada);
  // The union of the data, the scale and proportions for it, then the square correction
  // when N falls outside its limits.
  void EncuadrarDatos();
  // A zoom by scale: the view pushed, the new scale at the same centre, undone through the
  // history when N leaves its limit (the lower one zooming in, the upper one zooming out).
  void CambiarEscala(double escala, bool haciaDentro);
  // A zoom to a window: the view pushed, the window at the scale that fits it. Below the
  // lower limit of N it is undone through the history: false.
  bool EncuadrarVentana(const RegExtension& nueva);
  // The window becomes the square of side limit x physical height around its centre.
  void CorregirLimiteEscala(double limite);
  // N of the window at the physical height (|height|; 1 when 0).
  double DenominadorDeVentana() const;
  double AltoFisicoEfectivo() const;
  // The overlay with marker and arrow, copied to the window below the bar.
  void ComponerSuperposicion();
  // The last image, for a paint while a worker fills the view.
  void MostrarUltimaImagen();
  bool EsNombreCapaFranja(const char* capa) const;

  // Tools (stylus in the drawing area; p in drawing-area pixels).
  void IniciarVentanaZoom(const RegPunto3D& p);
  void ArrastrarVentanaZoom(const RegPunto3D& p);
  void TerminarVentanaZoom(const RegPunto3D& p);
  void IniciarDesplazamiento(const RegPunto3D& p);
  void ArrastrarDesplazamiento(const RegPunto3D& p);
  void TerminarDesplazamiento(const RegPunto3D& p);
  void IniciarSegmento(const RegPunto3D& p);
  void TerminarSegmento(const RegPunto3D& p);
  void AlTerminarRectangulo(const RegPunto3D& p);
  void AlSeleccionarPunto(const RegPunto3D& p);
  void IdentificarEntidad(const RegPunto3D& p);
  void AlternarModo(int modo);
  // Whether the world point lies within 10 pixels (x and y) of the pixel.
  bool DentroDeRadio(double x, double y, const RegPunto3D& pixel) const;
  // The drawing-area pixel of a client point.
  static RegPunto3D PixelDibujo(CPoint punto, int altoBarra);
  bool IgnorarLapiz() const;

  // Colours.
  COLORREF colorFondo_;
  COLORREF colorPrimerPlano_;
  // View.
  double escala_;
  RegExtension ventana_;
  double rotacion_;
  double rotacionRumbo_;
  int giroConRumbo_;
  int primerDibujo_;
  int tiempoDibujo_;
  CHistorialVistas historial_;
  int factorDibujo_;
  std::function<DWORD()> reloj_;
  // Geometry.
  int anchoCliente_;
  int altoCliente_;
  int posicionX_;
  int posicionY_;
  CRect rectCliente_;
  int altoBarra_;
  int altoFranja_;
  int anchoDibujo_;
  int altoDibujo_;
  double altoFisico_;
  double anchoFisico_;
  // Labels.
  double limiteEtiquetas_;
  int tamanoEtiquetas_;
  // The view's own entities.
  CBarraEscalaMapa barraEscala_;
  CFlechaNorteMapa flecha_;
  CCuadriculaMapa cuadricula_;
  CMarcaPosicionMapa marca_;
  // Bars.
  CBarraComandosMapa barraPrincipal_;
  CBarraComandosMapa* barraMedicion_;
  CBarraComandosMapa* barraActual_;
  // Tools.
  int modo_;
  int modoPorDefecto_;
  int arrastrando_;
  RegPunto3D inicioPixel_;
  RegPunto3D actualPixel_;
  RegPunto3D inicioMundo_;
  RegPunto3D actualMundo_;
  RegPunto3D pulsadoPixel_;
  RegPunto3D seleccionadoMundo_;
  RegPunto3D segmentoInicioPixel_;
  RegPunto3D segmentoFinPixel_;
  RegPunto3D segmentoInicioMundo_;
  RegPunto3D segmentoFinMundo_;
  AccionVistaMapa accionSeleccion_;
  void* datoSeleccion_;
  AccionVistaMapa accionRectangulo_;
  void* datoRectangulo_;
  int mostrarBotonSeleccion_;
  RegInfoEntidad seleccion_;
  unsigned char flechaAntesDeSeleccion_;
  // Measuring.
  CVectorBloques<RegPunto3D> medidos_;
  int sinBarraMedicion_;
  AccionVistaMapa accionInicioMedicion_;
  void* datoInicioMedicion_;
  AccionVistaMapa accionFinMedicion_;
  void* datoFinMedicion_;
  // Progress.
  unsigned char mostrarProgreso_;
  int totalProgreso_;
  int cuentaProgreso_;
  int siguientePaso_;
  // Flags.
  unsigned char recordarVisibilidad_;
  bool inicializada_;
  std::atomic<bool> llenando_;
  // The window PedirRedibujo posts to, readable from any thread (a posted message to a
  // window that has gone is dropped).
  std::atomic<HWND> ventanaRedibujo_{nullptr};
  // Surfaces.
  SuperficieMapa fondo_;
  SuperficieMapa dibujo_;
  SuperficieMapa superpuesto_;
  SuperficieMapa captura_;
  SuperficieMapa progreso_;
  SuperficieMapa panel_;
  int anchoPanel_;
  int altoPanel_;
  CPoint posicionPanel_;
};
