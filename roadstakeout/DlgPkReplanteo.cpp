/*
 * Runs two set-up screens for staking out by chainage, one aimed at a section code and the other
 * at an offset from the axis. Both load the axis range and the cross-section files through the
 * shared base, check the fields on OK and hand them to a stake-out screen that runs on top; the
 * set-up stays open for another run. Picking a file in the combo changes the program-wide current
 * cross-section path, which the offset screen consults again on OK. Some entries outlive the
 * dialogs in globals, written on OK and read back by CargarDatos.
 */
#include "roadstakeout/DlgPkReplanteo.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "alignment/FicheroEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "resources/dialogos/PkCodigo.h"
#include "resources/dialogos/PkDesplazamiento.h"
#include "roadstakeout/DlgReplanteoPk.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "stakeout/TextosReplanteo.h"
#include "tools/DlgComponentes.h"

// Carries the code set-up's check box from one opening to the next: CargarDatos reads it and OnOK
// stores it once the fields are valid.
int g_PedirCodigoPkCodigo = 0;

namespace {

// The first entry of the offset set-up's combo: no cross-section file. A row of dashes as
// wide as the closed list shows whole.
const char* const TEXTO_SIN_FICHERO = "- - - - - - - - - - - -";

// The offset set-up's values, kept for the program run.
struct RegValoresPkDesplazamiento {
  int conIntervalo = 1;
  int singulares = 1;
  // While this holds 1e8, CargarDatos shows the axis's first chainage instead; the first accepted
  // OK replaces it.
  double inicial = 1e8;  // none
  double intervalo = 10.0;
  double desplazamiento = 0.0;
  int pedirCodigo = 0;
};
// One record serves every instance of the offset set-up; OlvidarValores puts it back to the
// defaults above.
RegValoresPkDesplazamiento g_ValoresPkDesplazamiento;

}  // namespace

// ---- Shared ------------------------------------------------------------------------------

CString FormatoValorPk(double v) {
  // Three decimals, so 1234.5 becomes "1234.500". snprintf cuts a longer text to the buffer
  // instead of overrunning it.
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", v);
  return CString(texto);
}

// The reader's result is not looked at: if it stores nothing, the value stays 0. OnOK therefore
// calls this only after its ValidarDatos has passed.
double LeerValorPk(const CString& texto) {
  double v = 0.0;
  LeerNumeroDecimal(texto, &v);
  return v;
}

// Sets primerPk_ and ultimoPk_, which later limit the initial chainage, and shows the axis file's
// name in the given control. Group and index select the caller's own message for a file whose
// range cannot be read. On 0 the set-up cannot go on.
int CDlgPkReplanteo::CargarEje(int errorGrupo, int errorIndice, int idFichero) {
  char ruta[TAM_RUTA] = "";
  if (!ObtenerFicheroEje(ruta, 1)) return 0;
  if (!LeerRangoPkEje(ruta, &primerPk_, &ultimoPk_)) {
    MostrarMensajeError(ObtenerMensaje(2, errorGrupo, errorIndice));
    return 0;
  }
  char nombre[TAM_RUTA] = "";
  ObtenerNombreFichero(nombre, ruta);
  char linea[600];
  std::snprintf(linea, sizeof linea, "%s %s", ObtenerMensaje(3, 9, 147), nombre);
  SetDlgItemText(idFichero, linea);
  return 1;
}

int CDlgPkReplanteo::CargarFicheros() {
  return ObtenerListaTransversales(&ficheros_);
}

// primero is the combo position of the first file: 0 in the code set-up, 1 in the offset set-up,
// where the dashes entry comes first.
void CDlgPkReplanteo::LlenarCombo(CComboBox* combo, int primero, int porDefecto) {
  LlenarComboTransversales(combo, ficheros_, primero, porDefecto);
}

// The data is reloaded however the components dialog was closed, since the axis or the section
// files may have changed. This puts the reset fields back to their starting values. If the axis
// can no longer be loaded, the set-up closes.
void CDlgPkReplanteo::AbrirComponentes() {
  CDlgComponentes componentes(this);
  componentes.DoModal();
  if (!CargarDatos()) EndDialog(IDCANCEL);
}

// Gives 1 for a valid number within the limits; otherwise it returns the focus to the field and
// gives 0. SIN_LIMITE_REAL leaves an end of the range open.
int CDlgPkReplanteo::ValidarReal(int id, const CString& texto, double minimo, double maximo) {
  RegValidacionEdicion v;
  v.texto = texto;
  v.idControl = id;
  v.tipo = VALIDAR_REAL;
  v.minReal = minimo;
  v.maxReal = maximo;
  if (ValidarValorEdicion(v)) return 1;
  GetDlgItem(id)->SetFocus();
  return 0;
}

// Lets the user pick a point in the section view. The outputs are written only when it returns 1,
// so callers keep their fields otherwise. The first two buffers must hold 64 bytes and codigo 257;
// codigo may be null when the caller has no use for it.
int CDlgPkReplanteo::ElegirEnSeccion(const CString& pk, char* pkElegido, char* desplazamiento,
                                     char* codigo) {
  // The view is reached through a function pointer that may not be set; then the button has no
  // effect.
  if (!g_AbrirVistaSeccionReplanteo) return 0;
  // An empty field asks for 1e8, the same "no chainage" value that the saved record uses, rather
  // than chainage 0.
  const double pedido = pk.IsEmpty() ? 1e8 : LeerValorPk(pk);
  RegSeleccionSeccion s;
  if (!g_AbrirVistaSeccionReplanteo(pedido, false, &s) || !s.pk[0]) return 0;
  std::snprintf(pkElegido, 64, "%s", s.pk);
  std::snprintf(desplazamiento, 64, "%s", s.desplazamiento);
  if (codigo) std::snprintf(codigo, 257, "%s", s.codigo);
  return 1;
}

// ---- Chainage and code -------------------------------------------------------------------

CDlgPkCodigo::CDlgPkCodigo(CWnd* padre) : CDlgPkReplanteo(IDD_PK_CODIGO, padre) {}

BOOL CDlgPkCodigo::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // Chainages, interval and thickness are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this,
                        {IDC_PKC_INICIAL, IDC_PKC_FINAL, IDC_PKC_VALOR_INTERVALO, IDC_PKC_ESPESOR});
  if (!CargarDatos()) {
    // Closed as if cancelled once the start has ended.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  SetWindowText(ObtenerMensaje(2, 2, 52));
  const struct {
    int id, f, g, i;
  } textos[] = {{IDC_PKC_ETIQUETA_INICIAL, 2, 2, 33},
                {IDC_PKC_ETIQUETA_FINAL, 2, 2, 53},
                {IDC_PKC_ETIQUETA_CODIGO, 2, 2, 86},
                {IDC_PKC_ETIQUETA_LADO, 2, 2, 34},
                {IDC_PKC_ETIQUETA_ESPESOR, 2, 2, 54},
                {IDC_PKC_IZQUIERDO, 2, 2, 35},
                {IDC_PKC_EJE, 2, 2, 55},
                {IDC_PKC_DERECHO, 2, 2, 36},
                {IDC_PKC_INTERVALO, 2, 2, 56},
                {IDC_PKC_SINGULARES, 2, 2, 57},
                {IDC_PKC_PEDIR_CODIGO, 2, 2, 58},
                {IDC_PKC_ETIQUETA_TRANSVERSAL, 1, 1, 23}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(t.f, t.g, t.i));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgPkCodigo::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_PKC_TRANSVERSAL, combo_);
  DDX_Text(dx, IDC_PKC_INICIAL, inicial_);
  DDX_Text(dx, IDC_PKC_ESPESOR, espesor_);
  DDX_Text(dx, IDC_PKC_VALOR_INTERVALO, intervalo_);
  // The radio value counts the buttons from the left one: 0 left, 1 axis, 2 right, and -1 when
  // none is chosen. These are not the side numbers that the stake-out screen takes.
  DDX_Radio(dx, IDC_PKC_IZQUIERDO, lado_);
  DDX_Text(dx, IDC_PKC_CODIGO, codigo_);
  DDX_Check(dx, IDC_PKC_SINGULARES, singulares_);
  DDX_Check(dx, IDC_PKC_INTERVALO, conIntervalo_);
  DDX_Check(dx, IDC_PKC_VERTICES, vertices_);
  DDX_Check(dx, IDC_PKC_PEDIR_CODIGO, pedirCodigo_);
  DDX_Text(dx, IDC_PKC_FINAL, final_);
}

// Unlike the offset set-up, this one cannot work without cross sections, because the code is
// looked for in them; an empty list is refused like a failed read.
int CDlgPkCodigo::CargarDatos() {
  if (!CargarEje(8, 3, IDC_PKC_FICHERO)) return 0;
  if (!CargarFicheros() || ficheros_.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(1, 7, 164));
    return 0;
  }
  // Reading the controls first keeps what is not reset below: after a reload the typed code and
  // the vertices box come back unchanged with the final UpdateData(FALSE).
  UpdateData(TRUE);
  combo_.ResetContent();
  LlenarCombo(&combo_, 0, 0);
  lado_ = 0;
  inicial_ = FormatoValorPk(primerPk_);
  final_ = FormatoValorPk(ultimoPk_);
  intervalo_ = FormatoValorPk(10.0);
  espesor_ = "0.000";
  pedirCodigo_ = g_PedirCodigoPkCodigo;
  conIntervalo_ = 1;
  singulares_ = 1;
  UpdateData(FALSE);
  return 1;
}

// Stops at the first field refused, with the focus on it, so the user gets one message at a time.
int CDlgPkCodigo::ValidarDatos() {
  UpdateData(TRUE);
  if (!ValidarReal(IDC_PKC_INICIAL, inicial_, primerPk_, ultimoPk_)) return 0;
  // The code must pass both the text check and the search for characters barred from file names;
  // "B*1" fails on the asterisk. The validator below then shows its own message, and if it accepts
  // the text the general notice appears instead. Either way OK stops here.
  if (!TextoCampoValido(codigo_, 255, false, true) || std::strpbrk(codigo_, "\\/:*?<>|")) {
    RegValidacionEdicion v;
    v.texto = codigo_;
    v.idControl = IDC_PKC_CODIGO;
    v.tipo = VALIDAR_NOMBRE_FICHERO;
    v.minEntero = 1;
    if (ValidarValorEdicion(v)) MostrarAviso(ObtenerMensaje(2, 7, 25));
    GetDlgItem(IDC_PKC_CODIGO)->SetFocus();
    return 0;
  }
  if (!ValidarReal(IDC_PKC_ESPESOR, espesor_, SIN_LIMITE_REAL, SIN_LIMITE_REAL)) return 0;
  // The interval is checked only while its box is ticked; with the box off, OnOK passes 0.0 and
  // ignores the text.
  if (conIntervalo_ && !ValidarReal(IDC_PKC_VALOR_INTERVALO, intervalo_, 0.0, SIN_LIMITE_REAL))
    return 0;
  return 1;
}

// The base OnOK is not called, so the set-up remains open when the stake-out screen closes.
void CDlgPkCodigo::OnOK() {
  if (!ValidarDatos()) return;
  g_PedirCodigoPkCodigo = pedirCodigo_;
  // "Izq." looks left, the axis choice on the axis (side 2), "Der." or no choice right.
  const int lado = lado_ == 0 ? 0 : (lado_ == 1 ? 2 : 1);
  CDlgReplanteoPkCodigo pantalla;
  pantalla.EstablecerDatos(pedirCodigo_, LeerValorPk(inicial_), LeerValorPk(final_),
                           conIntervalo_ ? LeerValorPk(intervalo_) : 0.0, codigo_, lado,
                           LeerValorPk(espesor_), singulares_, vertices_);
  // Counted before DoModal, so the count already includes the screen while it is running.
  ++pantallasAbiertas_;
  pantalla.DoModal();
}

void CDlgPkCodigo::OnSeccion() {
  // The fields are read before the view opens; without this the UpdateData(FALSE) at the end would
  // overwrite newer typing with old member values.
  UpdateData(TRUE);
  char pk[64], desplazamiento[64], codigo[257];
  if (!ElegirEnSeccion(inicial_, pk, desplazamiento, codigo)) return;
  inicial_ = pk;
  codigo_ = codigo;
  // The sign picks the radio button: -3.5 gives 0 (left), 3.5 gives 2 (right) and 0 gives 1
  // (axis). Note that 2 means right here, whereas the side number built in OnOK uses 2 for the
  // axis.
  const double d = LeerValorPk(desplazamiento);
  // A vertex on the axis takes the axis choice (its button is not shown).
  lado_ = d < 0 ? 0 : (d > 0 ? 2 : 1);
  UpdateData(FALSE);
}

BOOL CDlgPkCodigo::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED && id == IDC_PKC_SECCION) {
    OnSeccion();
    return TRUE;
  }
  if (codigo == BN_CLICKED && id == IDC_PKC_COMPONENTES) {
    AbrirComponentes();
    return TRUE;
  }
  if (codigo == BN_CLICKED && id == IDC_PKC_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  if (codigo == CBN_SELCHANGE && id == IDC_PKC_TRANSVERSAL) {
    // Here combo entry i is file i, with no entry in front; the offset set-up has to subtract one.
    const int i = combo_.GetCurSel();
    if (i >= 0 && i < ficheros_.ObtenerNumElementos())
      FijarRutaTransversalActual(ficheros_.ObtenerElemento(i)->texto);
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// ---- Chainage and offset -----------------------------------------------------------------

CDlgPkDesplazamiento::CDlgPkDesplazamiento(CWnd* padre)
    : CDlgPkReplanteo(IDD_PK_DESPLAZAMIENTO, padre) {}

// Assigning an empty record restores the member defaults: both boxes ticked, interval 10 and no
// stored initial chainage.
void CDlgPkDesplazamiento::OlvidarValores() {
  g_ValoresPkDesplazamiento = {};
}

BOOL CDlgPkDesplazamiento::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // Chainages, offset, interval and thickness are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PKD_INICIAL, IDC_PKD_FINAL, IDC_PKD_DESPLAZAMIENTO,
                               IDC_PKD_VALOR_INTERVALO, IDC_PKD_ESPESOR});
  if (!CargarDatos()) {
    // Closed as if cancelled once the start has ended.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  SetWindowText(ObtenerMensaje(2, 2, 59));
  const struct {
    int id, f, g, i;
  } textos[] = {{IDC_PKD_ETIQUETA_INICIAL, 2, 2, 33}, {IDC_PKD_ETIQUETA_DESPLAZAMIENTO, 2, 2, 61},
                {IDC_PKD_ETIQUETA_ESPESOR, 2, 2, 54}, {IDC_PKD_INTERVALO, 2, 2, 56},
                {IDC_PKD_SINGULARES, 2, 2, 57},       {IDC_PKD_PEDIR_CODIGO, 2, 2, 58},
                {IDC_PKD_CANCELAR, 0, 1, 35},         {IDC_PKD_ETIQUETA_TRANSVERSAL, 1, 1, 23}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(t.f, t.g, t.i));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgPkDesplazamiento::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_PKD_TRANSVERSAL, combo_);
  DDX_Text(dx, IDC_PKD_DESPLAZAMIENTO, desplazamiento_);
  DDX_Text(dx, IDC_PKD_VALOR_INTERVALO, intervalo_);
  DDX_Text(dx, IDC_PKD_INICIAL, inicial_);
  DDX_Check(dx, IDC_PKD_INTERVALO, conIntervalo_);
  DDX_Check(dx, IDC_PKD_SINGULARES, singulares_);
  DDX_Check(dx, IDC_PKD_VERTICES, vertices_);
  DDX_Text(dx, IDC_PKD_FINAL, final_);
  DDX_Text(dx, IDC_PKD_ESPESOR, espesor_);
  DDX_Check(dx, IDC_PKD_PEDIR_CODIGO, pedirCodigo_);
}

// Only a missing or unreadable axis fails. Without cross-section files the set-up still works by
// offset, with the combo and the section button disabled.
int CDlgPkDesplazamiento::CargarDatos() {
  if (!CargarEje(7, 92, IDC_PKD_FICHERO)) return 0;
  // The vertices box is the one entry not assigned below, so it has to be read here to survive a
  // reload.
  UpdateData(TRUE);
  const int hayFicheros = CargarFicheros() && ficheros_.ObtenerNumElementos() > 0;
  combo_.ResetContent();
  if (hayFicheros) {
    combo_.AddString(TEXTO_SIN_FICHERO);
    LlenarCombo(&combo_, 1, 0);
  } else {
    // Drops whatever a failed listing may have left, so that the files held agree with the empty
    // combo.
    ficheros_.FijarNumElementos(0);
  }
  GetDlgItem(IDC_PKD_TRANSVERSAL)->EnableWindow(hayFicheros ? TRUE : FALSE);
  // Entry 0 is the dashes, so the section view is offered only when a real file is selected.
  GetDlgItem(IDC_PKD_SECCION)->EnableWindow(hayFicheros && combo_.GetCurSel() > 0 ? TRUE : FALSE);
  char ruta[TAM_RUTA] = "";
  // Only the presence of a vertical alignment matters here; the path is not used. The thickness
  // field is enabled when there is a vertical alignment or a cross-section file to give an
  // elevation.
  const bool conRasante = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto) == 1;
  GetDlgItem(IDC_PKD_ESPESOR)->EnableWindow(conRasante || hayFicheros ? TRUE : FALSE);
  const RegValoresPkDesplazamiento& v = g_ValoresPkDesplazamiento;
  // The initial chainage returns as last accepted, or as the axis's start if none was. The final
  // chainage and the thickness are not kept: they begin at the axis's end and at zero each time.
  inicial_ = FormatoValorPk(v.inicial != 1e8 ? v.inicial : primerPk_);
  final_ = FormatoValorPk(ultimoPk_);
  intervalo_ = FormatoValorPk(v.intervalo);
  desplazamiento_ = FormatoValorPk(v.desplazamiento);
  pedirCodigo_ = v.pedirCodigo;
  conIntervalo_ = v.conIntervalo;
  singulares_ = v.singulares;
  espesor_ = "0.000";
  UpdateData(FALSE);
  return 1;
}

int CDlgPkDesplazamiento::ValidarDatos() {
  UpdateData(TRUE);
  if (!ValidarReal(IDC_PKD_INICIAL, inicial_, primerPk_, ultimoPk_)) return 0;
  if (!ValidarReal(IDC_PKD_DESPLAZAMIENTO, desplazamiento_, SIN_LIMITE_REAL, SIN_LIMITE_REAL))
    return 0;
  if (!ValidarReal(IDC_PKD_ESPESOR, espesor_, SIN_LIMITE_REAL, SIN_LIMITE_REAL)) return 0;
  if (conIntervalo_ && !ValidarReal(IDC_PKD_VALOR_INTERVALO, intervalo_, 0.0, SIN_LIMITE_REAL))
    return 0;
  return 1;
}

// Values are stored after validation and before the stake-out screen runs, so they are kept
// however that screen ends. As in the code set-up, the dialog stays open.
void CDlgPkDesplazamiento::OnOK() {
  if (!ValidarDatos()) return;
  RegValoresPkDesplazamiento& v = g_ValoresPkDesplazamiento;
  v.conIntervalo = conIntervalo_;
  v.singulares = singulares_;
  v.inicial = LeerValorPk(inicial_);
  // With the box off the old interval is kept: a stored 20 comes back at the next opening,
  // although this run gets 0.0.
  if (conIntervalo_) v.intervalo = LeerValorPk(intervalo_);
  v.desplazamiento = LeerValorPk(desplazamiento_);
  v.pedirCodigo = pedirCodigo_;
  // The dashes entry means no cross sections, whatever file was current before.
  const int conSecciones = combo_.GetCurSel() > 0 && ExisteFichero(g_RutaTransversalActual);
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(pedirCodigo_, v.inicial, LeerValorPk(final_),
                           conIntervalo_ ? v.intervalo : 0.0, v.desplazamiento,
                           LeerValorPk(espesor_), singulares_, vertices_, conSecciones);
  ++pantallasAbiertas_;
  pantalla.DoModal();
}

void CDlgPkDesplazamiento::OnSeccion() {
  UpdateData(TRUE);
  char pk[64], desplazamiento[64];
  // There is no code field in this set-up, so the picked code is not requested.
  if (!ElegirEnSeccion(inicial_, pk, desplazamiento, nullptr)) return;
  inicial_ = pk;
  desplazamiento_ = desplazamiento;
  UpdateData(FALSE);
}

void CDlgPkDesplazamiento::OnCambioFichero() {
  const int i = combo_.GetCurSel();
  // Valid file entries run from 1 to the number of files. The dashes (0) or no selection (-1) just
  // disable the section button and leave the current path alone, which is why OnOK tests the combo
  // as well as the path.
  if (i <= 0 || i > ficheros_.ObtenerNumElementos()) {
    GetDlgItem(IDC_PKD_SECCION)->EnableWindow(FALSE);
    return;
  }
  // The dashes entry shifts the files by one: combo entry 3 is element 2 of ficheros_.
  FijarRutaTransversalActual(ficheros_.ObtenerElemento(i - 1)->texto);
  GetDlgItem(IDC_PKD_SECCION)->EnableWindow(TRUE);
}

BOOL CDlgPkDesplazamiento::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED && id == IDC_PKD_SECCION) {
    OnSeccion();
    return TRUE;
  }
  if (codigo == BN_CLICKED && id == IDC_PKD_COMPONENTES) {
    AbrirComponentes();
    return TRUE;
  }
  // The dialog's own cancel button has its own identifier, so it is turned into OnCancel here.
  if (codigo == BN_CLICKED && id == IDC_PKD_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  if (codigo == CBN_SELCHANGE && id == IDC_PKD_TRANSVERSAL) {
    OnCambioFichero();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
