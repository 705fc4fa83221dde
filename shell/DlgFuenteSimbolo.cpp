/*
 * Lets the user pick one character of a TrueType font and hands the pair back as two texts. The
 * members fuente_ and caracter_ hold the choice while the screen runs: FijarFuente and
 * FijarCaracter preset them, and the combo and list handlers change them at once, before any OK. A
 * font change goes through RellenarCaracteres, which stores the font and refills the list, and
 * then MostrarMuestra, which draws with the stored font, so the two must run in that order. The
 * no-symbol entry is recognised by its catalogue text, not by its position.
 */
#include "shell/DlgFuenteSimbolo.h"

#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "resources/dialogos/FuenteSimbolo.h"

namespace {

// Texts of the two fields: at most 255 characters, as their 256-byte fields held.
constexpr int MAX_TEXTO_CAMPO = 255;
// The character list's font height (pixels) and the controls' places (client pixels).
constexpr int ALTO_LETRA_LISTA = 24;
// For a drop-down combo the height covers the opened list, so these 120 pixels overlap the
// character list only while it is dropped.
constexpr RECT RECT_COMBO{4, 25, 236, 145};
constexpr RECT RECT_LISTA{4, 50, 130, 316};
constexpr RECT RECT_MUESTRA{136, 50, 236, 110};

// Null becomes an empty text, and a text of 300 characters keeps its first 255.
CString Acotado(const char* texto) {
  CString copia(texto ? texto : "");
  if (copia.GetLength() > MAX_TEXTO_CAMPO) copia = copia.Left(MAX_TEXTO_CAMPO);
  return copia;
}

}  // namespace

CDlgFuenteSimbolo::CDlgFuenteSimbolo(CWnd* padre) : CDlgBase(IDD_FUENTE_SIMBOLO, padre) {}

CDlgFuenteSimbolo::~CDlgFuenteSimbolo() = default;

void CDlgFuenteSimbolo::FijarFuente(const char* fuente) {
  fuente_ = Acotado(fuente);
}

void CDlgFuenteSimbolo::FijarCaracter(const char* caracter) {
  caracter_ = Acotado(caracter);
}

// The text must be the same catalogue message that OnInitDialog adds to the combo; a null name
// counts as empty.
bool CDlgFuenteSimbolo::EsSinSimbolo(const char* fuente) {
  return CompararSinMayusculas(fuente ? fuente : "", ObtenerMensaje(0, 6, 144)) == 0;
}

BOOL CDlgFuenteSimbolo::OnInitDialog() {
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 10, 22));
  CDlgBase::OnInitDialog();
  CrearControles();
  // The TrueType families of the screen, each selecting the first entry, then no symbol.
  CClientDC dc(this);
  // A null family name makes the system call AnadirFamilia once per family, before this call
  // returns, so the combo has to exist already.
  EnumFontFamilies(dc.GetSafeHdc(), nullptr, &CDlgFuenteSimbolo::AnadirFamilia,
                   reinterpret_cast<LPARAM>(this));
  // The combo is created without CBS_SORT, so adding this entry after the enumeration keeps it
  // last.
  fuentes_.AddString(ObtenerMensaje(0, 6, 144));
  // The search starts at the top and ignores case. The no-symbol text is found like a font name,
  // and then the list and the preview stay empty.
  const int preset = fuentes_.FindStringExact(-1, fuente_);
  if (preset >= 0 && !fuente_.IsEmpty()) {
    fuentes_.SetCurSel(preset);
    RellenarCaracteres(fuente_);
    MostrarMuestra(caracter_);
  } else {
    // A preset font that is not installed: the first one, previewed with "A".
    CString primera;
    fuentes_.GetLBText(0, primera);
    RellenarCaracteres(primera);
    MostrarMuestra("A");
  }
  return TRUE;
}

// Static because the system calls it as a plain function; contexto brings back the screen passed
// to EnumFontFamilies.
int CDlgFuenteSimbolo::AnadirFamilia(const ENUMLOGFONT* fuente, const NEWTEXTMETRIC*, DWORD tipo,
                                     LPARAM contexto) {
  auto* pantalla = reinterpret_cast<CDlgFuenteSimbolo*>(contexto);
  const char* nombre = fuente->elfLogFont.lfFaceName;
  // Vertical variants of the system begin with the at sign.
  if ((tipo & TRUETYPE_FONTTYPE) && nombre[0] != '@') pantalla->fuentes_.AddString(nombre);
  pantalla->fuentes_.SetCurSel(0);
  // A nonzero result continues the enumeration; 0 would stop it at this family.
  return 1;
}

void CDlgFuenteSimbolo::CrearControles() {
  fuentes_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, RECT_COMBO,
                  this, IDC_COMBO_FUENTES);
  caracteres_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                         LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                     RECT_LISTA, this, IDC_LISTA_CARACTERES);
  // The column takes 106 of the list's 126 pixels, leaving 20 free beside it.
  caracteres_.InsertColumn(0, "", LVCFMT_LEFT, RECT_LISTA.right - RECT_LISTA.left - 20);
  muestra_.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, RECT_MUESTRA, this,
                  IDC_MUESTRA_SIMBOLO);
  AplicarFuente(IDC_COMBO_FUENTES);
}

void CDlgFuenteSimbolo::RellenarCaracteres(const char* fuente) {
  // Acotado copies the text before the assignment, so the argument may be fuente_ itself, as in
  // OnInitDialog.
  fuente_ = Acotado(fuente);
  caracteres_.DeleteAllItems();
  if (EsSinSimbolo(fuente_)) return;
  // Row 0 stays selected when caracter_ is empty or outside the offered range, such as "z".
  int elegido = 0;
  for (int codigo = PRIMER_CARACTER_SIMBOLO; codigo <= ULTIMO_CARACTER_SIMBOLO; ++codigo) {
    const char texto[2] = {static_cast<char>(codigo), '\0'};
    // Rows follow the codes: "A" (65) goes to row 0, "a" (97) to row 32 and "v" (118) to row 53.
    const int item = caracteres_.InsertItem(codigo - PRIMER_CARACTER_SIMBOLO, texto);
    if (!caracter_.IsEmpty() && std::strcmp(caracter_, texto) == 0) elegido = item;
  }
  // The font of the previous choice is released before its object is used for the new one.
  fuenteLista_.DeleteObject();
  fuenteLista_.Create({.height = ALTO_LETRA_LISTA, .weight = FW_BOLD, .face = fuente_});
  caracteres_.SetFont(&fuenteLista_);
  caracteres_.SetItemState(elegido, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  caracteres_.EnsureVisible(elegido, FALSE);
}

void CDlgFuenteSimbolo::MostrarMuestra(const char* texto) {
  if (EsSinSimbolo(fuente_)) {
    muestra_.SetWindowText("");
    return;
  }
  fuenteMuestra_.DeleteObject();
  fuenteMuestra_.Create({.weight = FW_BOLD, .face = fuente_});
  muestra_.SetFont(&fuenteMuestra_);
  muestra_.SetWindowText(texto);
}

void CDlgFuenteSimbolo::OnClickCaracter(int item) {
  if (EsSinSimbolo(fuente_)) return;
  // A tap outside the rows arrives as item -1 and clears both the character and the preview.
  caracter_ = item >= 0 ? caracteres_.GetItemText(item, 0) : CString();
  MostrarMuestra(caracter_);
}

void CDlgFuenteSimbolo::OnCambioFuente() {
  CString nombre;
  const int seleccion = fuentes_.GetCurSel();
  if (seleccion >= 0) fuentes_.GetLBText(seleccion, nombre);
  RellenarCaracteres(nombre);
  // The character survives a font change and is shown in the new font; "A" stands in for the
  // preview only and is not stored.
  MostrarMuestra(caracter_.IsEmpty() ? "A" : static_cast<const char*>(caracter_));
}

BOOL CDlgFuenteSimbolo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_COMBO_FUENTES && HIWORD(wParam) == CBN_SELCHANGE) OnCambioFuente();
  return CDlgBase::OnCommand(wParam, lParam);
}

BOOL CDlgFuenteSimbolo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* cabecera = reinterpret_cast<const NMHDR*>(lParam);
  if (cabecera && cabecera->idFrom == IDC_LISTA_CARACTERES && cabecera->code == NM_CLICK)
    OnClickCaracter(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
  return CDlgBase::OnNotify(wParam, lParam, result);
}

void CDlgFuenteSimbolo::OnPaint() {
  CDlgBase::OnPaint();
  // The focus returns to the character list after each paint; the handle test covers a paint that
  // comes before CrearControles.
  if (caracteres_.m_hWnd) caracteres_.SetFocus();
}

void CDlgFuenteSimbolo::OnOK() {
  // Cleared only here, so a user who passes through the no-symbol entry and returns to a font
  // still finds the character.
  if (EsSinSimbolo(fuente_)) caracter_.Empty();
  CDlgBase::OnOK();
}

void ElegirSimboloConDialogo(char* fuente, char* simbolo) {
  CDlgFuenteSimbolo pantalla(nullptr);
  pantalla.FijarFuente(fuente);
  pantalla.FijarCaracter(simbolo);
  pantalla.DoModal();
  // The size passed is 256 with the terminator, so both buffers must have that room.
  CopiarTextoAcotado(fuente, MAX_TEXTO_CAMPO + 1, pantalla.Fuente());
  CopiarTextoAcotado(simbolo, MAX_TEXTO_CAMPO + 1, pantalla.Caracter());
}
