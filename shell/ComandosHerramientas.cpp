/*
 * Builds the tools, utilities and configuration menus as constant row tables and supplies the
 * functions their rows call. Each row ties a menu entry to a handler taking the parent window and
 * an int, some with condition functions, so templates turn a screen number or dialog class into a
 * function of that shape. Handlers that need a station run ComprobarEstacion first and stop
 * quietly when it fails. Settings handlers reread the configuration once their dialog closes. The
 * code database commands work on the current project's database, carry its symbology file along
 * when copying or deleting, and refuse to delete the program's default one.
 */
#include "shell/ComandosHerramientas.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "collection/DlgCalculoReferencias.h"
#include "collection/DlgEscanearPuntos.h"
#include "collection/DlgLectura.h"
#include "collection/DlgLecturaIterativa.h"
#include "collection/DlgNivelElectronico.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgDispositivos.h"
#include "instrument/ajustes/DlgOpciones.h"
#include "instrument/ajustes/DlgPrisma.h"
#include "instrument/ajustes/DlgTomaDatos.h"
#include "platform/base/system.h"
#include "project/Proyecto.h"
#include "project/SimbologiaCodigos.h"
#include "shell/ComandosDatos.h"
#include "shell/ComponentesProyecto.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/ConfiguracionInstrumento.h"
#include "shell/DibujosProyecto.h"
#include "shell/DlgAcercaDe.h"
#include "shell/DlgInformacionSistema.h"
#include "shell/MenuTituloReplanteo.h"
#include "shell/PantallasMenu.h"
#include "tools/DlgConfigurarUnidades.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/tablas/TablaCodigos.h"

namespace {

// Between the instrument height and the station coordinates the instrument needs a moment.
constexpr DWORD ESPERA_ENVIO_ESTACION_MS = 1000;
// The browser's filter number of the code databases (the caller's extension).
constexpr int FILTRO_BASE_CODIGOS = 18;

// A screen built on the stack with the main window as parent, run modally.
template <class Pantalla>
void AbrirPantalla(CDlgBase* ventana, int) {
  Pantalla pantalla(ventana);
  pantalla.DoModal();
}
// The same, then the configuration read again.
template <class Pantalla, bool SinPadre = false>
void AbrirAjustes(CDlgBase* ventana, int) {
  // SinPadre opens the dialog without a parent window; the prism settings row uses it.
  Pantalla pantalla(SinPadre ? nullptr : ventana);
  pantalla.DoModal();
  // Runs whatever DoModal returned, so the configuration is reread after a cancel too.
  RecargarConfiguracion();
}

// Written out instead of using AbrirAjustes because FijarAvisoAlAceptar must be called on the
// dialog before it runs.
void EleccionEquipo(CDlgBase* ventana, int) {
  CDlgDispositivos pantalla(ventana);
  pantalla.FijarAvisoAlAceptar(1);
  pantalla.DoModal();
  RecargarConfiguracion();
}

// The row's function pointer cannot carry extra arguments, so they are fixed at compile time.
// Herramienta<PANTALLA_INTERSECCION_LINEAS, 1, true> ends up calling
// EjecutarPantallaMenu(PANTALLA_INTERSECCION_LINEAS, nullptr, "", 1).
template <int Pantalla, int Valor = 0, bool SinPadre = false>
void Herramienta(CDlgBase* ventana, int) {
  EjecutarPantallaMenu(Pantalla, SinPadre ? nullptr : ventana, "", Valor);
}

// Goes through its own handler rather than Herramienta because the station check has to pass
// before the screen runs. The call requires libro, but its contents are not read here.
void AnalizarPuntosEje(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 1)) return;
  EjecutarPantallaMenu(PANTALLA_ANALIZAR_PUNTOS_EJE, ventana, "", 0);
}

void EscanearPuntos(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 1)) return;
  // Built only after the station check, so a failed check never constructs the dialog.
  CDlgEscanearPuntos pantalla(ventana);
  pantalla.DoModal();
}

void CalculoReferencias(CDlgBase* ventana, int) {
  CDlgCalculoReferencias pantalla(ventana);
  pantalla.DoModal();
}

// Condition functions take no arguments, so each screen number gets its own instance.
template <int Pantalla>
int Hay() {
  return HayPantallaMenu(Pantalla);
}
int NoRC() { return EquipoSoportaRC2() ? 0 : 1; }
// Both conditions must hold: a robotic instrument that also lacks RC2 support.
int RobotizadaNoRC() { return EquipoEsRobotizada() && !EquipoSoportaRC2(); }

// The two conditions are separate arguments after the handler. The remote height row passes both,
// while the scan row passes nullptr for the first and relies on the second alone.
const RegEntradaTablaMenu kMenuHerramientas[] = {
    FilaTitulo(2, 0, 80),
    FilaComando(2, 0, 81, 0, &Herramienta<PANTALLA_CALCULO_PUNTOS>, &Hay<PANTALLA_CALCULO_PUNTOS>),
    FilaComando(2, 0, 82, 0, &AnalizarPuntosEje, &Hay<PANTALLA_ANALIZAR_PUNTOS_EJE>),
    FilaComando(2, 0, 83, 0, &Herramienta<PANTALLA_ALTURA_REMOTA>, &Hay<PANTALLA_ALTURA_REMOTA>,
                &NoRC),
    FilaSeparador(),
    FilaComando(2, 0, 84, 0, &Herramienta<PANTALLA_DISTANCIA_PUNTOS>,
                &Hay<PANTALLA_DISTANCIA_PUNTOS>),
    FilaComando(2, 0, 85, 0, &ComandoDibujarArea, &HayDibujoProyecto),
    FilaSeparador(),
    FilaComando(2, 0, 87, 0, &Herramienta<PANTALLA_INTERSECCION_LINEAS, 1, true>,
                &Hay<PANTALLA_INTERSECCION_LINEAS>),
    FilaComando(2, 0, 88, 0, &Herramienta<PANTALLA_INTERSECCION_RECTA_CIRCULO>,
                &Hay<PANTALLA_INTERSECCION_RECTA_CIRCULO>),
    FilaComando(2, 0, 89, 0, &Herramienta<PANTALLA_INTERSECCION_CIRCULOS>,
                &Hay<PANTALLA_INTERSECCION_CIRCULOS>),
    FilaComando(2, 0, 90, 0, &Herramienta<PANTALLA_POLARES_RECTANGULARES>,
                &Hay<PANTALLA_POLARES_RECTANGULARES>),
    FilaComando(2, 10, 51, 0, &EscanearPuntos, nullptr, &RobotizadaNoRC),
};

const RegEntradaTablaMenu kMenuUtilidades[] = {
    FilaTitulo(2, 0, 110),
    FilaComando(2, 0, 111, 0, &CalculoReferencias),
    FilaSeparador(),
    FilaComando(2, 0, 112, 0, &AbrirPantalla<CDlgLectura>),
    FilaComando(2, 0, 113, 0, &ComandoEnviarEstacion),
    FilaComando(2, 0, 114, 0, &AbrirPantalla<CDlgInformacionSistema>),
    FilaSeparador(),
    FilaComando(2, 0, 117, 0, &AbrirPantalla<CDlgAcercaDe>),
};

// The fourth argument is 1 just for the rows between FilaSubmenu and FilaFinSubmenu, and those two
// carry the same three numbers. A command added to the code database submenu must go between them
// and use 1 as well.
const RegEntradaTablaMenu kMenuConfiguracion[] = {
    FilaTitulo(2, 0, 100),
    FilaComando(0, 9, 10, 0, &AbrirPantalla<CDlgConfigurarUnidades>),
    FilaComando(2, 0, 101, 0, &AbrirAjustes<CDlgTomaDatos>),
    FilaComando(2, 0, 102, 0, &ComandoOpcionesReplanteo),
    FilaComando(2, 0, 103, 0, &ConfigurarInstrumentoDesdeMenu),
    FilaComando(2, 0, 104, 0, &AbrirAjustes<CDlgPrisma, true>),
    FilaComando(2, 0, 105, 0, &EleccionEquipo),
    FilaSubmenu(2, 0, 106),
    FilaComando(0, 1, 1, 1, &ComandoSeleccionarBaseCodigos),
    FilaComando(0, 1, 20, 1, &ComandoTablaCodigos),
    FilaComando(0, 10, 16, 1, &ComandoCopiarBaseCodigos),
    FilaComando(0, 1, 25, 1, &ComandoNuevaBaseCodigos),
    FilaComando(0, 1, 26, 1, &ComandoBorrarBaseCodigos),
    FilaFinSubmenu(2, 0, 106),
};

// A name typed for a file of the project folder: not empty, no folder, no "..".
bool NombreCopiaValido(const char* nombre) {
  // The empty test comes first. Two dots are refused anywhere in the name, so "obra..2" fails as
  // well as "../obra".
  return nombre[0] && NombreFicheroValido(nombre) && std::strstr(nombre, "..") == nullptr;
}

bool EsBaseCodigosPorDefecto(const char* ruta) {
  char defecto[TAM_RUTA];
  RutaBaseCodigosPorDefecto(defecto);
  return TextosIguales(ruta, defecto) != 0;
}

// Returns 1 after showing the message when the path is the default database, and 0 to let the
// deletion go on. This shape lets it serve both as a direct check and as the callback given to
// BorrarComponente.
int RechazarBaseCodigosPorDefecto(const char* ruta) {
  if (!EsBaseCodigosPorDefecto(ruta)) return 0;
  MostrarMensajeError(ObtenerMensaje(0, 10, 15));
  return 1;
}

// The codes table of the project's code database (the program's own when the project names
// none), for editing, saved after OK. The table built without a file reads the database and
// defines its columns: without them the grid has no column to put a code's cells in.
void MostrarTablaCodigos() {
  CTablaCodigos tabla;
  tabla.MostrarTabla(false);
  tabla.Guardar();
}

}  // namespace

// The file name is appended with no separator, so g_CarpetaPrograma must already end in one. The
// caller's buffer must hold TAM_RUTA characters.
void RutaBaseCodigosPorDefecto(char* ruta) {
  CopiarTextoAcotado(ruta, TAM_RUTA, (std::string(g_CarpetaPrograma) + "lrm.bdc").c_str());
}

void ComandoEnviarEstacion(CDlgBase*, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 1)) return;
  // A driver that cannot take the height has said so; one that failed to is told here.
  if (!EnviarAlturaAparato(g_AlturaInstrumento)) {
    if (g_ControladorEquipo.TieneEnviaAlturaAparato()) MostrarMensajeError(ObtenerMensaje(2, 8, 101));
    return;
  }
  // The height goes first and the coordinates only after this pause; the confirmation appears only
  // if the coordinates were sent too.
  Sleep(ESPERA_ENVIO_ESTACION_MS);
  if (EnviarCoordenadasBase(g_CoordenadasEstacion)) MostrarInformacion(ObtenerMensaje(2, 8, 58));
}

void ComandoSeleccionarBaseCodigos(CDlgBase*, int) {
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  // Leaving the browser without a choice keeps the project's present database.
  if (!SeleccionarFichero(nombre, ruta, "", "bdc", 1, TituloComponente(COMPONENTE_BASE_CODIGOS),
                          FILTRO_BASE_CODIGOS, ""))
    return;
  FijarComponente(COMPONENTE_BASE_CODIGOS, ruta);
}

void ComandoTablaCodigos(CDlgBase*, int) {
  // Without a database the lookup has said so, and there is no table to show.
  char fichero[TAM_RUTA];
  if (!ObtenerFicheroBaseCodigos(fichero)) return;
  MostrarTablaCodigos();
}

void ComandoCopiarBaseCodigos(CDlgBase*, int) {
  char actual[TAM_RUTA];
  if (!ObtenerFicheroBaseCodigos(actual)) return;
  char valor[257] = "";  // the value entry's text
  // The project's name is offered as the starting text for the copy's name.
  ObtenerNombreProyecto(valor);
  if (!IntroducirValor(ObtenerMensaje(0, 6, 22), ObtenerMensaje(0, 10, 12), valor) ||
      !valor[0])
    return;
  if (!NombreCopiaValido(valor)) {
    char texto[TAM_BUFFER_MENSAJE + TAM_RUTA];
    std::snprintf(texto, sizeof texto, "%s: %s", ObtenerMensaje(0, 10, 88), valor);
    MostrarMensajeError(texto);
    return;
  }
  char destino[TAM_RUTA];
  // snprintf returns the length the full path needs, so a result equal to the buffer size already
  // means a cut path. It is refused before any file is touched.
  if (std::snprintf(destino, sizeof destino, "%s%s.bdc", g_CarpetaProyecto, valor) >=
      static_cast<int>(sizeof destino)) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 88));
    return;
  }
  // Copying the database onto itself is stopped here, before the overwrite question.
  if (TextosIguales(destino, actual)) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 13));
    return;
  }
  if (ExisteFichero(destino)) {
    char pregunta[TAM_BUFFER_MENSAJE + TAM_RUTA];
    std::snprintf(pregunta, sizeof pregunta, "%s: %s", ObtenerMensaje(0, 10, 89), destino);
    // Any answer other than 1 leaves the existing file as it was.
    if (MostrarPregunta(pregunta) != 1) return;
  }
  char smbOrigen[TAM_RUTA], smbDestino[TAM_RUTA];
  // Each symbology path is derived from its database's path, so the copied pair stays matched.
  RutaSimbologia(smbOrigen, actual);
  RutaSimbologia(smbDestino, destino);
  // The symbology goes along when there is one; the database itself must be copied.
  if ((ExisteFichero(smbOrigen) && !CopiarFicheroTexto(smbOrigen, smbDestino)) ||
      !CopiarFicheroTexto(actual, destino)) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 90));
    return;
  }
  // The project is changed only after the files are copied, so a failed copy leaves it naming the
  // old database. The old entry is removed before the copy is assigned.
  QuitarComponenteProyecto("", COMPONENTE_BASE_CODIGOS);
  if (!AsignarComponenteProyecto(destino, COMPONENTE_BASE_CODIGOS)) return;
  MostrarMensajeError(ObtenerMensaje(0, 10, 14));
}

void ComandoNuevaBaseCodigos(CDlgBase*, int) {
  char ruta[TAM_RUTA];
  if (!NuevoComponente(COMPONENTE_BASE_CODIGOS, ruta)) return;
  MostrarTablaCodigos();
}

void ComandoBorrarBaseCodigos(CDlgBase*, int) {
  char actual[TAM_RUTA] = "";
  // The project's database is checked before BorrarComponente starts, and the same check is handed
  // to it as a callback. The path is tested only when the lookup returns 1.
  if (ObtenerComponenteProyecto(actual, COMPONENTE_BASE_CODIGOS, g_RutaProyecto) == 1 &&
      RechazarBaseCodigosPorDefecto(actual))
    return;
  char borrado[TAM_RUTA];
  if (!BorrarComponente(COMPONENTE_BASE_CODIGOS, borrado, &RechazarBaseCodigosPorDefecto)) return;
  char smb[TAM_RUTA];
  // The symbology path comes from the file actually deleted, and this point is reached only after
  // that deletion succeeded, so a cancelled one keeps both files.
  RutaSimbologia(smb, borrado);
  if (ExisteFichero(smb)) BorrarFichero(smb);
}

void ComandoLecturaIterativa(CDlgBase* ventana, int) {
  CDlgLecturaIterativa pantalla(ventana);
  pantalla.DoModal();
}

void ComandoNivelElectronico(CDlgBase* ventana, int) {
  CDlgNivelElectronico pantalla(ventana);
  pantalla.DoModal();
}

// The returned rows are a constant array that lives as long as the program, so the caller must not
// free them. The count is taken from the array itself, and n must not be null.
const RegEntradaTablaMenu* TablaMenuHerramientas(int* n) {
  *n = NumFilas(kMenuHerramientas);
  return kMenuHerramientas;
}
const RegEntradaTablaMenu* TablaMenuConfiguracion(int* n) {
  *n = NumFilas(kMenuConfiguracion);
  return kMenuConfiguracion;
}
const RegEntradaTablaMenu* TablaMenuUtilidades(int* n) {
  *n = NumFilas(kMenuUtilidades);
  return kMenuUtilidades;
}
