// The remote-control instrument settings screen: template
// resources/dialogos/ConfiguracionRC.rc.
#include "instrument/ajustes/DlgConfiguracionRC.h"

#include "core/Configuracion.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "resources/dialogos/ConfiguracionRC.h"

CDlgConfiguracionRC::CDlgConfiguracionRC(CWnd* padre)
    : CDlgBaseLectura(IDD_CONFIGURACION_RC, padre) {}

BOOL CDlgConfiguracionRC::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  // The search ranges are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_CRC_RANGO_H, IDC_CRC_RANGO_V});
  IniciarLectura(IDC_CRC_LECTURA);
  // The record the reading base has just read from config.ini.
  const RegConfiguracion c = g_Configuracion.Copia();
  sentido = static_cast<int>(c.sentidoGiro);
  precision = c.precisionTracking;
  modelo = c.patronBusqueda;
  // The ranges are reals (gons): shown as they are, not cut to whole numbers.
  rangoHGuardado = c.rangoBusquedaHorizontal;
  rangoVGuardado = c.rangoBusquedaVertical;
  rangoH.Format("%.10g", rangoHGuardado);
  rangoV.Format("%.10g", rangoVGuardado);
  rangoHMostrado = rangoH;
  rangoVMostrado = rangoV;
  altaPrecision = c.modoFino == 1;
  UpdateData(FALSE);
  return TRUE;
}

void CDlgConfiguracionRC::DoDataExchange(CDataExchange* dx) {
  CDlgBaseLectura::DoDataExchange(dx);
  DDX_Radio(dx, IDC_CRC_HORARIO, sentido);
  DDX_Radio(dx, IDC_CRC_ALTO, precision);
  DDX_CBIndex(dx, IDC_CRC_MODELO, modelo);
  DDX_Text(dx, IDC_CRC_RANGO_H, rangoH);
  DDX_Text(dx, IDC_CRC_RANGO_V, rangoV);
  DDX_Check(dx, IDC_CRC_ALTA_PRECISION, altaPrecision);
}

BOOL CDlgConfiguracionRC::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CRC_CANAL && HIWORD(wParam) == BN_CLICKED) OnCambiarCanalRadio();
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

void CDlgConfiguracionRC::OnCambiarCanalRadio() {
  PausarLectura();
  EquipoCambioCanalRadioFC200();  // the driver's answer is not used
  ReanudarLectura();
}

double CDlgConfiguracionRC::Rango(const CString& texto, const CString& mostrado, double guardado) {
  if (texto == mostrado) return guardado;
  return TextoAReal(texto);
}

void CDlgConfiguracionRC::OnOK() {
  if (!UpdateData(TRUE)) return;
  // High precision is measuring state 0, normal measuring 1.
  PausarLectura();
  const int enviado = EquipoEstadoEstacion(altaPrecision ? 0 : 1);
  ReanudarLectura();
  if (!enviado) MostrarErrorEquipo(8, 82);  // reported; the settings are stored all the same
  const double horizontal = Rango(rangoH, rangoHMostrado, rangoHGuardado);
  const double vertical = Rango(rangoV, rangoVMostrado, rangoVGuardado);
  const int guardado = GuardarCambiosConfiguracion(
      [&](RegConfiguracion& c) {
        if (sentido >= 0) c.sentidoGiro = sentido;
        if (precision >= 0) c.precisionTracking = precision;
        if (modelo >= 0) c.patronBusqueda = modelo;
        c.rangoBusquedaHorizontal = horizontal;
        c.rangoBusquedaVertical = vertical;
        c.modoFino = altaPrecision ? 1 : 0;
      },
      6, 28);
  if (guardado) CDlgBaseLectura::OnOK();
}
