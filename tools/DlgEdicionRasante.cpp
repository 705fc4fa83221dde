// The vertical-alignment editor: template resources/dialogos/EdicionRasante.rc.
#include "tools/DlgEdicionRasante.h"

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionRasante.h"
#include "roadmodel/Rasante.h"
#include "tools/NombresGuardados.h"

namespace {

// Tolerance of "unchanged" values, metres.
constexpr double TOLERANCIA_VALOR = 0.0001;

constexpr RegTipoEditor kTipoRasante{.tipoRegistro = TIPO_FICHERO_RASANTE,
                                     .indiceBorrado = 72,
                                     .indiceGuardado = 74,
                                     .indiceRepetido = 73};

// The three values describe one curve: editing one recomputes the other two. Enabling, checking
// and refreshing go through this list, but OnCommand names the same three controls itself, and
// CampoAcuerdo maps them, so the three places must agree.
constexpr int kCamposAcuerdo[] = {IDC_PARAMETRO, IDC_TANGENTE, IDC_FLECHA};

CString Formato(double valor) {
  CString texto;
  texto.Format("%0.3lf", valor);
  return texto;
}

// The field of a vertex that the control shows.
double* CampoAcuerdo(RegVerticeRasante* vertice, int idControl) {
  switch (idControl) {
    case IDC_PARAMETRO:
      return &vertice->parametro;
    case IDC_TANGENTE:
      return &vertice->tangente;
    // Serves IDC_FLECHA, and would also take an id that is not a curve field, so callers pass only
    // those of kCamposAcuerdo.
    default:
      return &vertice->quintoValor;
  }
}

}  // namespace

CDlgEdicionRasante::CDlgEdicionRasante(CWnd* padre)
    : CDlgEdicionRegistrosDe(IDD_EDICION_RASANTE, padre, kTipoRasante, CompararVerticeRasante) {}

// Has to run before PrepararTitulo, which picks the parameter's label from parabolico_.
bool CDlgEdicionRasante::PuedeAbrir() {
  // The curve type names the parameter; without the configuration (its box said so) the
  // editor does not open.
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return false;
  parabolico_ = configuracion.acuerdoParabolico ? 1 : 0;
  return true;
}

void CDlgEdicionRasante::PrepararTitulo() {
  EstablecerTitulo(ObtenerMensaje(0, 2, 25));
  etiquetaParametro_ = parabolico_ ? ObtenerMensaje(0, 4, 130) : ObtenerMensaje(0, 1, 59);
}

void CDlgEdicionRasante::PrepararEtiquetas() {
  // The vertex's chainage, elevation and curve values are numbers: the keyboard's numeric
  // keys.
  MarcarCamposNumericos(this, {IDC_PK, IDC_COTA, IDC_TANGENTE, IDC_PARAMETRO, IDC_FLECHA});
  SetDlgItemText(IDC_ETIQUETA_PK, ObtenerMensaje(0, 1, 93));
  SetDlgItemText(IDC_ETIQUETA_COTA, ObtenerMensaje(0, 1, 99));
  SetDlgItemText(IDC_ETIQUETA_TANGENTE, ObtenerMensaje(0, 2, 26));
  SetDlgItemText(IDC_ETIQUETA_FLECHA, ObtenerMensaje(0, 2, 27));
}

void CDlgEdicionRasante::DoDataExchange(CDataExchange* dx) {
  CDlgEdicionRegistrosDe::DoDataExchange(dx);
  DDX_Text(dx, IDC_COTA, cota_);
  DDX_Text(dx, IDC_FLECHA, quintoValor_);
  DDX_Text(dx, IDC_PARAMETRO, parametro_);
  DDX_Text(dx, IDC_PK, pk_);
  DDX_Text(dx, IDC_TANGENTE, tangente_);
  // This label depends on the curve type, so it travels with the field texts; PrepararTitulo must
  // have set it before the first transfer to the screen.
  DDX_Text(dx, IDC_ETIQUETA_PARAMETRO, etiquetaParametro_);
}

int CDlgEdicionRasante::LlenarCeldas(RegTextosRegistro* celdas, int n) {
  return LlenarCeldasVerticeRasante(celdas->textos, Fichero(), n);
}

void CDlgEdicionRasante::CeldasATextos() {
  // Chainage, height, parameter, tangent, fifth value.
  const std::string* t = Celdas().textos;
  pk_ = t[0];
  cota_ = t[1];
  parametro_ = t[2];
  tangente_ = t[3];
  quintoValor_ = t[4];
}

void CDlgEdicionRasante::TextosPorDefecto() {
  // A new vertex is entered without a curve.
  pk_ = "";
  cota_ = "";
  // Zeros pass the check for values of 0 or more, so the vertex can be stored without touching
  // these fields.
  parametro_ = tangente_ = quintoValor_ = "0.000";
}

void CDlgEdicionRasante::ComprobarCampos(CDataExchange* dx, int propia) {
  ComprobarCampo(dx, IDC_PK, {.tipo = VALIDAR_REAL});
  ComprobarCampo(dx, IDC_COTA, {.tipo = VALIDAR_REAL});
  // Zero is allowed and means no curve value; chainage and height have no lower limit and may be
  // negative.
  for (int id : kCamposAcuerdo) ComprobarCampo(dx, id, {.tipo = VALIDAR_REAL, .minReal = 0.0});
  if (dx->Failed()) return;
  // No other vertex at the chainage.
  CString texto;
  GetDlgItemText(IDC_PK, texto);
  int indice = 0;
  // A vertex found at propia is the one being edited, so keeping its chainage is no repetition.
  if (BuscarVerticeRasanteExacto(TextoAReal(texto), Fichero(), &indice) && indice != propia)
    RechazarClaveRepetida(dx, IDC_PK);
}

void CDlgEdicionRasante::ConstruirRegistro() {
  construido_.pk = TextoAReal(pk_);
  construido_.cota = TextoAReal(cota_);
  construido_.parametro = TextoAReal(parametro_);
  construido_.tangente = TextoAReal(tangente_);
  construido_.quintoValor = TextoAReal(quintoValor_);
}

bool CDlgEdicionRasante::SinCambios() const {
  return DentroDeTolerancia(construido_.pk, leido_.pk, TOLERANCIA_VALOR) &&
         DentroDeTolerancia(construido_.cota, leido_.cota, TOLERANCIA_VALOR) &&
         DentroDeTolerancia(construido_.parametro, leido_.parametro, TOLERANCIA_VALOR) &&
         DentroDeTolerancia(construido_.tangente, leido_.tangente, TOLERANCIA_VALOR) &&
         DentroDeTolerancia(construido_.quintoValor, leido_.quintoValor, TOLERANCIA_VALOR);
}

bool CDlgEdicionRasante::SaltarAlUltimoAlAbrir(int cuenta) const {
  // Opened on a vertex the caller chose, the editor stays on it.
  return cuenta > 1 && RegistroActual() == 0 && Modo() != 3;
}

// A curve needs a vertex on each side. With 5 vertices only records 1 to 3 qualify; with 2 or
// fewer none does, and an empty file gives false too.
bool CDlgEdicionRasante::VerticeInterior() const {
  const int cuenta = ContarRegistros(Fichero());
  return !Anadiendo() && RegistroActual() > 0 && RegistroActual() < cuenta - 1;
}

void CDlgEdicionRasante::MostrarExtras() {
  const BOOL interior = VerticeInterior() ? TRUE : FALSE;
  for (int id : kCamposAcuerdo) GetDlgItem(id)->EnableWindow(interior);
}

BOOL CDlgEdicionRasante::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Setting a text from the program also raises EN_CHANGE. PoniendoTextos keeps the results
  // written by RecalcularAcuerdo from starting further calculations.
  if (HIWORD(wParam) == EN_CHANGE && !PoniendoTextos() &&
      (id == IDC_PARAMETRO || id == IDC_TANGENTE || id == IDC_FLECHA)) {
    RecalcularAcuerdo(id);
  }
  return CDlgEdicionRegistrosDe::OnCommand(wParam, lParam);
}

// Runs on each change of the text, not on saving: typing 250 tries 2, 25 and 250, and each one
// that gives a curve is stored. The calculation uses the vertices in the file, so a chainage or
// height typed but not saved has no part in it.
void CDlgEdicionRasante::RecalcularAcuerdo(int idControl) {
  if (!VerticeInterior()) return;
  // Only a value that is one: an edit being emptied or a sign being typed is no curve.
  CString texto;
  GetDlgItemText(idControl, texto);
  double valor = 0;
  if (!LeerRealTexto(texto, &valor) || valor < 0) return;
  // Every vertex of the file, however many.
  const int cuenta = ContarRegistros(Fichero());
  if (cuenta < 3) return;
  auto* tabla = static_cast<RegVerticeRasante*>(ReservarMemoria(cuenta, sizeof(RegVerticeRasante)));
  if (!tabla) return;
  const int i = RegistroActual();
  if (!LeerTablaVerticesRasante(tabla, Fichero())) {
    LiberarMemoria(tabla);
    return;
  }
  double* campo = CampoAcuerdo(&tabla[i], idControl);
  // Kept so the field can be put back if no curve results.
  const double anterior = *campo;
  *campo = valor;
  int resultado = 0;
  if (idControl == IDC_PARAMETRO) {
    resultado = CalcularAcuerdoVertical(tabla, cuenta, i);
  } else if (idControl == IDC_TANGENTE) {
    resultado = CalcularAcuerdoDesdeTangente(tabla, cuenta, i);
  } else {
    resultado = CalcularAcuerdoDesdeQuintoValor(tabla, cuenta, i);
  }
  // Copied out because campo and tabla[i] are no longer valid once the table is released.
  const RegVerticeRasante vertice = tabla[i];
  LiberarMemoria(tabla);
  if (resultado == 1) {
    if (!ReemplazarRegistro(Fichero(), TIPO_FICHERO_RASANTE, sizeof(RegVerticeRasante), i, &vertice,
                            CompararVerticeRasante)) {
      // The file and the other two values stay as they were.
      MostrarMensajeError(ObtenerMensaje(0, 3, 74));
      return;
    }
    RegVerticeRasante calculado = vertice;
    for (int id : kCamposAcuerdo) {
      // The edited field is skipped: rewriting "25" as "25.000" would disturb the user halfway
      // through typing 250.
      if (id != idControl) PonerTexto(id, Formato(*CampoAcuerdo(&calculado, id)));
    }
    return;
  }
  // Any result other than 1 returns the field to its stored value and leaves the file alone. Only
  // ACUERDO_NO_CABE is explained with a message.
  PonerTexto(idControl, Formato(anterior));
  if (resultado == ACUERDO_NO_CABE) MostrarMensajeError(ObtenerMensaje(0, 3, 77));
}
