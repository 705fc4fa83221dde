// The slope control measuring screen: template resources/dialogos/ReplanteoControlTalud.rc.
#include "roadstakeout/DlgReplanteoControlTalud.h"

#include <cstdio>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "core/ventanas/TextosVentana.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoControlTalud.h"
#include "roadstakeout/DibujoSeccion.h"
#include "roadstakeout/TablasCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "stakeout/TextosReplanteo.h"

int CDlgReplanteoControlTalud::ciclosMalos_ = 0;

namespace {

// The counter comes in by address, so the base's counting of cycles without a reading lands in the
// class's static and outlives one run of the screen.
RegPantallaSeccion PantallaControlTalud(int* ciclosMalos) {
  RegPantallaSeccion p;
  // (0,9,103) holds the alignment editor's text; the stake-out menu's row has the title.
  p.titulo = {2, 0, 120};
  p.idMedir = IDC_RCT_MEDIR;
  p.idGrabar = IDC_RCT_GRABAR;
  p.idEstacion = IDC_RCT_ESTACION;
  p.lineas[0] = IDC_RCT_LINEA_PK;
  p.lineas[1] = IDC_RCT_LINEA_GUIA;
  p.lineas[2] = IDC_RCT_LINEA_COTA;
  // Notices share the control of the guidance text (lineas[1]), so a notice and the guidance of a
  // reading replace each other.
  p.idAviso = IDC_RCT_LINEA_GUIA;
  p.ciclosMalos = ciclosMalos;
  return p;
}

}  // namespace

CDlgReplanteoControlTalud::CDlgReplanteoControlTalud()
    : CDlgBaseSeccionReplanteo(IDD_REPLANTEO_CONTROL_TALUD, PantallaControlTalud(&ciclosMalos_),
                               nullptr) {
  BorrarPuntoMedido();
}

// Only copies the entries; they are used when InicializarControles loads the data, so this has to
// run before the screen does. A null code is kept as an empty one.
void CDlgReplanteoControlTalud::EstablecerDatos(int manual, int cotaAutomatica, double cotaEje,
                                                double ancho, double talud,
                                                const char* codigoReferencia) {
  manual_ = manual;
  cotaAutomatica_ = cotaAutomatica;
  cotaEje_ = cotaEje;
  ancho_ = ancho;
  talud_ = talud;
  std::snprintf(codigo_, sizeof codigo_, "%s", codigoReferencia ? codigoReferencia : "");
}

// ---- Loading -----------------------------------------------------------------------------

int CDlgReplanteoControlTalud::CargarDatos() {
  // The loading order matters: a manual section is built from the axis's first and last chainage
  // and from the vertical alignment, so both tables are read before PrepararSecciones. Each
  // failure returns 0, which InicializarControles passes on.
  tolerancia_ = g_Configuracion->toleranciaTransversal;
  if (!CargarEje({2, 8, 68})) return 0;
  char ruta[TAM_RUTA] = "";
  // A negative result is an error, and a positive one means there is a table to read. Zero is
  // accepted: rasante_ stays empty and CalcularGuia then hands over a null table.
  const int r = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto);
  if (r < 0) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 30));
    return 0;
  }
  if (r > 0 && !LeerTablaRasante(&rasante_, ruta)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 31));
    return 0;
  }
  if (!PrepararSecciones()) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 28));
    return 0;
  }
  // Element 0 exists here because PrepararSecciones succeeds only with at least one vertex.
  // primerPk_ stays fixed as the chainage LecturaFallida goes back to.
  primerPk_ = pkActual_ = secciones_.vertices.ObtenerElemento(0)->pk;
  return 1;
}

int CDlgReplanteoControlTalud::PrepararSecciones() {
  CWaitCursor espera;
  if (!manual_) {
    if (secciones_.LeerOrdenado(g_RutaTransversalActual) <= 0) return 0;
  } else if (!PrepararSeccionManual(&secciones_, eje_.front().pk, eje_.back().pk, cotaAutomatica_,
                                    cotaEje_, rasante_.data(), static_cast<int>(rasante_.size()),
                                    ancho_, talud_)) {
    return 0;
  }
  return secciones_.vertices.ObtenerNumElementos() > 0;
}

int CDlgReplanteoControlTalud::InicializarControles() {
  if (!CargarDatos()) return 0;
  MostrarDatosEstacion(GetDlgItem(IDC_RCT_ESTACION));
  return 1;
}

void CDlgReplanteoControlTalud::IniciarVistaReplanteo(int /*modo*/) { DibujarSeccion(); }

// ---- The check ---------------------------------------------------------------------------

void CDlgReplanteoControlTalud::MostrarLineas(const char* pk, const char* guia, const char* cota) {
  SetDlgItemText(IDC_RCT_LINEA_PK, pk);
  SetDlgItemText(IDC_RCT_LINEA_GUIA, guia);
  SetDlgItemText(IDC_RCT_LINEA_COTA, cota);
}

// Runs the whole check for one reading and sorts the outcome by the numeric order of the states:
// from CONTROL_TALUD_EN_EJE upwards the chainage and offset are taken over, from
// CONTROL_TALUD_SIN_CORTE upwards the three lines and the point are shown. A new state has to be
// placed in that order with care.
void CDlgReplanteoControlTalud::CalcularGuia() {
  VaciarLineas();
  RegDatosControlTalud d;
  d.eje = eje_.data();
  d.numEje = static_cast<int>(eje_.size());
  d.secciones = &secciones_;
  d.rasante = rasante_.empty() ? nullptr : rasante_.data();
  d.numRasante = static_cast<int>(rasante_.size());
  d.codigoReferencia = codigo_;
  d.toleranciaDesplazamiento = tolerancia_;
  ComprobarTalud(g_CoordenadasEstacion, Grafico.PuntoMedido, d, &ultima_);
  ++comprobaciones_;
  const RegControlTalud& r = ultima_;
  // Set again at each check, so a failed reading also withdraws the permission to store that an
  // earlier good one had given.
  grabable_ = r.estado == CONTROL_TALUD_COMPROBADO;
  if (r.estado >= CONTROL_TALUD_EN_EJE) {
    pkActual_ = r.pk;
    desplazamientoActual_ = r.desplazamiento;
  }
  if (r.estado >= CONTROL_TALUD_SIN_CORTE) {
    MostrarLineas(r.lineaPk, r.lineaGuia, r.lineaCota);
    dibujarMedido_ = true;
    DibujarSeccion();
    return;
  }
  // A failed check: the first section drawn again, the reading not storable. No segment
  // reaching the height is told in the guidance line; the other failures in a box, or in
  // that line in continuous work.
  SetDlgItemText(IDC_RCT_LINEA_PK, r.lineaPk);
  if (r.estado == CONTROL_TALUD_SIN_TRAMO) {
    SetDlgItemText(IDC_RCT_LINEA_GUIA, r.lineaGuia);
  } else {
    AvisarCalculo(r.error);
  }
  LecturaFallida();
}

// desplazamientoActual_ keeps its last value; that does no harm to the drawing, because the
// measured point is left out while dibujarMedido_ is false.
void CDlgReplanteoControlTalud::LecturaFallida() {
  pkActual_ = primerPk_;
  dibujarMedido_ = false;
  DibujarSeccion();
}

// ---- Storing -----------------------------------------------------------------------------

void CDlgReplanteoControlTalud::OnGrabar() {
  if (!PuntoGrabable()) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    DibujarSeccion();
    return;
  }
  // Spent at once: a second "Grabar" while the name is asked stores nothing.
  grabable_ = false;
  // The name box stays open for a while, and ultima_ and Grafico.PuntoMedido are read after it
  // closes. A reading computed meanwhile would replace them and the stored line would mix two
  // readings.
  PausarConTracking();
  // Cancelling the name box does not cancel the storing: the result is written with "-" as its
  // name.
  char nombre[257] = "-", tecleado[257];
  if (PedirTexto(this, Opciones().tituloCodigo, Opciones().etiquetaCodigo, tecleado,
                 LARGO_CODIGO_REPLANTEO, false)) {
    std::snprintf(nombre, sizeof nombre, "%s", tecleado);
  }
  RegResultado resultado{};
  resultado.puntoMedido = Grafico.PuntoMedido;
  // The design point: the slope at the measured chainage and height.
  resultado.puntoTeorico = ultima_.diseno;
  std::snprintf(resultado.nombre, sizeof resultado.nombre, "%s", nombre);
  FormatearMensaje(resultado.comentario, sizeof resultado.comentario, 2, 9, 158, "f",
                   "Talud P.K. %0.3lf", ultima_.pk);
  EscribirResultadoReplanteo(&resultado);
  // One reading is one result.
  VaciarLineas();
  BorrarPuntoMedido();
  dibujarMedido_ = false;
  DibujarSeccion();
  ReanudarConTracking();
}

// ---- Drawing -----------------------------------------------------------------------------

void CDlgReplanteoControlTalud::DibujarSeccion() {
  CVectorBloques<double> desplazamientos(64), cotas(64);
  if (!secciones_.ObtenerPerfilSeccionCercana(desplazamientos, cotas, pkActual_)) return;
  const int n = desplazamientos.ObtenerNumElementos();
  if (n == 0) return;
  // The profile arrives in block vectors; the drawing call takes plain arrays, hence the copy.
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = *desplazamientos.ObtenerElemento(i);
    y[static_cast<std::size_t>(i)] = *cotas.ObtenerElemento(i);
  }
  // In the section view X is the offset and Y the elevation: a reading at offset 6.2 and height
  // 101.5 is drawn at (6.2, 101.5).
  const RegPunto3D medido{desplazamientoActual_, Grafico.PuntoMedido.Z, 0.0};
  const bool conMedido = dibujarMedido_ && PuntoReplanteoDefinido(Grafico.PuntoMedido);
  DibujarPerfilSeccion(&Mapa, x.data(), y.data(), n, conMedido ? &medido : nullptr);
  Mapa.ZoomExtension();
}
