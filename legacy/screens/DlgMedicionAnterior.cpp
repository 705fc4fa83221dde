/*
 * Carries the work the older measuring screens share: showing the live reading, taking a full
 * measurement, turning it into a point, reporting and storing it. Control enters through two
 * overrides: PreTranslateMessage turns the capture key into TeclaCaptura, and WindowProc turns the
 * message posted by the reader's callback into CicloRemoto. The reader and the screen share the
 * instrument and g_AlturaPrisma, so a change of that height is made between PausarLectura and
 * ReanudarLectura. PrepararMedicion comes first, as it creates the font and reads the capture
 * key's code; EmpezarCierre sets the flag that shuts both message paths.
 */
#include "legacy/screens/DlgMedicionAnterior.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/FicheroConfEq.h"
#include "core/FormatosCatalogo.h"
#include "core/ResultadosReplanteo.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/VectorBloques.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/pantallas/DlgCoordenadas.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "platform/ui/shell.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "tools/DlgIntroducirValor.h"

const char* TextoMensaje(const RegMensajeCatalogo& m) {
  if (m.fichero == 0 && m.grupo == 0 && m.indice == 0) return "";
  return ObtenerMensaje(m.fichero, m.grupo, m.indice);
}

// All three reals are passed whatever the format holds, since snprintf ignores surplus arguments:
// a format with one conversion prints `a` alone. A conversion of another type would read the wrong
// kind of argument, hence the check before use. The result is cut at 511 characters.
std::string FormatoReales(const RegMensajeCatalogo& m, const char* conversiones, const char* porDefecto,
                          double a, double b, double c) {
  const char* formato = TextoMensaje(m);
  if (!FormatoCatalogoValido(formato, conversiones)) formato = porDefecto;
  char texto[512];
  std::snprintf(texto, sizeof texto, formato, a, b, c);
  return texto;
}

std::string FormatoTexto(const RegMensajeCatalogo& m, const char* porDefecto, const char* argumento) {
  const char* formato = TextoMensaje(m);
  if (!FormatoCatalogoValido(formato, "s")) formato = porDefecto;
  char texto[512];
  std::snprintf(texto, sizeof texto, formato, argumento);
  return texto;
}

// Builds the warning in pieces through one buffer, so each piece must be appended before the next
// one is formatted over it.
std::string TextoGiroReplanteo(const RegGuiaPuntoDiseno& g, double desnivel) {
  const double angulo = ConvertirAnguloDesdeGon(g_UnidadAngular, g.giro.angulo);
  std::string texto(ObtenerMensaje(3, 9, 138));
  char parte[256];
  std::snprintf(parte, sizeof parte, " %0.4lf %s %0.3lf", angulo,
                ObtenerMensaje(3, 9, g.giro.sentido == 0 ? 139 : 140), desnivel);
  texto += parte;
  // The sign chooses the words and is then dropped: -1.25 gives text 135 with 1.250, while 1.25
  // gives text 134 with 1.250. Exactly 0 takes the second form.
  if (g.adelante < 0) {
    std::snprintf(parte, sizeof parte, "%s %0.3lf.", ObtenerMensaje(3, 9, 135),
                  std::fabs(g.adelante));
  } else {
    std::snprintf(parte, sizeof parte, "\n%s %0.3lf.", ObtenerMensaje(3, 9, 134), g.adelante);
  }
  texto += parte;
  std::snprintf(parte, sizeof parte, "%s: %0.3lf",
                ObtenerMensaje(2, 8, g.giro.sentido == 0 ? 52 : 53), g.lateral);
  return texto + parte;
}

CDlgMedicionAnterior::CDlgMedicionAnterior(UINT plantilla, CWnd* padre,
                                           const RegControlesMedicion& controles)
    : CDlgBaseLectura(plantilla, padre), controles_(controles) {
  // This class does not write the point again: it keeps -99999999 in all three coordinates until a
  // derived screen puts a measured point there.
  puntoMedido_ = RegPunto3D{-99999999.0, -99999999.0, -99999999.0};
}

// Releases the hardware keys when the screen goes without EmpezarCierre, which clears the flag so
// that they are not released twice. The font is deleted only here because the controls draw with
// it while they exist.
CDlgMedicionAnterior::~CDlgMedicionAnterior() {
  if (teclasTomadas_) GXCloseInput();
  delete fuente_;
}

int CDlgMedicionAnterior::Remoto() {
  return EquipoSoportaRC2();
}

// ---------------------------------------------------------------------------
// Opening

void CDlgMedicionAnterior::PrepararMedicion(bool conReferencia) {
  // A second call keeps the font already handed to the controls instead of leaking it.
  if (!fuente_) {
    fuente_ = new CFont;
    // "Arial" 13 bold, as the reading line of every older measuring screen.
    fuente_->Create({.height = 13, .weight = FW_BOLD, .face = "Arial"});
  }
  PonerFuente(ID_CONTROL_LECTURA);
  if (conReferencia) {
    IniciarLecturaConReferencia(ID_CONTROL_LECTURA);
  } else {
    IniciarLectura(ID_CONTROL_LECTURA);
  }
  // Hardware key presses reach the program from here on, and each opening must be matched by one
  // GXCloseInput; the flag remembers that one is owed.
  GXOpenInput();
  teclasTomadas_ = true;
  // The key code is copied once, so a capture key changed in the configuration while the screen is
  // open has no effect until this runs again.
  teclaCaptura_ = g_Configuracion.Copia().teclaCaptura;
}

// Before PrepararMedicion there is no font yet and the control keeps its own, so MostrarEstacion
// must come after it to get the screen font.
void CDlgMedicionAnterior::PonerFuente(int id) {
  if (CWnd* control = GetDlgItem(id); control && fuente_) control->SetFont(fuente_);
}

void CDlgMedicionAnterior::LlenarAlturasJalon() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(controles_.combo));
  if (!combo) return;
  // The pole height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {controles_.combo});
  LlenarComboAlturasJalon(combo);
  // The prism flag as config.ini holds it now (read into a copy: the program's record is
  // not swapped while the reader may hold it).
  RegConfiguracion configuracion = g_Configuracion.Copia();
  CargarConfiguracion(&configuracion);
  // Comes after the combo has been filled, so that "0.000" is the text that stays.
  if (configuracion.conPrisma == 0) {
    combo->SetWindowText("0.000");
    combo->EnableWindow(FALSE);
    FijarAlturaPrisma(0.0);
  }
}

// Reads the prism flag from the program's record, not from the file, so a caller must have stored
// the new configuration there first. When the prism comes back only the combo is enabled: a
// "0.000" left from before stays until another height is chosen.
void CDlgMedicionAnterior::RefrescarJalonPorPrisma() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(controles_.combo));
  if (!combo) return;
  if (g_Configuracion.Copia().conPrisma) {
    combo->EnableWindow(TRUE);
    return;
  }
  combo->SetWindowText("0.000");
  combo->EnableWindow(FALSE);
  FijarAlturaPrisma(0.0);
}

void CDlgMedicionAnterior::CargarBoton(CBitmapButton& boton, int id, int mapa) {
  if (!id || !GetDlgItem(id)) return;
  // The window's messages go through `boton` from here on, so the object must live as long as the
  // dialog. The 0 below stands for no separate pressed image.
  boton.SubclassDlgItem(id, this);
  boton.LoadBitmaps(static_cast<UINT>(mapa), 0, static_cast<UINT>(mapa));
}

void CDlgMedicionAnterior::LeerModoFinoConfiguracion() {
  // A stored value other than 1, such as 2, counts as off. The check box itself changes only with
  // the next UpdateData(FALSE).
  modoFino_ = g_Configuracion.Copia().modoFino == 1 ? 1 : 0;
}

void CDlgMedicionAnterior::MostrarEstacion() {
  if (!GetDlgItem(controles_.estacion)) return;
  CWnd* estacion = GetDlgItem(controles_.estacion);
  MostrarDatosEstacion(estacion);
  PonerFuente(controles_.estacion);
}

void CDlgMedicionAnterior::InstalarCicloRemoto() {
  if (!Remoto()) return;
  // On the reader's thread: only a post; the screen reads the snapshot when it gets it.
  HWND ventana = m_hWnd;
  // The callback holds a copy of the window handle, not `this`, so the reader's thread touches no
  // member of the screen. The window must already exist when this is called; EmpezarCierre takes
  // the callback away.
  EstablecerCallbackLectura(
      [ventana] { ::PostMessage(ventana, WM_CICLO_MEDICION_ANTERIOR, 0, 0); });
}

// ---------------------------------------------------------------------------
// Measuring

int CDlgMedicionAnterior::LeerAlturaJalonSilencioso(bool avisarNoNumero) {
  CWnd* combo = GetDlgItem(controles_.combo);
  if (!combo) return 0;
  CString texto;
  combo->GetWindowText(texto);
  if (texto.IsEmpty()) return 0;
  // A height that is no number is refused, never taken as 0 or as its leading digits.
  double altura = 0.0;
  if (!LeerNumeroDecimal(texto.GetString(), &altura)) {
    if (avisarNoNumero) MostrarMensajeError(ObtenerMensaje(2, 9, 20));
    return 0;
  }
  FijarAlturaPrisma(altura);
  return 1;
}

void CDlgMedicionAnterior::FijarAlturaPrisma(double altura) {
  // The screens read the height before each computation, so an unchanged one returns here without
  // stopping the reader.
  if (altura == g_AlturaPrisma) return;
  PausarLectura();
  g_AlturaPrisma = altura;
  ReanudarLectura();
}

int CDlgMedicionAnterior::AlturaJalonVacia() {
  CWnd* combo = GetDlgItem(controles_.combo);
  // A missing combo counts as empty, so LeerAlturaJalon answers it with the `vacio` message.
  if (!combo) return 1;
  CString texto;
  combo->GetWindowText(texto);
  return texto.IsEmpty() ? 1 : 0;
}

int CDlgMedicionAnterior::LeerAlturaJalon(const RegMensajeCatalogo& vacio) {
  if (!AlturaJalonVacia()) return LeerAlturaJalonSilencioso(true);
  MostrarMensajeError(TextoMensaje(vacio));
  return 0;
}

int CDlgMedicionAnterior::MedirCompleto(double* d, double* hz, double* v, int modoMedida,
                                        bool altaPrecisionSiempre) {
  PausarLectura();
  // modoFino_ holds what the last UpdateData(TRUE) read from the check, so a click not yet read
  // does not count here.
  if (altaPrecisionSiempre || !EquipoTieneConfEquipo()) EquipoAltaPrecision(modoFino_);
  const int leida = MedirDistanciaAngulos(d, hz, v, 1, modoMedida);
  // The reader resumes whether or not the measurement succeeded; the caller must look at the
  // result before using the distance and angles.
  ReanudarLectura();
  return leida;
}

void CDlgMedicionAnterior::BuscarPrismaRemoto() {
  IniciarBusquedaPrismaRC();
}

void CDlgMedicionAnterior::CambiarModoFino() {
  UpdateData(TRUE);
  // Outside remote-control mode nothing is sent now: the new value waits in modoFino_ for the next
  // MedirCompleto.
  if (!Remoto()) return;
  PausarLectura();
  EquipoEstadoEstacion(modoFino_ ? 0 : 1);
  ReanudarLectura();
}

// Each way out after this pause has to resume the reader, the early returns included, or the live
// reading would stay stopped.
int CDlgMedicionAnterior::ConfigurarEquipo(bool recargar) {
  PausarLectura();
  int aceptado = 0;
  RegConfiguracion configuracion = g_Configuracion.Copia();
  if (recargar && !CargarConfiguracion(&configuracion)) {
    ReanudarLectura();
    return 0;
  }
  if (EquipoTieneConfEquipo()) {
    int modo = 0, segundo = 0;
    // When the driver's settings file cannot be read it is written from the configuration's prism
    // and laser values before the dialog opens. If that write fails too, the dialog is not shown.
    if (!LeerFicheroConfEq(&modo, &segundo)) {
      modo = configuracion.conPrisma;
      segundo = configuracion.punteroLaser;
      if (!GuardarFicheroConfEq(&modo, &segundo)) {
        ReanudarLectura();
        return 0;
      }
    }
    EquipoConfEquipo();
    // Acceptance is judged by reading the file back, not by a result of the dialog.
    if (LeerFicheroConfEq(&modo, &segundo)) {
      // strstr is case-sensitive, so leaving out the first letter matches the library name with
      // either a capital or a small initial. Mode 1 then gives conPrisma 1, while mode 3 gives 0
      // and clears the height.
      if (std::strstr(configuracion.libreriaEquipo, "eica")) {
        // The Leica drivers number their modes: 0 to 2 measure to a prism.
        configuracion.conPrisma = (modo >= 0 && modo <= 2) ? 1 : 0;
        if (!configuracion.conPrisma) g_AlturaPrisma = 0.0;
      } else {
        configuracion.conPrisma = modo;
      }
      configuracion.punteroLaser = segundo;
      GuardarConfiguracion(configuracion);
      g_Configuracion.Fijar(configuracion);
      aceptado = 1;
    }
  } else {
    CDlgConfiguracionEquipo pantalla(this);
    aceptado = pantalla.DoModal() == IDOK ? 1 : 0;
    // The record is loaded again after the settings screen is accepted, since the copy taken above
    // predates its changes.
    if (aceptado && CargarConfiguracion(&configuracion)) g_Configuracion.Fijar(configuracion);
  }
  // Must follow the Fijar calls above, because it decides from the program's record.
  if (aceptado) RefrescarJalonPorPrisma();
  UpdateData(FALSE);
  ReanudarLectura();
  return aceptado;
}

// ---------------------------------------------------------------------------
// Storing

int CDlgMedicionAnterior::PedirNombre(char* nombre, const RegMensajeCatalogo& etiqueta,
                                      const RegMensajeCatalogo& titulo) {
  CDlgIntroducirValor dialogo(this);
  dialogo.FijarEtiqueta(TextoMensaje(etiqueta));
  dialogo.FijarTitulo(TextoMensaje(titulo));
  if (dialogo.DoModal() != IDOK || !dialogo.Valor()[0]) return 0;
  std::snprintf(nombre, TAM_TEXTO_VALOR, "%s", dialogo.Valor());
  return 1;
}

int CDlgMedicionAnterior::GrabarResultado(const RegPunto3D& medido, const char* nombre,
                                          const char* comentario, const RegPunto3D& diseno) {
  // Starts zeroed, so fields not filled below hold 0. A name or comment longer than its field is
  // cut, not refused.
  RegResultado resultado{};
  resultado.puntoMedido = medido;
  std::snprintf(resultado.nombre, sizeof resultado.nombre, "%s", nombre);
  std::snprintf(resultado.comentario, sizeof resultado.comentario, "%s", comentario);
  resultado.puntoTeorico = diseno;
  return EscribirResultadoReplanteo(&resultado);
}

void CDlgMedicionAnterior::MostrarCoordenadas(const RegPunto3D& punto) {
  CDlgCoordenadas pantalla(this);
  pantalla.punto = punto;
  pantalla.DoModal();
}

// ---------------------------------------------------------------------------
// Texts

void CDlgMedicionAnterior::AvisarCalculo(const char* enLectura, const char* enCaja) {
  if (Remoto()) {
    MostrarEnLectura(enLectura);
  } else {
    MostrarMensajeError(enCaja);
  }
}

int CDlgMedicionAnterior::RadiarMedida(RegPunto3D* punto, double distancia, double hz, double v) {
  // The point is meant for use only on a correct result; otherwise the result code is turned into
  // a catalogue entry and told.
  const int radiacion = RadiarDesdeEstacion(punto, distancia, hz, v);
  if (radiacion == RADIACION_CORRECTA) return 1;
  int f = 0, g = 0, i = 0;
  MensajeRadiacion(radiacion, &f, &g, &i);
  const char* texto = ObtenerMensaje(f, g, i);
  AvisarCalculo(texto, texto);
  return 0;
}

void CDlgMedicionAnterior::MostrarEnLectura(const char* texto) {
  SetDlgItemText(ID_CONTROL_LECTURA, texto);
}

void CDlgMedicionAnterior::Valor(int id, double v) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", v);
  SetDlgItemText(id, texto);
}

void CDlgMedicionAnterior::Texto(int id, const char* texto) {
  SetDlgItemText(id, texto);
}

void CDlgMedicionAnterior::Mostrar(int id, bool visible) {
  if (CWnd* control = GetDlgItem(id)) control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void CDlgMedicionAnterior::GirarHaciaPunto(const RegPunto3D& punto, double direccion,
                                           bool nivelSinCota) {
  if (EquipoEsRobotizada() && !Remoto()) {
    double d, hz, v;
    CalcularReplanteo(&d, &hz, &v, punto, g_CoordenadasEstacion, g_FactorEscala);
    // Vertical angles are counted from the zenith in gon, so 100 is the horizontal. Only a Z of
    // exactly 0 counts as no height; 0.001 is aimed at as it stands.
    if (nivelSinCota && punto.Z == 0.0) v = 100.0;  // a point without height: a level sight
    PausarLectura();
    PosicionarEquipo(hz, v, 1, 1, 1);
    ReanudarLectura();
  }
  // Independent of the turn above: a driver may get both, one or neither.
  if (EquipoSoportaAzimutReplanteo()) {
    PausarLectura();
    EquipoAzimutReplanteo(direccion);
    ReanudarLectura();
  }
}

void CDlgMedicionAnterior::FilasMovimiento(const RegGuiaMovimiento& m, int idEtiquetaAdelante,
                                           int idAdelante, const RegMensajeCatalogo& enTolerancia,
                                           int idEtiquetaLado, int idLado,
                                           double toleranciaLongitudinal,
                                           double toleranciaTransversal) {
  // The amounts are compared without their sign, so they must arrive as magnitudes, with the
  // direction in tipoAdelante and tipoLado. With a tolerance of 0.020, 0.015 shows as reached, but
  // 0.020 itself still shows as a movement.
  if (m.adelante < toleranciaLongitudinal) {
    Texto(idEtiquetaAdelante, TextoMensaje(enTolerancia));
    Texto(idAdelante, ObtenerMensaje(2, 9, 117));
  } else {
    Texto(idEtiquetaAdelante, ObtenerMensaje(3, 9, m.tipoAdelante == 3 ? 141 : 142));
    Valor(idAdelante, m.adelante);
  }
  if (m.lado < toleranciaTransversal) {
    Texto(idEtiquetaLado, ObtenerMensaje(3, 3, 35));
    Texto(idLado, ObtenerMensaje(2, 9, 117));
  } else {
    Texto(idEtiquetaLado, ObtenerMensaje(3, 9, m.tipoLado == 1 ? 144 : 143));
    Valor(idLado, m.lado);
  }
}

// ---------------------------------------------------------------------------
// Closing

void CDlgMedicionAnterior::GuardarModoFino() {
  // Starts from the whole current record, so writing it back changes the fine mode and nothing
  // else.
  RegConfiguracion configuracion = g_Configuracion.Copia();
  configuracion.modoFino = modoFino_ ? 1 : 0;
  // The screen closes either way; a mode that could not be kept is told.
  if (!GuardarConfiguracion(configuracion)) MostrarMensajeError(ObtenerMensaje(2, 6, 30));
  // Done even after a failed write, so the chosen mode still holds while the program runs.
  g_Configuracion.Fijar(configuracion);
}

void CDlgMedicionAnterior::EmpezarCierre() {
  // Set before the pause, because pausing processes messages: a cycle or capture key arriving
  // meanwhile is then ignored. The callback goes next, so no new cycles are posted.
  cerrando_ = true;
  EstablecerCallbackLectura(nullptr);
  PausarLectura();
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
  // Takes the last state of the check into modoFino_, so GuardarModoFino belongs after this step.
  UpdateData(TRUE);
}

// ---------------------------------------------------------------------------
// Messages

void CDlgMedicionAnterior::DoDataExchange(CDataExchange* dx) {
  CDlgBaseLectura::DoDataExchange(dx);
  // A screen without the check skips the exchange, and modoFino_ keeps its value.
  if (controles_.modoFino && GetDlgItem(controles_.modoFino))
    DDX_Check(dx, controles_.modoFino, modoFino_);
}

BOOL CDlgMedicionAnterior::PreTranslateMessage(MSG* mensaje) {
  // Looked at before the focused control gets the key, so capture works wherever the focus is;
  // returning TRUE keeps the key from that control.
  if (mensaje->message == WM_KEYDOWN && static_cast<int>(mensaje->wParam) == teclaCaptura_ &&
      !cerrando_) {
    TeclaCaptura();
    return TRUE;
  }
  return CDlgBaseLectura::PreTranslateMessage(mensaje);
}

LRESULT CDlgMedicionAnterior::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CICLO_MEDICION_ANTERIOR) {
    // A cycle handed over after the closing began does nothing.
    if (!cerrando_ && !enCiclo_ && !LecturaDetenida()) {
      enCiclo_ = true;
      CicloRemoto(UltimaLectura());
      enCiclo_ = false;
    }
    return 0;
  }
  return CDlgBaseLectura::WindowProc(message, wParam, lParam);
}
