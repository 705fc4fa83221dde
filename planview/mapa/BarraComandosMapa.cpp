/*
 * Runs the button bar of a map view: a list of button records, an off-screen surface with the
 * painted bar, and the passing of clicks to callbacks. Buttons are added first; Distribuir then
 * gives them rectangles and paints them on the surface, and Dibujar copies the surface to the
 * window. A click is matched against those rectangles and ends in Accionar, which flips a toggle
 * and runs the callback. The normal bitmap's id also serves as the button's id in lookups.
 */
#include "planview/mapa/BarraComandosMapa.h"

#include "planview/mapa/VistaMapa.h"

// Loads the bitmap from the resources on each call and copies one button-sized square at its
// natural size, without stretching. False means no target or no such bitmap, and nothing is drawn.
bool CopiarMapaBitsBoton(CDC* dc, int idMapaBits, int x, int y) {
  if (!dc) return false;
  CBitmap mapaBits;
  if (!mapaBits.LoadBitmap(static_cast<UINT>(idMapaBits))) return false;
  CDC origen;
  origen.CreateCompatibleDC(dc);
  CBitmap* anterior = origen.SelectObject(&mapaBits);
  dc->BitBlt(x, y, LADO_BOTON_BARRA, LADO_BOTON_BARRA, &origen, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is selected into a device context, so the earlier one goes
  // back before mapaBits is destroyed.
  origen.SelectObject(anterior);
  return true;
}

// The order of the calls is the order on the bar, left to right and then down. Each callback gets
// the view as its object and no data word.
void CBarraComandosMapa::CrearBotonesPrincipales(CVistaMapa& vista) {
  AnadirBoton(BMP_ZOOM_EXTENSION, BMP_ZOOM_EXTENSION_PULSADO, &CVistaMapa::AlPulsarZoomExtension,
              &vista, nullptr, false, false);
  AnadirBoton(BMP_ZOOM_VENTANA, BMP_ZOOM_VENTANA_PULSADO, &CVistaMapa::AlPulsarZoomVentana, &vista,
              nullptr, false, false);
  AnadirBoton(BMP_AMPLIAR_ZOOM, BMP_AMPLIAR_ZOOM_PULSADO, &CVistaMapa::AlPulsarAmpliarZoom, &vista,
              nullptr, false, false);
  AnadirBoton(BMP_REDUCIR_ZOOM, BMP_REDUCIR_ZOOM_PULSADO, &CVistaMapa::AlPulsarReducirZoom, &vista,
              nullptr, false, false);
  AnadirBoton(BMP_CAPAS, BMP_CAPAS_PULSADO, &CVistaMapa::AlPulsarCapas, &vista, nullptr, false,
              false);
}

// Four buttons share their bitmaps, and so their ids, with the main set but run the measuring
// callbacks. If both sets were in one bar, a lookup by id would find whichever was added first.
void CBarraComandosMapa::CrearBotonesMedicion(CVistaMapa& vista) {
  AnadirBoton(BMP_ZOOM_EXTENSION, BMP_ZOOM_EXTENSION_PULSADO,
              &CVistaMapa::AlPulsarZoomExtensionMedicion, &vista, nullptr, false, false);
  AnadirBoton(BMP_ZOOM_VENTANA, BMP_ZOOM_VENTANA_PULSADO, &CVistaMapa::AlPulsarZoomVentanaMedicion,
              &vista, nullptr, false, false);
  AnadirBoton(BMP_AMPLIAR_ZOOM, BMP_AMPLIAR_ZOOM_PULSADO, &CVistaMapa::AlPulsarAmpliarZoomMedicion,
              &vista, nullptr, false, false);
  AnadirBoton(BMP_REDUCIR_ZOOM, BMP_REDUCIR_ZOOM_PULSADO, &CVistaMapa::AlPulsarReducirZoomMedicion,
              &vista, nullptr, false, false);
  // The only toggle of this set: it stays down after a click until it is pressed again.
  AnadirBoton(BMP_ALTERNAR_MEDICION, BMP_ALTERNAR_MEDICION_PULSADO,
              &CVistaMapa::AlPulsarAlternarMedicion, &vista, nullptr, true, false);
  AnadirBoton(BMP_BORRAR_ULTIMO_PUNTO, BMP_BORRAR_ULTIMO_PUNTO_PULSADO,
              &CVistaMapa::AlPulsarBorrarUltimoPunto, &vista, nullptr, false, false);
  AnadirBoton(BMP_MOSTRAR_MEDICION, BMP_MOSTRAR_MEDICION_PULSADO,
              &CVistaMapa::AlPulsarMostrarMedicion, &vista, nullptr, false, false);
  AnadirBoton(BMP_TERMINAR_MEDICION, BMP_TERMINAR_MEDICION_PULSADO,
              &CVistaMapa::AlPulsarTerminarMedicion, &vista, nullptr, false, false);
}

// The object and data pointers are handed back to the callback as they are, so what they point to
// must live as long as the button can be pressed.
void CBarraComandosMapa::AnadirBoton(int idNormal, int idPulsado, AccionBotonBarra accion,
                                     void* objeto, void* dato, bool alternable, bool exclusivo) {
  RegBotonBarra boton;
  boton.FijarIdNormal(idNormal);
  boton.FijarIdPulsado(idPulsado);
  boton.FijarAccion(accion);
  boton.FijarObjeto(objeto);
  boton.FijarDato(dato);
  boton.FijarAlternable(alternable);
  boton.FijarExclusivo(exclusivo);
  botones_.Anadir(boton);
}

const RegBotonBarra* CBarraComandosMapa::ObtenerBoton(int i) const {
  if (i < 0 || i >= NumeroBotones()) return nullptr;
  return botones_.ConsultarElementoExistente(i);
}

// Gives the first button whose normal bitmap has this id, or -1. With duplicate ids the later
// buttons can be reached by a click but not by id.
int CBarraComandosMapa::BuscarBoton(int id) const {
  for (int i = 0; i < NumeroBotones(); ++i) {
    if (botones_.ConsultarElementoExistente(i)->ObtenerIdNormal() == id) return i;
  }
  return -1;
}

// Must run again after buttons are added or the view changes size, because both the rectangles and
// the surface depend on them.
void CBarraComandosMapa::Distribuir(CVistaMapa& vista) {
  superficie_.Liberar();
  int ancho = 0, alto = 0;
  vista.ObtenerTamanoVentana(ancho, alto);
  const int columnas = ancho / LADO_BOTON_BARRA;
  const int filas = alto / LADO_BOTON_BARRA;
  const int n = NumeroBotones();
  // Division rounded up: 13 buttons in 5 columns need (13 + 4) / 5 = 3 rows. A view narrower than
  // one button has no columns, and the test avoids a division by zero.
  const int altoBarra = columnas == 0 ? 0 : (n + columnas - 1) / columnas * LADO_BOTON_BARRA;
  rectangulo_ = CRect(0, 0, ancho, altoBarra);
  if (superficie_.Crear(vista.ObtenerVentanaVista(), ancho, altoBarra)) {
    superficie_.Rellenar(RGB(255, 255, 255));
  }
  if (filas * columnas == 0) return;
  int x = 0, y = 0;
  for (int i = 0; i < n; ++i) {
    RegBotonBarra* boton = botones_.ObtenerElementoExistente(i);
    boton->FijarRectangulo(CRect(x, y, x + LADO_BOTON_BARRA, y + LADO_BOTON_BARRA));
    // The stored state is painted, so a toggle that is down stays down across a new layout.
    PintarBoton(*boton, boton->EstaPulsado());
    x += LADO_BOTON_BARRA;
    // Wraps when the next button would pass the right edge, which keeps each row to the number of
    // columns counted above.
    if (x + LADO_BOTON_BARRA > ancho) {
      x = 0;
      y += LADO_BOTON_BARRA;
      // The rows that do not fit in the view keep their buttons unplaced and undrawn.
      if (y + LADO_BOTON_BARRA > alto) break;
    }
  }
  vista.FijarAltoBarra(altoBarra);
}

// Changes the surface only; the window shows it after the next copy. The state is a parameter
// because Accionar paints the new look before storing it.
void CBarraComandosMapa::PintarBoton(const RegBotonBarra& boton, bool pulsado) {
  const CRect r = boton.ObtenerRectangulo();
  CopiarMapaBitsBoton(superficie_.Dc(), pulsado ? boton.ObtenerIdPulsado() : boton.ObtenerIdNormal(),
                      r.left, r.top);
}

void CBarraComandosMapa::Dibujar(CVistaMapa& vista) {
  CWnd* ventana = vista.ObtenerVentanaVista();
  if (!superficie_.Existe() || !ventana) return;
  CClientDC dc(ventana);
  superficie_.CopiarA(&dc, 0, 0);
}

// The pressed look goes straight to the window over a fresh copy of the bar. The surface keeps the
// normal look, so the next Dibujar removes it.
void CBarraComandosMapa::MostrarPulsacion(CPoint punto, CVistaMapa& vista) {
  CWnd* ventana = vista.ObtenerVentanaVista();
  if (!ventana) return;
  for (int i = 0; i < NumeroBotones(); ++i) {
    const RegBotonBarra* boton = botones_.ConsultarElementoExistente(i);
    if (!boton->ObtenerRectangulo().PtInRect(punto)) continue;
    CClientDC dc(ventana);
    superficie_.CopiarA(&dc, 0, 0);
    const CRect r = boton->ObtenerRectangulo();
    CopiarMapaBitsBoton(&dc, boton->ObtenerIdPulsado(), r.left, r.top);
  }
}

// Releases a held exclusive button by pressing it again, so its own callback also runs and can end
// its mode. At most one is released per call.
void CBarraComandosMapa::SoltarExclusivos(int excepto) {
  for (int i = 0; i < NumeroBotones(); ++i) {
    const RegBotonBarra* boton = botones_.ConsultarElementoExistente(i);
    if (i == excepto || !boton->EsExclusivo() || !boton->EstaPulsado()) continue;
    PulsarBoton(boton->ObtenerIdNormal());
    return;
  }
}

void CBarraComandosMapa::PulsarEnPunto(CPoint punto) {
  for (int i = 0; i < NumeroBotones(); ++i) {
    const RegBotonBarra* boton = botones_.ConsultarElementoExistente(i);
    if (!boton->ObtenerRectangulo().PtInRect(punto)) continue;
    if (!boton->EstaActivo()) return;
    // The other button's callback runs before this one's. The index is used afterwards, not the
    // pointer, since that callback may add buttons.
    SoltarExclusivos(i);
    Accionar(i);
    return;
  }
}

// Unlike a click, this neither checks that the button is active nor releases exclusive ones. An
// unknown id does nothing.
void CBarraComandosMapa::PulsarBoton(int id) {
  const int i = BuscarBoton(id);
  if (i >= 0) Accionar(i);
}

// The index must be valid; both callers check it. A toggle has its new state before the callback
// runs, so a callback that asks sees the state after the press.
void CBarraComandosMapa::Accionar(int i) {
  RegBotonBarra* boton = botones_.ObtenerElementoExistente(i);
  if (boton->EsAlternable()) {
    PintarBoton(*boton, !boton->EstaPulsado());
    boton->FijarPulsado(!boton->EstaPulsado());
  }
  // The action may add buttons to this bar: what it needs is taken first.
  const AccionBotonBarra accion = boton->ObtenerAccion();
  void* objeto = boton->ObtenerObjeto();
  void* dato = boton->ObtenerDato();
  if (accion) accion(objeto, dato);
}

void CBarraComandosMapa::ActivarBoton(int id) {
  const int i = BuscarBoton(id);
  if (i >= 0) botones_.ObtenerElementoExistente(i)->FijarActivo(true);
}

void CBarraComandosMapa::DesactivarBoton(int id) {
  const int i = BuscarBoton(id);
  if (i >= 0) botones_.ObtenerElementoExistente(i)->FijarActivo(false);
}

// Redirects an existing button while its bitmaps, state and flags stay as they were. An unknown id
// is ignored.
void CBarraComandosMapa::FijarAccion(int id, AccionBotonBarra accion, void* objeto, void* dato) {
  const int i = BuscarBoton(id);
  if (i < 0) return;
  RegBotonBarra* boton = botones_.ObtenerElementoExistente(i);
  boton->FijarAccion(accion);
  boton->FijarObjeto(objeto);
  boton->FijarDato(dato);
}

// Adds through the view instead of a bar object, and ends with the previous zoom where the main
// set has the layers button.
void AnadirBotonesZoom(CVistaMapa& vista) {
  const struct {
    int normal, pulsado;
    AccionBotonBarra accion;
  } botones[] = {
      {BMP_ZOOM_EXTENSION, BMP_ZOOM_EXTENSION_PULSADO, &CVistaMapa::AlPulsarZoomExtension},
      {BMP_ZOOM_VENTANA, BMP_ZOOM_VENTANA_PULSADO, &CVistaMapa::AlPulsarZoomVentana},
      {BMP_AMPLIAR_ZOOM, BMP_AMPLIAR_ZOOM_PULSADO, &CVistaMapa::AlPulsarAmpliarZoom},
      {BMP_REDUCIR_ZOOM, BMP_REDUCIR_ZOOM_PULSADO, &CVistaMapa::AlPulsarReducirZoom},
      {BMP_ZOOM_ANTERIOR, BMP_ZOOM_ANTERIOR_PULSADO, &CVistaMapa::AlPulsarZoomAnterior},
  };
  for (const auto& b : botones) {
    vista.AnadirBotonBarra(b.normal, b.pulsado, b.accion, &vista, nullptr, false, false);
  }
}
