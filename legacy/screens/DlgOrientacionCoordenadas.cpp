// The older orientation by coordinates.
#include "legacy/screens/DlgOrientacionCoordenadas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "collection/DlgListado.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/UltimaEstacion.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "legacy/screens/EstacionLecturasAntigua.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "project/Proyecto.h"
#include "resources/dialogos/OrientacionCoordenadasAntigua.h"

namespace antiguas {

namespace {

// Orients the instrument from two known bases, the station and a reference point, whose
// coordinates give the azimuth. The bases arrive in one of two ways: typed names, which measuring
// validates and loads, or picks from a listing, which need no measurement. Both ways end by
// setting listo, without which OK refuses, and alturaMedida records which of them supplied the
// instrument height. OK then orients the instrument and, only if that succeeds, writes the station
// globals. Measuring serves to compare the theoretical and measured positions; it does not set the
// station up.
constexpr int kLargoNombreBase = 32;
// The picture buttons: "Medir" (normal, pressed, focused) and the instrument settings.
constexpr UINT kMedirNormal = 260, kMedirPulsado = 268, kMedirFoco = 269;
constexpr UINT kEquipoNormal = 277, kEquipoPulsado = 278, kEquipoFoco = 279;

// "label value" with three decimals.
CString Etiquetado(const char* etiqueta, double valor) {
  CString texto;
  texto.Format("%s %0.3lf", etiqueta, valor);
  return texto;
}

// Plan distance, with heights left out: from (0, 0) to (3, 4) it gives 5 whatever the Z of either
// point.
double DistanciaPlana(const RegPunto3D& a, double x, double y) {
  return std::sqrt((a.X - x) * (a.X - x) + (a.Y - y) * (a.Y - y));
}

}  // namespace

CDlgOrientacionCoordenadas::CDlgOrientacionCoordenadas(CWnd* padre)
    : CDlgBaseSimple(IDD_ORIENTACION_COORDENADAS_ANTIGUA, padre) {}

BOOL CDlgOrientacionCoordenadas::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The instrument and pole heights are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_OCA_ALTURA, IDC_OCA_JALON});
  // rutaBases is filled here once and used by every later search and listing, so the screen cannot
  // go on without it.
  if (!ObtenerFicheroBases(rutaBases)) {  // the lookup has told why
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  SetWindowText(ObtenerMensaje(3, 8, 6));
  alturaAparato.Format("%0.3lf", g_AlturaInstrumento);
  // Until there are values the fields show their bare labels. Theoretical, measured and difference
  // fields share a label because the group titles tell them apart.
  dt = dm = difD = ObtenerMensaje(2, 9, 54);
  zt = zm = difZ = ObtenerMensaje(2, 9, 55);
  ht = "HT:";
  hm = "HM:";
  difH = "Dif. H:";
  SetDlgItemText(IDC_OCA_ETIQUETA_ALTURA, ObtenerMensaje(2, 2, 8));
  SetDlgItemText(IDC_OCA_ETIQUETA_ESTACION, ObtenerMensaje(2, 1, 6));
  SetDlgItemText(IDC_OCA_ETIQUETA_JALON, ObtenerMensaje(2, 1, 82));
  SetDlgItemText(IDC_OCA_ETIQUETA_ORIENTACION, ObtenerMensaje(2, 2, 11));
  SetDlgItemText(IDC_OCA_GRUPO_TEORICOS, ObtenerMensaje(2, 2, 12));
  SetDlgItemText(IDC_OCA_GRUPO_MEDIDOS, ObtenerMensaje(2, 2, 13));
  SetDlgItemText(IDC_OCA_GRUPO_DIFERENCIAS, ObtenerMensaje(2, 2, 14));
  // The order is fixed: the control must be attached before it can carry bitmaps, and
  // SizeToContent takes its size from the loaded ones.
  medir.SubclassDlgItem(IDC_OCA_MEDIR, this);
  medir.LoadBitmaps(kMedirNormal, kMedirPulsado, kMedirFoco);
  medir.SizeToContent();
  equipo.SubclassDlgItem(IDC_OCA_EQUIPO, this);
  equipo.LoadBitmaps(kEquipoNormal, kEquipoPulsado, kEquipoFoco);
  equipo.SizeToContent();
  UpdateData(FALSE);
  return TRUE;
}

// The result fields are exchanged as well as the typed ones. UpdateData(TRUE) therefore overwrites
// dt, dm and the rest with what is on screen, and a text changed in code is lost unless
// UpdateData(FALSE) shows it first.
void CDlgOrientacionCoordenadas::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Text(dx, IDC_OCA_ALTURA, alturaAparato);
  DDX_Text(dx, IDC_OCA_ESTACION, nombreEstacion);
  DDX_Text(dx, IDC_OCA_ORIENTACION, nombreOrientacion);
  DDX_Text(dx, IDC_OCA_DT, dt);
  DDX_Text(dx, IDC_OCA_DM, dm);
  DDX_Text(dx, IDC_OCA_HT, ht);
  DDX_Text(dx, IDC_OCA_HM, hm);
  DDX_Text(dx, IDC_OCA_ZT, zt);
  DDX_Text(dx, IDC_OCA_ZM, zm);
  DDX_Text(dx, IDC_OCA_DIF_D, difD);
  DDX_Text(dx, IDC_OCA_DIF_H, difH);
  DDX_Text(dx, IDC_OCA_DIF_Z, difZ);
  DDX_Text(dx, IDC_OCA_ESTADO, estado);
}

BOOL CDlgOrientacionCoordenadas::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_OCA_MEDIR:
        OnMedir();
        return TRUE;
      case IDC_OCA_ELEGIR_ESTACION:
        ElegirBaseEstacion();
        return TRUE;
      case IDC_OCA_ELEGIR_ORIENTACION:
        ElegirBaseOrientacion();
        return TRUE;
      case IDC_OCA_EQUIPO:
        ConfigurarEquipo();
        return TRUE;
      case IDC_OCA_OK:
        OnOK();
        return TRUE;
      case IDC_OCA_CANCELAR:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Checks the form of the three fields, then that both names exist as different bases, and loads
// them into estacion and orientacion. It stops at the first failure with 0, by which time estacion
// may already be loaded; OnMedir keeps listo at 0 in that case.
int CDlgOrientacionCoordenadas::ValidarDatos() {
  UpdateData(TRUE);
  const RegValidacionEdicion entradas[] = {
      {.texto = alturaAparato, .idControl = IDC_OCA_ALTURA, .tipo = VALIDAR_REAL},
      {.texto = nombreEstacion,
       .idControl = IDC_OCA_ESTACION,
       .tipo = VALIDAR_NOMBRE_FICHERO,
       .minEntero = 1,
       .maxEntero = kLargoNombreBase},
      {.texto = nombreOrientacion,
       .idControl = IDC_OCA_ORIENTACION,
       .tipo = VALIDAR_NOMBRE_FICHERO,
       .minEntero = 1,
       .maxEntero = kLargoNombreBase},
  };
  for (const RegValidacionEdicion& entrada : entradas) {
    if (!ValidarValorEdicion(entrada)) {
      // The focus goes to the first field that fails, and the later ones are not examined until
      // the next attempt.
      GotoDlgCtrl(GetDlgItem(entrada.idControl));
      return 0;
    }
  }
  int indice = 0;
  if (!BuscarIndiceBase(nombreEstacion, rutaBases, &indice)) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 42));
    return 0;
  }
  if (!LeerBasePorNombre(&estacion, rutaBases, nombreEstacion, 0)) return 0;
  // Case is ignored, so "b1" and "B1" are the same base. A point sighted from itself has no
  // azimuth, hence the refusal.
  if (CompararSinMayusculas(nombreOrientacion, nombreEstacion) == 0) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 43));
    return 0;
  }
  if (!BuscarIndiceBase(nombreOrientacion, rutaBases, &indice)) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 44));
    return 0;
  }
  return LeerBasePorNombre(&orientacion, rutaBases, nombreOrientacion, 0);
}

// Does two things: it returns the plan distance and also leaves in azimut the direction from
// station to reference, which OnOK later gives to the instrument. Both bases must be loaded before
// the call.
double CDlgOrientacionCoordenadas::CalcularDatosTeoricos() {
  const RegPunto3D desde{estacion.x, estacion.y, estacion.z};
  const RegPunto3D hasta{orientacion.x, orientacion.y, orientacion.z};
  azimut = CalcularAzimut(desde, hasta);
  return DistanciaPlana(desde, orientacion.x, orientacion.y);
}

// Changes only the member texts; the caller must follow with UpdateData(FALSE) for them to appear.
void CDlgOrientacionCoordenadas::MostrarTeoricos(double distanciaTeorica) {
  dt = Etiquetado(ObtenerMensaje(2, 9, 54), distanciaTeorica);
  zt = Etiquetado(ObtenerMensaje(2, 9, 55), orientacion.z);
}

// Starts by discarding the previous state, so a failed attempt cannot be accepted with the data of
// an earlier one. The emptied names also tell ElegirBase that neither base is loaded yet.
void CDlgOrientacionCoordenadas::OnMedir() {
  estacion.nombre[0] = orientacion.nombre[0] = '\0';
  estacion.x = estacion.y = estacion.z = 0.0;
  alturaInstrumento = 0.0;
  listo = 0;
  if (!ValidarDatos()) return;
  // Disabled while the instrument works so that a second press cannot start another measurement.
  // Each way out below has to enable it again.
  medir.EnableWindow(FALSE);
  alturaInstrumento = std::strtod(alturaAparato, nullptr);
  const double distanciaTeorica = CalcularDatosTeoricos();
  double distancia = 0.0, v = 0.0;
  if (!MedirDistanciaAngulos(&distancia, &hzMedido, &v, 1, 0)) {
    medir.EnableWindow(TRUE);
    return;
  }
  const RegPunto3D base{estacion.x, estacion.y, estacion.z};
  RegPunto3D medido{};
  // Computes the sighted point from the station base, the two heights and the base's scale factor,
  // so that it can be compared with the reference base's known coordinates.
  const int radiacion = RadiarLectura(&medido, distancia, hzMedido, v, base, alturaInstrumento,
                                      g_AlturaPrisma, 0.0, estacion.factorEscala);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    medir.EnableWindow(TRUE);
    return;
  }
  // Both distances horizontal: the measured one is that of the computed point, which the
  // point computation has reduced and scaled by the station base's factor.
  const double distanciaMedida = DistanciaPlana(base, medido.X, medido.Y);
  const char* d = ObtenerMensaje(2, 9, 54);
  MostrarTeoricos(distanciaTeorica);
  dm = Etiquetado(d, distanciaMedida);
  difD = Etiquetado(d, std::fabs(distanciaMedida - distanciaTeorica));
  const char* z = ObtenerMensaje(2, 9, 55);
  zm = Etiquetado(z, medido.Z);
  // The differences are shown without sign: a measured 99.985 against a known 100.000 gives 0.015,
  // just as 100.015 would. They are for the user to judge, and no tolerance is applied here.
  difZ = Etiquetado(z, std::fabs(medido.Z - orientacion.z));
  UpdateData(FALSE);
  medir.EnableWindow(TRUE);
  listo = 1;
  // The height used for this measurement is the one OK will take, even if the field has been
  // edited since.
  alturaMedida = true;
}

void CDlgOrientacionCoordenadas::ElegirBaseEstacion() {
  ElegirBase(true);
}

void CDlgOrientacionCoordenadas::ElegirBaseOrientacion() {
  ElegirBase(false);
}

void CDlgOrientacionCoordenadas::ElegirBase(bool deEstacion) {
  // Brings the typed height and names into the members first; otherwise the UpdateData(FALSE) at
  // the end would replace them with older text.
  UpdateData(TRUE);
  CDlgListado listado(this);
  listado.EstablecerFichero(LISTADO_ELEGIR_BASE, rutaBases);
  listado.ActivarSeleccion();
  if (listado.DoModal() != IDOK || !listado.BaseElegida().nombre[0]) return;
  // Read into a local so that a failed read leaves the base chosen before intact.
  RegBase leida{};
  if (!LeerBasePorNombre(&leida, rutaBases, listado.BaseElegida().nombre, 0)) return;
  RegBase& elegida = deEstacion ? estacion : orientacion;
  const RegBase& otra = deEstacion ? orientacion : estacion;
  elegida = leida;
  // A name in the other base means it is already loaded. With the first pick only the field is
  // filled; the second completes the pair, so the azimuth can be computed and OK allowed without
  // measuring.
  if (otra.nombre[0]) {
    MostrarTeoricos(CalcularDatosTeoricos());
    listo = 1;
    // No measurement has fixed the height for this pair, so OnOK will read and validate the field.
    alturaMedida = false;
  }
  (deEstacion ? nombreEstacion : nombreOrientacion) = leida.nombre;
  UpdateData(FALSE);
}

void CDlgOrientacionCoordenadas::ConfigurarEquipo() {
  UpdateData(TRUE);
  CDlgConfiguracionEquipo pantalla(this);
  pantalla.DoModal();
}

void CDlgOrientacionCoordenadas::OnOK() {
  if (!listo) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 45));
    return;
  }
  if (!alturaMedida) {
    // Both bases came from the listings: the height is the one typed now.
    UpdateData(TRUE);
    if (!ValidarValorEdicion(
            {.texto = alturaAparato, .idControl = IDC_OCA_ALTURA, .tipo = VALIDAR_REAL})) {
      GotoDlgCtrl(GetDlgItem(IDC_OCA_ALTURA));
      return;
    }
    alturaInstrumento = std::strtod(alturaAparato, nullptr);
  }
  double correccion = 0.0;
  // On failure nothing has been written yet: the screen stays open, the previous station remains
  // in force, and OK can be pressed again.
  if (!OrientarAparatoYComprobar(&correccion, alturaInstrumento, azimut)) return;
  g_CorreccionOrientacion = correccion;
  std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%.32s", estacion.nombre);
  std::snprintf(g_NombreReferencia, sizeof g_NombreReferencia, "%.32s", orientacion.nombre);
  g_CoordenadasEstacion = RegPunto3D{estacion.x, estacion.y, estacion.z};
  g_FactorEscala = estacion.factorEscala;
  g_AlturaInstrumento = alturaInstrumento;
  g_EstacionOrientada = 1;
  // Tells PosicionarYRegistrar, once the menu has closed, that there is a new station to append to
  // the field book.
  g_EstacionNueva = 1;
  CopiarEstacionALecturas(g_EstacionOrientada);
  // The station is already in force at this point, so a failed save is only reported and the
  // screen still ends as accepted.
  if (!GuardarUltimaEstacion()) MostrarMensajeError(ObtenerMensaje(2, 8, 96));
  // The orientation menu recognises this result as accepted and closes itself too.
  EndDialog(RESULTADO_ACEPTADO);
}

void CDlgOrientacionCoordenadas::OnCancel() {
  // The same result as when the bases file is not found on opening, so the opener treats both as
  // no set-up.
  EndDialog(RESULTADO_ABANDONADO);
}

}  // namespace antiguas
