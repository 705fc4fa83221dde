// The layers screen "Capas": template resources/dialogos/Capas.rc.
#include "planview/mapa/DlgCapas.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "planview/mapa/TextosUtf8.h"
#include "planview/mapa/VistaMapa.h"
#include "resources/dialogos/Capas.h"

namespace {

constexpr int kCaracteresTitulo = 11;  // a column title's characters

}  // namespace

CDlgCapas::CDlgCapas(CWnd* padre) : CDlgBase(IDD_CAPAS, padre) {}

// Called before DoModal: on false the caller opens no screen, so the list is not shown empty.
bool CDlgCapas::CargarCapas(const CVistaMapa& vista) {
  vista.CopiarCapas(capas_);
  if (capas_.NumeroCapas() > 0) return true;
  MostrarMensajeError(ObtenerMensaje(0, 3, 99));
  return false;
}

// Layers are matched by name, not by position in the copy.
void CDlgCapas::AplicarVisibilidad(CVistaMapa& vista) {
  for (int i = 0; i < capas_.NumeroCapas(); ++i) {
    const RegCapaMapa* capa = capas_.ObtenerCapa(i);
    vista.FijarVisibleCapa(capa->ObtenerNombre(), capa->EsVisible());
  }
}

// The list is filled after the base's OnInitDialog, because RellenarLista returns at once while
// lista_ has no window.
BOOL CDlgCapas::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 32));
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_TODAS_VISIBLES, ObtenerMensaje(0, 2, 34));
  SetDlgItemText(IDC_TODAS_OCULTAS, ObtenerMensaje(0, 2, 33));
  RellenarLista();
  return TRUE;
}

void CDlgCapas::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LISTA_CAPAS, lista_);
}

BOOL CDlgCapas::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_TODAS_VISIBLES) AlPulsarTodasVisibles();
    if (LOWORD(wParam) == IDC_TODAS_OCULTAS) AlPulsarTodasOcultas();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// lParam is read as NMITEMACTIVATE only once the control id and NM_CLICK are confirmed, since
// other notifications carry other structures.
BOOL CDlgCapas::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) {
  const auto* cabecera = reinterpret_cast<const NMHDR*>(lParam);
  if (cabecera && static_cast<int>(cabecera->idFrom) == IDC_LISTA_CAPAS &&
      cabecera->code == NM_CLICK) {
    AlPulsarLista(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
  }
  return CDlgBase::OnNotify(wParam, lParam, resultado);
}

// Rebuilds columns as well as rows, so it can run again after each change; without the deletions
// every call would add two more columns.
void CDlgCapas::RellenarLista() {
  if (!lista_.m_hWnd) return;
  lista_.DeleteAllItems();
  // Deleting column 0 moves the next one into its place; the loop ends when the call fails for
  // lack of columns.
  while (lista_.DeleteColumn(0)) {
  }
  CRect cliente;
  lista_.GetClientRect(&cliente);
  // Two equal columns: a client width of 201 gives 100 each, the odd pixel staying free.
  const int media = cliente.Width() / 2;
  lista_.InsertColumn(0, CortarCaracteresUtf8(ObtenerMensaje(0, 6, 22), kCaracteresTitulo).c_str(),
                      LVCFMT_LEFT, media);
  lista_.InsertColumn(1, CortarCaracteresUtf8(ObtenerMensaje(0, 3, 100), kCaracteresTitulo).c_str(),
                      LVCFMT_LEFT, media);
  // Row i shows layer i. AlPulsarLista takes the tapped row as a layer index, so sorting or
  // skipping rows here would make a tap flip the wrong layer.
  for (int i = 0; i < capas_.NumeroCapas(); ++i) {
    const RegCapaMapa* capa = capas_.ObtenerCapa(i);
    lista_.InsertItem(i, capa->ObtenerNombre());
    lista_.SetItemText(i, 1, ObtenerMensaje(0, 3, capa->EsVisible() ? 101 : 102));
  }
}

void CDlgCapas::AlPulsarTodasVisibles() {
  capas_.FijarVisibleTodas(true);
  RellenarLista();
}

void CDlgCapas::AlPulsarTodasOcultas() {
  capas_.FijarVisibleTodas(false);
  RellenarLista();
}

void CDlgCapas::AlPulsarLista(int fila) {
  RegCapaMapa* capa = capas_.ObtenerCapa(fila);
  // The list control reports a tap off its rows as item -1; this null test ends the call there,
  // before the layer is used.
  if (!capa) return;
  capa->FijarVisible(!capa->EsVisible());
  RellenarLista();
}
