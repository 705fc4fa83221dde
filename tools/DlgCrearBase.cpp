#include "tools/DlgCrearBase.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/CamposBase.h"
#include "tools/ComprobacionesCampos.h"
#include "tools/EscalaUtm.h"
#include "tools/NombresGuardados.h"

namespace {

// Bitmaps of "Grabar": normal, pressed, focus.
constexpr int BMP_GRABAR = 473, BMP_GRABAR_PULSADO = 474, BMP_GRABAR_FOCO = 479;

}  // namespace

CDlgCrearBase::CDlgCrearBase(UINT plantilla, CWnd* padre, int indiceFallo)
    : CDlgBase(plantilla, padre), indiceFallo_(indiceFallo) {}

void CDlgCrearBase::FijarFicheroBases(const char* fichero) {
  CopiarTextoAcotado(ficheroBases_, sizeof ficheroBases_, fichero);
}

void CDlgCrearBase::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRABAR, botonGrabar_);
}

void CDlgCrearBase::PrepararCamposBase() {
  SetDlgItemText(IDC_ETIQUETA_BASE, ObtenerMensaje(0, 1, 82));
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 63));
  SetDlgItemText(IDC_ETIQUETA_ESCALA, ObtenerMensaje(0, 1, 83));
  SetDlgItemText(IDC_ETIQUETA_X, ObtenerMensaje(0, 7, 46));
  SetDlgItemText(IDC_ETIQUETA_Y, ObtenerMensaje(0, 7, 47));
  SetDlgItemText(IDC_ETIQUETA_Z, ObtenerMensaje(0, 7, 48));
  RestablecerEscala();
  botonGrabar_.LoadBitmaps(BMP_GRABAR, BMP_GRABAR_PULSADO, BMP_GRABAR_FOCO);
  botonGrabar_.EnableWindow(FALSE);
}

void CDlgCrearBase::RestablecerEscala() {
  SetDlgItemText(IDC_ESCALA, "1.0000000");
}

void CDlgCrearBase::FijarPosicion(const RegPunto3D& posicion) {
  posicion_ = posicion;
  const double valores[] = {posicion.X, posicion.Y, posicion.Z};
  const int ids[] = {IDC_X, IDC_Y, IDC_Z};
  for (int i = 0; i < 3; ++i) {
    CString texto;
    texto.Format("%0.3lf", valores[i]);
    SetDlgItemText(ids[i], texto);
  }
  botonGrabar_.EnableWindow(TRUE);
}

BOOL CDlgCrearBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_GRABAR && HIWORD(wParam) == BN_CLICKED) GrabarBase();
  return CDlgBase::OnCommand(wParam, lParam);
}

bool CDlgCrearBase::CamposValidos() {
  CDataExchange dx(this, TRUE);
  ComprobarCampo(&dx, IDC_NOMBRE_BASE,
                 {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1, .maxEntero = MAX_NOMBRE_BASE});
  // The bases file separates its fields by blanks and commas: no comma in a name.
  ComprobarNombreGuardado(&dx, IDC_NOMBRE_BASE, MAX_NOMBRE_BASE);
  ComprobarCampo(&dx, IDC_ESCALA,
                 {.tipo = VALIDAR_REAL, .minReal = ESCALA_MINIMA, .maxReal = ESCALA_MAXIMA});
  ComprobarCampo(&dx, IDC_CODIGO, {.tipo = VALIDAR_NOMBRE_FICHERO, .maxEntero = MAX_CODIGO});
  return !dx.Failed();
}

void CDlgCrearBase::GrabarBase() {
  if (!CamposValidos()) return;
  CString nombre, escala, codigo;
  GetDlgItemText(IDC_NOMBRE_BASE, nombre);
  GetDlgItemText(IDC_ESCALA, escala);
  GetDlgItemText(IDC_CODIGO, codigo);
  RegBase base;
  InicializarRegBase(&base);
  PrepararNombreGuardado(base.nombre, MAX_NOMBRE_BASE + 1, nombre);
  int indice = 0;
  if (BuscarIndiceBase(base.nombre, ficheroBases_, &indice)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 27));
    GotoDlgCtrl(GetDlgItem(IDC_NOMBRE_BASE));
    return;
  }
  base.x = posicion_.X;
  base.y = posicion_.Y;
  base.z = posicion_.Z;
  LeerNumeroDecimal(escala, &base.factorEscala);
  CopiarTextoAcotado(base.descripcion, sizeof base.descripcion, codigo);
  if (!InsertarBase(ficheroBases_, &base)) {
    // "Grabar" stays enabled, so that the user can try again.
    MostrarMensajeError(ObtenerMensaje(0, 3, indiceFallo_));
    return;
  }
  botonGrabar_.EnableWindow(FALSE);
  MostrarInformacion(ObtenerMensaje(0, 7, 71));
}
