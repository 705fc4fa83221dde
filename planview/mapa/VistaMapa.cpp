// The map view's state, its set-up and tear-down, the world-to-screen transform, the
// physical size of the drawing area, the layer operations, the remembered visibility and
// the view kept between screens.
#include "planview/mapa/VistaMapa.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "cartography/MensajesMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"

// One record for the whole program: GuardarEstadoVista writes it and RestaurarEstadoVista reads
// it, so a view saved by one screen can be taken up by another.
RegEstadoVistaMapa g_EstadoVistaMapa;

namespace {

constexpr double kRatioSinDimension = 100000000.0;  // the ratio of a window side that is not positive
constexpr double kRotacionMaxima = 399.9999;          // gon

// Gaussian elimination of a 2 x 2 system a x = b, rows exchanged when a pivot is exactly
// zero; false when the system has no single solution.
bool ResolverSistemaLineal(double a[2][2], double b[2], double x[2]) {
  if (a[0][0] == 0.0) {
    std::swap(a[0][0], a[1][0]);
    std::swap(a[0][1], a[1][1]);
    std::swap(b[0], b[1]);
  }
  if (a[0][0] == 0.0) return false;
  const double f = a[1][0] / a[0][0];
  a[1][1] -= f * a[0][1];
  b[1] -= f * b[0];
  if (a[1][1] == 0.0) return false;
  x[1] = b[1] / a[1][1];
  x[0] = (b[0] - a[0][1] * x[1]) / a[0][0];
  return true;
}

}  // namespace

CVistaMapa::CVistaMapa()
    : colorFondo_(RGB(255, 255, 255)),
      colorPrimerPlano_(RGB(0, 0, 0)),
      escala_(ESCALA_SIN_FIJAR),
      ventana_(),
      rotacion_(0.0),
      rotacionRumbo_(0.0),
      giroConRumbo_(0),
      primerDibujo_(1),
      tiempoDibujo_(0),
      factorDibujo_(1),
      reloj_(&GetTickCount),
      anchoCliente_(-1),
      altoCliente_(-1),
      posicionX_(-1),
      posicionY_(-1),
      rectCliente_(),
      altoBarra_(0),
      altoFranja_(0),
      anchoDibujo_(0),
      altoDibujo_(0),
      altoFisico_(0.0),
      anchoFisico_(0.0),
      limiteEtiquetas_(1500.0),
      tamanoEtiquetas_(12),
      barraMedicion_(nullptr),
      barraActual_(nullptr),
      modo_(MODO_DESPLAZAMIENTO),
      modoPorDefecto_(MODO_DESPLAZAMIENTO),
      arrastrando_(0),
      accionSeleccion_(nullptr),
      datoSeleccion_(nullptr),
      accionRectangulo_(nullptr),
      datoRectangulo_(nullptr),
      mostrarBotonSeleccion_(1),
      flechaAntesDeSeleccion_(0),
      medidos_(128),
      sinBarraMedicion_(0),
      accionInicioMedicion_(nullptr),
      datoInicioMedicion_(nullptr),
      accionFinMedicion_(nullptr),
      datoFinMedicion_(nullptr),
      mostrarProgreso_(1),
      totalProgreso_(0),
      cuentaProgreso_(0),
      siguientePaso_(10),
      recordarVisibilidad_(1),
      inicializada_(false),
      llenando_(false),
      anchoPanel_(0),
      altoPanel_(0),
      posicionPanel_(0, 0) {}

CVistaMapa::~CVistaMapa() {
  // Saved before the teardown below, from the visibility the layers have at the end.
  if (recordarVisibilidad_) GuardarVisibilidadCapas();
  progreso_.Liberar();
  dibujo_.Liberar();
  superpuesto_.Liberar();
  captura_.Liberar();
  fondo_.Liberar();
  panel_.Liberar();
  BorrarEntidades();
  delete barraMedicion_;
  barraMedicion_ = nullptr;
  barraActual_ = nullptr;
}

// True means the call was handed to the user-interface thread and the caller must return at once.
// On that thread, or before the interface is initialised, it returns false and the caller does the
// work itself, which also ends the recursion of the lambdas passed here.
bool CVistaMapa::DesdeOtroHilo(const std::function<void()>& llamada) {
  if (!platform::ui::IsInitialized() || platform::ui::IsUiThread()) return false;
  platform::ui::RunOnUiThread(llamada);
  return true;
}

// ---- Set-up ------------------------------------------------------------------------------

void CVistaMapa::FijarPosicionVentana(int x, int y) {
  posicionX_ = x;
  posicionY_ = y;
}

void CVistaMapa::FijarTamanoVentana(int ancho, int alto) {
  anchoCliente_ = ancho;
  altoCliente_ = alto;
}

void CVistaMapa::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  // The handle is published before the set-up that AlAdjuntarVentana starts.
  ventanaRedibujo_.store(m_hWnd);
  AlAdjuntarVentana();
}

void CVistaMapa::AlAdjuntarVentana() {
  Inicializar();
}

void CVistaMapa::Inicializar() {
  // Runs once, and only with a window. Position and size must be fixed before this point, because
  // their setters only store numbers that are applied here.
  if (inicializada_ || !m_hWnd) return;
  inicializada_ = true;
  GetClientRect(&rectCliente_);
  // -1 means that no size was given: the control keeps the one it already has.
  if (anchoCliente_ == -1) {
    anchoCliente_ = rectCliente_.Width();
    altoCliente_ = rectCliente_.Height();
  }
  if (posicionX_ != -1) {
    // On top of the screen's other controls.
    SetWindowPos(nullptr, posicionX_, posicionY_, anchoCliente_, altoCliente_, SWP_SHOWWINDOW);
    BringWindowToTop();
    // The rectangle was read before the move, so it is stretched to the new size by hand.
    rectCliente_.right = rectCliente_.left + anchoCliente_;
    rectCliente_.bottom = rectCliente_.top + altoCliente_;
  }
  CrearFondo();
  PintarFondo();
  CrearBarraProgreso();
  barraEscala_.Inicializar(*this);
  historial_.FijarCapacidad(CAPACIDAD_HISTORIAL_VISTAS);
  BorrarEntidades();
  const char* franja = NombreCapaMapa(INDICE_CAPA_FRANJA);
  AsegurarCapa(franja);
  // Here the height decides the layer's visibility, the reverse of FijarVisibleCapa; a height
  // restored before the window was attached therefore shows the strip again. The layer has to
  // exist first.
  FijarVisibleCapaSinFranja(franja, altoFranja_ != 0);
  modo_ = modoPorDefecto_;
  if (recordarVisibilidad_) RestaurarVisibilidadCapas();
}

void CVistaMapa::PrepararVista() {
  if (DesdeOtroHilo([this] { PrepararVista(); })) return;
  primerDibujo_ = 1;
  LiberarMapasBits();
  CrearMapasBits();
  BorrarFondo();
  // Comes after the bitmaps are made, since it measures with the drawing surface's context when
  // there is one.
  CalcularTamanoFisico();
  if (recordarVisibilidad_) RestaurarVisibilidadCapas();
}

// ---- View parameters ---------------------------------------------------------------------

void CVistaMapa::FijarColorFondo(COLORREF color) {
  colorFondo_ = color;
  // The foreground is the background with each colour channel inverted: white 0x00FFFFFF gives
  // black, 0x000000FF gives 0x00FFFF00. The mask keeps the top byte zero.
  colorPrimerPlano_ = color ^ 0x00FFFFFFu;
  colorPrimerPlano_ &= 0x00FFFFFFu;
}

bool CVistaMapa::PuntoEnVentana(const RegPunto3D& punto) const {
  return ventana_.Intersecta(RegExtension(punto, punto));
}

void CVistaMapa::AjustarVentanaADatos() {
  RegExtension datos;
  // When there is no extension to take, the window stays as it was.
  if (ObtenerCapas().CalcularExtension(datos)) ventana_ = datos;
}

// The scale is in pixels per world unit, and the smaller ratio wins so that both sides fit. A 240
// x 320 area over a 100 x 100 window gives 2.4 and 3.2, so 2.4. A side without length gets the
// huge ratio and leaves the choice to the other side.
void CVistaMapa::AjustarEscalaAVentana() {
  const double ancho = ventana_.Ancho();
  const double alto = ventana_.Alto();
  const double enX = ancho > 0.0 ? anchoDibujo_ / ancho : kRatioSinDimension;
  const double enY = alto > 0.0 ? altoDibujo_ / alto : kRatioSinDimension;
  escala_ = std::min(enX, enY);
}

// Resizes the window about its centre to the drawing area's proportions at the current scale, so
// AjustarEscalaAVentana goes first when fitting. With 240 x 320 pixels at 2.4, a 100 x 100 window
// becomes 100 x 133.3.
void CVistaMapa::AjustarVentanaAProporcion() {
  // A drawing area without height or width gives no scale to size the window by.
  if (escala_ <= 0.0) return;
  RegPunto3D c;
  ventana_.Centro(c);
  const double medioAncho = (anchoDibujo_ / 2.0) / escala_;
  const double medioAlto = (altoDibujo_ / 2.0) / escala_;
  ventana_.Fijar(c.X - medioAncho, c.Y - medioAlto, c.X + medioAncho, c.Y + medioAlto);
}

// Rotates about the window's centre, scales, and flips Y because pixels grow downwards. In a 240 x
// 320 area at scale 2, a point 10 right of and 5 above the centre falls on (140, 150) without
// rotation and on (110, 140) at 100 gon. Z passes through unchanged.
void CVistaMapa::MundoAPantalla(RegPunto3D& pixel, const RegPunto3D& mundo) const {
  RegPunto3D c;
  ventana_.Centro(c);
  const double r = NormalizarAngulo(rotacion_ + rotacionRumbo_) * M_PI / 200.0;
  const double dx = mundo.X - c.X;
  const double dy = mundo.Y - c.Y;
  const double x = anchoDibujo_ / 2.0 + escala_ * (dx * std::cos(r) - dy * std::sin(r));
  const double y = altoDibujo_ / 2.0 - escala_ * (dx * std::sin(r) + dy * std::cos(r));
  pixel = RegPunto3D{x, y, mundo.Z};
}

void CVistaMapa::PantallaAMundo(RegPunto3D& mundo, const RegPunto3D& pixel) const {
  RegPunto3D c;
  ventana_.Centro(c);
  double giro = NormalizarAngulo(rotacion_ + rotacionRumbo_);
  // A quarter turn exactly leaves a cosine that is not quite zero as the first pivot.
  if (giro == 100.0) giro = 99.9999;
  // The shift of 0.0001 gon moves a point 1000 units from the centre by about 0.0016.
  if (giro == 300.0) giro = 299.9999;
  const double r = giro * M_PI / 200.0;
  double a[2][2] = {{escala_ * std::cos(r), -escala_ * std::sin(r)},
                    {escala_ * std::sin(r), escala_ * std::cos(r)}};
  // The inverse of MundoAPantalla: pixel (110, 140) in its 100 gon example gives b = (-10, 20),
  // which solves to about (10, 5) from the centre.
  double b[2] = {pixel.X - anchoDibujo_ / 2.0, altoDibujo_ / 2.0 - pixel.Y};
  double d[2] = {0.0, 0.0};
  // With a scale of zero there is no solution; d stays at zero and the result is the window's
  // centre.
  ResolverSistemaLineal(a, b, d);
  mundo = RegPunto3D{c.X + d[0], c.Y + d[1], pixel.Z};
}

void CVistaMapa::FijarRotacion(double gon) {
  // A value outside the range is ignored, not wrapped: 400 leaves the earlier rotation in place.
  if (gon >= 0.0 && gon <= kRotacionMaxima) rotacion_ = gon;
}

void CVistaMapa::FijarRotacionRumbo(double gon) {
  if (gon >= 0.0 && gon <= kRotacionMaxima) rotacionRumbo_ = gon;
}

void CVistaMapa::FijarGiroConRumbo(int activo) {
  giroConRumbo_ = activo;
  // Cleared on switching on as well as off, so no old bearing turns the view before
  // FijarRotacionRumbo gives a new one.
  rotacionRumbo_ = 0.0;
}

void CVistaMapa::CalcularTamanoFisico() {
  // The device of the drawing surface; the window's own while there is none.
  std::unique_ptr<CClientDC> cliente;
  CDC* dc = dibujo_.Dc();
  if (!dc) {
    if (!m_hWnd) return;
    // Held outside this block so that the context lasts until the divisions below.
    cliente = std::make_unique<CClientDC>(this);
    dc = cliente.get();
  }
  // Device sizes come in millimetres and the result is in metres: 320 pixels on a display 640
  // pixels and 120 mm high are 0.06 m.
  altoFisico_ = altoDibujo_ * (dc->GetDeviceCaps(VERTSIZE) / 1000.0) / dc->GetDeviceCaps(VERTRES);
  anchoFisico_ = anchoDibujo_ * (dc->GetDeviceCaps(HORZSIZE) / 1000.0) / dc->GetDeviceCaps(HORZRES);
}

double CVistaMapa::AltoFisicoEfectivo() const {
  const double alto = std::fabs(altoFisico_);
  // A height not yet calculated counts as 1, which keeps DenominadorDeVentana from dividing by
  // zero.
  return alto == 0.0 ? 1.0 : alto;
}

double CVistaMapa::DenominadorDeVentana() const {
  // A window 30 m high shown on 0.06 m gives 500, a scale of 1:500.
  return ventana_.Alto() / AltoFisicoEfectivo();
}

void CVistaMapa::ObtenerTamanoVentana(int& ancho, int& alto) const {
  ancho = anchoCliente_;
  alto = altoCliente_;
}

void CVistaMapa::ObtenerOrigenVentana(int& izquierda, int& arriba) const {
  izquierda = rectCliente_.left;
  arriba = rectCliente_.top;
}

void CVistaMapa::ObtenerTamanoDibujo(int& ancho, int& alto) const {
  ancho = anchoDibujo_;
  alto = altoDibujo_;
}

// ---- Layers ------------------------------------------------------------------------------

bool CVistaMapa::EsNombreCapaFranja(const char* capa) const {
  char a[TAM_NOMBRE_CAPA_MAPA];
  char b[TAM_NOMBRE_CAPA_MAPA];
  // Both names pass through the same length limit, so a difference beyond it does not count; null
  // compares as an empty name.
  CopiarTextoAcotado(a, TAM_NOMBRE_CAPA_MAPA, capa ? capa : "");
  CopiarTextoAcotado(b, TAM_NOMBRE_CAPA_MAPA, NombreCapaMapa(INDICE_CAPA_FRANJA));
  return CompararSinMayusculas(a, b) == 0;
}

void CVistaMapa::VaciarCapa(const char* capa) {
  const int i = ObtenerCapas().BuscarCapa(capa);
  // Only the entities go; the layer itself stays in the list. An unknown name does nothing.
  if (i >= 0) ObtenerCapas().ObtenerCapa(i)->BorrarEntidades();
}

void CVistaMapa::BorrarEntidades() {
  CListaCapasMapa& capas = ObtenerCapas();
  for (int i = 0; i < capas.NumeroCapas(); ++i) capas.ObtenerCapa(i)->BorrarEntidades();
}

void CVistaMapa::CopiarCapas(CListaCapasMapa& copia) const {
  const CListaCapasMapa& capas = ObtenerCapas();
  for (int i = 0; i < capas.NumeroCapas(); ++i) {
    const RegCapaMapa* capa = capas.ObtenerCapa(i);
    copia.AnadirCapa(capa->ObtenerNombre());
    // Copies name and visibility, not entities. The flag goes to the last layer, which relies on
    // AnadirCapa appending.
    copia.ObtenerCapa(copia.NumeroCapas() - 1)->FijarVisible(capa->EsVisible());
  }
}

void CVistaMapa::FijarVisibleCapa(const char* capa, bool visible) {
  ObtenerCapas().FijarVisible(capa, visible);
  // The strip's height follows its layer, but the surfaces are not rebuilt here: AplicarCapaFranja
  // does that.
  if (EsNombreCapaFranja(capa)) altoFranja_ = visible ? ALTO_FRANJA_ESCALA : 0;
}

void CVistaMapa::FijarVisibleCapaIndice(int indice, bool visible) {
  RegCapaMapa* capa = ObtenerCapas().ObtenerCapa(indice);
  if (!capa) return;
  capa->FijarVisible(visible);
  if (EsNombreCapaFranja(capa->ObtenerNombre())) altoFranja_ = visible ? ALTO_FRANJA_ESCALA : 0;
}

void CVistaMapa::FijarVisibleTodas(bool visible) {
  ObtenerCapas().FijarVisibleTodas(visible);
  if (ObtenerCapas().ExisteCapa(NombreCapaMapa(INDICE_CAPA_FRANJA))) {
    altoFranja_ = visible ? ALTO_FRANJA_ESCALA : 0;
  }
}

void CVistaMapa::FijarVisibleCapaSinFranja(const char* capa, bool visible) {
  // Leaves altoFranja_ alone even for the strip's layer, as Inicializar and
  // RestaurarVisibilidadCapas need.
  ObtenerCapas().FijarVisible(capa, visible);
}

bool CVistaMapa::EsVisibleCapaFranja() const {
  return ObtenerCapas().EsVisible(NombreCapaMapa(INDICE_CAPA_FRANJA));
}

// franjaAntes is the strip's visibility before the change, so the caller must read it before
// touching the layers. Visibility is remembered even when the strip has not changed.
void CVistaMapa::AplicarCapaFranja(bool franjaAntes) {
  if (DesdeOtroHilo([this, franjaAntes] { AplicarCapaFranja(franjaAntes); })) return;
  if (recordarVisibilidad_) GuardarVisibilidadCapas();
  if (EsVisibleCapaFranja() == franjaAntes) return;
  // The drawing area changes height: the view starts afresh.
  escala_ = ESCALA_SIN_FIJAR;
  ventana_ = RegExtension();
  LiberarFondo();
  CrearFondo();
  PintarFondo();
  // The stored views belong to the former drawing height, so none is kept.
  historial_.Vaciar();
  modo_ = modoPorDefecto_;
  PrepararVista();
}

int CVistaMapa::FijarTamanoCapa(const char* capa, int tamano) {
  return ObtenerCapas().FijarTamanoCapa(capa, tamano);
}

int CVistaMapa::FijarGrosorCapa(const char* capa, int grosor) {
  return ObtenerCapas().FijarGrosorCapa(capa, grosor);
}

int CVistaMapa::FijarTipoSimboloCapa(const char* capa, int tipo) {
  return ObtenerCapas().FijarTipoSimboloCapa(capa, tipo);
}

int CVistaMapa::FijarColorIndiceCapa(const char* capa, int indice) {
  return ObtenerCapas().FijarColorIndiceCapa(capa, indice);
}

void CVistaMapa::FijarColorIndiceEntidad(CEntidadMapa* entidad, int indice) {
  if (entidad) entidad->FijarColorIndice(indice);
}

void CVistaMapa::FijarColorEntidad(CEntidadMapa* entidad, COLORREF color) {
  if (entidad) entidad->FijarColor(color);
}

// ---- Remembered visibility and the kept view ---------------------------------------------

void CVistaMapa::GuardarVisibilidadCapas() {
  const CListaCapasMapa& capas = ObtenerCapas();
  for (int i = 0; i < capas.NumeroCapas(); ++i) {
    const RegCapaMapa* capa = capas.ObtenerCapa(i);
    // The strip is left out: its state travels as altoFranja in the kept view.
    if (EsNombreCapaFranja(capa->ObtenerNombre())) continue;
    RecordarVisibilidadCapa(capa->ObtenerNombre(), capa->EsVisible() ? 1 : 0);
  }
}

void CVistaMapa::RestaurarVisibilidadCapas() {
  char nombre[TAM_NOMBRE_CAPA_MAPA];
  int visible = 0;
  for (int i = 0; ObtenerVisibilidadRecordada(i, nombre, &visible); ++i) {
    // A remembered layer may not exist in this view yet, so it is ensured before its flag is set.
    AsegurarCapa(nombre);
    FijarVisibleCapaSinFranja(nombre, visible != 0);
  }
}

void CVistaMapa::OlvidarVisibilidadCapas() {
  VaciarVisibilidadesCapas();
}

void CVistaMapa::GuardarEstadoVista(int indicador) {
  // Any indicator other than 1 makes the save, the restore and the reset do nothing.
  if (indicador != 1) return;
  g_EstadoVistaMapa.escala = escala_;
  g_EstadoVistaMapa.ventana = ventana_;
  g_EstadoVistaMapa.factorDibujo = factorDibujo_;
  g_EstadoVistaMapa.altoFranja = altoFranja_;
}

void CVistaMapa::RestaurarEstadoVista(int indicador) {
  if (indicador != 1) return;
  escala_ = g_EstadoVistaMapa.escala;
  ventana_ = g_EstadoVistaMapa.ventana;
  factorDibujo_ = g_EstadoVistaMapa.factorDibujo;
  altoFranja_ = g_EstadoVistaMapa.altoFranja;
}

void CVistaMapa::BorrarEstadoVista(int indicador) {
  if (indicador != 1) return;
  g_EstadoVistaMapa.escala = ESCALA_SIN_FIJAR;
  g_EstadoVistaMapa.ventana = RegExtension();
  // factorDibujo is not reset, so the last saved drawing factor outlives the kept window and
  // scale.
  g_EstadoVistaMapa.altoFranja = 0;
}
