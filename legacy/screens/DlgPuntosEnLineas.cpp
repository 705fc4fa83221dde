// The line stake-out screen: template resources/dialogos/PuntosEnLineas.rc.
#include "legacy/screens/DlgPuntosEnLineas.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/DibujoAnterior.h"
#include "project/FicheroLecturas.h"
#include "resources/dialogos/PuntosEnLineas.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// Bitmaps of the picture buttons.
constexpr int BMP_GRABAR = 306, BMP_MEDIR = 449, BMP_MEDIR_REMOTO = 261, BMP_COORDENADAS = 428,
              BMP_ZOOM_MAS = 307, BMP_ZOOM_MENOS = 308, BMP_CONFIG = 302;

// The remote cycles without a reading before the measured point goes, and the cycles
// between two drawings of the plan; program-wide, as the screen's counts are.
CContadorCiclos g_FallosLinea(5);
int g_RedibujoLinea = 10;

}  // namespace

// The counts outlive a closed screen because they are not members; this puts back their starting
// values, including the 10 that makes the first good cycle draw.
void CDlgPuntosEnLineas::ReiniciarContadores() {
  g_FallosLinea.Reiniciar();
  g_RedibujoLinea = 10;
}

CDlgPuntosEnLineas::CDlgPuntosEnLineas(CWnd* padre)
    : CDlgMedicionAnterior(IDD_PUNTOS_EN_LINEAS, padre,
                           RegControlesMedicion{.medir = IDC_PEL_MEDIR,
                                                .grabar = IDC_PEL_GRABAR,
                                                .coordenadas = IDC_PEL_COORDENADAS,
                                                .config = IDC_PEL_CONFIG}) {}

CDlgPuntosEnLineas::~CDlgPuntosEnLineas() = default;

// ---------------------------------------------------------------------------
// Opening

BOOL CDlgPuntosEnLineas::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  RegConfiguracion configuracion;
  // Without a configuration there are no tolerances to guide with, so DoModal returns -2000.
  // planoListo_ is still false at this point, which keeps a late Dibujar from touching the plan.
  if (!CargarConfiguracion(&configuracion)) {
    EndDialog(-2000);
    return TRUE;
  }
  g_Configuracion.Fijar(configuracion);
  // These replace the 0.01 defaults of the members and decide from here on when a row counts as in
  // place.
  toleranciaLongitudinal_ = configuracion.toleranciaLongitudinal;
  toleranciaTransversal_ = configuracion.toleranciaTransversal;
  PrepararMedicion(modoLinea_ == 0);
  SetWindowText(ObtenerMensaje(2, 2, 62));
  Texto(IDC_PEL_MODO_FINO, ObtenerMensaje(2, 9, 72));
  Texto(IDC_PEL_GRUPO_TEORICOS, ObtenerMensaje(2, 2, 63));
  Texto(IDC_PEL_ETIQUETA_AZIMUT, ObtenerMensaje(2, 1, 20));
  Texto(IDC_PEL_ETIQUETA_DISTANCIA, ObtenerMensaje(2, 2, 92));
  Texto(IDC_PEL_ETIQUETA_JALON, ObtenerMensaje(2, 2, 42));
  // On-line mode has no fixed target, so the theoretical azimuth and distance are blanked and
  // hidden. Design point mode hides the sight and chainage rows instead, which only the on-line
  // guidance fills.
  if (modoLinea_) {
    Texto(IDC_PEL_AZIMUT, "");
    Texto(IDC_PEL_DISTANCIA, "");
    for (int id : {IDC_PEL_GRUPO_TEORICOS, IDC_PEL_ETIQUETA_AZIMUT, IDC_PEL_ETIQUETA_DISTANCIA,
                   IDC_PEL_AZIMUT, IDC_PEL_DISTANCIA})
      Mostrar(id, false);
  } else {
    // The circle reading that points at the design point (azimuth = reading + correction,
    // as CalcularPuntoRadiado takes it), compared below with the measured Hz.
    CalcularAzimutDistancia(&direccionTeorica_, &distanciaTeorica_, g_CoordenadasEstacion,
                            puntoTeorico_, g_FactorEscala, g_CorreccionOrientacion);
    char texto[64];
    // Only the text is converted to the user's angular unit. direccionTeorica_ keeps its own unit,
    // because CalcularMedida passes it on to be compared with hzMedido_.
    std::snprintf(texto, sizeof texto, "%0.4lf",
                  ConvertirAnguloDesdeGon(g_UnidadAngular, direccionTeorica_));
    Texto(IDC_PEL_AZIMUT, texto);
    Valor(IDC_PEL_DISTANCIA, distanciaTeorica_);
    EstablecerReferencia(direccionTeorica_, distanciaTeorica_);
    for (int id : {IDC_PEL_ETIQUETA_VISUAL, IDC_PEL_VISUAL, IDC_PEL_ETIQUETA_DIFPK, IDC_PEL_DIFPK})
      Mostrar(id, false);
    GirarHaciaPunto(puntoTeorico_, direccionTeorica_, true);
  }
  Texto(IDC_PEL_ETIQUETA_ADELANTE, "-");
  Texto(IDC_PEL_ADELANTE, "-");
  // A length of 0 means that the opener gave none, and the text stays empty.
  Texto(IDC_PEL_LONGITUD,
        longitudLinea_ > 0.0
            ? FormatoReales({2, 9, 103}, "f", "L: %0.3lf", longitudLinea_).c_str()
            : "");
  CargarBoton(botonGrabar_, IDC_PEL_GRABAR, BMP_GRABAR);
  CargarBoton(botonMedir_, IDC_PEL_MEDIR, Remoto() ? BMP_MEDIR_REMOTO : BMP_MEDIR);
  CargarBoton(botonCoordenadas_, IDC_PEL_COORDENADAS, BMP_COORDENADAS);
  CargarBoton(botonZoomMas_, IDC_PEL_ZOOM_MAS, BMP_ZOOM_MAS);
  CargarBoton(botonZoomMenos_, IDC_PEL_ZOOM_MENOS, BMP_ZOOM_MENOS);
  CargarBoton(botonConfig_, IDC_PEL_CONFIG, BMP_CONFIG);
  LeerModoFinoConfiguracion();
  GetDlgItem(IDC_PEL_MODO_FINO)->EnableWindow(EquipoTieneAltaPrecision() ? TRUE : FALSE);
  const bool remoto = Remoto() != 0;
  if (remoto) {
    InstalarCicloRemoto();
  } else {
    GetDlgItem(IDC_PEL_MODO_FINO)->EnableWindow(TRUE);
  }
  // The side row is needed by the live guide and by on-line mode. In design point mode without
  // remote control, CalcularMedida gives the sideways correction as a message instead.
  Mostrar(IDC_PEL_ETIQUETA_LADO, remoto || modoLinea_);
  Mostrar(IDC_PEL_LADO, remoto || modoLinea_);
  LlenarAlturasJalon();
  if (EquipoTieneConfEquipo()) Mostrar(IDC_PEL_MODO_FINO, false);
  MostrarEstacion();
  UpdateData(FALSE);
  // The plan is set up last, once the station and the design point are known, and planoListo_ is
  // raised only afterwards. Until then Dibujar and ElegirZoomYDibujar return at once, so an early
  // paint does no harm.
  plano_.Inicializar(GetDlgItem(IDC_PEL_PLANO), VISTA_DIRECTA);
  planoListo_ = true;
  ElegirZoomYDibujar();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Commands

BOOL CDlgPuntosEnLineas::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PEL_MEDIR:
        OnMedir();
        return TRUE;
      case IDC_PEL_GRABAR:
        OnGrabar();
        return TRUE;
      case IDC_PEL_COORDENADAS:
        MostrarCoordenadas(puntoMedido_);
        return TRUE;
      case IDC_PEL_ZOOM_MAS:
        OnZoom(true);
        return TRUE;
      case IDC_PEL_ZOOM_MENOS:
        OnZoom(false);
        return TRUE;
      case IDC_PEL_MODO_FINO:
        CambiarModoFino();
        return TRUE;
      case IDC_PEL_CONFIG:  // no action
        return TRUE;
      default:
        break;
    }
  }
  return CDlgMedicionAnterior::OnCommand(wParam, lParam);
}

void CDlgPuntosEnLineas::TeclaCaptura() {
  // "Grabar" takes the focus, ready to store; before the first measurement it is disabled
  // and takes it once the measurement has enabled it.
  GotoDlgCtrl(GetDlgItem(IDC_PEL_GRABAR));
  OnMedir();
  if (GetDlgItem(IDC_PEL_GRABAR)->IsWindowEnabled()) GotoDlgCtrl(GetDlgItem(IDC_PEL_GRABAR));
}

// With remote control this only searches for the prism; the readings then arrive through
// CicloRemoto. Otherwise it takes one measurement, turns it into a point, computes the guidance
// and redraws. A failed measurement or radiation leaves the previous point and its guidance in
// place.
void CDlgPuntosEnLineas::OnMedir() {
  if (Remoto()) {
    BuscarPrismaRemoto();
    return;
  }
  if (!LeerAlturaJalon({2, 7, 88})) return;
  // Disabled while the instrument works, so that a second click cannot start another measurement.
  // Each way out below this line has to enable it again.
  GetDlgItem(IDC_PEL_MEDIR)->EnableWindow(FALSE);
  UpdateData(TRUE);
  double d = 0, hz = 0, v = 0;
  if (!MedirCompleto(&d, &hz, &v, modoFino_, false)) {
    GetDlgItem(IDC_PEL_MEDIR)->EnableWindow(TRUE);
    return;
  }
  // Kept apart from puntoMedido_ until the radiation has succeeded.
  RegPunto3D medido{};
  if (!RadiarMedida(&medido, d, hz, v)) {
    GetDlgItem(IDC_PEL_MEDIR)->EnableWindow(TRUE);
    return;
  }
  puntoMedido_ = medido;
  distanciaMedida_ = d;
  // Compared with the line's direction as a face-1 sight (and so noted).
  ReducirPrimeraCara(hz, v, &hzMedido_, &vMedido_);
  // Takes no arguments: it reads puntoMedido_ and hzMedido_, so both must be set first. Dibujar
  // follows it because the guide lines it draws are worked out here.
  CalcularMedida();
  for (int id : {IDC_PEL_GRABAR, IDC_PEL_COORDENADAS, IDC_PEL_MEDIR})
    GetDlgItem(id)->EnableWindow(TRUE);
  Dibujar();
}

// Stores the measured point with a comment chosen by the mode, then offers to note the raw reading
// under a name as well. Answering no, or giving no name, skips only that second step; the point is
// already stored.
void CDlgPuntosEnLineas::OnGrabar() {
  // A copy is handed over, so whatever the call does with it, the target used by the guidance
  // stays as it was.
  RegPunto3D teorico = puntoTeorico_;
  GrabarResultado(puntoMedido_, "-", ObtenerMensaje(2, 2, modoLinea_ ? 64 : 68), teorico);
  // Keeps the same measurement from being stored twice; the next CalcularMedida enables the button
  // again.
  GetDlgItem(IDC_PEL_GRABAR)->EnableWindow(FALSE);
  if (!MostrarPregunta(ObtenerMensaje(2, 9, 108))) return;
  char nombre[TAM_TEXTO_VALOR] = "";
  if (PedirNombre(nombre, {2, 9, 109}, {2, 9, 110}))
    AnotarLecturaReplanteo(nombre, distanciaMedida_, hzMedido_, vMedido_, g_AlturaPrisma);
}

void CDlgPuntosEnLineas::OnZoom(bool mas) {
  if (mas) {
    plano_.AumentarNivelZoom();
  } else {
    plano_.ReducirNivelZoom();
  }
  Dibujar();
}

// ---------------------------------------------------------------------------
// Guidance

void CDlgPuntosEnLineas::FilaAdelante(double a) {
  // The sign chooses the label and the value is shown without it. With a tolerance of 0.01, an a
  // of 0.004 shows the in-place message, while -0.25 shows message 141 with 0.25. A value exactly
  // equal to the tolerance is still outside.
  if (std::fabs(a) < toleranciaLongitudinal_) {
    Texto(IDC_PEL_ETIQUETA_ADELANTE, ObtenerMensaje(3, 2, 29));
    Texto(IDC_PEL_ADELANTE, ObtenerMensaje(2, 9, 117));
    return;
  }
  Texto(IDC_PEL_ETIQUETA_ADELANTE, ObtenerMensaje(3, 9, a < 0 ? 141 : 142));
  Valor(IDC_PEL_ADELANTE, std::fabs(a));
}

void CDlgPuntosEnLineas::CalcularMedida() {
  // Cleared first, so that Dibujar does not draw guide lines left from an earlier measurement.
  // Each flag is raised below only together with its two end points.
  lineaPerpendicular_ = lineaVisual_ = false;
  if (modoLinea_ == 0) {
    RegGuiaPuntoDiseno g;
    CalcularGuiaPuntoDiseno(g_CoordenadasEstacion, puntoMedido_, puntoTeorico_, hzMedido_,
                            direccionTeorica_, distanciaTeorica_, g_FactorEscala,
                            toleranciaLongitudinal_, toleranciaTransversal_, &g);
    // While the point is too far to one side, an ahead distance is not shown: the message tells
    // how to turn, and the ahead row is blanked so that no older value remains in it.
    if (g.fueraLateral) {
      MostrarAviso(TextoGiroReplanteo(g, puntoTeorico_.Z - puntoMedido_.Z).c_str());
      Texto(IDC_PEL_ETIQUETA_ADELANTE, "");
      Texto(IDC_PEL_ADELANTE, "");
    } else {
      FilaAdelante(g.adelante);
    }
    // The line's height at the design point's place on it.
    double pk, desplazamiento;
    // The design point, not the measured one, is projected on the line here, so the height
    // compared is the one at the target. A measured 101.20 against a line height of 101.50 shows
    // -0.30.
    RegPunto3D enLinea;
    if (PuntoCercanoEnLinea(puntoTeorico_, puntoInicio_, puntoFin_, &pk, &desplazamiento,
                            &enLinea)) {
      Valor(IDC_PEL_DZ_ADELANTE, puntoMedido_.Z - enLinea.Z);
      Valor(IDC_PEL_ZTEO, enLinea.Z);
    } else {
      Texto(IDC_PEL_DZ_ADELANTE, "");
    }
  } else {
    // The ahead, perpendicular and sight parts are independent of each other. Each has its own
    // flag in g, and its values are used only when that flag is set, so one can be missing while
    // the others are shown.
    RegGuiaEnLinea g;
    CalcularGuiaEnLinea(g_CoordenadasEstacion, puntoMedido_, puntoInicio_, puntoFin_, &g);
    if (g.hayAdelante) {
      FilaAdelante(g.adelante);
    } else {
      MostrarAviso(ObtenerMensaje(2, 7, 87));
    }
    if (g.hayPerpendicular) {
      Texto(IDC_PEL_ETIQUETA_LADO, ObtenerMensaje(2, 9, 118));
      Valor(IDC_PEL_LADO, g.lado);
      puntoTeorico_.Z = g.pie.Z;
      Valor(IDC_PEL_DZ_LADO, g.dZLado);
      // The measured point and the foot on the line are kept for Dibujar, which runs after this
      // method and may run again on later repaints.
      perpendicular_[0] = puntoMedido_;
      perpendicular_[1] = g.pie;
      lineaPerpendicular_ = true;
      Valor(IDC_PEL_ZTEO, g.pie.Z);
      Texto(IDC_PEL_ETIQUETA_DIFPK, ObtenerMensaje(2, 9, 119));
      Valor(IDC_PEL_DIFPK, g.pk);
    } else {
      Texto(IDC_PEL_LADO, ObtenerMensaje(2, 9, 106));
      Texto(IDC_PEL_DZ_ADELANTE, "");
    }
    if (g.hayVisual) {
      Texto(IDC_PEL_ETIQUETA_VISUAL, ObtenerMensaje(2, 9, 120));
      Valor(IDC_PEL_VISUAL, g.visual);
      visual_[0] = puntoMedido_;
      visual_[1] = g.puntoVisual;
      lineaVisual_ = true;
      if (g.hayDZVisual) Valor(IDC_PEL_DZ_VISUAL, g.dZVisual);
    } else {
      Texto(IDC_PEL_VISUAL, ObtenerMensaje(2, 9, 106));
    }
  }
  Valor(IDC_PEL_ZT, puntoMedido_.Z);
  // Done here as well as in OnMedir, so a direct call of this method also leaves the result ready
  // to be stored.
  GetDlgItem(IDC_PEL_GRABAR)->EnableWindow(TRUE);
}

// The two modes differ in the target. On-line mode takes the point of the line nearest to the
// measured one as the new puntoTeorico_ in every reading, so the movement rows lead to the line
// itself. Design point mode keeps the target fixed and only looks up the line's height there.
void CDlgPuntosEnLineas::ActualizarGuiaLectura() {
  double zLinea;
  if (modoLinea_) {
    double pk, desplazamiento;
    RegPunto3D enLinea;
    if (!PuntoCercanoEnLinea(puntoMedido_, puntoInicio_, puntoFin_, &pk, &desplazamiento,
                             &enLinea))
      return;
    puntoTeorico_ = enLinea;
    char texto[64];
    // The sign is turned into a side and the value shown without it: -1.234 gives "1.23 Izq" and
    // 1.234 gives "1.23 Der". Exactly 0 counts as "Der".
    std::snprintf(texto, sizeof texto, desplazamiento < 0 ? "%0.2lf Izq" : "%0.2lf Der",
                  std::fabs(desplazamiento));
    Texto(IDC_PEL_ETIQUETA_VISUAL, "Línea");
    Texto(IDC_PEL_VISUAL, texto);
    Texto(IDC_PEL_ETIQUETA_DIFPK, "PK");
    Valor(IDC_PEL_DIFPK, pk);
    zLinea = enLinea.Z;
  } else {
    const double dT = std::hypot(puntoTeorico_.X - puntoInicio_.X, puntoTeorico_.Y - puntoInicio_.Y);
    RegPunto3D enLinea;
    PuntoSobreRecta(puntoInicio_, puntoFin_, dT, &enLinea);
    zLinea = enLinea.Z;
  }
  // Heights with their signs: a point below the line shows a negative dZ.
  Valor(IDC_PEL_ZTEO, zLinea);
  Valor(IDC_PEL_ZT, puntoMedido_.Z);
  Valor(IDC_PEL_DZ_ADELANTE, puntoMedido_.Z - zLinea);
  FilasMovimiento(CalcularGuiaMovimiento(puntoMedido_, puntoTeorico_, g_CoordenadasEstacion),
                  IDC_PEL_ETIQUETA_ADELANTE, IDC_PEL_ADELANTE, {3, 9, 63}, IDC_PEL_ETIQUETA_LADO,
                  IDC_PEL_LADO, toleranciaLongitudinal_, toleranciaTransversal_);
}

void CDlgPuntosEnLineas::ActualizarGuiaMovimiento() {
  UpdateData(TRUE);
  const RegGuiaMovimiento m = CalcularGuiaMovimiento(puntoMedido_, puntoTeorico_, g_CoordenadasEstacion);
  FilasMovimiento(m, IDC_PEL_ETIQUETA_ADELANTE, IDC_PEL_ADELANTE, {2, 9, 40}, IDC_PEL_ETIQUETA_LADO,
                  IDC_PEL_LADO, toleranciaLongitudinal_, toleranciaTransversal_);
  // This older guide names the farther side by its own label.
  if (m.adelante >= toleranciaLongitudinal_ && m.tipoAdelante == 3)
    Texto(IDC_PEL_ETIQUETA_ADELANTE, ObtenerMensaje(2, 2, 92));
}

// ---------------------------------------------------------------------------
// Remote-control cycles

void CDlgPuntosEnLineas::CicloRemoto(const RegLecturaInstantanea& lectura) {
  // Without a usable rod height the cycle is dropped before it is counted, neither as a good
  // reading nor as a failed one.
  if (!LeerAlturaJalonSilencioso()) return;
  // A reading that gives no point counts as a failed cycle.
  RegPunto3D medido{};
  if (lectura.valida && RadiarDesdeEstacion(&medido, lectura.distancia, lectura.anguloH,
                                            lectura.anguloV) == RADIACION_CORRECTA) {
    puntoMedido_ = medido;
    ActualizarGuiaLectura();
    // A good reading starts the count again, so only failures in a row lead to the loss of the
    // point.
    g_FallosLinea.Reiniciar();
    // The rows change with every good reading, but the plan is redrawn less often. Starting from
    // 10, the first good cycle draws and sets 0; the next ten only count up to 10, and the twelfth
    // draws again.
    if (g_RedibujoLinea == 10) {
      Dibujar();
      g_RedibujoLinea = 0;
    } else {
      ++g_RedibujoLinea;
    }
    return;
  }
  // Until AnotarFallo reports that the limit is reached, the last point stays on the screen
  // through short interruptions. Once it is undefined, the next Dibujar leaves out its symbol and
  // the sight to it.
  if (g_FallosLinea.AnotarFallo()) puntoMedido_ = PuntoSinDefinir();
}

// ---------------------------------------------------------------------------
// Drawing

void CDlgPuntosEnLineas::ElegirZoomYDibujar() {
  if (!planoListo_) return;
  plano_.ElegirNivelZoom(puntoTeorico_, g_CoordenadasEstacion);
  Dibujar();
}

void CDlgPuntosEnLineas::Dibujar() {
  // A paint can arrive before the plan is set up or while the screen is closing, and neither may
  // draw.
  if (!planoListo_ || Cerrando()) return;
  plano_.BorrarEntidades(1);
  plano_.BorrarFondo();
  const RegPunto3D& estacion = g_CoordenadasEstacion;
  const bool medido = PuntoDefinido(puntoMedido_);
  // The plan is framed on the two points farthest apart among station, target and measured point,
  // so the third fits in as well. With distances of 50 station to target, 48 station to measured
  // and 3 between the last two, the frame is station and target. Without a measured point these
  // starting values stand.
  RegPunto3D a = estacion, b = puntoTeorico_;
  if (medido) {
    auto d = [](const RegPunto3D& p, const RegPunto3D& q) { return std::hypot(p.X - q.X, p.Y - q.Y); };
    const double d1 = d(estacion, puntoTeorico_), d2 = d(estacion, puntoMedido_),
                 d3 = d(puntoTeorico_, puntoMedido_);
    if (d1 >= d2 && d1 >= d3) {
      a = estacion, b = puntoTeorico_;
    } else if (d2 >= d1 && d2 >= d3) {
      a = estacion, b = puntoMedido_;
    } else {
      a = puntoTeorico_, b = puntoMedido_;
    }
  }
  RegPunto3D arriba, abajo;
  plano_.EncuadrarPuntos(a, b, 0, &arriba, &abajo);
  AnadirLineaPlano(plano_, puntoInicio_, puntoFin_, 1, COLOR_VERDE_ANTERIOR);
  // The target has a symbol only where it is a fixed point; in on-line mode it moves along the
  // line with the readings.
  if (modoLinea_ == 0)
    AnadirSimboloPlano(plano_, puntoTeorico_, SIMBOLO_DISENO, COLOR_NEGRO_ANTERIOR, 6, 1);
  AnadirSimboloPlano(plano_, estacion, SIMBOLO_ESTACION, COLOR_ROJO_ANTERIOR, 6, 2);
  if (medido) {
    AnadirSimboloPlano(plano_, puntoMedido_, SIMBOLO_MEDIDO, COLOR_AZUL_ANTERIOR, 8, 2);
    AnadirLineaPlano(plano_, estacion, puntoMedido_, 1, COLOR_NEGRO_ANTERIOR);
  }
  if (modoLinea_) {
    // The flags come from the last CalcularMedida; when one is down, its array may still hold
    // points of an earlier measurement and must not be drawn.
    if (lineaVisual_) AnadirLineaPlano(plano_, visual_[0], visual_[1], 1, COLOR_ROJO_ANTERIOR);
    if (lineaPerpendicular_)
      AnadirLineaPlano(plano_, perpendicular_[0], perpendicular_[1], 1, COLOR_AZUL_ANTERIOR);
  }
  plano_.Redibujar(0);
  plano_.DibujarEscalaPropia();
}

void CDlgPuntosEnLineas::OnPaint() {
  // Needed although dc is not used: its constructor and destructor tell Windows that the area has
  // been painted. Without it WM_PAINT would keep coming.
  CPaintDC dc(this);
  Dibujar();
}

// ---------------------------------------------------------------------------
// Closing

void CDlgPuntosEnLineas::OnOK() {
  // The closing is marked before anything else, so that a drawing asked for from here on stops at
  // the Cerrando() test in Dibujar.
  EmpezarCierre();
  GuardarModoFino();
  CDlgBaseLectura::OnOK();
}

// Unlike OnOK, leaving this way does not save the fine mode.
void CDlgPuntosEnLineas::OnCancel() {
  EmpezarCierre();
  CDlgBaseLectura::OnCancel();
}
