#include "shell/EntradasPrograma.h"

#include "alignment/ventanas/DlgEdicionEjes.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "collection/DlgEdicionLevantamiento.h"
#include "collection/EditoresLecturas.h"
#include "collection/EntradasRecogida.h"
#include "collection/EntradasTomaDatos.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/ajustes/PantallasEquipo.h"
#include "legacy/screens/DlgPuntos.h"
#include "legacy/screens/DlgUtilidades.h"
#include "legacy/screens/EntradasLegado.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/dibujo/VisorMapaCompleto.h"
#include "planview/mapa/VistaMapa.h"
#include "project/ComandosProyecto.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "project/SimbologiaCodigos.h"
#include "roadmodel/FicheroRasante.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/DlgDefinicionSeccionSencilla.h"
#include "roadstakeout/DlgFactorEscala.h"
#include "roadstakeout/DlgPkReplanteo.h"
#include "roadstakeout/DlgResultadosReplanteo.h"
#include "roadstakeout/DlgVistaSeccionReplanteo.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/DlgAcercaDe.h"
#include "shell/DlgConexionRC.h"
#include "shell/DlgFuenteSimbolo.h"
#include "shell/DlgInformacionSistema.h"
#include "shell/FuentesPrograma.h"
#include "shell/MenuTituloReplanteo.h"
#include "shell/MenusPrincipales.h"
#include "shell/PantallasEstacionPrograma.h"
#include "shell/PantallasMenu.h"
#include "shell/PantallasPrograma.h"
#include "shell/ValorConDialogo.h"
#include "shell/teclado/DlgTecladoPantalla.h"
#include "stakeout/DlgInterseccionLineas.h"
#include "stakeout/DlgLeerPunto.h"
#include "stakeout/DlgPolaresRectangulares.h"
#include "stakeout/DlgPuntosNormales.h"
#include "stakeout/DlgSeleccionReplanteoPuntos.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"
#include "tools/ComboSufCodigos.h"
#include "tools/DlgBusquedaElemento.h"
#include "tools/DlgEntradaCoordenadas.h"
#include "tools/DlgExploradorFicheros.h"
#include "tools/DlgSeleccionBase.h"
#include "tools/EntradasHerramientas.h"
#include "tools/SelectoresTablas.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasEleccion.h"

// The project's code database for the symbology of a measured point.
#include <cstdio>

#include "core/Rutas.h"
#include "project/Proyecto.h"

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

// The stake-out screens' project drawing: the views' drawing job without a text.
void DibujarProyectoReplanteo(CVistaMapa* vista, const int* elementos, int numElementos) {
  DibujarProyectoEnVista(vista, elementos, numElementos, "");
}

// The polar tool from the menus; the rest of the stake-out is installed with the program's
// screens (PantallasPrograma).
int EjecutarPolaresRectangulares(CWnd* padre, const char*, int) {
  CDlgPolaresRectangulares pantalla(padre);
  return static_cast<int>(pantalla.DoModal());
}

// The point stake-out's typed position: the coordinate entry, without parent; 1 with X, Y
// and Z after OK.
int PedirCoordenadasConDialogo(RegPunto3D* punto) {
  CDlgEntradaCoordenadas pantalla(nullptr);
  if (pantalla.DoModal() != IDOK) return 0;
  *punto = RegPunto3D{pantalla.X(), pantalla.Y(), pantalla.Z()};
  return 1;
}

// The point stake-out's base: the project's bases loaded first (the screen is not shown
// when they cannot be read), then the choice; 1 with the base's coordinates after OK.
int ElegirBaseConDialogo(RegPunto3D* punto) {
  CDlgSeleccionBase pantalla(nullptr);
  if (!pantalla.CargarBasesProyecto()) return 0;
  if (pantalla.DoModal() != IDOK) return 0;
  const RegBase& base = pantalla.BaseElegida();
  if (base.nombre[0] == '\0') return 0;
  *punto = RegPunto3D{base.x, base.y, base.z};
  return 1;
}

// The points table of the file shown for choosing: the point of the row tapped last.
int ElegirPuntoConTabla(CWnd* /*padre*/, const char* ficheroPuntos, RegPunto* punto) {
  CTablaPuntos tabla(ficheroPuntos);
  tabla.MostrarTabla(true);
  const int fila = tabla.filaActual;
  if (fila < 0 || fila >= tabla.registros.ObtenerNumElementos()) return 0;
  *punto = *tabla.registros.ObtenerElemento(fila);
  return 1;
}

// The reference height from the sections of a cross-section file at a chainage and offset.
int CotaReferenciaDeSecciones(double pk, double desplazamiento,
                              CConjuntoTransversales& transversales, double* cota) {
  RegDatosCotaReferencia datos;
  datos.transversales = &transversales;
  datos.fuente = SECCIONES_TRANSVERSALES;
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  return CalcularCotaReferenciaDesplazamiento(cota, corto, largo, 0.0, pk, desplazamiento, datos)
             ? 1
             : 0;
}

// The results file manager's list of the staked points.
int ResultadosReplanteo(CWnd* padre) {
  CDlgResultadosReplanteo pantalla(padre);
  return static_cast<int>(pantalla.DoModal());
}

void InstalarEntradasReplanteo() {
  InstalarPantallasReplanteo();
  // The one point picker serves the tools and the older stake-out too.
  FijarSelectorPunto(&ElegirRegistroPuntoConPicker);
  FijarSelectorPuntoAnterior(&ElegirPuntoAnteriorConPicker);
  FijarPantallaMenu(PANTALLA_POLARES_RECTANGULARES, &EjecutarPolaresRectangulares);
  FijarDibujoProyectoVista(&DibujarProyectoEnVista);
  FijarDibujoProyectoReplanteo(&DibujarProyectoReplanteo);
  FijarPantallaCoordenadasReplanteo(&PedirCoordenadasConDialogo);
  FijarPantallaBaseReplanteo(&ElegirBaseConDialogo);
}
// The normal points set-up (valor 1: in line mode) and the line intersection (valor 1: the
// tool, without parent), from the stake-out and tools menus.
int PuntosNormales(CWnd* padre, const char* /*ruta*/, int linea) {
  CDlgPuntosNormales pantalla(padre);
  if (linea) pantalla.ActivarModoLinea();
  return static_cast<int>(pantalla.DoModal());
}
int InterseccionLineas(CWnd* padre, const char* /*ruta*/, int herramienta) {
  CDlgInterseccionLineas pantalla(herramienta ? nullptr : padre);
  pantalla.FijarModoHerramienta(herramienta);
  return static_cast<int>(pantalla.DoModal());
}
// The road stake-out set-ups of the stake-out menu (the alignment is the project's own).
template <typename Pantalla>
int EjecutarReplanteoCarretera(CWnd* padre, const char* /*eje*/, int /*valor*/) {
  Pantalla pantalla(padre);
  return static_cast<int>(pantalla.DoModal());
}

// The project menu's cross-section drawing: the cross-section view over the main window,
// no chainage asked, files may be switched.
int VistaTransversales(CWnd* padre, const char* /*ruta*/, int /*valor*/) {
  CDlgVistaSeccionReplanteo vista(padre);
  return static_cast<int>(vista.DoModal());
}

// The symbology of a measured point: the symbol and font of the code database's symbology
// file (the project's database, else the language folder's), the layer being the code that
// gave them. Without a database or a symbology file the point keeps no symbol.
void AsignarSimbologiaPuntoProyecto(const CVectorBloques<RegCodigo>& /*codigos*/, RegPunto* punto,
                                    char* capa, int tamano) {
  if (tamano > 0) capa[0] = '\0';
  char ruta[TAM_RUTA + 16] = "";
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASE_CODIGOS, g_RutaProyecto) != 1)
    std::snprintf(ruta, sizeof ruta, "%slrm.bdc", g_CarpetaMslIdioma);
  char codigo[TAM_TEXTO_CODIGO] = "";
  AsignarSimbologiaPunto(punto, ruta, codigo);
  if (tamano > 0) std::snprintf(capa, static_cast<size_t>(tamano), "%s", codigo);
}

// The older utilities screen's system information and about buttons: the shell's screens,
// without a parent.
template <typename Pantalla>
void AbrirPantallaUtilidad() {
  Pantalla pantalla(nullptr);
  pantalla.DoModal();
}

}  // namespace

void InstalarPantallasReplanteoCarretera() {
  g_AbrirVistaSeccionReplanteo = &AbrirVistaSeccionReplanteo;
  FijarPantallaMenu(PANTALLA_VISTA_TRANSVERSALES, &VistaTransversales);
  FijarPantallaMenu(PANTALLA_PK_DESPLAZAMIENTO, &EjecutarReplanteoCarretera<CDlgPkDesplazamiento>);
  FijarPantallaMenu(PANTALLA_PK_CODIGO, &EjecutarReplanteoCarretera<CDlgPkCodigo>);
  InstalarPantallaFactorEscala();
}

void InstalarEntradasPrograma() {
  FijarTecladoPantalla(&EditarConTecladoPantalla);
  RegistrarPantallasEquipo();
  RegistrarPantallasEstacion();
  InstalarPantallasEstacionPrograma();
  InstalarPantallasRecogida();
  InstalarEntradasReplanteo();
  FijarRegistradorEstacion(&RegistrarEstacionEnLecturas);
  InstalarMenusPrincipales();
  InstalarPantallasPrograma();
  InstalarPantallasLegado();
  FijarPantallaInformacionSistema(&AbrirPantallaUtilidad<CDlgInformacionSistema>);
  FijarPantallaAcercaDe(&AbrirPantallaUtilidad<CDlgAcercaDe>);
  RegPantallasGestores gestores = PantallasGestores();
  gestores.resultadosReplanteo = &ResultadosReplanteo;
  FijarPantallasGestores(gestores);
  InstalarExploradorFicheros();
  InstalarPantallasHerramientas();
  FijarPantallaMenu(PANTALLA_PUNTOS_NORMALES, &PuntosNormales);
  FijarPantallaMenu(PANTALLA_INTERSECCION_LINEAS, &InterseccionLineas);
  RegistrarImportadorDibujo();
  RegistrarVisorMapa();
  FijarPantallaConexionRC(&MostrarConexionRC);
  FijarDialogoIntroducirValor(&IntroducirValorConDialogo);
  FijarDialogoSimboloFuente(&ElegirSimboloConDialogo);
  FijarCargadorFuentes(&CargarFuentes);
  InstalarFicheroSimbologia();
  FijarAsignadorSimbologiaPunto(&AsignarSimbologiaPuntoProyecto);
  InstalarControlCodigos();
  InstalarBusquedaElemento();
  FijarPantallaBusquedaElemento(&EjecutarBusquedaElemento);
  FijarBusquedaElementoLecturas(&BuscarLectura);
  FijarDialogoSeccionSencilla(&EjecutarDefinicionSeccionSencilla);
  FijarCotaReferenciaSecciones(&CotaReferenciaDeSecciones);
  FijarSelectorPuntoTabla(&ElegirPuntoConTabla);
  FijarPantallaEleccionTabla(&MostrarTablaDatosEleccion);
  InstalarPantallasReplanteoCarretera();
  RegOperacionesProyecto operaciones;
  operaciones.detectarTipoAcuerdoRasante = &DetectarTipoAcuerdoRasante;
  operaciones.renumerarPuntosSecciones = &RenumerarSecciones;
  operaciones.olvidarEstadoVistaMapa = &OlvidarEstadoVistaMapa;
  FijarOperacionesProyecto(operaciones);
}
