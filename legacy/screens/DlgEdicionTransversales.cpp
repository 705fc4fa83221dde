// The cross-section editor: template resources/dialogos/EdicionTransversales.rc.
#include "legacy/screens/DlgEdicionTransversales.h"

#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionTransversales.h"
#include "tools/DlgBusquedaElemento.h"
#include "tools/NombresGuardados.h"

namespace {

// Tolerance of "unchanged" values and of the vertex key, metres.
constexpr double TOLERANCIA_VERTICE = 0.0001;
// Bitmaps of the picture buttons, each its normal and its focus look.
constexpr int BMP_NUEVO = 330, BMP_BORRAR = 331, BMP_BUSCAR = 332;
// Longest code, bytes.
constexpr int MAX_CODIGO_TRANSVERSAL = 256;
// The result of an editor that could not open.
constexpr int RESULTADO_ABANDONADO = -2000;

}  // namespace

CDlgEdicionTransversales::CDlgEdicionTransversales(CWnd* padre)
    : CDlgBase(IDD_EDICION_TRANSVERSALES, padre) {}

void CDlgEdicionTransversales::FijarFichero(const char* fichero) {
  CopiarTextoAcotado(fichero_, sizeof fichero_, fichero);
}

void CDlgEdicionTransversales::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_NUEVO, botonNuevo_);
  DDX_Control(dx, IDC_BUSCAR_REGISTRO, botonBuscar_);
  DDX_Control(dx, IDC_BORRAR, botonBorrar_);
  DDX_Text(dx, IDC_CODIGO, codigo_);
  DDX_Text(dx, IDC_COTA, cota_);
  DDX_Text(dx, IDC_PK, pk_);
  DDX_Text(dx, IDC_DESPLAZAMIENTO, desplazamiento_);
}

// ---- Opening ------------------------------------------------------------------------------
BOOL CDlgEdicionTransversales::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 31));
  CDlgBase::OnInitDialog();
  // The chainage, the offset and the elevation are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PK, IDC_DESPLAZAMIENTO, IDC_COTA});
  botonNuevo_.LoadBitmaps(BMP_NUEVO, 0, BMP_NUEVO);
  botonBorrar_.LoadBitmaps(BMP_BORRAR, 0, BMP_BORRAR);
  botonBuscar_.LoadBitmaps(BMP_BUSCAR, 0, BMP_BUSCAR);
  SetDlgItemText(IDC_ETIQUETA_PK, ObtenerMensaje(0, 1, 93));
  SetDlgItemText(IDC_ETIQUETA_DESPLAZAMIENTO, ObtenerMensaje(0, 1, 98));
  SetDlgItemText(IDC_ETIQUETA_COTA, ObtenerMensaje(0, 1, 99));
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 71));
  conjunto_.vertices.FijarNumElementos(0);
  if (modo_ == 1) {
    PresentarVacio();
    return TRUE;
  }
  if (conjunto_.Leer(fichero_) <= 0) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  // A line the reader could not take is no vertex to edit; OK's write keeps it as it is.
  actual_ = 0;
  ActualizarFlechas();
  MostrarVertice();
  return TRUE;
}

void CDlgEdicionTransversales::PresentarVacio() {
  actual_ = -1;
  pk_ = codigo_ = "";
  desplazamiento_ = cota_ = "0.000";
  UpdateData(FALSE);
  for (int id : {IDC_ANTERIOR, IDC_SIGUIENTE, IDC_BUSCAR_REGISTRO})
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  for (int id : {IDC_NUEVO, IDC_CANCELAR}) GetDlgItem(id)->ShowWindow(SW_SHOW);
}

// ---- The navigation -------------------------------------------------------------------------
void CDlgEdicionTransversales::ActualizarFlechas() {
  const int n = NumVertices();
  const bool anterior = n > 1 && actual_ > 0;
  const bool siguiente = n > 1 && actual_ < n - 1;
  GetDlgItem(IDC_ANTERIOR)->ShowWindow(anterior ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_SIGUIENTE)->ShowWindow(siguiente ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_BUSCAR_REGISTRO)->ShowWindow(SW_SHOW);
}

void CDlgEdicionTransversales::MostrarVertice() {
  char pk[256], desplazamiento[256], cota[256], codigo[256];
  if (!conjunto_.TextoPunto(pk, desplazamiento, cota, codigo, actual_)) return;
  celdas_.textos[0] = pk_ = pk;
  celdas_.textos[1] = desplazamiento_ = desplazamiento;
  celdas_.textos[2] = cota_ = cota;
  celdas_.textos[3] = codigo_ = codigo;
  UpdateData(FALSE);
}

bool CDlgEdicionTransversales::CamposVerticeValidos() {
  CDataExchange dx(this, TRUE);
  ComprobarCampo(&dx, IDC_PK, {.tipo = VALIDAR_REAL});
  ComprobarCampo(&dx, IDC_DESPLAZAMIENTO, {.tipo = VALIDAR_REAL});
  ComprobarCampo(&dx, IDC_COTA, {.tipo = VALIDAR_REAL});
  ComprobarCampo(&dx, IDC_CODIGO,
                 {.tipo = VALIDAR_NOMBRE_FICHERO, .maxEntero = MAX_CODIGO_TRANSVERSAL});
  return !dx.Failed();
}

bool CDlgEdicionTransversales::ValidarCampos() {
  if (!CamposVerticeValidos()) return false;
  const RegPuntoTransversal vertice = VerticeDeCampos();
  const int hallado = BuscarVertice(vertice.pk, vertice.desplazamiento);
  if (hallado >= 0 && hallado != actual_) {
    // A new vertex duplicates one; a vertex shown takes the key of another.
    MostrarMensajeError(ObtenerMensaje(0, 3, actual_ < 0 ? 80 : 79));
    GotoDlgCtrl(GetDlgItem(IDC_PK));
    return false;
  }
  return true;
}

RegPuntoTransversal CDlgEdicionTransversales::VerticeDeCampos() {
  CString pk, desplazamiento, cota, codigo;
  GetDlgItemText(IDC_PK, pk);
  GetDlgItemText(IDC_DESPLAZAMIENTO, desplazamiento);
  GetDlgItemText(IDC_COTA, cota);
  GetDlgItemText(IDC_CODIGO, codigo);
  RegPuntoTransversal vertice{};
  vertice.pk = TextoAReal(pk);
  vertice.desplazamiento = TextoAReal(desplazamiento);
  vertice.cota = TextoAReal(cota);
  CopiarTextoAcotado(vertice.codigo, sizeof vertice.codigo, codigo);
  return vertice;
}

int CDlgEdicionTransversales::BuscarVertice(double pk, double desplazamiento) {
  const int n = NumVertices();
  for (int i = 0; i < n; ++i) {
    const RegPuntoTransversal* v = conjunto_.vertices.ObtenerElemento(i);
    if (DentroDeTolerancia(v->pk, pk, TOLERANCIA_VERTICE) &&
        DentroDeTolerancia(v->desplazamiento, desplazamiento, TOLERANCIA_VERTICE))
      return i;
  }
  return -1;
}

int CDlgEdicionTransversales::GuardarVerticeActual() {
  if (!ValidarCampos()) return 0;
  const RegPuntoTransversal vertice = VerticeDeCampos();
  if (actual_ >= 0) {
    guardado_ = *conjunto_.vertices.ObtenerElemento(actual_);
    const bool igual =
        DentroDeTolerancia(vertice.pk, guardado_.pk, TOLERANCIA_VERTICE) &&
        DentroDeTolerancia(vertice.cota, guardado_.cota, TOLERANCIA_VERTICE) &&
        DentroDeTolerancia(vertice.desplazamiento, guardado_.desplazamiento, TOLERANCIA_VERTICE) &&
        CompararSinMayusculas(vertice.codigo, guardado_.codigo) == 0;
    if (!igual) {
      *conjunto_.vertices.ObtenerElemento(actual_) = vertice;
      conjunto_.Ordenar();
      // The position follows the vertex through the sort.
      actual_ = BuscarVertice(vertice.pk, vertice.desplazamiento);
    }
    return 1;
  }
  // A new vertex; its key was checked free among every vertex.
  conjunto_.vertices.Anadir(vertice);
  conjunto_.Ordenar();
  actual_ = BuscarVertice(vertice.pk, vertice.desplazamiento);
  modo_ = 2;
  return 1;
}

void CDlgEdicionTransversales::Mover(Movimiento movimiento) {
  if (!GuardarVerticeActual()) return;
  const int n = NumVertices();
  switch (movimiento) {
    case Movimiento::Primero:
      actual_ = 0;
      break;
    case Movimiento::Anterior:
      if (actual_ > 0) --actual_;
      break;
    case Movimiento::Siguiente:
      if (actual_ < n - 1) ++actual_;
      break;
    case Movimiento::Ultimo:
      actual_ = n - 1;
      break;
  }
  ActualizarFlechas();
  MostrarVertice();
}

void CDlgEdicionTransversales::Buscar() {
  if (!GuardarVerticeActual()) return;
  // The search lists the vertices of the set being edited, so that the index it gives
  // is a position of the set.
  CDlgBusquedaElemento busqueda(nullptr);
  busqueda.FijarFichero(fichero_);
  busqueda.FijarTipo(TIPO_FICHERO_TRANSVERSALES);
  busqueda.FijarConjunto(&conjunto_);
  if (busqueda.DoModal() != BUSQUEDA_ELEGIDA) return;
  const int elegido = busqueda.Elegido();
  if (elegido < 0 || elegido >= NumVertices()) return;
  actual_ = elegido;
  ActualizarFlechas();
  MostrarVertice();
}

void CDlgEdicionTransversales::Borrar() {
  if (actual_ < 0) return;
  if (!MostrarPregunta(ObtenerMensaje(0, 4, 127))) return;
  conjunto_.EliminarPunto(actual_);
  if (NumVertices() > 0) {
    actual_ = 0;
    ActualizarFlechas();
    MostrarVertice();
    return;
  }
  // The file itself is emptied only when OK writes the set (its comment lines stay).
  modo_ = 1;
  PresentarVacio();
}

void CDlgEdicionTransversales::NuevoVertice() {
  // What was typed is added as a new vertex when it passes the checks and its key is free;
  // the vertex it was typed over stays as it was.
  if (CamposVerticeValidos()) {
    const RegPuntoTransversal vertice = VerticeDeCampos();
    if (BuscarVertice(vertice.pk, vertice.desplazamiento) < 0) {
      conjunto_.vertices.Anadir(vertice);
      conjunto_.Ordenar();
    }
  }
  PresentarVacio();
  GetDlgItem(IDC_SIGUIENTE)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_ANTERIOR)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_BUSCAR_REGISTRO)->ShowWindow(SW_SHOW);
}

// ---- OK and the two cancels --------------------------------------------------------------------
bool CDlgEdicionTransversales::NuevoVerticeSinTeclear() {
  if (actual_ >= 0) return false;
  CString pk, desplazamiento, cota, codigo;
  GetDlgItemText(IDC_PK, pk);
  GetDlgItemText(IDC_DESPLAZAMIENTO, desplazamiento);
  GetDlgItemText(IDC_COTA, cota);
  GetDlgItemText(IDC_CODIGO, codigo);
  const auto vacio = [](const CString& texto) {
    const char* c = texto;
    return c[std::strspn(c, " \t")] == '\0';
  };
  return vacio(pk) && vacio(codigo) && TextoAReal(desplazamiento) == 0.0 && TextoAReal(cota) == 0.0;
}

void CDlgEdicionTransversales::OnOK() {
  // A new vertex left as presented (after a new-vertex press or the deletion of the last
  // vertex) is nothing to store: the set is written as it is.
  if (!NuevoVerticeSinTeclear() && !GuardarVerticeActual()) return;
  // One replacement: the file holds the old vertices or the new ones, never part of them.
  if (!conjunto_.Grabar(fichero_)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 81));
    return;
  }
  CDlgBase::OnOK();
}

BOOL CDlgEdicionTransversales::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PRIMERO:
        Mover(Movimiento::Primero);
        return TRUE;
      case IDC_ANTERIOR:
        Mover(Movimiento::Anterior);
        return TRUE;
      case IDC_SIGUIENTE:
        Mover(Movimiento::Siguiente);
        return TRUE;
      case IDC_ULTIMO:
        Mover(Movimiento::Ultimo);
        return TRUE;
      case IDC_BUSCAR_REGISTRO:
        Buscar();
        return TRUE;
      case IDC_BORRAR:
        Borrar();
        return TRUE;
      case IDC_NUEVO:
        NuevoVertice();
        return TRUE;
      case IDC_CANCELAR:
        // Nothing is written: the file stays as it was when the editor opened.
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
