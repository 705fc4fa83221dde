// The frame of the older plan views: buttons, modes, taps and the rubber band.
#include "legacy/screens/DlgMarcoPlano.h"

#include "legacy/screens/PixelesAreaPerfil.h"
#include "resources/dialogos/DibujosAnteriores.h"

// Turns buttons and pen input into plan commands, guided by a RegMarcoPlano table such as the one
// built here. A button sets modo and either acts at once or waits for the pen, whose positions
// become world points and go to toques, which tells when a command is complete; AplicarModo then
// carries out whatever modo holds. GomaDelModo is asked on press, move and release alike, so a
// gesture is treated as a drag or as taps throughout. A derived view supplies the drawing and must
// bind the engine with EnlazarPlano before the pen is used.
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

// The table is copied into the member, so the caller may pass a temporary.
CDlgMarcoPlano::CDlgMarcoPlano(UINT plantilla, CWnd* padre, const RegMarcoPlano& marco)
    : CDlgBaseSimple(plantilla, padre), marco(marco) {}

CDlgMarcoPlano::~CDlgMarcoPlano() = default;

void CDlgMarcoPlano::EnlazarPlano() {
  plano.Inicializar(GetDlgItem(marco.areaDibujo), VISTA_DIRECTA);
}

// botones and marco.botones share the same index; an entry with id 0 has no control and is skipped
// here and in the data exchange.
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
  // Validating the area drops its own pending paint, which could otherwise come after this one and
  // cover the drawing.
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
      // The test for 0 keeps a command with id 0 from matching an absent button.
      if (b.id != 0 && b.id == static_cast<int>(LOWORD(wParam))) {
        PulsarBoton(b);
        return TRUE;
      }
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgMarcoPlano::PulsarBoton(const RegBotonMarco& b) {
  // This returns before the pending tap is forgotten, so a first corner already given survives the
  // change to information mode.
  if (b.modo == MODO_INFO && marco.infoSoloFijaModo) {
    modo = MODO_INFO;
    AlPulsarBoton(b.id);
    return;
  }
  // A corner left from the previous mode must not become the first corner of the new command.
  toques.Olvidar();
  switch (b.modo) {
    case MODO_AMPLIAR:
    case MODO_REDUCIR:
    case MODO_EXTENSION:
    case MODO_ANTERIOR:
      // The mode is set first because AplicarModo reads it, and it remains set afterwards, so
      // later taps can repeat the command.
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
    // modo is left unchanged here; a view whose eighth command needs taps has to set its mode
    // itself through FijarModo.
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
      plano.ZoomVentana(toques.Esquina1(), toques.Esquina2(), 1);
      break;
    case MODO_EXTENSION:
      // The flag must be set before drawing, since Dibujar fits the plan only while it is on.
      ajustar = 1;
      Dibujar();
      break;
    case MODO_ANTERIOR:
      plano.ZoomAnterior();
      break;
    case MODO_DESPLAZAR:
      if (marco.gomaElastica) ReconstruirEntidades();
      plano.Desplazar(toques.Esquina1(), toques.Esquina2());
      break;
    default:
      break;
  }
}

// ---- The stylus -------------------------------------------------------------------------

POINT CDlgMarcoPlano::Desplazamiento() const {
  // The offset of the area as the template places it, its border included.
  const CPoint origen = OrigenAreaDibujo(this, marco.areaDibujo);
  return POINT{origen.x, origen.y};
}

RegPunto3D CDlgMarcoPlano::PuntoMundo(CPoint punto) const {
  return PuntoDePixelArea(plano, this, marco.areaDibujo, punto);
}

// goma is written only when the result is true, so callers must test the result before using it.
bool CDlgMarcoPlano::GomaDelModo(CToquesPlano::Goma* goma) const {
  if (!marco.gomaElastica) return false;
  if (modo == MODO_VENTANA) {
    *goma = CToquesPlano::Goma::Ventana;
    return true;
  }
  if (modo == MODO_DESPLAZAR) {
    *goma = CToquesPlano::Goma::Desplazamiento;
    return true;
  }
  return false;
}

void CDlgMarcoPlano::OnLButtonDown(UINT flags, CPoint punto) {
  const RegPunto3D p = PuntoMundo(punto);
  AlTocar(p);
  CToquesPlano::Goma goma;
  // Unless infoTerminaToque is set, an information tap also counts in toques, and a second one
  // reaches AplicarModo, where the frame's default does nothing for this mode.
  if (modo == MODO_INFO) InformarEn(p);
  if (modo == MODO_INFO && marco.infoTerminaToque) {
    // The tap ends with the information.
  } else if (GomaDelModo(&goma)) {
    toques.Presionar(p);
  } else if (toques.Tocar(p)) {
    AplicarModo();
  }
  CDlgBaseSimple::OnLButtonDown(flags, punto);
}

void CDlgMarcoPlano::OnMouseMove(UINT flags, CPoint punto) {
  CToquesPlano::Goma goma;
  // Moves count only after a press has left a pending corner; a pen passing over the dialog draws
  // no band.
  if (GomaDelModo(&goma) && toques.Pendiente()) toques.Arrastrar(&plano, goma, PuntoMundo(punto));
  CDlgBaseSimple::OnMouseMove(flags, punto);
}

void CDlgMarcoPlano::OnLButtonUp(UINT flags, CPoint punto) {
  CToquesPlano::Goma goma;
  // The command runs only when Soltar accepts the release as the end of a drag.
  if (GomaDelModo(&goma) && toques.Soltar(goma, PuntoMundo(punto))) AplicarModo();
  CDlgBaseSimple::OnLButtonUp(flags, punto);
}
