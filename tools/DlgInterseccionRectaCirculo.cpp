// The line and circle intersection: template resources/dialogos/InterseccionRectaCirculo.rc.
#include "tools/DlgInterseccionRectaCirculo.h"

#include <cmath>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "resources/dialogos/Intersecciones.h"
#include "tools/DlgSolucionesInterseccion.h"
#include "tools/EntradasHerramientas.h"
#include "tools/GeometriaHerramientas.h"

namespace {

// Intersects a picked line with a circle and gives each crossing a height taken from the line. The
// picks share one index, 0 and 1 for the line's points and 2 for the centre, across kNombres,
// puntos_ and hay_, so the three arrays must keep the same order. OnOK requires all three picks
// and a positive radius, computes the crossings, sets their heights and passes them with the line
// and circle to the solutions screen.
constexpr int kNombres[3] = {IDC_IRC_NOMBRE_P1, IDC_IRC_NOMBRE_P2, IDC_IRC_NOMBRE_CENTRO};

// The height of s along the line p1-p2 by plan distance from p1; none when an end has none.
double CotaEnRecta(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& s) {
  // The no-value marker is an ordinary number to arithmetic, so interpolating with it would
  // produce a false height.
  if (p1.Z == COORDENADA_SIN_VALOR || p2.Z == COORDENADA_SIN_VALOR) return COORDENADA_SIN_VALOR;
  const double total = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
  // Distance 0 stands for p1's height and total for p2's. With p1 (0, 0, 10), p2 (100, 0, 20) and
  // s at (25, 0), the distance is 25 of 100, which gives 12.5 by linear interpolation. The
  // distance has no sign, so s must lie on p2's side of p1.
  return Interpolar(0.0, total, p1.Z, p2.Z, std::hypot(s.X - p1.X, s.Y - p1.Y));
}

}  // namespace

CDlgInterseccionRectaCirculo::CDlgInterseccionRectaCirculo(CWnd* padre)
    : CDlgBase(IDD_INTERSECCION_RECTA_CIRCULO, padre) {}

BOOL CDlgInterseccionRectaCirculo::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(3, 3, 20));
  CDlgBase::OnInitDialog();
  // The radius is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_IRC_RADIO});
  SetDlgItemText(IDC_IRC_GRUPO_RECTA, ObtenerMensaje(3, 3, 21));
  SetDlgItemText(IDC_IRC_GRUPO_CIRCULO, ObtenerMensaje(3, 3, 22));
  SetDlgItemText(IDC_IRC_ETIQUETA_P1, ObtenerMensaje(3, 3, 23));
  SetDlgItemText(IDC_IRC_ETIQUETA_P2, ObtenerMensaje(3, 3, 24));
  SetDlgItemText(IDC_IRC_ETIQUETA_CENTRO, ObtenerMensaje(3, 3, 25));
  SetDlgItemText(IDC_IRC_ETIQUETA_RADIO, ObtenerMensaje(3, 3, 26));
  return TRUE;
}

BOOL CDlgInterseccionRectaCirculo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_IRC_ELEGIR_P1:
        ElegirPunto(0);
        break;
      case IDC_IRC_ELEGIR_P2:
        ElegirPunto(1);
        break;
      case IDC_IRC_ELEGIR_CENTRO:
        ElegirPunto(2);
        break;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// This member hides the global picker of the same name, hence the :: on the call inside. The
// picker starts from the point already held, or from zeros at first.
void CDlgInterseccionRectaCirculo::ElegirPunto(int cual) {
  RegPunto punto{};
  punto.x = puntos_[cual].X;
  punto.y = puntos_[cual].Y;
  punto.z = puntos_[cual].Z;
  // Only the point's name static changes: a radius already typed stays.
  if (::ElegirPunto(&punto) != 1) {
    SetDlgItemText(kNombres[cual], "");
    return;
  }
  puntos_[cual] = RegPunto3D{punto.x, punto.y, punto.z};
  hay_[cual] = 1;
  SetDlgItemText(kNombres[cual], punto.nombre);
}

void CDlgInterseccionRectaCirculo::OnOK() {
  if (!hay_[0] || !hay_[1] || !hay_[2]) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 26));
    return;
  }
  char texto[64] = "";
  GetDlgItemText(IDC_IRC_RADIO, texto, sizeof texto);
  const double radio = std::strtod(texto, nullptr);
  // Written as a negated comparison so that a NaN is refused along with zero, negatives and text
  // without a leading number, which strtod reads as 0.
  if (!(radio > 0)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 27));
    return;
  }
  int hay1 = 0, hay2 = 0;
  RegPunto3D sol1{}, sol2{};
  IntersectarRectaCirculo(puntos_[0], puntos_[1], puntos_[2], radio, &hay1, &sol1, &hay2, &sol2);
  if (!hay1 && !hay2) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 28));
    return;
  }
  // Only a crossing that was found gets a height; an absent one keeps its zeroed record and is
  // passed on with its flag at 0.
  if (hay1) sol1.Z = CotaEnRecta(puntos_[0], puntos_[1], sol1);
  if (hay2) sol2.Z = CotaEnRecta(puntos_[0], puntos_[1], sol2);
  CDlgSolucionesInterseccion soluciones(this);
  soluciones.FijarSoluciones(hay1, sol1, hay2, sol2, 0);
  soluciones.FijarTitulo(ObtenerMensaje(3, 3, 20));
  soluciones.FijarRecta(puntos_[0], puntos_[1]);
  soluciones.FijarCirculo1(puntos_[2], radio);
  // The result is not examined: this dialog closes as accepted however the solutions screen ends.
  soluciones.DoModal();
  CDlgBase::OnOK();
}
