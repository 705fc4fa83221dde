// The older slope control screen: template resources/dialogos/ControlTaludAnterior.rc.
#include "legacy/screens/DlgControlTaludAnterior.h"

#include <cstdio>
#include <strings.h>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/ControladorEquipo.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/ControlTaludAnterior.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// Turns one instrument reading into a slope check: the point's chainage and offset, the guidance
// towards the design surface and a comparison of heights. The measure button and the capture key
// go through OnMedir, remote readings through CicloRemoto, and both deliver their values to
// ProcesarMedida. That method leaves its result in puntoMedido_, pkActual_ and
// desplazamientoMedido_, from which recording, the coordinates view and the drawing work. An
// undefined puntoMedido_ means there is nothing to record. CargarDatosProyecto has to succeed
// first, since the computations use the alignment and sections it loads.
constexpr int BMP_GRABAR = 306, BMP_MEDIR = 449, BMP_MEDIR_REMOTO = 261, BMP_COORDENADAS = 428,
              BMP_CONFIG = 302;

// One counter shared by all instances, so its count outlasts a closed dialog. CicloRemoto clears
// it after a valid reading, so failures before that reading no longer count.
CContadorCiclos g_FallosControlTalud(5);

const RegMensajesCargaSeccion MENSAJES_CARGA{
    .ejeIlegible = {2, 8, 68},
    .sinTransversales = {2, 8, 42},
    .primeroIlegible = {2, 7, 28},
    .segundoIlegible = {0, 0, 0},
    .soloSegundoIlegible = {2, 7, 28},
    .rasanteBusqueda = {2, 7, 30},
    .rasanteIlegible = {2, 7, 31},
};

}  // namespace

void CDlgControlTaludAnterior::ReiniciarContadores() { g_FallosControlTalud.Reiniciar(); }

CDlgControlTaludAnterior::CDlgControlTaludAnterior(CWnd* padre)
    : CDlgSeccionAnterior(IDD_CONTROL_TALUD_ANTERIOR, padre,
                          RegControlesMedicion{.medir = IDC_CTA_MEDIR,
                                               .grabar = IDC_CTA_GRABAR,
                                               .coordenadas = IDC_CTA_COORDENADAS,
                                               .config = IDC_CTA_CONFIG}) {}

BOOL CDlgControlTaludAnterior::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  PrepararMedicion(false);
  for (int id : {IDC_CTA_LINEA1, IDC_CTA_LINEA2, IDC_CTA_LINEA3}) PonerFuente(id);
  // The closing mark is set first, so a paint arriving meanwhile finds Cerrando() true and draws
  // nothing. The base OnCancel is called directly because this class's own leads to OnOK, which
  // would store a fine mode that has not yet been read from the configuration.
  if (!CargarDatosProyecto()) {
    EmpezarCierre();
    CDlgBaseLectura::OnCancel();
    return FALSE;
  }
  SetWindowText(ObtenerMensaje(2, 2, 38));
  // The pole-height label: the catalogue's (2,9,147) names the measurement elsewhere.
  Texto(IDC_CTA_ETIQUETA_JALON, ObtenerMensaje(2, 2, 42));
  Texto(IDC_CTA_MODO_FINO, ObtenerMensaje(2, 9, 72));
  LeerModoFinoConfiguracion();
  GetDlgItem(IDC_CTA_MODO_FINO)->EnableWindow(EquipoTieneAltaPrecision() ? TRUE : FALSE);
  // The remote cycle is installed only after the project data is loaded, because its readings go
  // straight into computations that need the alignment and the sections.
  if (Remoto()) {
    InstalarCicloRemoto();
  } else if (EquipoTieneConfEquipo()) {
    Mostrar(IDC_CTA_MODO_FINO, false);
  }
  MostrarEstacion();
  UpdateData(FALSE);
  return TRUE;
}

// Returns 0 at the first load that fails, before any button or drawing is prepared, and
// OnInitDialog then closes the screen. The order matters: the drawing at the end needs the data
// loaded above it.
int CDlgControlTaludAnterior::CargarDatosProyecto() {
  toleranciaTransversal_ = g_Configuracion.Copia().toleranciaTransversal;
  if (!CargarEje(MENSAJES_CARGA.ejeIlegible)) return 0;
  if (!CargarTransversales(MENSAJES_CARGA)) return 0;
  if (!CargarRasante(MENSAJES_CARGA.rasanteBusqueda, MENSAJES_CARGA.rasanteIlegible)) return 0;
  CargarBoton(botonGrabar_, IDC_CTA_GRABAR, BMP_GRABAR);
  CargarBoton(botonMedir_, IDC_CTA_MEDIR, Remoto() ? BMP_MEDIR_REMOTO : BMP_MEDIR);
  CargarBoton(botonCoordenadas_, IDC_CTA_COORDENADAS, BMP_COORDENADAS);
  CargarBoton(botonConfig_, IDC_CTA_CONFIG, BMP_CONFIG);
  LlenarAlturasJalon();
  // Before the first measurement the drawing shows the first design section.
  pkInicial_ = Diseno().vertices.ObtenerNumElementos() > 0
                   ? Diseno().vertices.ObtenerElemento(0)->pk
                   : 0.0;
  pkActual_ = pkInicial_;
  DibujarSeccion();
  UpdateData(FALSE);
  return 1;
}

BOOL CDlgControlTaludAnterior::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CTA_MEDIR: OnMedir(); return TRUE;
      case IDC_CTA_GRABAR: OnGrabar(); return TRUE;
      case IDC_CTA_COORDENADAS: OnCoordenadas(); return TRUE;
      case IDC_CTA_MODO_FINO: CambiarModoFino(); return TRUE;
      case IDC_CTA_CONFIG: ConfigurarEquipo(false); return TRUE;
      default: break;
    }
  }
  return CDlgSeccionAnterior::OnCommand(wParam, lParam);
}

// The focus goes to the record button before the measurement starts, so it is already there when
// the result appears.
void CDlgControlTaludAnterior::TeclaCaptura() {
  GotoDlgCtrl(GetDlgItem(IDC_CTA_GRABAR));
  OnMedir();
}

void CDlgControlTaludAnterior::OnMedir() {
  // In remote mode the button searches for the prism instead of measuring, since readings arrive
  // by themselves through CicloRemoto.
  if (Remoto()) {
    BuscarPrismaRemoto();
    return;
  }
  UpdateData(TRUE);
  if (!LeerAlturaJalon({2, 7, 35})) return;
  double d, hz, v;
  if (MedirCompleto(&d, &hz, &v, modoFino_, false)) {
    ProcesarMedida(d, hz, v);
  } else {
    pkActual_ = pkInicial_;
    DibujarSeccion();
  }
}

void CDlgControlTaludAnterior::CicloRemoto(const RegLecturaInstantanea& lectura) {
  // The pole height is read again in each cycle because it may be edited while the readings run.
  // Without a usable height the reading is dropped and the reason goes to the reading line; a
  // message box would interrupt the cycle.
  if (!LeerAlturaJalonSilencioso()) {
    MostrarEnLectura(AlturaJalonVacia() ? ObtenerMensaje(2, 7, 27) : ObtenerMensaje(2, 9, 20));
    return;
  }
  if (lectura.valida) {
    ProcesarMedida(lectura.distancia, lectura.anguloH, lectura.anguloV);
    g_FallosControlTalud.Reiniciar();
  } else if (g_FallosControlTalud.AnotarFallo()) {
    puntoMedido_ = PuntoSinDefinir();
  }
}

void CDlgControlTaludAnterior::Lineas(const char* primera, const char* segunda, const char* tercera) {
  Texto(IDC_CTA_LINEA1, primera);
  Texto(IDC_CTA_LINEA2, segunda);
  Texto(IDC_CTA_LINEA3, tercera);
}

void CDlgControlTaludAnterior::FalloCalculo(const RegMensajeCatalogo& enLectura, const RegMensajeCatalogo& enCaja) {
  AvisarCalculo(TextoMensaje(enLectura), TextoMensaje(enCaja));
  pkActual_ = pkInicial_;
  DibujarSeccion();
}

// Works in a fixed order, each step using the one before: coordinates, chainage and offset, side,
// design stretch at the measured height, guidance, reference height. The three lines are cleared
// first, so a step that ends early leaves no text of the previous reading on the screen.
void CDlgControlTaludAnterior::ProcesarMedida(double distancia, double hz, double v) {
  Lineas("", "", "");
  RegPunto3D medido{};
  if (!RadiarMedida(&medido, distancia, hz, v)) {
    pkActual_ = pkInicial_;
    DibujarSeccion();
    return;
  }
  puntoMedido_ = medido;
  if (!PkDesplazamiento(puntoMedido_, &pkActual_, &desplazamientoMedido_)) {
    FalloCalculo({2, 7, 99}, {2, 7, 33});
    return;
  }
  const std::string textoPk = FormatearEtiquetaValorDefinido(pkActual_);
  const int lado = LadoDesplazamiento(desplazamientoMedido_);
  // A negative side means that the offset could not be assigned to one. The chainage is already
  // known, so it is shown before the failure is told.
  if (lado < 0) {
    Texto(IDC_CTA_LINEA1, textoPk.c_str());
    FalloCalculo({2, 8, 1}, {2, 7, 34});
    return;
  }
  const double z = puntoMedido_.Z;
  RegPunto3D a, b;
  char corto[256] = "", largo[256] = "";
  // On success a and b bound the design stretch used for height z on the point's side. On failure
  // the short text filled by the search takes the second line, under the chainage.
  if (!BuscarTramoSeccion(pkActual_, z, lado, &a, &b, corto, largo)) {
    Lineas(textoPk.c_str(), corto, "");
    pkActual_ = pkInicial_;
    DibujarSeccion();
    return;
  }
  double desplazamientoDiseno;
  std::string guia;
  // When the stretch yields no offset for height z, a catalogue text replaces the guidance, and
  // the height line below is still computed.
  if (DesplazamientoTalud(a, b, z, &desplazamientoDiseno)) {
    guia = FormatearGuiaReplanteo(g_CoordenadasEstacion, puntoMedido_, Eje(), NumRegistrosEje(),
                                  pkActual_, SIN_VALOR_GUIA, desplazamientoMedido_,
                                  desplazamientoDiseno, 0.0, toleranciaTransversal_);
  } else {
    guia = ObtenerMensaje(2, 9, 156);
  }
  std::string cotas;
  double referencia = SIN_VALOR_GUIA;
  if (codigoReferencia_.empty()) {
    // The reference is set back to the no-value mark on failure, so the formatter never receives a
    // half-computed height.
    if (!CotaReferenciaDesplazamiento(pkActual_, desplazamientoMedido_, &referencia, corto, largo))
      referencia = SIN_VALOR_GUIA;
    cotas = FormatearEtiquetaValorDz(z, referencia, "(A.)");
  } else {
    // Code "0" is looked up with side 2 whatever the point's side; another code is looked up on
    // the side where the point was measured, so a point on side 1 searches side 1.
    const int ladoCodigo = strcasecmp(codigoReferencia_.c_str(), "0") == 0 ? 2 : lado;
    if (CotaReferenciaCodigo(pkActual_, codigoReferencia_.c_str(), ladoCodigo, &referencia)) {
      const std::string etiqueta = "(" + codigoReferencia_ + ")";
      cotas = FormatearEtiquetaValorDz(z, referencia, etiqueta.c_str());
    } else {
      // With no reference height for the code, the measured height is shown alone, without a
      // difference.
      cotas = FormatearEtiquetaValor(z);
    }
  }
  Lineas(textoPk.c_str(), guia.c_str(), cotas.c_str());
  DibujarSeccion();
  UpdateData(FALSE);
}

void CDlgControlTaludAnterior::OnGrabar() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    DibujarSeccion();
    return;
  }
  char nombre[TAM_TEXTO_VALOR] = "-";
  PedirNombre(nombre, {2, 9, 107}, {2, 2, 86});
  // The comment takes the chainage from pkActual_; with the built-in format, 1234.5 becomes "PK
  // 1234.500".
  const std::string comentario = FormatoReales({2, 9, 158}, "f", "PK %0.3lf", pkActual_);
  GrabarResultado(puntoMedido_, nombre, comentario.c_str(), RegPunto3D{0, 0, 0});
  Lineas("", "", "");
  // The point is used up by recording, so a second press gives the notice instead of storing the
  // same point twice.
  puntoMedido_ = PuntoSinDefinir();
  DibujarSeccion();
}

void CDlgControlTaludAnterior::OnCoordenadas() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    DibujarSeccion();
    return;
  }
  MostrarCoordenadas(puntoMedido_);
}

void CDlgControlTaludAnterior::DibujarSeccion() {
  // In remote-control mode the section is never drawn: the readings come too fast.
  if (Remoto() || Cerrando()) return;
  // The mark is in the plane of the section, not on the map: its first value is the offset and its
  // second the height. Without a measured point a null is passed instead.
  const RegPunto3D marca{desplazamientoMedido_, puntoMedido_.Z, 0};
  DibujarSeccionEn(pkActual_, PuntoDefinido(puntoMedido_) ? &marca : nullptr, RegCambioPerfil{});
  UpdateData(FALSE);
}

void CDlgControlTaludAnterior::OnPaint() {
  // The paint object is needed although dc is not used below: creating it validates the window's
  // update region, and without that Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  DibujarSeccion();
}

// Cancel closes as OK does: the fine mode is stored either way.
void CDlgControlTaludAnterior::OnOK() {
  // The closing mark comes first so that no section is drawn during the close, and the fine mode
  // is stored before the base class ends the dialog.
  EmpezarCierre();
  GuardarModoFino();
  CDlgBaseLectura::OnOK();
}

void CDlgControlTaludAnterior::OnCancel() { OnOK(); }
