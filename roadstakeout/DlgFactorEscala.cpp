// The view factor dialog: template resources/dialogos/FactorEscala.rc.
#include "roadstakeout/DlgFactorEscala.h"

#include "core/CatalogoMensajes.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "resources/dialogos/FactorEscala.h"

namespace {

// Both arrays must keep the same order and length, as a list position indexes either one; the
// loops and range checks repeat the count of five.
constexpr int kFactores[] = {1, 2, 5, 10, 20};
constexpr const char* kTextos[] = {"1", "2", "5", "10", "20"};

// Writes the chosen factor only after OK; on cancel it returns 0 and the caller's value stays as
// it was.
int EjecutarFactorEscala(int actual, int* elegido) {
  CDlgFactorEscala dialogo;
  dialogo.FactorActual = actual;
  if (dialogo.DoModal() != IDOK) return 0;
  *elegido = dialogo.Factor;
  return 1;
}

}  // namespace

// Index 3 gives 10; -1, the combo's value for no selection, gives 5 instead of reading outside the
// array.
int FactorDeIndice(int indice) {
  if (indice < 0 || indice >= 5 || indice == 2) return 5;
  return kFactores[indice];
}

int IndiceDeFactor(int factor) {
  for (int i = 0; i < 5; ++i)
    if (kFactores[i] == factor) return i;
  return -1;
}

void InstalarPantallaFactorEscala() {
  FijarPantallaFactorDibujo(&EjecutarFactorEscala);
}

CDlgFactorEscala::CDlgFactorEscala(CWnd* padre) : CDlgBase(IDD_FACTOR_ESCALA, padre) {
  EstablecerPantallaCompleta(false);
}

BOOL CDlgFactorEscala::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 88));
  CDlgBase::OnInitDialog();
  // Inserted at their indexes, so the list keeps this order despite the sorted style.
  for (int i = 0; i < 5; ++i) combo_.InsertString(i, kTextos[i]);
  // A factor such as 7 gives -1 here, which leaves the combo without a selection.
  combo_.SetCurSel(IndiceDeFactor(FactorActual));
  Factor = FactorActual;
  return TRUE;
}

void CDlgFactorEscala::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_FE_FACTOR, combo_);
}

void CDlgFactorEscala::OnSelchangeFactor() {
  Factor = FactorDeIndice(combo_.GetCurSel());
}

BOOL CDlgFactorEscala::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The factor is updated first, and the message still goes on to the base class.
  if (LOWORD(wParam) == IDC_FE_FACTOR && HIWORD(wParam) == CBN_SELCHANGE) OnSelchangeFactor();
  return CDlgBase::OnCommand(wParam, lParam);
}
