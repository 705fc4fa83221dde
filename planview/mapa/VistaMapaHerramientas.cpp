// The map view's stylus: the zone of a tap (bar, drawing area, bottom strip), the tool
// modes (zoom window, pan, pick, identify, segment; measuring is in its own file), the
// search for the entity nearest to a point, the selection of the info panel, and the
// view's side of its button bar.
#include <cmath>
#include <string>

#include "cartography/FormasMapa.h"
#include "cartography/MensajesMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "planview/mapa/VistaMapa.h"

namespace {

// It also bounds the search: candidates are accepted only when strictly nearer than the best so
// far, so one at this distance or beyond is never taken.
constexpr double kSinCandidato = 100000000.0;  // metres: the distance while nothing is found

// "<catalogue text>: <layer>\n<description>", cut to the record's 259 characters.
void TextoEntidadEnCapa(RegInfoEntidad& info, const char* capa, const char* descripcion) {
  // Callers pass a description that belongs to another record than info, so writing info's text
  // cannot disturb its source.
  std::string texto = ObtenerMensaje(0, 4, 113);
  texto += ": ";
  texto += capa;
  texto += "\n";
  texto += descripcion;
  info.FijarTexto(texto.c_str());
}

}  // namespace

// ---- Zones and points --------------------------------------------------------------------

int CVistaMapa::ZonaDePunto(int x, int y) const {
  // PtInRect leaves out the right and bottom edges, so neighbouring zones do not overlap. With a
  // client area 320 high, a bar of 24 and a strip of 16, y = 23 is bar, 24 to 303 is drawing area
  // and 304 is strip.
  const CPoint p(x, y);
  if (!rectCliente_.PtInRect(p)) return ZONA_FUERA;
  const CRect dibujo(rectCliente_.left, rectCliente_.top + altoBarra_, rectCliente_.right,
                     rectCliente_.bottom - altoFranja_);
  if (dibujo.PtInRect(p)) return ZONA_DIBUJO;
  const CRect barra(rectCliente_.left, rectCliente_.top, anchoCliente_,
                    rectCliente_.top + altoBarra_);
  if (barra.PtInRect(p)) return ZONA_BARRA;
  return ZONA_FRANJA;
}

// The tools work in pixels of the drawing bitmap, whose row 0 lies just under the bar: with a bar
// of 24, a tap at client y = 100 becomes 76. X needs no shift.
RegPunto3D CVistaMapa::PixelDibujo(CPoint punto, int altoBarra) {
  return RegPunto3D{static_cast<double>(punto.x), static_cast<double>(punto.y - altoBarra), 0.0};
}

// The world point is worked out with the window in force now, so it must be set before anything
// moves or scales that window.
void CVistaMapa::FijarPuntoInicio(const RegPunto3D& pixel) {
  inicioPixel_ = pixel;
  PantallaAMundo(inicioMundo_, pixel);
}

void CVistaMapa::FijarPuntoActual(const RegPunto3D& pixel) {
  actualPixel_ = pixel;
  PantallaAMundo(actualMundo_, pixel);
}

// When the bitmap cannot be created there is no capture, and the drag and end steps of the pan and
// the zoom window then return without doing anything.
void CVistaMapa::CapturarVista() {
  if (!captura_.Crear(this, anchoDibujo_, altoDibujo_)) return;
  dibujo_.CopiarA(captura_.Dc(), 0, 0);
}

void CVistaMapa::LiberarCaptura() {
  captura_.Liberar();
}

// The action and the button flag must be set before MostrarBarra(), which reads both to decide
// whether the pick button is added. The data pointer is handed back to the action as it came.
void CVistaMapa::FijarAccionSeleccion(AccionVistaMapa accion, void* dato, int mostrarBoton) {
  accionSeleccion_ = accion;
  datoSeleccion_ = dato;
  mostrarBotonSeleccion_ = mostrarBoton;
}

// A null action is allowed: AlTerminarRectangulo() then returns without touching the selection.
void CVistaMapa::FijarAccionRectangulo(AccionVistaMapa accion, void* dato) {
  accionRectangulo_ = accion;
  datoRectangulo_ = dato;
}

void CVistaMapa::ObtenerPuntoSeleccionado(double& x, double& y) const {
  x = seleccionadoMundo_.X;
  y = seleccionadoMundo_.Y;
}

// Works from the last picked point, so a pick action can call it: AlSeleccionarPunto() stores the
// point before it runs the action and repaints afterwards. The numbers are catalogue texts holding
// layer names, not layer indices.
void CVistaMapa::SeleccionarCercanaEnCapas(std::initializer_list<int> textosCapas) {
  double x = COORDENADA_INFO_NULA, y = COORDENADA_INFO_NULA;
  ObtenerPuntoSeleccionado(x, y);
  if (x == COORDENADA_INFO_NULA || y == COORDENADA_INFO_NULA) return;  // nothing picked
  CVectorBloques<RegNombreCapa> capas(static_cast<int>(textosCapas.size()));
  for (int indice : textosCapas) {
    RegNombreCapa capa{};
    CopiarTextoAcotado(capa.nombre, TAM_NOMBRE_CAPA_MAPA, ObtenerMensaje(0, 4, indice));
    capas.Anadir(capa);
  }
  RegInfoEntidad info;
  BuscarEntidadCercana(info, x, y, capas);
  // An empty result clears only the selection's text. Its x stays, so the panel falls back to the
  // picked point's coordinates.
  FijarSeleccion(info);
}

// Both ends keep the last finished segment. They are already up to date when the rectangle action
// runs, because TerminarSegmento() comes before it.
void CVistaMapa::ObtenerSegmento(RegPunto3D& inicio, RegPunto3D& fin) const {
  inicio = segmentoInicioMundo_;
  fin = segmentoFinMundo_;
}

// ---- Window messages ---------------------------------------------------------------------

bool CVistaMapa::IgnorarLapiz() const {
  return primerDibujo_ || EstaLlenando();
}

void CVistaMapa::OnLButtonDown(UINT indicadores, CPoint punto) {
  if (!IgnorarLapiz()) {
    const int zona = ZonaDePunto(punto.x, punto.y);
    if (zona == ZONA_BARRA && barraActual_) {
      // The bar may change under the tap (measuring starts): it is taken now.
      CBarraComandosMapa* barra = barraActual_;
      // The press is painted before the button's action runs, since that action may replace the
      // current bar.
      barra->MostrarPulsacion(punto, *this);
      barra->PulsarEnPunto(punto);
    } else if (zona == ZONA_DIBUJO) {
      const RegPunto3D p = PixelDibujo(punto, altoBarra_);
      switch (modo_) {
        case MODO_VENTANA_ZOOM:
          IniciarVentanaZoom(p);
          break;
        case MODO_DESPLAZAMIENTO:
          IniciarDesplazamiento(p);
          break;
        case MODO_SELECCION:
          AlSeleccionarPunto(p);
          break;
        case MODO_INFORMACION:
          IdentificarEntidad(p);
          break;
        case MODO_SEGMENTO:
          IniciarSegmento(p);
          break;
        case MODO_MEDICION:
          AnadirPuntoMedicion(p);
          break;
        default:
          break;
      }
    }
  }
  // The base class gets the message in every case, also when the stylus is being ignored.
  CWnd::OnLButtonDown(indicadores, punto);
}

void CVistaMapa::OnMouseMove(UINT indicadores, CPoint punto) {
  if (!IgnorarLapiz()) {
    const RegPunto3D p = PixelDibujo(punto, altoBarra_);
    if (ZonaDePunto(punto.x, punto.y) == ZONA_DIBUJO) {
      if (modo_ == MODO_VENTANA_ZOOM || modo_ == MODO_SEGMENTO) {
        // Set again at each move inside the drawing area, so the band returns after the stylus has
        // been outside.
        arrastrando_ = 1;
        ArrastrarVentanaZoom(p);
      } else if (modo_ == MODO_DESPLAZAMIENTO) {
        ArrastrarDesplazamiento(p);
      }
    } else if (modo_ == MODO_VENTANA_ZOOM) {
      // The captured view without the rectangle until the stylus comes back.
      arrastrando_ = 0;
      ArrastrarVentanaZoom(p);
    }
  }
  CWnd::OnMouseMove(indicadores, punto);
}

void CVistaMapa::OnLButtonUp(UINT indicadores, CPoint punto) {
  // A release outside the drawing area finishes no tool: the capture and the mode stay as they
  // were.
  if (!IgnorarLapiz() && ZonaDePunto(punto.x, punto.y) == ZONA_DIBUJO) {
    const RegPunto3D p = PixelDibujo(punto, altoBarra_);
    if (modo_ == MODO_VENTANA_ZOOM) {
      TerminarVentanaZoom(p);
    } else if (modo_ == MODO_DESPLAZAMIENTO) {
      TerminarDesplazamiento(p);
    } else if (modo_ == MODO_SEGMENTO) {
      // TerminarSegmento() does not test for a capture itself, so the test is made here. It also
      // keeps the rectangle action from running for a segment that never started.
      if (HayCaptura()) {
        TerminarSegmento(p);
        AlTerminarRectangulo(p);
      }
    }
  }
  CWnd::OnLButtonUp(indicadores, punto);
}

// ---- Pan ---------------------------------------------------------------------------------

void CVistaMapa::IniciarDesplazamiento(const RegPunto3D& p) {
  // The capture is the still picture that each move copies back shifted. Its presence also tells
  // the later steps that a pan has begun.
  CapturarVista();
  FijarPuntoInicio(p);
}

void CVistaMapa::ArrastrarDesplazamiento(const RegPunto3D& p) {
  // Only a drag that started in the drawing area moves the picture.
  if (!HayCaptura()) return;
  FijarPuntoActual(p);
  // The offset is taken from the starting point, not from the previous move, so rounding does not
  // build up. From (100, 80) to (130, 70) the picture is drawn 30 pixels to the right and 10 up.
  const int dx = static_cast<int>(actualPixel_.X - inicioPixel_.X);
  const int dy = static_cast<int>(actualPixel_.Y - inicioPixel_.Y);
  // The shifted copy leaves uncovered strips at the edges, which would otherwise still show the
  // previous position of the picture.
  BorrarFondo();
  dibujo_.Dc()->BitBlt(dx, dy, anchoDibujo_, altoDibujo_, captura_.Dc(), 0, 0, SRCCOPY);
  Refrescar();
}

void CVistaMapa::TerminarDesplazamiento(const RegPunto3D& p) {
  // A stylus that went down outside the drawing area ends no pan.
  if (!HayCaptura()) return;
  FijarPuntoActual(p);
  // The view goes into the history before the window moves, otherwise the position to return to
  // would be lost.
  GuardarVistaEnHistorial();
  // The window moves against the drag: pulling the map 50 m towards greater X shifts the window by
  // -50 m, which leaves the grabbed point under the stylus.
  ventana_.Desplazar(inicioMundo_.X - actualMundo_.X, inicioMundo_.Y - actualMundo_.Y);
  Regenerar();
  LiberarCaptura();
}

// ---- Zoom window and segment ---------------------------------------------------------------

void CVistaMapa::IniciarVentanaZoom(const RegPunto3D& p) {
  // Each drag step restores this capture, so the band never has to be erased from the drawing
  // itself.
  CapturarVista();
  FijarPuntoInicio(p);
  arrastrando_ = 1;
}

void CVistaMapa::ArrastrarVentanaZoom(const RegPunto3D& p) {
  if (!HayCaptura()) return;
  FijarPuntoActual(p);
  // Putting the clean capture back removes the band of the previous move. With arrastrando_ at 0
  // nothing is drawn over it, and the plain view remains.
  captura_.CopiarA(dibujo_.Dc(), 0, 0);
  if (arrastrando_) {
    CRectanguloSeleccionMapa banda(inicioPixel_, actualPixel_);
    if (modo_ == MODO_SEGMENTO) {
      banda.DibujarLinea(*this);
    } else {
      banda.Dibujar(*this);
    }
  }
  Refrescar();
}

void CVistaMapa::TerminarVentanaZoom(const RegPunto3D& p) {
  if (!HayCaptura()) return;
  FijarPuntoActual(p);
  arrastrando_ = 0;
  // The corners were converted with the present window, so the extent is complete before
  // EncuadrarVentana() can change it. That call is skipped when the extent has no width or height.
  const RegExtension nueva(inicioMundo_, actualMundo_);
  // A rectangle without width or height only redraws; one below the lower limit is undone.
  if (!(nueva.Ancho() > 0.0 && nueva.Alto() > 0.0) || EncuadrarVentana(nueva)) Regenerar();
  LiberarCaptura();
  // The zoom window serves once and then gives way to the default mode, whereas a pan leaves its
  // mode on for the next drag.
  modo_ = modoPorDefecto_;
}

// The start is kept apart from the general drag point, because later tools overwrite inicioMundo_
// while ObtenerSegmento() must still return this one.
void CVistaMapa::IniciarSegmento(const RegPunto3D& p) {
  CapturarVista();
  FijarPuntoInicio(p);
  segmentoInicioPixel_ = p;
  segmentoInicioMundo_ = inicioMundo_;
  arrastrando_ = 1;
}

void CVistaMapa::TerminarSegmento(const RegPunto3D& p) {
  FijarPuntoActual(p);
  segmentoFinPixel_ = p;
  segmentoFinMundo_ = actualMundo_;
  arrastrando_ = 0;
  // Redrawing removes the rubber line. The segment itself is not added to the map here; only its
  // end points are kept.
  Regenerar();
  LiberarCaptura();
  modo_ = modoPorDefecto_;
}

void CVistaMapa::AlTerminarRectangulo(const RegPunto3D& p) {
  if (!accionRectangulo_) return;
  pulsadoPixel_ = p;
  PantallaAMundo(seleccionadoMundo_, p);
  // The panel looks at x alone to know whether there is something to show, so setting x is enough
  // to make it appear.
  seleccion_.x = seleccionadoMundo_.X;
  accionRectangulo_(this, datoRectangulo_);
  Refrescar();
}

// ---- Pick and identify ---------------------------------------------------------------------

void CVistaMapa::AlSeleccionarPunto(const RegPunto3D& p) {
  // The point is stored before the action runs, so that the action can read it with
  // ObtenerPuntoSeleccionado(). The repaint comes last and shows whatever selection the action has
  // left.
  if (!accionSeleccion_) return;
  pulsadoPixel_ = p;
  PantallaAMundo(seleccionadoMundo_, p);
  // The panel shows the pick even when the host sets no selection.
  seleccion_.x = seleccionadoMundo_.X;
  accionSeleccion_(this, datoSeleccion_);
  Refrescar();
}

void CVistaMapa::AlternarModo(int modo) {
  seleccion_.Vaciar();
  // Asking for the mode already in force leaves it. The north arrow comes back only if it was
  // visible on entering.
  if (modo_ == modo) {
    LiberarCaptura();
    modo_ = modoPorDefecto_;
    if (flechaAntesDeSeleccion_) flecha_.Mostrar();
    Refrescar();
    return;
  }
  FijarGiroConRumbo(0);
  flechaAntesDeSeleccion_ = flecha_.EsVisible();
  flecha_.Ocultar();
  // The picture is regenerated before it is captured, so that the capture holds the view with the
  // changes just made.
  Regenerar();
  CapturarVista();
  modo_ = modo;
}

void CVistaMapa::AlternarModoSeleccion() {
  // When the call comes from another thread, the lambda carries the work and this call ends here.
  if (DesdeOtroHilo([this] { AlternarModoSeleccion(); })) return;
  AlternarModo(MODO_SELECCION);
}

void CVistaMapa::AlternarModoInformacion() {
  if (DesdeOtroHilo([this] { AlternarModoInformacion(); })) return;
  AlternarModo(MODO_INFORMACION);
}

// The reach is a square, not a circle, compared in whole pixels. With a radius of 10, a point 10
// across and 10 down is inside, while one 11 across is not.
bool CVistaMapa::DentroDeRadio(double x, double y, const RegPunto3D& pixel) const {
  RegPunto3D encontrado;
  MundoAPantalla(encontrado, RegPunto3D{x, y, 0.0});
  int entero[2];
  encontrado.AEnteros(entero);
  return std::abs(entero[0] - static_cast<int>(pixel.X)) <= RADIO_BUSQUEDA_PIXELES &&
         std::abs(entero[1] - static_cast<int>(pixel.Y)) <= RADIO_BUSQUEDA_PIXELES;
}

void CVistaMapa::IdentificarEntidad(const RegPunto3D& p) {
  pulsadoPixel_ = p;
  PantallaAMundo(seleccionadoMundo_, p);
  // The nearest entity of all visible layers is found first, and only that one is then tested
  // against the radius.
  double mejorDistancia = kSinCandidato;
  RegInfoEntidad mejor;
  CListaCapasMapa& capas = ObtenerCapas();
  for (int i = 0; i < capas.NumeroCapas(); ++i) {
    RegCapaMapa* capa = capas.ObtenerCapa(i);
    if (!capa->EsVisible()) continue;
    RegInfoEntidad encontrada;
    double distancia = kSinCandidato;
    capa->BuscarEntidadCercana(encontrada, seleccionadoMundo_, *this, distancia);
    // The comparison is strict, so of two layers at the same distance the earlier one in the list
    // wins.
    if (encontrada.texto[0] == '\0' || distancia >= mejorDistancia) continue;
    mejorDistancia = distancia;
    mejor = encontrada;
    TextoEntidadEnCapa(mejor, capa->ObtenerNombre(), encontrada.texto);
  }
  if (mejor.texto[0] != '\0' && DentroDeRadio(mejor.x, mejor.y, p)) {
    seleccion_ = mejor;
  } else {
    // Nothing within reach: the empty text makes the panel show the coordinates of the tap.
    seleccion_.texto[0] = '\0';
    seleccion_.x = seleccionadoMundo_.X;
    seleccion_.y = seleccionadoMundo_.Y;
  }
  Refrescar();
}

void CVistaMapa::BuscarEntidadCercana(RegInfoEntidad& info, double x, double y,
                                      const CVectorBloques<RegNombreCapa>& nombres) {
  const RegPunto3D consulta{x, y, 0.0};
  CListaCapasMapa& capas = ObtenerCapas();
  const int numeroNombres = nombres.ObtenerNumElementos();
  // Only the first name is checked for the catalogue text that stands for all layers. If it
  // matches, the remaining names are ignored and the whole list is walked.
  const bool todas =
      numeroNombres > 0 &&
      CompararSinMayusculas(nombres.ConsultarElementoExistente(0)->nombre, ObtenerMensaje(0, 4, 148)) == 0;
  const int pasos = todas ? capas.NumeroCapas() : numeroNombres;
  double mejorDistancia = kSinCandidato;
  bool encontrada = false;
  RegInfoEntidad mejor;
  for (int k = 0; k < pasos; ++k) {
    const int i = todas ? k : capas.BuscarCapa(nombres.ConsultarElementoExistente(k)->nombre);
    RegCapaMapa* capa = capas.ObtenerCapa(i);
    // The null test covers a name for which no layer is found. Strip layers are left out even when
    // they are named.
    if (!capa || !capa->EsVisible() || EsNombreCapaFranja(capa->ObtenerNombre())) continue;
    RegInfoEntidad candidata;
    double distancia = kSinCandidato;
    capa->BuscarEntidadCercana(candidata, consulta, *this, distancia);
    if (candidata.texto[0] == '\0') continue;
    // Layers are compared by the distance to the candidate's own point, not by the one the layer
    // reports, because that point is what the caller receives.
    const double d = std::hypot(candidata.x - x, candidata.y - y);
    if (d >= mejorDistancia) continue;
    mejorDistancia = d;
    encontrada = true;
    mejor = candidata;
    TextoEntidadEnCapa(mejor, capa->ObtenerNombre(), candidata.texto);
  }
  // info is left untouched here, so callers must pass an empty record to recognise that nothing
  // was found.
  if (!encontrada) return;
  info = mejor;
  RegPunto3D pixel;
  MundoAPantalla(pixel, consulta);
  if (!DentroDeRadio(info.x, info.y, pixel)) {
    // Too far away: callers must test the text, since only the text and the point are reset and
    // the other fields keep the entity's data.
    info.texto[0] = '\0';
    info.x = x;
    info.y = y;
  }
}

void CVistaMapa::FijarSeleccion(const RegInfoEntidad& info) {
  if (info.texto[0] == '\0') {
    seleccion_.texto[0] = '\0';
    return;
  }
  // The index belongs to the current selection and survives the new one, which replaces the other
  // fields.
  const int indice = seleccion_.indice;
  seleccion_ = info;
  seleccion_.indice = indice;
}

bool CVistaMapa::ObtenerSeleccion(RegInfoEntidad& info) const {
  // info is not written when there is no selection text, so the result must be checked before
  // using it.
  if (seleccion_.texto[0] == '\0') return false;
  info = seleccion_;
  return true;
}

// ---- The view's side of the bar ------------------------------------------------------------

void CVistaMapa::CrearBotonesBarra() {
  barraPrincipal_.CrearBotonesPrincipales(*this);
}

void CVistaMapa::AnadirBotonesZoom() {
  struct Boton {
    int normal, pulsado;
    AccionBotonBarra accion;
  };
  static constexpr Boton kBotones[] = {
      {BMP_ZOOM_EXTENSION, BMP_ZOOM_EXTENSION_PULSADO, &CVistaMapa::AlPulsarZoomExtension},
      {BMP_ZOOM_VENTANA, BMP_ZOOM_VENTANA_PULSADO, &CVistaMapa::AlPulsarZoomVentana},
      {BMP_AMPLIAR_ZOOM, BMP_AMPLIAR_ZOOM_PULSADO, &CVistaMapa::AlPulsarAmpliarZoom},
      {BMP_REDUCIR_ZOOM, BMP_REDUCIR_ZOOM_PULSADO, &CVistaMapa::AlPulsarReducirZoom},
      {BMP_ZOOM_ANTERIOR, BMP_ZOOM_ANTERIOR_PULSADO, &CVistaMapa::AlPulsarZoomAnterior},
  };
  for (const Boton& b : kBotones)
    AnadirBotonBarra(b.normal, b.pulsado, b.accion, this, nullptr, false, false);
}

void CVistaMapa::AnadirBotonBarra(int idNormal, int idPulsado, AccionBotonBarra accion,
                                  void* objeto, void* dato, bool alternable, bool exclusivo) {
  barraPrincipal_.AnadirBoton(idNormal, idPulsado, accion, objeto, dato, alternable, exclusivo);
}

void CVistaMapa::MostrarBarra() {
  if (DesdeOtroHilo([this] { MostrarBarra(); })) return;
  // The buttons must all be in before Distribuir() lays the bar out; CrearBarraMedicion() adds one
  // to the main bar too.
  if (accionSeleccion_ && mostrarBotonSeleccion_) {
    barraPrincipal_.AnadirBoton(BMP_SELECCIONAR_PUNTO, BMP_SELECCIONAR_PUNTO_PULSADO,
                                &CVistaMapa::AlPulsarSeleccionarPunto, this, nullptr, true, true);
  }
  if (!sinBarraMedicion_) CrearBarraMedicion();
  barraPrincipal_.Distribuir(*this);
  // Until this is set, taps in the bar zone do nothing, as OnLButtonDown() needs a current bar.
  barraActual_ = &barraPrincipal_;
}

void CVistaMapa::PulsarBotonBarra(int id) {
  if (DesdeOtroHilo([this, id] { PulsarBotonBarra(id); })) return;
  if (barraActual_) barraActual_->PulsarBoton(id);
}

void CVistaMapa::ActivarBotonBarra(int id) {
  // Acts on the bar now showing, which may be the measuring one, while FijarAccionBotonBarra()
  // changes the main bar only.
  if (barraActual_) barraActual_->ActivarBoton(id);
}

void CVistaMapa::DesactivarBotonBarra(int id) {
  if (barraActual_) barraActual_->DesactivarBoton(id);
}

void CVistaMapa::FijarAccionBotonBarra(int id, AccionBotonBarra accion, void* objeto, void* dato) {
  barraPrincipal_.FijarAccion(id, accion, objeto, dato);
}
