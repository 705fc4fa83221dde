// The older orientation menu and the last orientation.
#include "legacy/screens/DlgMenuOrientacion.h"

#include <cstdio>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/UltimaEstacion.h"
#include "legacy/screens/DlgInterseccionInversaAntigua.h"
#include "legacy/screens/EstacionLecturasAntigua.h"
#include "legacy/screens/DlgOrientacionAngular.h"
#include "legacy/screens/DlgOrientacionCoordenadas.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/MenuOrientacion.h"

namespace {

// One line of "ultBase.txt": read whole (with its line end) and not empty.
bool LeerLineaUltimaEstacion(platform::LineReader* lector, std::string* linea) {
  // A last line without its line end is refused, because a file cut short could otherwise pass off
  // "1.5" as the whole of "1.52".
  bool terminada = false;
  return lector->ReadLine(linea, &terminada) && terminada && !linea->empty();
}

}  // namespace

// The menu holds no station of its own. Its two fields are a copy of the globals taken on opening,
// and each way of setting up writes the globals directly. PosicionarYRegistrar then learns from
// g_EstacionNueva, not from the dialog's result, whether there is a station to record.
CDlgMenuOrientacion::CDlgMenuOrientacion(CWnd* padre)
    : CDlgBaseSimple(IDD_MENU_ORIENTACION, padre) {}

BOOL CDlgMenuOrientacion::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(3, 3, 3));
  SetDlgItemText(IDC_MO_ULTIMA, ObtenerMensaje(3, 8, 4));
  SetDlgItemText(IDC_MO_ANGULAR, ObtenerMensaje(3, 8, 5));
  SetDlgItemText(IDC_MO_COORDENADAS, ObtenerMensaje(3, 8, 6));
  SetDlgItemText(IDC_MO_INVERSA, ObtenerMensaje(3, 8, 7));
  SetDlgItemText(IDC_MO_EDITAR_BASES, ObtenerMensaje(3, 8, 8));
  SetDlgItemText(IDC_MO_ETIQUETA_ESTACION, ObtenerMensaje(3, 8, 2));
  SetDlgItemText(IDC_MO_ETIQUETA_ALTURA, ObtenerMensaje(3, 8, 3));
  if (g_NombreEstacion[0]) estacion = g_NombreEstacion;
  altura.Format("%0.3lf", g_AlturaInstrumento);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgMenuOrientacion::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_MO_ULTIMA, ultima);
  DDX_Text(dx, IDC_MO_ESTACION, estacion);
  DDX_Text(dx, IDC_MO_ALTURA, altura);
}

BOOL CDlgMenuOrientacion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_MO_ULTIMA:
        UltimaOrientacion();
        return TRUE;
      case IDC_MO_ANGULAR:
        AbrirAngular();
        return TRUE;
      case IDC_MO_COORDENADAS:
        AbrirCoordenadas();
        return TRUE;
      case IDC_MO_INVERSA:
        AbrirInterseccionInversa();
        return TRUE;
      case IDC_MO_EDITAR_BASES:
        EditarFicheroBases();
        return TRUE;
      case IDC_MO_LIBRE:
      case IDC_MO_CREAR_BASE:
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgMenuOrientacion::TerminarSiAceptada(int resultado) {
  // On a result that is not accepted the menu stays open, so the user can try another way of
  // orienting.
  if (ResultadoAceptado(resultado)) EndDialog(IDOK);
}

void CDlgMenuOrientacion::AbrirAngular() {
  CDlgOrientacionAngular pantalla(this);
  TerminarSiAceptada(static_cast<int>(pantalla.DoModal()));
}

void CDlgMenuOrientacion::AbrirCoordenadas() {
  antiguas::CDlgOrientacionCoordenadas pantalla(this);
  TerminarSiAceptada(static_cast<int>(pantalla.DoModal()));
}

void CDlgMenuOrientacion::AbrirInterseccionInversa() {
  char rutaBases[TAM_RUTA];
  // The path serves here only as a check: without a bases file the resection screen is not opened.
  if (!ObtenerFicheroBases(rutaBases)) return;
  CDlgBaseEstacion pantalla(this);
  TerminarSiAceptada(static_cast<int>(pantalla.DoModal()));
}

void CDlgMenuOrientacion::EditarFicheroBases() {
  char rutaBases[TAM_RUTA];
  ObtenerFicheroBases(rutaBases);
}

// Restores in two stages: first everything that can fail is read into locals (three lines of the
// file, then the named base), and only then are the globals written. A failure at any point
// therefore returns 0 with the current station untouched and the menu still open.
int CDlgMenuOrientacion::UltimaOrientacion() {
  char rutaBases[TAM_RUTA];
  if (!ObtenerFicheroBases(rutaBases)) return 0;
  char ruta[TAM_RUTA];
  const int largo =
      std::snprintf(ruta, sizeof ruta, "%s%s", g_CarpetaProyecto, NOMBRE_FICHERO_ULTIMA_ESTACION);
  // snprintf returns the length the full text needs, without its terminator. A result equal to
  // TAM_RUTA therefore already means a truncated path, which could name another file.
  if (largo <= 0 || largo >= TAM_RUTA) return 0;
  // Tested apart from the opening so that a project without a saved set-up gets a plain notice,
  // and a file that exists but does not open gets an error.
  if (!ExisteFichero(ruta)) {
    MostrarAviso(ObtenerMensaje(3, 9, 31));
    return 0;
  }
  FILE* fichero = platform::OpenFile(ruta, "r");
  if (!fichero) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 27));
    return 0;
  }
  // Each line whole; the numbers wholly numbers: a correction or height that is not one
  // would set up the station with a wrong orientation.
  platform::LineReader lector(fichero);
  std::string nombre, linea;
  double correccion = 0.0, alturaInstrumento = 0.0;
  // Holds the catalogue index of the message for the first line that fails: 28 for the name, 29
  // for the correction, 30 for the height. The else-if chain stops reading there, so a bad second
  // line gives 29 and the third is not looked at.
  int error = 0;
  if (!LeerLineaUltimaEstacion(&lector, &nombre)) {
    error = 28;
  } else if (!LeerLineaUltimaEstacion(&lector, &linea) ||
             !LeerNumeroDecimal(linea.c_str(), &correccion)) {
    error = 29;
  } else if (!LeerLineaUltimaEstacion(&lector, &linea) ||
             !LeerNumeroDecimal(linea.c_str(), &alturaInstrumento)) {
    error = 30;
  }
  // Closed before the error is examined, so both outcomes release the file.
  std::fclose(fichero);
  if (error) {
    MostrarMensajeError(ObtenerMensaje(3, 9, error));
    return 0;
  }
  RegBase base;
  // The file supplies just the base's name, the correction and the height. Coordinates and scale
  // factor are taken from the bases file as it is now, so a base edited since then is restored
  // with its present values.
  if (!LeerBasePorNombre(&base, rutaBases, nombre.c_str(), 0)) return 0;
  g_CorreccionOrientacion = correccion;
  std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%.32s", base.nombre);
  // The file keeps no reference name, so the one of an earlier orientation is cleared instead of
  // being shown beside a station it does not belong to.
  g_NombreReferencia[0] = '\0';
  g_CoordenadasEstacion = RegPunto3D{base.x, base.y, base.z};
  g_FactorEscala = base.factorEscala;
  g_AlturaInstrumento = alturaInstrumento;
  g_EstacionOrientada = 1;
  // This mark makes PosicionarYRegistrar append the station record once the menu has closed.
  g_EstacionNueva = 1;
  CopiarEstacionALecturas(1);
  // The message's parts are catalogue texts used as values, never as formats.
  char texto[4 * TAM_BUFFER_MENSAJE];
  std::snprintf(texto, sizeof texto, "%s\n%s: %s\n%s %0.4lf\n%s: %0.3lf",
                ObtenerMensaje(3, 9, 26), ObtenerMensaje(2, 1, 84), base.nombre,
                ObtenerMensaje(2, 2, 19), correccion, ObtenerMensaje(3, 9, 7), alturaInstrumento);
  MostrarInformacion(texto);
  EndDialog(IDOK);
  return 1;
}

void PosicionarYRegistrar(CWnd* padre, const char* rutaLecturas, int grupoSinAbrir,
                          int indiceSinAbrir) {
  // Closing the orientation menu without a set-up leaves the field book and the
  // data-collection copy of the station as they were.
  g_EstacionNueva = 0;
  CDlgMenuOrientacion menu(padre);
  menu.DoModal();
  // The flag was cleared just before the menu ran, so a 1 here can only come from a set-up made
  // during this run.
  if (!g_EstacionNueva) return;
  const int escrito = AnadirRegistroEstacion(rutaLecturas);
  if (escrito == REGISTRO_ESTACION_SIN_ABRIR) {
    MostrarMensajeError(ObtenerMensaje(2, grupoSinAbrir, indiceSinAbrir));
  } else if (escrito == REGISTRO_ESTACION_SIN_ESCRIBIR) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 5));
  } else {
    // Reached only when the record was written; after a failed append this function does not make
    // the copy.
    CopiarEstacionALecturas(1);
  }
}
