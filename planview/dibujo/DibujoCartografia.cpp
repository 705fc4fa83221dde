// The cartography items of the drawing job: raster images (11), the DXF drawing (3),
// shapefiles (17), the WMS map (18) and the edges of the surface (8). The readers and
// loaders are the cartography's and the map view's; these items pick the files and
// layers and report the progress.
#include <cstdio>
#include <string>

#include "cartography/CapaWMSMapa.h"
#include "cartography/ImagenECWMapa.h"
#include "cartography/ImagenRasterMapa.h"
#include "cartography/LineasMapa.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "core/CatalogoMensajes.h"
#include "core/Ficheros.h"
#include "core/FicherosCartografia.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "planview/dibujo/CapasDibujo.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ProgresoDibujo.h"
#include "roadmodel/IteradoresRed.h"
#include "roadmodel/Superficie.h"

namespace {

constexpr int kColorSuperficie = 6;

// An entity that never reached a layer: released as the layers release theirs.
void Descartar(CEntidadMapa* entidad) {
  entidad->LiberarTextos();
  delete entidad;
}

}  // namespace

// ---- Item 11: images ----

void CDlgProgresoDibujo::DibujarImagenes() {
  MostrarMensaje(0, 9, 30);
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaImagenes(&lista)) return;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const char* ruta = lista.ConsultarElementoExistente(i)->texto;
    char extension[TAM_RUTA];
    ObtenerExtension(extension, ruta);
    CEntidadMapa* imagen = nullptr;
    bool cargada = false;
    if (TextosIguales(extension, "jpg") == 1) {
      auto* raster = new CImagenRasterMapa();
      imagen = raster;
      cargada = raster->Cargar(ruta);
    } else {
      // ECW or JPEG 2000: the ECW entity says which it can open.
      auto* ecw = new CImagenECWMapa();
      imagen = ecw;
      cargada = ecw->Abrir(ruta);
    }
    if (!cargada) {
      Descartar(imagen);
      continue;
    }
    char nombre[TAM_RUTA];
    ObtenerNombreFichero(nombre, ruta);
    vista_->AnadirEntidad(nombre, imagen);
  }
}

// ---- Item 3: DXF drawing ----

void CDlgProgresoDibujo::DibujarDXF() {
  MostrarMensaje(0, 6, 13);
  char lista[TAM_RUTA];
  if (ObtenerComponenteProyecto(lista, COMPONENTE_CARTOGRAFIA, g_RutaProyecto) != 1) return;
  char dibujo[TAM_RUTA] = "";
  int hayDibujo = 0;
  CVectorBloques<RegCadena> otros(128);
  SepararFicherosCartografia(lista, dibujo, &hayDibujo, &otros);
  if (!hayDibujo) return;
  HacerRutaAbsolutaEnProyecto(dibujo, g_RutaProyecto);
  if (!ComprobarExisteFichero(dibujo)) return;
  // A drawing edited after its cache was written is imported again first, as by every
  // screen that opens the drawing; a failed import has shown its reason and draws nothing.
  if (!PrepararCacheDibujoDXF(dibujo, nullptr)) return;
  MostrarMensaje(0, 6, 83);
  if (HayVentana())
    vista_->CargarDXF(dibujo, this, IDC_TEXTO_PROGRESO_DIBUJO, &progreso_);
  else
    vista_->CargarDXF(dibujo, nullptr, 0, nullptr);
}

// ---- Item 17: shapefiles ----

void CDlgProgresoDibujo::DibujarShapes() {
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaShapes(&lista)) return;
  const int m = lista.ObtenerNumElementos();
  const std::string formato = ObtenerMensaje(0, 10, 80);
  for (int i = 0; i < m; ++i) {
    char texto[TAM_RUTA + 32];
    std::snprintf(texto, sizeof texto, "%s (%d/%d)...", formato.c_str(), i + 1, m);
    MostrarTexto(texto);
    const char* ruta = lista.ConsultarElementoExistente(i)->texto;
    if (HayVentana())
      vista_->CargarShape(ruta, this, IDC_TEXTO_PROGRESO_DIBUJO, &progreso_);
    else
      vista_->CargarShape(ruta, nullptr, 0, nullptr);
  }
}

// ---- Item 18: WMS map ----

void CDlgProgresoDibujo::DibujarWMS() {
  RegEleccionWMS eleccion{};
  if (conEleccionWMS_)
    eleccion = eleccionWMS_;
  else if (!LeerEleccionWMS(eleccion))
    return;
  if (eleccion.direccion[0] == '\0') return;
  MostrarTexto(kCapaWMS);
  // The map is asked of the server when the view is drawn.
  AnadirCapaWMS(*vista_, eleccion, false);
}

// ---- Item 8: surface ----

void CDlgProgresoDibujo::DibujarSuperficie() {
  MostrarMensaje(0, 6, 13);
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_SUPERFICIE, g_RutaProyecto) != 1) return;
  MostrarMensaje(0, 6, 84);
  CSuperficie superficie;
  // A surface that cannot be read has no edges.
  superficie.Leer(ruta);
  const int puntos = superficie.NumPuntos();
  FijarRango(puntos);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_SUPERFICIE);
  if (!superficie.Aristas()) return;
  CIteradorAristas aristas(superficie);
  int dibujadas = 0;
  for (RefArista r = aristas.Siguiente(); r.EsValida(); r = aristas.Siguiente()) {
    RegPunto3D a, b;
    r.Arista()->ObtenerSegmentoArista(superficie.Puntos(), &a, &b);
    auto* s = new CSegmentoMapa(a, b);
    s->FijarColorIndice(kColorSuperficie);
    vista_->AnadirEntidad(capa.c_str(), s);
    ++dibujadas;
    // The bar stops at its end when there are more edges than points.
    FijarPosicion(dibujadas < puntos ? dibujadas : puntos);
  }
}
