#include "shell/EntradasPrograma.h"

#include "cartography/dxf/ImportadorDXF.h"
#include "instrument/AperturaEquipo.h"
#include "project/ComandosProyecto.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "shell/DlgConexionRC.h"
#include "shell/DlgFuenteSimbolo.h"
#include "shell/FuentesPrograma.h"
#include "shell/ValorConDialogo.h"
#include "tools/DlgExploradorFicheros.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

// A section file that cannot be renumbered stays as it was; opening the project goes on.
void RenumerarSecciones(const char* fichero) {
  RenumerarPuntosSecciones(fichero);
}

void CargarFuentes() {
  CargarFuentesPrograma();
}

}  // namespace

void InstalarEntradasPrograma() {
  InstalarExploradorFicheros();
  RegistrarImportadorDibujo();
  FijarPantallaConexionRC(&MostrarConexionRC);
  FijarDialogoIntroducirValor(&IntroducirValorConDialogo);
  FijarDialogoSimboloFuente(&ElegirSimboloConDialogo);
  FijarCargadorFuentes(&CargarFuentes);
  // The map view's remembered state comes with the map view: not set here.
  RegOperacionesProyecto operaciones;
  operaciones.detectarTipoAcuerdoRasante = &DetectarTipoAcuerdoRasante;
  operaciones.renumerarPuntosSecciones = &RenumerarSecciones;
  FijarOperacionesProyecto(operaciones);
}
