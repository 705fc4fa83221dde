// The "Crear Bases" chooser: template resources/dialogos/FicherosComponentes.rc.
#include "legacy/screens/DlgCrearBases.h"

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "tools/DlgCrearBaseAPartirDePuntos.h"
#include "tools/DlgCrearBasesPorPkYDesp.h"

// Offers a choice of ways to create bases and runs the matching screen modally on top of itself.
// OnCommand handles the button clicks and passes everything else to the base class. The chainage
// route looks up two project files first and hands their paths to its screen.
CDlgCrearBases::CDlgCrearBases(CWnd* padre) : CDlgBaseSimple(IDD_CREAR_BASES, padre) {}

BOOL CDlgCrearBases::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(0, 1, 28));
  SetDlgItemText(IDC_BASES_PUNTOS, ObtenerMensaje(0, 1, 76));
  SetDlgItemText(IDC_BASES_PK, ObtenerMensaje(0, 1, 77));
  SetDlgItemText(IDC_BASES_LATITUD, ObtenerMensaje(0, 7, 70));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCrearBases::BasesDePuntos() {
  // The screen finds the project's bases and points files itself.
  CDlgCrearBaseAPartirDePuntos pantalla(this);
  pantalla.DoModal();
}

void CDlgCrearBases::BasesPorPkYDesplazamiento() {
  // Both files must exist; each lookup says which is missing.
  CDlgCrearBasesPorPkYDesp pantalla(this);
  char bases[260] = "", eje[260] = "";
  // A failed lookup returns before DoModal, so the screen never runs with only one path set. The
  // bases file is looked up first; if that fails, the alignment is not looked up.
  if (!ObtenerFicheroBases(bases)) return;
  pantalla.FijarFicheroBases(bases);
  if (!ObtenerFicheroEje(eje, 1)) return;
  pantalla.FijarFicheroEje(eje);
  pantalla.DoModal();
}

BOOL CDlgCrearBases::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_BASES_PUNTOS:
        BasesDePuntos();
        return TRUE;
      case IDC_BASES_PK:
        BasesPorPkYDesplazamiento();
        return TRUE;
      case IDC_BASES_LATITUD:
        // The click is reported as handled, so it does not reach the base class.
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
