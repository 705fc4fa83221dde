// The simple section stake-out: template resources/dialogos/ReplanteoSeccionSencilla.rc.
#include "roadstakeout/DlgReplanteoSeccionSencilla.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoSeccionSencilla.h"
#include "roadstakeout/DibujoSeccion.h"
#include "roadstakeout/TablasCarretera.h"
#include "stakeout/GuiaReplanteo.h"
#include "stakeout/TextosReplanteo.h"

// Runs the measuring screen for a cross section computed from a few parameters. CargarDatos fills
// the alignment, gradient and superelevation tables before the window opens, and
// InicializarControles settles the elevation row from them. For each reading CalcularGuia projects
// the measured point onto the alignment, computes the section on that side, fixes the design point
// and refreshes the text lines and the drawing. The elevation row handlers only change datos_,
// which the next CalcularGuia uses. Storing relies on the measured and design points left by the
// last reading, and DespuesDeGrabar clears the measured one.
int CDlgReplanteoSeccionSencilla::ciclosMalos_ = 0;

namespace {

// Offsets closer to the axis than this have no side (metres).
constexpr double BANDA_EJE_SECCION = 0.0001;

RegPantallaSeccion PantallaSeccionSencilla(int* ciclosMalos) {
  RegPantallaSeccion p;
  p.titulo = {2, 2, 74};
  p.idMedir = IDC_RSS_MEDIR;
  p.idGrabar = IDC_RSS_GRABAR;
  p.idEstacion = IDC_RSS_ESTACION;
  p.lineas[0] = IDC_RSS_PK;
  p.lineas[1] = IDC_RSS_GUIA;
  p.lineas[2] = IDC_RSS_COTAS;
  // Warnings share the control of the guidance line, so whichever text is written last is the one
  // seen.
  p.idAviso = IDC_RSS_GUIA;
  p.ciclosMalos = ciclosMalos;
  return p;
}

CString TextoCota(double valor) {
  CString t;
  t.Format("%0.3lf", valor);
  return t;
}

}  // namespace

CDlgReplanteoSeccionSencilla::CDlgReplanteoSeccionSencilla(CWnd* padre)
    : CDlgBaseSeccionReplanteo(IDD_REPLANTEO_SECCION_SENCILLA,
                               PantallaSeccionSencilla(&ciclosMalos_), padre) {}

// ---- Loading -----------------------------------------------------------------------------

int CDlgReplanteoSeccionSencilla::CargarDatos() {
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  // Read only after the configuration has loaded, because g_Configuracion is dereferenced here.
  ModoFino = g_Configuracion->modoFino;
  if (!CargarEje({2, 7, 95})) return 0;
  char ruta[TAM_RUTA] = "";
  rasante_.clear();
  // A project without a vertical alignment still loads: rasante_ stays empty and
  // InicializarControles then forces the manual elevation. Only a table that exists and cannot be
  // read stops the screen.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto) == 1 &&
      !LeerTablaRasante(&rasante_, ruta)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 96));
    return 0;
  }
  peraltes_.clear();
  // With fixed cross falls the table stays empty, and CalcularSeccionEnPk receives a count of 0.
  if (!datos_.peralteAutomatico) return 1;
  if (!ObtenerFicheroPeraltes(ruta)) return 0;
  if (!LeerTablaPeraltes(&peraltes_, ruta)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 97));
    return 0;
  }
  return 1;
}

int CDlgReplanteoSeccionSencilla::InicializarControles() {
  // The axis elevation and the increment are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_RSS_COTA, IDC_RSS_INCREMENTO});
  MostrarDatosEstacion(GetDlgItem(IDC_RSS_ESTACION));
  // The automatic elevation comes from the vertical alignment, so without one the mode is switched
  // off before auto_ and the row state are derived from it.
  if (rasante_.empty()) {
    datos_.cotaAutomatica = 0;
    GetDlgItem(IDC_RSS_AUTO)->EnableWindow(FALSE);
  }
  auto_ = datos_.cotaAutomatica;
  cota_ = TextoCota(datos_.cotaEje);
  incremento_ = TextoCota(datos_.incremento);
  EstadoFilaCota();
  UpdateData(FALSE);
  // Before any measurement the drawing shows the section the parameters give.
  SeccionSencillaInicial(datos_, &seccion_);
  return 1;
}

void CDlgReplanteoSeccionSencilla::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSeccionReplanteo::DoDataExchange(dx);
  DDX_Text(dx, IDC_RSS_COTA, cota_);
  DDX_Text(dx, IDC_RSS_INCREMENTO, incremento_);
  DDX_Check(dx, IDC_RSS_AUTO, auto_);
}

// Derives the row from datos_.cotaAutomatica. It sets auto_ but does not move it to the check
// button; that takes an UpdateData(FALSE) afterwards.
void CDlgReplanteoSeccionSencilla::EstadoFilaCota() {
  const BOOL manual = datos_.cotaAutomatica ? FALSE : TRUE;
  GetDlgItem(IDC_RSS_APLICAR_COTA)->EnableWindow(manual);
  GetDlgItem(IDC_RSS_MEDIR_COTA)->EnableWindow(manual);
  for (int id : {IDC_RSS_COTA, IDC_RSS_INCREMENTO})
    GetDlgItem(id)->SendMessage(EM_SETREADONLY, manual ? FALSE : TRUE, 0);
  auto_ = datos_.cotaAutomatica;
}

void CDlgReplanteoSeccionSencilla::IniciarVistaReplanteo(int /*modo*/) {
  DibujarSeccion();
}

// ---- Drawing -----------------------------------------------------------------------------

void CDlgReplanteoSeccionSencilla::DibujarSeccion() {
  double desplazamientos[5], cotas[5];
  VerticesDibujoSeccionSencilla(datos_, seccion_, desplazamientos, cotas);
  // In section coordinates X holds the offset and Y the elevation, so the measured Z goes into the
  // second field.
  const RegPunto3D medido{desplazamiento_, Grafico.PuntoMedido.Z, 0.0};
  // Both conditions are needed: a point can be measured yet have no offset on the alignment, and
  // after storing the offset flag remains while the point is gone.
  const bool conMedido = PuntoReplanteoDefinido(Grafico.PuntoMedido) && conDesplazamiento_;
  DibujarPerfilSeccion(&Mapa, desplazamientos, cotas, 5, conMedido ? &medido : nullptr);
  Mapa.ZoomExtension();
}

// ---- Measuring ---------------------------------------------------------------------------

void CDlgReplanteoSeccionSencilla::MostrarLineas() {
  SetDlgItemText(IDC_RSS_PK, lineaPk_);
  SetDlgItemText(IDC_RSS_GUIA, lineaGuia_);
  SetDlgItemText(IDC_RSS_COTAS, lineaCotas_);
}

void CDlgReplanteoSeccionSencilla::CalcularGuia() {
  lineaPk_[0] = lineaGuia_[0] = lineaCotas_[0] = '\0';
  conDesplazamiento_ = false;
  desnivel_ = DESNIVEL_NULO;
  // Results of the previous reading are dropped before anything can fail, so an early return
  // cannot leave an old design point to be stored with the new measurement.
  BorrarPuntoDiseno();
  MostrarLineas();
  const RegPunto3D medido = Grafico.PuntoMedido;
  double pk = 0.0, d = 0.0;
  if (!PkDesplazamientoMedido(&pk, &d)) {
    AvisarCalculo(ObtenerMensaje(2, 7, 99));
    DibujarSeccion();
    return;
  }
  pk_ = pk;
  desplazamiento_ = d;
  conDesplazamiento_ = true;
  FormatearEtiquetaValorDefinido(lineaPk_, pk_);
  int lado = 0;
  // The comparisons are strict: -0.250 gives side 0, 0.250 gives side 1, and 0.00005 or exactly
  // 0.0001 counts as on the axis and ends the calculation.
  if (d < -BANDA_EJE_SECCION) {
    lado = 0;
  } else if (d > BANDA_EJE_SECCION) {
    lado = 1;
  } else {
    // The lines go out before the warning; in the reverse order the empty guidance line would
    // overwrite it.
    MostrarLineas();
    AvisarCalculo(ObtenerMensaje(2, 8, 1));
    DibujarSeccion();
    return;
  }
  char texto[TAM_TEXTO_TRANSVERSAL] = "";
  if (!CalcularSeccionEnPk(datos_, rasante_.data(), static_cast<int>(rasante_.size()),
                           peraltes_.data(), static_cast<int>(peraltes_.size()), pk_, lado,
                           medido.Z, &seccion_, texto)) {
    MostrarLineas();
    AvisarCalculo(texto);
    DibujarSeccion();
    return;
  }
  if (datos_.cotaAutomatica) {
    // The computed axis elevation includes the increment, and the field shows it without: 100.250
    // with an increment of 0.050 shows 100.200. OnAuto can then take the field as the fixed
    // elevation without counting the increment twice.
    cota_ = TextoCota(seccion_.cotaEje - datos_.incremento);
    SetDlgItemText(IDC_RSS_COTA, cota_);
  }
  RegPunto3D corte{};
  const int hayCorte =
      CalcularCorteSeccionSencilla(seccion_, datos_.metodo, d, medido.Z, &corte, &desnivel_);
  // The point to stake: the catch point on the ground, or without one the platform edge.
  const RegPunto3D diseno = hayCorte ? corte : seccion_.borde;
  // The design point takes the measured chainage, so guidance is only across the road. X is passed
  // as the offset and Y as the elevation.
  FijarDisenoEnPk(pk_, diseno.X, diseno.Y);
  if (hayCorte) {
    int pkOk = 0, desplazamientoOk = 0;
    FormatearGuiaReplanteo(lineaGuia_, g_CoordenadasEstacion, medido, eje_.data(),
                           static_cast<int>(eje_.size()), pk_, SIN_VALOR_REPLANTEO, d, corte.X, 0.0,
                           g_Configuracion->toleranciaTransversal, &pkOk, &desplazamientoOk);
  } else {
    std::snprintf(lineaGuia_, sizeof lineaGuia_, "%s", ObtenerMensaje(2, 9, 156));
  }
  FormatearCotaSeccionSencilla(lineaCotas_, medido.Z, desnivel_, datos_.metodo);
  MostrarLineas();
  GetDlgItem(IDC_RSS_GRABAR)->EnableWindow(TRUE);
  DibujarSeccion();
}

// ---- The elevation row -------------------------------------------------------------------

int CDlgReplanteoSeccionSencilla::ValidarCota(bool conCota) {
  RegValidacionEdicion v;
  v.tipo = VALIDAR_REAL;
  v.texto = incremento_;
  v.idControl = IDC_RSS_INCREMENTO;
  if (!ValidarValorEdicion(v)) {
    GetDlgItem(IDC_RSS_INCREMENTO)->SetFocus();
    return 0;
  }
  if (!conCota) return 1;
  // The axis may lie below the datum: no lower limit.
  v.texto = cota_;
  v.idControl = IDC_RSS_COTA;
  if (!ValidarValorEdicion(v)) {
    GetDlgItem(IDC_RSS_COTA)->SetFocus();
    return 0;
  }
  return 1;
}

void CDlgReplanteoSeccionSencilla::OnAuto() {
  UpdateData(TRUE);
  // The decision follows the stored mode, not the check button, which has already toggled when the
  // click arrives.
  if (datos_.cotaAutomatica) {
    // The last automatic height becomes the fixed axis elevation.
    datos_.cotaEje = std::strtod(cota_, nullptr);
    datos_.cotaAutomatica = 0;
  } else {
    if (!ValidarCota(false)) {
      // A bad increment leaves the manual mode in force, so the check mark is taken back.
      auto_ = 0;
      UpdateData(FALSE);
      return;
    }
    datos_.incremento = std::strtod(incremento_, nullptr);
    datos_.cotaAutomatica = 1;
  }
  EstadoFilaCota();
  UpdateData(FALSE);
}

void CDlgReplanteoSeccionSencilla::OnCota() {
  UpdateData(TRUE);
  if (!ValidarCota(false)) return;
  PausarConTracking();
  UpdateData(TRUE);
  double d = 0, hz = 0, v = 0;
  const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, ModoFino);
  // Tracking resumes before the result is examined, so a failed reading or radiation does not
  // leave it paused.
  ReanudarConTracking();
  if (!leida) return;
  RegPunto3D p{};
  const int radiacion = RadiarDesdeEstacion(&p, d, hz, v);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    return;
  }
  cota_ = TextoCota(p.Z);
  // The full measured value is kept while the field shows three decimals: 251.23456 appears as
  // 251.235. Pressing the apply button afterwards stores the rounded text.
  datos_.cotaEje = p.Z;
  datos_.incremento = std::strtod(incremento_, nullptr);
  datos_.cotaAutomatica = 0;
  EstadoFilaCota();
  UpdateData(FALSE);
}

void CDlgReplanteoSeccionSencilla::OnAplicarCota() {
  UpdateData(TRUE);
  PausarConTracking();
  if (ValidarCota(true)) {
    datos_.cotaEje = std::strtod(cota_, nullptr);
    datos_.incremento = std::strtod(incremento_, nullptr);
    datos_.cotaAutomatica = 0;
    EstadoFilaCota();
  }
  // Runs whether or not the values were accepted, to match the pause above.
  ReanudarConTracking();
}

BOOL CDlgReplanteoSeccionSencilla::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0, the same high word a menu command carries; a non-zero lParam shows that the
  // message comes from a control.
  if (HIWORD(wParam) == BN_CLICKED && lParam) {
    switch (LOWORD(wParam)) {
      case IDC_RSS_AUTO:
        OnAuto();
        return TRUE;
      case IDC_RSS_MEDIR_COTA:
        OnCota();
        return TRUE;
      case IDC_RSS_APLICAR_COTA:
        OnAplicarCota();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSeccionReplanteo::OnCommand(wParam, lParam);
}

// ---- Storing -----------------------------------------------------------------------------

int CDlgReplanteoSeccionSencilla::AntesDeGrabar() {
  // DespuesDeGrabar clears the measured point, so a second press without a new reading stops here.
  if (!PuntoReplanteoDefinido(Grafico.PuntoMedido)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    return 0;
  }
  return DisenoParaGrabar();
}

void CDlgReplanteoSeccionSencilla::RellenarResultado(RegResultado* resultado, const char* codigo) {
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  FormatearMensaje(resultado->comentario, sizeof resultado->comentario, 2, 9, 170, "f", "PK %0.3lf",
                   pk_);
}

// The computed section is kept, so the drawing still shows the last profile, now without the
// measured point.
void CDlgReplanteoSeccionSencilla::DespuesDeGrabar() {
  BorrarPuntoMedido();
  lineaPk_[0] = lineaGuia_[0] = lineaCotas_[0] = '\0';
  MostrarLineas();
  UpdateData(FALSE);
  DibujarSeccion();
}

// ---- The set-up's entry ------------------------------------------------------------------

int EjecutarReplanteoSeccionSencillaPantalla(const RegDatosSeccionSencilla& datos) {
  CDlgReplanteoSeccionSencilla pantalla;
  // The section must be set before loading, since CargarDatos consults it to decide whether
  // superelevations are needed.
  pantalla.EstablecerSeccion(datos);
  if (!pantalla.CargarDatos()) return 0;
  return static_cast<int>(pantalla.DoModal());
}
