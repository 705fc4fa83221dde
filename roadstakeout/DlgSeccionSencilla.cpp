// The simple section set-up: template resources/dialogos/SeccionSencilla.rc.
#include "roadstakeout/DlgSeccionSencilla.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/GeometriaPlana.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "resources/dialogos/SeccionSencilla.h"
#include "roadstakeout/CamposSeccionSencilla.h"

namespace {

PantallaReplanteoSeccionSencilla g_PantallaReplanteo = nullptr;

RegValoresSeccionSencilla& Guardados() {
  static RegValoresSeccionSencilla valores;
  return valores;
}

// The smallest slope typed, in the display unit.
constexpr double TALUD_MINIMO_SECCION = 0.001;

}  // namespace

void FijarReplanteoSeccionSencilla(PantallaReplanteoSeccionSencilla pantalla) {
  g_PantallaReplanteo = pantalla;
}

int EjecutarReplanteoSeccionSencilla(const RegDatosSeccionSencilla& datos) {
  return g_PantallaReplanteo ? g_PantallaReplanteo(datos) : 0;
}

CDlgSeccionSencilla::CDlgSeccionSencilla(CWnd* padre)
    : CDlgBaseSimple(IDD_SECCION_SENCILLA, padre) {
  cotaEje_ = incremento_ = peralteIzquierdo_ = peralteDerecho_ = "0.000";
  anchoIzquierdo_ = anchoDerecho_ = "4.000";
  taludDesmonte_ = taludTerraplen_ =
      TextoCampoSeccion(ConvertirPendienteDesdeRelacion(g_UnidadPendiente, 1.0));
}

const RegValoresSeccionSencilla& CDlgSeccionSencilla::ValoresGuardados() {
  return Guardados();
}

void CDlgSeccionSencilla::ReiniciarValoresGuardados() {
  Guardados() = RegValoresSeccionSencilla{};
}

BOOL CDlgSeccionSencilla::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  CargarValores();
  SetWindowText(ObtenerMensaje(1, 1, 33));
  PonerEtiquetas();
  return TRUE;
}

void CDlgSeccionSencilla::PonerEtiquetas() {
  static const RegEtiquetaSeccion etiquetas[] = {
      {IDC_SS_ETIQUETA_COTAS, 0, 2, 79},        {IDC_SS_ETIQUETA_PERALTES, 0, 2, 80},
      {IDC_SS_ETIQUETA_PLATAFORMA, 0, 2, 81},   {IDC_SS_ETIQUETA_AUTO_COTA, 0, 2, 83},
      {IDC_SS_ETIQUETA_AUTO_PERALTE, 0, 2, 83}, {IDC_SS_ETIQUETA_EJE, 0, 2, 84},
      {IDC_SS_ETIQUETA_INCREMENTO, 0, 2, 85},   {IDC_SS_ETIQUETA_IZQUIERDA, 0, 2, 86},
      {IDC_SS_ETIQUETA_DERECHA, 0, 2, 87},      {IDC_SS_ETIQUETA_DESMONTE, 0, 2, 88},
      {IDC_SS_ETIQUETA_TERRAPLEN, 0, 2, 89},    {IDC_SS_PEDIR_CODIGO, 1, 3, 43},
      {IDC_SS_GRUPO_METODO, 2, 10, 30},         {IDC_SS_METODO_ARRANQUE, 2, 10, 31},
      {IDC_SS_METODO_PERPENDICULAR, 2, 10, 32}, {IDC_SS_CANCELAR, 0, 1, 35},
  };
  PonerEtiquetasSeccion(this, etiquetas, static_cast<int>(sizeof etiquetas / sizeof etiquetas[0]),
                        IDC_SS_ETIQUETA_TALUDES);
}

void CDlgSeccionSencilla::CargarValores() {
  const RegValoresSeccionSencilla& g = Guardados();
  EstadoCasillasAutomaticas(this, IDC_SS_COTA_AUTO, IDC_SS_PERALTE_AUTO, g.cotaAutomatica,
                            g.peralteAutomatico, &cotaAutomatica_, &peralteAutomatico_);
  pedirCodigo_ = g.pedirCodigo;
  metodo_ = g.metodo;
  cotaEje_ = TextoCampoSeccion(g.cotaEje);
  incremento_ = TextoCampoSeccion(g.incremento);
  peralteIzquierdo_ = TextoCampoSeccion(g.peralteIzquierdo);
  peralteDerecho_ = TextoCampoSeccion(g.peralteDerecho);
  anchoIzquierdo_ = TextoCampoSeccion(g.anchoIzquierdo);
  anchoDerecho_ = TextoCampoSeccion(g.anchoDerecho);
  taludDesmonte_ =
      TextoCampoSeccion(ConvertirPendienteDesdeRelacion(g_UnidadPendiente, g.taludDesmonte));
  taludTerraplen_ =
      TextoCampoSeccion(ConvertirPendienteDesdeRelacion(g_UnidadPendiente, g.taludTerraplen));
  UpdateData(FALSE);
}

void CDlgSeccionSencilla::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Check(dx, IDC_SS_PEDIR_CODIGO, pedirCodigo_);
  DDX_Check(dx, IDC_SS_COTA_AUTO, cotaAutomatica_);
  DDX_Check(dx, IDC_SS_PERALTE_AUTO, peralteAutomatico_);
  DDX_Radio(dx, IDC_SS_METODO_ARRANQUE, metodo_);
  // The axis elevation may lie below zero (a road below the datum).
  if (!cotaAutomatica_) ComprobarCampo(dx, IDC_SS_COTA_EJE, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_SS_COTA_EJE, cotaEje_);
  ComprobarCampo(dx, IDC_SS_INCREMENTO, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_SS_INCREMENTO, incremento_);
  if (!peralteAutomatico_) ComprobarCampo(dx, IDC_SS_PERALTE_DERECHO, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_SS_PERALTE_DERECHO, peralteDerecho_);
  if (!peralteAutomatico_) ComprobarCampo(dx, IDC_SS_PERALTE_IZQUIERDO, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_SS_PERALTE_IZQUIERDO, peralteIzquierdo_);
  ComprobarCampo(dx, IDC_SS_ANCHO_DERECHO, {.tipo = VALIDAR_REAL, .minReal = 0.05});
  DDX_Text(dx, IDC_SS_ANCHO_DERECHO, anchoDerecho_);
  ComprobarCampo(dx, IDC_SS_ANCHO_IZQUIERDO, {.tipo = VALIDAR_REAL, .minReal = 0.05});
  DDX_Text(dx, IDC_SS_ANCHO_IZQUIERDO, anchoIzquierdo_);
  ComprobarCampo(dx, IDC_SS_TALUD_DESMONTE,
                 {.tipo = VALIDAR_REAL, .minReal = TALUD_MINIMO_SECCION});
  DDX_Text(dx, IDC_SS_TALUD_DESMONTE, taludDesmonte_);
  ComprobarCampo(dx, IDC_SS_TALUD_TERRAPLEN,
                 {.tipo = VALIDAR_REAL, .minReal = TALUD_MINIMO_SECCION});
  DDX_Text(dx, IDC_SS_TALUD_TERRAPLEN, taludTerraplen_);
}

BOOL CDlgSeccionSencilla::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SS_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgSeccionSencilla::OnOK() {
  if (!UpdateData(TRUE)) return;
  RegValoresSeccionSencilla& g = Guardados();
  g.pedirCodigo = pedirCodigo_;
  g.cotaAutomatica = cotaAutomatica_;
  g.peralteAutomatico = peralteAutomatico_;
  g.metodo = metodo_;
  g.incremento = ValorCampoSeccion(incremento_);
  g.taludDesmonte =
      ConvertirPendienteARelacion(g_UnidadPendiente, ValorCampoSeccion(taludDesmonte_));
  g.taludTerraplen =
      ConvertirPendienteARelacion(g_UnidadPendiente, ValorCampoSeccion(taludTerraplen_));
  g.anchoDerecho = ValorCampoSeccion(anchoDerecho_);
  g.anchoIzquierdo = ValorCampoSeccion(anchoIzquierdo_);
  g.cotaEje = cotaAutomatica_ ? 0.0 : ValorCampoSeccion(cotaEje_);
  g.peralteDerecho = peralteAutomatico_ ? 0.0 : ValorCampoSeccion(peralteDerecho_);
  g.peralteIzquierdo = peralteAutomatico_ ? 0.0 : ValorCampoSeccion(peralteIzquierdo_);

  RegDatosSeccionSencilla d;
  d.pedirCodigo = g.pedirCodigo;
  d.cotaAutomatica = g.cotaAutomatica;
  d.peralteAutomatico = g.peralteAutomatico;
  d.cotaEje = g.cotaEje;
  d.incremento = g.incremento;
  d.anchoIzquierdo = g.anchoIzquierdo;
  d.anchoDerecho = g.anchoDerecho;
  d.peralteIzquierdo = g.peralteIzquierdo / 100.0;
  d.peralteDerecho = g.peralteDerecho / 100.0;
  // The ratios are horizontal over vertical; the stake-out works with rises per metre.
  d.taludDesmonte = DividirSeguro(1.0, g.taludDesmonte);
  d.taludTerraplen = -DividirSeguro(1.0, g.taludTerraplen);
  d.metodo = g.metodo;
  EjecutarReplanteoSeccionSencilla(d);
}

void CDlgSeccionSencilla::OnCancel() {
  EndDialog(IDCANCEL);
}
