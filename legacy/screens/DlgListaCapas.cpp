// "Lista de Capas": template resources/dialogos/Cartografia.rc.
#include "legacy/screens/DlgListaCapas.h"

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/Cartografia.h"

// Shows map layers as rows of name and visibility and lets the user switch them. The caller fills
// capas_ with CargarCapas before running the dialog; OnInitDialog builds the rows, and taps or the
// two buttons then change that copy and rebuild the list. A row's index is also the layer's index
// in capas_, so both must keep the same order. The caller's own list changes only when
// DevolverCapas is called.
CDlgListaCapas::CDlgListaCapas(CWnd* padre) : CDlgBase(IDD_LISTA_CAPAS_ANTERIOR, padre) {
  AnadirBotonCancelar();
}

// The copy is not emptied first, so a second call would add the layers again.
void CDlgListaCapas::CargarCapas(CVectorBloques<RegCapaDibujo>* capas) {
  for (int i = 0; i < capas->ObtenerNumElementos(); ++i) capas_.Anadir(*capas->ObtenerElemento(i));
}

void CDlgListaCapas::DevolverCapas(CVectorBloques<RegCapaDibujo>* capas) {
  capas->EliminarTodos();
  for (int i = 0; i < capas_.ObtenerNumElementos(); ++i) capas->Anadir(*capas_.ObtenerElemento(i));
}

BOOL CDlgListaCapas::OnInitDialog() {
  EstablecerTitulo(ObtenerMensaje(0, 2, 32));
  // The base call binds lista_ to its control through the data exchange, so the list can only be
  // filled after it.
  CDlgBase::OnInitDialog();
  RellenarLista();
  SetDlgItemText(IDC_TODAS_OCULTAS_ANTERIOR, ObtenerMensaje(0, 2, 33));
  SetDlgItemText(IDC_TODAS_VISIBLES_ANTERIOR, ObtenerMensaje(0, 2, 34));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgListaCapas::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LISTA_CAPAS_ANTERIOR, lista_);
}

BOOL CDlgListaCapas::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_TODAS_OCULTAS_ANTERIOR) {
      FijarTodas(0);
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_TODAS_VISIBLES_ANTERIOR) {
      FijarTodas(1);
      return TRUE;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

BOOL CDlgListaCapas::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) {
  const auto* cabecera = reinterpret_cast<const NMHDR*>(lParam);
  if (cabecera && static_cast<int>(cabecera->idFrom) == IDC_LISTA_CAPAS_ANTERIOR &&
      cabecera->code == NM_CLICK) {
    // A click outside the rows gives index -1, which PulsarFila discards.
    PulsarFila(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
  }
  return CDlgBase::OnNotify(wParam, lParam, resultado);
}

void CDlgListaCapas::RellenarLista() {
  if (!lista_.m_hWnd) return;
  CRect rect;
  lista_.GetWindowRect(&rect);
  const int ancho = rect.Width();
  lista_.DeleteAllItems();
  // Each rebuild replaces both columns: the old first one goes and the new one takes position 0,
  // which leaves the old second at position 1 for the next deletion. A list 240 pixels wide gets
  // columns of 126 and 60.
  lista_.DeleteColumn(0);
  lista_.InsertColumn(0, ObtenerMensaje(1, 6, 113), LVCFMT_LEFT, ancho / 2 + 6);
  lista_.DeleteColumn(1);
  lista_.InsertColumn(1, ObtenerMensaje(1, 6, 114), LVCFMT_LEFT, ancho / 4);
  for (int i = 0; i < capas_.ObtenerNumElementos(); ++i) {
    const RegCapaDibujo* capa = capas_.ObtenerElemento(i);
    lista_.InsertItem(i, capa->nombre);
    lista_.SetItemText(i, 1, ObtenerMensaje(1, 2, capa->visible ? 78 : 79));
  }
}

void CDlgListaCapas::FijarTodas(int visible) {
  for (int i = 0; i < capas_.ObtenerNumElementos(); ++i) capas_.ObtenerElemento(i)->visible = visible;
  RellenarLista();
}

void CDlgListaCapas::PulsarFila(int fila) {
  if (fila < 0 || fila >= capas_.ObtenerNumElementos()) return;
  RegCapaDibujo* capa = capas_.ObtenerElemento(fila);
  // Any nonzero value counts as visible and becomes 0.
  capa->visible = capa->visible ? 0 : 1;
  RellenarLista();
}
