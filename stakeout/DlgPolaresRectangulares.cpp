/*
 * Computes a point from a known one by distance and azimuth and can add it to the project's points
 * file. OnPuntoConocido fetches the known point through CDlgLeerPunto, OnCalcular writes the
 * result into the coordinate edits and enables the store button, and OnGrabar saves what those
 * edits hold. The flag elegido_ links the steps: while it is 0, nothing is stored.
 */
#include "stakeout/DlgPolaresRectangulares.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/PolaresRectangulares.h"
#include "stakeout/CamposReplanteo.h"
#include "stakeout/DlgLeerPunto.h"
#include "stakeout/TextosReplanteo.h"

CDlgPolaresRectangulares::CDlgPolaresRectangulares(CWnd* padre)
    : CDlgBase(IDD_POLARES_RECTANGULARES, padre) {}

BOOL CDlgPolaresRectangulares::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(3, 3, 9));
  CDlgBase::OnInitDialog();
  // The distance and the azimuth are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PR_DISTANCIA, IDC_PR_AZIMUT});
  const struct {
    int id, f, g, i;
  } textos[] = {{IDC_PR_MARCO_ENTRADA, 3, 3, 10},      {IDC_PR_ETIQUETA_CONOCIDO, 3, 3, 11},
                {IDC_PR_ETIQUETA_DISTANCIA, 3, 2, 29}, {IDC_PR_ETIQUETA_AZIMUT, 3, 3, 12},
                {IDC_PR_CALCULAR, 3, 3, 18},           {IDC_PR_MARCO_PUNTO, 3, 3, 11},
                {IDC_PR_ETIQUETA_NOMBRE, 3, 3, 13},    {IDC_PR_ETIQUETA_X, 3, 3, 14},
                {IDC_PR_ETIQUETA_Y, 3, 3, 15},         {IDC_PR_ETIQUETA_Z, 3, 3, 16},
                {IDC_PR_ETIQUETA_CODIGO, 3, 3, 17},    {IDC_PR_GRABAR, 3, 3, 19}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(t.f, t.g, t.i));
  // There is nothing to store until OnCalcular has produced a result.
  grabar_.EnableWindow(FALSE);
  return TRUE;
}

void CDlgPolaresRectangulares::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_PR_AZIMUT, azimutTexto_);
  DDX_Text(dx, IDC_PR_DISTANCIA, distanciaTexto_);
  DDX_Text(dx, IDC_PR_CODIGO, codigo_);
  DDX_Text(dx, IDC_PR_X, x_);
  DDX_Text(dx, IDC_PR_Y, y_);
  DDX_Text(dx, IDC_PR_Z, z_);
  DDX_Text(dx, IDC_PR_ORIGEN, origen_);
  DDX_Text(dx, IDC_PR_NOMBRE, nombre_);
  DDX_Control(dx, IDC_PR_GRABAR, grabar_);
}

void CDlgPolaresRectangulares::OnPuntoConocido() {
  UpdateData(TRUE);
  CDlgLeerPunto picker(nullptr);
  // The known point starts at (0, 0, 0), which the picker treats as set, so it first opens with
  // zeros and not with the first point of the file.
  picker.EstablecerPunto(&conocido_, 0);
  if (picker.DoModal() == IDOK) {
    conocido_ = picker.Punto();
    origen_ = picker.OrigenTexto();
    elegido_ = 1;
  } else {
    origen_.Empty();
  }
  UpdateData(FALSE);
}

void CDlgPolaresRectangulares::OnCalcular() {
  UpdateData(TRUE);
  double distancia = 0, azimut = 0;
  // A text that is no number is refused, not read as 0.
  if (!LeerCampoReal(this, IDC_PR_DISTANCIA, &distancia) ||
      !LeerCampoReal(this, IDC_PR_AZIMUT, &azimut)) {
    return;
  }
  // Both members change only after both texts have been read, so a refused entry keeps the last
  // values. The azimuth is held in gon whatever the display unit: 90 degrees becomes 100.
  distancia_ = distancia;
  azimut_ = ConvertirAnguloAGon(g_UnidadAngular, azimut);
  double x = 0, y = 0;
  if (elegido_) {
    // Distance 0 is the known point itself.
    const double r = azimut_ * M_PI / 200.0;
    // The azimuth runs clockwise from north, hence the sine for X and the cosine for Y. From
    // (1000, 2000) with distance 50 and 100 gon, r is pi/2 and the result is (1050, 2000).
    x = conocido_.X + distancia_ * std::sin(r);
    y = conocido_.Y + distancia_ * std::cos(r);
  }
  x_.Format("%0.3lf", x);
  y_.Format("%0.3lf", y);
  z_.Format("%0.3lf", conocido_.Z);
  grabar_.EnableWindow(TRUE);
  UpdateData(FALSE);
}

void CDlgPolaresRectangulares::OnGrabar() {
  UpdateData(TRUE);
  if (!elegido_) {
    // Without a known point the result is no point of the survey.
    MostrarMensajeError(ObtenerMensaje(2, 7, 26));
    return;
  }
  char fichero[256] = "";
  if (!ObtenerFicheroPuntos(fichero)) return;
  RegPunto punto{};
  SiguienteNombrePunto(&punto, fichero);
  if (nombre_.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 22));
    return;
  }
  // A name of the points file: one word of at most 63 characters; a code without tabs or
  // line ends.
  if (!TextoCampoValido(nombre_, sizeof punto.nombre - 1, false, true) ||
      !TextoCampoValido(codigo_, sizeof punto.codigo - 1, true)) {
    MostrarAviso(ObtenerMensaje(2, 7, 25));
    return;
  }
  std::snprintf(punto.nombre, sizeof punto.nombre, "%s", static_cast<const char*>(nombre_));
  // The coordinates come from the edits, so the file gets the three decimals shown and not the
  // full result of the calculation.
  punto.x = std::atof(x_);
  punto.y = std::atof(y_);
  punto.z = std::atof(z_);
  std::snprintf(punto.codigo, sizeof punto.codigo, "%s", static_cast<const char*>(codigo_));
  punto.descripcion[0] = '\0';
  if (!AnadirPunto(fichero, &punto)) return;
  MostrarMensajeError(ObtenerMensaje(2, 7, 23));
  // Disabled after storing, so a second press cannot append the same point again; the next
  // calculation enables it. A failed append returns earlier and leaves the button ready for
  // another try.
  grabar_.EnableWindow(FALSE);
}

BOOL CDlgPolaresRectangulares::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && lParam) {
    switch (LOWORD(wParam)) {
      case IDC_PR_CONOCIDO:
        OnPuntoConocido();
        return TRUE;
      case IDC_PR_CALCULAR:
        OnCalcular();
        return TRUE;
      case IDC_PR_GRABAR:
        OnGrabar();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
