// "Perfil Rápido": template resources/dialogos/PerfilRapido.rc.
#include "legacy/screens/DlgPerfilRapido.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "planview/Polilinea.h"
#include "roadmodel/ConjuntoPuntos3D.h"
#include "resources/dialogos/DibujosAnteriores.h"

namespace {

// Turns a row of 3D points into a distance and height profile and draws it as one polyline.
// FijarPuntos builds the records, OnInitDialog prepares the view and the end heights, and each
// paint rebuilds the line from the records. The records are therefore the only lasting data, and
// they must be in place before the dialog opens.
constexpr COLORREF VERDE = RGB(0, 255, 0);

CString Formato(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return CString(texto);
}

}  // namespace

CDlgPerfilRapido::CDlgPerfilRapido(CWnd* padre) : CDlgBaseSimple(IDD_PERFIL_RAPIDO, padre) {}

CDlgPerfilRapido::~CDlgPerfilRapido() = default;

// Distances add up leg by leg in plan, leaving Z out: points at (0,0), (3,4) and (3,10) give 0, 5
// and 11. Records are appended to those already held, so call it once per dialog. An empty set
// adds nothing.
void CDlgPerfilRapido::FijarPuntos(CConjuntoPuntos3D& puntos) {
  const int n = puntos.NumPuntos();
  if (n <= 0) return;
  double distancia = 0.0;
  registros.Anadir(RegPuntoPerfil{0.0, puntos.Punto(0)->Z});
  for (int i = 1; i < n; ++i) {
    const RegPunto3D& a = *puntos.Punto(i - 1);
    const RegPunto3D& b = *puntos.Punto(i);
    distancia += std::hypot(b.X - a.X, b.Y - a.Y);
    registros.Anadir(RegPuntoPerfil{distancia, b.Z});
  }
}

BOOL CDlgPerfilRapido::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  const int n = registros.ObtenerNumElementos();
  // A profile needs two points. With fewer, the view is not initialised and the end heights stay
  // blank.
  if (n <= 1) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 24));
    return TRUE;
  }
  plano.Inicializar(GetDlgItem(IDC_AREA_PERFIL), VISTA_DIRECTA);
  cotaInicial = Formato("Z.Ini:%0.3lf", Registro(0).cota);
  cotaFinal = Formato("Z.Fin:%0.3lf", Registro(n - 1).cota);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgPerfilRapido::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Text(dx, IDC_COTA_FINAL_PERFIL, cotaFinal);
  DDX_Text(dx, IDC_COTA_INICIAL_PERFIL, cotaInicial);
}

void CDlgPerfilRapido::OnPaint() {
  CPaintDC dc(this);
  // Cancels the drawing area's own pending paint, which would otherwise come after this one and
  // cover the profile.
  if (CWnd* area = GetDlgItem(IDC_AREA_PERFIL)) area->ValidateRect(nullptr);
  Dibujar();
}

void CDlgPerfilRapido::OnDestroy() {
  CDlgBaseSimple::OnDestroy();
  plano.LiberarDC();
}

void CDlgPerfilRapido::Dibujar() {
  if (plano.dc == nullptr) return;
  plano.BorrarFondo();
  plano.BorrarEntidades(1);
  auto* linea = new (std::nothrow) CPolilinea(2, VERDE, 128);
  if (linea == nullptr) return;
  for (int i = 0; i < registros.ObtenerNumElementos(); ++i) {
    const RegPuntoPerfil r = Registro(i);
    RegVertice v{};
    v.X = r.distancia;
    // Only the drawn height is stretched: 100 and 102 are drawn at 150 and 153, so a 2 m rise
    // looks like 3 m.
    v.Y = EXAGERACION_PERFIL_RAPIDO * r.cota;
    linea->CVectorBloques<RegVertice>::Anadir(v);
  }
  if (linea->ObtenerNumElementos() > 1) {
    // The view's list receives the pointer. A line of fewer than two vertices does not enter it
    // and is deleted here.
    plano.elementos.Anadir(linea);
  } else {
    delete linea;
  }
  plano.Redibujar(1);
}
