// The older on-screen keypad.
#include "legacy/screens/DlgTeclado.h"

#include <cstring>

#include "resources/dialogos/Teclado.h"

namespace {

constexpr int kLadoLetra = 24;   // a letter key's cell: 24 x 24 pixels
constexpr int kAnchoNumero = 48;  // a digit key's cell: 48 x 24 pixels
constexpr int kAltoTecla = 24;
constexpr int kFilas = 4;
constexpr int kColumnasLetras = 10;
constexpr int kColumnasNumeros = 3;
// The digit block: x from 48 to 192, y from 224 to 128 pixels above the client's bottom.
constexpr int kIzquierdaNumeros = 48, kDerechaNumeros = 192;
// With four rows of 24 pixels and three columns of 48, the digit grid is 96 x 144 pixels, exactly
// the distance between these edges (224 - 128 and 192 - 48). A change to a cell size must change
// the edges too, or TeclaEn and the drawn lines disagree.
constexpr int kArribaNumeros = 224, kAbajoNumeros = 128;
constexpr int kAltoRejilla = kFilas * kAltoTecla;  // 96: the four rows of either block

// The letter rows of both sets, a row's characters from left to right (UTF-8: "·", "Ñ"
// and "ñ" take two bytes each).
const char* const kLetras[2][kFilas][kColumnasLetras] = {
    {{"!", "\"", "·", "$", "%", "&", "/", "(", ")", "="},
     {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
     {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ñ"},
     {"Z", "X", "C", "V", "B", "N", "M", ";", ":", "_"}},
    {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
     {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
     {"a", "s", "d", "f", "g", "h", "j", "k", "l", "ñ"},
     {"z", "x", "c", "v", "b", "n", "m", ",", ".", "-"}}};
const char* const kNumeros[kFilas][kColumnasNumeros] = {
    {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ".", "-"}};

// The text's length in characters (the edit's positions count characters, not bytes).
int LargoEnCaracteres(const CString& texto) {
  // In UTF-8 a continuation byte has the form 10xxxxxx, so only bytes that start a character are
  // counted: "aÑ" is three bytes, and the second byte of "Ñ" is skipped, giving 2.
  int largo = 0;
  for (const char* p = texto; *p; ++p) {
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++largo;
  }
  return largo;
}

}  // namespace

CDlgTeclado::CDlgTeclado(CWnd* padre) : CDialog(IDD_TECLADO, padre) {}

// The result points to a literal and is never null, so callers may test its first byte directly.
// Column or row -1, the band's row 4 and columns past the tables give "". The digit keys are the
// same in both sets, so primerJuego has no effect on them.
const char* CDlgTeclado::Caracter(bool letra, int columna, int fila, bool primerJuego) {
  if (fila < 0 || fila >= kFilas || columna < 0) return "";
  if (letra) return columna < kColumnasLetras ? kLetras[primerJuego ? 0 : 1][fila][columna] : "";
  return columna < kColumnasNumeros ? kNumeros[fila][columna] : "";
}

// May be called before the dialog exists: the text then waits in the member and the first data
// exchange puts it in the edit. With a null target, OnOK leaves the text in the member and writes
// to no window.
void CDlgTeclado::EstablecerVentanaDestino(HWND destino) {
  ventanaDestino = destino;
  texto.Empty();
  if (!destino) return;
  char buffer[1024] = "";
  ::GetWindowText(destino, buffer, sizeof buffer);
  texto = buffer;
  // UpdateData needs the edit's window, which is attached by the first data exchange.
  if (edicion.m_hWnd) UpdateData(FALSE);
}

// The member texto follows the edit only when UpdateData runs. While keys are pressed the edit
// alone holds the current text, and OnOK fetches it.
void CDlgTeclado::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_TEC_JUEGO, botonJuego);
  DDX_Control(dx, IDC_TEC_TEXTO, edicion);
  DDX_Text(dx, IDC_TEC_TEXTO, texto);
}

BOOL CDlgTeclado::OnInitDialog() {
  CDialog::OnInitDialog();
  resaltadoLetra.LoadBitmap(IDB_TEC_LETRA);
  resaltadoNumero.LoadBitmap(IDB_TEC_NUMERO);
  // The blocks are needed by TeclaEn as well as by the drawing, so they are set here and not left
  // to the first paint.
  CalcularBloques();
  return TRUE;
}

void CDlgTeclado::CalcularBloques() {
  CRect cliente;
  GetClientRect(&cliente);
  // Both blocks hang from the bottom edge. In a client area 320 pixels high the letters take y 200
  // to 320 and the digits 96 to 192, so the blocks never overlap. The letter block is 120 high for
  // 96 pixels of rows; the remaining 24 are the space band.
  bloqueLetras = CRect(0, cliente.bottom - altoLetras, cliente.right, cliente.bottom);
  bloqueNumeros = CRect(kIzquierdaNumeros, cliente.bottom - kArribaNumeros, kDerechaNumeros,
                        cliente.bottom - kAbajoNumeros);
}

BOOL CDlgTeclado::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_TEC_BORRAR:
        OnBorrar();
        return TRUE;
      case IDC_TEC_IZQUIERDA:
        OnIzquierda();
        return TRUE;
      case IDC_TEC_DERECHA:
        OnDerecha();
        return TRUE;
      case IDC_TEC_JUEGO:
        OnCambiarJuego();
        return TRUE;
      case IDC_TEC_ESPACIO:
        OnEspacio();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- Drawing ------------------------------------------------------------------

void CDlgTeclado::OnPaint() {
  CPaintDC dc(this);
  CalcularBloques();
  DibujarTeclas(&dc);
  // A held key keeps its highlight over a repaint, so that its release restores the cell.
  if (pulsada.fila >= 0) CombinarResaltado(&dc, pulsada.letra, pulsada.columna, pulsada.fila);
}

void CDlgTeclado::DibujarTeclas(CDC* dc) {
  // The white fill also wipes any highlight, so OnPaint can combine the held key's highlight again
  // from a plain cell.
  dc->FillSolidRect(&bloqueLetras, RGB(255, 255, 255));
  dc->FillSolidRect(&bloqueNumeros, RGB(255, 255, 255));
  CPen negra(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* anterior = dc->SelectObject(&negra);
  const int arribaL = bloqueLetras.top;
  // The last line is at 216, the left side of the tenth column; that column ends at 240, the
  // display's edge, and gets no closing line.
  for (int x = 0; x <= 216; x += kLadoLetra) {
    dc->MoveTo(x, arribaL);
    dc->LineTo(x, arribaL + kAltoRejilla);
  }
  for (int y = 0; y <= kAltoRejilla; y += kAltoTecla) {
    dc->MoveTo(0, arribaL + y);
    dc->LineTo(anchoTeclado, arribaL + y);
  }
  const int izquierdaN = bloqueNumeros.left, arribaN = bloqueNumeros.top;
  for (int x = 0; x <= kColumnasNumeros * kAnchoNumero; x += kAnchoNumero) {
    dc->MoveTo(izquierdaN + x, arribaN);
    dc->LineTo(izquierdaN + x, arribaN + kAltoRejilla);
  }
  for (int y = 0; y <= kAltoRejilla; y += kAltoTecla) {
    dc->MoveTo(izquierdaN, arribaN + y);
    dc->LineTo(izquierdaN + kColumnasNumeros * kAnchoNumero, arribaN + y);
  }
  // The pen must leave the device context before it is destroyed at the end of the method; the
  // font below is handled the same way.
  dc->SelectObject(anterior);

  CFont fuente;
  fuente.CreatePointFont(160, "Tahoma");  // 16 points
  CFont* fuenteAnterior = dc->SelectObject(&fuente);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SetBkMode(TRANSPARENT);
  const UINT formato = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  for (int fila = 0; fila < kFilas; ++fila) {
    for (int c = 0; c < kColumnasLetras; ++c) {
      CRect celda(kLadoLetra * c, arribaL + kAltoTecla * fila, kLadoLetra * (c + 1),
                  arribaL + kAltoTecla * (fila + 1));
      const char* caracter = Caracter(true, c, fila, juegoPrimero != 0);
      dc->DrawText(caracter, static_cast<int>(std::strlen(caracter)), &celda, formato);
    }
    for (int c = 0; c < kColumnasNumeros; ++c) {
      CRect celda(izquierdaN + kAnchoNumero * c, arribaN + kAltoTecla * fila,
                  izquierdaN + kAnchoNumero * (c + 1), arribaN + kAltoTecla * (fila + 1));
      const char* caracter = Caracter(false, c, fila, true);
      dc->DrawText(caracter, static_cast<int>(std::strlen(caracter)), &celda, formato);
    }
  }
  dc->SelectObject(fuenteAnterior);
}

void CDlgTeclado::CombinarResaltado(CDC* dc, bool letra, int columna, int fila) {
  CDC memoria;
  if (!memoria.CreateCompatibleDC(dc)) return;
  CBitmap* mapa = letra ? &resaltadoLetra : &resaltadoNumero;
  CBitmap* anterior = memoria.SelectObject(mapa);
  const int ancho = letra ? kLadoLetra : kAnchoNumero;
  const int x = letra ? kLadoLetra * columna : bloqueNumeros.left + kAnchoNumero * columna;
  const int y = (letra ? bloqueLetras.top : bloqueNumeros.top) + kAltoTecla * fila;
  // The copy starts one pixel inside the cell, past its left and top lines, and reaches its right
  // and bottom lines. For letter column 2 it covers x 49 to 72. Exclusive-or restores these lines
  // too when the same cell is combined again.
  dc->BitBlt(x + 1, y + 1, ancho, kAltoTecla, &memoria, 0, 0, SRCINVERT);
  // The bitmap is released from the memory context so that the next call can select it again.
  memoria.SelectObject(anterior);
}

void CDlgTeclado::ResaltarTecla(bool letra, int columna, int fila) {
  CClientDC dc(this);
  CombinarResaltado(&dc, letra, columna, fila);
}

// ---- The pen ------------------------------------------------------------------

CDlgTeclado::Tecla CDlgTeclado::TeclaEn(CPoint punto) const {
  // Unless a block contains the point, the key keeps its -1 values. With a client area 320 high,
  // (50, 230) lies 30 below the letters' top: row 1, column 2, "E" or "e". (100, 150) falls in the
  // digits at row 2, column 1: "2".
  Tecla tecla;
  if (bloqueNumeros.PtInRect(punto)) {
    tecla.letra = false;
    tecla.fila = (punto.y - bloqueNumeros.top) / kAltoTecla;
    tecla.columna = (punto.x - bloqueNumeros.left) / kAnchoNumero;
  } else if (bloqueLetras.PtInRect(punto)) {
    tecla.letra = true;
    tecla.fila = (punto.y - bloqueLetras.top) / kAltoTecla;
    tecla.columna = punto.x / kLadoLetra;
  }
  return tecla;
}

void CDlgTeclado::OnLButtonDown(UINT flags, CPoint punto) {
  // The set passed to Caracter doesn't matter here, since both have a character in the same cells.
  // The test on pulsada allows one held key at a time, which keeps the exclusive-or highlights
  // paired.
  const Tecla tecla = TeclaEn(punto);
  // A press where no key is drawn (right of the keypad on a wider screen) holds nothing.
  if (tecla.fila >= 0 && tecla.fila < kFilas && *Caracter(tecla.letra, tecla.columna, tecla.fila, true) &&
      pulsada.fila < 0) {
    ResaltarTecla(tecla.letra, tecla.columna, tecla.fila);
    pulsada = tecla;
  }
  CDialog::OnLButtonDown(flags, punto);
}

void CDlgTeclado::OnLButtonUp(UINT flags, CPoint punto) {
  const Tecla tecla = TeclaEn(punto);
  // The character comes from the key under the pen when it lifts, not from the one first pressed:
  // pressing "q" and sliding to "w" enters "w".
  const char* caracter = Caracter(tecla.letra, tecla.columna, tecla.fila, juegoPrimero != 0);
  if (tecla.fila >= 0 && tecla.fila < kFilas && *caracter && pulsada.fila >= 0) {
    // The highlight to undo is the held key's, so this must come before pulsada is cleared.
    ResaltarTecla(pulsada.letra, pulsada.columna, pulsada.fila);
    pulsada = Tecla{};
    InsertarCaracter(caracter);
  } else if (tecla.letra && tecla.fila == kFilas) {
    InsertarCaracter(" ");  // the band under the letter rows
  }
  CDialog::OnLButtonUp(flags, punto);
}

void CDlgTeclado::InsertarCaracter(const char* caracter) {
  // With nothing selected this inserts at the caret. FALSE keeps the change out of the edit's
  // undo.
  edicion.ReplaceSel(caracter, FALSE);
}

// ---- Editing buttons ------------------------------------------------------------

void CDlgTeclado::OnBorrar() {
  int inicio = 0, fin = 0;
  edicion.GetSel(inicio, fin);
  // With the caret at 3 in "abcd" the selection becomes 2 to 3 and "c" is deleted; at 0 there is
  // nothing before the caret to take.
  if (inicio > 0) --inicio;
  edicion.SetSel(inicio, fin);
  edicion.ReplaceSel("", FALSE);
  // The button took the focus; giving it back lets typing go on at the caret.
  edicion.SetFocus();
}

void CDlgTeclado::OnIzquierda() {
  int inicio = 0, fin = 0;
  edicion.GetSel(inicio, fin);
  if (inicio > 0) {
    // A plain caret moves as a whole, 3 to 2, while a selection grows to the left, 2-5 to 1-5. The
    // comparison must come before inicio changes.
    if (inicio == fin) --fin;
    --inicio;
  }
  edicion.SetSel(inicio, fin);
  edicion.SetFocus();
}

void CDlgTeclado::OnDerecha() {
  int inicio = 0, fin = 0;
  edicion.GetSel(inicio, fin);
  CString actual;
  edicion.GetWindowText(actual);
  // The limit is in characters because the edit's positions are: "Ñu" has three bytes but its last
  // position is 2. A caret moves from 2 to 3; a selection 1-3 grows to 1-4.
  if (inicio < LargoEnCaracteres(actual)) {
    if (inicio == fin) ++inicio;
    if (fin < LargoEnCaracteres(actual)) ++fin;
  }
  edicion.SetSel(inicio, fin);
  edicion.SetFocus();
}

void CDlgTeclado::OnCambiarJuego() {
  // The caption names the set the next press shows.
  botonJuego.SetWindowText(juegoPrimero ? "ABC" : "abc");
  juegoPrimero = juegoPrimero ? 0 : 1;
  // No background erase is needed, as DibujarTeclas fills both blocks itself.
  Invalidate(FALSE);
}

void CDlgTeclado::OnEspacio() {
  InsertarCaracter(" ");
  edicion.SetFocus();
}

void CDlgTeclado::OnOK() {
  UpdateData(TRUE);
  if (ventanaDestino) ::SetWindowText(ventanaDestino, texto);
  EndDialog(IDOK);
}
