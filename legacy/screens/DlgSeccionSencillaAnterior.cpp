// The older simple-section stake-out screen: template
// resources/dialogos/SeccionSencillaAnterior.rc.
#include "legacy/screens/DlgSeccionSencillaAnterior.h"

#include <cstdio>
#include <cstdlib>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/DibujoAnterior.h"
#include "planview/plano/VistaPlano.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/SeccionSencillaAnterior.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// Bitmap ids for CargarBoton; the measure button takes one or the other of its two according to
// Remoto().
constexpr int BMP_GRABAR = 306, BMP_MEDIR = 449, BMP_MEDIR_REMOTO = 261, BMP_COORDENADAS = 428,
              BMP_CONFIG = 302;

// Kept at file scope, so the run of failed remote readings is shared by every instance of the
// screen and survives its closing. A valid reading or ReiniciarContadores starts it again.
CContadorCiclos g_FallosSeccionSencilla(5);

}  // namespace

void CDlgSeccionSencillaAnterior::ReiniciarContadores() {
  g_FallosSeccionSencilla.Reiniciar();
}

CDlgSeccionSencillaAnterior::CDlgSeccionSencillaAnterior(CWnd* padre)
    : CDlgSeccionAnterior(IDD_SECCION_SENCILLA_ANTERIOR, padre,
                          RegControlesMedicion{.medir = IDC_SSA_MEDIR,
                                               .grabar = IDC_SSA_GRABAR,
                                               .coordenadas = IDC_SSA_COORDENADAS,
                                               .config = IDC_SSA_CONFIG}) {}

// ---------------------------------------------------------------------------
// Loading (by the opener, before the run)

int CDlgSeccionSencillaAnterior::CargarDatosProyecto() {
  // Runs before the window exists, so it touches no controls. The configuration is also put in the
  // global copy, not only in this screen's members.
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  g_Configuracion.Fijar(configuracion);
  tolerancia_ = configuracion.toleranciaTransversal;
  teclaCaptura_ = configuracion.teclaCaptura;
  if (!CargarEje({2, 7, 95})) return 0;
  // The vertical alignment is optional: a project that names none passes, and OnInitDialog then
  // turns the automatic height off. The {0,0,0} leaves an unreadable project file without a
  // message from here.
  if (!CargarRasante({0, 0, 0}, {2, 7, 96})) return 0;
  // usarPeraltes has to be set before this call. Switched on later, the table would be empty and
  // CalcularSeccion would refuse every point.
  if (!usarPeraltes) return 1;
  char fichero[TAM_RUTA];
  if (!ObtenerFicheroPeraltes(fichero)) return 0;
  const int n = ContarRegistros(fichero);
  // One element more than the records, as in the base class tables; CalcularSeccion takes the
  // count as size minus one.
  peraltes_.assign(static_cast<size_t>(n > 0 ? n : 0) + 1, RegPeralte{});
  if (n < 0 || !LeerTodosLosPeraltes(peraltes_.data(), fichero)) {
    peraltes_.clear();
    MostrarMensajeError(ObtenerMensaje(2, 7, 97));
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Opening

BOOL CDlgSeccionSencillaAnterior::OnInitDialog() {
  // Must come first: the controls that the rest of the method looks up belong to the initialised
  // dialog.
  CDlgBaseLectura::OnInitDialog();
  // The axis elevation and the increment are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_SSA_COTA, IDC_SSA_INCREMENTO});
  PrepararMedicion(false);
  for (int id : {IDC_SSA_LINEA1, IDC_SSA_LINEA2, IDC_SSA_LINEA3}) PonerFuente(id);
  // Without vertices CotaRasante fails at every chainage, so the automatic source is switched off
  // and its check disabled. This has to happen before ModoCotas, which sets the fields from the
  // result.
  if (NumVerticesRasante() <= 0) {
    cotaDeRasante = 0;
    GetDlgItem(IDC_SSA_AUTOMATICA)->EnableWindow(FALSE);
  }
  ModoCotas(cotaDeRasante != 0);
  char texto[64];
  // These only fill the text members; the UpdateData(FALSE) near the end carries them to the edit
  // fields.
  std::snprintf(texto, sizeof texto, "%0.3lf", incremento);
  textoIncremento_ = texto;
  std::snprintf(texto, sizeof texto, "%0.3lf", cotaEje);
  textoCota_ = texto;
  CargarBoton(botonGrabar_, IDC_SSA_GRABAR, BMP_GRABAR);
  CargarBoton(botonMedir_, IDC_SSA_MEDIR, Remoto() ? BMP_MEDIR_REMOTO : BMP_MEDIR);
  CargarBoton(botonCoordenadas_, IDC_SSA_COORDENADAS, BMP_COORDENADAS);
  CargarBoton(botonConfig_, IDC_SSA_CONFIG, BMP_CONFIG);
  LlenarAlturasJalon();
  LeerModoFinoConfiguracion();
  const bool remoto = Remoto() != 0;
  // The high-precision check cannot be used in remote mode; outside it, the check is hidden when
  // EquipoTieneConfEquipo() holds.
  GetDlgItem(IDC_SSA_ALTA_PRECISION)->EnableWindow(remoto ? FALSE : TRUE);
  if (!remoto && EquipoTieneConfEquipo()) Mostrar(IDC_SSA_ALTA_PRECISION, false);
  if (remoto) InstalarCicloRemoto();
  MostrarEstacion();
  UpdateData(FALSE);
  BorrarVista();
  return TRUE;
}

void CDlgSeccionSencillaAnterior::DoDataExchange(CDataExchange* dx) {
  CDlgSeccionAnterior::DoDataExchange(dx);
  // The check is exchanged as a number but both heights as plain text. Numbers are checked by
  // ValidarCotas and converted by the command that uses them, so unfinished typing does not stop
  // an exchange.
  DDX_Check(dx, IDC_SSA_AUTOMATICA, cotaDeRasante);
  DDX_Text(dx, IDC_SSA_COTA, textoCota_);
  DDX_Text(dx, IDC_SSA_INCREMENTO, textoIncremento_);
}

// The buttons of the typed heights follow the source of the axis height.
void CDlgSeccionSencillaAnterior::ModoCotas(bool automatica) {
  // In automatic mode the fields become read-only instead of disabled, so the height in use can
  // still be read there.
  GetDlgItem(IDC_SSA_APLICAR)->EnableWindow(automatica ? FALSE : TRUE);
  GetDlgItem(IDC_SSA_MEDIR_COTA)->EnableWindow(automatica ? FALSE : TRUE);
  for (int id : {IDC_SSA_COTA, IDC_SSA_INCREMENTO})
    static_cast<CEdit*>(GetDlgItem(id))->SetReadOnly(automatica ? TRUE : FALSE);
}

// ---------------------------------------------------------------------------
// Commands

BOOL CDlgSeccionSencillaAnterior::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks are handled here; other notifications and ids go on to the base class.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_SSA_MEDIR:
        OnMedir();
        return TRUE;
      case IDC_SSA_GRABAR:
        OnGrabar();
        return TRUE;
      case IDC_SSA_COORDENADAS:
        OnCoordenadas();
        return TRUE;
      case IDC_SSA_AUTOMATICA:
        OnAutomatica();
        return TRUE;
      case IDC_SSA_APLICAR:
        OnAplicarCotas();
        return TRUE;
      case IDC_SSA_MEDIR_COTA:
        OnMedirCota();
        return TRUE;
      case IDC_SSA_ALTA_PRECISION:
        CambiarModoFino();
        return TRUE;
      case IDC_SSA_CONFIG:
        ConfigurarEquipo(true);
        return TRUE;
      default:
        break;
    }
  }
  return CDlgSeccionAnterior::OnCommand(wParam, lParam);
}

// Checks the first n fields in table order, the increment and then the axis height, so
// ValidarCotas(1) leaves the height out. It reads the text members, so UpdateData(TRUE) must come
// before it. The increment has no lower limit and may be negative; the height's minimum is 0.
int CDlgSeccionSencillaAnterior::ValidarCotas(int n) {
  const struct {
    const CString* texto;
    int id;
    double minimo;
  } campos[] = {{&textoIncremento_, IDC_SSA_INCREMENTO, SIN_LIMITE_REAL},
                {&textoCota_, IDC_SSA_COTA, 0.0}};
  for (int i = 0; i < n && i < 2; ++i) {
    RegValidacionEdicion validacion;
    validacion.texto = campos[i].texto->GetString();
    validacion.idControl = campos[i].id;
    validacion.tipo = VALIDAR_REAL;
    validacion.minReal = campos[i].minimo;
    if (!ValidarValorEdicion(validacion)) {
      // The focus goes to the first field that fails, and the later ones are not checked.
      GotoDlgCtrl(GetDlgItem(campos[i].id));
      return 0;
    }
  }
  return 1;
}

void CDlgSeccionSencillaAnterior::OnAutomatica() {
  // The check has already changed: its old state is the opposite of what it shows.
  const int antes = cotaDeRasante;
  // This overwrites cotaDeRasante with the new state of the check, which is why the old one was
  // saved first.
  UpdateData(TRUE);
  if (antes) {
    cotaEje = std::atof(textoCota_.GetString());  // the last height of the alignment
    cotaDeRasante = 0;
  } else {
    // The typed increment is taken over now because its field becomes read-only, and it still
    // applies on top of the alignment's height.
    incremento = std::atof(textoIncremento_.GetString());
    cotaDeRasante = 1;
  }
  ModoCotas(cotaDeRasante != 0);
  UpdateData(FALSE);
}

void CDlgSeccionSencillaAnterior::OnAplicarCotas() {
  UpdateData(TRUE);
  // Readings stop while the values are checked and changed. The matching resume stands outside the
  // condition, so it also runs when a value is refused; in that case the old heights stay in
  // force.
  PausarLectura();
  if (ValidarCotas(2)) {
    cotaEje = std::atof(textoCota_.GetString());
    incremento = std::atof(textoIncremento_.GetString());
    cotaDeRasante = 0;
  }
  ReanudarLectura();
}

void CDlgSeccionSencillaAnterior::OnMedirCota() {
  UpdateData(TRUE);
  // Only the increment is checked, since the measurement will replace the height. It is done
  // before the pause so that this return leaves nothing to resume.
  if (!ValidarCotas(1)) return;
  PausarLectura();
  EquipoAltaPrecision(modoFino_);
  double d, hz, v;
  const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, modoFino_);
  // Resumed before the result is tested, so a failed measurement does not leave the readings
  // paused.
  ReanudarLectura();
  if (!leida) return;
  RegPunto3D p;
  // Until here the old axis height is untouched; a failed measurement or computation keeps it.
  if (!RadiarMedida(&p, d, hz, v)) return;
  cotaEje = p.Z;
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", cotaEje);
  textoCota_ = texto;
  incremento = std::atof(textoIncremento_.GetString());
  cotaDeRasante = 0;
  UpdateData(FALSE);
}

void CDlgSeccionSencillaAnterior::TeclaCaptura() {
  GotoDlgCtrl(GetDlgItem(IDC_SSA_GRABAR));
  OnMedir();
}

void CDlgSeccionSencillaAnterior::OnMedir() {
  // In remote mode the button only starts the prism search; the points arrive through CicloRemoto.
  if (Remoto()) {
    BuscarPrismaRemoto();
    return;
  }
  // From now on DibujarSeccion goes past clearing the area and draws the section.
  sinDibujo_ = false;
  UpdateData(TRUE);
  if (!LeerAlturaJalon({2, 8, 9})) return;
  double d, hz, v;
  if (MedirCompleto(&d, &hz, &v, modoFino_, false)) {
    ProcesarMedida(d, hz, v);
  } else {
    // A failed measurement still redraws, with the section and point held before.
    DibujarSeccion();
  }
}

void CDlgSeccionSencillaAnterior::CicloRemoto(const RegLecturaInstantanea& lectura) {
  // This runs for each remote reading, so a bad pole height is reported in the reading display and
  // not in a box.
  if (!LeerAlturaJalonSilencioso()) {
    MostrarEnLectura(AlturaJalonVacia() ? ObtenerMensaje(2, 7, 88) : ObtenerMensaje(2, 9, 20));
    return;
  }
  if (lectura.valida) {
    ProcesarMedida(lectura.distancia, lectura.anguloH, lectura.anguloV);
    g_FallosSeccionSencilla.Reiniciar();
  } else if (g_FallosSeccionSencilla.AnotarFallo()) {
    puntoMedido_ = PuntoSinDefinir();
  }
}

// ---------------------------------------------------------------------------
// The computation

int CDlgSeccionSencillaAnterior::CalcularSeccion(char* error) {
  // Builds the section for the current point, so pk_, lado_ and puntoMedido_ must be set before
  // the call. It also picks up the typed text and the check. The error buffer must hold 256
  // characters.
  UpdateData(TRUE);
  double cota = cotaEje;
  // The height is looked up again at each chainage. It goes both to the member and straight to the
  // control: in remote mode DibujarSeccion returns before its UpdateData(FALSE), and an old text
  // in the control would be read back by the next UpdateData(TRUE). cotaEje keeps its value
  // meanwhile.
  if (cotaDeRasante) {
    if (!CotaRasante(pk_, &cota)) {
      std::snprintf(error, 256, "%s", ObtenerMensaje(2, 9, 171));
      return 0;
    }
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", cota);
    textoCota_ = texto;
    Texto(IDC_SSA_COTA, texto);
  }
  // The crossfalls start from the fixed values and are replaced below when the superelevation
  // table is in use.
  RegParametrosSeccionSencilla p{.anchoIzquierdo = anchoIzquierdo,
                                 .anchoDerecho = anchoDerecho,
                                 .caidaIzquierda = bombeoIzquierdo,
                                 .caidaDerecha = bombeoDerecho,
                                 .taludDesmonte = taludDesmonte,
                                 .taludTerraplen = taludTerraplen};
  if (usarPeraltes) {
    double izquierdo, derecho;
    const int n = static_cast<int>(peraltes_.size()) - 1;
    if (n <= 0 || !InterpolarPeralteEnPk(pk_, &izquierdo, &derecho, peraltes_.data(), n)) {
      std::snprintf(error, 256, "%s", ObtenerMensaje(2, 9, 172));
      return 0;
    }
    // A table value of 2.5 becomes a fall of 0.025.
    p.caidaIzquierda = izquierdo / 100.0;  // per cent
    p.caidaDerecha = derecho / 100.0;
  }
  // The increment shifts the whole section: an axis height of 100.00 with -0.20 is computed from
  // 99.80.
  CalcularSeccionSencilla(p, cota + incremento, lado_, puntoMedido_.Z, &seccion_);
  return 1;
}

void CDlgSeccionSencillaAnterior::Lineas(const char* primera, const char* segunda,
                                         const char* tercera) {
  Texto(IDC_SSA_LINEA1, primera);
  Texto(IDC_SSA_LINEA2, segunda);
  Texto(IDC_SSA_LINEA3, tercera);
}

void CDlgSeccionSencillaAnterior::ProcesarMedida(double distancia, double hz, double v) {
  // The old lines are blanked first, so that a point that fails part way does not show the results
  // of the previous one.
  Lineas("", "", "");
  RegPunto3D medido{};
  // On failure puntoMedido_ is left alone, so the previous point stays current.
  if (!RadiarMedida(&medido, distancia, hz, v)) {
    DibujarSeccion();
    return;
  }
  puntoMedido_ = medido;
  if (!PkDesplazamiento(puntoMedido_, &pk_, &desplazamiento_)) {
    AvisarCalculo(ObtenerMensaje(2, 7, 99), ObtenerMensaje(2, 7, 99));
    DibujarSeccion();
    return;
  }
  const std::string textoPk = FormatearEtiquetaValorDefinido(pk_);
  const int lado = LadoDesplazamiento(desplazamiento_);
  // No side can be given to this offset. The chainage is already known and is still shown, while
  // lado_ keeps its last valid value.
  if (lado < 0) {
    Texto(IDC_SSA_LINEA1, textoPk.c_str());
    AvisarCalculo(ObtenerMensaje(2, 8, 1), ObtenerMensaje(2, 8, 1));
    DibujarSeccion();
    return;
  }
  lado_ = lado;
  char error[256] = "";
  // The steps depend on each other: chainage and side feed the section, and the section feeds the
  // stake-out values below.
  if (!CalcularSeccion(error)) {
    Texto(IDC_SSA_LINEA1, textoPk.c_str());
    AvisarCalculo(error, error);
    DibujarSeccion();
    return;
  }
  RegEstacaSencilla estaca;
  CalcularEstacaSencilla(seccion_, desplazamiento_, puntoMedido_.Z, modoVertical, &estaca);
  // With no target chainage the guidance shows the point's own offset and the distance across to
  // the design offset. The 0.0 is the lengthwise tolerance, which that path does not use. When
  // there is no cut, a fixed text takes its place.
  const std::string guia =
      estaca.hayCorte
          ? FormatearGuiaReplanteo(g_CoordenadasEstacion, puntoMedido_, Eje(), NumRegistrosEje(),
                                   pk_, SIN_VALOR_GUIA, desplazamiento_,
                                   estaca.desplazamientoDiseno, 0.0, tolerancia_)
          : std::string(ObtenerMensaje(2, 9, 156));
  const std::string cotas =
      FormatoReales({2, 9, 173}, "ff", "Z %0.3lf  dZ %0.3lf", puntoMedido_.Z, estaca.dZ) +
      ObtenerMensaje(2, 9, modoVertical ? 175 : 174);
  Lineas(textoPk.c_str(), guia.c_str(), cotas.c_str());
  DibujarSeccion();
}

// ---------------------------------------------------------------------------
// Storing

void CDlgSeccionSencillaAnterior::OnGrabar() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    BorrarVista();
    return;
  }
  UpdateData(TRUE);
  // The name stays "-" unless the screen is set to ask for one.
  char nombre[TAM_TEXTO_VALOR] = "-";
  if (pedirNombre) PedirNombre(nombre, {2, 9, 107}, {2, 2, 86});
  const std::string comentario = FormatoReales({2, 9, 170}, "f", "P.K. %0.3lf", pk_);
  GrabarResultado(puntoMedido_, nombre, comentario.c_str(), puntoDiseno);
  // The point is dropped once stored, so a second press gives the warning instead of a duplicate.
  // The redraw below then leaves out the point's mark.
  puntoMedido_ = PuntoSinDefinir();
  Lineas("", "", "");
  UpdateData(FALSE);
  DibujarSeccion();
}

void CDlgSeccionSencillaAnterior::OnCoordenadas() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    BorrarVista();
    return;
  }
  UpdateData(TRUE);
  MostrarCoordenadas(puntoMedido_);
}

// ---------------------------------------------------------------------------
// Drawing: the section built from the parameters, the last slope on both sides.

void CDlgSeccionSencillaAnterior::DibujarSeccion() {
  // The section is not drawn in remote mode or while the screen closes.
  if (Remoto() || Cerrando()) return;
  CWnd* area = GetDlgItem(IDC_SSA_DIBUJO);
  if (!area) return;
  CVistaPlano vista(area, VISTA_DIRECTA);
  vista.BorrarFondo();
  vista.BorrarEntidades(1);
  // The area has just been cleared, so it stays blank until OnMedir allows the drawing.
  if (sinDibujo_) return;
  const double s = seccion_.talud;
  // Five vertices from left to right: the slopes run from each edge out to three times its width,
  // a run of twice the width. With a left width of 5, an edge at 100 and a slope of 0.5, the outer
  // vertex is at -15 and height 105.
  const double d[5] = {-3 * anchoIzquierdo, -anchoIzquierdo, 0, anchoDerecho, 3 * anchoDerecho};
  const double z[5] = {seccion_.cotaBordeIzquierdo + 2 * anchoIzquierdo * s,
                       seccion_.cotaBordeIzquierdo, seccion_.cotaEje, seccion_.cotaBordeDerecho,
                       seccion_.cotaBordeDerecho + 2 * anchoDerecho * s};
  // Points are given to the view as offset in X and height in Y, the same as the measured point
  // below.
  for (int i = 0; i < 4; ++i)
    AnadirLineaPlano(vista, RegPunto3D{d[i], z[i], 0}, RegPunto3D{d[i + 1], z[i + 1], 0}, 2,
                     COLOR_VERDE_ANTERIOR);
  AnadirEjeSeccion(vista, (z[0] + z[1] + z[2] + z[3] + z[4]) / 5.0, 3 * anchoDerecho);
  if (PuntoDefinido(puntoMedido_))
    AnadirSimboloPlano(vista, RegPunto3D{desplazamiento_, puntoMedido_.Z, 0}, SIMBOLO_ASPA,
                       COLOR_AZUL_ANTERIOR, 8, 2);
  vista.Redibujar(1);
  UpdateData(FALSE);
}

void CDlgSeccionSencillaAnterior::OnPaint() {
  // The CPaintDC must be created even though nothing is drawn with it: it validates the window,
  // and without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  DibujarSeccion();
}

// ---------------------------------------------------------------------------
// Closing: OK stores the high-precision choice, Cancel does not.

void CDlgSeccionSencillaAnterior::OnOK() {
  EmpezarCierre();
  // Saved before the base call, which ends the dialog.
  GuardarModoFino();
  CDlgBaseLectura::OnOK();
}

void CDlgSeccionSencillaAnterior::OnCancel() {
  EmpezarCierre();
  CDlgBaseLectura::OnCancel();
}
