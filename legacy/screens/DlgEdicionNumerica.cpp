// The cross-section vertex list: template resources/dialogos/EdicionNumerica.rc.
#include "legacy/screens/DlgEdicionNumerica.h"

#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "legacy/screens/DlgVerticeTransversal.h"
#include "resources/dialogos/EdicionNumerica.h"
#include "tools/NombresGuardados.h"

CDlgEdicionNumerica::CDlgEdicionNumerica(CWnd* padre) : CDlgBase(IDD_EDICION_NUMERICA, padre) {}

// Keeps the caller's pointer and makes no copy, so the array must outlive the dialog. The count is
// brought into 0 to MAX_VERTICES_SECCION: a null array or a negative count gives 0, and 250 gives
// 100.
void CDlgEdicionNumerica::FijarPuntos(RegPuntoTransversal* vertices, int numVertices) {
  vertices_ = vertices;
  numVertices_ = vertices ? numVertices : 0;
  if (numVertices_ < 0) numVertices_ = 0;
  if (numVertices_ > MAX_VERTICES_SECCION) numVertices_ = MAX_VERTICES_SECCION;
}

BOOL CDlgEdicionNumerica::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  // (0,1,90) is the data tables' "no file" text; the list's title has a slot of its own.
  EstablecerTitulo(ObtenerMensaje(0, 1, 107));
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_INSERTAR_VERTICE, ObtenerMensaje(0, 1, 91));
  SetDlgItemText(IDC_EDITAR_VERTICE, ObtenerMensaje(0, 1, 20));
  SetDlgItemText(IDC_BORRAR_VERTICE, ObtenerMensaje(0, 1, 6));
  SetDlgItemText(IDC_CANCELAR_LISTA, ObtenerMensaje(1, 1, 53));
  // Comes after the base class's initialisation because it needs the list control already bound.
  RellenarLista();
  return TRUE;
}

void CDlgEdicionNumerica::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LISTA_VERTICES, lista_);
  DDX_Text(dx, IDC_ETIQUETA_PK_SECCION, etiquetaPk_);
}

// Builds columns, rows and chainage label anew at each call. Row i is always vertex i, and the
// click handling relies on this to use a row number as an array index, so every change of the
// array must be followed by a refill.
void CDlgEdicionNumerica::RellenarLista() {
  lista_.DeleteAllItems();
  // From the last column to the first, so that a deletion does not shift the ones still to go. At
  // the first call there are no columns and the deletions have no effect.
  for (int c = 2; c >= 0; --c) lista_.DeleteColumn(c);
  CRect marco;
  lista_.GetClientRect(&marco);
  // Three equal columns with the remainder dropped: 241 pixels give 80 each.
  const int ancho = marco.Width() / 3;
  const char* titulos[] = {ObtenerMensaje(0, 1, 98), ObtenerMensaje(0, 1, 99),
                           ObtenerMensaje(0, 1, 71)};
  for (int c = 0; c < 3; ++c) lista_.InsertColumn(c, titulos[c], LVCFMT_LEFT, ancho);
  char texto[64];
  for (int i = 0; i < numVertices_; ++i) {
    std::snprintf(texto, sizeof texto, "%0.3lf", vertices_[i].desplazamiento);
    lista_.InsertItem(i, texto);
    std::snprintf(texto, sizeof texto, "%0.3lf", vertices_[i].cota);
    lista_.SetItemText(i, 1, texto);
    lista_.SetItemText(i, 2, vertices_[i].codigo);
  }
  // The section's chainage is its first vertex's; an empty list has none.
  if (numVertices_ > 0) {
    std::snprintf(texto, sizeof texto, "P.K.: %0.3lf", vertices_[0].pk);
  } else {
    std::snprintf(texto, sizeof texto, "P.K.:");
  }
  etiquetaPk_ = texto;
  UpdateData(FALSE);
}

// Sorting has to come before the listing, or rows and vertices would no longer match.
void CDlgEdicionNumerica::OrdenarYRellenar() {
  OrdenarPuntosTransversalesEstable(vertices_, numVertices_);
  RellenarLista();
}

void CDlgEdicionNumerica::Insertar() {
  // A count of 99 still lets one in and makes 100; at 100 there is no room left. The test for an
  // empty list also protects the read of the first vertex's chainage below.
  if (numVertices_ >= MAX_VERTICES_SECCION || numVertices_ == 0) return;
  RegPuntoTransversal nuevo{};
  nuevo.pk = vertices_[0].pk;
  // Marks offset and height as not yet entered. Both are replaced when the dialog ends with OK;
  // otherwise the new vertex is dropped and the array does not grow.
  nuevo.desplazamiento = VERTICE_SIN_VALORES;
  nuevo.cota = VERTICE_SIN_VALORES;
  CDlgVerticeTransversal dialogo(nullptr);
  dialogo.FijarVertice(nuevo);
  if (dialogo.DoModal() == IDOK) {
    nuevo.desplazamiento = dialogo.Desplazamiento();
    nuevo.cota = dialogo.Cota();
    CopiarTextoAcotado(nuevo.codigo, sizeof nuevo.codigo, dialogo.Codigo());
    vertices_[numVertices_++] = nuevo;
    modificado_ = 1;
  }
  // The new vertex was appended at the end and gets its place here: with offsets -5, 0 and 5, a
  // new 2 moves from index 3 to index 2.
  OrdenarYRellenar();
}

// Changes the selected vertex in place, and only after OK. Its chainage is not touched, so it
// stays in the same section; a changed offset may move it in the list.
void CDlgEdicionNumerica::Editar() {
  if (!FilaValida()) return;
  CDlgVerticeTransversal dialogo(nullptr);
  dialogo.FijarVertice(vertices_[fila_]);
  if (dialogo.DoModal() == IDOK) {
    RegPuntoTransversal& vertice = vertices_[fila_];
    vertice.desplazamiento = dialogo.Desplazamiento();
    vertice.cota = dialogo.Cota();
    CopiarTextoAcotado(vertice.codigo, sizeof vertice.codigo, dialogo.Codigo());
    modificado_ = 1;
  }
  OrdenarYRellenar();
}

void CDlgEdicionNumerica::Borrar() {
  if (!FilaValida()) return;
  // Closes the gap by moving the later vertices down one place; source and target overlap, hence
  // memmove. With 5 vertices and row 1 selected, 3 records move; for the last row the size is 0.
  std::memmove(&vertices_[fila_], &vertices_[fila_ + 1],
               sizeof(RegPuntoTransversal) * static_cast<std::size_t>(numVertices_ - fila_ - 1));
  --numVertices_;
  modificado_ = 1;
  // No sorting is needed, since a removal keeps the order. The row number stays: after deleting
  // row 4 of 5 it equals the new count, and FilaValida refuses it until another row is clicked.
  RellenarLista();
}

// Without a change OK ends like Cancel, so the caller sees IDOK only when there is something to
// take over. The flag is never cleared here, so a change undone by hand still counts.
void CDlgEdicionNumerica::OnOK() {
  if (modificado_) {
    CDlgBase::OnOK();
  } else {
    CDlgBase::OnCancel();
  }
}

BOOL CDlgEdicionNumerica::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_INSERTAR_VERTICE:
        Insertar();
        return TRUE;
      case IDC_EDITAR_VERTICE:
        Editar();
        return TRUE;
      case IDC_BORRAR_VERTICE:
        Borrar();
        return TRUE;
      case IDC_CANCELAR_LISTA:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

BOOL CDlgEdicionNumerica::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) {
  auto* aviso = reinterpret_cast<NMITEMACTIVATE*>(lParam);
  // The header is common to all notifications; the item number may be read only after the sender
  // and the click code have been checked.
  if (aviso && aviso->hdr.idFrom == IDC_LISTA_VERTICES) {
    const int codigo = static_cast<int>(aviso->hdr.code);
    if (codigo == NM_CLICK) {
      // A click outside the rows gives -1, which clears the selection as far as FilaValida is
      // concerned.
      fila_ = aviso->iItem;
    } else if (codigo == NM_DBLCLK) {
      fila_ = aviso->iItem;
      Editar();
    }
  }
  return CDlgBase::OnNotify(wParam, lParam, resultado);
}
