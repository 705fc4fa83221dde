// The older station set-up with live reading.
#include "legacy/screens/DlgPosicionamiento.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "legacy/screens/EstacionesTemporales.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/PosicionamientoAntiguo.h"
#include "tools/DlgEdicionBases.h"

namespace antiguas {

namespace {

// Sets up a station for the readings file: the user gives a name, a height and a correction, and
// OK appends them as one station record. The list of bases only offers names; the coordinates are
// looked up again by name on OK. Checks come first, then the write to the file, and only after a
// successful write are the globals of the readings station replaced. Live reading runs while the
// dialog is open and is paused while the base editor is on screen.
constexpr int kLargoNombreBase = 32;
constexpr double kCorreccionMaxima = 399.9999;  // gons

}  // namespace

// The flag is cleared on construction and set at the end of OnOK, so after a cancelled dialog it
// still reads 0.
CDlgPosicionamiento::CDlgPosicionamiento(CWnd* padre)
    : CDlgBaseLectura(IDD_POSICIONAMIENTO_ANTIGUO, padre) {
  g_EstacionEstablecida = 0;
}

// OnOK appends to this path, so it must be set before the dialog is accepted. Null becomes an
// empty path.
void CDlgPosicionamiento::FijarRutaLecturas(const char* ruta) {
  std::snprintf(rutaLecturas, sizeof rutaLecturas, "%s", ruta ? ruta : "");
}

BOOL CDlgPosicionamiento::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  // The instrument height and the correction are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PA_ALTURA, IDC_PA_CORRECCION});
  IniciarLectura(IDC_PA_LECTURA);
  // The correction starts from zero at each opening, while the height starts from the current
  // instrument height.
  correccion = "0.000";
  alturaAparato.Format("%0.3lf", g_AlturaInstrumento);
  UpdateData(FALSE);
  listaBases.LimitText(kLargoNombreBase);  // the station name stops at its length as typed
  if (!CargarBases(true)) return FALSE;    // an empty list and the template's texts
  // This must come after CargarBases, because resetting a combo box also clears its edit text.
  listaBases.SetWindowText(g_NombreEstacionLecturas);
  SetWindowText(ObtenerMensaje(0, 4, 122));
  SetDlgItemText(IDC_PA_GRUPO, ObtenerMensaje(0, 4, 123));
  SetDlgItemText(IDC_PA_ETIQUETA_ALTURA, ObtenerMensaje(2, 2, 8));
  SetDlgItemText(IDC_PA_ETIQUETA_CORRECCION, ObtenerMensaje(2, 2, 19));
  SetDlgItemText(IDC_PA_ETIQUETA_BASE, ObtenerMensaje(2, 1, 6));
  return TRUE;
}

// The exchange only moves data. The checks are made in OnOK, so UpdateData does not refuse a
// half-filled form.
void CDlgPosicionamiento::DoDataExchange(CDataExchange* dx) {
  CDlgBaseLectura::DoDataExchange(dx);
  DDX_Control(dx, IDC_PA_BASE, listaBases);
  DDX_Control(dx, IDC_PA_CREAR, crear);
  DDX_Text(dx, IDC_PA_ALTURA, alturaAparato);
  DDX_Text(dx, IDC_PA_CORRECCION, correccion);
  DDX_Text(dx, IDC_PA_NOMBRE_OCULTO, nombreOculto);
}

BOOL CDlgPosicionamiento::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_PA_CREAR) {
      CrearBase();
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_PA_CANCELAR) {
      OnCancel();
      return TRUE;
    }
  }
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

// Returns 1 when the list was filled, even with no bases, and 0 otherwise. The list is emptied
// first, so a failure does not leave old names on offer. A component result of 0 is reported, with
// one text at opening and another later; other results than 1 end quietly.
int CDlgPosicionamiento::CargarBases(bool alAbrir) {
  bases.clear();
  listaBases.ResetContent();
  char rutaBases[TAM_RUTA] = "";
  const int componente = ObtenerComponenteProyecto(rutaBases, COMPONENTE_BASES, g_RutaProyecto);
  if (componente != 1) {
    if (componente == 0) MostrarMensajeError(ObtenerMensaje(2, 6, alAbrir ? 102 : 77));
    return 0;
  }
  const int cuenta = ContarRegistros(rutaBases);
  if (cuenta < 0) return 0;
  // One record more than the count, so the table has an element to point to even when the file
  // holds none. The loop below also stops at the first record without a name.
  std::vector<RegBase> tabla(static_cast<size_t>(cuenta) + 1);
  if (!LeerBasesEnTabla(tabla.data(), rutaBases)) return 0;
  for (int i = 0; i < cuenta && tabla[static_cast<size_t>(i)].nombre[0]; ++i) {
    bases.push_back(tabla[static_cast<size_t>(i)]);
    listaBases.AddString(tabla[static_cast<size_t>(i)].nombre);
  }
  return 1;
}

void CDlgPosicionamiento::CrearBase() {
  char rutaBases[TAM_RUTA] = "";
  if (ObtenerComponenteProyecto(rutaBases, COMPONENTE_BASES, g_RutaProyecto) != 1) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 77));
    return;
  }
  CString texto;
  // The typed name is saved before the editor opens, since reloading the list would wipe it.
  listaBases.GetWindowText(texto);
  PausarLectura();
  CDlgEdicionBases editor(this);
  editor.FijarFichero(rutaBases);
  editor.FijarRegistroActual(-1);
  editor.FijarModo(0);  // one new record
  const intptr_t resultado = editor.DoModal();
  // Reading resumes whatever the editor returned; otherwise a cancelled edit would leave the live
  // value frozen.
  ReanudarLectura();
  if (resultado != 0) CargarBases(false);
  listaBases.SetWindowText(texto);  // the typed name stays
}

// The order matters: each test that can refuse the entry comes before the append, because a record
// once written is not taken back. A refused entry leaves the dialog open for correction.
void CDlgPosicionamiento::OnOK() {
  UpdateData(TRUE);
  CString texto;
  listaBases.GetWindowText(texto);
  if (texto.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 103));
    return;
  }
  char nombre[kLargoNombreBase + 1];
  std::snprintf(nombre, sizeof nombre, "%.32s", static_cast<const char*>(texto));
  // The entries are checked in this order and the first bad one ends the attempt. The correction's
  // upper limit is converted to the display unit, in which the user typed it.
  const RegValidacionEdicion entradas[] = {
      {.texto = alturaAparato, .idControl = IDC_PA_ALTURA, .tipo = VALIDAR_REAL, .minReal = 0.0},
      {.texto = correccion,
       .idControl = IDC_PA_CORRECCION,
       .tipo = VALIDAR_REAL,
       .minReal = 0.0,
       .maxReal = ConvertirAnguloDesdeGon(g_UnidadAngular, kCorreccionMaxima)},
      // The whole text: a name longer than the record's is refused, never cut.
      {.texto = static_cast<const char*>(texto),
       .idControl = IDC_PA_NOMBRE_OCULTO,
       .tipo = VALIDAR_NOMBRE_FICHERO,
       .maxEntero = kLargoNombreBase},
  };
  for (const RegValidacionEdicion& entrada : entradas) {
    if (!ValidarValorEdicion(entrada)) {
      GotoDlgCtrl(GetDlgItem(entrada.idControl));
      return;
    }
  }
  // A blank, comma or tab would split the name in the station record.
  if (!ValidarNombreIntroducido(nombre)) {
    GotoDlgCtrl(GetDlgItem(IDC_PA_BASE));
    return;
  }
  // Without bases file no station could be given coordinates: refused before anything is
  // written, so that a second OK does not append the record again.
  char rutaBases[TAM_RUTA] = "";
  const int componente = ObtenerComponenteProyecto(rutaBases, COMPONENTE_BASES, g_RutaProyecto);
  if (componente != 1) {
    if (componente == 0) MostrarMensajeError(ObtenerMensaje(2, 6, 77));
    return;
  }
  double altura = 0.0, correccionPantalla = 0.0;
  LeerNumeroDecimal(alturaAparato, &altura);
  LeerNumeroDecimal(correccion, &correccionPantalla);
  g_AlturaInstrumento = altura;
  const double correccionGons = ConvertirAnguloAGon(g_UnidadAngular, correccionPantalla);
  char linea[128];
  // The record holds the correction in gons whatever the display unit. Station E1 with height 1.5
  // and a correction of 100 gons gives "S E1 1.500 100.0000" and a line end.
  std::snprintf(linea, sizeof linea, "S %s %0.3lf %0.4lf\n", nombre, altura, correccionGons);
  // Opening for append first tells a file that cannot be opened from a write that fails, each with
  // its own message. The trial handle is closed before the real append.
  FILE* prueba = platform::OpenFile(rutaLecturas, "a");
  if (!prueba) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 100));
    return;
  }
  std::fclose(prueba);
  if (!platform::AppendToFile(rutaLecturas, linea, true)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 87));
    return;
  }
  std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", nombre);
  // The flag is cleared before the lookups, so a coordinate found for the previous station does
  // not vouch for this one. The bases file is asked first and the temporary stations second. A
  // name found in neither is still accepted, but the flag stays 0 to show that it has no
  // coordinates.
  g_EstacionLecturasValida = 0;
  RegBase base;
  if (LeerBasePorNombre(&base, rutaBases, nombre, 1)) {
    g_CoordenadasEstacionLecturas = RegPunto3D{base.x, base.y, base.z};
    g_EstacionLecturasValida = 1;
  } else if (BuscarEstacionTemporal(nombre, &g_CoordenadasEstacionLecturas)) {
    g_EstacionLecturasValida = 1;
  }
  // The readings station keeps its own copy of height and correction, taken only once the record
  // is in the file, so that both agree.
  g_AlturaInstrumentoLecturas = g_AlturaInstrumento;
  g_CorreccionOrientacionLecturas = correccionGons;
  g_EstacionEstablecida = 1;
  bases.clear();
  CDlgBaseLectura::OnOK();
}

// Neither the file nor the station globals are touched here; only the loaded bases are dropped.
void CDlgPosicionamiento::OnCancel() {
  bases.clear();
  CDlgBaseLectura::OnCancel();
}

}  // namespace antiguas
