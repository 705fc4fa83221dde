// The superelevation editor: template resources/dialogos/EdicionPeraltes.rc.
#include "legacy/screens/DlgEdicionPeraltes.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionPeraltes.h"
#include "tools/NombresGuardados.h"

namespace {

// Tolerance of an "unchanged" chainage, metres.
constexpr double TOLERANCIA_PK = 0.0001;
// Bounds of a cross-fall, per cent.
constexpr double PERALTE_MAXIMO = 100.0;
// Characters kept of a cross-fall text.
constexpr int MAX_TEXTO_PERALTE = 10;

// Deletion fails (0,3,62), storing fails (0,3,64), a chainage of another record (0,3,63).
constexpr RegTipoEditor kTipoPeraltes{.tipoRegistro = TIPO_FICHERO_PERALTES,
                                      .indiceBorrado = 62,
                                      .indiceGuardado = 64,
                                      .indiceRepetido = 63,
                                      .ocultarFlechas = true};

// Looks at the first character only; an empty text gives false.
bool EmpiezaPorB(const char* texto) {
  return texto[0] == 'B' || texto[0] == 'b';
}

// Two cross-fall texts alike: the crown in any spelling, or the same text without case.
bool MismoPeralte(const char* a, const char* b) {
  // Any text starting with B counts as the crown, as does whatever EsPeralteBombeo accepts.
  const bool bombeoA = EsPeralteBombeo(a) || EmpiezaPorB(a);
  const bool bombeoB = EsPeralteBombeo(b) || EmpiezaPorB(b);
  // Once one side is the crown, the texts are alike only if both are: "B" and "b" match, "B" and
  // "2.000" do not. Without a crown the texts are compared as written, so "2.0" and "2.000"
  // differ.
  if (bombeoA || bombeoB) return bombeoA == bombeoB;
  return CompararSinMayusculas(a, b) == 0;
}

}  // namespace

CDlgEdicionPeraltes::CDlgEdicionPeraltes(CWnd* padre)
    : CDlgEdicionRegistrosDe(IDD_EDICION_PERALTES, padre, kTipoPeraltes, CompararPeralte) {}

void CDlgEdicionPeraltes::PrepararTitulo() {
  EstablecerTitulo(ObtenerMensaje(0, 2, 20));
}

void CDlgEdicionPeraltes::PrepararEtiquetas() {
  // The chainage and the two cross falls are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PK, IDC_IZQUIERDO, IDC_DERECHO});
  SetDlgItemText(IDC_ETIQUETA_PK, ObtenerMensaje(0, 1, 93));
  SetDlgItemText(IDC_ETIQUETA_IZQUIERDO, ObtenerMensaje(0, 2, 21));
  SetDlgItemText(IDC_ETIQUETA_DERECHO, ObtenerMensaje(0, 2, 22));
  SetDlgItemText(IDC_BOMBEO, ObtenerMensaje(0, 2, 23));
}

void CDlgEdicionPeraltes::DoDataExchange(CDataExchange* dx) {
  CDlgEdicionRegistrosDe::DoDataExchange(dx);
  DDX_Text(dx, IDC_DERECHO, derecho_);
  DDX_Text(dx, IDC_IZQUIERDO, izquierdo_);
  DDX_Text(dx, IDC_PK, pk_);
}

int CDlgEdicionPeraltes::LlenarCeldas(RegTextosRegistro* celdas, int n) {
  return LlenarCeldasPeralte(celdas->textos, Fichero(), n);
}

// Same cell order as LlenarCeldas delivers: chainage, left, right.
void CDlgEdicionPeraltes::CeldasATextos() {
  const std::string* t = Celdas().textos;
  pk_ = t[0];
  izquierdo_ = t[1];
  derecho_ = t[2];
}

// A new record starts with level cross falls but no chainage, which the user has to enter.
void CDlgEdicionPeraltes::TextosPorDefecto() {
  pk_ = "";
  izquierdo_ = derecho_ = "0.000";
}

// The order matters: the chainage's format, then its repetition, then the crown, and only at the
// end the cross falls as numbers, because a crown text is not a number.
void CDlgEdicionPeraltes::ComprobarCampos(CDataExchange* dx, int propia) {
  ComprobarCampo(dx, IDC_PK, {.tipo = VALIDAR_REAL});
  if (dx->Failed()) return;
  CString pk, izquierdo, derecho;
  GetDlgItemText(IDC_PK, pk);
  GetDlgItemText(IDC_IZQUIERDO, izquierdo);
  GetDlgItemText(IDC_DERECHO, derecho);
  int indice = 0;
  // The record's own position is exempt, so an edit that keeps the chainage is not refused as a
  // repetition.
  if (BuscarPeralteExacto(TextoAReal(pk), Fichero(), &indice) && indice != propia) {
    RechazarClaveRepetida(dx, IDC_PK);
    return;
  }
  // The crown on one side is the crown on both.
  if (EmpiezaPorB(derecho) || EmpiezaPorB(izquierdo)) {
    // Both fields are rewritten even if only one held the crown: "b" on the left and "2.000" on
    // the right become "B" and "B". The return then skips the numeric checks, which a "B" would
    // not pass.
    PonerTexto(IDC_IZQUIERDO, "B");
    PonerTexto(IDC_DERECHO, "B");
    return;
  }
  // Each side is checked on its own and may be anything from -100 to 100; they need not agree in
  // sign or size.
  ComprobarCampo(dx, IDC_IZQUIERDO,
                 {.tipo = VALIDAR_REAL, .minReal = -PERALTE_MAXIMO, .maxReal = PERALTE_MAXIMO});
  ComprobarCampo(dx, IDC_DERECHO,
                 {.tipo = VALIDAR_REAL, .minReal = -PERALTE_MAXIMO, .maxReal = PERALTE_MAXIMO});
}

// The cross falls stay texts in the record because they hold either a number or the crown mark.
// Each is cut to 10 characters plus the terminator, so both fields need at least 11 bytes.
void CDlgEdicionPeraltes::ConstruirRegistro() {
  construido_ = RegPeralte{};
  construido_.pk = TextoAReal(pk_);
  CopiarTextoAcotado(construido_.izquierdo, MAX_TEXTO_PERALTE + 1, izquierdo_);
  CopiarTextoAcotado(construido_.derecho, MAX_TEXTO_PERALTE + 1, derecho_);
}

// The chainage is compared with a tolerance, the sides through MismoPeralte, so a different
// spelling of the crown alone is no change.
bool CDlgEdicionPeraltes::SinCambios() const {
  return DentroDeTolerancia(construido_.pk, leido_.pk, TOLERANCIA_PK) &&
         MismoPeralte(construido_.izquierdo, leido_.izquierdo) &&
         MismoPeralte(construido_.derecho, leido_.derecho);
}

// Applies when the editor opens on the first of several records; a single record needs no jump.
bool CDlgEdicionPeraltes::SaltarAlUltimoAlAbrir(int cuenta) const {
  return cuenta > 1 && RegistroActual() == 0;
}

void CDlgEdicionPeraltes::MostrarExtras() {
  // "Cancelar" serves only to leave the adding of a record, so it is hidden while existing ones
  // are shown.
  GetDlgItem(IDC_CANCELAR)->ShowWindow(Anadiendo() ? SW_SHOW : SW_HIDE);
}

// Fills the controls only; nothing is stored here. The chainage typed so far is kept and rewritten
// with three decimals, so 1234.5 becomes "1234.500".
void CDlgEdicionPeraltes::PonerBombeo() {
  CString pk;
  GetDlgItemText(IDC_PK, pk);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", TextoAReal(pk));
  PonerTexto(IDC_PK, texto);
  PonerTexto(IDC_IZQUIERDO, "B");
  PonerTexto(IDC_DERECHO, "B");
}

BOOL CDlgEdicionPeraltes::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The click still goes on to the base class, which by then finds the crown already in the
  // fields.
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_BOMBEO) PonerBombeo();
  return CDlgEdicionRegistrosDe::OnCommand(wParam, lParam);
}
