#include "roadstakeout/AlturaSeccion.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "resources/dialogos/AlturaSeccion.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "stakeout/GraficoReplanteo.h"

std::function<int(double, bool, RegSeleccionSeccion*)> g_AbrirVistaSeccionReplanteo;

CDlgAlturaSeccion::CDlgAlturaSeccion(CWnd* padre) : CDlgBaseSimple(IDD_ALTURA_SECCION, padre) {}

BOOL CDlgAlturaSeccion::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  if (Modo == -1) {
    OnCancel();
    return FALSE;
  }
  SetWindowText(Titulo);
  // The offset is a number; a code is a text.
  if (Modo == MODO_ENTRADA_DESPLAZAMIENTO) MarcarCamposNumericos(this, {IDC_AS_VALOR});
  etiqueta_ = Etiqueta;
  if (Valor[0]) texto_ = Valor;
  seccionOfrecida_ = g_AbrirVistaSeccionReplanteo &&
                     Transversales.vertices.ObtenerNumElementos() > 0 && Pk != 1e8 &&
                     Transversales.PkEnSeccion(Pk);
  GetDlgItem(IDC_AS_SECCION)->EnableWindow(seccionOfrecida_ ? TRUE : FALSE);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgAlturaSeccion::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Text(dx, IDC_AS_VALOR, texto_);
  DDX_Text(dx, IDC_AS_ETIQUETA, etiqueta_);
}

void CDlgAlturaSeccion::OnSeccion() {
  UpdateData(TRUE);
  RegSeleccionSeccion s;
  if (!g_AbrirVistaSeccionReplanteo || !g_AbrirVistaSeccionReplanteo(Pk, false, &s)) return;
  Pk = std::atof(s.pk);
  if (Modo == MODO_ENTRADA_CODIGO) {
    texto_ = s.codigo;
    // A vertex on the axis is looked for on the axis; a view left without a pick gives 1.
    const double x = std::atof(s.desplazamiento);
    Lado = x < 0 ? 0 : (x == 0 && s.desplazamiento[0] ? 2 : 1);
  } else {
    texto_ = s.desplazamiento;
  }
  UpdateData(FALSE);
}

void CDlgAlturaSeccion::OnOK() {
  UpdateData(TRUE);
  if (!texto_.IsEmpty()) std::snprintf(Valor, sizeof Valor, "%s", static_cast<const char*>(texto_));
  CDlgBaseSimple::OnOK();
}

BOOL CDlgAlturaSeccion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_AS_SECCION && HIWORD(wParam) == BN_CLICKED) {
    OnSeccion();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

namespace {

// The dialog for the screen's chainage and sections, run with the reading paused.
int Ejecutar(const CGraficoReplanteo& grafico, CDlgAlturaSeccion* d, CDlgBase* pantalla) {
  d->Pk = grafico.PkActual;
  d->Transversales = grafico.Transversales;
  if (pantalla) pantalla->PausarLectura();
  const int r = static_cast<int>(d->DoModal());
  if (pantalla) pantalla->ReanudarLectura();
  return r == IDOK && d->Valor[0];
}

}  // namespace

int PedirDesplazamiento(const CGraficoReplanteo& grafico, double* desplazamiento,
                        CDlgBase* pantalla) {
  CDlgAlturaSeccion d;
  std::snprintf(d.Titulo, sizeof d.Titulo, "%s", ObtenerMensaje(2, 10, 41));
  std::snprintf(d.Etiqueta, sizeof d.Etiqueta, "%s", ObtenerMensaje(2, 10, 42));
  std::snprintf(d.Valor, sizeof d.Valor, "%0.3lf", *desplazamiento);
  d.Modo = MODO_ENTRADA_DESPLAZAMIENTO;
  if (!Ejecutar(grafico, &d, pantalla)) return 0;
  double valor;
  if (!LeerNumeroDecimal(d.Valor, &valor)) {
    // A text that is no number is refused, never taken as 0.
    MostrarAviso(ObtenerMensaje(2, 7, 89));
    return 0;
  }
  *desplazamiento = valor;
  return 1;
}

int PedirCodigo(const CGraficoReplanteo& grafico, char* codigo, int* lado, CDlgBase* pantalla) {
  CDlgAlturaSeccion d;
  std::snprintf(d.Titulo, sizeof d.Titulo, "%s", ObtenerMensaje(2, 10, 40));
  std::snprintf(d.Etiqueta, sizeof d.Etiqueta, "%s", ObtenerMensaje(2, 2, 86));
  std::snprintf(d.Valor, sizeof d.Valor, "%s", codigo);
  d.Modo = MODO_ENTRADA_CODIGO;
  if (!Ejecutar(grafico, &d, pantalla)) return 0;
  std::snprintf(codigo, 256, "%.255s", d.Valor);
  *lado = d.Lado;
  return 1;
}
