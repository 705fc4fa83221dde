// The map view's measuring tool: the measuring bar that replaces the main bar, the taps
// of mode 11 (snapped to the entity within 10 pixels when there is one), the measurement
// layer with the measured points and the lines between them, and the result box.
#include <cmath>
#include <cstdio>
#include <string>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "planview/mapa/VistaMapa.h"

namespace {

// Two measured points are one when they differ by less than this in X and in Y (metres).
constexpr double kMismoPunto = 0.0001;

// Red marks the lines and the points tapped freely; blue marks the points snapped to an entity.
constexpr COLORREF kRojo = RGB(255, 0, 0);
constexpr COLORREF kAzul = RGB(0, 0, 255);

// Adding, emptying and deleting go through this one name, so they act on the same layer.
const char* NombreCapaMedicion() {
  return ObtenerMensaje(1, 9, 107);
}

// Returns a new object that nothing in these functions deletes; callers pass it straight to
// AnadirEntidad().
CSegmentoMapa* SegmentoMedicion(const RegPunto3D& a, const RegPunto3D& b) {
  auto* segmento = new CSegmentoMapa(a, b);
  segmento->FijarColor(kRojo);
  segmento->FijarGrosor(2);
  return segmento;
}

// The format must take a string, a double, a string and a double, in that order. Longer results
// are cut to 511 characters.
std::string Formatear(const char* formato, const char* t1, double v1, const char* t2, double v2) {
  char texto[512];
  std::snprintf(texto, sizeof texto, formato, t1, v1, t2, v2);
  return texto;
}

}  // namespace

void CVistaMapa::CrearBarraMedicion() {
  // A second call does nothing, which keeps the main bar from getting the measuring button twice.
  if (barraMedicion_) return;
  barraPrincipal_.AnadirBoton(BMP_MEDIR, BMP_MEDIR_PULSADO, &CVistaMapa::AlPulsarMedir, this,
                              nullptr, false, false);
  barraMedicion_ = new CBarraComandosMapa;
  barraMedicion_->CrearBotonesMedicion(*this);
  barraMedicion_->Distribuir(*this);
}

void CVistaMapa::IniciarMedicion() {
  if (DesdeOtroHilo([this] { IniciarMedicion(); })) return;
  // The host's action runs before the bar changes and before any point can be taken.
  if (accionInicioMedicion_) accionInicioMedicion_(this, datoInicioMedicion_);
  ActivarBarraMedicion();
}

void CVistaMapa::ActivarBarraMedicion() {
  if (DesdeOtroHilo([this] { ActivarBarraMedicion(); })) return;
  // Without a measuring bar the view stays on the bar and mode it has.
  if (!barraMedicion_) return;
  barraActual_ = barraMedicion_;
  Regenerar();
  // As if tapped: the button shows pressed and the mode becomes 11.
  barraMedicion_->PulsarBoton(BMP_ALTERNAR_MEDICION);
}

void CVistaMapa::TerminarMedicion() {
  if (DesdeOtroHilo([this] { TerminarMedicion(); })) return;
  // The button must be released while the measuring bar is still current, because
  // PulsarBotonBarra() acts on the current bar. The end action comes last, when the points are
  // already gone.
  if (modo_ == MODO_MEDICION) PulsarBotonBarra(BMP_ALTERNAR_MEDICION);
  BorrarMedicion();
  VolverBarraPrincipal();
  if (accionFinMedicion_) accionFinMedicion_(this, datoFinMedicion_);
}

void CVistaMapa::VolverBarraPrincipal() {
  if (DesdeOtroHilo([this] { VolverBarraPrincipal(); })) return;
  barraActual_ = &barraPrincipal_;
  Regenerar();
}

void CVistaMapa::FijarAccionInicioMedicion(AccionVistaMapa accion, void* dato) {
  accionInicioMedicion_ = accion;
  datoInicioMedicion_ = dato;
}

void CVistaMapa::FijarAccionFinMedicion(AccionVistaMapa accion, void* dato) {
  accionFinMedicion_ = accion;
  datoFinMedicion_ = dato;
}

// Compares with every measured point, not just the last, so tapping the first point again does not
// close the polygon. Z takes no part.
bool CVistaMapa::ExistePuntoMedicion(double x, double y) const {
  for (int i = 0; i < medidos_.ObtenerNumElementos(); ++i) {
    const RegPunto3D* p = medidos_.ConsultarElementoExistente(i);
    if (std::fabs(p->X - x) < kMismoPunto && std::fabs(p->Y - y) < kMismoPunto) return true;
  }
  return false;
}

bool CVistaMapa::ObtenerPuntoMedicion(int i, RegPunto3D& punto) const {
  if (i < 0 || i >= medidos_.ObtenerNumElementos()) return false;
  punto = *medidos_.ConsultarElementoExistente(i);
  return true;
}

// The point's Z is a flag here, not a height: 0 for a free tap, 1 for a point snapped to an
// entity. DibujarMedicion() picks the colour from it.
void CVistaMapa::AnadirPuntoMedicion(const RegPunto3D& pixel) {
  RegPunto3D tocado;
  PantallaAMundo(tocado, pixel);
  // Every visible layer but the strip's, the measurement layer included.
  CVectorBloques<RegNombreCapa> todas(128);
  RegNombreCapa nombre{};
  CopiarTextoAcotado(nombre.nombre, TAM_NOMBRE_CAPA_MAPA, ObtenerMensaje(0, 4, 148));
  todas.Anadir(nombre);
  RegInfoEntidad encontrada;
  BuscarEntidadCercana(encontrada, tocado.X, tocado.Y, todas);
  RegPunto3D punto{tocado.X, tocado.Y, 0.0};
  if (encontrada.texto[0] != '\0') punto = RegPunto3D{encontrada.x, encontrada.y, 1.0};
  // A tap close to an earlier point can snap to its symbol, and this test then drops it as a
  // repeat.
  if (ExistePuntoMedicion(punto.X, punto.Y)) return;
  medidos_.Anadir(punto);
  // DibujarMedicion() draws the whole measurement again, so the layer is emptied first; otherwise
  // the earlier entities would be there twice.
  VaciarCapa(NombreCapaMedicion());
  DibujarMedicion();
}

void CVistaMapa::DibujarMedicion() {
  if (DesdeOtroHilo([this] { DibujarMedicion(); })) return;
  const int n = medidos_.ObtenerNumElementos();
  if (n == 0) return;
  const char* capa = NombreCapaMedicion();
  for (int i = 0; i < n; ++i) {
    const RegPunto3D p = *medidos_.ConsultarElementoExistente(i);
    // Joins each point to the next, so n points give n - 1 lines. Each line is added before the
    // symbols of both its ends.
    if (i + 1 < n) AnadirEntidad(capa, SegmentoMedicion(p, *medidos_.ConsultarElementoExistente(i + 1)));
    auto* simbolo = new CPuntoMapa(p);
    simbolo->FijarTipoSimbolo(2);
    simbolo->FijarTamano(3);
    simbolo->FijarGrosor(5);
    simbolo->FijarColor(p.Z == 1.0 ? kAzul : kRojo);
    AnadirEntidad(capa, simbolo);
  }
  Refrescar();
}

void CVistaMapa::BorrarUltimoPuntoMedicion() {
  if (DesdeOtroHilo([this] { BorrarUltimoPuntoMedicion(); })) return;
  const int n = medidos_.ObtenerNumElementos();
  if (n == 0) {
    Refrescar();
    return;
  }
  medidos_.FijarNumElementos(n - 1);
  EliminarCapa(NombreCapaMedicion());
  // Needed when the last remaining point goes: DibujarMedicion() then returns at once and would
  // leave the old picture.
  Regenerar();
  DibujarMedicion();
}

// One point gives its coordinates, two give distance and azimuth, and three or more give area and
// length. No points give an empty text.
std::string CVistaMapa::TextoMedicion() {
  const int n = medidos_.ObtenerNumElementos();
  if (n == 0) return "";
  const RegPunto3D primero = *medidos_.ConsultarElementoExistente(0);
  if (n == 1) {
    return Formatear("%s : %0.3lf\n\n%s : %0.3lf", ObtenerMensaje(1, 5, 42), primero.X,
                     ObtenerMensaje(1, 5, 43), primero.Y);
  }
  if (n == 2) {
    const RegPunto3D segundo = *medidos_.ConsultarElementoExistente(1);
    const double distancia = std::hypot(segundo.X - primero.X, segundo.Y - primero.Y);
    // The azimuth is worked out in gon and converted to the angular unit in use just for display.
    const double azimut = ConvertirAnguloDesdeGon(g_UnidadAngular, CalcularAzimut(primero, segundo));
    return Formatear("%s : %0.3lf m\n\n%s : %0.4lf", ObtenerMensaje(1, 1, 91), distancia,
                     ObtenerMensaje(1, 1, 84), azimut);
  }
  // Shoelace area of the closed polygon; the length leaves the closing side out.
  double suma = 0.0;
  double longitud = 0.0;
  for (int k = 1; k < n; ++k) {
    const RegPunto3D a = *medidos_.ConsultarElementoExistente(k - 1);
    const RegPunto3D b = *medidos_.ConsultarElementoExistente(k);
    // Twice the signed area under each side. The square (0,0), (10,0), (10,10), (0,10) adds 0, 0
    // and -200, and its closing side 0: the area is 100 and the length 30.
    suma += (b.X - a.X) * (b.Y + a.Y);
    longitud += std::hypot(b.X - a.X, b.Y - a.Y);
  }
  const RegPunto3D ultimo = *medidos_.ConsultarElementoExistente(n - 1);
  suma += (primero.X - ultimo.X) * (primero.Y + ultimo.Y);
  // The sign depends only on the direction in which the polygon was tapped, so it is dropped. The
  // escaped bytes are the superscript two in UTF-8.
  return Formatear("%s : %0.3lf m\xC2\xB2\n\n%s : %0.3lf m", ObtenerMensaje(0, 1, 52),
                   std::fabs(suma) / 2.0, ObtenerMensaje(0, 1, 53), longitud);
}

void CVistaMapa::MostrarMedicion() {
  if (DesdeOtroHilo([this] { MostrarMedicion(); })) return;
  const int n = medidos_.ObtenerNumElementos();
  if (n == 0) {
    Refrescar();
    return;
  }
  // Built before BorrarMedicion() empties the points it reads.
  const std::string texto = TextoMedicion();
  if (n >= 3) {
    // The closing side is added just for the result, since the area counts it. With two points it
    // would repeat the existing line.
    AnadirEntidad(NombreCapaMedicion(),
                  SegmentoMedicion(*medidos_.ConsultarElementoExistente(0),
                                   *medidos_.ConsultarElementoExistente(n - 1)));
    Refrescar();
  }
  MostrarInformacion(texto.c_str());
  // The points go but modo_ is not changed here, so the next tap can begin a new measurement.
  BorrarMedicion();
  Regenerar();
}

// Does not redraw: callers must regenerate the map afterwards, as MostrarMedicion() does directly
// and TerminarMedicion() through VolverBarraPrincipal().
void CVistaMapa::BorrarMedicion() {
  medidos_.FijarNumElementos(0);
  EliminarCapa(NombreCapaMedicion());
}
