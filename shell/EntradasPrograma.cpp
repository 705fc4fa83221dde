#include "shell/EntradasPrograma.h"

#include "cartography/dxf/ImportadorDXF.h"
#include "collection/EditoresLecturas.h"
#include "collection/EntradasRecogida.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ajustes/PantallasEquipo.h"
#include "planview/dibujo/VisorMapaCompleto.h"
#include "planview/mapa/VistaMapa.h"
#include "project/ComandosProyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "roadstakeout/DlgPkReplanteo.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/DlgConexionRC.h"
#include "shell/DlgFuenteSimbolo.h"
#include "shell/FuentesPrograma.h"
#include "shell/MenusPrincipales.h"
#include "shell/PantallasMenu.h"
#include "shell/ValorConDialogo.h"
#include "alignment/ventanas/DlgEdicionEjes.h"
#include "collection/DlgEdicionLevantamiento.h"
#include "tools/ComboSufCodigos.h"
#include "tools/DlgBusquedaElemento.h"
#include "tools/DlgExploradorFicheros.h"
#include "tools/EntradasHerramientas.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/tablas/SimbologiaCodigos.h"

namespace {

// A section file that cannot be renumbered stays as it was; opening the project goes on.
void RenumerarSecciones(const char* fichero) {
  RenumerarPuntosSecciones(fichero);
}

void CargarFuentes() {
  CargarFuentesPrograma();
}

// The element search on a file of that kind: its end code, the record in *elegido.
int BuscarElemento(const char* fichero, int tipo, int* elegido) {
  CDlgBusquedaElemento busqueda;
  busqueda.FijarFichero(fichero);
  busqueda.FijarTipo(tipo);
  const int fin = static_cast<int>(busqueda.DoModal());
  *elegido = busqueda.Elegido();
  return fin;
}
int BuscarLectura(const char* fichero, int* indice) {
  return BuscarElemento(fichero, TIPO_FICHERO_LECTURAS, indice);
}

// A project opened or made: the map view forgets the view and the layers it kept.
void OlvidarEstadoVistaMapa() {
  CVistaMapa::BorrarEstadoVista(1);
  CVistaMapa::OlvidarVisibilidadCapas();
}

// The road stake-out set-ups of the stake-out menu (the alignment is the project's own).
template <typename Pantalla>
int EjecutarReplanteoCarretera(CWnd* padre, const char* /*eje*/, int /*valor*/) {
  Pantalla pantalla(padre);
  return static_cast<int>(pantalla.DoModal());
}

}  // namespace

void InstalarPantallasReplanteoCarretera() {
  FijarPantallaMenu(PANTALLA_PK_DESPLAZAMIENTO, &EjecutarReplanteoCarretera<CDlgPkDesplazamiento>);
  FijarPantallaMenu(PANTALLA_PK_CODIGO, &EjecutarReplanteoCarretera<CDlgPkCodigo>);
}

void InstalarEntradasPrograma() {
  RegistrarPantallasEquipo();
  RegistrarPantallasEstacion();
  InstalarPantallasRecogida();
  FijarRegistradorEstacion(&RegistrarEstacionEnLecturas);
  InstalarMenusPrincipales();
  InstalarExploradorFicheros();
  InstalarPantallasHerramientas();
  RegistrarImportadorDibujo();
  RegistrarVisorMapa();
  FijarPantallaConexionRC(&MostrarConexionRC);
  FijarDialogoIntroducirValor(&IntroducirValorConDialogo);
  FijarDialogoSimboloFuente(&ElegirSimboloConDialogo);
  FijarCargadorFuentes(&CargarFuentes);
  InstalarFicheroSimbologia();
  InstalarControlCodigos();
  InstalarBusquedaElemento();
  FijarPantallaBusquedaElemento(&BuscarElemento);
  FijarBusquedaElementoLecturas(&BuscarLectura);
  InstalarPantallasReplanteoCarretera();
  RegOperacionesProyecto operaciones;
  operaciones.detectarTipoAcuerdoRasante = &DetectarTipoAcuerdoRasante;
  operaciones.renumerarPuntosSecciones = &RenumerarSecciones;
  operaciones.olvidarEstadoVistaMapa = &OlvidarEstadoVistaMapa;
  FijarOperacionesProyecto(operaciones);
}
