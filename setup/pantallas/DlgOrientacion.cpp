// The orientation screen: template resources/dialogos/Orientacion.rc.
#include "setup/pantallas/DlgOrientacion.h"

#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/UltimaEstacion.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBaseSimple.h"
#include "instrument/OperacionesEquipo.h"
#include "project/CodigosPunto.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "resources/dialogos/Orientacion.h"
#include "setup/ResiduoOrientacion.h"
#include "setup/pantallas/DlgInformeOrientacion.h"
#include "setup/pantallas/PantallasExternas.h"

namespace {

// The set-up sends the instrument height to an instrument that takes it and goes on
// without a word otherwise (manual mode, a driver without the entry): the height is kept
// in the program all the same.
void EnviarAlturaSiLaAdmite(double altura) {
  if (g_ControladorEquipo.TieneEnviaAlturaAparato()) EnviarAlturaAparato(altura);
}

// A name of the combo boxes holds at most this many characters.
constexpr int MAX_NOMBRE = 32;
// The bold font of the live reading.
constexpr int ALTO_LETRA_LECTURA = 13;

const char* const TEXTO_ANGULO_NO_ENVIADO = "Ángulo no enviado. Orientar de nuevo";

// Checks the form of the number only, as no limits are passed. The callers convert the text
// afterwards, so a text that fails here must not reach TextoAReal.
int EsNumero(const char* texto) {
  return ValidarValorEdicion(texto, VALIDAR_REAL, SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO,
                             SIN_LIMITE_REAL, SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO,
                             SIN_LIMITE_REAL);
}

RegPunto3D Coordenadas(const RegBase& base) {
  return RegPunto3D{base.x, base.y, base.z};
}

}  // namespace

CDlgOrientacion::CDlgOrientacion(CWnd* padre) : CDlgBase(IDD_ORIENTACION, padre) {
  InicializarRegBase(&estacion_);
  InicializarRegBase(&referencia_);
  estacion_.x = estacion_.y = estacion_.z = 0.0;
  referencia_.x = referencia_.y = referencia_.z = 0.0;
}

CDlgOrientacion::~CDlgOrientacion() = default;

// Also fills ficheroBases_, which the name tables, the angle and the acceptance read later. The
// screen must therefore be run through here.
intptr_t CDlgOrientacion::DoModal() {
  // Without a project and its bases file there is nothing to orient on: the screen is not
  // shown.
  if (!ComprobarProyectoAbierto() || !ObtenerFicheroBases(ficheroBases_))
    return RESULTADO_ORIENTACION_SIN_INICIO;
  return CDlgBase::DoModal();
}

BOOL CDlgOrientacion::OnInitDialog() {
  ActivarTeclado(g_Configuracion->tecladoAlFoco);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 2, 2));
  IniciarLectura(IDC_ORI_LECTURA);
  CDlgBase::OnInitDialog();
  ModifyStyle(0, WS_POPUP);

  fuenteLectura_.Create({.height = ALTO_LETRA_LECTURA, .weight = FW_BOLD, .face = "Arial"});
  if (CWnd* lectura = GetDlgItem(IDC_ORI_LECTURA)) lectura->SetFont(&fuenteLectura_);

  // The list comes before the combos, which are filled from it.
  ListarNombres();
  LlenarCombo(IDC_ORI_ESTACION);
  LlenarCombo(IDC_ORI_REFERENCIA);

  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaInstrumento);
  alturaInstrumento_ = texto;
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
  alturaPrisma_ = texto;
  angulo_ = "";
  comprobar_ = 0;
  // The check needs the coordinates of both points, so it and its pole height stay disabled until
  // ActualizarAnguloYComprobacion finds them.
  GetDlgItem(IDC_ORI_ALTURA_JALON)->EnableWindow(FALSE);
  GetDlgItem(IDC_ORI_COMPROBAR)->EnableWindow(FALSE);
  // Only the text is set, with no list entry selected; NombreCombo then takes the name from the
  // text.
  SetDlgItemText(IDC_ORI_ESTACION, g_NombreEstacion);
  SetDlgItemText(IDC_ORI_ETIQUETA_ALTURA_APARATO, ObtenerMensaje(2, 2, 8));
  SetDlgItemText(IDC_ORI_ETIQUETA_ESTACION, ObtenerMensaje(2, 2, 9));
  SetDlgItemText(IDC_ORI_ETIQUETA_REFERENCIA, ObtenerMensaje(2, 2, 11));
  SetDlgItemText(IDC_ORI_ETIQUETA_ANGULO, ObtenerMensaje(0, 2, 55));
  SetDlgItemText(IDC_ORI_COMPROBAR, ObtenerMensaje(2, 9, 113));
  SetDlgItemText(IDC_ORI_ETIQUETA_JALON, ObtenerMensaje(2, 1, 82));
  // Numbers checked on OK: the on-screen keyboard gives them its numeric keys.
  MarcarCamposNumericos(this, {IDC_ORI_ALTURA_APARATO, IDC_ORI_ALTURA_JALON, IDC_ORI_ANGULO});
  // Puts the heights, the empty angle and the cleared check prepared above into their controls.
  // Values set in the members after this would not show.
  UpdateData(FALSE);
  return TRUE;
}

// The two names are not exchanged here: NombreCombo and ValidarDatos read them straight from the
// combos.
void CDlgOrientacion::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // The checks of the acceptance are its own (ValidarDatos, CalcularOrientacion): a
  // selection change reads the fields too.
  DDX_Text(dx, IDC_ORI_ALTURA_APARATO, alturaInstrumento_);
  DDX_Text(dx, IDC_ORI_ALTURA_JALON, alturaPrisma_);
  DDX_Text(dx, IDC_ORI_ANGULO, angulo_);
  DDX_Check(dx, IDC_ORI_COMPROBAR, comprobar_);
}

BOOL CDlgOrientacion::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == CBN_SELCHANGE && id == IDC_ORI_ESTACION) OnCambioEstacion();
  if (codigo == CBN_SELCHANGE && id == IDC_ORI_REFERENCIA) OnCambioReferencia();
  if (codigo == BN_CLICKED && id == IDC_ORI_ELEGIR_ESTACION) OnElegirEstacion();
  if (codigo == BN_CLICKED && id == IDC_ORI_ELEGIR_REFERENCIA) OnElegirReferencia();
  if (codigo == BN_CLICKED && id == IDC_ORI_COMPROBAR) OnComprobarCoordenadas();
  return CDlgBase::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// Names and the angle field

void CDlgOrientacion::ListarNombres() {
  nombres_.Vaciar();
  ListarNombresEstacionesYBases(&nombres_);
}

// The names go in by their order in nombres_, and NombreCombo uses the combo's index on that same
// list. The two orders must stay equal.
void CDlgOrientacion::LlenarCombo(int idCombo) {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(idCombo));
  combo->ResetContent();
  for (int i = 0; i < nombres_.ObtenerNumElementos(); ++i)
    combo->AddString(nombres_.ObtenerElemento(i)->nombre);
}

CString CDlgOrientacion::NombreCombo(int idCombo) {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(idCombo));
  const int indice = combo->GetCurSel();
  // The list is asked before the text because, during CBN_SELCHANGE, the edit part of a combo
  // still shows the previous text.
  if (indice >= 0 && indice < nombres_.ObtenerNumElementos())
    return CString(nombres_.ObtenerElemento(indice)->nombre);
  CString texto;
  combo->GetWindowText(texto);
  // Keeps the first 32 characters of a typed name, the limit ValidarDatos applies as well.
  if (texto.GetLength() > MAX_NOMBRE) texto = CString(std::string(texto, MAX_NOMBRE).c_str());
  return texto;
}

// Takes gons and leaves the text in the display unit in angulo_. The field changes only at the
// caller's UpdateData(FALSE).
void CDlgOrientacion::MostrarAngulo(double gons) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, gons));
  angulo_ = texto;
}

// Proposes the angle from the station to the reference, first from the field book and then from
// coordinates. *coordenadas is set to 1 when both points are in the bases file and is otherwise
// left alone, so the caller must start it at 0. With neither source the typed angle stays.
void CDlgOrientacion::ActualizarAngulo(int* coordenadas) {
  // Brings in what the surveyor has typed; otherwise the UpdateData(FALSE) at the end would write
  // old heights over it.
  UpdateData(TRUE);
  ListarNombres();
  const CString estacion = NombreCombo(IDC_ORI_ESTACION);
  const CString referencia = NombreCombo(IDC_ORI_REFERENCIA);
  if (estacion.IsEmpty() || referencia.IsEmpty()) return;
  PausarLectura();
  char lecturas[TAM_RUTA];
  if (g_RutaProyecto[0] &&
      ObtenerComponenteProyecto(lecturas, COMPONENTE_LECTURAS, g_RutaProyecto) == 1) {
    // An earlier reading from the reference to this station: its back azimuth.
    int encontrada = 0;
    const double hz = LeerAnguloReferencia(referencia, estacion, lecturas, &encontrada);
    if (encontrada) {
      // The back direction is half a turn away, 200 gons, brought back to the circle when
      // negative: 350 gives 150, and 120 gives -80 and then 320.
      double angulo = hz - 200.0;
      if (angulo < 0.0) angulo += 400.0;
      MostrarAngulo(angulo);
    }
  }
  // Coordinates override the field book.
  CVectorBloques<RegBase> bases(128);
  LeerListaBases(&bases, ficheroBases_);
  int i = 0, j = 0;
  if (BuscarBaseEnLista(estacion, &bases, &i) && BuscarBaseEnLista(referencia, &bases, &j)) {
    MostrarAngulo(CalcularAzimut(Coordenadas(*bases.ObtenerElemento(i)),
                                 Coordenadas(*bases.ObtenerElemento(j))));
    *coordenadas = 1;
  }
  ReanudarLectura();
  UpdateData(FALSE);
}

void CDlgOrientacion::ActualizarAnguloYComprobacion() {
  int coordenadas = 0;
  ActualizarAngulo(&coordenadas);
  if (!coordenadas) return;
  GetDlgItem(IDC_ORI_COMPROBAR)->EnableWindow(TRUE);
  comprobar_ = 1;
  // The tick must be in the control before the next call, which reads the fields back with
  // UpdateData(TRUE) and would otherwise clear comprobar_ again.
  UpdateData(FALSE);
  OnComprobarCoordenadas();
}

void CDlgOrientacion::OnCambioEstacion() {
  ActualizarAnguloYComprobacion();
}

void CDlgOrientacion::OnCambioReferencia() {
  ActualizarAnguloYComprobacion();
}

void CDlgOrientacion::ElegirEnTablaBases(int idCombo) {
  PausarLectura();
  UpdateData(TRUE);
  char nombre[sizeof(RegBase::nombre)] = "";
  if (EjecutarTablaBases(ficheroBases_, nombre) == 1 && nombre[0]) {
    RecortarCodigo(nombre);
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(idCombo));
    // With the selection removed, NombreCombo takes the text set next. An old selection would win
    // over it and give the previous name.
    combo->SetCurSel(-1);
    combo->SetWindowText(nombre);
  }
  UpdateData(FALSE);
  // Changing a combo from the program sends no CBN_SELCHANGE, so the angle is brought up to date
  // here.
  ActualizarAnguloYComprobacion();
  ReanudarLectura();
}

void CDlgOrientacion::OnElegirEstacion() {
  ElegirEnTablaBases(IDC_ORI_ESTACION);
}

void CDlgOrientacion::OnElegirReferencia() {
  ElegirEnTablaBases(IDC_ORI_REFERENCIA);
}

void CDlgOrientacion::OnComprobarCoordenadas() {
  UpdateData(TRUE);
  GetDlgItem(IDC_ORI_ALTURA_JALON)->EnableWindow(comprobar_ ? TRUE : FALSE);
}

// ---------------------------------------------------------------------------------------
// Acceptance

int CDlgOrientacion::ValidarDatos(EstacionPropuesta* propuesta) {
  if (!EsNumero(alturaInstrumento_)) {
    GotoDlgCtrl(GetDlgItem(IDC_ORI_ALTURA_APARATO));
    return 0;
  }
  char nombre[sizeof(RegBase::nombre)];
  CString texto;
  GetDlgItemText(IDC_ORI_ESTACION, texto);
  std::snprintf(nombre, sizeof nombre, "%.32s", static_cast<const char*>(texto));
  RecortarCodigo(nombre);
  CambiarBlancosPorSubrayado(nombre);
  // A station needs a name that every record keeps whole.
  if (!nombre[0] || !ValidarNombreIntroducido(nombre)) return 0;
  // `orientada` records here that the station was found in the bases file, not that the circle has
  // been set. A new station is accepted as well, with its name and zero coordinates.
  propuesta->orientada = LeerBasePorNombre(&estacion_, ficheroBases_, nombre, 1) ? 1 : 0;
  if (!propuesta->orientada) {
    InicializarRegBase(&estacion_);
    std::snprintf(estacion_.nombre, sizeof estacion_.nombre, "%s", nombre);
    estacion_.x = estacion_.y = estacion_.z = 0.0;
  }

  // Cleared first, because the screen may stay open after a failed acceptance and the earlier
  // reference would remain. An empty reference is allowed: both flags stay 0 and the angle has to
  // be typed.
  referenciaNombrada_ = referenciaConCoordenadas_ = 0;
  GetDlgItemText(IDC_ORI_REFERENCIA, texto);
  char referencia[sizeof(RegBase::nombre)];
  std::snprintf(referencia, sizeof referencia, "%.32s", static_cast<const char*>(texto));
  RecortarCodigo(referencia);
  InicializarRegBase(&referencia_);
  referencia_.x = referencia_.y = referencia_.z = 0.0;
  if (referencia[0]) {
    if (TextosIguales(referencia, estacion_.nombre)) {
      MostrarMensajeError(ObtenerMensaje(2, 7, 17));
      return 0;
    }
    referenciaNombrada_ = 1;
    referenciaConCoordenadas_ = LeerBasePorNombre(&referencia_, ficheroBases_, referencia, 1);
    // A reference without coordinates keeps its name, which the reading to the reference needs at
    // the end.
    if (!referenciaConCoordenadas_)
      std::snprintf(referencia_.nombre, sizeof referencia_.nombre, "%s", referencia);
  }
  return 1;
}

// Gathers the new station in the proposal and leaves the program's station alone:
// ConfirmarEstacion copies it there once the orientation has succeeded. The instrument height,
// however, is already sent here.
void CDlgOrientacion::EstablecerEstacion(EstacionPropuesta* propuesta) {
  PausarLectura();
  std::snprintf(propuesta->nombre, sizeof propuesta->nombre, "%.35s", estacion_.nombre);
  propuesta->coordenadas = Coordenadas(estacion_);
  propuesta->alturaInstrumento = TextoAReal(alturaInstrumento_);
  propuesta->factorEscala = estacion_.factorEscala;
  propuesta->alturaPrisma = g_AlturaPrisma;
  // The check reading is taken before the circle is set again, so it is reduced with the
  // correction still in force.
  propuesta->correccion = g_CorreccionOrientacion;
  EnviarAlturaSiLaAdmite(propuesta->alturaInstrumento);
  ReanudarLectura();
}

// Sets the circle to `angulo` (gons), reads it back and keeps the difference as the correction.
// Returns 0 only when the instrument refuses the angle.
int CDlgOrientacion::EnviarOrientacion(double angulo, EstacionPropuesta* propuesta) {
  PausarLectura();
  // The old correction belonged to the previous circle. Zero also remains when the instrument
  // cannot be read back, which does not undo the orientation.
  propuesta->correccion = 0.0;
  // A circle the instrument did not take would orient every later point wrongly.
  if (!OrientarEquipo(angulo)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 18));
    ReanudarLectura();
    return 0;
  }
  EnviarAlturaSiLaAdmite(propuesta->alturaInstrumento);
  double hz = 0, v = 0;
  if (PuedeLeerAparato() && LeerAngulosEquipo(&hz, &v)) {
    const double residuo = ResiduoOrientacion(angulo, hz);
    if (residuo != 0.0) {
      // Kept in gons; only the message shows it in the display unit.
      propuesta->correccion = residuo;
      char texto[TAM_BUFFER_MENSAJE + 32];
      std::snprintf(texto, sizeof texto, "%s%0.3lf", ObtenerMensaje(2, 8, 67),
                    ConvertirAnguloDesdeGon(g_UnidadAngular, residuo));
      MostrarInformacion(texto);
    }
  }
  ReanudarLectura();
  return 1;
}

// Works in this order: pole height, check of the reference, choice of the angle, sending. The
// check comes before the circle is moved, so a surveyor who rejects its report leaves the
// instrument's orientation as it was.
int CDlgOrientacion::CalcularOrientacion(double* angulo, EstacionPropuesta* propuesta) {
  *angulo = -1.0;
  PausarLectura();
  // Each early end must go through this: it resumes the reader for the pause above and gives the 0
  // to return.
  auto parar = [this] {
    ReanudarLectura();
    return 0;
  };
  if (referenciaNombrada_) {
    UpdateData(TRUE);
    if (!EsNumero(alturaPrisma_)) return parar();
    propuesta->alturaPrisma = TextoAReal(alturaPrisma_);
    // The tick alone is not enough, as the names may have changed since it was set: both points
    // must have been found by ValidarDatos.
    if (comprobar_ && propuesta->orientada && referenciaConCoordenadas_) {
      double d = 0, hz = 0, v = 0;
      if (!MedirDistanciaAngulos(&d, &hz, &v, 1, 0)) return parar();
      RegPunto3D medido;
      // A check reading that gives no point checks nothing: said, as a failed reading.
      const int radiacion =
          RadiarLectura(&medido, d, hz, v, propuesta->coordenadas, propuesta->alturaInstrumento,
                        propuesta->alturaPrisma, propuesta->correccion, propuesta->factorEscala);
      if (radiacion != RADIACION_CORRECTA) {
        AvisarRadiacion(radiacion);
        return parar();
      }
      // Only the distance and the height are kept. The horizontal angle refers to the circle
      // before orientation, so Aceptar reads the angles again.
      lecturaReferencia_.distancia = d;
      lecturaReferencia_.alturaPrisma = propuesta->alturaPrisma;
      CDlgInformeOrientacion informe(this);
      informe.EstablecerPuntos(propuesta->coordenadas, Coordenadas(referencia_), medido);
      if (informe.DoModal() != IDOK) return parar();
    }
  }
  // The indexes themselves are not used; finding both names is what matters. Coordinates win over
  // a typed angle, as in ActualizarAngulo.
  int i = 0, j = 0;
  if (BuscarIndiceBase(estacion_.nombre, ficheroBases_, &i) &&
      BuscarIndiceBase(referencia_.nombre, ficheroBases_, &j)) {
    *angulo = CalcularAzimut(Coordenadas(estacion_), Coordenadas(referencia_));
  } else if (!angulo_.IsEmpty() && static_cast<const char*>(angulo_)[0] != ' ') {
    // A typed angle that is no number is refused, never sent as 0.
    if (!EsNumero(angulo_)) {
      GotoDlgCtrl(GetDlgItem(IDC_ORI_ANGULO));
      return parar();
    }
    *angulo = ConvertirAnguloAGon(g_UnidadAngular, TextoAReal(angulo_));
  } else {
    // Neither coordinates nor an angle: the station would keep the last set-up's
    // orientation, which belongs to another station.
    MostrarMensajeError(ObtenerMensaje(2, 7, 19));
    return parar();
  }
  if (!EnviarOrientacion(*angulo, propuesta)) return parar();
  ReanudarLectura();
  return 1;
}

// Returns 1 at once when there is no angle to send (negative, as its starting value of -1) or the
// instrument has no RC2 support.
int CDlgOrientacion::ConfirmarOrientacionRemota(double angulo, EstacionPropuesta* propuesta) {
  if (angulo < 0.0 || !EquipoSoportaRC2()) return 1;
  // The remote screen sets the correction from its own read-back.
  const double anterior = g_CorreccionOrientacion;
  const double anteriorLecturas = g_CorreccionOrientacionLecturas;
  // The correction is lent to the remote screen through the globals, as it takes only the angle.
  // The result is copied to the proposal and the globals are restored either way, so a failure
  // leaves the earlier station's corrections in force.
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = propuesta->correccion;
  const int confirmada = EjecutarOrientacionRemota(angulo) == 1;
  if (confirmada) propuesta->correccion = g_CorreccionOrientacion;
  g_CorreccionOrientacion = anterior;
  g_CorreccionOrientacionLecturas = anteriorLecturas;
  if (!confirmada) MostrarMensajeError(TEXTO_ANGULO_NO_ENVIADO);
  return confirmada ? 1 : 0;
}

// Puts the accepted proposal in the program's globals. The station and its "Lecturas" counterpart
// must receive the same values, or readings would be reduced with another station's data.
void CDlgOrientacion::ConfirmarEstacion(const EstacionPropuesta& e) {
  std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", e.nombre);
  g_CoordenadasEstacion = e.coordenadas;
  g_AlturaInstrumento = e.alturaInstrumento;
  g_AlturaPrisma = e.alturaPrisma;
  g_CorreccionOrientacion = e.correccion;
  g_FactorEscala = e.factorEscala;
  g_EstacionOrientada = e.orientada;
  g_EstacionNueva = 1;
  std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", e.nombre);
  g_CoordenadasEstacionLecturas = e.coordenadas;
  g_CorreccionOrientacionLecturas = e.correccion;
  g_AlturaInstrumentoLecturas = e.alturaInstrumento;
  g_EstacionLecturasValida = e.orientada;
  g_EstacionEstablecida = 1;
}

void CDlgOrientacion::OnOK() {
  // Drops the reference reading of an earlier attempt, so that a rejected one is not handed to the
  // opener.
  lecturaReferencia_ = RegLecturaReferenciaOrientacion{};
  UpdateData(TRUE);
  EstacionPropuesta propuesta;
  if (!ValidarDatos(&propuesta)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 16));
    g_TecladoAlFocoSimple = 1;
    return;
  }
  // The rest of the acceptance is one exchange with the instrument: the reader stays paused
  // from its first step to its last (the steps' own pauses nest inside).
  PausarLectura();
  const int aceptada = Aceptar(&propuesta);
  ReanudarLectura();
  if (aceptada) CDlgBase::OnOK();
}

// Runs the steps in an order that must be kept: proposal, orientation, remote confirmation,
// globals, last station, final reading. Returns 1 when the screen may close.
int CDlgOrientacion::Aceptar(EstacionPropuesta* propuesta) {
  EstablecerEstacion(propuesta);
  double angulo = -1.0;
  if (!CalcularOrientacion(&angulo, propuesta)) {
    g_TecladoAlFocoSimple = 1;
    return 0;
  }
  PausarLectura();
  if (!ConfirmarOrientacionRemota(angulo, propuesta)) {
    ReanudarLectura();
    return 0;
  }
  // Must come before the saving below, which takes no arguments. If that fails, the new station is
  // already in the globals, and another OK repeats the whole acceptance.
  ConfirmarEstacion(*propuesta);
  g_TecladoAlFocoSimple = 1;
  // A last station that cannot be kept is told and the screen stays.
  if (!GuardarUltimaEstacionAvisando()) {
    ReanudarLectura();
    return 0;
  }
  // The reading to the reference as the instrument stands now; a typed reading would only
  // ask the surveyor for angles nothing uses.
  double hz = 0, v = 0;
  // Read after the circle has been set, so the angles belong to the new orientation. Without a
  // reference or a reading the name is left unset and the acceptance still succeeds.
  if (referencia_.nombre[0] && PuedeLeerAparato() && LeerAngulosEquipo(&hz, &v)) {
    std::snprintf(lecturaReferencia_.nombre, sizeof lecturaReferencia_.nombre, "%s",
                  referencia_.nombre);
    lecturaReferencia_.hz = hz;
    lecturaReferencia_.v = v;
  }
  ReanudarLectura();
  return 1;
}

void CDlgOrientacion::OnCancel() {
  // Stops the live reading for good, as the screen is closing.
  PausarLectura();
  CDlgBase::OnCancel();
}
