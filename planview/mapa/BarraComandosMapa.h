// CBarraComandosMapa: the row of picture buttons across the top of a map view. A button
// is a 24 x 24 cell showing one of two bitmaps of the program's resources (released and
// pressed) and calls a function of its host when pressed; a toggle stays pressed until
// pressed again, an exclusive button is released before any other button of its bar is
// pressed by a tap, and a disabled button ignores taps. Each view owns a main bar and,
// when measuring is allowed, a measuring bar; one of them is the view's current bar.
//
// The bar keeps its picture in a surface of its own (made by Distribuir): a press changes
// only that picture, and the window shows it at the view's next repaint.
#pragma once

#include "core/VectorBloques.h"
#include "planview/mapa/SuperficieMapa.h"
#include "platform/ui/afxwin.h"

class CVistaMapa;

// A button's action: (object, data word). The view's own buttons get the view as object;
// screens pass their own dialog or drawing job as data.
using AccionBotonBarra = void (*)(void* objeto, void* dato);

// The side of a button cell, pixels.
constexpr int LADO_BOTON_BARRA = 24;

// Bitmap ids of the standard buttons: released / pressed. The released id is also the
// button's id.
constexpr int BMP_ZOOM_EXTENSION = 460, BMP_ZOOM_EXTENSION_PULSADO = 459;
constexpr int BMP_ZOOM_VENTANA = 465, BMP_ZOOM_VENTANA_PULSADO = 470;
constexpr int BMP_AMPLIAR_ZOOM = 462, BMP_AMPLIAR_ZOOM_PULSADO = 461;
constexpr int BMP_REDUCIR_ZOOM = 464, BMP_REDUCIR_ZOOM_PULSADO = 463;
constexpr int BMP_CAPAS = 471, BMP_CAPAS_PULSADO = 472;
constexpr int BMP_ZOOM_ANTERIOR = 469, BMP_ZOOM_ANTERIOR_PULSADO = 468;
constexpr int BMP_SELECCIONAR_PUNTO = 477, BMP_SELECCIONAR_PUNTO_PULSADO = 478;
constexpr int BMP_PROPIEDADES = 451, BMP_PROPIEDADES_PULSADO = 452;
constexpr int BMP_SEGUIR_MARCA = 458, BMP_SEGUIR_MARCA_PULSADO = 457;
constexpr int BMP_INFORMACION = 518, BMP_INFORMACION_PULSADO = 519;
constexpr int BMP_RECTANGULO = 499, BMP_RECTANGULO_PULSADO = 500;
constexpr int BMP_FACTOR = 728, BMP_FACTOR_PULSADO = 725;
constexpr int BMP_MEDIR = 528, BMP_MEDIR_PULSADO = 526;
constexpr int BMP_ALTERNAR_MEDICION = 745, BMP_ALTERNAR_MEDICION_PULSADO = 746;
constexpr int BMP_BORRAR_ULTIMO_PUNTO = 748, BMP_BORRAR_ULTIMO_PUNTO_PULSADO = 749;
constexpr int BMP_MOSTRAR_MEDICION = 754, BMP_MOSTRAR_MEDICION_PULSADO = 755;
constexpr int BMP_TERMINAR_MEDICION = 757, BMP_TERMINAR_MEDICION_PULSADO = 758;

// One button (copied by value into the bar's list).
class RegBotonBarra {
 public:
  int ObtenerIdNormal() const { return idNormal_; }
  void FijarIdNormal(int id) { idNormal_ = id; }
  int ObtenerIdPulsado() const { return idPulsado_; }
  void FijarIdPulsado(int id) { idPulsado_ = id; }
  bool EstaPulsado() const { return pulsado_; }
  void FijarPulsado(bool pulsado) { pulsado_ = pulsado; }
  // View client pixels of the cell, set by the layout.
  CRect ObtenerRectangulo() const { return rectangulo_; }
  void FijarRectangulo(const CRect& rectangulo) { rectangulo_ = rectangulo; }
  bool EsAlternable() const { return alternable_; }
  void FijarAlternable(bool alternable) { alternable_ = alternable; }
  bool EsExclusivo() const { return exclusivo_; }
  void FijarExclusivo(bool exclusivo) { exclusivo_ = exclusivo; }
  bool EstaActivo() const { return activo_; }
  void FijarActivo(bool activo) { activo_ = activo; }
  AccionBotonBarra ObtenerAccion() const { return accion_; }
  void FijarAccion(AccionBotonBarra accion) { accion_ = accion; }
  void* ObtenerDato() const { return dato_; }
  void FijarDato(void* dato) { dato_ = dato; }
  void* ObtenerObjeto() const { return objeto_; }
  void FijarObjeto(void* objeto) { objeto_ = objeto; }

 private:
  int idNormal_ = 0;
  int idPulsado_ = 0;
  bool pulsado_ = false;
  CRect rectangulo_{0, 0, LADO_BOTON_BARRA, LADO_BOTON_BARRA};
  bool alternable_ = false;
  bool exclusivo_ = false;
  bool activo_ = true;
  AccionBotonBarra accion_ = nullptr;
  void* dato_ = nullptr;
  void* objeto_ = nullptr;
};

class CBarraComandosMapa {
 public:
  CBarraComandosMapa() = default;
  CBarraComandosMapa(const CBarraComandosMapa&) = delete;
  CBarraComandosMapa& operator=(const CBarraComandosMapa&) = delete;

  // The five standard buttons of a main bar: fit to the data, zoom window, zoom in, zoom
  // out, layers.
  void CrearBotonesPrincipales(CVistaMapa& vista);
  // The eight buttons of the measuring bar: the four zooms (leaving measuring first),
  // pan or measure, remove the last point, show the result, end measuring.
  void CrearBotonesMedicion(CVistaMapa& vista);
  // Appends a released, enabled button.
  void AnadirBoton(int idNormal, int idPulsado, AccionBotonBarra accion, void* objeto, void* dato,
                   bool alternable, bool exclusivo);

  // Lays the buttons out over the view's client width, row by row, paints the bar's
  // picture and sets the view's bar height to the rows the buttons need (24 each). A
  // view narrower or lower than one cell gets no button placed and keeps its bar height.
  void Distribuir(CVistaMapa& vista);
  // Copies the bar's picture to the view's window at (0, 0); nothing without a picture.
  void Dibujar(CVistaMapa& vista);
  // Tap feedback on the window: the bar's picture with the pressed bitmap of the button
  // under the point (enabled or not); the picture itself is not changed.
  void MostrarPulsacion(CPoint punto, CVistaMapa& vista);
  // A tap at a client point: the first button whose cell holds it, unless disabled; the
  // pressed exclusive button is released first, a toggle flips, then its action runs.
  void PulsarEnPunto(CPoint punto);
  // The program's press of the first button of that id: a toggle flips and its action
  // runs, whether it is enabled or not; no exclusive button is released.
  void PulsarBoton(int id);
  void ActivarBoton(int id);
  void DesactivarBoton(int id);
  // Replaces action, object and data of the first button of that id.
  void FijarAccion(int id, AccionBotonBarra accion, void* objeto, void* dato);

  int NumeroBotones() const { return botones_.ObtenerNumElementos(); }
  // Button i in layout order; null outside the list.
  const RegBotonBarra* ObtenerBoton(int i) const;
  // (0, 0, bar width, bar height) as the last layout left it.
  CRect ObtenerRectangulo() const { return rectangulo_; }
  // The bar's picture; null before the first layout.
  CDC* ObtenerImagen() const { return superficie_.Dc(); }

 private:
  // Index of the first button of that id; -1 when none.
  int BuscarBoton(int id) const;
  // The button's bitmap (pressed or released) into its cell of the bar's picture.
  void PintarBoton(const RegBotonBarra& boton, bool pulsado);
  // Steps of a press of button i: a toggle flips (its cell painted anew), the action runs.
  void Accionar(int i);
  // Presses (as the program does) the first pressed exclusive button other than
  // `excepto`.
  void SoltarExclusivos(int excepto);

  CVectorBloques<RegBotonBarra> botones_{128};
  CRect rectangulo_;
  SuperficieMapa superficie_;
};

// Copies a bitmap of the program's resources into dc at (x, y) as a 24 x 24 block; false
// when the bitmap does not exist.
bool CopiarMapaBitsBoton(CDC* dc, int idMapaBits, int x, int y);

