#include "planview/dibujo/VisorMapaCompleto.h"

#include "cartography/CapaWMSMapa.h"
#include "cartography/InfoEntidad.h"
#include "cartography/MensajesMapa.h"
#include "cartography/wms/EleccionWMS.h"
#include "core/CatalogoMensajes.h"
#include "core/RegCadena.h"
#include "core/Textos.h"
#include "core/VectorBloques.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"

namespace {

// What the viewer's action and WMS button work from, alive while the viewer runs.
struct RegVisorMapa {
  int elementoDibujo;
  bool conEleccion;  // false: the stored WMS choice
  RegEleccionWMS eleccion;
};

bool LeerEleccion(const RegVisorMapa& visor, RegEleccionWMS& eleccion) {
  if (visor.conEleccion) {
    eleccion = visor.eleccion;
    return true;
  }
  return LeerEleccionWMS(eleccion) != 0;
}

// The drawing job draws the viewer's item into the view behind its progress window;
// item 18 with the screen's choice when one was given.
void DibujarElemento(CVistaMapa& vista, const RegVisorMapa& visor) {
  CDlgProgresoDibujo trabajo;
  if (visor.elementoDibujo == ELEMENTO_DIBUJO_WMS && visor.conEleccion)
    trabajo.FijarEleccionWMS(&visor.eleccion);
  CVectorBloques<int> elementos(128);
  elementos.Anadir(visor.elementoDibujo);
  trabajo.Ejecutar(&vista, elementos, "");
}

// The WMS button: the layer made anew and the view fitted to the choice's box.
void AlPulsarWMS(void* objeto, void* dato) {
  auto* vista = static_cast<CVistaMapa*>(objeto);
  RegEleccionWMS eleccion{};
  if (!LeerEleccion(*static_cast<const RegVisorMapa*>(dato), eleccion)) return;
  AnadirCapaWMS(*vista, eleccion, true);
  vista->PrepararVista();
  vista->ZoomExtension();
}

void AnadirBotonesWMS(CVistaMapa& vista, RegVisorMapa& visor) {
  struct Boton {
    int normal, pulsado;
    AccionBotonBarra accion;
  };
  // The WMS button shares the zoom-extent bitmaps: it ends in the layer's extent.
  static constexpr Boton kBotones[] = {
      {BMP_ZOOM_EXTENSION, BMP_ZOOM_EXTENSION_PULSADO, &AlPulsarWMS},
      {BMP_ZOOM_VENTANA, BMP_ZOOM_VENTANA_PULSADO, &CVistaMapa::AlPulsarZoomVentana},
      {BMP_AMPLIAR_ZOOM, BMP_AMPLIAR_ZOOM_PULSADO, &CVistaMapa::AlPulsarAmpliarZoom},
      {BMP_REDUCIR_ZOOM, BMP_REDUCIR_ZOOM_PULSADO, &CVistaMapa::AlPulsarReducirZoom},
      {BMP_ZOOM_ANTERIOR, BMP_ZOOM_ANTERIOR_PULSADO, &CVistaMapa::AlPulsarZoomAnterior},
      {BMP_CAPAS, BMP_CAPAS_PULSADO, &CVistaMapa::AlPulsarCapas},
  };
  for (const Boton& b : kBotones)
    vista.AnadirBotonBarra(b.normal, b.pulsado, b.accion, &vista, &visor, false, false);
}

// The viewer's action, on its worker.
void PrepararVistaMapa(CVistaMapa* vista, void* dato) {
  auto* visor = static_cast<RegVisorMapa*>(dato);
  DibujarElemento(*vista, *visor);
  if (visor->elementoDibujo == ELEMENTO_DIBUJO_WMS) {
    vista->FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), false);
    AnadirBotonesWMS(*vista, *visor);
  } else {
    vista->CrearBotonesBarra();
  }
  vista->FijarAccionSeleccion(&AlSeleccionarEnMapa, nullptr, 1);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

}  // namespace

void RegistrarVisorMapa() {
  FijarVisorMapa(&EjecutarVisorMapa);
}

void DibujarProyectoEnVista(CVistaMapa* vista, const int* elementos, int numElementos,
                            const char* texto) {
  CVectorBloques<int> lista(128);
  for (int i = 0; i < numElementos; ++i) lista.Anadir(elementos[i]);
  CDlgProgresoDibujo trabajo;
  trabajo.Ejecutar(vista, lista, texto ? texto : "");
}

void EjecutarVisorMapa(const RegPeticionVisorMapa& peticion) {
  RegVisorMapa visor{peticion.elementoDibujo, peticion.eleccionWMS != nullptr, {}};
  if (peticion.eleccionWMS) visor.eleccion = *peticion.eleccionWMS;
  CDlgVistaGraficaCompleta pantalla(peticion.padre);
  pantalla.FijarAccion(&PrepararVistaMapa, &visor);
  pantalla.FijarTitulo(peticion.titulo);
  pantalla.FijarRefrescoEstado(false);
  pantalla.DoModal();
}

void AlSeleccionarEnMapa(CVistaMapa* vista, void*) {
  // The catalogue's "all layers" name: every visible layer.
  vista->SeleccionarCercanaEnCapas({148});
}
