// The vertical-alignment, superelevation, longitudinal and surfaces managers: template
// resources/dialogos/FicherosComponentes.rc.
#include "legacy/screens/DlgFicherosRegistros.h"

#include <cstdio>

#include "cartography/InfoEntidad.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/RegPunto3D.h"
#include "legacy/screens/DlgEdicionLongitudinal.h"
#include "legacy/screens/DlgEdicionPeraltes.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "roadmodel/FicheroRasante.h"
#include "tools/DlgEdicionRasante.h"

namespace {

// The drawing item of the surface (the project drawing's code).
constexpr int ELEMENTO_DIBUJO_SUPERFICIE = 8;

// The kind of a manager is a constant table handed to the base constructor. Fields left out here
// (estado, preguntaLarga, resultadoSinProyecto) take the defaults of RegTipoGestor, and designated
// initialisers must keep the order in which that struct declares its fields.
const RegTipoGestor kTipoRasantes{
    .plantilla = IDD_FICHERO_RASANTES,
    .componente = COMPONENTE_RASANTE,
    .extension = "ras",
    .titulo = {0, 1, 13},
    .errorCrear = {0, 4, 13},
    .errorBorrar = {0, 4, 14},
};
const RegTipoGestor kTipoPeraltes{
    .plantilla = IDD_FICHERO_PERALTES,
    .componente = COMPONENTE_PERALTES,
    .extension = "per",
    .titulo = {0, 1, 14},
    .errorCrear = {0, 4, 47},
    .errorBorrar = {0, 4, 5},
};
// Unlike the two kinds above, this one has an empty titulo and sets its own estado, the long
// question and a special result for the case without a project.
const RegTipoGestor kTipoLongitudinal{
    .plantilla = IDD_FICHERO_LONGITUDINAL,
    .componente = COMPONENTE_LONGITUDINAL,
    .extension = "lon",
    .titulo = {},
    .errorCrear = {0, 4, 2},
    .errorBorrar = {0, 3, 98},
    .estado = EstadoGestor::Longitudinal,
    .preguntaLarga = true,
    .resultadoSinProyecto = -2000,
};
// No creation error is given, and the class has neither an editor override nor an edit button
// case.
const RegTipoGestor kTipoSuperficies{
    .plantilla = IDD_FICHERO_SUPERFICIES,
    .componente = COMPONENTE_SUPERFICIE,
    .extension = "sup",
    .titulo = {},
    .errorCrear = {},
    .errorBorrar = {0, 4, 20},
    .estado = EstadoGestor::Superficie,
    .preguntaLarga = true,
};

}  // namespace

// ---- Vertical alignments -----------------------------------------------------------------
CDlgFicheroRasantes::CDlgFicheroRasantes(CWnd* padre)
    : CDlgFicheroComponente(padre, kTipoRasantes) {}

void CDlgFicheroRasantes::PrepararBotones() {
  PonerTextosComunes();
  SetDlgItemText(IDC_DIBUJAR, ObtenerMensaje(0, 1, 109));
  SetDlgItemText(IDC_CALCULAR, ObtenerMensaje(0, 1, 30));
}

void CDlgFicheroRasantes::AbrirEditor(int modo) {
  EjecutarEditor<CDlgEdicionRasante>(modo);
}

// A file without records gives nothing to detect a curve type from, so the type already in force
// is left alone.
void CDlgFicheroRasantes::TrasVincular() {
  if (ContarRegistros(Fichero()) != 0) DetectarTipoAcuerdoRasante(Fichero());
}

// True means that the id was dealt with here, even when the command was refused with a notice;
// false hands the id back to the caller.
bool CDlgFicheroRasantes::OnBoton(int id) {
  switch (id) {
    case IDC_EDITAR:
      Editar();
      return true;
    case IDC_DIBUJAR: {
      if (!Vinculado()) {
        MostrarAviso(ObtenerMensaje(0, 4, 60));
        return true;
      }
      // The record read here is not passed to the view. The load serves as a condition: when it
      // fails, the command ends without opening the view and without a message from this method.
      RegConfiguracion configuracion;
      if (!CargarConfiguracion(&configuracion)) return true;
      // The view is reached through the PantallasGestores table. A null entry makes the button do
      // nothing, yet the id still counts as handled.
      if (PantallaDibujoRasante vista = PantallasGestores().dibujoRasante) vista(this, Fichero());
      return true;
    }
    // An unbound file gives the notice; a bound file with no calculation screen registered passes
    // silently.
    case IDC_CALCULAR:
      if (!Vinculado()) {
        MostrarAviso(ObtenerMensaje(0, 4, 60));
      } else if (PantallaCalculos calculos = PantallasGestores().calculos) {
        calculos(this);
      }
      return true;
    default:
      return false;
  }
}

// ---- Superelevation ---------------------------------------------------------------------
CDlgFicheroPeraltes::CDlgFicheroPeraltes(CWnd* padre)
    : CDlgFicheroComponente(padre, kTipoPeraltes) {}

void CDlgFicheroPeraltes::PrepararBotones() {
  PonerTextosComunes();
}

void CDlgFicheroPeraltes::AbrirEditor(int modo) {
  EjecutarEditor<CDlgEdicionPeraltes>(modo);
}

bool CDlgFicheroPeraltes::OnBoton(int id) {
  if (id != IDC_EDITAR) return false;
  Editar();
  return true;
}

// ---- Longitudinal profiles ------------------------------------------------------------------
CDlgFicheroLongitudinal::CDlgFicheroLongitudinal(CWnd* padre)
    : CDlgFicheroComponente(padre, kTipoLongitudinal) {}

void CDlgFicheroLongitudinal::PrepararBotones() {
  PonerTextosComunes();
  SetDlgItemText(IDC_DIBUJAR, ObtenerMensaje(0, 1, 109));
  // The calculation button has no use for this kind, so it is hidden. The result of GetDlgItem is
  // used directly, so the template must keep a control with this id.
  GetDlgItem(IDC_CALCULAR)->ShowWindow(SW_HIDE);
}

void CDlgFicheroLongitudinal::AbrirEditor(int modo) {
  EjecutarEditor<CDlgEdicionLongitudinal>(modo);
}

bool CDlgFicheroLongitudinal::OnBoton(int id) {
  switch (id) {
    case IDC_EDITAR:
      Editar();
      return true;
    case IDC_DIBUJAR:
      if (!Vinculado()) {
        MostrarAviso(ObtenerMensaje(0, 4, 60));
      } else if (PantallaDibujoLongitudinal vista = PantallasGestores().dibujoLongitudinal) {
        // The view reports failure by returning 0, and only that value brings up the error
        // message.
        if (vista(this) == 0) MostrarMensajeError(ObtenerMensaje(0, 4, 1));
      }
      return true;
    // The id of the hidden button is accepted with no effect, so it does not go back to the caller
    // as unhandled.
    case IDC_CALCULAR:
      return true;
    default:
      return false;
  }
}

// ---- Surfaces ----------------------------------------------------------------------------
CDlgFicheroSuperficies::CDlgFicheroSuperficies(CWnd* padre)
    : CDlgFicheroComponente(padre, kTipoSuperficies) {}

// The common texts are not set here: this manager labels only its select, view and delete buttons.
void CDlgFicheroSuperficies::PrepararBotones() {
  SetDlgItemText(IDC_SELECCIONAR, ObtenerMensaje(0, 1, 19));
  SetDlgItemText(IDC_VER, ObtenerMensaje(0, 1, 31));
  SetDlgItemText(IDC_BORRAR_FICHERO, ObtenerMensaje(0, 1, 26));
}

// This is static so that it can serve as a plain callback, and the manager comes back through
// dato. The cast is unchecked, so the callback must be registered with a CDlgFicheroSuperficies as
// its data.
void CDlgFicheroSuperficies::InformarCota(CVistaMapa* vista, void* dato) {
  auto* gestor = static_cast<CDlgFicheroSuperficies*>(dato);
  double x = 0, y = 0;
  vista->ObtenerPuntoSeleccionado(x, y);
  // One null coordinate is enough to mean that no point was picked; the view's selection then
  // stays as it was.
  if (x == COORDENADA_INFO_NULA || y == COORDENADA_INFO_NULA) return;
  RegInfoEntidad info;
  double cota = 0;
  // Where the surface gives no height, info keeps its default contents and is still passed to the
  // view, so a tap there does not leave the previous point's text selected.
  if (gestor->superficie_.CotaEnPunto(RegPunto3D{x, y, 0}, &cota)) {
    char texto[200];
    std::snprintf(texto, sizeof texto, "X: %0.3lf\nY: %0.3lf\nCota: %0.3lf\n", x, y, cota);
    info.FijarTexto(texto);
    info.x = x;
    info.y = y;
  }
  vista->FijarSeleccion(info);
}

void CDlgFicheroSuperficies::Ver() {
  char ruta[260] = "";
  // A result of zero or less means that the project has no usable surface component, so nothing is
  // read or drawn.
  if (ComponenteProyecto(ruta) <= 0) {
    MostrarAviso(ObtenerMensaje(0, 4, 55));
    return;
  }
  // The surface is read before the drawing opens because InformarCota takes its heights from this
  // member while the drawing is shown. It is emptied afterwards, so the manager does not keep the
  // surface in memory between views.
  superficie_.Leer(ruta);
  DibujarPantallaCompleta(ELEMENTO_DIBUJO_SUPERFICIE, "", &CDlgFicheroSuperficies::InformarCota);
  superficie_.Vaciar();
}

bool CDlgFicheroSuperficies::OnBoton(int id) {
  if (id != IDC_VER) return false;
  Ver();
  return true;
}
