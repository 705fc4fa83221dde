#include "shell/EntradasPrograma.h"

#include "cartography/dxf/ImportadorDXF.h"
#include "collection/EditoresLecturas.h"
#include "collection/EntradasRecogida.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ajustes/PantallasEquipo.h"
#include "planview/mapa/VisorMapaCompleto.h"
#include "planview/mapa/VistaMapa.h"
#include "project/ComandosProyecto.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/DlgConexionRC.h"
#include "shell/DlgFuenteSimbolo.h"
#include "shell/FuentesPrograma.h"
#include "shell/MenusPrincipales.h"
#include "shell/ValorConDialogo.h"
#include "stakeout/DlgLeerPunto.h"
#include "tools/DlgExploradorFicheros.h"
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
  InstalarPantallasReplanteo();
  FijarRegistradorEstacion(&RegistrarEstacionEnLecturas);
  InstalarMenusPrincipales();
  InstalarExploradorFicheros();
  RegistrarImportadorDibujo();
  RegistrarVisorMapa();
  FijarPantallaConexionRC(&MostrarConexionRC);
  FijarDialogoIntroducirValor(&IntroducirValorConDialogo);
  FijarDialogoSimboloFuente(&ElegirSimboloConDialogo);
  FijarCargadorFuentes(&CargarFuentes);
  InstalarFicheroSimbologia();
  RegOperacionesProyecto operaciones;
  operaciones.detectarTipoAcuerdoRasante = &DetectarTipoAcuerdoRasante;
  operaciones.renumerarPuntosSecciones = &RenumerarSecciones;
  operaciones.olvidarEstadoVistaMapa = &OlvidarEstadoVistaMapa;
  FijarOperacionesProyecto(operaciones);
}
