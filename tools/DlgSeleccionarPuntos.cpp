// The point selection: template resources/dialogos/SeleccionarPuntos.rc.
#include "tools/DlgSeleccionarPuntos.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "project/BaseCodigos.h"
#include "project/CodigosPunto.h"
#include "project/Proyecto.h"
#include "project/TextosCodigo.h"
#include "resources/dialogos/SeleccionarPuntos.h"

namespace {

// The text of an edit read as a decimal integer (blanks and a sign allowed, reading stops
// at the first other character); 0 when no digit leads.
long NumeroDeTexto(const char* texto) {
  return std::strtol(texto, nullptr, 10);
}

}  // namespace

CDlgSeleccionarPuntos::CDlgSeleccionarPuntos(CWnd* padre)
    : CDlgBase(IDD_SELECCIONAR_PUNTOS, padre) {}

// Only marks equal to 1 count; each comparison adds 0 or 1.
int CDlgSeleccionarPuntos::NumeroElegidos() const {
  int n = 0;
  for (int marca : marcas_) n += marca == 1;
  return n;
}

BOOL CDlgSeleccionarPuntos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 56));
  CDlgBase::OnInitDialog();
  // The first and last point numbers are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_SEL_INICIAL, IDC_SEL_FINAL});
  char ruta[TAM_RUTA] = "";
  // Without a points file there is nothing to mark: the dialog ends as cancelled, with puntos_ and
  // marcas_ still empty.
  if (ObtenerComponenteProyecto(ruta, 4, g_RutaProyecto) != 1) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 25));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  LeerListaPuntos(&puntos_, ruta);
  // One mark per point, at the same index. This has to follow the reading of the list, because the
  // marking methods index marcas_ by point number in puntos_ without a further check.
  marcas_.assign(static_cast<std::size_t>(puntos_.ObtenerNumElementos()), 0);
  LlenarCodigos();
  SetDlgItemText(IDC_SEL_GRUPO_NUMEROS, ObtenerMensaje(0, 2, 57));
  SetDlgItemText(IDC_SEL_GRUPO_CODIGOS, ObtenerMensaje(0, 2, 58));
  SetDlgItemText(IDC_SEL_ETIQUETA_INICIAL, ObtenerMensaje(0, 2, 59));
  SetDlgItemText(IDC_SEL_ETIQUETA_FINAL, ObtenerMensaje(0, 2, 60));
  SetDlgItemText(IDC_SEL_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 63));
  SetDlgItemText(IDC_SEL_LIMPIAR, ObtenerMensaje(0, 2, 61));
  SetDlgItemText(IDC_SEL_TODOS, ObtenerMensaje(0, 2, 63));
  SetDlgItemText(IDC_SEL_INICIAL, "0");
  SetDlgItemText(IDC_SEL_FINAL, "0");
  ActualizarContador();
  return TRUE;
}

void CDlgSeleccionarPuntos::LlenarCodigos() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SEL_CODIGO));
  combo->ResetContent();
  char ruta[TAM_RUTA] = "";
  CVectorBloques<RegCodigo> codigos(128);
  int cuenta = 0;
  // The path is looked up first and the file read only if that worked. If either step fails the
  // combo stays empty and the other ways of marking still work.
  if (!ObtenerFicheroBaseCodigos(ruta) || !LeerBaseCodigos(&cuenta, &codigos, ruta)) return;
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i)
    combo->AddString(codigos.ObtenerElemento(i)->codigo);
}

BOOL CDlgSeleccionarPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_SEL_TODOS:
        MarcarTodos(1);
        break;
      case IDC_SEL_LIMPIAR:
        MarcarTodos(0);
        break;
      case IDC_SEL_POR_NUMEROS:
        MarcarPorNumeros();
        break;
      case IDC_SEL_POR_CODIGO:
        MarcarPorCodigo();
        break;
      default:
        break;
    }
  }
  // The base class also gets the marking clicks, after the marks and the counter are up to date.
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgSeleccionarPuntos::OnCancel() {
  // Clears before closing because MarcarTodos also rewrites the counter text in the dialog.
  MarcarTodos(0);
  CDlgBase::OnCancel();
}

// Refills the vector at its present length, so the pairing of marks with points holds.
void CDlgSeleccionarPuntos::MarcarTodos(int marca) {
  marcas_.assign(marcas_.size(), marca);
  ActualizarContador();
}

// Adds to the selection and never removes from it: marking 1 to 10 and then 20 to 30 leaves both
// ranges chosen. An empty edit or a reversed range is ignored without a message.
void CDlgSeleccionarPuntos::MarcarPorNumeros() {
  CString inicial, final_;
  GetDlgItemText(IDC_SEL_INICIAL, inicial);
  GetDlgItemText(IDC_SEL_FINAL, final_);
  if (inicial.IsEmpty() || final_.IsEmpty()) return;
  const long desde = NumeroDeTexto(inicial), hasta = NumeroDeTexto(final_);
  if (hasta < desde) return;
  for (int i = 0; i < puntos_.ObtenerNumElementos(); ++i) {
    // Names are compared by their leading number. 12A reads as 12 and falls in the range 10 to 12,
    // while P12 has no leading digit, reads as 0 and falls only in ranges that include 0.
    const long numero = NumeroDeTexto(puntos_.ObtenerElemento(i)->nombre);
    if (numero >= desde && numero <= hasta) marcas_[static_cast<std::size_t>(i)] = 1;
  }
  ActualizarContador();
}

// Like the number range, this only adds marks. A point's code field may hold several codes, so it
// is split and each part is compared on its own.
void CDlgSeleccionarPuntos::MarcarPorCodigo() {
  char buscado[257] = "";
  GetDlgItemText(IDC_SEL_CODIGO, buscado, sizeof buscado);
  for (int i = 0; i < puntos_.ObtenerNumElementos(); ++i) {
    CVectorBloques<RegTextoCodigo> codigos(128);
    SepararCodigos(puntos_.ObtenerElemento(i)->codigo, &codigos);
    for (int j = 0; j < codigos.ObtenerNumElementos(); ++j) {
      char* codigo = codigos.ObtenerElemento(j)->texto;
      // Blanks come off both ends before the line suffix is removed, so that the suffix is the
      // last thing in the text when QuitarSufijoLinea looks at it.
      RecortarBlancosIniciales(codigo);
      RecortarBlancosFinales(codigo);
      QuitarSufijoLinea(codigo);
      if (TextosIguales(codigo, buscado)) {
        marcas_[static_cast<std::size_t>(i)] = 1;
        // One matching code is enough to choose the point.
        break;
      }
    }
  }
  ActualizarContador();
}

void CDlgSeleccionarPuntos::ActualizarContador() {
  char texto[128];
  std::snprintf(texto, sizeof texto, "%d %s", NumeroElegidos(), ObtenerMensaje(0, 6, 25));
  SetDlgItemText(IDC_SEL_CUENTA, texto);
}

int SeleccionarPuntosConDialogo(CVectorBloques<RegPunto>* puntos, CVectorBloques<int>* elegidos) {
  // Both lists are emptied before the dialog runs, so a result of 0 leaves them empty, whatever
  // the caller passed in.
  puntos->Vaciar();
  elegidos->Vaciar();
  CDlgSeleccionarPuntos dialogo;
  if (dialogo.DoModal() != IDOK) return 0;
  CVectorBloques<RegPunto> copia = dialogo.Puntos();
  // All points are handed over, not just the chosen ones: three points with the second chosen give
  // the marks 0, 1, 0. The two lists must grow together, as the index is their only link.
  for (int i = 0; i < copia.ObtenerNumElementos(); ++i) {
    puntos->Anadir(*copia.ObtenerElemento(i));
    elegidos->Anadir(dialogo.Elegido(i));
  }
  return 1;
}
