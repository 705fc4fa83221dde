// "Sistema de Proyección": template resources/dialogos/SistemaProyeccion.rc.
#include "setup/pantallas/DlgSistemaProyeccion.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "resources/dialogos/SistemaProyeccion.h"

namespace {

std::mutex g_MutexSistema;
RegSistemaProyeccion g_SistemaRecordado;

void Recordar(const RegSistemaProyeccion& sistema) {
  std::lock_guard<std::mutex> lock(g_MutexSistema);
  g_SistemaRecordado = sistema;
}

// The text as a whole decimal integer; 0 (the value untouched) when it is not one.
int LeerEntero(const char* texto, int* valor) {
  char* fin = nullptr;
  const long leido = std::strtol(texto, &fin, 10);
  while (fin && (*fin == ' ' || *fin == '\t')) ++fin;
  if (fin == texto || !fin || *fin != '\0' || leido < -100000 || leido > 100000) return 0;
  *valor = static_cast<int>(leido);
  return 1;
}

}  // namespace

RegSistemaProyeccion SistemaProyeccionRecordado() {
  std::lock_guard<std::mutex> lock(g_MutexSistema);
  return g_SistemaRecordado;
}

void OlvidarSistemaProyeccion() {
  Recordar(RegSistemaProyeccion{});
}

CDlgSistemaProyeccion::CDlgSistemaProyeccion(CWnd* padre)
    : CDlgBase(IDD_SISTEMA_PROYECCION, padre) {}

BOOL CDlgSistemaProyeccion::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 6, 121));
  const RegSistemaProyeccion recordado = SistemaProyeccionRecordado();
  modo_ = recordado.utm ? 1 : 0;
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.7lf", recordado.factorEscala);
  escala_ = texto;
  std::snprintf(texto, sizeof texto, "%d", recordado.huso);
  huso_ = texto;
  CDlgBase::OnInitDialog();
  // The scale and the UTM zone are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_SP_ESCALA, IDC_SP_HUSO});
  SetDlgItemText(IDC_SP_PREGUNTA, ObtenerMensaje(0, 6, 120));
  SetDlgItemText(IDC_SP_PLANAS, ObtenerMensaje(0, 6, 37));
  SetDlgItemText(IDC_SP_ETIQUETA_ESCALA, ObtenerMensaje(0, 1, 83));
  SetDlgItemText(IDC_SP_ETIQUETA_HUSO, ObtenerMensaje(0, 6, 36));
  SetDlgItemText(IDC_SP_CANCELAR, ObtenerMensaje(0, 1, 35));
  HabilitarEdiciones(modo_);
  return TRUE;
}

void CDlgSistemaProyeccion::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_SP_HUSO, huso_);
  DDX_Radio(dx, IDC_SP_PLANAS, modo_);
  DDX_Text(dx, IDC_SP_ESCALA, escala_);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // The mode is remembered at once, also when its value is refused below.
  RegSistemaProyeccion recordado = SistemaProyeccionRecordado();
  recordado.utm = modo_ == 1 ? 1 : 0;
  Recordar(recordado);
  const int aceptado = recordado.utm ? AceptarHuso() : AceptarFactorEscala();
  if (!aceptado) {
    dx->PrepareCtrl(recordado.utm ? IDC_SP_HUSO : IDC_SP_ESCALA);
    dx->Fail();
    return;
  }
  resultado_ = SistemaProyeccionRecordado();
}

int CDlgSistemaProyeccion::AceptarHuso() {
  int huso = 0;
  if (!LeerEntero(huso_, &huso) || huso < HUSO_UTM_MINIMO || huso > HUSO_UTM_MAXIMO) {
    MostrarAviso(ObtenerMensaje(2, 8, 36));
    return 0;
  }
  RegSistemaProyeccion recordado = SistemaProyeccionRecordado();
  recordado.huso = huso;
  Recordar(recordado);
  return 1;
}

int CDlgSistemaProyeccion::AceptarFactorEscala() {
  double escala = 0.0;
  // The limits allow for the binary rounding of a typed 0.9 or 1.1.
  if (!LeerNumeroDecimal(escala_, &escala) || escala < FACTOR_ESCALA_PLANO_MINIMO * (1 - 1e-9) ||
      escala > FACTOR_ESCALA_PLANO_MAXIMO * (1 + 1e-9)) {
    MostrarAviso(ObtenerMensaje(2, 8, 35));
    return 0;
  }
  RegSistemaProyeccion recordado = SistemaProyeccionRecordado();
  recordado.factorEscala = escala;
  Recordar(recordado);
  return 1;
}

BOOL CDlgSistemaProyeccion::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_SP_PLANAS) HabilitarEdiciones(0);
    if (id == IDC_SP_UTM) HabilitarEdiciones(1);
    if (id == IDC_SP_CANCELAR) {
      OnCancel();
      return TRUE;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgSistemaProyeccion::HabilitarEdiciones(int utm) {
  GetDlgItem(IDC_SP_ESCALA)->EnableWindow(!utm);
  GetDlgItem(IDC_SP_HUSO)->EnableWindow(utm != 0);
}
