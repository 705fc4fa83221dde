// The line choice screen: template resources/dialogos/PuntosEnLinea.rc.
#include "legacy/screens/DlgPuntosEnLinea.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/DlgPuntosEnLineas.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/PuntosEnLinea.h"

namespace {

// Ends of a line closer than this in plan give it no direction (metres).
constexpr double LONGITUD_MINIMA_LINEA = 0.001;

}  // namespace

// The line screen opened by this dialog runs on its own members, so PuntoInicio, PuntoFin and
// PuntoDiseno can still be read here after that screen has closed.
CDlgPuntosEnLinea::CDlgPuntosEnLinea(CWnd* padre) : CDlgBaseSimple(IDD_PUNTOS_EN_LINEA, padre) {}

BOOL CDlgPuntosEnLinea::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The two points' coordinates and the distance are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(
      this, {IDC_PL_X1, IDC_PL_Y1, IDC_PL_Z1, IDC_PL_X2, IDC_PL_Y2, IDC_PL_Z2, IDC_PL_DISTANCIA});
  SetWindowText(ObtenerMensaje(2, 2, 64));
  SetDlgItemText(IDC_PL_ETIQUETA_NUMERO1, ObtenerMensaje(2, 1, 93));
  SetDlgItemText(IDC_PL_ETIQUETA_NUMERO2, ObtenerMensaje(2, 1, 93));
  SetDlgItemText(IDC_PL_MEDIR1, ObtenerMensaje(2, 1, 85));
  SetDlgItemText(IDC_PL_MEDIR2, ObtenerMensaje(2, 2, 31));
  SetDlgItemText(IDC_PL_BUSCAR1, ObtenerMensaje(2, 2, 67));
  SetDlgItemText(IDC_PL_BUSCAR2, ObtenerMensaje(2, 2, 67));
  UpdateData(FALSE);
  return TRUE;
}

// The coordinates, distance and numbers are exchanged as plain text, so UpdateData(TRUE) accepts a
// half-typed number. Whether the text is a number is decided later, by ValidarDatos or
// ValidarNumeroPunto.
void CDlgPuntosEnLinea::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Text(dx, IDC_PL_X1, x1_);
  DDX_Text(dx, IDC_PL_X2, x2_);
  DDX_Text(dx, IDC_PL_Y1, y1_);
  DDX_Text(dx, IDC_PL_Y2, y2_);
  DDX_Text(dx, IDC_PL_Z1, z1_);
  DDX_Text(dx, IDC_PL_Z2, z2_);
  DDX_Text(dx, IDC_PL_DISTANCIA, distancia_);
  DDX_Text(dx, IDC_PL_NUMERO1, numero1_);
  DDX_Text(dx, IDC_PL_NUMERO2, numero2_);
}

BOOL CDlgPuntosEnLinea::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PL_MEDIR1:
        OnMedirPunto(1);
        return TRUE;
      case IDC_PL_MEDIR2:
        OnMedirPunto(2);
        return TRUE;
      case IDC_PL_BUSCAR1:
        OnBuscarPunto(1);
        return TRUE;
      case IDC_PL_BUSCAR2:
        OnBuscarPunto(2);
        return TRUE;
      case IDC_PL_REPLANTEAR:
        OnReplantear();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Fills only the text members; the caller must follow with UpdateData(FALSE) to show them. Values
// are rounded to three decimals, so 1234.56789 becomes "1234.568". A cual other than 1 means the
// second end.
void CDlgPuntosEnLinea::PonerTextos(int cual, const RegPunto3D& p) {
  char texto[64];
  CString* destino[3] = {cual == 1 ? &x1_ : &x2_, cual == 1 ? &y1_ : &y2_, cual == 1 ? &z1_ : &z2_};
  const double valores[3] = {p.X, p.Y, p.Z};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(texto, sizeof texto, "%0.3lf", valores[i]);
    *destino[i] = texto;
  }
}

void CDlgPuntosEnLinea::OnMedirPunto(int cual) {
  double d, hz, v;
  if (!MedirDistanciaAngulos(&d, &hz, &v, 1, 0)) return;
  RegPunto3D& p = cual == 1 ? punto1_ : punto2_;
  // Radiated into a local first, so a failure leaves the end's earlier coordinates untouched.
  RegPunto3D medido{};
  const int radiacion = RadiarDesdeEstacion(&medido, d, hz, v);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    return;
  }
  p = medido;
  UpdateData(TRUE);  // what was typed into the other edits stays
  // Has to come after the UpdateData(TRUE), which would otherwise read the old edit texts back
  // over the new coordinates.
  PonerTextos(cual, p);
  UpdateData(FALSE);
}

int CDlgPuntosEnLinea::ValidarNumeroPunto(const CString& texto, int idControl) {
  RegValidacionEdicion validacion;
  validacion.texto = texto.GetString();
  validacion.idControl = idControl;
  validacion.tipo = VALIDAR_ENTERO;
  validacion.minEntero4 = 0;
  if (ValidarValorEdicion(validacion)) return 1;
  GotoDlgCtrl(GetDlgItem(idControl));
  return 0;
}

void CDlgPuntosEnLinea::OnBuscarPunto(int cual) {
  // Reads the typed number, and also the other edits, because the UpdateData(FALSE) at the end
  // rewrites them from the members.
  UpdateData(TRUE);
  if (!ObtenerFicheroPuntos(ficheroPuntos_)) return;
  const CString& numero = cual == 1 ? numero1_ : numero2_;
  const int id = cual == 1 ? IDC_PL_NUMERO1 : IDC_PL_NUMERO2;
  if (!ValidarNumeroPunto(numero, id)) return;
  char nombre[257];
  std::snprintf(nombre, sizeof nombre, "%s", numero.GetString());
  // The index is used only when the search by name has succeeded; the || below skips the read
  // otherwise.
  int indice = -1;
  RegPunto3D& p = cual == 1 ? punto1_ : punto2_;
  if (!BuscarPuntoPorNombreYCodigo(nombre, "", ficheroPuntos_, &indice) ||
      !LeerCoordenadasPunto(ficheroPuntos_, indice, &p)) {
    MostrarAviso(ObtenerMensaje(2, 8, 46));
    return;
  }
  PonerTextos(cual, p);
  UpdateData(FALSE);
}

int CDlgPuntosEnLinea::ValidarDatos() {
  UpdateData(TRUE);
  const struct {
    const CString* texto;
    int id;
  } campos[] = {{&x1_, IDC_PL_X1},
                {&y1_, IDC_PL_Y1},
                {&z1_, IDC_PL_Z1},
                {&x2_, IDC_PL_X2},
                {&y2_, IDC_PL_Y2},
                {&z2_, IDC_PL_Z2},
                {&distancia_, IDC_PL_DISTANCIA}};
  // Stops at the first text that is not a real number and puts the focus on its edit, so the user
  // corrects the fields one at a time from top to bottom of this table.
  for (const auto& c : campos) {
    RegValidacionEdicion validacion;
    validacion.texto = c.texto->GetString();
    validacion.idControl = c.id;
    validacion.tipo = VALIDAR_REAL;
    if (!ValidarValorEdicion(validacion)) {
      GotoDlgCtrl(GetDlgItem(c.id));
      return 0;
    }
  }
  return 1;
}

void CDlgPuntosEnLinea::OnReplantear() {
  if (!ValidarDatos()) return;
  // The edit texts decide, not the points stored by measuring or searching: both ends are rebuilt
  // here, so a measured end goes on with the three decimals shown. ValidarDatos must have passed,
  // since atof quietly gives 0 for text that is not a number.
  punto1_ = RegPunto3D{std::atof(x1_.GetString()), std::atof(y1_.GetString()),
                       std::atof(z1_.GetString())};
  punto2_ = RegPunto3D{std::atof(x2_.GetString()), std::atof(y2_.GetString()),
                       std::atof(z2_.GetString())};
  const double d = std::atof(distancia_.GetString());
  // Plan length only: ends (0, 0) and (3, 4) give 5 whatever their heights. Two points one above
  // the other give 0 and are refused.
  const double longitud = std::hypot(punto2_.X - punto1_.X, punto2_.Y - punto1_.Y);
  if (longitud < LONGITUD_MINIMA_LINEA) {
    MostrarAviso(ObtenerMensaje(2, 8, 92));
    GotoDlgCtrl(GetDlgItem(IDC_PL_X2));
    return;
  }
  // The point of the line at that plan distance, its height carried along the line.
  PuntoSobreRecta(punto1_, punto2_, d, &puntoDiseno_);
  // Counted before the screen opens, so a stake-out that is then cancelled counts too.
  ++replanteos_;
  CDlgPuntosEnLineas replanteo(nullptr);
  // The design point and the line must be set before DoModal, because the other screen's
  // OnInitDialog computes its direction and length texts from them. EstablecerModoLinea is not
  // called, so it runs in design point mode.
  replanteo.EstablecerPuntoTeorico(puntoDiseno_);
  replanteo.EstablecerLinea(punto1_, punto2_, longitud);
  replanteo.DoModal();
}
