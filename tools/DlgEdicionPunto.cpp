// The one-point editor: template resources/dialogos/EdicionPunto.rc.
#include "tools/DlgEdicionPunto.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "resources/dialogos/EdicionPunto.h"
#include "tools/ComprobacionesCampos.h"
#include "tools/EscalaUtm.h"
#include "tools/NombresGuardados.h"

namespace {

// The format must take exactly one double: "%0.3lf" with 12.34567 gives "12.346".
CString Formato(const char* formato, double valor) {
  CString texto;
  texto.Format(formato, valor);
  return texto;
}

}  // namespace

CDlgEdicionPunto::CDlgEdicionPunto(CWnd* padre) : CDlgBase(IDD_EDICION_PUNTO, padre) {}

// Must be called before DoModal: OnInitDialog looks at puntoFijado_ to choose between the record's
// values and those of a new one. Texts are cut to the size of the fields in punto_.
int CDlgEdicionPunto::FijarPunto(const RegPunto& punto) {
  CopiarTextoAcotado(punto_.nombre, sizeof punto_.nombre, punto.nombre);
  CopiarTextoAcotado(punto_.codigo, sizeof punto_.codigo, punto.codigo);
  CopiarTextoAcotado(punto_.descripcion, sizeof punto_.descripcion, punto.descripcion);
  punto_.x = punto.x;
  punto_.y = punto.y;
  punto_.z = punto.z;
  puntoFijado_ = 1;
  return 1;
}

// punto_ is written only by FijarPunto and OnOK, so after a cancel this gives back the values that
// were set.
void CDlgEdicionPunto::ObtenerPunto(RegPunto* punto) const {
  CopiarTextoAcotado(punto->nombre, sizeof punto->nombre, punto_.nombre);
  CopiarTextoAcotado(punto->codigo, sizeof punto->codigo, punto_.codigo);
  CopiarTextoAcotado(punto->descripcion, sizeof punto->descripcion, punto_.descripcion);
  punto->x = punto_.x;
  punto->y = punto_.y;
  punto->z = punto_.z;
}

// The members are filled before the base class's OnInitDialog, which moves them to the controls.
// Whatever touches a control, such as labels, hiding and disabling, has to come after it, when the
// controls exist.
BOOL CDlgEdicionPunto::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(modoPunto_ ? ObtenerMensaje(0, 2, 24) : ObtenerMensaje(0, 2, 15));
  if (puntoFijado_) {
    nombre_ = punto_.nombre;
    codigo_ = punto_.codigo;
    x_ = Formato("%0.3lf", punto_.x);
    y_ = Formato("%0.3lf", punto_.y);
    z_ = Formato("%0.3lf", punto_.z);
    // For a base the description is the factor's text, such as "0.9996000". An empty one leaves
    // the field blank, and the base is not accepted until a factor is given.
    if (punto_.descripcion[0]) escala_ = punto_.descripcion;
  } else {
    escala_ = "1.0000000";
  }
  CDlgBase::OnInitDialog();
  // The coordinates and the scale are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_X, IDC_Y, IDC_Z, IDC_ESCALA});
  // A new record is typed from its name: the focus goes there after the base start's own
  // (posted) focus.
  if (!puntoFijado_) {
    PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_NOMBRE)->m_hWnd), TRUE);
  }
  if (modoPunto_) {
    SetDlgItemText(IDC_ETIQUETA_NOMBRE, ObtenerMensaje(0, 1, 85));
    // Hidden controls still exist, so DoDataExchange can go on transferring IDC_ESCALA in point
    // mode.
    for (int id : {IDC_ESCALA, IDC_ETIQUETA_ESCALA, IDC_UTM}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  } else {
    SetDlgItemText(IDC_ETIQUETA_NOMBRE, ObtenerMensaje(0, 6, 22));
    SetDlgItemText(IDC_ETIQUETA_ESCALA, ObtenerMensaje(0, 1, 83));
  }
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 63));
  SetDlgItemText(IDC_ETIQUETA_X, ObtenerMensaje(0, 7, 46));
  SetDlgItemText(IDC_ETIQUETA_Y, ObtenerMensaje(0, 7, 47));
  SetDlgItemText(IDC_ETIQUETA_Z, ObtenerMensaje(0, 7, 48));
  // A disabled control keeps its text, so the fixed name still goes through the checks and the
  // transfer on OK.
  if (nombreFijo_) GetDlgItem(IDC_NOMBRE)->EnableWindow(FALSE);
  return TRUE;
}

void CDlgEdicionPunto::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Each coordinate must be given, and be a number: a text that is none is not taken for 0.
  ComprobarNoVacio(dx, IDC_X, ObtenerMensaje(0, 3, 29));
  ComprobarNoVacio(dx, IDC_Y, ObtenerMensaje(0, 3, 30));
  ComprobarNoVacio(dx, IDC_Z, ObtenerMensaje(0, 3, 31));
  for (int id : {IDC_X, IDC_Y, IDC_Z}) ComprobarCampo(dx, id, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_X, x_);
  DDX_Text(dx, IDC_Y, y_);
  DDX_Text(dx, IDC_Z, z_);
  ComprobarNoVacio(dx, IDC_NOMBRE, ObtenerMensaje(0, 3, modoPunto_ ? 32 : 33));
  ComprobarNombreGuardado(dx, IDC_NOMBRE, MAX_NOMBRE_PUNTO);
  DDX_Text(dx, IDC_NOMBRE, nombre_);
  ComprobarCodigoPunto(dx, IDC_CODIGO);
  DDX_Text(dx, IDC_CODIGO, codigo_);
  if (!modoPunto_) {
    // The factor travels as the description's text: it must fit there.
    ComprobarNoVacio(dx, IDC_ESCALA, ObtenerMensaje(0, 3, 34));
    ComprobarLargoTexto(dx, IDC_ESCALA, MAX_DESCRIPCION_PUNTO);
    ComprobarRealEnIntervalo(dx, IDC_ESCALA, ESCALA_MINIMA, ESCALA_MAXIMA,
                             ObtenerMensaje(0, 3, 35));
  }
  // Transferred in both modes but checked only for a base; OnOK does not use it for a point.
  DDX_Text(dx, IDC_ESCALA, escala_);
}

// punto_ is not touched until all the checks have passed; a refusal leaves the dialog open and the
// record as it was.
void CDlgEdicionPunto::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Cleared first, so a point leaves with no description, even if the record given had one.
  punto_.descripcion[0] = '\0';
  if (!modoPunto_) CopiarTextoAcotado(punto_.descripcion, sizeof punto_.descripcion, escala_);
  PrepararNombreGuardado(punto_.nombre, sizeof punto_.nombre, nombre_);
  CopiarTextoAcotado(punto_.codigo, sizeof punto_.codigo, codigo_);
  // The values come from the texts shown, so a coordinate given as 12.34567 and left untouched
  // returns as 12.346.
  punto_.x = TextoAReal(x_);
  punto_.y = TextoAReal(y_);
  punto_.z = TextoAReal(z_);
  CDlgBase::OnOK();
}

BOOL CDlgEdicionPunto::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_UTM && HIWORD(wParam) == BN_CLICKED) CalcularEscala();
  return CDlgBase::OnCommand(wParam, lParam);
}

// Reads the two controls directly instead of calling UpdateData, so the factor can be computed
// before the name or Z is typed.
void CDlgEdicionPunto::CalcularEscala() {
  // X and Y must be given and be numbers before a zone is asked for.
  CDataExchange dx(this, TRUE);
  ComprobarNoVacio(&dx, IDC_X, ObtenerMensaje(0, 3, 36));
  ComprobarNoVacio(&dx, IDC_Y, ObtenerMensaje(0, 3, 37));
  for (int id : {IDC_X, IDC_Y}) ComprobarCampo(&dx, id, {.tipo = VALIDAR_REAL});
  if (dx.Failed()) return;
  CString x, y;
  GetDlgItemText(IDC_X, x);
  GetDlgItemText(IDC_Y, y);
  double k = 0;
  if (!CalcularEscalaUtm(this, ObtenerMensaje(1, 4, 74), TextoAReal(x), TextoAReal(y), 6, 38, &k))
    return;
  // Only the control receives the factor; escala_ and the record take it on OK, so a cancel
  // discards it. If no factor was obtained, the text already there stays.
  SetDlgItemText(IDC_ESCALA, Formato("%0.7lf", k));
}
