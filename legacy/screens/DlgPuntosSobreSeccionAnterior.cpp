// The older points-on-section screen: template
// resources/dialogos/PuntosSobreSeccionAnterior.rc.
#include "legacy/screens/DlgPuntosSobreSeccionAnterior.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/ControladorEquipo.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/PuntosSobreSeccionAnterior.h"
#include "tools/DlgIntroducirValor.h"

namespace {

constexpr int BMP_GRABAR = 306, BMP_MEDIR = 449, BMP_MEDIR_REMOTO = 261, BMP_COORDENADAS = 428,
              BMP_CONFIG = 302;
// The result of a screen whose data could not be loaded.
constexpr int RESULTADO_ABANDONADO = -2000;

// Shared by successive openings of the screen, since it is not a member; ReiniciarContadores puts
// it back to its start.
CContadorCiclos g_FallosPuntosSeccion(5);

const RegMensajesCargaSeccion MENSAJES_CARGA{
    .ejeIlegible = {2, 8, 17},
    .sinTransversales = {2, 8, 42},
    .primeroIlegible = {2, 8, 15},
    .segundoIlegible = {2, 8, 16},
    .soloSegundoIlegible = {2, 8, 15},
    .rasanteBusqueda = {2, 8, 18},
    .rasanteIlegible = {2, 8, 19},
};

}  // namespace

// The text starts with the measured height to three decimals and ends in one of three ways: a
// no-reference message with an asterisk, " Z Sit" when within tolerance, or a below or above
// message followed by the difference.
std::string FormatearGuiaCota(double zMedida, double zReferencia, double tolerancia) {
  char linea[512];
  double diferencia = 0.0;
  const ComparacionCota c = CompararCota(zMedida, zReferencia, tolerancia, &diferencia);
  if (c == COTA_SIN_REFERENCIA) {
    std::snprintf(linea, sizeof linea, "%s %0.3lf    %s *", ObtenerMensaje(2, 9, 221), zMedida,
                  ObtenerMensaje(2, 9, 47));
    return linea;
  }
  char comparacion[256];
  if (c == COTA_EN_TOLERANCIA) {
    // Within tolerance the remaining difference is left out on purpose of the text; only the state
    // is told.
    std::snprintf(comparacion, sizeof comparacion, " Z Sit");
  } else {
    std::snprintf(comparacion, sizeof comparacion, "%s %0.3lf",
                  ObtenerMensaje(2, 9, c == COTA_DEBAJO ? 122 : 123), diferencia);
  }
  std::snprintf(linea, sizeof linea, "%s %0.3lf    %s", ObtenerMensaje(2, 9, 221), zMedida,
                comparacion);
  return linea;
}

void CDlgPuntosSobreSeccionAnterior::ReiniciarContadores() { g_FallosPuntosSeccion.Reiniciar(); }

CDlgPuntosSobreSeccionAnterior::CDlgPuntosSobreSeccionAnterior(CWnd* padre)
    : CDlgSeccionAnterior(IDD_PUNTOS_SOBRE_SECCION_ANTERIOR, padre,
                          RegControlesMedicion{.medir = IDC_PSS_MEDIR,
                                               .grabar = IDC_PSS_GRABAR,
                                               .coordenadas = IDC_PSS_COORDENADAS,
                                               .config = IDC_PSS_CONFIG}) {}

BOOL CDlgPuntosSobreSeccionAnterior::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  // The project first: a screen that cannot load it ends before its reading starts.
  if (!CargarDatosProyecto()) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  PrepararMedicion(false);
  for (int id : {IDC_PSS_LINEA_PK, IDC_PSS_LINEA_FALLO, IDC_PSS_LINEA_COTA}) PonerFuente(id);
  SetWindowText(ObtenerMensaje(2, 2, 75));
  Texto(IDC_PSS_ALTA_PRECISION, ObtenerMensaje(2, 9, 72));
  Texto(IDC_PSS_PEDIR_CODIGO, ObtenerMensaje(2, 2, 76));
  Texto(IDC_PSS_ETIQUETA_JALON, ObtenerMensaje(2, 2, 42));
  LeerModoFinoConfiguracion();
  GetDlgItem(IDC_PSS_ALTA_PRECISION)->EnableWindow(EquipoTieneAltaPrecision() ? TRUE : FALSE);
  const bool remoto = Remoto() != 0;
  if (!remoto && EquipoTieneConfEquipo()) Mostrar(IDC_PSS_ALTA_PRECISION, false);
  // Installed only after the project data has been loaded, because a cycle goes straight to the
  // chainage and section calculations in ProcesarMedida.
  if (remoto) InstalarCicloRemoto();
  MostrarEstacion();
  UpdateData(FALSE);
  return TRUE;
}

// Loads the configuration, the cross sections, the axis and the grade line, and returns 0 at the
// first that fails, which makes OnInitDialog close the screen. The buttons and rod heights are
// filled only when all the data is there.
int CDlgPuntosSobreSeccionAnterior::CargarDatosProyecto() {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  g_Configuracion.Fijar(configuracion);
  // The height tolerance is a constant of the section screens and is not taken from the
  // configuration just read.
  tolerancia_ = TOLERANCIA_COTA_SECCION;
  if (!CargarTransversales(MENSAJES_CARGA)) return 0;
  if (!CargarEje(MENSAJES_CARGA.ejeIlegible)) return 0;
  if (!CargarRasante(MENSAJES_CARGA.rasanteBusqueda, MENSAJES_CARGA.rasanteIlegible)) return 0;
  CargarBoton(botonGrabar_, IDC_PSS_GRABAR, BMP_GRABAR);
  CargarBoton(botonMedir_, IDC_PSS_MEDIR, Remoto() ? BMP_MEDIR_REMOTO : BMP_MEDIR);
  CargarBoton(botonCoordenadas_, IDC_PSS_COORDENADAS, BMP_COORDENADAS);
  CargarBoton(botonConfig_, IDC_PSS_CONFIG, BMP_CONFIG);
  LlenarAlturasJalon();
  UpdateData(FALSE);
  return 1;
}

void CDlgPuntosSobreSeccionAnterior::DoDataExchange(CDataExchange* dx) {
  CDlgSeccionAnterior::DoDataExchange(dx);
  // The check reaches pedirNombre_ only through UpdateData(TRUE), so OnGrabar has to call that
  // before it tests the member.
  DDX_Check(dx, IDC_PSS_PEDIR_CODIGO, pedirNombre_);
}

BOOL CDlgPuntosSobreSeccionAnterior::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PSS_MEDIR: OnMedir(); return TRUE;
      case IDC_PSS_GRABAR: OnGrabar(); return TRUE;
      case IDC_PSS_COORDENADAS: OnCoordenadas(); return TRUE;
      case IDC_PSS_ALTA_PRECISION: CambiarModoFino(); return TRUE;
      case IDC_PSS_CONFIG: ConfigurarEquipo(true); return TRUE;
      // Goes straight to OnCancel, so leaving with this button does not save the fine mode.
      case IDC_PSS_SALIR: OnCancel(); return TRUE;
      default: break;
    }
  }
  return CDlgSeccionAnterior::OnCommand(wParam, lParam);
}

void CDlgPuntosSobreSeccionAnterior::HabilitarBotones(bool habilitados) {
  for (int id : {IDC_PSS_SALIR, IDC_PSS_COORDENADAS, IDC_PSS_GRABAR, IDC_PSS_MEDIR})
    if (CWnd* boton = GetDlgItem(id)) boton->EnableWindow(habilitados ? TRUE : FALSE);
  UpdateData(FALSE);
}

void CDlgPuntosSobreSeccionAnterior::ActivarBotones() { HabilitarBotones(true); }
void CDlgPuntosSobreSeccionAnterior::DesactivarBotones() { HabilitarBotones(false); }

void CDlgPuntosSobreSeccionAnterior::TeclaCaptura() {
  GotoDlgCtrl(GetDlgItem(IDC_PSS_GRABAR));
  OnMedir();
}

void CDlgPuntosSobreSeccionAnterior::OnMedir() {
  if (Remoto()) {
    // The live reading is stopped while the prism is searched for, and resumed afterwards whatever
    // the search gave. The two calls must stay paired, or the screen would remain without
    // readings.
    PausarLectura();
    BuscarPrismaRemoto();
    ReanudarLectura();
    return;
  }
  if (!LeerAlturaJalon({2, 8, 13})) return;
  UpdateData(TRUE);
  // Left without values on purpose: they are read only when MedirCompleto has succeeded.
  double d, hz, v;
  // The fine mode as the check shows it, as every other measuring screen passes it.
  if (MedirCompleto(&d, &hz, &v, modoFino_, true)) {
    ProcesarMedida(d, hz, v);
  } else {
    BorrarVista();
  }
}

void CDlgPuntosSobreSeccionAnterior::CicloRemoto(const RegLecturaInstantanea& lectura) {
  if (!LeerAlturaJalonSilencioso()) {
    // An empty rod height and an unusable one get different messages. Neither counts as a failed
    // reading, because the method returns before the counter.
    MostrarEnLectura(AlturaJalonVacia() ? ObtenerMensaje(2, 8, 2) : ObtenerMensaje(2, 9, 20));
    return;
  }
  if (lectura.valida) {
    ProcesarMedida(lectura.distancia, lectura.anguloH, lectura.anguloV);
    // The counter follows the readings, not the calculations: a valid reading resets it even when
    // ProcesarMedida finds no place on the axis or no section for it.
    g_FallosPuntosSeccion.Reiniciar();
  } else if (g_FallosPuntosSeccion.AnotarFallo()) {
    // Until the limit is reached the last point stays valid, so a brief loss of the prism does not
    // remove its mark.
    puntoMedido_ = PuntoSinDefinir();
  }
}

// Common path of a single measurement and a live cycle: radiate the point, find its chainage and
// offset, compare its height with the section's and draw the profile. A step that fails clears the
// view; a missing reference height is no such failure and is only reported in its line.
void CDlgPuntosSobreSeccionAnterior::ProcesarMedida(double distancia, double hz, double v) {
  // Emptied before anything can fail, so that an early return leaves no texts of an earlier point.
  for (int id : {IDC_PSS_LINEA_PK, IDC_PSS_LINEA_FALLO, IDC_PSS_LINEA_COTA}) Texto(id, "");
  RegPunto3D medido{};
  if (!RadiarMedida(&medido, distancia, hz, v)) {
    BorrarVista();
    return;
  }
  puntoMedido_ = medido;
  if (!PkDesplazamiento(puntoMedido_, &pk_, &desplazamiento_)) {
    AvisarCalculo(ObtenerMensaje(2, 8, 11), ObtenerMensaje(2, 8, 11));
    BorrarVista();
    return;
  }
  const std::string lineaPk = FormatearPkDesplazamiento(pk_, desplazamiento_);
  // Without a reference height this value goes on to FormatearGuiaCota, which then writes its
  // no-reference text, and corto carries the short reason to the failure line. When there is a
  // height, corto is emptied so that the line stays blank.
  double referencia = SIN_VALOR_GUIA;
  char corto[256] = "", largo[256] = "";
  if (!CotaReferenciaDesplazamiento(pk_, desplazamiento_, &referencia, corto, largo))
    referencia = SIN_VALOR_GUIA;
  else
    corto[0] = '\0';
  const std::string lineaCota = FormatearGuiaCota(puntoMedido_.Z, referencia, tolerancia_);
  Texto(IDC_PSS_LINEA_PK, lineaPk.c_str());
  Texto(IDC_PSS_LINEA_COTA, lineaCota.c_str());
  Texto(IDC_PSS_LINEA_FALLO, corto);
  if (!DibujarPerfil()) {
    AvisarCalculo(ObtenerMensaje(2, 8, 12), ObtenerMensaje(2, 8, 12));
    BorrarVista();
  }
}

int CDlgPuntosSobreSeccionAnterior::DibujarPerfil() {
  // Answers 1 although nothing is drawn, so that ProcesarMedida does not take the closing for a
  // failure and put up a warning.
  if (Cerrando()) return 1;
  // The mark is in the coordinates of the section, not of the ground: X holds the offset from the
  // axis and Y the height. An offset of -3.5 at height 102.1 is marked at (-3.5, 102.1). With no
  // defined point a null pointer is passed and no mark is given.
  const RegPunto3D marca{desplazamiento_, puntoMedido_.Z, 0};
  return DibujarSeccionEn(pk_, PuntoDefinido(puntoMedido_) ? &marca : nullptr, RegCambioPerfil{});
}

void CDlgPuntosSobreSeccionAnterior::OnGrabar() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 14));
    BorrarVista();
    return;
  }
  UpdateData(TRUE);
  // The dash is the name stored when the check is off. PedirNombre's result is not tested, so the
  // point is stored whichever way that dialog ends.
  char nombre[TAM_TEXTO_VALOR] = "-";
  if (pedirNombre_) PedirNombre(nombre, {2, 9, 107}, {2, 2, 86});
  // The chainage and offset go into the stored comment; with the format given here, 125.5 and
  // -3.25 read "P.K. 125.500 D. -3.250".
  const std::string comentario =
      FormatoReales({2, 9, 137}, "ff", "P.K. %0.3lf D. %0.3lf", pk_, desplazamiento_);
  GrabarResultado(puntoMedido_, nombre, comentario.c_str(), puntoDiseno);
  // Forgotten only after it has been stored. A second press then finds no defined point and gets
  // the error message instead of storing a duplicate.
  puntoMedido_ = PuntoSinDefinir();
  for (int id : {IDC_PSS_LINEA_PK, IDC_PSS_LINEA_FALLO, IDC_PSS_LINEA_COTA}) Texto(id, "");
  BorrarVista();
  UpdateData(FALSE);
}

void CDlgPuntosSobreSeccionAnterior::OnCoordenadas() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 14));
    BorrarVista();
    return;
  }
  MostrarCoordenadas(puntoMedido_);
  // Draws the section again once the coordinates have been shown.
  DibujarPerfil();
}

void CDlgPuntosSobreSeccionAnterior::OnPaint() {
  // Constructed even though dc is not used, and before the early return, because it marks the
  // window as painted; otherwise Windows would repeat WM_PAINT without end.
  CPaintDC dc(this);
  if (primerPintado_) {
    // The first repaint only clears the drawing area.
    primerPintado_ = false;
    BorrarVista();
    return;
  }
  DibujarPerfil();
}

void CDlgPuntosSobreSeccionAnterior::OnOK() {
  // Marked first, so that DibujarPerfil draws nothing more while the screen goes away.
  EmpezarCierre();
  GuardarModoFino();
  CDlgBaseLectura::OnOK();
}

void CDlgPuntosSobreSeccionAnterior::OnCancel() {
  EmpezarCierre();
  CDlgBaseLectura::OnCancel();
}
