// The profile survey's set-up screen: template resources/dialogos/SesionPerfil.rc.
#include "collection/DlgSesionPerfil.h"

#include "collection/SesionPerfil.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "project/Proyecto.h"
#include "resources/dialogos/SesionPerfil.h"

CDlgSesionPerfil::CDlgSesionPerfil(CWnd* padre) : CDlgBase(IDD_SESION_PERFIL, padre) {}

void CDlgSesionPerfil::MostrarFichero() {
  ObtenerNombreFichero(nombre, ruta);
  textoFichero = nombre;
  if (GetSafeHwnd()) SetDlgItemText(IDC_SPF_FICHERO, nombre);
}

BOOL CDlgSesionPerfil::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 29));
  // The project's current alignment is offered; none (or no project) leaves it empty.
  if (g_RutaProyecto[0] && ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, g_RutaProyecto) != 1)
    ruta[0] = '\0';
  MostrarFichero();
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_SPF_TITULO_FICHERO, ObtenerMensaje(0, 10, 42));
  SetDlgItemText(IDC_SPF_GRABAR_RASANTE, ObtenerMensaje(0, 10, 43));
  SetDlgItemText(IDC_SPF_GRABAR_LONGITUDINAL, ObtenerMensaje(0, 10, 44));
  SetDlgItemText(IDC_SPF_ESTABLECER_ACTUAL, ObtenerMensaje(0, 10, 45));
  return TRUE;
}

void CDlgSesionPerfil::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Check(dx, IDC_SPF_ESTABLECER_ACTUAL, establecerActual);
  DDX_Text(dx, IDC_SPF_FICHERO, textoFichero);
  DDX_Check(dx, IDC_SPF_GRABAR_RASANTE, grabarRasante);
  DDX_Check(dx, IDC_SPF_GRABAR_LONGITUDINAL, grabarLongitudinal);
}

BOOL CDlgSesionPerfil::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_SPF_ELEGIR_FICHERO && HIWORD(wParam) == BN_CLICKED) AlPulsarFichero();
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgSesionPerfil::AlPulsarFichero() {
  // Save mode: a new alignment's name may be typed; nothing is created before the survey.
  char elegida[TAM_RUTA] = "", sinExtension[TAM_RUTA] = "";
  if (!SeleccionarFichero(sinExtension, elegida, "Ejes", "eje", 0, "", 0, "")) return;
  CopiarTextoAcotado(ruta, sizeof ruta, elegida);
  MostrarFichero();
}

void CDlgSesionPerfil::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!ruta[0]) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 40));
  } else {
    CSesionPerfil sesion;
    if (sesion.Iniciar(ruta, grabarRasante != 0, grabarLongitudinal != 0, establecerActual != 0)) {
      resultadoSesion_ = sesion.Ejecutar();
    } else if (sesion.EjeRechazado()) {
      // The alignment chosen was refused (or the surveyor would not replace what it holds):
      // the set-up stays, so that another name can be chosen.
      return;
    }
  }
  CDlgBase::OnOK();
}

void CDlgSesionPerfil::OnCancel() {
  CDlgBase::OnCancel();
}
