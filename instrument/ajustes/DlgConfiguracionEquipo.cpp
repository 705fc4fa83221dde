// The instrument settings screen: template resources/dialogos/ConfiguracionEquipo.rc.
#include "instrument/ajustes/DlgConfiguracionEquipo.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "resources/dialogos/ConfiguracionEquipo.h"

namespace {

// The turn precision the drivers take, and what an out-of-range value becomes.
constexpr int PRECISION_GIRO_MINIMA = 1;
// The upper end is included: 40 is kept, while 41 becomes 1, the minimum, and not 40.
constexpr int PRECISION_GIRO_MAXIMA = 40;

}  // namespace

CDlgConfiguracionEquipo::CDlgConfiguracionEquipo(CWnd* padre)
    : CDlgBaseSimple(IDD_CONFIGURACION_EQUIPO, padre) {}

BOOL CDlgConfiguracionEquipo::OnInitDialog() {
  // The copy stays for the life of the screen: MostrarCapacidades shows it and OnOK starts from
  // it.
  const int leida = CargarConfiguracion(&copia);
  CDlgBaseSimple::OnInitDialog();
  // The search time and the precision are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_CEQ_TIEMPO, IDC_CEQ_PRECISION});
  if (!leida) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Sets the members that UpdateData(FALSE) below sends to the controls, so it must run before
  // that call.
  MostrarCapacidades();
  SetWindowText(ObtenerMensaje(2, 1, 40));
  EstablecerTextos(this, {{IDC_CEQ_GRUPO_LECTURA, 6, 2, 3},
                          {IDC_CEQ_CON_PRISMA, 6, 3, 3},
                          {IDC_CEQ_SIN_PRISMA, 6, 4, 3},
                          {IDC_CEQ_SIN_PRISMA_LARGO, 6, 5, 3},
                          {IDC_CEQ_GRUPO_REPLANTEO, 6, 9, 3},
                          {IDC_CEQ_GIRO_HORIZONTAL, 6, 10, 3},
                          {IDC_CEQ_GIRO_VERTICAL, 6, 11, 3},
                          {IDC_CEQ_GRUPO_OPCIONES, 6, 12, 3},
                          {IDC_CEQ_LASER, 6, 13, 3},
                          {IDC_CEQ_SERVO, 6, 14, 3},
                          {IDC_CEQ_GRUPO_BUSQUEDA, 9, 190},
                          {IDC_CEQ_BUSQUEDA, 9, 191},
                          {IDC_CEQ_ETIQUETA_TIEMPO, 9, 192},
                          {IDC_CEQ_UNIDAD_TIEMPO, 9, 193},
                          {IDC_CEQ_UNIDAD_PRECISION, 9, 194},
                          {IDC_CEQ_ETIQUETA_PRECISION, 9, 195}});
  UpdateData(FALSE);
  return TRUE;
}

void CDlgConfiguracionEquipo::Habilitar(int id, bool habilitado) {
  // GetDlgItem returns null for an identifier with no control in the window; such a control is
  // skipped.
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(habilitado ? TRUE : FALSE);
}

// Works from the stored settings towards what the driver can do. The reading type is first taken
// from the record and then narrowed, and the laser is settled after that because it depends on the
// final type. The order of the blocks therefore matters.
void CDlgConfiguracionEquipo::MostrarCapacidades() {
  if (EquipoEsRobotizada()) {
    servo = copia.servoasistida == 1;
  } else {
    for (int id : {IDC_CEQ_SERVO, IDC_CEQ_GIRO_HORIZONTAL, IDC_CEQ_GIRO_VERTICAL, IDC_CEQ_PRECISION,
                   IDC_CEQ_BUSQUEDA, IDC_CEQ_TIEMPO})
      Habilitar(id, false);
    servo = 0;
  }
  if (!EquipoTieneLocalizarPrismaTracking()) Habilitar(IDC_CEQ_TRACKING, false);
  giroHorizontal = copia.giroHorizontal == 1;
  giroVertical = copia.giroVertical == 1;
  // The stored tracking mode: an OK that does not touch it keeps it.
  tracking = copia.modoTracking == 1;
  // The instrument's own answer replaces the stored prism mode, so the screen shows the mode it is
  // really in.
  if (EquipoSoportaConsultas()) copia.conPrisma = ConsultarModoPrisma();

  if (copia.conPrisma) {
    tipoLectura = 0;
  } else {
    // Without prism, long range needs both the driver's support and the stored flag: with both the
    // type is 2, otherwise 1.
    tipoLectura = EquipoSoportaPrismaLejano() && copia.largoAlcance == 1 ? 2 : 1;
  }
  if (EquipoTieneDirectReflect()) {
    const bool conLaser = EquipoTienePunteroLaser() != 0;
    Habilitar(IDC_CEQ_LASER, conLaser);
    laser = conLaser && copia.punteroLaser != 0;
  } else {
    // Without reflectorless measuring, the prism is the one choice left, whatever the record says.
    Habilitar(IDC_CEQ_CON_PRISMA, true);
    tipoLectura = 0;
    for (int id : {IDC_CEQ_SIN_PRISMA, IDC_CEQ_SIN_PRISMA_LARGO, IDC_CEQ_LASER})
      Habilitar(id, false);
    laser = 0;
  }
  if (!EquipoSoportaPrismaLejano()) {
    Habilitar(IDC_CEQ_SIN_PRISMA_LARGO, false);
    // A stored long range that this driver lacks falls back to the prism: conPrisma 0 with
    // largoAlcance 1 gave type 1 above and becomes 0 here.
    if (copia.largoAlcance == 1) tipoLectura = 0;
  }
  // Measuring with prism goes with the laser off. This must follow the blocks above, which may
  // still change the type to 0.
  if (tipoLectura == 0) {
    Habilitar(IDC_CEQ_LASER, false);
    laser = 0;
  }
  if (EquipoSoportaBusquedaAutomatica()) {
    tiempo.Format("%d", copia.tiempoMaximoBusqueda);
    busqueda = copia.busquedaAutomatica != 0;
  } else {
    Habilitar(IDC_CEQ_TIEMPO, false);
    Habilitar(IDC_CEQ_BUSQUEDA, false);
  }
  precision.Format("%d", copia.precisionGiro);
}

void CDlgConfiguracionEquipo::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  // DDX_Radio numbers the buttons of the group from the one named here, so the template's order
  // gives the values 0, 1 and 2 of tipoLectura.
  DDX_Radio(dx, IDC_CEQ_CON_PRISMA, tipoLectura);
  DDX_Check(dx, IDC_CEQ_LASER, laser);
  DDX_Check(dx, IDC_CEQ_SERVO, servo);
  DDX_Check(dx, IDC_CEQ_GIRO_HORIZONTAL, giroHorizontal);
  DDX_Check(dx, IDC_CEQ_GIRO_VERTICAL, giroVertical);
  DDX_Check(dx, IDC_CEQ_TRACKING, tracking);
  DDX_Check(dx, IDC_CEQ_BUSQUEDA, busqueda);
  DDX_Text(dx, IDC_CEQ_TIEMPO, tiempo);
  DDX_Text(dx, IDC_CEQ_PRECISION, precision);
}

BOOL CDlgConfiguracionEquipo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CEQ_CON_PRISMA:
        OnConPrisma();
        break;
      case IDC_CEQ_SIN_PRISMA:
      case IDC_CEQ_SIN_PRISMA_LARGO:
        OnSinPrisma();
        break;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgConfiguracionEquipo::OnConPrisma() {
  // Brings the edits made so far into the members first; otherwise UpdateData(FALSE) below would
  // put older values back on the screen.
  UpdateData(TRUE);
  alturaPrismaACero = false;
  if (EquipoTienePunteroLaser()) {
    Habilitar(IDC_CEQ_LASER, false);
    laser = 0;
    UpdateData(FALSE);
  }
}

void CDlgConfiguracionEquipo::OnSinPrisma() {
  UpdateData(TRUE);
  // Without a prism there is no target height; it becomes 0 only when the choice is
  // stored, so that Cancel leaves the set-up as it was.
  alturaPrismaACero = true;
  if (EquipoTienePunteroLaser()) {
    Habilitar(IDC_CEQ_LASER, true);
    // The laser returns to its stored state, not to what was ticked before the prism was chosen.
    laser = copia.punteroLaser;
    UpdateData(FALSE);
  }
}

// Runs before the settings are stored, and sends the instrument the same values it puts in the
// record.
void CDlgConfiguracionEquipo::AplicarTipoLectura(RegConfiguracion& registro) {
  if (!EquipoTieneDirectReflect()) {
    registro.conPrisma = 1;
    registro.largoAlcance = 0;
    registro.punteroLaser = 0;
    return;
  }
  // DDX_Radio gives -1 when no button is selected; that counts as with prism. Type 2 then yields
  // conPrisma 0 and largoAlcance 1, type 1 yields 0 and 0.
  const int tipo = tipoLectura < 0 ? 0 : tipoLectura;
  registro.conPrisma = tipo == 0;
  registro.largoAlcance = tipo == 2;
  EquipoDirectReflect(tipo);  // a refusal is reported; the values are stored all the same
  if (EquipoTienePunteroLaser()) {
    registro.punteroLaser = laser;
    EquipoPunteroLaser(laser);
  } else {
    registro.punteroLaser = 0;
  }
}

void CDlgConfiguracionEquipo::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The instrument may take a while to take each setting.
  CWaitCursor espera;
  // Starts from the settings as read, so a field that the chosen branch does not set keeps its
  // value: with tracking on, the turns, the search and the precision stay as they were.
  RegConfiguracion nuevo = copia;
  nuevo.modoTracking = tracking;
  AplicarTipoLectura(nuevo);
  if (tracking) {
    // Tracking reads continuously and leaves the turning to the instrument.
    nuevo.lecturaContinua = 1;
    nuevo.servoasistida = 0;
  } else {
    // The servo setting is stored as 0 for an instrument that is not robotic.
    nuevo.servoasistida = EquipoEsRobotizada() ? servo : 0;
    nuevo.giroHorizontal = giroHorizontal;
    nuevo.giroVertical = giroVertical;
    nuevo.busquedaAutomatica = busqueda;
    nuevo.tiempoMaximoBusqueda = EnteroDeTexto(tiempo);
    if (EquipoSoportaBusquedaAutomatica())
      EquipoBusquedaAutomatica(nuevo.busquedaAutomatica, nuevo.tiempoMaximoBusqueda);
    // The precision is brought into range before it is stored or sent, so the record and the
    // driver get the same number: 25 stays 25, 0 becomes 1.
    int valor = EnteroDeTexto(precision);
    if (valor < PRECISION_GIRO_MINIMA || valor > PRECISION_GIRO_MAXIMA)
      valor = PRECISION_GIRO_MINIMA;
    nuevo.precisionGiro = valor;
    if (EquipoTienePrecisionGiro()) EquipoPrecisionGiro(valor);
  }
  const int guardado = GuardarCambiosConfiguracion(
      [&nuevo](RegConfiguracion& c) {
        // Copies just the fields this screen deals with, so the rest of the record passed in is
        // left alone.
        c.modoTracking = nuevo.modoTracking;
        c.conPrisma = nuevo.conPrisma;
        c.largoAlcance = nuevo.largoAlcance;
        c.punteroLaser = nuevo.punteroLaser;
        c.lecturaContinua = nuevo.lecturaContinua;
        c.servoasistida = nuevo.servoasistida;
        c.giroHorizontal = nuevo.giroHorizontal;
        c.giroVertical = nuevo.giroVertical;
        c.busquedaAutomatica = nuevo.busquedaAutomatica;
        c.tiempoMaximoBusqueda = nuevo.tiempoMaximoBusqueda;
        c.precisionGiro = nuevo.precisionGiro;
      },
      6, 28);
  if (!guardado) return;  // the screen stays open
  // Reached only once the settings are stored. The type is tested as well as the flag, so a final
  // choice of prism keeps the target height.
  if (alturaPrismaACero && tipoLectura != 0) g_AlturaPrisma = 0;
  CDlgBaseSimple::OnOK();
}

// Returns when the screen is closed. The result of DoModal is not passed on, so a caller cannot
// tell OK from Cancel.
void EjecutarPantallaConfiguracionEquipo() {
  CDlgConfiguracionEquipo pantalla;
  pantalla.DoModal();
}
