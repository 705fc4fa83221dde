// The older field-book file menu.
#include "legacy/screens/DlgMenuLevantamiento.h"

#include <cstdio>
#include <cstring>

#include "collection/DlgEdicionLevantamiento.h"
#include "collection/DlgListado.h"
#include "cartography/InfoEntidad.h"
#include "collection/EntradasTomaDatos.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/ValidacionValores.h"
#include "core/VectorBloques.h"
#include "legacy/screens/EstacionesTemporales.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/VistaMapa.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/MenuLevantamiento.h"

namespace {

constexpr const char* kDescripcion = "Levantamientos";
constexpr const char* kExtension = "lea";
constexpr int kAlturaEstado = 12;  // pixels of the status line's text
// What the graphic view draws: the drawing files, the points, nothing (6) and the bases.
constexpr int kElementosDibujo[] = {3, 0, 6, 1};

}  // namespace

CDlgMenuLevantamiento::CDlgMenuLevantamiento(CWnd* padre)
    : CDlgBaseSimple(IDD_MENU_LEVANTAMIENTO, padre) {}

// Settles which field book the menu works on before filling in the captions. rutaLecturas and
// tieneFichero hold that choice, and the other methods keep them in step with the project.
BOOL CDlgMenuLevantamiento::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  tieneFichero = 0;
  const int componente = ObtenerComponenteProyecto(rutaLecturas, COMPONENTE_LECTURAS, g_RutaProyecto);
  // A negative result ends the dialog at once with RESULTADO_ABANDONADO, leaving the captions
  // unset.
  if (componente < 0) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  // An emptied path is what DibujarEstado and Borrar take as no field book. Only a result of
  // exactly 1 sets tieneFichero, which Editar asks for.
  if (componente == 0) rutaLecturas[0] = '\0';
  tieneFichero = componente == 1 ? 1 : 0;
  DibujarEstado();
  SetWindowText(ObtenerMensaje(2, 1, 97));
  SetDlgItemText(IDC_ML_SELECCIONAR, ObtenerMensaje(2, 1, 98));
  SetDlgItemText(IDC_ML_NUEVO, ObtenerMensaje(2, 1, 99));
  SetDlgItemText(IDC_ML_BORRAR, ObtenerMensaje(2, 2, 1));
  SetDlgItemText(IDC_ML_POSICIONAMIENTOS, ObtenerMensaje(3, 2, 9));
  SetDlgItemText(IDC_ML_LECTURA_PUNTOS, ObtenerMensaje(3, 2, 10));
  SetDlgItemText(IDC_ML_LECTURA_ESTACIONES, ObtenerMensaje(3, 2, 11));
  SetDlgItemText(IDC_ML_DIBUJAR, ObtenerMensaje(3, 2, 12));
  SetDlgItemText(IDC_ML_EDITAR, ObtenerMensaje(2, 1, 91));
  return TRUE;
}

BOOL CDlgMenuLevantamiento::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ML_SELECCIONAR:
        Seleccionar();
        return TRUE;
      case IDC_ML_NUEVO:
        Nuevo();
        return TRUE;
      case IDC_ML_BORRAR:
        Borrar();
        return TRUE;
      case IDC_ML_EDITAR:
        Editar();
        return TRUE;
      case IDC_ML_POSICIONAMIENTOS:
        ListarPosicionamientos();
        return TRUE;
      case IDC_ML_LECTURA_PUNTOS:
        ListarLecturasPuntos();
        return TRUE;
      case IDC_ML_LECTURA_ESTACIONES:
        ListarEstaciones();
        return TRUE;
      case IDC_ML_DIBUJAR:
        DibujarLevantamiento();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgMenuLevantamiento::DibujarEstado() {
  // An empty path skips the count and is treated like a count of -1: both show text 101. A count
  // of 0 still shows the file's name.
  const int registros = rutaLecturas[0] ? ContarRegistros(rutaLecturas) : -1;
  if (registros != -1) {
    char carpeta[TAM_RUTA], nombre[TAM_RUTA];
    SepararRuta(carpeta, nombre, rutaLecturas);
    // The catalogue's texts are values here, never formats.
    textoEstado.Format("%s: %s   %s: %d", ObtenerMensaje(0, 5, 100), nombre,
                       ObtenerMensaje(0, 6, 19), registros);
  } else {
    textoEstado = ObtenerMensaje(0, 5, 101);
  }
  // The text is kept in textoEstado and only drawn in OnPaint, so a repaint does not count the
  // records again. Call this method after each change of file.
  Invalidate();
}

void CDlgMenuLevantamiento::OnPaint() {
  // The status line at the bottom of the client area, two text heights and 3 pixels up.
  CPaintDC dc(this);
  CRect cliente;
  GetClientRect(&cliente);
  CFont fuente;
  fuente.Create({.height = kAlturaEstado});
  CFont* anterior = dc.SelectObject(&fuente);
  // With a text height of 12 the line starts 27 pixels above the bottom: a client area ending at
  // 200 gives a top of 173.
  CRect linea(cliente.left, cliente.bottom - 2 * kAlturaEstado - 3, cliente.right, cliente.bottom);
  dc.SetBkMode(TRANSPARENT);
  // DT_NOPREFIX draws an ampersand in a file name as it is, instead of underlining the next
  // letter.
  dc.DrawText(textoEstado, &linea, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  // The earlier font goes back before `fuente` is destroyed, as a font should not be deleted while
  // a device context has it selected.
  dc.SelectObject(anterior);
}

// The project is asked first and the menu's path copied only afterwards, so the two cannot
// disagree after a refusal. Seleccionar and Nuevo both go through here and stop on 0.
int CDlgMenuLevantamiento::ActualizarComponente(const char* elegida) {
  // A refused file leaves the project's field book, and the menu's, as they were.
  if (!FijarComponenteProyecto(elegida, COMPONENTE_LECTURAS, nullptr)) return 0;
  std::snprintf(rutaLecturas, sizeof rutaLecturas, "%s", elegida);
  return 1;
}

void CDlgMenuLevantamiento::Seleccionar() {
  char nombre[256] = "", elegida[256] = "";
  // A cancelled choice keeps the menu's field book.
  if (!SeleccionarFichero(nombre, elegida, kDescripcion, kExtension, 1, "", 0, "")) return;
  if (!ActualizarComponente(elegida)) return;
  tieneFichero = 1;
  DibujarEstado();
  // The temporary stations and the established station belong to the field book just left, so
  // neither may carry over to the new one.
  VaciarEstacionesTemporales();
  g_EstacionEstablecida = 0;
}

void CDlgMenuLevantamiento::Nuevo() {
  char nombre[256] = "", elegida[256] = "";
  if (!SeleccionarFichero(nombre, elegida, kDescripcion, kExtension, 0, "", 0, "")) return;
  // The file is created before the project is told of it, so a failed creation leaves the
  // project's field book untouched.
  if (!CrearFicheroVacio(elegida)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 13));
    return;
  }
  if (!ActualizarComponente(elegida)) return;
  tieneFichero = 1;
  DibujarEstado();
  g_EstacionEstablecida = 0;
}

// Deletes whichever field book is picked, not necessarily the one in use; the project and the
// status line change only when the two are the same.
void CDlgMenuLevantamiento::Borrar() {
  char nombre[256] = "", borrar[256] = "";
  if (!SeleccionarFichero(nombre, borrar, kDescripcion, kExtension, 1, "", 0, "")) return;
  // Twice the path size leaves room for the question's words beside a full path.
  char pregunta[2 * TAM_RUTA];
  std::snprintf(pregunta, sizeof pregunta, "%s %s?", ObtenerMensaje(0, 3, 114), borrar);
  if (!MostrarPregunta(pregunta)) return;
  if (!BorrarFichero(borrar)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 12));
    return;
  }
  MostrarInformacion(ObtenerMensaje(2, 8, 66));
  // Case is ignored because file names on Windows do not differ by it: "A.lea" and "a.lea" are the
  // same file.
  if (rutaLecturas[0] && CompararSinMayusculas(borrar, rutaLecturas) == 0) {
    // Needs the path, so rutaLecturas is emptied only after this call.
    QuitarComponenteProyecto(rutaLecturas, COMPONENTE_LECTURAS);
    tieneFichero = 0;
    rutaLecturas[0] = '\0';
    DibujarEstado();
  }
  g_EstacionEstablecida = 0;
}

void CDlgMenuLevantamiento::Editar() {
  if (!tieneFichero) {
    MostrarAviso(ObtenerMensaje(2, 8, 39));
    return;
  }
  CDlgEdicionLevantamiento editor(this);
  editor.EstablecerFichero(rutaLecturas);
  editor.EstablecerRegistroActual(0);
  editor.DoModal();
}

void CDlgMenuLevantamiento::ListarPosicionamientos() {
  CDlgListado listado(this);
  // The list kinds do not follow the method names: the positionings use LISTADO_ESTACIONES, while
  // ListarEstaciones below uses LISTADO_REFERENCIAS.
  listado.EstablecerFichero(LISTADO_ESTACIONES, rutaLecturas);
  listado.ActivarBotonesLecturas();
  listado.DoModal();
}

void CDlgMenuLevantamiento::ListarEstaciones() {
  CDlgListado listado(this);
  listado.EstablecerFichero(LISTADO_REFERENCIAS, rutaLecturas);
  listado.ActivarBotonesLecturas();
  listado.DoModal();
}

void CDlgMenuLevantamiento::ListarLecturasPuntos() {
  // Each pass builds both dialogs anew: closing the readings of one station brings the station
  // list back. Cancelling that list, or accepting it with no station chosen, is the only way out.
  for (;;) {
    CDlgListado seleccion(this);
    seleccion.EstablecerFichero(LISTADO_ESTACIONES, rutaLecturas);
    seleccion.ActivarBotonesLecturas();
    seleccion.ActivarSeleccion();
    if (seleccion.DoModal() != IDOK || seleccion.NombreEstacionElegida().empty()) return;
    CDlgListado lecturas(this);
    lecturas.EstablecerLecturasEstacion(LISTADO_LECTURAS_ESTACION, rutaLecturas,
                                        seleccion.NombreEstacionElegida().c_str());
    lecturas.ActivarBotonesLecturas();
    lecturas.DoModal();
  }
}

void CDlgMenuLevantamiento::DibujarLevantamiento() {
  CDlgVistaGraficaCompleta vista(this);
  // The view calls back into DibujarVista to be filled, so nothing is drawn here; `this` is passed
  // along, but the static method ignores it.
  vista.FijarAccion(&CDlgMenuLevantamiento::DibujarVista, this);
  vista.FijarRefrescoEstado(false);
  vista.DoModal();
}

void CDlgMenuLevantamiento::DibujarVista(CVistaMapa* vista, void* /*dato*/) {
  // With no drawing function registered the project's drawing is skipped, but the view still gets
  // its layer, buttons and selection action.
  if (DibujoProyectoVista dibujo = ObtenerDibujoProyectoVista()) {
    // The element count comes from the array's size, so adding an entry to kElementosDibujo needs
    // no change here.
    dibujo(vista, kElementosDibujo, static_cast<int>(sizeof kElementosDibujo / sizeof(int)), "");
  }
  vista->FijarVisibleCapa(ObtenerMensaje(0, 4, 141), true);
  vista->CrearBotonesBarra();
  vista->FijarAccionSeleccion(&CDlgMenuLevantamiento::InformarSeleccion, nullptr, 1);
  vista->MostrarBarra();
  vista->PrepararVista();
  // Comes last, so that the picture is rebuilt with the layer and bar settings made above.
  vista->Regenerar();
}

// Runs as the selection action set in DibujarVista, with a null `dato`. Only layers 134 and 135
// are searched, so entities on other layers are not picked.
void CDlgMenuLevantamiento::InformarSeleccion(CVistaMapa* vista, void* /*dato*/) {
  vista->SeleccionarCercanaEnCapas({134, 135});
}
