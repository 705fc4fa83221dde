// The base selection: template resources/dialogos/SeleccionBase.rc.
#include "tools/DlgSeleccionBase.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "project/Proyecto.h"
#include "resources/dialogos/SeleccionBase.h"

namespace {

void Mostrar(CWnd* ventana, int id, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  ventana->SetDlgItemText(id, texto);
}

}  // namespace

CDlgSeleccionBase::CDlgSeleccionBase(CWnd* padre) : CDlgBase(IDD_SELECCION_BASE, padre) {}

// Touches no control, so it can run before the window exists: the label text waits in
// etiquetaFichero_ until LlenarLista shows it.
int CDlgSeleccionBase::CargarBasesProyecto() {
  baseElegida_ = RegBase{};
  if (ObtenerComponenteProyecto(ruta_, COMPONENTE_BASES, g_RutaProyecto) != 1) {
    bases_.clear();
    ruta_[0] = '\0';
    etiquetaFichero_ = ObtenerMensaje(1, 6, 13);
    return 1;
  }
  return CargarFicheroBases();
}

// The old bases go first, so a failed read leaves an empty list. The label changes only on
// success; OtroFichero clears it itself after a failure.
int CDlgSeleccionBase::CargarFicheroBases() {
  bases_.clear();
  CVectorBloques<RegBase> lista(128);
  int leido;
  {
    // The inner block ends the wait cursor before an error box can open.
    CWaitCursor espera;
    leido = LeerListaBases(&lista, ruta_);
  }
  if (!leido) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 34));
    return 0;
  }
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) bases_.push_back(*lista.ObtenerElemento(i));
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, ruta_);
  etiquetaFichero_ = nombre;
  return 1;
}

BOOL CDlgSeleccionBase::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(1, 8, 34));
  CDlgBase::OnInitDialog();
  LlenarLista();
  if (!permitirCambiarFichero_) GetDlgItem(IDC_SB_OTRO_FICHERO)->EnableWindow(FALSE);
  return TRUE;
}

void CDlgSeleccionBase::LlenarLista() {
  SetDlgItemText(IDC_SB_FICHERO, etiquetaFichero_.c_str());
  CListBox* lista = static_cast<CListBox*>(GetDlgItem(IDC_SB_BASES));
  lista->ResetContent();
  // Row i must stay bases_[i], since Elegir uses the row as an index. InsertString at a given
  // position keeps file order even in a list box with the sort style, where AddString would not.
  for (std::size_t i = 0; i < bases_.size(); ++i)
    lista->InsertString(static_cast<int>(i), bases_[i].nombre);
}

BOOL CDlgSeleccionBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), codigo = HIWORD(wParam);
  if (id == IDC_SB_BASES && codigo == LBN_SELCHANGE)
    Elegir(static_cast<int>(SendDlgItemMessage(IDC_SB_BASES, LB_GETCURSEL)));
  if (codigo == BN_CLICKED) {
    if (id == IDC_SB_OTRO_FICHERO) OtroFichero();
    if (id == IDC_SB_CANCELAR) {
      OnCancel();
      return TRUE;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgSeleccionBase::Elegir(int indice) {
  // LB_GETCURSEL gives -1 when no row is selected; the earlier choice then stays.
  if (indice < 0 || indice >= static_cast<int>(bases_.size())) return;
  baseElegida_ = bases_[static_cast<std::size_t>(indice)];
  Mostrar(this, IDC_SB_X, baseElegida_.x);
  Mostrar(this, IDC_SB_Y, baseElegida_.y);
  Mostrar(this, IDC_SB_Z, baseElegida_.z);
}

void CDlgSeleccionBase::OtroFichero() {
  char nombre[TAM_RUTA] = "", ruta[TAM_RUTA] = "";
  // Leaving the file browser without a file changes nothing: path, list and chosen base stay as
  // they were.
  if (SeleccionarFichero(nombre, ruta, "Bases", "bse", 1, "", 0, "") != 1) return;
  std::snprintf(ruta_, sizeof ruta_, "%s", ruta);
  const int leido = CargarFicheroBases();
  // The chosen base belonged to the previous list, so it and its coordinates are dropped whether
  // or not the new file could be read. OnOK then refuses until a row is picked again.
  baseElegida_ = RegBase{};
  for (int id : {IDC_SB_X, IDC_SB_Y, IDC_SB_Z}) SetDlgItemText(id, "");
  if (!leido) etiquetaFichero_.clear();
  LlenarLista();
}

void CDlgSeleccionBase::OnOK() {
  // An empty name is the mark for no choice, as set by RegBase{}.
  if (!baseElegida_.nombre[0]) {
    MostrarAviso(ObtenerMensaje(0, 4, 62));
    return;
  }
  CDlgBase::OnOK();
}
