// The point pair dialog: template resources/dialogos/ParesPuntos.rc.
#include "legacy/screens/DlgParesPuntos.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/ParesPuntos.h"
#include "stakeout/DlgLeerPunto.h"
#include "tools/NombresGuardados.h"

namespace {

// Shows a pair of points as text and, on OK, turns the local half back into numbers for the
// caller. FijarPar stores the pair before the dialog opens, and OnInitDialog puts its GPS half in
// the fields. The picker supplies the local half as text, and OnOK reads the names and the local
// coordinates from that text. The text members sit between the controls and the stored pair, so a
// cancelled dialog leaves the stored pair unchanged.
CString Formato(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  return CString(texto);
}

// The fields made read-only at opening. The two names are not among them, so they can still be
// typed.
constexpr int kCoordenadas[] = {IDC_X_GPS, IDC_Y_GPS, IDC_Z_GPS,
                                IDC_X_LOCAL, IDC_Y_LOCAL, IDC_Z_LOCAL};

}  // namespace

CDlgParesPuntos::CDlgParesPuntos(CWnd* padre) : CDlgBase(IDD_PARES_PUNTOS, padre) {}

// Call it before DoModal: OnInitDialog looks at parDado_ and the GPS values once, to choose the
// title and fill the fields. The names are copied into the dialog's own buffers, so the caller's
// strings need not outlive the call.
int CDlgParesPuntos::FijarPar(const char* nombreGps, const RegPunto3D& gps, const char* nombreLocal,
                              const RegPunto3D& local, int enteroA, int enteroB) {
  CopiarTextoAcotado(nombreGps_, sizeof nombreGps_, nombreGps);
  CopiarTextoAcotado(nombreLocal_, sizeof nombreLocal_, nombreLocal);
  gps_ = gps;
  local_ = local;
  enteroA_ = enteroA;
  enteroB_ = enteroB;
  parDado_ = 1;
  return 1;
}

BOOL CDlgParesPuntos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(parDado_ ? ObtenerMensaje(1, 3, 29) : ObtenerMensaje(1, 8, 146));
  // The local fields stay empty, even for a pair given with its local point.
  textoNombreGps_ = nombreGps_;
  if (parDado_) {
    textoXGps_ = Formato(gps_.X);
    textoYGps_ = Formato(gps_.Y);
    textoZGps_ = Formato(gps_.Z);
  }
  CDlgBase::OnInitDialog();
  // OnOK demands at least one of the two boxes checked. Both are disabled below, so the choice
  // made here is the one that stands.
  CheckDlgButton(IDC_PLANIMETRIA, BST_CHECKED);
  // Read-only stops typing but not text set by the program, so the picker's values still reach the
  // local fields.
  for (int id : kCoordenadas) SendDlgItemMessage(id, EM_SETREADONLY, TRUE, 0);
  // (2,1,6) names the station on the data-collection screens; the frame's own text is here.
  SetDlgItemText(IDC_MARCO_GPS, ObtenerMensaje(1, 3, 6));
  SetDlgItemText(IDC_MARCO_LOCAL, ObtenerMensaje(1, 3, 23));
  for (int id : {IDC_ETIQUETA_NOMBRE_GPS, IDC_ETIQUETA_NOMBRE_LOCAL})
    SetDlgItemText(id, ObtenerMensaje(1, 5, 45));
  for (int id : {IDC_ETIQUETA_X_GPS, IDC_ETIQUETA_X_LOCAL}) SetDlgItemText(id, ObtenerMensaje(1, 5, 42));
  for (int id : {IDC_ETIQUETA_Y_GPS, IDC_ETIQUETA_Y_LOCAL}) SetDlgItemText(id, ObtenerMensaje(1, 5, 43));
  for (int id : {IDC_ETIQUETA_Z_GPS, IDC_ETIQUETA_Z_LOCAL}) SetDlgItemText(id, ObtenerMensaje(1, 5, 44));
  SetDlgItemText(IDC_PLANIMETRIA, ObtenerMensaje(1, 8, 167));
  SetDlgItemText(IDC_ALTIMETRIA, ObtenerMensaje(1, 8, 168));
  SetDlgItemText(IDC_CANCELAR_PAR, ObtenerMensaje(0, 1, 35));
  for (int id : {IDC_PLANIMETRIA, IDC_ALTIMETRIA, IDC_ELEGIR_GPS}) GetDlgItem(id)->EnableWindow(FALSE);
  return TRUE;
}

void CDlgParesPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Names: not empty, none of the characters a file name cannot hold; then the coordinates
  // in the order X, Y, Z, each GPS before local.
  ComprobarCampo(dx, IDC_NOMBRE_GPS, {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1});
  DDX_Text(dx, IDC_NOMBRE_GPS, textoNombreGps_);
  ComprobarCampo(dx, IDC_NOMBRE_LOCAL, {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1});
  DDX_Text(dx, IDC_NOMBRE_LOCAL, textoNombreLocal_);
  struct Campo {
    int id;
    CString* texto;
  } campos[] = {{IDC_X_GPS, &textoXGps_}, {IDC_X_LOCAL, &textoXLocal_}, {IDC_Y_GPS, &textoYGps_},
                {IDC_Y_LOCAL, &textoYLocal_}, {IDC_Z_GPS, &textoZGps_}, {IDC_Z_LOCAL, &textoZLocal_}};
  // The check precedes the store for each field, so the first bad value in this order is the one
  // reported.
  for (const Campo& campo : campos) {
    ComprobarCampo(dx, campo.id, {.tipo = VALIDAR_REAL});
    DDX_Text(dx, campo.id, *campo.texto);
  }
}

// Reads the controls directly instead of through UpdateData(TRUE), whose checks would refuse a
// local name that is still empty, as it is before the first pick.
void CDlgParesPuntos::LeerTextos() {
  struct Campo {
    int id;
    CString* texto;
  } campos[] = {{IDC_NOMBRE_GPS, &textoNombreGps_}, {IDC_NOMBRE_LOCAL, &textoNombreLocal_},
                {IDC_X_GPS, &textoXGps_},           {IDC_X_LOCAL, &textoXLocal_},
                {IDC_Y_GPS, &textoYGps_},           {IDC_Y_LOCAL, &textoYLocal_},
                {IDC_Z_GPS, &textoZGps_},           {IDC_Z_LOCAL, &textoZLocal_}};
  for (const Campo& campo : campos) GetDlgItemText(campo.id, *campo.texto);
}

void CDlgParesPuntos::ElegirPuntoLocal() {
  // What was typed so far stays, unchecked.
  LeerTextos();
  // The local point is one of the project's or typed: the instrument does not measure it.
  CDlgLeerPunto picker(nullptr);
  picker.DesactivarMedicion();
  picker.FijarIndicacion(ObtenerMensaje(1, 8, 130));
  // Cancelling leaves the controls as they were; only the text members have been refreshed.
  if (picker.DoModal() != IDOK) return;
  // The point passes through text with three decimals, and OnOK reads that text back. A picked X
  // of 1234.56789 shows as 1234.568 and is returned as 1234.568.
  textoXLocal_ = Formato(picker.Punto().X);
  textoYLocal_ = Formato(picker.Punto().Y);
  textoZLocal_ = Formato(picker.Punto().Z);
  // A point without a name keeps the name already typed. OK still requires one of at least one
  // character.
  if (picker.NombreResultado()[0]) textoNombreLocal_ = picker.NombreResultado();
  UpdateData(FALSE);
}

void CDlgParesPuntos::OnOK() {
  if (IsDlgButtonChecked(IDC_PLANIMETRIA) != BST_CHECKED &&
      IsDlgButtonChecked(IDC_ALTIMETRIA) != BST_CHECKED) {
    MostrarAviso(ObtenerMensaje(1, 8, 164));
    return;
  }
  // Nothing is stored until every field has passed. The GPS coordinates are not read back from
  // their rounded texts, so gps_ keeps the full precision the caller gave.
  if (!UpdateData(TRUE)) return;
  local_.X = TextoAReal(textoXLocal_);
  local_.Y = TextoAReal(textoYLocal_);
  local_.Z = TextoAReal(textoZLocal_);
  CopiarTextoAcotado(nombreGps_, sizeof nombreGps_, textoNombreGps_);
  CopiarTextoAcotado(nombreLocal_, sizeof nombreLocal_, textoNombreLocal_);
  CDlgBase::OnOK();
}

BOOL CDlgParesPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ELEGIR_LOCAL:
        ElegirPuntoLocal();
        return TRUE;
      // The dialog's own cancel button takes the same way out as the standard one.
      case IDC_CANCELAR_PAR:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
