// The longitudinal profile editor: template resources/dialogos/EdicionLongitudinal.rc.
#include "legacy/screens/DlgEdicionLongitudinal.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionLongitudinal.h"
#include "tools/NombresGuardados.h"

namespace {

// Tolerance of "unchanged" chainages and values, metres.
constexpr double TOLERANCIA_VALOR = 0.0001;

// Deletion fails (0,3,57), storing fails (0,3,59), a chainage of another record (0,3,58).
constexpr RegTipoEditor kTipoLongitudinal{
    .tipoRegistro = TIPO_FICHERO_LONGITUDINAL,
    .indiceBorrado = 57,
    .indiceGuardado = 59,
    .indiceRepetido = 58,
    .ocultarFlechas = true,
    .preguntaBorrado = "Seguro que desea\neliminar el registro?"};

}  // namespace

// Comparison in the form qsort expects. It is exact, without the tolerance that SinCambios uses,
// and leaves the text out: two records with the same chainage and value compare as equal whatever
// their texts. For example (100, 2) comes before (100, 5), and both before (120, 1).
int CompararPkValorLongitudinal(const void* a, const void* b) {
  const auto* x = static_cast<const RegPkValor*>(a);
  const auto* y = static_cast<const RegPkValor*>(b);
  if (x->pk != y->pk) return x->pk < y->pk ? -1 : 1;
  if (x->valor != y->valor) return x->valor < y->valor ? -1 : 1;
  return 0;
}

CDlgEdicionLongitudinal::CDlgEdicionLongitudinal(CWnd* padre)
    : CDlgEdicionRegistrosDe(IDD_EDICION_LONGITUDINAL, padre, kTipoLongitudinal,
                             CompararPkValorLongitudinal) {}

void CDlgEdicionLongitudinal::PrepararTitulo() {
  EstablecerTitulo(ObtenerMensaje(0, 2, 19));
}

void CDlgEdicionLongitudinal::PrepararEtiquetas() {
  // The chainage and the value are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PK, IDC_VALOR});
  SetDlgItemText(IDC_ETIQUETA_PK, ObtenerMensaje(0, 1, 93));
  SetDlgItemText(IDC_ETIQUETA_VALOR, ObtenerMensaje(0, 1, 99));
  SetDlgItemText(IDC_ETIQUETA_TEXTO, ObtenerMensaje(0, 1, 71));
}

void CDlgEdicionLongitudinal::DoDataExchange(CDataExchange* dx) {
  CDlgEdicionRegistrosDe::DoDataExchange(dx);
  DDX_Text(dx, IDC_TEXTO, texto_);
  DDX_Text(dx, IDC_VALOR, valor_);
  DDX_Text(dx, IDC_PK, pk_);
}

int CDlgEdicionLongitudinal::LlenarCeldas(RegTextosRegistro* celdas, int n) {
  return LlenarCeldasPkValor(celdas->textos, Fichero(), n);
}

// The cell order is the one LlenarCeldas produces: chainage, value, text. The two methods must
// change together.
void CDlgEdicionLongitudinal::CeldasATextos() {
  const std::string* t = Celdas().textos;
  pk_ = t[0];
  valor_ = t[1];
  texto_ = t[2];
}

void CDlgEdicionLongitudinal::TextosPorDefecto() {
  pk_ = valor_ = texto_ = "";
}

// Checks the contents of the controls themselves, so it does not depend on pk_ being up to date.
// The format of both numbers comes first and the search for a repeated chainage last.
void CDlgEdicionLongitudinal::ComprobarCampos(CDataExchange* dx, int propia) {
  ComprobarCampo(dx, IDC_PK, {.tipo = VALIDAR_REAL});
  ComprobarCampo(dx, IDC_VALOR, {.tipo = VALIDAR_REAL});
  // A rejected number must not go on to the conversion and the search below.
  if (dx->Failed()) return;
  CString texto;
  GetDlgItemText(IDC_PK, texto);
  int indice = 0;
  // A match at the record's own position is no repetition. Editing record 3 without touching its
  // chainage finds index 3 and passes; finding index 5 is refused.
  if (BuscarPkValorExacto(TextoAReal(texto), Fichero(), &indice) && indice != propia)
    RechazarClaveRepetida(dx, IDC_PK);
}

// Builds the record from the member texts, so the data exchange must have filled them before.
// Starting from an empty record leaves no remains of the one built earlier, and the text is cut to
// the room of its field.
void CDlgEdicionLongitudinal::ConstruirRegistro() {
  construido_ = RegPkValor{};
  construido_.pk = TextoAReal(pk_);
  construido_.valor = TextoAReal(valor_);
  CopiarTextoAcotado(construido_.texto, sizeof construido_.texto, texto_);
}

// Compares the record just built with the one read. The tolerance absorbs the rounding of numbers
// that went through text: 100.00005 against 100 is unchanged, 100.001 is a change. Texts that
// differ only in upper and lower case count as the same.
bool CDlgEdicionLongitudinal::SinCambios() const {
  return DentroDeTolerancia(construido_.pk, leido_.pk, TOLERANCIA_VALOR) &&
         DentroDeTolerancia(construido_.valor, leido_.valor, TOLERANCIA_VALOR) &&
         CompararSinMayusculas(construido_.texto, leido_.texto) == 0;
}

// Only when the opener left the editor on the first of several records; with a single record the
// first is already the last.
bool CDlgEdicionLongitudinal::SaltarAlUltimoAlAbrir(int cuenta) const {
  return cuenta > 1 && RegistroActual() == 0;
}

void CDlgEdicionLongitudinal::MostrarExtras() {
  // "Cancelar" leaves the new-record state.
  GetDlgItem(IDC_CANCELAR)->ShowWindow(Anadiendo() ? SW_SHOW : SW_HIDE);
}
