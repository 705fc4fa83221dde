// "Dibujo de Eje": template resources/dialogos/DibujoEje.rc.
#include "legacy/screens/DlgDibujoEje.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "planview/plano/ElementoDibujo.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/DibujosAnteriores.h"

namespace {

// The eighth button is hidden and not bound; window and pan dragged; a tap in information
// mode ends there.
const RegMarcoPlano MARCO_EJE = MarcoVistaPlano(IDC_AREA_EJE, {}, true, true, false);

constexpr COLORREF AZUL = RGB(0, 0, 255);
constexpr COLORREF NEGRO = RGB(0, 0, 0);
constexpr int ALTURA_ROTULO = 9;  // pixels

CString Formato(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return CString(texto);
}

}  // namespace

CDlgDibujoEje::CDlgDibujoEje(CWnd* padre) : CDlgMarcoPlano(IDD_DIBUJO_EJE, padre, MARCO_EJE) {}

CDlgDibujoEje::~CDlgDibujoEje() {
  LiberarMemoria(registros);
}

void CDlgDibujoEje::FijarRuta(const char* nueva) {
  std::snprintf(ruta, sizeof ruta, "%s", nueva != nullptr ? nueva : "");
}

BOOL CDlgDibujoEje::OnInitDialog() {
  CDlgMarcoPlano::OnInitDialog();
  EnlazarPlano();
  if (!LeerRegistros()) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  CargarMapasBits();
  CalcularPuntosEje();
  SetWindowText(ObtenerMensaje(0, 1, 92));
  SetDlgItemText(IDC_ETIQUETA_PK_EJE, ObtenerMensaje(0, 1, 93));
  SetDlgItemText(IDC_ETIQUETA_AZIMUT_EJE, ObtenerMensaje(0, 1, 94));
  SetDlgItemText(IDC_ETIQUETA_RADIO_EJE, ObtenerMensaje(0, 1, 95));
  SetDlgItemText(IDC_ETIQUETA_DESP_EJE, ObtenerMensaje(0, 1, 96));
  UpdateData(FALSE);
  return TRUE;
}

bool CDlgDibujoEje::LeerRegistros() {
  const int n = ContarRegistros(ruta);
  if (n < 0) return false;
  auto* tabla = static_cast<RegElementoEje*>(ReservarMemoria(n + 1, sizeof(RegElementoEje)));
  if (tabla == nullptr) return false;
  // The table holds what was counted: a file grown since is refused, not overrun.
  const int leidos = LeerRegistrosEjeAcotado(tabla, n + 1, ruta);
  if (leidos < 0) {
    LiberarMemoria(tabla);
    return false;
  }
  registros = tabla;
  numRegistros = leidos;
  return true;
}

void CDlgDibujoEje::DoDataExchange(CDataExchange* dx) {
  CDlgMarcoPlano::DoDataExchange(dx);
  DDX_Text(dx, IDC_DESP_EJE, desplazamiento);
  DDX_Text(dx, IDC_PK_EJE, pk);
  DDX_Text(dx, IDC_X_EJE, x);
  DDX_Text(dx, IDC_Y_EJE, y);
  DDX_Text(dx, IDC_RADIO_EJE, radio);
  DDX_Text(dx, IDC_AZIMUT_EJE, azimut);
}

void CDlgDibujoEje::OnDestroy() {
  // The plan engine keeps its drawing context until it goes with the screen.
  CDlgBaseSimple::OnDestroy();
}

// ---- The samples ------------------------------------------------------------------------

void CDlgDibujoEje::AnadirMuestra(double pkMuestra) {
  RegPunto3D punto{};
  double az = 0.0, r = 0.0;
  if (!CalcularPuntoEnPk(numRegistros, registros, pkMuestra, 0.0, &punto, &az, &r)) return;
  muestrasX.Anadir(punto.X);
  muestrasY.Anadir(punto.Y);
}

void CDlgDibujoEje::CalcularPuntosEje() {
  muestrasX.EliminarTodos();
  muestrasY.EliminarTodos();
  double pk0 = 0.0, pk1 = 0.0;
  if (registros == nullptr || !LeerRangoPkEje(ruta, &pk0, &pk1)) return;
  const double paso = (pk1 - pk0) / PASOS_DIBUJO_EJE;
  if (!(paso > 0.0)) {
    // Both ends at one chainage (a step of 0 would never reach the end), or an end before
    // the start: the start has already passed the end, whose point is the one sample.
    AnadirMuestra(pk1);
    return;
  }
  // Steps counted, not summed: every chainage is pk0 + k steps, and the loop ends after
  // at most 51 samples whatever the magnitude of the chainages.
  int k = 0;
  for (; k <= PASOS_DIBUJO_EJE; ++k) {
    const double pkMuestra = pk0 + k * paso;
    if (pkMuestra > pk1) break;
    AnadirMuestra(pkMuestra);
  }
  // The steps have passed the end (always, after the last step): the line ends at pk1.
  AnadirMuestra(pk1);
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgDibujoEje::ReconstruirEntidades() {
  const int n = muestrasX.ObtenerNumElementos();
  if (n < 2) return;
  plano.BorrarFondo();
  plano.BorrarEntidades(1);
  for (int k = 0; k + 1 < n; ++k) {
    plano.elementos.Anadir(new (std::nothrow) CLineaDibujo(
        RegPunto3D{MuestraX(k), MuestraY(k), 0}, RegPunto3D{MuestraX(k + 1), MuestraY(k + 1), 0},
        2, AZUL, 0, 1, 1));
  }
  plano.elementos.Anadir(new (std::nothrow) CTextoDibujo(RegPunto3D{MuestraX(0), MuestraY(0), 0},
                                                         registros[0].pk, NEGRO, 0, 0,
                                                         ALTURA_ROTULO, 1, 0.0, 0));
  plano.elementos.Anadir(new (std::nothrow) CTextoDibujo(
      RegPunto3D{MuestraX(n - 1), MuestraY(n - 1), 0}, registros[numRegistros - 1].pk, NEGRO, 0,
      0, ALTURA_ROTULO, 1, 0.0, 0));
}

void CDlgDibujoEje::Dibujar() {
  if (plano.dc == nullptr || muestrasX.ObtenerNumElementos() < 2) return;
  ReconstruirEntidades();
  plano.Redibujar(AjustarActual());
}

// ---- Information --------------------------------------------------------------------------

void CDlgDibujoEje::InformarEn(const RegPunto3D& p) {
  RegElementoEje resultado{};
  double desp = 0.0;
  if (numRegistros > 0 &&
      CalcularPkDesplazamiento(&p, numRegistros, registros, &resultado, &desp, 0, 0.0, 1, 1)) {
    azimut = Formato("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, resultado.azimut));
    radio = Formato("%0.3lf", resultado.radio);
    pk = Formato("%0.3lf", resultado.pk);
    desplazamiento = Formato("%0.3lf", desp);
  } else {
    azimut.Empty();
    radio.Empty();
    pk.Empty();
    desplazamiento.Empty();
  }
  x = Formato("%0.3lf", p.X);
  y = Formato("%0.3lf", p.Y);
  UpdateData(FALSE);
}
