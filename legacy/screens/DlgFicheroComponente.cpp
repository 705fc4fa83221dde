// The component file managers' shared pattern: opening, status line, choosing, creating,
// deleting and binding the current file, "Editar" and the full-screen drawing.
#include "legacy/screens/DlgFicheroComponente.h"

#include <cstdio>
#include <cstring>

#include "collection/EntradasTomaDatos.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/ValidacionValores.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "tools/NombresGuardados.h"

namespace {

// The status line: its two 12-pixel lines and 3 pixels above the foot of the window.
constexpr int ALTO_ESTADO = 27;
constexpr int ALTO_LETRA_ESTADO = 12;
// The blanks that stand for a missing second line of the status.
const std::string kLineaVacia(50, ' ');

// The file name after the last backslash.
std::string NombreSinCarpeta(const char* ruta) {
  const char* barra = std::strrchr(ruta, '\\');
  return barra ? barra + 1 : ruta;
}

// What a full-screen drawing hands to the view's callbacks.
struct RegDibujoGestor {
  int elemento;
  const char* capa;
  // Null selects the default answer to a tap, the search in capa.
  void (*seleccion)(CVistaMapa*, void*);
  void* dato;
};

// Default answer to a tap: takes the picked point, searches for the nearest entity in the single
// layer capa and makes the result the view's selection. A null coordinate on either axis means
// there is no point, and the selection is left alone.
void InformarSeleccionCapa(CVistaMapa* vista, void* dato) {
  const auto* dibujo = static_cast<const RegDibujoGestor*>(dato);
  double x = 0, y = 0;
  vista->ObtenerPuntoSeleccionado(x, y);
  if (x == COORDENADA_INFO_NULA || y == COORDENADA_INFO_NULA) return;
  CVectorBloques<RegNombreCapa> capas(128);
  RegNombreCapa nombre{};
  CopiarTextoAcotado(nombre.nombre, sizeof nombre.nombre, dibujo->capa);
  capas.Anadir(nombre);
  RegInfoEntidad info;
  vista->BuscarEntidadCercana(info, x, y, capas);
  vista->FijarSeleccion(info);
}

// The view knows only one callback, so the choice is made here. A manager's own callback gets the
// pointer it supplied, while the default one needs the whole RegDibujoGestor.
void InformarSeleccion(CVistaMapa* vista, void* dato) {
  const auto* dibujo = static_cast<const RegDibujoGestor*>(dato);
  if (dibujo->seleccion) {
    dibujo->seleccion(vista, dibujo->dato);
  } else {
    InformarSeleccionCapa(vista, dato);
  }
}

void DibujarVista(CVistaMapa* vista, void* dato) {
  auto* dibujo = static_cast<RegDibujoGestor*>(dato);
  // The function that draws the project is obtained at run time and may be missing; the view then
  // still gets its bar and its selection action.
  if (DibujoProyectoVista proyecto = ObtenerDibujoProyectoVista())
    proyecto(vista, &dibujo->elemento, 1, "");
  vista->CrearBotonesBarra();
  vista->FijarAccionSeleccion(&InformarSeleccion, dibujo, 1);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

}  // namespace

void DibujarProyectoPantallaCompleta(CWnd* padre, int elemento, const char* capa,
                                     void (*seleccion)(CVistaMapa*, void*), void* dato) {
  // This record lives on the stack and the view keeps its address for the callbacks. That holds
  // because DoModal returns only after the screen has closed.
  RegDibujoGestor dibujo{elemento, capa, seleccion, dato};
  CDlgVistaGraficaCompleta pantalla(padre);
  pantalla.FijarAccion(&DibujarVista, &dibujo);
  pantalla.FijarRefrescoEstado(false);
  pantalla.DoModal();
}

CDlgFicheroComponente::CDlgFicheroComponente(CWnd* padre, const RegTipoGestor& tipo)
    : CDlgBaseSimple(tipo.plantilla, padre), tipo_(tipo) {}

void CDlgFicheroComponente::FijarFicheroActual(const char* fichero) {
  CopiarTextoAcotado(fichero_, sizeof fichero_, fichero);
}

// The callers read the result in three ways: negative when the project cannot be read, 0 when it
// names no file, and 1 when ruta holds the linked file.
int CDlgFicheroComponente::ComponenteProyecto(char* ruta) const {
  return ObtenerComponenteProyecto(ruta, tipo_.componente, g_RutaProyecto);
}

// ---- Opening ------------------------------------------------------------------------------
BOOL CDlgFicheroComponente::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  vinculado_ = 0;
  const int resultado = ComponenteProyecto(fichero_);
  if (resultado < 0) {
    // The project file cannot be read (its box said so).
    EndDialog(tipo_.resultadoSinProyecto);
    return tipo_.resultadoSinProyecto == IDCANCEL;
  }
  if (resultado == 0) fichero_[0] = '\0';
  // Only the result 1 counts as linked. Editar tests this flag, not the file name.
  if (resultado == 1) vinculado_ = 1;
  if (tipo_.titulo.indice) SetWindowText(tipo_.titulo.Texto());
  PrepararBotones();
  DibujarEstado();
  return TRUE;
}

// ---- Status line -----------------------------------------------------------------------------
void CDlgFicheroComponente::DibujarEstado() {
  char texto[700];
  // -1 stands both for no current file and for a file whose records could not be counted, so the
  // two give the same status text. 0 is a valid count, that of an empty file.
  const int cuenta = fichero_[0] ? ContarRegistros(fichero_) : -1;
  const std::string nombre = NombreSinCarpeta(fichero_);
  switch (tipo_.estado) {
    case EstadoGestor::Registros:
      if (cuenta != -1) {
        std::snprintf(texto, sizeof texto, "%s: %s   %s: %ld\n", ObtenerMensaje(0, 5, 100),
                      nombre.c_str(), ObtenerMensaje(0, 6, 19), static_cast<long>(cuenta));
      } else {
        std::snprintf(texto, sizeof texto, "           %s           ", ObtenerMensaje(0, 5, 101));
      }
      break;
    case EstadoGestor::Longitudinal: {
      if (cuenta != -1) {
        double inicial = 0, final = 0;
        char pks[200];
        // For a range of 0 to 1250.5 the second line reads "PK ini.: 0.000  PK fin.: 1250.500".
        // When no range can be read, blanks take its place.
        if (LeerPrimerYUltimoPkValor(fichero_, &inicial, &final)) {
          std::snprintf(pks, sizeof pks, "PK ini.: %0.3lf  PK fin.: %0.3lf", inicial, final);
        } else {
          std::snprintf(pks, sizeof pks, "%s", kLineaVacia.c_str());
        }
        std::snprintf(texto, sizeof texto, "Fichero: %s  Nº Reg.: %ld\n%s", nombre.c_str(),
                      static_cast<long>(cuenta), pks);
      } else {
        std::snprintf(texto, sizeof texto, "No hay fichero seleccionado\n%s", kLineaVacia.c_str());
      }
      break;
    }
    case EstadoGestor::Superficie:
      // A surface shows its name alone; the count is not used, so an uncountable file is still
      // named here.
      if (fichero_[0]) {
        std::snprintf(texto, sizeof texto, "Fichero: %s\n", nombre.c_str());
      } else {
        std::snprintf(texto, sizeof texto, "No hay fichero seleccionado\n%s", kLineaVacia.c_str());
      }
      break;
  }
  textoEstado_ = texto;
  // Only the text is composed here; OnPaint draws it. Without a window there is nothing to
  // invalidate, and the text waits for the first paint.
  if (m_hWnd) Invalidate();
}

void CDlgFicheroComponente::OnPaint() {
  CPaintDC dc(this);
  CRect cliente;
  GetClientRect(&cliente);
  // The strip is measured from the foot of the client area: with a bottom of 320 it runs from 293
  // to 320.
  CRect zona(cliente.left, cliente.bottom - ALTO_ESTADO, cliente.right, cliente.bottom);
  CFont letra;
  letra.CreateFont(ALTO_LETRA_ESTADO, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                   0, 0, 0, "Arial");
  CFont* anterior = dc.SelectObject(&letra);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  // Without DT_SINGLELINE the text breaks at its "\n", which gives the two centred lines.
  dc.DrawText(textoEstado_.c_str(), -1, &zona, DT_CENTER);
  // letra is destroyed before dc, being declared after it, so the old font must be selected back
  // first; a font still selected must not be deleted.
  dc.SelectObject(anterior);
}

// ---- Choosing, binding, creating, deleting ------------------------------------------------------
int CDlgFicheroComponente::ElegirFichero(char* ruta, int modo, const char* titulo, int filtro) {
  char nombre[256] = "";
  char elegida[256] = "";
  const int elegido =
      SeleccionarFichero(nombre, elegida, "", tipo_.extension, modo, titulo, filtro, "");
  // The caller's buffer must hold 260 bytes. It is written on a cancel too, so callers test the
  // returned value and not the text.
  CopiarTextoAcotado(ruta, 260, elegida);
  return elegido;
}

// Writes the current file into the project. The project's present file is read first, because a
// refused change has to put that name back on the screen. Returns 1 only when the project took the
// file; an unreadable project returns 0 with nothing changed.
int CDlgFicheroComponente::VincularFichero() {
  char proyecto[260] = "";
  const int resultado = ComponenteProyecto(proyecto);
  if (resultado < 0) return 0;
  if (!FijarComponenteProyecto(fichero_, tipo_.componente, nullptr)) {
    // Refused (after its box): the project keeps its file, and the screen shows it again.
    FijarFicheroActual(resultado == 1 ? proyecto : "");
    vinculado_ = resultado == 1;
    DibujarEstado();
    return 0;
  }
  vinculado_ = 1;
  DibujarEstado();
  return 1;
}

// Two behaviours on a cancel, set by conservaAlCancelar: either the current file and its link
// stay, or both are dropped. In the second case the link is cleared before the selector opens, and
// only a successful VincularFichero sets it again.
void CDlgFicheroComponente::Seleccionar() {
  char ruta[260] = "";
  if (tipo_.conservaAlCancelar) {
    if (!ElegirFichero(ruta, 1)) {
      DibujarEstado();
      return;
    }
    FijarFicheroActual(ruta);
  } else {
    vinculado_ = 0;
    const int elegido = ElegirFichero(ruta, 1);
    FijarFicheroActual(ruta);  // a cancel leaves no current file
    if (!elegido) {
      DibujarEstado();
      return;
    }
  }
  // TrasVincular runs only once the project has accepted the file.
  if (VincularFichero()) TrasVincular();
}

void CDlgFicheroComponente::NuevoFichero() {
  char ruta[260] = "";
  if (!tipo_.conservaAlCancelar) vinculado_ = 0;
  const int elegido = ElegirFichero(ruta, 0);
  if (!elegido) {
    if (!tipo_.conservaAlCancelar) FijarFicheroActual("");
    DibujarEstado();
    return;
  }
  FijarFicheroActual(ruta);
  // The file must exist before it is linked, so that the project is never given a name whose
  // creation failed. Clearing the flag makes Editar refuse until a file is linked.
  if (!CrearFicheroVacio(fichero_)) {
    MostrarMensajeError(tipo_.errorCrear.Texto());
    vinculado_ = 0;
    DibujarEstado();
    return;
  }
  MostrarInformacion(ObtenerMensaje(0, 4, 71));
  if (VincularFichero()) TrasVincular();
}

void CDlgFicheroComponente::BorrarFichero() {
  char ruta[260] = "";
  // The choice goes into a local path, so cancelling here, or answering no below, leaves the
  // current file alone whatever conservaAlCancelar says.
  if (!ElegirFichero(ruta, 1)) return;
  char pregunta[700];
  if (tipo_.preguntaLarga) {
    std::snprintf(pregunta, sizeof pregunta, "Seguro que desea\neliminar el fichero %s?", ruta);
  } else {
    std::snprintf(pregunta, sizeof pregunta, "%s %s?", ObtenerMensaje(0, 3, 114), ruta);
  }
  if (!MostrarPregunta(pregunta)) return;
  // The "::" is needed: without it the name would be this method and not the global function that
  // deletes a file.
  if (!::BorrarFichero(ruta)) {
    MostrarMensajeError(tipo_.errorBorrar.Texto());
    return;
  }
  MostrarInformacion(ObtenerMensaje(0, 4, 72));
  // The project must not go on naming a file that is gone: the current file, or the
  // project's own component when the screen has none (after a cancelled choice).
  char proyecto[260] = "";
  // Paths are compared without regard to case, as Windows treats them. Deleting some other file
  // leaves the current one, its link and the status as they are.
  const bool delProyecto =
      ComponenteProyecto(proyecto) == 1 && CompararSinMayusculas(proyecto, ruta) == 0;
  if (delProyecto || CompararSinMayusculas(ruta, fichero_) == 0) {
    QuitarComponenteProyecto(ruta, tipo_.componente);
    vinculado_ = 0;
    FijarFicheroActual("");
    DibujarEstado();
  }
}

void CDlgFicheroComponente::PonerTextosComunes() {
  SetDlgItemText(IDC_GESTOR_SELECCIONAR, ObtenerMensaje(0, 1, 19));
  SetDlgItemText(IDC_GESTOR_NUEVO, ObtenerMensaje(0, 1, 25));
  SetDlgItemText(IDC_GESTOR_EDITAR, ObtenerMensaje(0, 1, 20));
  SetDlgItemText(IDC_GESTOR_BORRAR, ObtenerMensaje(0, 1, 26));
}

// The editor's mode comes from the record count: 0 records open it in mode 1, 12 records in mode
// 2.
void CDlgFicheroComponente::Editar() {
  if (!vinculado_) {
    MostrarAviso(AvisoSinFichero().Texto());
    return;
  }
  // An unreadable file (-1) opens as a file with records, as the editors expect.
  AbrirEditor(ContarRegistros(fichero_) != 0 ? 2 : 1);
}

// ---- The full-screen drawing ---------------------------------------------------------------
void CDlgFicheroComponente::DibujarPantallaCompleta(int elemento, const char* capa,
                                                    void (*seleccion)(CVistaMapa*, void*)) {
  // The manager passes itself as the callback's data, so seleccion gets this object back as its
  // void pointer.
  DibujarProyectoPantallaCompleta(this, elemento, capa, seleccion, this);
}

BOOL CDlgFicheroComponente::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    switch (id) {
      case IDC_GESTOR_SELECCIONAR:
        Seleccionar();
        return TRUE;
      case IDC_GESTOR_NUEVO:
        NuevoFichero();
        return TRUE;
      case IDC_GESTOR_BORRAR:
        BorrarFichero();
        return TRUE;
      default:
        // OK and Cancel are kept from OnBoton so that a derived manager cannot take them over;
        // they go to the base dialog, as does a button that OnBoton does not claim.
        if (id != IDOK && id != IDCANCEL && OnBoton(id)) return TRUE;
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
