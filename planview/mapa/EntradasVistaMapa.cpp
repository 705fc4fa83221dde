/*
 * Keeps three replaceable function pointers and sends the view's DXF and shapefile loads through
 * two of them. The loaders' setters turn null into the default reader, while the factor screen's
 * pointer starts null and may return to it. CargarDXF and CargarShape fetch their pointer on each
 * call, so a newly installed loader serves the next load.
 */
#include "planview/mapa/EntradasVistaMapa.h"

#include <atomic>

#include "cartography/LectorShapeMapa.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "planview/mapa/VistaMapa.h"

namespace {

bool CargarCacheDXF(const char* ruta, CVistaMapa& vista, CWnd* ventana, int idTexto,
                    CProgressCtrl* progreso) {
  // The importer lives for this one load; its non-zero result becomes true.
  CImportadorDXF importador;
  return importador.CargarEnMapa(ruta, &vista, ventana, idTexto, progreso) != 0;
}

bool CargarFicheroShape(const char* ruta, CVistaMapa& vista, CWnd* ventana, int idTexto,
                        CProgressCtrl* progreso) {
  CLectorShapeMapa lector;
  return lector.Cargar(ruta, &vista, ventana, idTexto, progreso) != 0;
}

// Set at start-up (or by a test) and read by the drawing worker: atomic.
std::atomic<CargadorCartografiaMapa> g_CargadorDXF{&CargarCacheDXF};
std::atomic<CargadorCartografiaMapa> g_CargadorShape{&CargarFicheroShape};
std::atomic<PantallaFactorDibujo> g_PantallaFactor{nullptr};

}  // namespace

void FijarCargadorDXF(CargadorCartografiaMapa cargador) {
  g_CargadorDXF = cargador ? cargador : &CargarCacheDXF;
}

CargadorCartografiaMapa ObtenerCargadorDXF() {
  return g_CargadorDXF;
}

void FijarCargadorShape(CargadorCartografiaMapa cargador) {
  g_CargadorShape = cargador ? cargador : &CargarFicheroShape;
}

CargadorCartografiaMapa ObtenerCargadorShape() {
  return g_CargadorShape;
}

void FijarPantallaFactorDibujo(PantallaFactorDibujo pantalla) {
  // Null is stored as it is, so whoever fetches the screen has to test it before calling.
  g_PantallaFactor = pantalla;
}

PantallaFactorDibujo ObtenerPantallaFactorDibujo() {
  return g_PantallaFactor;
}

bool CVistaMapa::CargarDXF(const char* ruta, CWnd* ventana, int idTexto, CProgressCtrl* progreso) {
  // One read into a local: the pointer tested is the pointer called, even if another thread
  // installs a new one meanwhile.
  const CargadorCartografiaMapa cargador = ObtenerCargadorDXF();
  return cargador && cargador(ruta, *this, ventana, idTexto, progreso);
}

bool CVistaMapa::CargarShape(const char* ruta, CWnd* ventana, int idTexto,
                             CProgressCtrl* progreso) {
  const CargadorCartografiaMapa cargador = ObtenerCargadorShape();
  return cargador && cargador(ruta, *this, ventana, idTexto, progreso);
}
