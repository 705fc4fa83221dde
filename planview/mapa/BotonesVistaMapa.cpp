// The actions of the map view's standard buttons: the zooms and the previous view, the
// layers and properties screens, picking, identifying, the segment tool, the drawing
// factor, following the position marker, and the measuring bar's buttons.
#include "planview/mapa/DlgCapas.h"
#include "planview/mapa/DlgPropiedades.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "planview/mapa/VistaMapa.h"

namespace {

CVistaMapa* Vista(void* objeto) {
  return static_cast<CVistaMapa*>(objeto);
}

// The measuring bar's zooms leave measuring first: its pan-or-measure button is released
// (as the program presses it), which puts the view back in pan.
CVistaMapa* SalirDeMedicion(void* objeto) {
  CVistaMapa* vista = Vista(objeto);
  if (vista->ObtenerModo() == MODO_MEDICION) vista->PulsarBotonBarra(BMP_ALTERNAR_MEDICION);
  return vista;
}

}  // namespace

void CVistaMapa::AlPulsarZoomExtension(void* vista, void*) {
  Vista(vista)->ZoomExtension();
}

void CVistaMapa::AlPulsarZoomVentana(void* vista, void*) {
  Vista(vista)->ActivarZoomVentana();
}

void CVistaMapa::AlPulsarAmpliarZoom(void* vista, void*) {
  Vista(vista)->AmpliarZoom();
}

void CVistaMapa::AlPulsarReducirZoom(void* vista, void*) {
  Vista(vista)->ReducirZoom();
}

void CVistaMapa::AlPulsarZoomAnterior(void* vista, void*) {
  Vista(vista)->ZoomAnterior();
}

void CVistaMapa::AlPulsarCapas(void* objeto, void*) {
  CVistaMapa* vista = Vista(objeto);
  CDlgCapas pantalla;
  if (!pantalla.CargarCapas(*vista)) return;
  const bool franjaAntes = vista->EsVisibleCapaFranja();
  pantalla.DoModal();
  // Cancel applies the changes too: the screen's copy is the layers' state.
  pantalla.AplicarVisibilidad(*vista);
  vista->AplicarCapaFranja(franjaAntes);
  vista->Regenerar();
}

void CVistaMapa::AlPulsarPropiedades(void* objeto, void*) {
  CVistaMapa* vista = Vista(objeto);
  CDlgPropiedades pantalla;
  pantalla.LeerDeVista(*vista);
  if (pantalla.DoModal() != IDOK) return;
  pantalla.AplicarAVista(*vista);
  vista->Regenerar();
}

void CVistaMapa::AlPulsarSeleccionarPunto(void* vista, void*) {
  Vista(vista)->AlternarModoSeleccion();
}

void CVistaMapa::AlPulsarSeguirMarca(void* objeto, void*) {
  CVistaMapa* vista = Vista(objeto);
  vista->FijarSeguirMarca(!vista->ObtenerSeguirMarca());
}

void CVistaMapa::AlPulsarInformacion(void* vista, void*) {
  Vista(vista)->AlternarModoInformacion();
}

void CVistaMapa::AlPulsarRectangulo(void* vista, void*) {
  Vista(vista)->FijarModo(MODO_SEGMENTO);
}

void CVistaMapa::AlPulsarFactor(void* objeto, void* dato) {
  CVistaMapa* vista = Vista(objeto);
  int elegido = g_EstadoVistaMapa.factorDibujo;
  const PantallaFactorDibujo pantalla = ObtenerPantallaFactorDibujo();
  if (pantalla && pantalla(g_EstadoVistaMapa.factorDibujo, &elegido) == 1) {
    vista->FijarFactorDibujo(elegido);
    g_EstadoVistaMapa.factorDibujo = elegido;
  }
  // OK or not, the project is drawn again at the view's factor.
  vista->BorrarEntidades();
  if (dato) static_cast<CTrabajoDibujoMapa*>(dato)->DibujarProyecto();
  vista->PrepararVista();
  vista->Regenerar();
  vista->ZoomExtension();
}

void CVistaMapa::AlPulsarMedir(void* vista, void*) {
  Vista(vista)->IniciarMedicion();
}

void CVistaMapa::AlPulsarZoomExtensionMedicion(void* vista, void*) {
  SalirDeMedicion(vista)->ZoomExtension();
}

void CVistaMapa::AlPulsarZoomVentanaMedicion(void* vista, void*) {
  SalirDeMedicion(vista)->ActivarZoomVentana();
}

void CVistaMapa::AlPulsarAmpliarZoomMedicion(void* vista, void*) {
  SalirDeMedicion(vista)->AmpliarZoom();
}

void CVistaMapa::AlPulsarReducirZoomMedicion(void* vista, void*) {
  SalirDeMedicion(vista)->ReducirZoom();
}

void CVistaMapa::AlPulsarAlternarMedicion(void* objeto, void*) {
  CVistaMapa* vista = Vista(objeto);
  vista->FijarModo(vista->ObtenerModo() != MODO_MEDICION ? MODO_MEDICION : MODO_DESPLAZAMIENTO);
  vista->Refrescar();
}

void CVistaMapa::AlPulsarBorrarUltimoPunto(void* vista, void*) {
  Vista(vista)->BorrarUltimoPuntoMedicion();
}

void CVistaMapa::AlPulsarMostrarMedicion(void* vista, void*) {
  Vista(vista)->MostrarMedicion();
}

void CVistaMapa::AlPulsarTerminarMedicion(void* vista, void*) {
  Vista(vista)->TerminarMedicion();
}
