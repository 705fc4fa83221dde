// The slope control measuring screen: template resources/dialogos/ReplanteoControlTalud.rc.
#include "roadstakeout/DlgReplanteoControlTalud.h"

#include <cmath>
#include <cstdio>

#include "alignment/FicheroEje.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoControlTalud.h"
#include "roadstakeout/TablasProyecto.h"
#include "roadstakeout/TransversalActual.h"
#include "stakeout/TextosReplanteo.h"

namespace {

// The section's layer in the view, its colours and the measured point's symbol (a
// diagonal cross of 8 pixels).
const char* const CAPA_SECCION = "TRA";
constexpr COLORREF COLOR_SECCION = RGB(0, 0, 255);
constexpr COLORREF COLOR_EJE = RGB(0, 0, 0);
constexpr int GROSOR_SECCION = 2;
constexpr int SIMBOLO_MEDIDO = 3, TAMANO_MEDIDO = 8;
constexpr double SIN_VALOR = -99999999;

RegOpcionesReplanteo OpcionesControlTalud() {
  RegOpcionesReplanteo o;
  // (0,9,103) holds the alignment editor's text; the stake-out menu's row has the title.
  o.titulo = {2, 0, 120};
  o.idMedir = IDC_RCT_MEDIR;
  o.idGrabar = IDC_RCT_GRABAR;
  o.idMapa = IDC_RCT_SECCION;
  o.idEstacion = IDC_RCT_ESTACION;
  o.idGuia1 = IDC_RCT_LINEA_GUIA;
  o.idGuia2 = IDC_RCT_LINEA_COTA;
  o.controlesFuente[0] = IDC_RCT_LINEA_PK;
  o.controlesFuente[1] = IDC_RCT_LINEA_GUIA;
  o.controlesFuente[2] = IDC_RCT_LINEA_COTA;
  o.controlesFuente[3] = IDC_RCT_ESTACION;
  o.preguntarAlturaCero = false;
  o.esperaVistaMs = 500;
  o.ciclosSinLectura = CICLOS_SIN_LECTURA_CONTROL_TALUD;
  o.tituloCodigo = {2, 2, 86};
  o.etiquetaCodigo = {2, 9, 107};
  return o;
}

void AnadirSegmento(CVistaMapa* vista, const RegPunto3D& a, const RegPunto3D& b, COLORREF color) {
  auto* s = new CSegmentoMapa(a, b);
  s->FijarColor(color);
  s->FijarGrosor(GROSOR_SECCION);
  vista->AnadirEntidad(CAPA_SECCION, s);
}

}  // namespace

CDlgReplanteoControlTalud::CDlgReplanteoControlTalud()
    : CDlgBaseReplanteo(IDD_REPLANTEO_CONTROL_TALUD, OpcionesControlTalud()) {
  Grafico.PuntoMedido = RegPunto3D{SIN_VALOR, SIN_VALOR, SIN_VALOR};
}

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
  tolerancia_ = g_Configuracion->toleranciaTransversal;
  char ruta[TAM_RUTA] = "";
  if (!ObtenerFicheroEje(ruta, 1)) return 0;
  if (!LeerTabla(&eje_, ruta, LeerRegistrosEje) || eje_.empty()) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 68));
    return 0;
  }
  const int r = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto);
  if (r < 0) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 30));
    return 0;
  }
  if (r > 0 && !LeerTabla(&rasante_, ruta, LeerTablaVerticesRasante)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 31));
    return 0;
  }
  if (!PrepararSecciones()) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 28));
    return 0;
  }
  primerPk_ = pkActual_ = secciones_.vertices.ObtenerElemento(0)->pk;
  return 1;
}

int CDlgReplanteoControlTalud::PrepararSecciones() {
  CWaitCursor espera;
  if (!manual_) {
    if (secciones_.Leer(g_RutaTransversalActual) <= 0) return 0;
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

void CDlgReplanteoControlTalud::IniciarVistaReplanteo(int /*modo*/) {
  DibujarSeccion();
  Mapa.ZoomExtension();
}

void CDlgReplanteoControlTalud::MostrarDatosObjetivo() {
  // No design point to turn to: "Medir" and the per-reading step only.
  GetDlgItem(IDC_RCT_MEDIR)->EnableWindow(TRUE);
  RegistrarPasoLectura();
}

// ---- The check ---------------------------------------------------------------------------

void CDlgReplanteoControlTalud::MostrarLineas(const char* pk, const char* guia, const char* cota) {
  SetDlgItemText(IDC_RCT_LINEA_PK, pk);
  SetDlgItemText(IDC_RCT_LINEA_GUIA, guia);
  SetDlgItemText(IDC_RCT_LINEA_COTA, cota);
}

void CDlgReplanteoControlTalud::CalcularGuia() {
  MostrarLineas("", "", "");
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
  // A failed check: the first section drawn again, the reading not storable. A reading
  // taken with "Medir" shows the error in a box; continuous work puts it into the lines.
  if (r.estado == CONTROL_TALUD_SIN_TRAMO || TrabajoContinuo()) {
    MostrarLineas(r.lineaPk, r.estado == CONTROL_TALUD_SIN_TRAMO ? r.lineaGuia : r.error, "");
  } else {
    SetDlgItemText(IDC_RCT_LINEA_PK, r.lineaPk);
    MostrarMensajeError(r.error);
  }
  pkActual_ = primerPk_;
  dibujarMedido_ = false;
  DibujarSeccion();
}

void CDlgReplanteoControlTalud::OnMedir() {
  if (Ocupado) return;
  const int antes = comprobaciones_;
  CDlgBaseReplanteo::OnMedir();
  // A failed reading (never in remote-control mode, where "Medir" only starts the search).
  if (comprobaciones_ == antes && !EquipoSoportaRC2()) {
    pkActual_ = primerPk_;
    dibujarMedido_ = false;
    DibujarSeccion();
  }
}

void CDlgReplanteoControlTalud::AlPerderLectura() {
  Grafico.PuntoMedido = RegPunto3D{SIN_VALOR, SIN_VALOR, SIN_VALOR};
  grabable_ = false;
}

// ---- Storing -----------------------------------------------------------------------------

void CDlgReplanteoControlTalud::OnGrabar() {
  if (!grabable_) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    DibujarSeccion();
    return;
  }
  // Spent at once: a second "Grabar" while the name is asked stores nothing.
  grabable_ = false;
  PausarConTracking();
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
  MostrarLineas("", "", "");
  Grafico.PuntoMedido = RegPunto3D{SIN_VALOR, SIN_VALOR, SIN_VALOR};
  dibujarMedido_ = false;
  DibujarSeccion();
  ReanudarConTracking();
}

// ---- Drawing -----------------------------------------------------------------------------

void CDlgReplanteoControlTalud::DibujarSeccion() {
  Mapa.EliminarCapa(CAPA_SECCION);
  CVectorBloques<double> desplazamientos(64), cotas(64);
  if (!secciones_.ObtenerPerfilSeccionCercana(desplazamientos, cotas, pkActual_)) return;
  const int n = desplazamientos.ObtenerNumElementos();
  if (n == 0) return;
  double suma = 0.0;
  for (int i = 0; i < n; ++i) {
    const RegPunto3D p{*desplazamientos.ObtenerElemento(i), *cotas.ObtenerElemento(i), 0.0};
    suma += p.Y;
    if (i + 1 < n) {
      const RegPunto3D q{*desplazamientos.ObtenerElemento(i + 1), *cotas.ObtenerElemento(i + 1),
                         0.0};
      AnadirSegmento(&Mapa, p, q, COLOR_SECCION);
    }
  }
  // The axis mark: as tall as the last vertex lies from the axis, about the mean height.
  const double media = suma / n;
  const double largo = std::abs(*desplazamientos.ObtenerElemento(n - 1));
  AnadirSegmento(&Mapa, RegPunto3D{0.0, media - largo / 2.0, 0.0},
                 RegPunto3D{0.0, media + largo / 2.0, 0.0}, COLOR_EJE);
  if (dibujarMedido_ && PuntoReplanteoDefinido(Grafico.PuntoMedido)) {
    auto* medido = new CPuntoTopograficoMapa(
        RegPunto3D{desplazamientoActual_, Grafico.PuntoMedido.Z, 0.0}, "Medido", "");
    medido->FijarTipoSimbolo(SIMBOLO_MEDIDO);
    medido->FijarTamano(TAMANO_MEDIDO);
    Mapa.AnadirEntidad(CAPA_SECCION, medido);
  }
  Mapa.Regenerar();
  Mapa.ZoomExtension();
}
