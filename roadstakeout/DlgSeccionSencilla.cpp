// The simple section set-up: template resources/dialogos/SeccionSencilla.rc.
#include "roadstakeout/DlgSeccionSencilla.h"

#include <cstdio>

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

// The installed stake-out screen, shared by the whole program; null until one is installed.
PantallaReplanteoSeccionSencilla g_PantallaReplanteo = nullptr;

// The one store of accepted values, created on first use. It outlives each dialog, which is how
// the next opening finds the previous entries.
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
PantallaReplanteoSeccionSencilla ObtenerReplanteoSeccionSencilla() {
  return g_PantallaReplanteo;
}

// With no screen installed the result is 0, the same value a screen may return itself, so 0 alone
// does not tell the two cases apart.
int EjecutarReplanteoSeccionSencilla(const RegDatosSeccionSencilla& datos) {
  return g_PantallaReplanteo ? g_PantallaReplanteo(datos) : 0;
}

CDlgSeccionSencilla::CDlgSeccionSencilla(CWnd* padre)
    : CDlgBaseSimple(IDD_SECCION_SENCILLA, padre) {}

const RegValoresSeccionSencilla& CDlgSeccionSencilla::ValoresGuardados() {
  return Guardados();
}

// Puts back the defaults of the structure; a dialog already open keeps what its own members hold
// until it is opened again.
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

// Each row holds a control and the three numbers that pick its text from the catalogue. The count
// is taken from the array, so a new row needs no other change; the slopes' label is passed apart
// because it has no row here.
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

// Copies the store into the members and then into the controls. The stored automatic flags pass
// through EstadoCasillasAutomaticas first, and the states it gives back, not the stored ones, fill
// the fields.
void CDlgSeccionSencilla::CargarValores() {
  const RegValoresSeccionSencilla& g = Guardados();
  int cotaAutomatica = 0, peralteAutomatico = 0;
  EstadoCasillasAutomaticas(this, IDC_SS_COTA_AUTO, IDC_SS_PERALTE_AUTO, g.campos.cotaAutomatica,
                            g.campos.peralteAutomatico, &cotaAutomatica, &peralteAutomatico);
  pedirCodigo_ = g.pedirCodigo;
  metodo_ = g.metodo;
  campos_.Rellenar(g.campos, cotaAutomatica, peralteAutomatico);
  UpdateData(FALSE);
}

void CDlgSeccionSencilla::DoDataExchange(CDataExchange* dx) {
  // The identifiers are matched by position with the members of RegIdsCamposSeccion, so their
  // order here must follow that structure.
  static const RegIdsCamposSeccion ids = {
      IDC_SS_COTA_EJE,         IDC_SS_INCREMENTO,      IDC_SS_COTA_AUTO,
      IDC_SS_PERALTE_AUTO,     IDC_SS_PERALTE_IZQUIERDO, IDC_SS_PERALTE_DERECHO,
      IDC_SS_ANCHO_IZQUIERDO,  IDC_SS_ANCHO_DERECHO,   IDC_SS_TALUD_DESMONTE,
      IDC_SS_TALUD_TERRAPLEN};
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Check(dx, IDC_SS_PEDIR_CODIGO, pedirCodigo_);
  // metodo_ is the zero-based position in the radio group that starts at this button: 0 is the
  // first method. The group's order in the template therefore fixes the meaning of the stored
  // value.
  DDX_Radio(dx, IDC_SS_METODO_ARRANQUE, metodo_);
  campos_.Intercambiar(dx, ids, TALUD_MINIMO_SECCION);
}

BOOL CDlgSeccionSencilla::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SS_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Accepting does not close the dialog: EndDialog is called only from OnCancel, so the surveyor
// returns to these values after the stake-out and can run it again.
void CDlgSeccionSencilla::OnOK() {
  // When an entry does not pass the exchange, nothing is stored and no stake-out starts.
  if (!UpdateData(TRUE)) return;
  RegValoresSeccionSencilla& g = Guardados();
  // Stored before the screen runs, so the values are kept whatever it returns.
  g.pedirCodigo = pedirCodigo_;
  g.metodo = metodo_;
  g.campos = campos_.Leer();

  // The store keeps the units typed; conversions are made only in the copy handed over. Converting
  // the store itself would shrink the cross falls at each OK.
  const RegValoresCamposSeccion& c = g.campos;
  RegDatosSeccionSencilla d;
  d.pedirCodigo = g.pedirCodigo;
  d.cotaAutomatica = c.cotaAutomatica;
  d.peralteAutomatico = c.peralteAutomatico;
  d.cotaEje = c.cotaEje;
  d.incremento = c.incremento;
  d.anchoIzquierdo = c.anchoIzquierdo;
  d.anchoDerecho = c.anchoDerecho;
  // From per cent to a fraction: 2.5 becomes 0.025.
  d.peralteIzquierdo = c.peralteIzquierdo / 100.0;
  d.peralteDerecho = c.peralteDerecho / 100.0;
  // The ratios are horizontal over vertical; the stake-out works with rises per metre.
  d.taludDesmonte = DividirSeguro(1.0, c.talud1);
  // The fill slope goes down away from the platform, hence the sign: a ratio of 2 gives -0.5,
  // while the same ratio in cut gives 0.5.
  d.taludTerraplen = -DividirSeguro(1.0, c.talud2);
  d.metodo = g.metodo;
  EjecutarReplanteoSeccionSencilla(d);
}

// Leaves the store alone: entries changed since the last OK are dropped.
void CDlgSeccionSencilla::OnCancel() {
  EndDialog(IDCANCEL);
}
