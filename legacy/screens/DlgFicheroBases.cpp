// The bases file manager: template resources/dialogos/FicherosComponentes.rc.
#include "legacy/screens/DlgFicheroBases.h"

#include "collection/DlgListado.h"
#include "collection/DlgTomarBase.h"
#include "collection/EntradasRecogida.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/CalculosTopograficos.h"
#include "legacy/screens/DlgCrearBases.h"
#include "legacy/screens/PantallasGestores.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "tools/DlgEdicionBases.h"

namespace {

// The drawing item of the bases (the project drawing's code).
constexpr int ELEMENTO_DIBUJO_BASES = 1;

// Because conservaAlCancelar is set, a cancelled choice in Seleccionar or NuevoFichero leaves both
// the current file and its link to the project as they were.
const RegTipoGestor kTipoBases{
    .plantilla = IDD_FICHERO_BASES,
    .componente = COMPONENTE_BASES,
    .extension = "bse",
    .titulo = {0, 1, 108},
    .errorCrear = {0, 3, 115},
    .errorBorrar = {0, 3, 91},
    .conservaAlCancelar = true,
};

}  // namespace

CDlgFicheroBases::CDlgFicheroBases(CWnd* padre) : CDlgFicheroComponente(padre, kTipoBases) {}

// The check is a function pointer held by PantallasGestores(); when none is set the answer is
// false and nothing is called.
bool CDlgFicheroBases::HayProgramaCAD() {
  const ComprobacionProgramaCAD comprobar = PantallasGestores().existeProgramaCAD;
  return comprobar && comprobar() != 0;
}

void CDlgFicheroBases::PrepararBotones() {
  PonerTextosComunes();
  SetDlgItemText(IDC_DIBUJAR, ObtenerMensaje(0, 1, 109));
  SetDlgItemText(IDC_TOMAR_BASE, ObtenerMensaje(0, 1, 27));
  SetDlgItemText(IDC_CREAR_BASE, ObtenerMensaje(0, 1, 28));
  SetDlgItemText(IDC_LISTADO, ObtenerMensaje(0, 1, 21));
}

void CDlgFicheroBases::AbrirEditor(int modo) {
  EjecutarEditor<CDlgEdicionBases>(modo);
}

// Taking a base needs a station, so without one the orientation runs first. A result of -2000 or
// IDCANCEL ends here, before the measuring screen opens; other results go on to it.
void CDlgFicheroBases::TomarBase() {
  if (!HayEstacion()) {
    const int resultado = EjecutarOrientacion();
    if (resultado == -2000 || resultado == IDCANCEL) return;
  }
  CDlgTomarBase pantalla(this);
  pantalla.DoModal();
  // The status line holds a text composed earlier, so it is composed again here to count the
  // records after the screen closes.
  DibujarEstado();
}

// CDlgFicheroComponente::OnCommand calls this for buttons it does not handle itself, except OK and
// Cancel. Returning false hands the click on to the base dialog.
bool CDlgFicheroBases::OnBoton(int id) {
  switch (id) {
    case IDC_EDITAR:
      Editar();
      return true;
    case IDC_DIBUJAR:
      // A file name alone is not enough: the drawing is made from the project, so the file must be
      // linked to it.
      if (!Vinculado()) {
        MostrarAviso(ObtenerMensaje(0, 4, 54));
      } else {
        DibujarPantallaCompleta(ELEMENTO_DIBUJO_BASES, ObtenerMensaje(0, 4, 135));
      }
      return true;
    case IDC_TOMAR_BASE:
      TomarBase();
      return true;
    case IDC_CREAR_BASE:
      if (!Vinculado()) {
        MostrarAviso(ObtenerMensaje(0, 4, 54));
      } else {
        CDlgCrearBases crear(this);
        crear.DoModal();
        DibujarEstado();
      }
      return true;
    case IDC_LISTADO: {
      CDlgListado listado(this);
      listado.EstablecerFichero(LISTADO_BASES, Fichero());
      listado.DoModal();
      DibujarEstado();
      return true;
    }
    default:
      return false;
  }
}
