// The design calculators: templates resources/dialogos/CalculoPuntos.rc and Calculos.rc.
#include "tools/DlgCalculoPuntos.h"

#include <cstdio>
#include <cstdlib>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/CalculoPuntos.h"
#include "roadmodel/FicheroRasante.h"
#include "tools/ValoresControles.h"

namespace {

// The radius shown for a straight (a radius of 0 stands for an infinite one), metres.
constexpr double kRadioRecta = 9000000000.0;

// The chainage (and the offset) checked as reals, the chainage within its range; the focus
// goes to the field that fails.
bool LeerReal(CDlgBase* pantalla, int id, double minimo, double maximo, double* valor) {
  // The exchange object serves here to carry the outcome of the check. When it fails the function
  // gives false and leaves *valor as it was, so a caller must not use the value.
  CDataExchange dx(pantalla, TRUE);
  ComprobarCampo(&dx, id, {.tipo = VALIDAR_REAL, .minReal = minimo, .maxReal = maximo});
  if (dx.Failed()) return false;
  char texto[64] = "";
  // The text is converted after the check has accepted it, which is why the result of strtod is
  // not tested again.
  pantalla->GetDlgItemText(id, texto, sizeof texto);
  *valor = std::strtod(texto, nullptr);
  return true;
}

}  // namespace

// ---- Point at a chainage ---------------------------------------------------------------

CDlgCalculoPuntos::CDlgCalculoPuntos(CWnd* padre) : CDlgBase(IDD_CALCULO_PUNTOS, padre) {}

// Prepares the screen and loads the alignment before the labels are set. Calcular relies on what
// Cargar leaves behind: the alignment path, its elements, and a vertical alignment path that is
// empty when there is none.
BOOL CDlgCalculoPuntos::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 38));
  CDlgBase::OnInitDialog();
  // The chainage and the offset are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_CP_PK, IDC_CP_DESPLAZAMIENTO});
  // Without a readable alignment there is nothing to compute, so the screen cancels itself while
  // it opens.
  if (!Cargar()) {
    OnCancel();
    return TRUE;
  }
  SetDlgItemText(IDC_CP_ETIQUETA_PK, ObtenerMensaje(2, 1, 16));
  SetDlgItemText(IDC_CP_ETIQUETA_COTA, ObtenerMensaje(2, 1, 17));
  SetDlgItemText(IDC_CP_ETIQUETA_AZIMUT, ObtenerMensaje(2, 1, 18));
  SetDlgItemText(IDC_CP_ETIQUETA_RADIO, ObtenerMensaje(2, 1, 19));
  SetDlgItemText(IDC_CP_CALCULAR, ObtenerMensaje(2, 1, 10));
  SetDlgItemText(IDC_CP_ETIQUETA_DESPLAZAMIENTO, ObtenerMensaje(3, 9, 83));
  SetDlgItemText(IDC_CP_ETIQUETA_PENDIENTE, ObtenerMensaje(3, 9, 84));
  SetDlgItemText(IDC_CP_ETIQUETA_X, ObtenerMensaje(2, 9, 182));
  SetDlgItemText(IDC_CP_ETIQUETA_Y, ObtenerMensaje(2, 9, 183));
  return TRUE;
}

// The horizontal alignment is required and its absence makes the load fail. The vertical one is
// optional: an empty rutaRasante_ is the mark by which Calcular leaves out height and grade.
bool CDlgCalculoPuntos::Cargar() {
  if (!ObtenerFicheroEje(rutaEje_, 1)) return false;
  if (ObtenerComponenteProyecto(rutaRasante_, COMPONENTE_RASANTE, g_RutaProyecto) != 1)
    rutaRasante_[0] = '\0';
  // The caller's choice overrides a vertical alignment that the project does have, by clearing the
  // path just found.
  if (sinRasante_) {
    GetDlgItem(IDC_CP_ETIQUETA_COTA)->EnableWindow(FALSE);
    GetDlgItem(IDC_CP_ETIQUETA_PENDIENTE)->EnableWindow(FALSE);
    rutaRasante_[0] = '\0';
  }
  const int n = ContarRegistros(rutaEje_);
  if (n < 0) return false;
  // The buffer has one blank element more than the count, so data() points to real storage even
  // for an empty file. With 12 records, 13 elements are made and the resize after reading leaves
  // 12.
  elementos_.assign(static_cast<std::size_t>(n) + 1, RegElementoEje{});
  if (!LeerRegistrosEje(elementos_.data(), rutaEje_)) return false;
  elementos_.resize(static_cast<std::size_t>(n));
  return true;
}

BOOL CDlgCalculoPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CP_CALCULAR && HIWORD(wParam) == BN_CLICKED) Calcular();
  return CDlgBase::OnCommand(wParam, lParam);
}

// Gathers all the values before it shows any, so a rejected field or a failed calculation leaves
// the previous results on the screen.
void CDlgCalculoPuntos::Calcular() {
  double pkInicial = 0, pkFinal = 0, pk = 0, desplazamiento = 0;
  // The limits are read from the alignment file at every press, and the chainage must lie within
  // them. The offset has no limits and is checked once the chainage has passed.
  if (!LeerRangoPkEje(rutaEje_, &pkInicial, &pkFinal)) return;
  if (!LeerReal(this, IDC_CP_PK, pkInicial, pkFinal, &pk) ||
      !LeerReal(this, IDC_CP_DESPLAZAMIENTO, SIN_LIMITE_REAL, SIN_LIMITE_REAL, &desplazamiento))
    return;
  double cota = 0, pendiente = 0;
  const bool conRasante = rutaRasante_[0] != '\0';
  if (conRasante) {
    // A height that cannot be obtained ends the calculation, while a grade that cannot be obtained
    // is shown as 0.
    if (!ObtenerCotaRasanteEnPk(rutaRasante_, pk, &cota, 1)) return;
    if (!CalcularPendienteRasanteEnPkFichero(&pendiente, rutaRasante_, pk)) pendiente = 0;
  }
  const int n = static_cast<int>(elementos_.size());
  RegPunto3D eje{}, punto{};
  double azimut = 0, radio = 0, azimutPunto = 0, radioPunto = 0;
  // Two calls at the same chainage: the one with offset 0 gives the azimuth and radius of the
  // alignment itself, the other gives the coordinates of the offset point. With an offset of 5, X
  // and Y belong to the point 5 from the axis, but the radius shown is still that of the axis.
  if (!CalcularPuntoEnPk(n, elementos_.data(), pk, 0.0, &eje, &azimut, &radio) ||
      !CalcularPuntoEnPk(n, elementos_.data(), pk, desplazamiento, &punto, &azimutPunto,
                         &radioPunto)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 18));
    return;
  }
  MostrarRealFormateado(this, IDC_CP_PUNTO_X, "%0.3lf", punto.X);
  MostrarRealFormateado(this, IDC_CP_PUNTO_Y, "%0.3lf", punto.Y);
  MostrarRealFormateado(this, IDC_CP_AZIMUT, "%0.4lf",
                        ConvertirAnguloDesdeGon(g_UnidadAngular, azimut));
  // A radius of exactly 0 means a straight and is shown as 9000000000.000.
  MostrarRealFormateado(this, IDC_CP_RADIO, "%0.3lf", radio == 0.0 ? kRadioRecta : radio);
  if (conRasante) {
    MostrarRealFormateado(this, IDC_CP_PENDIENTE, "%0.3lf", pendiente);
    MostrarRealFormateado(this, IDC_CP_COTA, "%0.3lf", cota);
  } else {
    // Blank fields tell an absent vertical alignment from a real height or grade of zero.
    SetDlgItemText(IDC_CP_PENDIENTE, "");
    SetDlgItemText(IDC_CP_COTA, "");
  }
}

// ---- Height and grade ------------------------------------------------------------------

CDlgCalculos::CDlgCalculos(CWnd* padre) : CDlgBase(IDD_CALCULOS, padre) {}

BOOL CDlgCalculos::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 30));
  CDlgBase::OnInitDialog();
  // The chainage is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_CR_PK});
  // The path must be found before its first and last vertices can be read. These two chainages are
  // read once, at opening, and stay the limits for every calculation; if either step fails the
  // screen cancels itself.
  if (!ObtenerFicheroRasante(rutaRasante_) ||
      !LeerPrimerYUltimoVerticeRasante(rutaRasante_, &pkInicial_, &pkFinal_)) {
    OnCancel();
    return TRUE;
  }
  SetDlgItemText(IDC_CR_ETIQUETA_PK, ObtenerMensaje(0, 1, 93));
  SetDlgItemText(IDC_CR_ETIQUETA_COTA, ObtenerMensaje(0, 1, 99));
  SetDlgItemText(IDC_CR_ETIQUETA_PENDIENTE, ObtenerMensaje(0, 2, 11));
  SetDlgItemText(IDC_CR_GRUPO, ObtenerMensaje(0, 4, 158));
  SetDlgItemText(IDC_CR_CALCULAR, ObtenerMensaje(0, 6, 50));
  return TRUE;
}

BOOL CDlgCalculos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CR_CALCULAR && HIWORD(wParam) == BN_CLICKED) Calcular();
  return CDlgBase::OnCommand(wParam, lParam);
}

// The chainage must lie between the first and last vertices of the vertical alignment. Nothing is
// shown until the height is known, so a failure leaves the earlier results in place.
void CDlgCalculos::Calcular() {
  double pk = 0, cota = 0, pendiente = 0;
  if (!LeerReal(this, IDC_CR_PK, pkInicial_, pkFinal_, &pk)) return;
  if (!ObtenerCotaRasanteEnPk(rutaRasante_, pk, &cota, 1)) return;
  // A grade that cannot be computed does not stop the calculation: the height is still shown, with
  // a grade of 0.
  if (!CalcularPendienteRasanteEnPkFichero(&pendiente, rutaRasante_, pk)) pendiente = 0;
  MostrarRealFormateado(this, IDC_CR_COTA, "%0.3lf", cota);
  // Six decimals here against three on the points screen: a grade of 0.012345 reads 0.012345 on
  // this one and 0.012 on that one.
  MostrarRealFormateado(this, IDC_CR_PENDIENTE, "%0.6lf", pendiente);
}
