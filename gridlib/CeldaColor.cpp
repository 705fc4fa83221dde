#include "gridlib/CeldaColor.h"

#include <algorithm>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "gridlib/EstadoRejilla.h"

RegColorCelda g_TablaColores[NUM_COLORES_CELDA] = {
    {RGB(0, 0, 0), ""},     {RGB(255, 0, 0), ""}, {RGB(255, 255, 0), ""}, {RGB(0, 255, 0), ""},
    {RGB(0, 255, 255), ""}, {RGB(0, 0, 255), ""}, {RGB(255, 0, 255), ""}, {RGB(128, 128, 128), ""}};

namespace {

// The list's control id inside the grid, and the message by which it closes after its end.
constexpr UINT ID_LISTA_COLORES = 0xC010;
constexpr UINT WM_CERRAR_LISTA = WM_APP + 0x210;

// The first `caracteres` characters of a UTF-8 text.
std::string PrimerosCaracteres(const char* texto, int caracteres) {
  std::size_t i = 0;
  int contados = 0;
  while (texto[i]) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      if (contados == caracteres) break;
      ++contados;
    }
    ++i;
  }
  return std::string(texto, i);
}

CGridCellBase* CrearCeldaColor() {
  return new CGridCellComboColor;
}

}  // namespace

void CargarNombresColores() {
  for (int i = 0; i < NUM_COLORES_CELDA; ++i) {
    const std::string nombre = PrimerosCaracteres(ObtenerMensaje(0, 10, i + 1), MAX_NOMBRE_COLOR);
    std::snprintf(g_TablaColores[i].nombre, sizeof g_TablaColores[i].nombre, "%s", nombre.c_str());
  }
}

void OlvidarNombresColores() {
  for (RegColorCelda& c : g_TablaColores) c.nombre[0] = '\0';
}

bool ColorDeIndice(const char* texto, COLORREF* color) {
  if (!texto || texto[0] < '0' || texto[0] > '7' || texto[1] != '\0') return false;
  *color = g_TablaColores[texto[0] - '0'].color;
  return true;
}

int IndiceDeNombreColor(const char* texto) {
  if (!texto || !texto[0]) return -1;
  for (int i = 0; i < NUM_COLORES_CELDA; ++i) {
    if (g_TablaColores[i].nombre[0] && std::strcmp(g_TablaColores[i].nombre, texto) == 0) return i;
  }
  return -1;
}

// ---- CGridCellComboColor ------------------------------------------------------------------
const GridCellClass CGridCellComboColor::kClass = {"CGridCellComboColor", &CrearCeldaColor};

CGridCellComboColor::CGridCellComboColor() = default;

CGridCellComboColor::~CGridCellComboColor() {
  if (lista && lista->m_hWnd) lista->DestroyWindow();
}

CWnd* CGridCellComboColor::GetEditWnd() const {
  return lista && lista->Abierta() ? lista.get() : nullptr;
}

BOOL CGridCellComboColor::Draw(CGridCtrl* grid, CDC* dc, int row, int col, const CRect& rect) {
  if (IsEditing()) {
    const CString texto = grid->GetItemText(row, col);
    const int indice = IndiceDeNombreColor(texto);
    if (indice >= 0) grid->SetItemBkColour(row, col, g_TablaColores[indice].color);
    grid->SetItemText(row, col, "");
  }
  return CGridCellBase::Draw(grid, dc, row, col, rect);
}

CSize CGridCellComboColor::GetCellExtent(CGridCtrl* grid, CDC* dc, int row, int col) {
  const CSize texto = dc->GetTextExtent(grid->GetItemText(row, col));
  return CSize(texto.cx + GetSystemMetrics(SM_CXVSCROLL),
               std::max<int>(texto.cy, GetSystemMetrics(SM_CYHSCROLL)));
}

BOOL CGridCellComboColor::Edit(CGridCtrl* grid, int row, int col, const CRect& rect, UINT) {
  if (lista && lista->m_hWnd) lista->DestroyWindow();
  lista = std::make_unique<CListaColores>(grid, row, col);
  SetEditing(true);
  if (!lista->Abrir(rect, estilo)) {
    SetEditing(false);
    return FALSE;
  }
  return TRUE;
}

void CGridCellComboColor::EndEdit(CGridCtrl*) {
  if (lista && lista->Abierta()) lista->Terminar(0);
}

// ---- CListaColores ------------------------------------------------------------------------
CListaColores::CListaColores(CGridCtrl* grid0, int fila0, int columna0)
    : grid(grid0), fila(fila0), columna(columna0) {}

BOOL CListaColores::Abrir(const CRect& celda, DWORD estilo) {
  CargarNombresColores();
  textoInicial = grid->GetItemText(fila, columna);
  altoCelda = celda.Height();
  CRect rect = celda;
  rect.bottom += 4 * altoCelda + GetSystemMetrics(SM_CYHSCROLL);
  if (!Create(estilo | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL |
                  CBS_HASSTRINGS,
              rect, grid, ID_LISTA_COLORES)) {
    return FALSE;
  }
  if (!rellena) {
    for (const RegColorCelda& color : g_TablaColores) {
      const int i = AddString(color.nombre);
      SetItemData(i, color.color);
    }
    rellena = true;
  }
  SetFont(grid->GetFont(), FALSE);
  const COLORREF fondo = grid->GetItemBkColour(fila, columna);
  int elegida = -1;
  for (int i = 0; i < NUM_COLORES_CELDA; ++i) {
    if (g_TablaColores[i].color == fondo) elegida = i;
  }
  if (elegida >= 0) {
    SetCurSel(elegida);
  } else {
    SetWindowText(textoInicial);
  }
  abierta = true;
  SetFocus();
  ShowDropDown(TRUE);
  return TRUE;
}

void CListaColores::Terminar(UINT tecla) {
  if (!abierta) return;
  abierta = false;
  teclaFin = tecla;
  CString texto;
  const int elegida = GetCurSel();
  if (tecla == VK_ESCAPE) {
    texto = textoInicial;
  } else if (elegida >= 0) {
    GetLBText(elegida, texto);
  } else {
    GetWindowText(texto);
  }
  ShowWindow(SW_HIDE);
  CGridCtrl* rejilla = grid;
  const int f = fila;
  const int c = columna;
  rejilla->EndInPlaceEdit(f, c, texto, teclaFin, true);
  // The chosen colour becomes the cell's background and the cell keeps no text.
  const int indice = IndiceDeNombreColor(rejilla->GetItemText(f, c));
  if (indice >= 0) {
    rejilla->SetItemBkColour(f, c, g_TablaColores[indice].color);
    rejilla->SetItemText(f, c, "");
    rejilla->Refresh();
  }
  if (m_hWnd) PostMessage(WM_CERRAR_LISTA);
}

BOOL CListaColores::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN && abierta) {
    const UINT tecla = static_cast<UINT>(mensaje->wParam);
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (tecla == VK_TAB || tecla == VK_RETURN || tecla == VK_ESCAPE ||
        (control && (tecla == VK_PRIOR || tecla == VK_NEXT || tecla == VK_LEFT ||
                     tecla == VK_RIGHT || tecla == VK_UP || tecla == VK_DOWN))) {
      Terminar(tecla);
      return TRUE;
    }
  }
  return CComboBox::PreTranslateMessage(mensaje);
}

void CListaColores::OnKillFocus(CWnd* siguiente) {
  CComboBox::OnKillFocus(siguiente);
  // The focus given to the list's own drop-down is no end.
  if (abierta && !GetDroppedState()) PostMessage(WM_CERRAR_LISTA, 1);
}

LRESULT CListaColores::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CERRAR_LISTA) {
    if (wParam == 1) {
      // A loss of focus: the edit ends unless it already has.
      if (abierta && !GetDroppedState()) Terminar(0);
      return 0;
    }
    DestroyWindow();
    return 0;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}
