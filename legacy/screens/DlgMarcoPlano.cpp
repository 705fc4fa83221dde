// The frame of the older plan views: buttons, modes, taps and the rubber band.
#include "legacy/screens/DlgMarcoPlano.h"

#include <new>

#include "planview/plano/ElementoDibujo.h"
#include "resources/dialogos/DibujosAnteriores.h"

namespace {

constexpr COLORREF NEGRO = RGB(0, 0, 0);
constexpr COLORREF BLANCO = RGB(255, 255, 255);

}  // namespace

RegMarcoPlano MarcoVistaPlano(int areaDibujo, const RegBotonMarco& octavo, bool gomaElastica,
                              bool infoTerminaToque, bool infoSoloFijaModo) {
  return RegMarcoPlano{
      areaDibujo,
      {{IDC_AMPLIAR_PLANO, CDlgMarcoPlano::MODO_AMPLIAR, 311, 311, 311},
       {IDC_REDUCIR_PLANO, CDlgMarcoPlano::MODO_REDUCIR, 310, 310, 310},
       {IDC_VENTANA_PLANO, CDlgMarcoPlano::MODO_VENTANA, 272, 272, 252},
       {IDC_EXTENSION_PLANO, CDlgMarcoPlano::MODO_EXTENSION, 270, 270, 270},
       {IDC_ANTERIOR_PLANO, CDlgMarcoPlano::MODO_ANTERIOR, 271, 271, 271},
       {IDC_DESPLAZAR_PLANO, CDlgMarcoPlano::MODO_DESPLAZAR, 338, 338, 337},
       {IDC_INFO_PLANO, CDlgMarcoPlano::MODO_INFO, 334, 334, 257},
       octavo},
      gomaElastica,
      infoTerminaToque,
      infoSoloFijaModo};
}

CDlgMarcoPlano::CDlgMarcoPlano(UINT plantilla, CWnd* padre, const RegMarcoPlano& marco)
    : CDlgBaseSimple(plantilla, padre), marco(marco) {}

CDlgMarcoPlano::~CDlgMarcoPlano() = default;

void CDlgMarcoPlano::EnlazarPlano() {
  plano.Inicializar(GetDlgItem(marco.areaDibujo), VISTA_DIRECTA);
}

void CDlgMarcoPlano::CargarMapasBits() {
  for (int i = 0; i < NUM_BOTONES_MARCO; ++i) {
    const RegBotonMarco& b = marco.botones[i];
    if (b.id != 0) botones[i].LoadBitmaps(b.normal, b.seleccionado, b.foco);
  }
}

void CDlgMarcoPlano::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  for (int i = 0; i < NUM_BOTONES_MARCO; ++i) {
    if (marco.botones[i].id != 0) DDX_Control(dx, marco.botones[i].id, botones[i]);
  }
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgMarcoPlano::OnPaint() {
  CPaintDC dc(this);
  if (CWnd* area = GetDlgItem(marco.areaDibujo)) area->ValidateRect(nullptr);
  Dibujar();
}

void CDlgMarcoPlano::OnDestroy() {
  CDlgBaseSimple::OnDestroy();
  plano.LiberarDC();
}

void CDlgMarcoPlano::DibujarBarraEscala() {
  if (plano.dc == nullptr) return;
  CVistaPlano barra(GetDlgItem(marco.areaDibujo), VISTA_DIRECTA);
  barra.DibujarEscala(&plano);
}

// ---- Buttons and modes --------------------------------------------------------------------

BOOL CDlgMarcoPlano::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (const RegBotonMarco& b : marco.botones) {
      if (b.id != 0 && b.id == static_cast<int>(LOWORD(wParam))) {
        PulsarBoton(b);
        return TRUE;
      }
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgMarcoPlano::PulsarBoton(const RegBotonMarco& b) {
  if (b.modo == MODO_INFO && marco.infoSoloFijaModo) {
    modo = MODO_INFO;
    AlPulsarBoton(b.id);
    return;
  }
  primerPunto = 0;
  switch (b.modo) {
    case MODO_AMPLIAR:
    case MODO_REDUCIR:
    case MODO_EXTENSION:
    case MODO_ANTERIOR:
      modo = b.modo;
      AlPulsarBoton(b.id);
      AplicarModo();
      break;
    case MODO_VENTANA:
    case MODO_DESPLAZAR:
    case MODO_INFO:
      modo = b.modo;
      AlPulsarBoton(b.id);
      break;
    default:  // the eighth command is the view's own
      AlPulsarBoton(b.id);
      OctavoComando();
      break;
  }
}

void CDlgMarcoPlano::AplicarModoMarco() {
  switch (modo) {
    case MODO_AMPLIAR:
      plano.AmpliarZoom();
      break;
    case MODO_REDUCIR:
      plano.ReducirZoom();
      break;
    case MODO_VENTANA:
      if (marco.gomaElastica) ReconstruirEntidades();
      plano.ZoomVentana(esquina1, esquina2, 1);
      break;
    case MODO_EXTENSION:
      ajustar = 1;
      Dibujar();
      break;
    case MODO_ANTERIOR:
      plano.ZoomAnterior();
      break;
    case MODO_DESPLAZAR:
      if (marco.gomaElastica) ReconstruirEntidades();
      plano.Desplazar(esquina1, esquina2);
      break;
    default:
      break;
  }
}

// ---- The stylus -------------------------------------------------------------------------

POINT CDlgMarcoPlano::Desplazamiento() const {
  // The area's client origin in the dialog's client pixels: the offset of the area as the
  // template places it, its border included.
  POINT origen{0, 0};
  CWnd* area = GetDlgItem(marco.areaDibujo);
  if (area == nullptr) return origen;
  ::MapWindowPoints(area->m_hWnd, m_hWnd, &origen, 1);
  return origen;
}

RegPunto3D CDlgMarcoPlano::PuntoMundo(CPoint punto) const {
  const POINT o = Desplazamiento();
  RegPunto3D p{};
  plano.PantallaAMundo(punto.x - o.x, punto.y - o.y, &p);
  return p;
}

void CDlgMarcoPlano::OnLButtonDown(UINT flags, CPoint punto) {
  const RegPunto3D p = PuntoMundo(punto);
  AlTocar(p);
  const bool arrastre = marco.gomaElastica && (modo == MODO_VENTANA || modo == MODO_DESPLAZAR);
  if (modo == MODO_INFO) InformarEn(p);
  if (modo == MODO_INFO && marco.infoTerminaToque) {
    // The tap ends with the information.
  } else if (arrastre) {
    // A dragged window or pan: the press keeps corner 1 unless one is pending.
    if (!primerPunto) {
      esquina1 = p;
      primerPunto = 1;
    }
  } else if (!primerPunto) {
    esquina1 = p;
    primerPunto = 1;
  } else {
    esquina2 = p;
    primerPunto = 0;
    AplicarModo();
  }
  CDlgBaseSimple::OnLButtonDown(flags, punto);
}

void CDlgMarcoPlano::OnMouseMove(UINT flags, CPoint punto) {
  if (marco.gomaElastica && primerPunto) BandaElastica(PuntoMundo(punto));
  CDlgBaseSimple::OnMouseMove(flags, punto);
}

void CDlgMarcoPlano::BandaElastica(const RegPunto3D& q) {
  // Only the band's elements are drawn, over the picture on screen: the band drawn last
  // is painted over in white, the new one drawn in black.
  if (modo == MODO_VENTANA) {
    plano.BorrarEntidades(1);
    if (bandaVentana) {
      plano.elementos.Anadir(
          new (std::nothrow) CRectanguloDibujo(bandaAnterior[0], bandaAnterior[1], 1, BLANCO, 0));
    }
    plano.elementos.Anadir(new (std::nothrow) CRectanguloDibujo(esquina1, q, 1, NEGRO, 0));
    bandaVentana = 1;
  } else if (modo == MODO_DESPLAZAR) {
    plano.BorrarEntidades(1);
    if (bandaDesplazar) {
      plano.elementos.Anadir(new (std::nothrow) CLineaDibujo(bandaAnterior[0], bandaAnterior[1],
                                                             1, BLANCO, 0, 1, 1));
    }
    plano.elementos.Anadir(new (std::nothrow) CLineaDibujo(esquina1, q, 1, NEGRO, 0, 1, 1));
    bandaDesplazar = 1;
  } else {
    return;
  }
  plano.Redibujar(0);
  bandaAnterior[0] = esquina1;
  bandaAnterior[1] = q;
}

void CDlgMarcoPlano::OnLButtonUp(UINT flags, CPoint punto) {
  if (marco.gomaElastica) {
    if ((modo == MODO_VENTANA && bandaVentana) || (modo == MODO_DESPLAZAR && bandaDesplazar)) {
      esquina2 = PuntoMundo(punto);
      primerPunto = 0;
      AplicarModo();
    }
    if (modo == MODO_VENTANA) bandaVentana = 0;
    if (modo == MODO_DESPLAZAR) bandaDesplazar = 0;
  }
  CDlgBaseSimple::OnLButtonUp(flags, punto);
}
