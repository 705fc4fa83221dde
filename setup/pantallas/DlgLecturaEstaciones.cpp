// The station readings screen: template resources/dialogos/LecturaEstaciones.rc, picture
// buttons of resources/dialogos/MapasBitsLecturas.rc.
#include "setup/pantallas/DlgLecturaEstaciones.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/FicheroConfEq.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/UltimaEstacion.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/ui/shell.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/LecturaEstaciones.h"
#include "setup/pantallas/ControlCodigosPlano.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgOrientacionCoordenadas.h"

namespace {

// The controls of the store's texts and buttons.
constexpr int kIdCampo[NUM_CAMPOS_LECTURAS_BASES] = {
    IDC_LE_BASE, IDC_LE_JALON, IDC_LE_MODO, IDC_LE_LECTURA, IDC_LE_D1,
    IDC_LE_HZ1,  IDC_LE_V1,    IDC_LE_DZ1,  IDC_LE_D2,      IDC_LE_HZ2,
    IDC_LE_V2,   IDC_LE_DZ2,   IDC_LE_X,    IDC_LE_Y,       IDC_LE_Z};
// Numbers without a case of their own fall through to the information button, so a new button
// constant of the store needs its own case here, or its show, enable and focus calls would act on
// IDC_LE_INFO.
int IdBoton(int boton) {
  switch (boton) {
    case BOTON_MEDIR:
      return IDC_LE_MEDIR;
    case BOTON_INVERSA:
      return IDC_LE_INVERSA;
    case BOTON_EDITAR:
      return IDC_LE_EDITAR;
    default:
      return IDC_LE_INFO;
  }
}

// The bold font of the reading and value texts.
constexpr int ALTO_LETRA_VALORES = 13;
// OnInitDialog gives the bold font to these controls and skips an identifier the template does not
// hold.
constexpr int kControlesNegrita[] = {IDC_LE_LECTURA,
                                     IDC_LE_ETIQUETA_D1,
                                     IDC_LE_ETIQUETA_HZ1,
                                     IDC_LE_ETIQUETA_V1,
                                     IDC_LE_ETIQUETA_DZ1,
                                     IDC_LE_ETIQUETA_D2,
                                     IDC_LE_ETIQUETA_HZ2,
                                     IDC_LE_ETIQUETA_V2,
                                     IDC_LE_ETIQUETA_DZ2,
                                     IDC_LE_D1,
                                     IDC_LE_HZ1,
                                     IDC_LE_V1,
                                     IDC_LE_DZ1,
                                     IDC_LE_D2,
                                     IDC_LE_HZ2,
                                     IDC_LE_V2,
                                     IDC_LE_DZ2,
                                     IDC_LE_ETIQUETA_BASE,
                                     IDC_LE_ETIQUETA_ESTACION,
                                     IDC_LE_DATOS_ESTACION,
                                     IDC_LE_ESTACION};

// The code kind of the code control of this screen.
constexpr int TIPO_CODIGO_LECTURAS = 10;
// The radio-link port of remote-control mode.
constexpr int PUERTO_RADIO = 3;

// The picture buttons: normal, pressed and disabled or selected pictures.
constexpr int BMP_MEDIR = 260, BMP_MEDIR_PULSADO = 268, BMP_MEDIR_INACTIVO = 269;
constexpr int BMP_EDITAR = 339, BMP_TOMA_DATOS = 302, BMP_EQUIPO = 760;
constexpr int BMP_BUSCAR_PRISMA = 261, BMP_DESPLAZADA = 448, BMP_INFO = 334;
// The graph button has a focus picture as well; the other rows of the table in PrepararBotones
// pass 0 for the pressed and focus pictures.
constexpr int BMP_GRAFICO = 483, BMP_GRAFICO_PULSADO = 484, BMP_GRAFICO_FOCO = 485;

const char* const TEXTO_SIN_ESTACIONES = "No existen posicionamiento con coordenadas";
const char* const TEXTO_ESTACION_SIN_COORDENADAS = "La base actual no tiene coordenadas asignadas";

}  // namespace

// The store's view of the screen.
class CDlgLecturaEstaciones::Entorno : public CEntornoLecturasBases {
 public:
  // The pointer is not owned: the screen owns this object through entorno_, so p_ is valid for as
  // long as the object lives.
  explicit Entorno(CDlgLecturaEstaciones* pantalla) : p_(pantalla) {}

  // campo indexes kIdCampo directly and without a range check: it must lie between 0 and
  // NUM_CAMPOS_LECTURAS_BASES - 1, and the table must keep the order of the store's field
  // constants.
  std::string Texto(int campo) override {
    CString texto;
    p_->GetDlgItemText(kIdCampo[campo], texto);
    return std::string(static_cast<const char*>(texto));
  }
  // The text goes through a local buffer because the minus sign of a negative zero is removed in
  // place, which the caller's constant text does not allow. The buffer bounds what is shown to its
  // 128 bytes.
  void FijarTexto(int campo, const char* texto) override {
    char mostrado[128];
    CopiarTextoAcotado(mostrado, sizeof mostrado, texto);
    QuitarSignoCeroNegativo(mostrado);
    p_->SetDlgItemText(kIdCampo[campo], mostrado);
  }
  void MostrarBoton(int boton, bool visible) override {
    if (CWnd* b = p_->GetDlgItem(IdBoton(boton))) b->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  }
  void HabilitarBoton(int boton, bool activo) override {
    if (CWnd* b = p_->GetDlgItem(IdBoton(boton))) b->EnableWindow(activo ? TRUE : FALSE);
  }
  void EnfocarBoton(int boton) override {
    if (CWnd* b = p_->GetDlgItem(IdBoton(boton))) p_->GotoDlgCtrl(b);
  }
  void AnadirNombreBase(const char* nombre) override {
    static_cast<CComboBox*>(p_->GetDlgItem(IDC_LE_BASE))->AddString(nombre);
  }
  // Pausing and resuming go to the screen's own pair, so a pause asked for by the store nests
  // inside the one Medir already holds.
  void PausarLectura() override { p_->PausarLectura(); }
  void ReanudarLectura() override { p_->ReanudarLectura(); }
  bool TrackingActivo() override { return p_->TrackingActivo(); }
  void ActivarTracking() override { p_->ActivarTracking(); }
  // The result is an empty text while no code control exists, as before PrepararCodigos has run.
  std::string CodigoNormalizado() override {
    CString texto;
    if (p_->codigos_) texto = p_->codigos_->NormalizarTexto();
    return std::string(static_cast<const char*>(texto));
  }
  // Without a code control the answer is 1 and codigo is left as the caller passed it.
  int AceptarCodigo(char* codigo) override {
    return p_->codigos_ ? p_->codigos_->ObtenerCodigos(codigo) : 1;
  }
  void RellenarCodigos(const char* codigo) override {
    if (p_->codigos_) p_->codigos_->RellenarCodigos(codigo);
  }

 private:
  CDlgLecturaEstaciones* p_;
};

// lecturas_ receives the raw pointer held by entorno_, and members are initialised in the order of
// their declaration: entorno_ must stay declared before lecturas_ in the class, or the store would
// get a pointer not yet set.
CDlgLecturaEstaciones::CDlgLecturaEstaciones(CWnd* padre)
    : CDlgBase(IDD_LECTURA_ESTACIONES, padre),
      entorno_(std::make_unique<Entorno>(this)),
      lecturas_(entorno_.get()) {}

// Covers a screen destroyed without passing through OnOK or OnCancel; after either of them the
// flag is already down and the call does nothing.
CDlgLecturaEstaciones::~CDlgLecturaEstaciones() {
  LiberarTeclas();
}

// A null name becomes an empty text, and a name longer than the array is cut to fit. It must be
// set before the screen runs, because OnInitDialog hands it to the store.
void CDlgLecturaEstaciones::FijarFicheroLecturas(const char* fichero) {
  std::snprintf(ficheroLecturas_, sizeof ficheroLecturas_, "%s", fichero ? fichero : "");
}

// ---------------------------------------------------------------------------------------
// Start and end

BOOL CDlgLecturaEstaciones::OnInitDialog() {
  ActivarTeclado(g_Configuracion->tecladoAlFoco);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 0, 39));
  AnadirBotonTitulo(&CDlgLecturaEstaciones::MostrarMenuTitulo);
  IniciarLectura(IDC_LE_LECTURA);
  CDlgBase::OnInitDialog();
  // The pole height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_LE_JALON});
  SetWindowText(ObtenerMensaje(2, 1, 86));
  SetDlgItemText(IDC_LE_ETIQUETA_BASE, ObtenerMensaje(0, 6, 48));
  SetDlgItemText(IDC_LE_GRUPO_DIRECTA, ObtenerMensaje(0, 6, 52));
  SetDlgItemText(IDC_LE_GRUPO_INVERSA, ObtenerMensaje(0, 6, 53));
  const int etiquetas[2][4] = {
      {IDC_LE_ETIQUETA_D1, IDC_LE_ETIQUETA_HZ1, IDC_LE_ETIQUETA_V1, IDC_LE_ETIQUETA_DZ1},
      {IDC_LE_ETIQUETA_D2, IDC_LE_ETIQUETA_HZ2, IDC_LE_ETIQUETA_V2, IDC_LE_ETIQUETA_DZ2}};
  // Both faces take the same four texts: k = 0 gives message 54 for the distance label, and k = 3
  // gives message 57 for the last one.
  for (const auto& cara : etiquetas)
    for (int k = 0; k < 4; ++k) SetDlgItemText(cara[k], ObtenerMensaje(0, 6, 54 + k));
  SetDlgItemText(IDC_LE_CALCULAR, ObtenerMensaje(0, 6, 59));

  // The font is a member because SetFont does not take it over: the controls go on drawing with
  // it, so it must live as long as they do.
  fuente_.Create({.height = ALTO_LETRA_VALORES, .weight = FW_BOLD, .face = "Arial"});
  for (int id : kControlesNegrita)
    if (CWnd* control = GetDlgItem(id)) control->SetFont(&fuente_);

  // From here the hardware keys come to this program. The flag records that a GXCloseInput is
  // owed, and LiberarTeclas pays it on whichever way out is taken.
  GXOpenInput();
  teclasTomadas_ = true;
  CargarDatosProyecto();
  // Without an open project the path stays empty and the store is given an empty text.
  char consulta[TAM_RUTA] = "";
  if (g_RutaProyecto[0]) ObtenerComponenteProyecto(consulta, COMPONENTE_LECTURAS, g_RutaProyecto);
  lecturas_.FijarFicheros(ficheroLecturas_, consulta);
  lecturas_.CargarLecturas();

  // Without the settings the screen cannot be prepared: the keys are given back and the dialog is
  // cancelled through the base class before any of the steps below, which read those settings, can
  // run.
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) {
    LiberarTeclas();
    CDlgBase::OnCancel();
    return TRUE;
  }
  // Must come before PrepararJalon, PrepararModo and ActualizarEtiquetas, which take the prism,
  // mode and coordinate settings from the store and not from the file.
  lecturas_.FijarConfiguracion(configuracion);
  PrepararJalon();
  PrepararModo();
  PrepararCodigos();
  SetDlgItemText(IDC_LE_ETIQUETA_BASE, ObtenerMensaje(2, 1, 84));
  SetDlgItemText(IDC_LE_ETIQUETA_ESTACION, ObtenerMensaje(0, 6, 51));
  MostrarEstacion();
  PrepararBotones();
  ActualizarEtiquetas();
  GotoDlgCtrl(GetDlgItem(IDC_LE_BUSCAR_PRISMA));
  UpdateData(FALSE);
  return TRUE;
}

// Each list is read on its own: a project without a points file still gets its bases, and the
// other way round. Without a project neither list is touched.
void CDlgLecturaEstaciones::CargarDatosProyecto() {
  char ruta[TAM_RUTA];
  if (!g_RutaProyecto[0]) return;
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) == 1 &&
      ExisteFichero(ruta))
    LeerListaPuntos(&puntos_, ruta);
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) == 1 && ExisteFichero(ruta))
    LeerListaBases(&bases_, ruta);
}

void CDlgLecturaEstaciones::PrepararJalon() {
  CComboBox* jalon = static_cast<CComboBox*>(GetDlgItem(IDC_LE_JALON));
  // The zero goes to the program-wide target height, not to a copy of this screen, so it remains
  // after the screen closes.
  if (!lecturas_.Configuracion().conPrisma) {
    // Without a prism the target height does not count.
    g_AlturaPrisma = 0.0;
    jalon->EnableWindow(FALSE);
  }
  LlenarComboAlturasJalon(jalon);
}

// The order of the entries is a contract with CambiarModoLectura, which goes by position: 0 is
// high precision on, 1 is off and 3 is tracking. Inserting or sorting entries would change what a
// choice does.
void CDlgLecturaEstaciones::PrepararModo() {
  CComboBox* modo = static_cast<CComboBox*>(GetDlgItem(IDC_LE_MODO));
  modo->ResetContent();
  modo->AddString(ObtenerMensaje(2, 9, 72));
  modo->AddString(ObtenerMensaje(2, 9, 73));
  modo->AddString(ObtenerMensaje(2, 9, 74));
  modo->AddString("Tracking");
  const RegConfiguracion& c = lecturas_.Configuracion();
  // Tracking wins over precision: with modoTracking set the entry is 3 whatever modoFino holds;
  // otherwise modoFino 1 selects entry 0 and other values select entry 1. Entry 2 is not
  // preselected.
  modo->SetCurSel(c.modoTracking ? 3 : (c.modoFino == 1 ? 0 : 1));
  modo->EnableWindow(EquipoTieneAltaPrecision() ? TRUE : FALSE);
}

void CDlgLecturaEstaciones::PrepararCodigos() {
  CWnd* combo = GetDlgItem(IDC_LE_CODIGO);
  // The template's combo serves as a placeholder: its rectangle comes in screen coordinates and is
  // turned into client coordinates, which a child control's position needs.
  CRect rect;
  combo->GetWindowRect(&rect);
  ScreenToClient(&rect);
  codigos_ = CrearControlCodigos(this, rect, TIPO_CODIGO_LECTURAS, false, false, "");
  if (codigos_) combo->ShowWindow(SW_HIDE);
  // Without the code control the template's own field takes the codes.
  if (!codigos_) {
    combo->ShowWindow(SW_SHOW);
    // The plain control works on the window handle of the template's field, so the field must
    // exist for as long as the control is used.
    codigos_ = std::make_unique<CControlCodigosPlano>(combo->m_hWnd);
  }
}

void CDlgLecturaEstaciones::MostrarEstacion() {
  SetDlgItemText(IDC_LE_ESTACION, g_NombreEstacionLecturas);
  char texto[TAM_BUFFER_MENSAJE + 32];
  std::snprintf(texto, sizeof texto, "%s %0.3lf", ObtenerMensaje(2, 9, 75),
                g_AlturaInstrumentoLecturas);
  SetDlgItemText(IDC_LE_DATOS_ESTACION, texto);
  // The store reloads its names first, and the combo is emptied before it is refilled from them,
  // so that names already listed do not appear twice.
  lecturas_.CargarNombres();
  CComboBox* base = static_cast<CComboBox*>(GetDlgItem(IDC_LE_BASE));
  base->ResetContent();
  CVectorBloques<RegBase>& nombres = lecturas_.Nombres();
  for (int i = 0; i < nombres.ObtenerNumElementos(); ++i)
    base->AddString(nombres.ObtenerElemento(i)->nombre);
}

void CDlgLecturaEstaciones::PrepararBotones() {
  medir_.SubclassDlgItem(IDC_LE_MEDIR, this);
  // This button is set up outside the table because it has a fourth picture, for the disabled
  // state, which the table's rows have no column for.
  medir_.LoadBitmaps(BMP_MEDIR, BMP_MEDIR_PULSADO, 0, BMP_MEDIR_INACTIVO);
  const struct {
    CBotonImagen* boton;
    int id;
    int normal, pulsado, foco;
  } botones[] = {{&editar_, IDC_LE_EDITAR, BMP_EDITAR, 0, 0},
                 {&configTomaDatos_, IDC_LE_CONFIG_TOMA_DATOS, BMP_TOMA_DATOS, 0, 0},
                 {&configEquipo_, IDC_LE_CONFIG_EQUIPO, BMP_EQUIPO, 0, 0},
                 {&buscarPrisma_, IDC_LE_BUSCAR_PRISMA, BMP_BUSCAR_PRISMA, 0, 0},
                 {&desplazada_, IDC_LE_DESPLAZADA, BMP_DESPLAZADA, 0, 0},
                 {&info_, IDC_LE_INFO, BMP_INFO, 0, 0},
                 {&grafico_, IDC_LE_GRAFICO, BMP_GRAFICO, BMP_GRAFICO_PULSADO, BMP_GRAFICO_FOCO}};
  // Each button is subclassed first, so that the picture calls act on a real window, and is sized
  // after its pictures are loaded.
  for (const auto& b : botones) {
    b.boton->SubclassDlgItem(b.id, this);
    b.boton->LoadBitmaps(b.normal, b.pulsado, b.foco);
    b.boton->SizeToContent();
  }
  medir_.SizeToContent();
  buscarPrisma_.ShowWindow(EquipoSoportaRC2() ? SW_SHOW : SW_HIDE);
  // A command whose screen this program does not hold is not offered.
  grafico_.ShowWindow(g_EstacionOrientada && ObtenerPantallaVistaLecturas() ? SW_SHOW : SW_HIDE);
  // These commands are hidden, not greyed, when their screen is not registered. The test is made
  // once, on opening, so a screen registered later does not bring its button back.
  editar_.ShowWindow(ObtenerPantallaEdicionLevantamiento() ? SW_SHOW : SW_HIDE);
  configTomaDatos_.ShowWindow(ObtenerPantallaTomaDatos() ? SW_SHOW : SW_HIDE);
  desplazada_.ShowWindow(ObtenerPantallaPuntoDesplazado() ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_LE_CALCULAR)->ShowWindow(HayPantallasCalculoEstacion() ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_LE_INVERSA_SIN_USO)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_LE_BOTON3)->ShowWindow(SW_HIDE);
}

// Runs on opening and again after the data-taking settings change. The values are cleared at the
// end because figures obtained under the old settings would otherwise stand beside the new labels.
void CDlgLecturaEstaciones::ActualizarEtiquetas() {
  const bool absolutas = lecturas_.Configuracion().coordenadasAbsolutas != 0;
  SetDlgItemText(IDC_LE_ETIQUETA_X, absolutas ? "X" : ObtenerMensaje(2, 9, 84));
  SetDlgItemText(IDC_LE_ETIQUETA_Y, absolutas ? "Y" : ObtenerMensaje(2, 9, 85));
  SetDlgItemText(IDC_LE_ETIQUETA_Z, absolutas ? "Z" : ObtenerMensaje(2, 9, 86));
  // With distanciaReducida set the distance label is message 53, otherwise 83; both faces share
  // it.
  const char* distancia =
      ObtenerMensaje(2, 9, lecturas_.Configuracion().distanciaReducida ? 53 : 83);
  SetDlgItemText(IDC_LE_ETIQUETA_D1, distancia);
  SetDlgItemText(IDC_LE_ETIQUETA_D2, distancia);
  lecturas_.LimpiarValores();
}

// Can be called repeatedly: the flag lets one GXCloseInput through for the GXOpenInput of
// OnInitDialog, however many of the closing paths come here.
void CDlgLecturaEstaciones::LiberarTeclas() {
  if (!teclasTomadas_) return;
  GXCloseInput();
  teclasTomadas_ = false;
}

void CDlgLecturaEstaciones::OnOK() {
  PausarLectura();
  UpdateData(TRUE);
  // Every reading is in the field book already; only the settings and the last station.
  // The reading precision is the last one chosen, on this screen's combo or meanwhile
  // through the precision choice, which both leave it in the program's settings.
  lecturas_.ConfiguracionModificable().modoFino = g_Configuracion->modoFino;
  // A failure to write the settings is told but does not stop the closing, unlike a failure to
  // keep the last station below.
  if (!GuardarConfiguracion(lecturas_.Configuracion()))
    MostrarMensajeError(ObtenerMensaje(2, 6, 30));
  // A last station that cannot be kept is told and the screen stays.
  if (!GuardarUltimaEstacionAvisando()) {
    // The screen stays open, so the pause made on entry is undone here; the hardware keys are
    // still held, since LiberarTeclas comes after this check.
    ReanudarLectura();
    return;
  }
  LiberarTeclas();
  ReanudarLectura();
  CDlgBase::OnOK();
}

// This handler writes no settings and undoes nothing: a precision chosen on the combo stays in
// g_Configuracion and readings taken stay in the field book.
void CDlgLecturaEstaciones::OnCancel() {
  PausarLectura();
  LiberarTeclas();
  ReanudarLectura();
  CDlgBase::OnCancel();
}

// ---------------------------------------------------------------------------------------
// Commands

BOOL CDlgLecturaEstaciones::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word carries the control and the high word its notification, so the same identifier
  // can arrive here for different events.
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED) {
    switch (id) {
      case IDC_LE_MEDIR:
        Medir(&CLecturasBases::MedirBase);
        return TRUE;
      case IDC_LE_INVERSA:
        Medir(&CLecturasBases::GrabarLecturaInversa);
        return TRUE;
      case IDC_LE_ORIENTAR_AUTO:
        Medir(&CLecturasBases::OrientarAutomaticamente);
        return TRUE;
      case IDC_LE_DESPLAZADA:
        Medir(&CLecturasBases::MedirBaseDesplazada);
        return TRUE;
      case IDC_LE_EDITAR:
        EditarLevantamiento();
        return TRUE;
      case IDC_LE_BUSCAR_PRISMA:
        BuscarPrisma();
        return TRUE;
      case IDC_LE_CONFIG_TOMA_DATOS:
        ConfigurarTomaDatos();
        return TRUE;
      case IDC_LE_CONFIG_EQUIPO:
        ConfigurarEquipo();
        return TRUE;
      case IDC_LE_CALCULAR:
        CalcularEstacion();
        return TRUE;
      case IDC_LE_INFO:
        CompararIdaVuelta();
        return TRUE;
      case IDC_LE_GRAFICO:
        MostrarGrafico();
        return TRUE;
      default:
        break;
    }
  }
  // Unlike the buttons, the mode change also goes on to the base class after it has been handled.
  if (codigo == CBN_SELCHANGE && id == IDC_LE_MODO) CambiarModoLectura();
  return CDlgBase::OnCommand(wParam, lParam);
}

BOOL CDlgLecturaEstaciones::PreTranslateMessage(MSG* mensaje) {
  // The hardware capture key measures, and nothing else sees it.
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == lecturas_.Configuracion().teclaCaptura) {
    // Moves the focus away from the field being edited before measuring. The key is compared with
    // the store's settings at each press, so a key changed through the data-taking screen works at
    // once.
    GotoDlgCtrl(GetDlgItem(IDC_LE_INVERSA));
    Medir(&CLecturasBases::MedirBase);
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

void CDlgLecturaEstaciones::Medir(int (CLecturasBases::*operacion)()) {
  // One pause for the whole operation: its own exchanges nest inside.
  PausarLectura();
  (lecturas_.*operacion)();
  // Balances the pause above. The operation's own result is not used, so the live reading resumes
  // whether it succeeded or not.
  ReanudarLectura();
}

void CDlgLecturaEstaciones::MostrarMenuTitulo() {
  // The menu is built anew each time it is opened; without emptying it first the entries would
  // pile up.
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(2, 10, 62), nullptr);
  AnadirComandoMenu(ObtenerMensaje(2, 10, 63),
                    [this] { Medir(&CLecturasBases::MedirBaseDosCaras); });
  AnadirComandoMenu(ObtenerMensaje(2, 10, 64),
                    [this] { Medir(&CLecturasBases::MedirBasePromediada); });
  // The reference calculation appears, with its separator, when a command for it is registered.
  // The lambda copies the command because the variable ends with this block, while the entry lives
  // on in the menu.
  if (ComandoCalculoReferencia calculo = ObtenerComandoCalculoReferencia()) {
    AnadirSeparadorMenu();
    AnadirComandoMenu(ObtenerMensaje(2, 0, 111), [this, calculo] { calculo(this); });
  }
  MostrarMenu();
}

void CDlgLecturaEstaciones::CambiarModoLectura() {
  UpdateData(TRUE);
  GotoDlgCtrl(GetDlgItem(IDC_LE_BUSCAR_PRISMA));
  // With RC2 support the choice goes by the first letter of the text shown, F sending 0 and G
  // sending 1, and returns without touching the precision settings. Changing the catalogue texts
  // of these entries therefore changes the behaviour.
  if (EquipoSoportaRC2()) {
    CString texto;
    GetDlgItemText(IDC_LE_MODO, texto);
    PausarLectura();
    if (!texto.IsEmpty() && texto[0] == 'F') EquipoEstadoEstacion(0);
    if (!texto.IsEmpty() && texto[0] == 'G') EquipoEstadoEstacion(1);
    ReanudarLectura();
    return;
  }
  const int seleccion = static_cast<int>(SendDlgItemMessage(IDC_LE_MODO, CB_GETCURSEL));
  if (seleccion == 3) {
    ActivarTracking();
    return;
  }
  DesactivarTracking();
  // Entry 2 and an empty selection (-1) end here: tracking has been switched off, but the
  // precision stays as it was.
  if (seleccion != 0 && seleccion != 1) return;
  // Position and flag run opposite ways: entry 0 gives modoFino 1, entry 1 gives 0.
  const int fino = seleccion == 0 ? 1 : 0;
  // The mode reaches the program's settings and, at OK, the file.
  RegConfiguracion global = g_Configuracion.Copia();
  global.modoFino = fino;
  g_Configuracion.Fijar(global);
  // Both copies must change together: OnOK takes the precision from g_Configuracion, while
  // ConfigurarTomaDatos keeps the one held by the store.
  lecturas_.ConfiguracionModificable().modoFino = fino;
  PausarLectura();
  EquipoAltaPrecision(fino);
  ReanudarLectura();
}

void CDlgLecturaEstaciones::BuscarPrisma() {
  UpdateData(TRUE);
  PausarLectura();
  IniciarBusquedaPrismaRC();
  ReanudarLectura();
  // The values shown belong to the pointing before the search, so they are cleared.
  lecturas_.LimpiarValores();
}

void CDlgLecturaEstaciones::EditarLevantamiento() {
  PausarLectura();
  char ruta[TAM_RUTA] = "";
  if (g_RutaProyecto[0] &&
      ObtenerComponenteProyecto(ruta, COMPONENTE_LECTURAS, g_RutaProyecto) == 1) {
    // The editor opens at the last record, counted from 0: 12 records give position 11. An empty
    // book, or a count that failed with a negative number, gives -1.
    const int registros = ContarRegistros(ruta);
    EjecutarEdicionLevantamiento(ruta, registros > 0 ? registros - 1 : -1);
    // The store holds its own list of the readings, so it is loaded again in case the editing
    // changed the file.
    lecturas_.CargarLecturas();
  }
  ReanudarLectura();
}

void CDlgLecturaEstaciones::ConfigurarTomaDatos() {
  UpdateData(TRUE);
  // Leaving the data-taking screen with another result changes nothing here, and the values shown
  // stay.
  if (EjecutarTomaDatos() != 1) return;
  RegConfiguracion configuracion;
  if (CargarConfiguracion(&configuracion)) {
    // The mode chosen on this screen is not in the file until OK: the combo keeps it.
    configuracion.modoFino = lecturas_.Configuracion().modoFino;
    lecturas_.FijarConfiguracion(configuracion);
  }
  ActualizarEtiquetas();
}

// The choice travels through a small file shared with the instrument's library, not through
// arguments: the file is created from the project's settings if it cannot be read, the library's
// screen runs, and the file is read again. 1 means the new settings are saved and in force; on 0
// the program's settings have not been replaced.
int CDlgLecturaEstaciones::ConfigurarEquipoPropio() {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  int modo = 0, laser = 0;
  if (!LeerFicheroConfEq(&modo, &laser)) {
    modo = configuracion.conPrisma;
    laser = configuracion.punteroLaser;
    if (!GuardarFicheroConfEq(&modo, &laser)) return 0;
  }
  EquipoConfEquipo();
  if (!LeerFicheroConfEq(&modo, &laser)) return 0;
  // Leaving out the first letter matches the library name with either a capital or a small L.
  if (std::strstr(configuracion.libreriaEquipo, "eica")) {
    // Leica: measuring modes 0 to 2 use the prism; the others do not.
    configuracion.conPrisma = modo >= 0 && modo <= 2 ? 1 : 0;
    if (!configuracion.conPrisma) g_AlturaPrisma = 0.0;
  } else {
    // For the other libraries the mode read from the file is itself the prism flag, without
    // conversion.
    configuracion.conPrisma = modo;
  }
  configuracion.punteroLaser = laser;
  if (!GuardarConfiguracion(configuracion)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 30));
    return 0;
  }
  // Comes after the file has been written, so a failed save leaves the program running with the
  // settings it had.
  g_Configuracion.Fijar(configuracion);
  return 1;
}

void CDlgLecturaEstaciones::ConfigurarEquipo() {
  UpdateData(TRUE);
  PausarLectura();
  const int aceptado =
      EquipoTieneConfEquipo() ? ConfigurarEquipoPropio() : (EjecutarAjustesEquipo() == 1 ? 1 : 0);
  // The settings are taken back from the file, which the accepted screen has written, and the pole
  // text is refreshed because choosing a mode without prism may have set the height to zero: it
  // then reads 0.000.
  if (aceptado) {
    RegConfiguracion configuracion;
    if (CargarConfiguracion(&configuracion)) lecturas_.FijarConfiguracion(configuracion);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
    SetDlgItemText(IDC_LE_JALON, texto);
  }
  // Done after a cancelled screen too.
  lecturas_.LimpiarValores();
  ReanudarLectura();
}

// Works on fresh lists read from the project's files, not on the store's. It narrows them step by
// step: the stations that have coordinates, the current station among them, the readings made from
// it, and the one to the base named on the screen.
void CDlgLecturaEstaciones::CalcularEstacion() {
  UpdateData(TRUE);
  CString base;
  GetDlgItemText(IDC_LE_BASE, base);
  char ruta[TAM_RUTA] = "";
  CVectorBloques<RegLectura> lista(128);
  CVectorBloques<RegBase> bases(128);
  if (g_RutaProyecto[0] &&
      ObtenerComponenteProyecto(ruta, COMPONENTE_LECTURAS, g_RutaProyecto) == 1)
    LeerListaLecturas(&lista, ruta);
  // Each record knows its place in the book, where the calculation's edit writes it back.
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    lista.ObtenerElemento(i)->numeroRegistro = i;
  if (g_RutaProyecto[0] && ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) == 1)
    LeerListaBases(&bases, ruta);
  if (lista.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 78));
    return;
  }
  CVectorBloques<RegLectura> estaciones(128);
  ListarEstacionesConBase(&lista, &estaciones);
  if (estaciones.ObtenerNumElementos() == 0) {
    MostrarMensajeError(TEXTO_SIN_ESTACIONES);
    return;
  }
  int indiceEstacion = 0;
  if (!BuscarLecturaPorNombreEnLista(&estaciones, g_NombreEstacion, &indiceEstacion)) {
    MostrarMensajeError(TEXTO_ESTACION_SIN_COORDENADAS);
    return;
  }
  CVectorBloques<RegLectura> referencias(128);
  ListarReferenciasDeEstacion(&lista, &referencias, g_NombreEstacion, g_AlturaInstrumento);
  int indiceReferencia = 0;
  // A base not observed from this station ends the command without a message.
  if (!BuscarLecturaPorNombreEnLista(&referencias, base, &indiceReferencia)) return;
  const RegLectura referencia = *referencias.ObtenerElemento(indiceReferencia);
  const RegLectura estacion = *estaciones.ObtenerElemento(indiceEstacion);
  double hz = 0, v = 0, distancia = 0, prisma = 0;
  RegLectura estacionVuelta;
  const int vuelta = BuscarLecturaReferenciaEnLista(&lista, base, g_NombreEstacion, &hz, &v,
                                                    &distancia, &prisma, &estacionVuelta);
  // vuelta is a position in lista, so 0 is a valid find and a negative value means that the base
  // has no reading back to the station. Without one the coordinates are calculated; with one the
  // two readings are checked against each other.
  if (vuelta < 0)
    EjecutarCalculoCoordenadas(&lista, &bases, &referencia, &estacion);
  else
    EjecutarComprobacionCalculo(&lista, &bases, &referencia, &estacion,
                                lista.ObtenerElemento(vuelta));
}

void CDlgLecturaEstaciones::CompararIdaVuelta() {
  UpdateData(TRUE);
  CString texto;
  GetDlgItemText(IDC_LE_BASE, texto);
  char base[sizeof(RegBase::nombre)];
  // The combo's text can be longer than a base name, so it is cut to 32 characters.
  std::snprintf(base, sizeof base, "%.32s", static_cast<const char*>(texto));
  RegLectura ida, vuelta, estacionVuelta;
  int par = 0;
  if (!lecturas_.PrepararIdaVuelta(base, &ida, &vuelta, &estacionVuelta, &par)) return;
  CDlgOrientacionCoordenadas comparacion(this);
  // The set-up record of the return reading supplies two figures: its hz goes in with the readings
  // and its v as the second correction.
  comparacion.EstablecerDatos(g_NombreEstacionLecturas, base, &ida, &vuelta, estacionVuelta.hz);
  comparacion.EstablecerCorrecciones(g_CorreccionOrientacionLecturas, estacionVuelta.v);
  comparacion.DoModal();
  // The answer to the question decides, not how the comparison was closed: No discards the forward
  // reading of the pair that PrepararIdaVuelta identified, Yes leaves it.
  if (!MostrarPregunta(ObtenerMensaje(2, 9, 91))) lecturas_.DescartarIda(par);
}

void CDlgLecturaEstaciones::MostrarGrafico() {
  UpdateData(TRUE);
  // The pause lasts for as long as the view runs; the actions called from it that pause again nest
  // inside this one.
  PausarLectura();
  // The radio modem cannot serve the instrument while the view draws.
  const bool cerrarPuerto =
      lecturas_.Configuracion().puerto == PUERTO_RADIO && EquipoTieneActivaRadioFC200();
  if (cerrarPuerto) CerrarPuertoEquipo();
  RegAccionesVistaLecturas acciones;
  acciones.alturaPrisma = [this] { AlPulsarAlturaPrisma(); };
  acciones.medirBase = [this] { return AlPulsarMedirBase(); };
  EjecutarVistaLecturas(EquipoSoportaRC2() ? 0 : 1, acciones);
  // The port is reopened under the same condition that closed it, and before the reading resumes,
  // which needs the port.
  if (cerrarPuerto) AbrirPuertoEquipo();
  ReanudarLectura();
}

void CDlgLecturaEstaciones::AlPulsarAlturaPrisma() {
  if (!g_Configuracion->conPrisma) {
    MostrarAviso(ObtenerMensaje(2, 10, 37));
    return;
  }
  PausarLectura();
  CDlgAlturaJalon altura(this);
  // The pole text changes on acceptance; a cancelled dialog leaves it as it was.
  if (altura.DoModal() == IDOK) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
    SetDlgItemText(IDC_LE_JALON, texto);
  }
  ReanudarLectura();
}

// Returns the shared record, not a copy: the caller must not free it, and the next measurement
// clears its name. Null does not prove that the measurement failed, since it is also returned when
// the settings do not ask for station coordinates.
const RegBase* CDlgLecturaEstaciones::AlPulsarMedirBase() {
  // Cleared beforehand so that a name found after measuring belongs to this measurement and not to
  // an earlier one.
  g_UltimaBaseMedida.nombre[0] = '\0';
  const int medida = lecturas_.MedirBaseNombrada();
  if (medida && lecturas_.Configuracion().calcularCoordenadasEstaciones &&
      g_UltimaBaseMedida.nombre[0])
    return &g_UltimaBaseMedida;
  return nullptr;
}
