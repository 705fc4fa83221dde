// "Dibujo de Superficie": template resources/dialogos/DibujoSuperficie.rc.
#include "legacy/screens/DlgDibujoSuperficie.h"

#include <cstdio>
#include <new>

#include "legacy/screens/DlgPerfilRapido.h"
#include "planview/plano/ElementoDibujo.h"
#include "roadmodel/IteradoresRed.h"
#include "resources/dialogos/DibujosAnteriores.h"

namespace {

// The eighth button the quick profile; window and pan by two taps; a tap in information
// mode goes on with the two-tap rule, and the information button only sets its mode.
const RegMarcoPlano MARCO_SUPERFICIE = MarcoVistaPlano(
    IDC_AREA_PLANO, {IDC_OCTAVO_PLANO, CDlgMarcoPlano::MODO_PERFIL, 276, 276, 275}, false, false,
    true);

constexpr COLORREF VERDE = RGB(0, 255, 0);

}  // namespace

// A null path skips the read, so superficie stays as constructed; the window does not exist yet at
// this point.
CDlgDibujoSuperficie::CDlgDibujoSuperficie(const char* rutaSuperficie)
    : CDlgMarcoPlano(IDD_DIBUJO_SUPERFICIE, nullptr, MARCO_SUPERFICIE) {
  if (rutaSuperficie != nullptr) superficie.Leer(rutaSuperficie);
}

CDlgDibujoSuperficie::~CDlgDibujoSuperficie() = default;

BOOL CDlgDibujoSuperficie::OnInitDialog() {
  CDlgMarcoPlano::OnInitDialog();
  EnlazarPlano();
  CargarMapasBits();
  return TRUE;
}

void CDlgDibujoSuperficie::DoDataExchange(CDataExchange* dx) {
  CDlgMarcoPlano::DoDataExchange(dx);
  DDX_Text(dx, IDC_ESTADO_SUPERFICIE, estado);
}

// Rebuilds the drawing from the surface at each call: the old elements are removed before the
// edges are added, so a second call does not add them twice. Until the plan has a device context
// there is nothing to draw on, and the call does nothing.
void CDlgDibujoSuperficie::Dibujar() {
  if (plano.dc == nullptr) return;
  plano.BorrarFondo();
  plano.BorrarEntidades(1);
  if (superficie.Aristas() != nullptr) {
    CIteradorAristas iterador(superficie);
    for (RefArista arista = iterador.Siguiente(); arista.EsValida();
         arista = iterador.Siguiente()) {
      RegPunto3D a{}, b{};
      arista.Arista()->ObtenerSegmentoArista(superficie.Puntos(), &a, &b);
      plano.elementos.Anadir(new (std::nothrow) CLineaDibujo(a, b, 1, VERDE, 0, 1, 1));
    }
  }
  // Runs for a surface without edges too, so that the cleared background is shown. AjustarActual()
  // gives the fit setting, which AbrirPerfil turns off.
  plano.Redibujar(AjustarActual());
}

// ---- Commands ---------------------------------------------------------------------------

void CDlgDibujoSuperficie::AlPulsarBoton(int id) {
  // The information button keeps the last height on view; the other buttons clear the status line.
  if (id == IDC_INFO_PLANO) return;
  estado.Empty();
  UpdateData(FALSE);
}

void CDlgDibujoSuperficie::OctavoComando() {
  FijarModo(MODO_PERFIL);
}

// Only sets the text; OnLButtonDown puts it on the screen. Where the surface gives no height, the
// text before it stays. A height of 12.3456 reads "Cota 12.346".
void CDlgDibujoSuperficie::InformarEn(const RegPunto3D& p) {
  double cota = 0.0;
  if (!superficie.CotaEnPunto(p, &cota)) return;
  char texto[64];
  std::snprintf(texto, sizeof texto, "Cota %0.3lf", cota);
  estado = texto;
}

void CDlgDibujoSuperficie::OnLButtonDown(UINT flags, CPoint punto) {
  // The frame handles the tap first, because that can end in InformarEn, whose text the next line
  // copies to the status control.
  CDlgMarcoPlano::OnLButtonDown(flags, punto);
  UpdateData(FALSE);
}

void CDlgDibujoSuperficie::AplicarModo() {
  if (Modo() == MODO_PERFIL) {
    AbrirPerfil();
  } else {
    AplicarModoMarco();
  }
}

void CDlgDibujoSuperficie::AbrirPerfil() {
  // The drawing keeps its zoom after the profile screen closes.
  FijarAjustar(false);
  CConjuntoPuntos3D seccion;
  // Without a section between the two corners no screen opens and the counter stays as it is.
  if (superficie.Perfil(Esquina1(), Esquina2(), seccion) == 0) return;
  CDlgPerfilRapido perfil(nullptr);
  perfil.FijarPuntos(seccion);
  // Counted before DoModal, so the number already includes a profile that is still open.
  ++perfilesAbiertos;
  perfil.DoModal();
}
