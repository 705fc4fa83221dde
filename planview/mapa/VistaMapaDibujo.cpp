// The map view's drawing pipeline: the full redraw that fits the view to the data the
// first time, the repaint that draws only the entities added since the last draw, the
// progress bar of slow draws, and the zooms with their limits on the scale denominator.
#include <cstdint>

#include "planview/mapa/VistaMapa.h"
#include "platform/base/system.h"

// ---- Surfaces ----------------------------------------------------------------------------

void CVistaMapa::CrearMapasBits() {
  // The drawing area is what the bar and the strip leave of the client height, so both heights
  // must be final before this runs: a client of 299 with a bar of 24 and a strip of 20 leaves 255
  // rows.
  anchoDibujo_ = anchoCliente_;
  altoDibujo_ = altoCliente_ - altoFranja_ - altoBarra_;
  dibujo_.Crear(this, anchoDibujo_, altoDibujo_);
  superpuesto_.Crear(this, anchoDibujo_, altoDibujo_);
}

void CVistaMapa::LiberarMapasBits() {
  dibujo_.Liberar();
  superpuesto_.Liberar();
}

void CVistaMapa::BorrarFondo() {
  dibujo_.Rellenar(colorFondo_);
  superpuesto_.Rellenar(colorFondo_);
}

void CVistaMapa::BorrarSuperposicion() {
  superpuesto_.Rellenar(colorFondo_);
}

void CVistaMapa::CrearFondo() {
  fondo_.Crear(this, anchoCliente_, altoCliente_);
}

void CVistaMapa::PintarFondo() {
  fondo_.Rellenar(colorFondo_);
}

void CVistaMapa::LiberarFondo() {
  fondo_.Liberar();
}

// ---- Progress ----------------------------------------------------------------------------

// The progress bar: a frame in the foreground colour, 16 pixels high and as wide as the
// view, that empties in the background colour from the left in steps of 10 percent; it
// is shown 18 pixels above the client area's bottom.
constexpr int kAltoProgreso = 16;
constexpr int kSubidaProgreso = 18;

void CVistaMapa::CrearBarraProgreso() {
  progreso_.Crear(this, anchoCliente_, kAltoProgreso);
  // A total of 0 makes AvanzarProgreso return at once until IniciarProgreso gives a real one.
  totalProgreso_ = 0;
  cuentaProgreso_ = 0;
  siguientePaso_ = 10;
}

void CVistaMapa::LiberarBarraProgreso() {
  progreso_.Liberar();
}

// Called with 0 it switches the bar off for the coming draw.
void CVistaMapa::IniciarProgreso(int total) {
  progreso_.Rellenar(colorPrimerPlano_);
  totalProgreso_ = total;
  cuentaProgreso_ = 0;
  siguientePaso_ = 10;
}

// Counts one step and repaints only when the next ten percent is reached. With 250 steps on a view
// 240 wide, step 25 is 10 percent and empties the columns from 2 up to 22; the next repaint comes
// at step 50.
void CVistaMapa::AvanzarProgreso() {
  if (!mostrarProgreso_ || totalProgreso_ == 0) return;
  ++cuentaProgreso_;
  const int porcentaje =
      static_cast<int>(static_cast<std::int64_t>(cuentaProgreso_) * 100 / totalProgreso_);
  if (porcentaje < siguientePaso_) return;
  if (progreso_.Existe() && m_hWnd) {
    // The product is taken in 64 bits so that large counts do not overflow. The 2 subtracted keep
    // the frame's right side when the count reaches the total.
    const int derecha = static_cast<int>(static_cast<std::int64_t>(cuentaProgreso_) *
                                         anchoCliente_ / totalProgreso_) -
                        2;
    CRect vacio(2, 2, derecha, kAltoProgreso - 2);
    progreso_.Dc()->FillSolidRect(&vacio, colorFondo_);
    CClientDC ventana(this);
    progreso_.CopiarA(&ventana, 0, rectCliente_.bottom - kSubidaProgreso);
  }
  // Rises once per repaint, not to the percentage reached: with 3 steps the first gives 33
  // percent, yet the threshold only moves to 20.
  siguientePaso_ += 10;
}

// ---- Full redraw and repaint ---------------------------------------------------------------

void CVistaMapa::CorregirLimiteEscala(double limite) {
  // N is window height over physical height, so this side puts N on the limit: 100000000 at 0.06 m
  // gives a square of 6000000 m.
  const double lado = limite * AltoFisicoEfectivo();
  RegPunto3D c;
  ventana_.Centro(c);
  ventana_.Fijar(c.X - lado / 2.0, c.Y - lado / 2.0, c.X + lado / 2.0, c.Y + lado / 2.0);
  AjustarEscalaAVentana();
  AjustarVentanaAProporcion();
}

void CVistaMapa::EncuadrarDatos() {
  AjustarVentanaADatos();
  AjustarEscalaAVentana();
  AjustarVentanaAProporcion();
  // Measured after the proportions are adjusted, since that step can change the window's height.
  const double n = DenominadorDeVentana();
  if (n < DENOMINADOR_MINIMO) {
    CorregirLimiteEscala(DENOMINADOR_MINIMO);
  } else if (n > DENOMINADOR_MAXIMO) {
    CorregirLimiteEscala(DENOMINADOR_MAXIMO);
  }
}

namespace {

// Posted by PedirRedibujo: the view regenerates its drawing.
constexpr UINT WM_REDIBUJAR_VISTA_MAPA = WM_APP + 0x1A0;

}  // namespace

void CVistaMapa::PedirRedibujo() {
  // The handle is loaded once, so the one tested is the one posted to. Posting does not wait for
  // the redraw.
  if (HWND ventana = ventanaRedibujo_.load()) ::PostMessage(ventana, WM_REDIBUJAR_VISTA_MAPA, 0, 0);
}

LRESULT CVistaMapa::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_REDIBUJAR_VISTA_MAPA) {
    // While a worker fills the view, its end draws everything anyway.
    if (!EstaLlenando()) Regenerar();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CVistaMapa::Regenerar() {
  if (DesdeOtroHilo([this] { Regenerar(); })) return;
  // Only a view with neither scale nor window is fitted; one the host set or restored is kept.
  // Without entities it stays unfitted, and a later call fits it.
  if (escala_ == ESCALA_SIN_FIJAR && ventana_.Ancho() == 0.0 && ventana_.Alto() == 0.0) {
    if (primerDibujo_) Refrescar();
    if (NumeroEntidades() > 0) {
      EncuadrarDatos();
      GuardarVistaEnHistorial();
    }
  }
  // Cleared before the Refrescar below, which would otherwise copy just the background and return.
  primerDibujo_ = 0;
  if (cuadricula_.EstaActiva()) {
    // The grid lies under the entities, so the background is cleared here and DibujarCapas skips
    // its own clearing while the grid is active.
    BorrarFondo();
    cuadricula_.Dibujar(*this);
  }
  // Sends every layer back to its first entity, which DibujarCapas then recognises as a full draw.
  ObtenerCapas().FijarPrimeraPendienteTodas(0);
  Refrescar();
}

void CVistaMapa::ComponerSuperposicion() {
  if (!dibujo_.Existe() || !superpuesto_.Existe()) return;
  // Marker and arrow go over a copy, so the drawing surface keeps the entities alone and can be
  // composed again without redrawing them.
  dibujo_.CopiarA(superpuesto_.Dc(), 0, 0);
  marca_.Dibujar(*this);
  flecha_.Dibujar(*this);
  CClientDC ventana(this);
  superpuesto_.CopiarA(&ventana, 0, altoBarra_);
}

void CVistaMapa::Refrescar() {
  if (DesdeOtroHilo([this] { Refrescar(); })) return;
  if (!m_hWnd) return;
  if (primerDibujo_) {
    CClientDC ventana(this);
    fondo_.CopiarA(&ventana, 0, 0);
    return;
  }
  // Comes before the layers because MostrarEtiquetas compares this denominator with the label
  // limit.
  barraEscala_.ActualizarEscala(*this);
  DibujarCapas();
  if (modo_ == MODO_SELECCION || modo_ == MODO_INFORMACION) {
    DibujarPanelInformacion();
  } else {
    ComponerSuperposicion();
  }
  barraEscala_.Dibujar(*this);
  if (barraActual_) barraActual_->Dibujar(*this);
}

void CVistaMapa::DibujarCapas() {
  CListaCapasMapa& capas = ObtenerCapas();
  const int total = capas.NumeroEntidades();
  if (total == 0) return;
  // Used as the number of entities already drawn: 0 means a full draw, anything else adds to the
  // image already on the surface.
  const int dibujadas = capas.TotalPendientes();
  DWORD inicio = 0;
  const bool completo = dibujadas == 0;
  if (completo) {
    inicio = reloj_();
    if (!cuadricula_.EstaActiva()) BorrarFondo();
  }
  // The bar shows on the first full draw of a view, then only when the draw is expected
  // to take longer than ESPERA_CON_PROGRESO_MS.
  int totalProgreso = total;
  if (tiempoDibujo_ != 0) {
    // The last full time scaled to what remains: 100 left of 1000 after a full draw of 20000 ms
    // gives 2000 ms, so no bar; all 1000 give 20000 ms and show it.
    const std::int64_t esperado =
        static_cast<std::int64_t>(total - dibujadas) * tiempoDibujo_ / total;
    if (esperado <= ESPERA_CON_PROGRESO_MS) totalProgreso = 0;
  }
  IniciarProgreso(totalProgreso);
  for (int i = 0; i < capas.NumeroCapas(); ++i) {
    RegCapaMapa* capa = capas.ObtenerCapa(i);
    if (capa->EsVisible()) capa->DibujarPendientes(*this);
  }
  // Partial draws are not timed, as the estimate needs the time of the whole set. The unsigned
  // subtraction stays right when the tick counter wraps.
  if (completo) tiempoDibujo_ = static_cast<int>(reloj_() - inicio);
}

// Copies finished surfaces and never touches the layers, which the worker may be changing.
void CVistaMapa::MostrarUltimaImagen() {
  CClientDC ventana(this);
  if (primerDibujo_ || !superpuesto_.Existe()) {
    fondo_.CopiarA(&ventana, 0, 0);
    return;
  }
  superpuesto_.CopiarA(&ventana, 0, altoBarra_);
  if (barraActual_) barraActual_->Dibujar(*this);
}

void CVistaMapa::OnPaint() {
  // Needed although the drawing goes through client contexts: it validates the update region,
  // without which Windows would keep sending WM_PAINT.
  CPaintDC pintura(this);
  // While a worker fills the layers only it reads them: the window keeps its last image.
  if (EstaLlenando()) {
    MostrarUltimaImagen();
    return;
  }
  Refrescar();
}

bool CVistaMapa::MostrarEtiquetas() const {
  return barraEscala_.ObtenerEscala() < limiteEtiquetas_;
}

void CVistaMapa::FijarReloj(std::function<DWORD()> reloj) {
  // An empty function falls back to GetTickCount, so DibujarCapas can call the clock untested.
  reloj_ = reloj ? std::move(reloj) : std::function<DWORD()>(&GetTickCount);
}

// ---- Zooms -------------------------------------------------------------------------------

void CVistaMapa::GuardarVistaEnHistorial() {
  // An unfitted view is not pushed, so going back cannot restore the unset scale.
  if (escala_ != ESCALA_SIN_FIJAR) historial_.Apilar(ventana_, escala_);
}

void CVistaMapa::RecuperarVistaAnterior() {
  if (DesdeOtroHilo([this] { RecuperarVistaAnterior(); })) return;
  RegVistaGuardada anterior;
  if (!historial_.Desapilar(anterior)) return;
  escala_ = anterior.ObtenerEscala();
  ventana_ = anterior.ObtenerVentana();
  Regenerar();
}

// The pushed view serves both the previous-view button and the undo here. From N 0.0014, zooming
// in by 1.5 gives about 0.00093, below 0.001, so the view is popped again. Only the limit in the
// zoom's direction is tested, so a view beyond the other one can still come back.
void CVistaMapa::CambiarEscala(double escala, bool haciaDentro) {
  GuardarVistaEnHistorial();
  escala_ = escala;
  AjustarVentanaAProporcion();
  barraEscala_.ActualizarEscala(*this);
  const double n = barraEscala_.ObtenerEscala();
  if (haciaDentro ? n < DENOMINADOR_MINIMO : n > DENOMINADOR_MAXIMO) {
    RecuperarVistaAnterior();
  } else {
    Regenerar();
  }
}

// On true the caller still has to redraw; on false the previous view is already restored and
// drawn.
bool CVistaMapa::EncuadrarVentana(const RegExtension& nueva) {
  GuardarVistaEnHistorial();
  ventana_ = nueva;
  AjustarEscalaAVentana();
  AjustarVentanaAProporcion();
  barraEscala_.ActualizarEscala(*this);
  if (barraEscala_.ObtenerEscala() >= DENOMINADOR_MINIMO) return true;
  RecuperarVistaAnterior();
  return false;
}

void CVistaMapa::ZoomFactor(double factor) {
  if (DesdeOtroHilo([this, factor] { ZoomFactor(factor); })) return;
  if (NumeroEntidades() > 0) CambiarEscala(escala_ * factor, true);
  modo_ = modoPorDefecto_;
}

void CVistaMapa::AmpliarZoom() {
  ZoomFactor(1.5);
}

void CVistaMapa::ZoomDivisor(double factor) {
  if (DesdeOtroHilo([this, factor] { ZoomDivisor(factor); })) return;
  // The test on the factor keeps out a division by zero and a negative scale.
  if (factor > 0.0 && NumeroEntidades() > 0) CambiarEscala(escala_ / factor, false);
  modo_ = modoPorDefecto_;
}

void CVistaMapa::ReducirZoom() {
  ZoomDivisor(1.5);
}

void CVistaMapa::ZoomExtension() {
  if (DesdeOtroHilo([this] { ZoomExtension(); })) return;
  if (NumeroEntidades() > 0) {
    GuardarVistaEnHistorial();
    EncuadrarDatos();
  }
  Regenerar();
  modo_ = modoPorDefecto_;
}

void CVistaMapa::ZoomVentana(const RegPunto3D& p1, const RegPunto3D& p2) {
  if (DesdeOtroHilo([this, p1, p2] { ZoomVentana(p1, p2); })) return;
  if (NumeroEntidades() == 0) {
    modo_ = modoPorDefecto_;
    return;
  }
  const RegExtension nueva(p1, p2);
  // A rectangle without width or height, such as a tap without a drag, leaves the view as it is
  // and goes on to the plain redraw.
  if (nueva.Ancho() > 0.0 && nueva.Alto() > 0.0 && !EncuadrarVentana(nueva)) {
    LiberarCaptura();
    modo_ = modoPorDefecto_;
    return;
  }
  Regenerar();
  modo_ = modoPorDefecto_;
}

void CVistaMapa::ActivarZoomVentana() {
  modo_ = NumeroEntidades() > 0 ? MODO_VENTANA_ZOOM : modoPorDefecto_;
}

void CVistaMapa::ActivarDesplazamiento() {
  // Without entities the current mode stays, whereas ActivarZoomVentana falls back to the default
  // one.
  if (NumeroEntidades() > 0) modo_ = MODO_DESPLAZAMIENTO;
}

void CVistaMapa::ZoomAnterior() {
  if (DesdeOtroHilo([this] { ZoomAnterior(); })) return;
  if (NumeroEntidades() > 0) {
    // The current tool stays active here, unlike after the other zooms.
    RecuperarVistaAnterior();
  } else {
    modo_ = modoPorDefecto_;
  }
}
