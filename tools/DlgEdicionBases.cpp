// The bases editor: template resources/dialogos/EdicionBases.rc.
#include "tools/DlgEdicionBases.h"

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionBases.h"
#include "tools/ComprobacionesCampos.h"
#include "tools/EscalaUtm.h"
#include "tools/NombresGuardados.h"

namespace {

// Tolerances of "unchanged": coordinates in metres, the scale factor.
constexpr double TOLERANCIA_COORDENADA = 0.0001;
// Ten units of the seventh decimal, the last one the editor writes for a factor: 0.9996000 and
// 0.9996004 count as the same scale.
constexpr double TOLERANCIA_ESCALA = 0.000001;

// The record type here and the one CalcularEscala passes to ReemplazarRegistro must agree, since
// both write the same file.
constexpr RegTipoEditor kTipoBases{.tipoRegistro = TIPO_FICHERO_BASES,
                                   .indiceBorrado = 39,
                                   .indiceGuardado = 41,
                                   .indiceRepetido = 40};

}  // namespace

// CompararNombresBase gives the base class the name order of the file. CalcularEscala passes the
// same function, so both ways of writing keep one order.
CDlgEdicionBases::CDlgEdicionBases(CWnd* padre)
    : CDlgEdicionRegistrosDe(IDD_EDICION_BASES, padre, kTipoBases, CompararNombresBase) {}

void CDlgEdicionBases::PrepararTitulo() {
  EstablecerTitulo(ObtenerMensaje(0, 2, 15));
}

void CDlgEdicionBases::PrepararEtiquetas() {
  // The coordinates and the scale are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_X, IDC_Y, IDC_Z, IDC_ESCALA});
  SetWindowText(ObtenerMensaje(0, 2, 15));
  SetDlgItemText(IDC_ETIQUETA_BASE, ObtenerMensaje(0, 1, 82));
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 71));
  SetDlgItemText(IDC_ETIQUETA_ESCALA, ObtenerMensaje(0, 1, 83));
  SetDlgItemText(IDC_UTM, ObtenerMensaje(0, 2, 16));
  SetDlgItemText(IDC_CANCELAR, ObtenerMensaje(0, 1, 66));
}

// Texts only move here; what they may hold is decided in ComprobarCampos.
void CDlgEdicionBases::DoDataExchange(CDataExchange* dx) {
  CDlgEdicionRegistrosDe::DoDataExchange(dx);
  DDX_Text(dx, IDC_NOMBRE_BASE, nombre_);
  DDX_Text(dx, IDC_CODIGO, codigo_);
  DDX_Text(dx, IDC_ESCALA, escala_);
  DDX_Text(dx, IDC_X, x_);
  DDX_Text(dx, IDC_Y, y_);
  DDX_Text(dx, IDC_Z, z_);
}

int CDlgEdicionBases::LlenarCeldas(RegTextosRegistro* celdas, int n) {
  return LlenarCeldasBase(celdas->textos, Fichero(), n);
}

// The indices follow the order in which LlenarCeldasBase fills the cells. codigo_ takes the
// description, and ConstruirRegistro writes it back to descripcion, not to a code field.
void CDlgEdicionBases::CeldasATextos() {
  // Name, X, Y, Z, scale factor, description.
  const std::string* t = Celdas().textos;
  nombre_ = t[0];
  x_ = t[1];
  y_ = t[2];
  z_ = t[3];
  escala_ = t[4];
  codigo_ = t[5];
}

void CDlgEdicionBases::TextosPorDefecto() {
  nombre_ = "";
  codigo_ = "";
  escala_ = "1.0000000";
  x_ = y_ = z_ = "0.000";
}

// Works on the texts in the controls, not on the members. propia is the index of the record being
// edited: finding the name there is no repetition, so a base can be stored again under its own
// name.
void CDlgEdicionBases::ComprobarCampos(CDataExchange* dx, int propia) {
  ComprobarCampo(dx, IDC_NOMBRE_BASE,
                 {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1, .maxEntero = MAX_NOMBRE_BASE});
  // The bases file separates its fields by blanks and commas: no comma in a name.
  ComprobarNombreGuardado(dx, IDC_NOMBRE_BASE, MAX_NOMBRE_BASE);
  for (int id : {IDC_X, IDC_Y, IDC_Z}) ComprobarCampo(dx, id, {.tipo = VALIDAR_REAL});
  ComprobarCampo(dx, IDC_ESCALA,
                 {.tipo = VALIDAR_REAL, .minReal = ESCALA_MINIMA, .maxReal = ESCALA_MAXIMA});
  ComprobarCampo(dx, IDC_CODIGO, {.tipo = VALIDAR_NOMBRE_FICHERO, .maxEntero = MAX_CODIGO});
  // The search below needs a name that has passed the checks, and a field already refused should
  // not get a second refusal.
  if (dx->Failed()) return;
  // The name as it is stored must not be another base's.
  CString texto;
  GetDlgItemText(IDC_NOMBRE_BASE, texto);
  char nombre[MAX_NOMBRE_BASE + 1];
  // Prepared as ConstruirRegistro will do it, so the search compares stored forms: with "B_1" in
  // the file, a typed "B 1" becomes "B_1" and is refused.
  PrepararNombreGuardado(nombre, sizeof nombre, texto);
  int indice = 0;
  if (BuscarIndiceBase(nombre, Fichero(), &indice) && indice != propia)
    RechazarClaveRepetida(dx, IDC_NOMBRE_BASE);
}

// Reads the members, so the texts must have been transferred from the controls before this runs.
void CDlgEdicionBases::ConstruirRegistro() {
  // construido_ is reused from one store to the next; starting afresh keeps values of the previous
  // base out of the fields not set below.
  InicializarRegBase(&construido_);
  PrepararNombreGuardado(construido_.nombre, MAX_NOMBRE_BASE + 1, nombre_);
  construido_.x = TextoAReal(x_);
  construido_.y = TextoAReal(y_);
  construido_.z = TextoAReal(z_);
  construido_.factorEscala = TextoAReal(escala_);
  CopiarTextoAcotado(construido_.descripcion, sizeof construido_.descripcion, codigo_);
}

// Numbers that have been through text are compared with a tolerance: 250.12304 against 250.123 is
// no change, 250.124 is one.
bool CDlgEdicionBases::SinCambios() const {
  return TextosIguales(construido_.nombre, leido_.nombre) &&
         DentroDeTolerancia(construido_.x, leido_.x, TOLERANCIA_COORDENADA) &&
         DentroDeTolerancia(construido_.y, leido_.y, TOLERANCIA_COORDENADA) &&
         DentroDeTolerancia(construido_.z, leido_.z, TOLERANCIA_COORDENADA) &&
         DentroDeTolerancia(construido_.factorEscala, leido_.factorEscala, TOLERANCIA_ESCALA) &&
         TextosIguales(construido_.descripcion, leido_.descripcion);
}

int CDlgEdicionBases::AlmacenarCambio() {
  // The old base gives way to the new one in name order.
  if (!CDlgEdicionRegistrosDe::AlmacenarCambio()) return 0;
  // Set only after the file took the base: TrasAlmacenar works from this copy, and a failed store
  // leaves the earlier one.
  almacenado_ = construido_;
  return 1;
}

int CDlgEdicionBases::InsertarNuevo() {
  if (!CDlgEdicionRegistrosDe::InsertarNuevo()) return 0;
  almacenado_ = construido_;
  return 1;
}

// When nothing was stored, almacenado_ may still hold an earlier base or none, so the station is
// refreshed from the record read. The recalculation is offered only when the outcome is other than
// SinCambios.
void CDlgEdicionBases::TrasAlmacenar(Almacenado como) {
  if (como != Almacenado::SinCambios) RecalcularPuntosDeBase(almacenado_);
  if (como == Almacenado::SinCambios) ActualizarEstacion(leido_);
  if (como == Almacenado::Cambiado || como == Almacenado::Nuevo) ActualizarEstacion(almacenado_);
}

// calculados carries the outcome to the messages: -2 when the project gives no readings file,
// another negative when the points were not rewritten, otherwise success, which includes 0 points.
void CDlgEdicionBases::RecalcularPuntosDeBase(const RegBase& base) {
  if (!MostrarPregunta(ObtenerMensaje(0, 4, 128))) return;
  int calculados = 0;
  {
    // The inner block ends the wait cursor before a message box opens.
    CWaitCursor espera;
    char puntos[TAM_RUTA] = "";
    char libro[TAM_RUTA] = "";
    ObtenerComponenteProyecto(puntos, COMPONENTE_PUNTOS, g_RutaProyecto);
    if (ObtenerComponenteProyecto(libro, COMPONENTE_LECTURAS, g_RutaProyecto) != 1) {
      calculados = -2;
    } else {
      CVectorBloques<RegLectura> lecturas(128);
      LeerListaLecturas(&lecturas, libro);
      calculados = RecalcularPuntosDeEstacion(&base, &lecturas, puntos);
    }
  }
  if (calculados == -2) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 44));
  } else if (calculados < 0) {
    // The points file could not be rewritten; it is as it was.
    MostrarMensajeError(ObtenerMensaje(0, 5, 59));
  } else {
    MostrarInformacion(ObtenerMensaje(0, 4, 69));
  }
}

// An empty station name means there is no station to update, and is ruled out before comparing. A
// base renamed from "A" to "B" leaves station "A" with the coordinates it had, because the new
// name no longer matches.
void CDlgEdicionBases::ActualizarEstacion(const RegBase& base) {
  if (!g_NombreEstacion[0] || !TextosIguales(base.nombre, g_NombreEstacion)) return;
  g_CoordenadasEstacion = RegPunto3D{base.x, base.y, base.z};
  g_CoordenadasEstacionLecturas = g_CoordenadasEstacion;
  g_EstacionOrientada = 1;
  g_EstacionLecturasValida = 1;
}

void CDlgEdicionBases::MostrarExtras() {
  CWnd* utm = GetDlgItem(IDC_UTM);
  utm->ShowWindow(Modo() == 0 ? SW_HIDE : SW_SHOW);
  // CalcularEscala writes to the current record, which a base still being added does not have.
  utm->EnableWindow(Anadiendo() ? FALSE : TRUE);
}

BOOL CDlgEdicionBases::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_UTM && HIWORD(wParam) == BN_CLICKED) CalcularEscala();
  return CDlgEdicionRegistrosDe::OnCommand(wParam, lParam);
}

// Stores at once, without waiting for the editor's own save. Only X, Y and the factor change: a
// name, Z or description typed but not yet saved stays out of the file.
void CDlgEdicionBases::CalcularEscala() {
  // X and Y must be given and be numbers before anything is read or stored.
  CDataExchange dx(this, TRUE);
  ComprobarNoVacio(&dx, IDC_X, ObtenerMensaje(0, 3, 45));
  ComprobarNoVacio(&dx, IDC_Y, ObtenerMensaje(0, 3, 46));
  for (int id : {IDC_X, IDC_Y}) ComprobarCampo(&dx, id, {.tipo = VALIDAR_REAL});
  // The record is read again after the checks, so leido_ holds the base as it is in the file
  // before three of its fields are replaced.
  if (dx.Failed() || !LeerRegistroActual()) return;
  CString x, y;
  GetDlgItemText(IDC_X, x);
  GetDlgItemText(IDC_Y, y);
  double k = 0;
  if (!CalcularEscalaUtm(this, ObtenerMensaje(0, 6, 36), TextoAReal(x), TextoAReal(y), 47, 48, &k))
    return;
  // The base as in the file, with the typed X and Y and the new factor.
  leido_.x = TextoAReal(x);
  leido_.y = TextoAReal(y);
  leido_.factorEscala = k;
  // The record keeps k in full and the screen shows it rounded: 0.99960004 appears as 0.9996000.
  // The difference is far below TOLERANCIA_ESCALA, so a later save does not take the rounding for
  // a change.
  escala_.Format("%0.7lf", k);
  SetDlgItemText(IDC_ESCALA, escala_);
  // The name is the one just read, so the base keeps its place in the name order.
  if (!ReemplazarRegistro(Fichero(), TIPO_FICHERO_BASES, sizeof(RegBase), RegistroActual(), &leido_,
                          CompararNombresBase)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 49));
  }
}
