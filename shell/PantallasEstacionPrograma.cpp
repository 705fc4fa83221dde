#include "shell/PantallasEstacionPrograma.h"

#include <cstdio>

#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "planview/dibujo/VisorMapaCompleto.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/VistaMapa.h"
#include "project/ListasLecturas.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/MenuTituloReplanteo.h"
#include "tools/DlgCalculoPoligonal.h"
#include "tools/DlgOrientacionEnviada.h"
#include "tools/tablas/TablaBases.h"

namespace {

// The result of a screen closed without accepting.
constexpr int CANCELADA = 2;

// The bases table for editing, saved when accepted; the row tapped last gives the name
// (the table's records keep the file's order: the save sorts a copy).
int TablaBases(const char* fichero, char* nombre) {
  CTablaBases tabla(fichero);
  tabla.MostrarTabla(false);
  tabla.Guardar();
  const RegBase* base = RegistroDeFila(tabla.registros, tabla.filaActual);
  if (!base) return 0;
  std::snprintf(nombre, sizeof(RegBase::nombre), "%s", base->nombre);
  return 1;
}

// The report of the angle sent to the remote-controlled instrument: 1 however it is closed,
// the instrument having the angle (-1: no angle, the report ends at once with 2).
int OrientacionRemota(double angulo) {
  CDlgOrientacionEnviada pantalla;
  pantalla.FijarAnguloEnviado(angulo);
  return static_cast<int>(pantalla.DoModal());
}

// The calculation screens change the records they are given when the user edits them; the
// entries hand over the caller's records read-only, so the screens work on copies (an edit
// still reaches the field book list and its file).
int CalculoCoordenadas(CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegBase>* bases,
                       const RegLectura* referencia, const RegLectura* estacion) {
  if (!referencia || !estacion) return CANCELADA;
  RegLectura ida = *referencia, posicion = *estacion;
  CDlgCalculoCoordenadas pantalla;
  pantalla.EstablecerDatos(lecturas, bases, &ida, &posicion);
  return static_cast<int>(pantalla.DoModal());
}

// The back reading's set-up record is not among the entry's records: it is the one the
// field book's look-up of the back reading gives (its Hz reduces the back reading).
int ComprobacionCalculo(CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegBase>* bases,
                        const RegLectura* referencia, const RegLectura* estacion,
                        const RegLectura* vuelta) {
  if (!referencia || !estacion || !vuelta) return CANCELADA;
  RegLectura ida = *referencia, posicion = *estacion, atras = *vuelta, estacionVuelta{};
  double hz = 0, v = 0, distancia = 0, prisma = 0;
  BuscarLecturaReferenciaEnLista(lecturas, referencia->nombre, estacion->nombre, &hz, &v,
                                 &distancia, &prisma, &estacionVuelta);
  CDlgComprobacionCalculo pantalla;
  pantalla.EstablecerDatos(lecturas, bases, &ida, &atras, &posicion, &estacionVuelta);
  return static_cast<int>(pantalla.DoModal());
}

// The station readings' title-bar menu runs the stake-out menus' reference calculation.
void CalculoReferencia(CDlgBase* pantalla) {
  ComandoCalculoReferenciasReplanteo(pantalla, 0);
}

// ---- The graphic view of the station readings ----

// The pictures of the bar's pole-height and measure buttons.
constexpr int BMP_VISTA_ALTURA = 195, BMP_VISTA_MEDIR = 589;
// The items of the project drawing behind the view, in this order.
constexpr int kElementosDibujo[] = {11, 8, 6, 3, 17, 18, 0, 1};

struct EstadoVistaLecturas {
  CDlgVistaGraficaCompleta* pantalla = nullptr;
  int remoto = 1;
  const RegAccionesVistaLecturas* acciones = nullptr;
};

// The pick: the nearest point or base to the tapped place becomes the view's selection.
void AlSeleccionarEnVista(CVistaMapa* vista, void* dato) {
  auto* estado = static_cast<EstadoVistaLecturas*>(dato);
  estado->pantalla->PausarLectura();
  vista->SeleccionarCercanaEnCapas({134, 135});
  estado->pantalla->ReanudarLectura();
}

void AlPulsarAlturaPrisma(void*, void* dato) {
  auto* estado = static_cast<EstadoVistaLecturas*>(dato);
  if (estado->acciones->alturaPrisma) estado->acciones->alturaPrisma();
}

// A base measured and stored from the bar joins the bases layer.
void AlPulsarMedirBase(void* objeto, void* dato) {
  auto* vista = static_cast<CVistaMapa*>(objeto);
  auto* estado = static_cast<EstadoVistaLecturas*>(dato);
  estado->pantalla->PausarLectura();
  const RegBase* base = estado->acciones->medirBase ? estado->acciones->medirBase() : nullptr;
  if (base) {
    vista->AnadirEntidad(ObtenerMensaje(0, 4, 135),
                         new CPuntoTopograficoMapa(RegPunto3D{base->x, base->y, base->z},
                                                   base->nombre, base->descripcion));
    vista->Regenerar();
  }
  estado->pantalla->ReanudarLectura();
}

// The view's filling, on the screen's worker.
void IniciarVista(CVistaMapa* vista, void* dato) {
  auto* estado = static_cast<EstadoVistaLecturas*>(dato);
  if (estado->remoto == 0) {
    vista->MostrarMarcaPosicion(0);
    vista->AnadirBotonBarra(BMP_SEGUIR_MARCA, BMP_SEGUIR_MARCA_PULSADO,
                            &CVistaMapa::AlPulsarSeguirMarca, vista, nullptr, true, false);
  }
  DibujarProyectoEnVista(vista, kElementosDibujo,
                         static_cast<int>(sizeof kElementosDibujo / sizeof(int)), "");
  vista->FijarVisibleCapa(ObtenerMensaje(0, 4, 141), true);
  vista->CrearBotonesBarra();
  vista->AnadirBotonBarra(BMP_VISTA_ALTURA, BMP_VISTA_ALTURA, &AlPulsarAlturaPrisma, vista, estado,
                          false, false);
  vista->AnadirBotonBarra(BMP_VISTA_MEDIR, BMP_VISTA_MEDIR, &AlPulsarMedirBase, vista, estado,
                          false, false);
  vista->FijarAccionSeleccion(&AlSeleccionarEnVista, estado, 1);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

int VistaLecturas(int remoto, const RegAccionesVistaLecturas& acciones) {
  CDlgVistaGraficaCompleta pantalla;
  EstadoVistaLecturas estado{&pantalla, remoto, &acciones};
  pantalla.FijarAccion(&IniciarVista, &estado);
  return static_cast<int>(pantalla.DoModal());
}

}  // namespace

void InstalarPantallasEstacionPrograma() {
  FijarPantallaTablaBases(&TablaBases);
  FijarPantallaOrientacionRemota(&OrientacionRemota);
  FijarPantallasCalculoEstacion(&CalculoCoordenadas, &ComprobacionCalculo);
  FijarComandoCalculoReferencia(&CalculoReferencia);
  FijarPantallaVistaLecturas(&VistaLecturas);
}
