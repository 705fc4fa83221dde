#include "collection/DlgPuntoDesplazado.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Unidades.h"
#include "instrument/OperacionesEquipo.h"
#include "project/CalculosLecturas.h"
#include "resources/dialogos/PuntoDesplazado.h"

namespace {

// Limits of the increments and of the angle's value, metres and display units: far beyond
// what an offset from a measured point can be, only to refuse what is no value.
constexpr double INCREMENTO_MAXIMO = 100000.0;
constexpr double ANGULO_MAXIMO = 100000.0;

void Texto(CWnd* w, int id, const char* formato, const char* etiqueta, double valor) {
  char texto[128];
  if (etiqueta) {
    std::snprintf(texto, sizeof texto, formato, etiqueta, valor);
  } else {
    std::snprintf(texto, sizeof texto, formato, valor);
  }
  w->SetDlgItemText(id, texto);
}

}  // namespace

CDlgPuntoDesplazado::CDlgPuntoDesplazado(CWnd* padre) : CDlgBase(IDD_PUNTO_DESPLAZADO, padre) {
  LimpiarLectura(&lectura_);
}

BOOL CDlgPuntoDesplazado::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 4, 117));
  CDlgBase::OnInitDialog();
  // The increments and the angle are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PD_INC_DISTANCIA, IDC_PD_ANGULO, IDC_PD_INC_DESNIVEL});
  RegConfiguracion c{};
  if (!CargarConfiguracion(&c)) c = g_Configuracion.Copia();
  const double hz = ConvertirAnguloDesdeGon(g_UnidadAngular, lectura_.hz);
  Texto(this, IDC_PD_INFO_ANGULO, "%s: %0.4lf", ObtenerMensaje(0, 4, 114), hz);
  Texto(this, IDC_PD_ANGULO, "%0.4lf", nullptr, hz);
  Texto(this, IDC_PD_INFO_DISTANCIA, "%s: %0.3lf", ObtenerMensaje(0, 4, 115), lectura_.distancia);
  const double desnivel = CalcularDesnivelLectura(&lectura_, g_AlturaInstrumento,
                                                  static_cast<double>(c.correccionEsfericidad));
  // Rounded to the millimetre shown first, then + 0.0: a level sight whose height
  // difference is a rounding error below zero shows 0.000, not -0.000.
  Texto(this, IDC_PD_INFO_DESNIVEL, "%s: %0.3lf", ObtenerMensaje(0, 4, 116),
        std::round(desnivel * 1000.0) / 1000.0 + 0.0);
  SetDlgItemText(IDC_PD_INC_DISTANCIA, "0.000");
  SetDlgItemText(IDC_PD_INC_DESNIVEL, "0.000");
  SetWindowText(ObtenerMensaje(0, 4, 117));
  SetDlgItemText(IDC_PD_GRUPO_LECTURA, ObtenerMensaje(0, 4, 118));
  SetDlgItemText(IDC_PD_ETIQUETA_DISTANCIA, ObtenerMensaje(0, 4, 119));
  SetDlgItemText(IDC_PD_ETIQUETA_DESNIVEL, ObtenerMensaje(0, 4, 121));
  return TRUE;
}

void CDlgPuntoDesplazado::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) return;
  // Increments and angle that are no number are refused: read as 0 they would store a
  // point somewhere the surveyor never meant.
  ComprobarCampo(
      dx, IDC_PD_INC_DISTANCIA,
      {.tipo = VALIDAR_REAL, .minReal = -INCREMENTO_MAXIMO, .maxReal = INCREMENTO_MAXIMO});
  DDX_Text(dx, IDC_PD_INC_DISTANCIA, incrementoDistancia_);
  ComprobarCampo(dx, IDC_PD_ANGULO,
                 {.tipo = VALIDAR_REAL, .minReal = -ANGULO_MAXIMO, .maxReal = ANGULO_MAXIMO});
  DDX_Text(dx, IDC_PD_ANGULO, angulo_texto_);
  ComprobarCampo(
      dx, IDC_PD_INC_DESNIVEL,
      {.tipo = VALIDAR_REAL, .minReal = -INCREMENTO_MAXIMO, .maxReal = INCREMENTO_MAXIMO});
  DDX_Text(dx, IDC_PD_INC_DESNIVEL, incrementoDesnivel_);
}

BOOL CDlgPuntoDesplazado::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PD_LEER_ANGULO && HIWORD(wParam) == BN_CLICKED) LeerAnguloEquipo();
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgPuntoDesplazado::LeerAnguloEquipo() {
  PausarLectura();
  double hz = 0, v = 0;
  if (LeerAngulosEquipo(&hz, &v)) {
    Texto(this, IDC_PD_ANGULO, "%0.4lf", nullptr, ConvertirAnguloDesdeGon(g_UnidadAngular, hz));
  }
  ReanudarLectura();
}

void CDlgPuntoDesplazado::OnOK() {
  if (!UpdateData(TRUE)) return;
  resultado_ = 1;
  angulo_ = NormalizarAngulo(ConvertirAnguloAGon(g_UnidadAngular, std::atof(angulo_texto_)));
  CDlgBase::OnOK();
}

void CDlgPuntoDesplazado::OnCancel() {
  resultado_ = 0;
  CDlgBase::OnCancel();
}
