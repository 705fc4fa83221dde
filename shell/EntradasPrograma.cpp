#include "shell/EntradasPrograma.h"

#include "cartography/dxf/ImportadorDXF.h"
#include "collection/EditoresLecturas.h"
#include "collection/EntradasRecogida.h"
#include "instrument/AperturaEquipo.h"
#include "legacy/screens/EntradasLegado.h"
#include "instrument/ajustes/PantallasEquipo.h"
#include "planview/dibujo/VisorMapaCompleto.h"
#include "planview/mapa/VistaMapa.h"
#include "project/ComandosProyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/DlgConexionRC.h"
#include "shell/DlgFuenteSimbolo.h"
#include "shell/FuentesPrograma.h"
#include "shell/MenusPrincipales.h"
#include "shell/PantallasPrograma.h"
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

// The field-book editor's search: the element search on the field book.
int BuscarLectura(const char* fichero, int* indice) {
  return EjecutarBusquedaElemento(fichero, TIPO_FICHERO_LECTURAS, indice);
}

// A project opened or made: the map view forgets the view and the layers it kept.
void OlvidarEstadoVistaMapa() {
  CVistaMapa::BorrarEstadoVista(1);
  CVistaMapa::OlvidarVisibilidadCapas();
}

}  // namespace

void InstalarEntradasPrograma() {
  RegistrarPantallasEquipo();
  RegistrarPantallasEstacion();
  InstalarPantallasRecogida();
  FijarRegistradorEstacion(&RegistrarEstacionEnLecturas);
  InstalarMenusPrincipales();
  InstalarPantallasPrograma();
  InstalarPantallasLegado();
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
  FijarPantallaBusquedaElemento(&EjecutarBusquedaElemento);
  FijarBusquedaElementoLecturas(&BuscarLectura);
  RegOperacionesProyecto operaciones;
  operaciones.detectarTipoAcuerdoRasante = &DetectarTipoAcuerdoRasante;
  operaciones.renumerarPuntosSecciones = &RenumerarSecciones;
  operaciones.olvidarEstadoVistaMapa = &OlvidarEstadoVistaMapa;
  FijarOperacionesProyecto(operaciones);
}
