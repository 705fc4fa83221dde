// The slope control set-up: template resources/dialogos/ControlTalud.rc.
#include "roadstakeout/DlgControlTalud.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ControlTalud.h"
#include "roadstakeout/CamposSeccionSencilla.h"
#include "roadstakeout/DlgReplanteoControlTalud.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "roadstakeout/TransversalActual.h"

namespace {

// The source list's first entry.
constexpr int ENTRADA_MANUAL = 0;
// The starting values: axis elevation, platform width, slope (horizontal over vertical).
constexpr double COTA_EJE_INICIAL = 0.0, ANCHO_INICIAL = 1.0, TALUD_INICIAL = 0.667;
// The code of the manual section's axis vertex.
const char* const CODIGO_EJE_MANUAL = "0";
// The entries of the manual group.
const int kControlesManuales[] = {IDC_CT_GRUPO_MANUAL, IDC_CT_ETIQUETA_COTA_EJE, IDC_CT_COTA_EJE,
                                  IDC_CT_COTA_AUTO,    IDC_CT_ETIQUETA_ANCHO,    IDC_CT_ANCHO,
                                  IDC_CT_ETIQUETA_TALUD, IDC_CT_TALUD};

}  // namespace

CDlgControlTalud::CDlgControlTalud(CWnd* padre) : CDlgBase(IDD_CONTROL_TALUD, padre) {}

bool CDlgControlTalud::Manual() const {
  return combo_.m_hWnd && combo_.GetCurSel() == ENTRADA_MANUAL;
}

BOOL CDlgControlTalud::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  // (0,9,103) holds the alignment editor's text; the stake-out menu's row has the title.
  EstablecerTitulo(ObtenerMensaje(2, 0, 120));
  CDlgBase::OnInitDialog();
  PonerEtiquetas();
  if (!CargarDatos()) {
    // Closed as if cancelled once the start has ended.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

void CDlgControlTalud::PonerEtiquetas() {
  static const RegEtiquetaSeccion etiquetas[] = {
      {IDC_CT_ETIQUETA_TRANSVERSAL, 1, 1, 23}, {IDC_CT_GRUPO_MANUAL, 2, 9, 176},
      {IDC_CT_ETIQUETA_COTA_EJE, 2, 9, 160},   {IDC_CT_COTA_AUTO, 2, 10, 72},
      {IDC_CT_ETIQUETA_ANCHO, 2, 10, 73},      {IDC_CT_ETIQUETA_TALUD, 2, 10, 74},
      {IDC_CT_GRUPO_REFERENCIA, 2, 9, 145},    {IDC_CT_REFERENCIA_AUTOMATICA, 2, 9, 146},
      {IDC_CT_REFERENCIA_CODIGO, 2, 2, 86},    {IDC_CT_CANCELAR, 0, 1, 35},
  };
  for (const RegEtiquetaSeccion& e : etiquetas) SetDlgItemText(e.id, ObtenerMensaje(e.f, e.g, e.i));
}

int CDlgControlTalud::CargarDatos() {
  char eje[TAM_RUTA] = "";
  if (!ObtenerFicheroEje(eje, 1)) return 0;
  ficheros_.Vaciar();
  if (!ObtenerListaTransversales(&ficheros_) || ficheros_.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(1, 7, 164));
    return 0;
  }
  combo_.ResetContent();
  combo_.AddString("Manual");
  const int elegido = LlenarComboTransversales(&combo_, ficheros_, 1, ENTRADA_MANUAL);
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  referencia_ = 0;
  codigo_ = "";
  cotaAutomatica_ = 0;
  cotaEje_ = TextoCampoSeccion(COTA_EJE_INICIAL);
  ancho_ = TextoCampoSeccion(ANCHO_INICIAL);
  talud_ = TextoCampoSeccion(TALUD_INICIAL);
  UpdateData(FALSE);
  // After the starting values: a set-up that opens on "Manual" shows the axis code "0".
  HabilitarSeccionManual(elegido == ENTRADA_MANUAL);
  return 1;
}

void CDlgControlTalud::HabilitarSeccionManual(int manual) {
  for (int id : kControlesManuales) GetDlgItem(id)->EnableWindow(manual ? TRUE : FALSE);
  GetDlgItem(IDC_CT_CODIGO)->EnableWindow(manual ? FALSE : TRUE);
  // The pick needs the cross-section view.
  GetDlgItem(IDC_CT_ELEGIR_CODIGO)
      ->EnableWindow(!manual && g_AbrirVistaSeccionReplanteo ? TRUE : FALSE);
  if (manual) {
    codigo_ = CODIGO_EJE_MANUAL;
    SetDlgItemText(IDC_CT_CODIGO, CODIGO_EJE_MANUAL);
  }
}

void CDlgControlTalud::OnCambioTransversal() {
  const int i = combo_.GetCurSel() - 1;
  if (i >= 0 && i < ficheros_.ObtenerNumElementos())
    FijarRutaTransversalActual(ficheros_.ObtenerElemento(i)->texto);
  HabilitarSeccionManual(combo_.GetCurSel() == ENTRADA_MANUAL);
}

void CDlgControlTalud::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_CT_TRANSVERSAL, combo_);
  DDX_Radio(dx, IDC_CT_REFERENCIA_AUTOMATICA, referencia_);
  DDX_Text(dx, IDC_CT_CODIGO, codigo_);
  DDX_Check(dx, IDC_CT_COTA_AUTO, cotaAutomatica_);
  // The manual section's numbers: a text that is no number is refused (it would build a
  // section of zeros). A file's sections use none of them.
  const bool manual = Manual();
  // The axis elevation may lie below zero (a road below the datum).
  if (manual && !cotaAutomatica_) ComprobarCampo(dx, IDC_CT_COTA_EJE, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_CT_COTA_EJE, cotaEje_);
  if (manual) ComprobarCampo(dx, IDC_CT_ANCHO, {.tipo = VALIDAR_REAL, .minReal = 0.0});
  DDX_Text(dx, IDC_CT_ANCHO, ancho_);
  if (manual) ComprobarCampo(dx, IDC_CT_TALUD, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_CT_TALUD, talud_);
}

BOOL CDlgControlTalud::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED && id == IDC_CT_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  if (codigo == BN_CLICKED && id == IDC_CT_ELEGIR_CODIGO) {
    OnElegirCodigo();
    return TRUE;
  }
  if (codigo == CBN_SELCHANGE && id == IDC_CT_TRANSVERSAL) {
    OnCambioTransversal();
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgControlTalud::OnElegirCodigo() {
  if (!g_AbrirVistaSeccionReplanteo) return;
  // The code as it stands; the numbers typed elsewhere are checked on OK. The reference
  // mode is left as it is.
  GetDlgItemText(IDC_CT_CODIGO, codigo_);
  RegSeleccionSeccion seleccion;
  if (g_AbrirVistaSeccionReplanteo(1e8, false, &seleccion) && seleccion.codigo[0]) {
    codigo_ = seleccion.codigo;
    SetDlgItemText(IDC_CT_CODIGO, codigo_);
  }
}

void CDlgControlTalud::OnOK() {
  if (!UpdateData(TRUE)) return;
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  // The record goes back as read: its two slope-control codes (bytes 352 and 609) keep
  // their stored values, since no entry of this screen holds such codes.
  if (!GuardarConfiguracion(configuracion)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 15));
    return;
  }
  const bool manual = Manual();
  const char* codigo = referencia_ == 1 ? static_cast<const char*>(codigo_) : "";
  CDlgReplanteoControlTalud pantalla;
  pantalla.EstablecerDatos(manual ? 1 : 0, cotaAutomatica_, ValorCampoSeccion(cotaEje_),
                           ValorCampoSeccion(ancho_), ValorCampoSeccion(talud_), codigo);
  ++pantallasAbiertas_;
  pantalla.DoModal();
}
