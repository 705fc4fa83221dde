/*
 * Stakes out a point given by its chainage and either a section code or an offset. Loading reads
 * the axis and the optional tables; CalcularDiseno then turns chainage, offset and side into the
 * design point and moves the screen's state only when that succeeds. Chainage steps, a typed
 * chainage and the design button go through it, and ActualizarObjetivo redraws the target
 * afterwards. Readings are compared with that target in CalcularGuia, and storing one steps on to
 * the next chainage. The two derived classes supply the set-up data, the design button's dialog
 * and the result text.
 */
#include "roadstakeout/DlgReplanteoPk.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "alignment/PorcionesEje.h"
#include "cartography/TextoMapa.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "roadstakeout/AlturaSeccion.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/GuiaCarretera.h"
#include "roadstakeout/TablasCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "stakeout/TextosReplanteo.h"

// One redraw counter per derived class: the address goes through the constructors into the base's
// options, so the two screens never share a count.
int CDlgReplanteoPkCodigo::contador_ = 0;
int CDlgReplanteoPkDesplazamiento::contador_ = 0;

namespace {

constexpr int BMP_PK_ANTERIOR = 669, BMP_PK_ANTERIOR_PULSADO = 668;
constexpr int BMP_PK_SIGUIENTE = 667, BMP_PK_SIGUIENTE_PULSADO = 666;
const char* const CAPA_TEXTO_OBJETIVO = "TEXTOT";
const char* const CAPA_TEXTO_PK = "TEXTOPKD";

// The side buttons' choice for a side: on the axis (side 2) neither button is checked.
int EleccionDeLado(int lado) {
  // Side 0 is the left, 2 the axis, and other values, negative ones included, count as the right.
  // The -1 for the axis is the value with which DDX_Radio leaves both buttons unchecked.
  return lado == 0 ? 0 : (lado == 2 ? -1 : 1);
}

RegOpcionesReplanteo OpcionesPk(bool porCodigo, int* contador) {
  RegOpcionesReplanteo o;
  o.titulo = porCodigo ? RegMensaje{2, 2, 71} : RegMensaje{2, 10, 23};
  o.idGuia1 = IDC_RPK_GUIA1;
  // The base's second guidance line is the third control. The second control is filled in this
  // file: MostrarDatosObjetivo empties it and CalcularGuia writes the height text there.
  o.idGuia2 = IDC_RPK_GUIA3;
  o.controlesFuente[0] = IDC_RPK_GUIA1;
  o.controlesFuente[1] = IDC_RPK_GUIA2;
  o.controlesFuente[2] = IDC_RPK_GUIA3;
  o.controlesFuente[3] = IDC_RPK_ESTACION;
  o.esperaVistaMs = 500;
  o.contadorRedibujo = contador;
  o.modoDibujo = porCodigo ? 0 : MODO_REPLANTEO_PLANO;
  o.tituloCodigo = {2, 2, 86};
  o.etiquetaCodigo = {2, 9, 107};
  o.preguntaLibro = porCodigo ? RegMensaje{2, 9, 138} : RegMensaje{2, 2, 138};
  o.tituloLibro = {2, 9, 110};
  o.etiquetaLibro = {2, 9, 139};
  return o;
}

}  // namespace

// The options are built from the parameter and not from porCodigo_, because the base is
// constructed before the members of this class.
CDlgReplanteoPk::CDlgReplanteoPk(bool porCodigo, int* contador)
    : CDlgBaseReplanteo(IDD_REPLANTEO_PK, OpcionesPk(porCodigo, contador)), porCodigo_(porCodigo) {
  ModoFino = g_Configuracion->modoFino;
}

// Has to run before the screen starts, as InicializarControles builds the chainage list from these
// values. The start chainage is kept twice: Grafico.PkActual moves with the navigation, while
// pkInicial_ stays as the origin of the list.
void CDlgReplanteoPk::EstablecerComunes(int pedirCodigo, double pkInicial, double intervalo,
                                        double espesor, int elementos, int vertices) {
  pedirCodigo_ = pedirCodigo;
  pkInicial_ = pkInicial;
  Grafico.PkActual = pkInicial;
  Grafico.IntervaloPk = intervalo;
  Grafico.IncluirPkElementosEje = elementos;
  Grafico.IncluirPkVerticesRasante = vertices;
  espesor_ = espesor;
}

// ---- Loading -----------------------------------------------------------------------------

int CDlgReplanteoPk::CargarTablas() {
  char ruta[TAM_RUTA] = "";
  if (!ObtenerFicheroEje(ruta, 1)) return 0;
  // An axis that reads well but has no elements is refused too, since the chainage calculations
  // that follow work on its elements.
  if (!LeerTablaEje(&eje_, ruta) || eje_.empty()) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 80));
    return 0;
  }
  if (g_Configuracion->prolongarEje) {
    int n = static_cast<int>(eje_.size());
    // The extended axis comes back as a separate array with its new length in n. It is copied into
    // eje_ and then released here; a null result leaves the axis as it was read.
    RegElementoEje* largo = ProlongarEje(&n, eje_.data());
    if (largo) {
      eje_.assign(largo, largo + n);
      LiberarMemoria(largo);
    }
  }
  // Each optional table goes with two message numbers, one for a component that cannot be obtained
  // and one for a table that cannot be read.
  const struct {
    int componente, errorAbrir, errorLeer;
  } tablas[2] = {{COMPONENTE_RASANTE, 82, 83}, {COMPONENTE_PERALTES, 84, 85}};
  for (const auto& t : tablas) {
    const int r = ObtenerComponenteProyecto(ruta, t.componente, g_RutaProyecto);
    if (r < 0) {
      MostrarMensajeError(ObtenerMensaje(2, 7, t.errorAbrir));
      return 0;
    }
    // The project has no such component: the table stays empty and loading goes on. Only a
    // negative result or a failed read stops the screen.
    if (r == 0) continue;
    const int ok = t.componente == COMPONENTE_RASANTE ? LeerTablaRasante(&rasante_, ruta)
                                                      : LeerTablaPeraltes(&peraltes_, ruta);
    if (!ok) {
      MostrarMensajeError(ObtenerMensaje(2, 7, t.errorLeer));
      return 0;
    }
  }
  return 1;
}

int CDlgReplanteoPk::CargarDatos() {
  if (!CargarTablas()) return 0;
  // By code, the section file is read if it exists; if it is missing the screen still opens, with
  // fuente_ already set to the sections but none loaded. By offset, the set-up's conSecciones_
  // decides, and then a file that yields no sections ends the loading. Without sections fuente_
  // stays at -1 for the elevation calculation.
  const bool leer = porCodigo_ ? ExisteFichero(g_RutaTransversalActual) != 0 : conSecciones_ != 0;
  fuente_ = porCodigo_ ? SECCIONES_TRANSVERSALES : -1;
  if (leer) {
    if (Grafico.Transversales.LeerOrdenado(g_RutaTransversalActual) <= 0) {
      MostrarMensajeError(ObtenerMensaje(2, 7, 81));
      return 0;
    }
    fuente_ = SECCIONES_TRANSVERSALES;
  }
  return 1;
}

// Data come before controls: the chainage list needs the axis and vertical alignment, and the
// first design point needs the sections as well. A failed load returns 0, while a failed chainage
// list only gives a notice and the screen opens all the same.
int CDlgReplanteoPk::InicializarControles() {
  // The chainage is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_RPK_PK});
  if (!CargarDatos()) return 0;
  RegDatosListaPk d;
  d.registros = eje_.data();
  d.numRegistros = static_cast<int>(eje_.size());
  d.rasante = rasante_.data();
  d.numRasante = static_cast<int>(rasante_.size());
  d.incluirElementos = Grafico.IncluirPkElementosEje;
  d.incluirVertices = Grafico.IncluirPkVerticesRasante;
  d.intervalo = Grafico.IntervaloPk;
  d.inicio = pkInicial_;
  if (!ConstruirListaPk(&Grafico.ListaPk, d)) MostrarAviso(ObtenerMensaje(2, 7, 98));
  MostrarDatosEstacion(GetDlgItem(IDC_RPK_ESTACION));
  // The side buttons with the set-ups' words for the sides.
  SetDlgItemText(IDC_RPK_LADO_IZQUIERDO, ObtenerMensaje(2, 2, 35));
  SetDlgItemText(IDC_RPK_LADO_DERECHO, ObtenerMensaje(2, 2, 36));
  if (porCodigo_) {
    SetDlgItemText(IDC_RPK_ETIQUETA_PK, "P.K.");
    SetDlgItemText(IDC_RPK_CODIGO, "C");
  } else {
    SetDlgItemText(IDC_RPK_ETIQUETA_PK, ObtenerMensaje(2, 1, 16));
    SetDlgItemText(IDC_RPK_CODIGO, "D");
  }
  // The design point at the start chainage; on failure the screen runs without one.
  if (!CalcularDiseno(Grafico.PkActual, desplazamiento_, lado_, 86)) {
    if (porCodigo_) MostrarMensajeError(ObtenerMensaje(2, 7, 86));
  }
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", Grafico.PkActual);
  textoPk_ = texto;
  UpdateData(FALSE);
  return 1;
}

void CDlgReplanteoPk::DoDataExchange(CDataExchange* dx) {
  CDlgBaseReplanteo::DoDataExchange(dx);
  // UpdateData(TRUE) brings the typed chainage and the checked side into these two members, and
  // UpdateData(FALSE) shows them. Code that changes either member has to call the latter, or the
  // controls keep the old state.
  DDX_Text(dx, IDC_RPK_PK, textoPk_);
  // The radio value counts from the left button: 0 is left, 1 is right, -1 is neither.
  DDX_Radio(dx, IDC_RPK_LADO_IZQUIERDO, eleccionLado_);
}

void CDlgReplanteoPk::AnadirBotonesMapa() {
  AnadirBotonMapa(BMP_PK_ANTERIOR, BMP_PK_ANTERIOR_PULSADO, &CDlgReplanteoPk::AlPulsarPkAnterior);
  AnadirBotonMapa(BMP_PK_SIGUIENTE, BMP_PK_SIGUIENTE_PULSADO,
                  &CDlgReplanteoPk::AlPulsarPkSiguiente);
}

void CDlgReplanteoPk::IniciarVistaReplanteo(int /*modo*/) {
  // The road screens always set their view up in plan.
  Grafico.IniciarVista(&Mapa, MODO_REPLANTEO_PLANO);
}

// ---- The design point --------------------------------------------------------------------

void CDlgReplanteoPk::CalcularCotaDiseno(double pk, double desplazamiento, int lado,
                                         RegPunto3D* punto, bool* conCota) const {
  // A missing elevation is no failure of the design point: Z becomes 0 and *conCota false. Whoever
  // uses the height must look at the flag, because 0 is also a possible elevation.
  RegDatosCotaReferencia d;
  // This method is const but the data structure takes a pointer to a set that can be changed,
  // hence the cast.
  d.transversales = const_cast<CConjuntoTransversales*>(&Grafico.Transversales);
  d.fuente = fuente_;
  d.rasante = rasante_.data();
  d.numRasante = static_cast<int>(rasante_.size());
  d.peraltes = peraltes_.data();
  d.numPeraltes = static_cast<int>(peraltes_.size());
  char corto[TAM_TEXTO_TRANSVERSAL], largo[TAM_TEXTO_TRANSVERSAL];
  double cota = 0.0;
  // By code, the elevation depends on the code and the side as well; by offset, chainage and
  // offset are enough. The short and long texts are filled by the calls but not shown here.
  const int ok = porCodigo_ ? CalcularCotaReferenciaCodigo(&cota, corto, largo, espesor_, pk,
                                                           desplazamiento, Grafico.Codigo, lado, d)
                            : CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, espesor_,
                                                                   pk, desplazamiento, d);
  *conCota = ok != 0;
  punto->Z = ok ? cota : 0.0;
}

// Works on the locals p and x until everything has succeeded, so after a 0 the callers can go on
// with the previous point, chainage, offset and side. errorFuera is the message for the offset
// screen only; the code screen shows the one that CalcularPuntoCodigo returns. The failure box is
// shown in here, so callers only have to put their controls back.
int CDlgReplanteoPk::CalcularDiseno(double pk, double desplazamiento, int lado, int errorFuera) {
  // The design comes from the cross-section file as it stands (the section view that the
  // design dialog opens may have rewritten it or chosen another).
  Grafico.Transversales.ReleerSiCambia(g_RutaTransversalActual);
  RegPunto3D p{};
  double x = desplazamiento;
  if (porCodigo_) {
    // x goes in by address: the offset used for the elevation and kept in desplazamiento_ is the
    // one this call leaves there, not necessarily the one passed in.
    const int error = CalcularPuntoCodigo(&p, &x, &Grafico.Transversales, eje_.data(),
                                          static_cast<int>(eje_.size()), pk, Grafico.Codigo, lado);
    if (error != PUNTO_CODIGO_OK) {
      MostrarMensajeError(ObtenerMensaje(2, 7, error));
      return 0;
    }
  } else {
    double azimut, radio;
    // Direction and radius are required outputs of the call and are not used further.
    if (!CalcularPuntoEnPk(static_cast<int>(eje_.size()), eje_.data(), pk, x, &p, &azimut,
                           &radio)) {
      MostrarMensajeError(ObtenerMensaje(2, 7, errorFuera));
      return 0;
    }
  }
  bool conCota = false;
  CalcularCotaDiseno(pk, x, lado, &p, &conCota);
  // Everything computed: only now the screen's state moves.
  Grafico.PuntoDiseno = p;
  conCota_ = conCota;
  Grafico.PkActual = pk;
  desplazamiento_ = x;
  lado_ = lado;
  // Member values only: the field and the buttons change on screen when the caller runs
  // UpdateData(FALSE).
  eleccionLado_ = EleccionDeLado(lado);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", pk);
  textoPk_ = texto;
  ++cambiosDiseno_;
  return 1;
}

void CDlgReplanteoPk::TextoDatosObjetivo(char* texto, std::size_t tam) {
  // DireccionObjetivo is held in gons and converted for display alone; the guidance gets it
  // unconverted.
  const double hz = ConvertirAnguloDesdeGon(g_UnidadAngular, DireccionObjetivo);
  // Without a design elevation Z holds a filler 0, so the height is left out of the text. With
  // one, a distance of 12.5, a direction of 48.25 and a height of 101.2 read "D12.500 H48.2500
  // Z101.200" in the default format.
  if (conCota_) {
    FormatearMensaje(texto, tam, 2, 10, 8, "fff", "D%0.3lf H%0.4lf Z%0.3lf", DistanciaObjetivo, hz,
                     Grafico.PuntoDiseno.Z);
  } else {
    FormatearMensaje(texto, tam, 2, 10, 24, "ff", "D%0.3lf H%0.4lf", DistanciaObjetivo, hz);
  }
}

// Keeps one text per layer: the layer is removed first, so a new text replaces the last one and
// does not pile up on it. The caller has to regenerate the map afterwards.
void CDlgReplanteoPk::MostrarTextoCapa(const char* capa, const char* texto, int y, int tamano) {
  Mapa.EliminarCapa(capa);
  RegPunto3D mundo{}, pixel{0.0, static_cast<double>(y), 0.0};
  // The text is wanted at a pixel row but map entities have world coordinates, so the left edge of
  // row y is converted with the view in force at this moment. After a change of view the same
  // world point falls on another pixel.
  Mapa.PantallaAMundo(mundo, pixel);
  auto* entidad = new CTextoMapa(mundo, texto);
  entidad->FijarNegrita(true);
  entidad->FijarFondoTransparente(0);
  entidad->FijarTamano(tamano);
  entidad->FijarColor(RGB(0, 0, 0));
  Mapa.AnadirEntidad(capa, entidad);
}

void CDlgReplanteoPk::MostrarDatosObjetivo() {
  if (!PuntoReplanteoDefinido(Grafico.PuntoDiseno)) return;
  // Without a design elevation the instrument is turned level: the design point is
  // taken at the height of the line of sight (station plus instrument height) for the turn.
  const double z = Grafico.PuntoDiseno.Z;
  if (!conCota_) Grafico.PuntoDiseno.Z = g_CoordenadasEstacion.Z + g_AlturaInstrumento;
  CDlgBaseReplanteo::MostrarDatosObjetivo();
  // The borrowed height serves the base's call only. It has to be put back, because CalcularGuia
  // hands PuntoDiseno.Z on as the design height.
  Grafico.PuntoDiseno.Z = z;
  TextoDatosObjetivo(textoObjetivo_, sizeof textoObjetivo_);
  SetDlgItemText(IDC_RPK_GUIA2, "");
  MostrarTextoCapa(CAPA_TEXTO_OBJETIVO, textoObjetivo_, 0, porCodigo_ ? 13 : 14);
  Mapa.Regenerar();
}

// To be called after a CalcularDiseno that succeeded: it redraws station and target, renews the
// target texts and brings the chainage field and side buttons in line with the new state.
void CDlgReplanteoPk::ActualizarObjetivo() {
  Grafico.DibujarEstacionObjetivo(&Mapa);
  MostrarDatosObjetivo();
  UpdateData(FALSE);
}

// ---- Chainage navigation -----------------------------------------------------------------

void CDlgReplanteoPk::IrAPk(int sentido, int mantenerPk) {
  // The typed chainage and the checked button must be in the members first, since LadoElegido and
  // the text conversion read them there.
  UpdateData(TRUE);
  // Starts at the current chainage because the result of the conversion is not looked at here,
  // unlike in OnCambioPk.
  double tecleado = Grafico.PkActual;
  LeerNumeroDecimal(textoPk_, &tecleado);
  // The state before the step; a side not yet set (negative) goes in as the right.
  RegPasoPk actual{Grafico.PkActual, desplazamiento_, lado_ < 0 ? 1 : lado_};
  // sentido is 0 for the previous chainage and 1 for the next. The old side travels in actual and
  // the newly checked one beside it, so the decision sees a change of side as well as a step.
  const RegPasoPk paso = DecidirPasoPk(Grafico, actual, tecleado, LadoElegido(), sentido,
                                       mantenerPk, PrimerPk(), UltimoPk());
  if (!CalcularDiseno(paso.pk, paso.desplazamiento, paso.lado, 79)) {
    // The field and the side buttons show the state that stays.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", Grafico.PkActual);
    textoPk_ = texto;
    eleccionLado_ = EleccionDeLado(lado_);
    UpdateData(FALSE);
    return;
  }
  ActualizarObjetivo();
}

// Reads the member and not the control, so UpdateData(TRUE) has to come first.
int CDlgReplanteoPk::LadoElegido() const {
  if (eleccionLado_ == 0 || eleccionLado_ == 1) return eleccionLado_;
  // Neither button checked: the axis while the code is on it, else the right.
  return lado_ == 2 ? 2 : 1;
}

// Tracking is held during the step: the target changes in several stages and a failure may open a
// box, and a reading computed in between would be guided to a half-changed target. The other
// handlers that change the design do the same.
void CDlgReplanteoPk::AlPulsarPkAnterior() {
  PausarConTracking();
  IrAPk(0, 0);
  ReanudarConTracking();
}

void CDlgReplanteoPk::AlPulsarPkSiguiente() {
  PausarConTracking();
  IrAPk(1, 0);
  ReanudarConTracking();
}

// A side button takes the same path as the next-chainage button; IrAPk finds the new side through
// LadoElegido and leaves it to DecidirPasoPk what becomes of chainage, offset and side.
void CDlgReplanteoPk::OnLadoIzquierdo() {
  AlPulsarPkSiguiente();
}
void CDlgReplanteoPk::OnLadoDerecho() {
  AlPulsarPkSiguiente();
}

// Reached both when the field loses the focus and on Enter, so it can run twice for one entry.
// Text that is no number is passed on as SIN_PK_REPLANTEO, and DecidirPkTecleado says whether
// there is a chainage to go to.
void CDlgReplanteoPk::OnCambioPk() {
  UpdateData(TRUE);
  double tecleado;
  if (!LeerNumeroDecimal(textoPk_, &tecleado)) tecleado = SIN_PK_REPLANTEO;
  double pk;
  // Nothing to apply: left before tracking is paused, so merely passing through the field does not
  // interrupt the readings.
  if (!DecidirPkTecleado(Grafico, Grafico.PkActual, tecleado, PrimerPk(), UltimoPk(), &pk)) return;
  PausarConTracking();
  const double magnitud = std::fabs(desplazamiento_);
  const int lado = LadoElegido();
  // The distance from the axis is kept and the side gives the sign: an offset of 3.5 with the left
  // button checked becomes -3.5, and -3.5 with the right one becomes 3.5.
  if (CalcularDiseno(pk, lado == 0 ? -magnitud : magnitud, lado, 79)) {
    ActualizarObjetivo();
  } else {
    // CalcularDiseno moved nothing, so the field goes back to the chainage still in force.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", Grafico.PkActual);
    textoPk_ = texto;
    UpdateData(FALSE);
  }
  ReanudarConTracking();
}

// ---- Guidance and storing ----------------------------------------------------------------

void CDlgReplanteoPk::CalcularGuia() {
  RegDatosGuiaCarretera d;
  d.medido = Grafico.PuntoMedido;
  d.zDiseno = Grafico.PuntoDiseno.Z;
  // Tells the guidance whether zDiseno is a real elevation or the filler 0.
  d.conCota = conCota_ ? 1 : 0;
  // Target and reading both go in as distance and direction from the station; the guidance is
  // worked out from these two pairs together with the measured point.
  d.distanciaDiseno = DistanciaObjetivo;
  d.direccionDiseno = DireccionObjetivo;
  d.desplazamientoDiseno = desplazamiento_;
  d.distancia = DistanciaMedida;
  d.hz = HzMedido;
  d.toleranciaAngular = g_Configuracion->toleranciaTransversal;
  d.toleranciaLongitud = g_Configuracion->toleranciaLongitudinal;
  d.unidadAngular = g_UnidadAngular;
  d.porCodigo = porCodigo_ ? 1 : 0;
  d.registros = eje_.data();
  d.numRegistros = static_cast<int>(eje_.size());
  d.peraltes = peraltes_.data();
  d.numPeraltes = static_cast<int>(peraltes_.size());
  RegGuiaCarretera g;
  CalcularGuiaCarretera(d, &g);
  MostrarTextosGuia(g.giro, g.desplazamiento);
  SetDlgItemText(IDC_RPK_GUIA2, g.cota);
  std::snprintf(textoPkMedido_, sizeof textoPkMedido_, "%s", g.pk);
  // Its own layer and row 130 keep the measured chainage apart from the target text at row 0, so
  // each can be replaced without touching the other.
  MostrarTextoCapa(CAPA_TEXTO_PK, g.pk, 130, 14);
  Mapa.Regenerar();
}

// DespuesDeGrabar empties the measured point, so pressing the store button again without a new
// reading ends here with the notice.
int CDlgReplanteoPk::AntesDeGrabar() {
  if (!PuntoReplanteoDefinido(Grafico.PuntoMedido)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    return 0;
  }
  return 1;
}

void CDlgReplanteoPk::DespuesDeGrabar() {
  // The stored reading is spent: the next chainage waits for a reading of its own.
  Grafico.PuntoMedido = RegPunto3D{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
  // Moves on only after the point has been emptied, so the old reading is not held against the new
  // chainage's design point.
  AlPulsarPkSiguiente();
}

// ---- Events ------------------------------------------------------------------------------

BOOL CDlgReplanteoPk::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  // No return here: the change is applied and the message still goes on to the base. The button
  // clicks below are consumed.
  if (id == IDC_RPK_PK && codigo == EN_KILLFOCUS) {
    OnCambioPk();
  } else if (codigo == BN_CLICKED && (id == IDC_RPK_LADO_IZQUIERDO || id == IDC_RPK_LADO_DERECHO)) {
    id == IDC_RPK_LADO_IZQUIERDO ? OnLadoIzquierdo() : OnLadoDerecho();
    return TRUE;
  } else if (codigo == BN_CLICKED && id == IDC_RPK_CODIGO) {
    PausarConTracking();
    // Virtual: each derived screen opens its own dialog for the code or the offset.
    OnBotonDiseno();
    // The dialog left with the design as it was, but its section view may have changed the
    // file under it: the design point at the same chainage, from the file as it stands.
    if (Grafico.Transversales.ReleerSiCambia(g_RutaTransversalActual) &&
        CalcularDiseno(Grafico.PkActual, desplazamiento_, lado_, 79))
      ActualizarObjetivo();
    ReanudarConTracking();
    return TRUE;
  }
  return CDlgBaseReplanteo::OnCommand(wParam, lParam);
}

BOOL CDlgReplanteoPk::PreTranslateMessage(MSG* mensaje) {
  // Enter in the chainage field applies the number and is swallowed; passed on, it would count as
  // the dialog's default button.
  if (mensaje->message == WM_KEYDOWN && mensaje->wParam == VK_RETURN &&
      mensaje->hwnd == GetDlgItem(IDC_RPK_PK)->m_hWnd) {
    OnCambioPk();
    return TRUE;
  }
  return CDlgBaseReplanteo::PreTranslateMessage(mensaje);
}

// ---- Chainage and code -------------------------------------------------------------------

CDlgReplanteoPkCodigo::CDlgReplanteoPkCodigo() : CDlgReplanteoPk(true, &contador_) {}

// The final chainage is accepted but not used. No offset is set either: by code it results from
// CalcularDiseno. Must run before the screen does, as the first design point needs code and side.
void CDlgReplanteoPkCodigo::EstablecerDatos(int pedirCodigo, double pkInicial, double /*pkFinal*/,
                                            double intervalo, const char* codigo, int lado,
                                            double espesor, int elementos, int vertices) {
  EstablecerComunes(pedirCodigo, pkInicial, intervalo, espesor, elementos, vertices);
  lado_ = lado;
  eleccionLado_ = EleccionDeLado(lado);
  std::snprintf(Grafico.Codigo, sizeof Grafico.Codigo, "%s", codigo ? codigo : "");
}

void CDlgReplanteoPkCodigo::OnBotonDiseno() {
  char codigo[257];
  std::snprintf(codigo, sizeof codigo, "%s", Grafico.Codigo);
  int lado = lado_;
  // The dialog works on copies, so cancelling it leaves code and side as they were.
  if (!PedirCodigo(Grafico, codigo, &lado, this)) return;
  // Upper and lower case count as the same code: changing only the case, with the side unchanged,
  // does nothing.
  if (strcasecmp(codigo, Grafico.Codigo) == 0 && lado == lado_) return;
  if (!TextoCampoValido(codigo, LARGO_CODIGO_REPLANTEO - 1, false, true)) {
    MostrarAviso(ObtenerMensaje(TEXTO_NO_VALIDO_REPLANTEO.f, TEXTO_NO_VALIDO_REPLANTEO.g,
                                TEXTO_NO_VALIDO_REPLANTEO.i));
    return;
  }
  // The picked side is applied: the code is looked for on the side the surveyor chose.
  char anterior[256];
  // CalcularDiseno takes the code from Grafico.Codigo, so the new one has to be in place before
  // the attempt. The old one is saved for the case that the new code gives no design point.
  std::snprintf(anterior, sizeof anterior, "%s", Grafico.Codigo);
  std::snprintf(Grafico.Codigo, sizeof Grafico.Codigo, "%.255s", codigo);
  // Left and axis are kept as picked; other values become the right.
  const int nuevoLado = lado == 0 || lado == 2 ? lado : 1;
  if (!CalcularDiseno(Grafico.PkActual, desplazamiento_, nuevoLado, 79)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 71));
    std::snprintf(Grafico.Codigo, sizeof Grafico.Codigo, "%s", anterior);  // rolled back
    // eleccionLado_ still holds the old side after the failure, and this shows it again.
    UpdateData(FALSE);
    return;
  }
  ActualizarObjetivo();
}

// The comment names the design chainage and the code, not the measured chainage: at 120 with the
// code "B1" the default format gives "PK 120.000 B1".
void CDlgReplanteoPkCodigo::RellenarResultado(RegResultado* resultado, const char* codigo) {
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  FormatearMensaje(resultado->comentario, sizeof resultado->comentario, 2, 9, 141, "fs",
                   "PK %0.3lf %s", Grafico.PkActual, Grafico.Codigo);
}

// ---- Chainage and offset -----------------------------------------------------------------

CDlgReplanteoPkDesplazamiento::CDlgReplanteoPkDesplazamiento()
    : CDlgReplanteoPk(false, &contador_) {}

void CDlgReplanteoPkDesplazamiento::EstablecerDatos(int pedirCodigo, double pkInicial,
                                                    double /*pkFinal*/, double intervalo,
                                                    double desplazamiento, double espesor,
                                                    int elementos, int vertices, int conSecciones) {
  EstablecerComunes(pedirCodigo, pkInicial, intervalo, espesor, elementos, vertices);
  desplazamiento_ = desplazamiento;
  // The sign decides the side: -4.5 is left (0), while 4.5 and also 0 are right (1). The axis
  // value 2 does not arise here.
  lado_ = desplazamiento < 0 ? 0 : 1;
  eleccionLado_ = lado_;
  conSecciones_ = conSecciones;
}

// Adds the numbering of automatically stored points to the common start. It goes on from the
// number found in the project's point file, so 41 makes the next point 42; without such a file it
// begins at 1.
int CDlgReplanteoPkDesplazamiento::InicializarControles() {
  if (!CDlgReplanteoPk::InicializarControles()) return 0;
  char ruta[TAM_RUTA] = "";
  numeroPunto_ = 1;
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) == 1) {
    long mayor = 0;
    if (ObtenerSiguienteNumeroPunto(ruta, &mayor)) numeroPunto_ = mayor + 1;
  }
  return 1;
}

void CDlgReplanteoPkDesplazamiento::OnBotonDiseno() {
  double valor = desplazamiento_;
  // Cancelling, or confirming the same offset, leaves the design and its drawing alone.
  if (!PedirDesplazamiento(Grafico, &valor, this) || valor == desplazamiento_) return;
  // The side follows the sign of the new offset, whichever button was checked before.
  const int lado = valor < 0 ? 0 : 1;
  if (CalcularDiseno(Grafico.PkActual, valor, lado, 79)) ActualizarObjetivo();
}

// The base's measurement returns no result, so a new reading is recognised by comparing the
// distance and the point's bytes before and after. Without that check a failed measurement could
// store the previous point a second time. A reading identical to the last one counts as none.
void CDlgReplanteoPkDesplazamiento::OnMedir() {
  const RegPunto3D antes = Grafico.PuntoMedido;
  const double distanciaAntes = DistanciaMedida;
  CDlgBaseReplanteo::OnMedir();
  const bool nueva = DistanciaMedida != distanciaAntes ||
                     std::memcmp(&antes, &Grafico.PuntoMedido, sizeof antes) != 0;
  if (nueva && PuntoReplanteoDefinido(Grafico.PuntoMedido) &&
      g_Configuracion->almacenarReplanteados)
    AlmacenarAutomatico();
}

// Stores the measured point in the project's point file when it lies close enough to the target.
// This is separate from the results line that RellenarResultado fills, and does not step to the
// next chainage.
void CDlgReplanteoPkDesplazamiento::AlmacenarAutomatico() {
  const double d = DistanciaMedida - DistanciaObjetivo;
  const double lateral = DistanciaPerpendicular(DistanciaMedida, DireccionObjetivo, HzMedido);
  char ruta[TAM_RUTA] = "";
  // Both deviations must be strictly under their tolerance. With the target at 50.000 and a
  // reading at 50.012, d is 0.012: it passes a longitudinal tolerance of 0.020 but not one of
  // 0.012. Written as a negated condition, it also rejects a deviation that is not a number.
  if (!(lateral < g_Configuracion->toleranciaTransversal &&
        std::fabs(d) < g_Configuracion->toleranciaLongitudinal))
    return;
  // Without an existing point file nothing is stored and no message appears.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1 ||
      !ExisteFichero(ruta))
    return;
  // Held while the code is asked for, because the coordinates are copied from Grafico.PuntoMedido
  // only after the box closes.
  PausarConTracking();
  char codigo[257] = "";
  // Cancelling drops the code but not the point, which is stored with an empty one.
  if (!PedirTexto(this, {2, 2, 86}, {2, 9, 107}, codigo, LARGO_CODIGO_REPLANTEO, false))
    codigo[0] = '\0';
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "%ld", numeroPunto_);
  p.x = Grafico.PuntoMedido.X;
  p.y = Grafico.PuntoMedido.Y;
  p.z = Grafico.PuntoMedido.Z;
  std::snprintf(p.codigo, sizeof p.codigo, "%s", codigo);
  // A point that could not be stored (its box shown) keeps its number for the next one.
  if (AnadirPunto(ruta, &p)) ++numeroPunto_;
  ReanudarConTracking();
}

// Chainage and offset are the design values staked out, not the measured ones: chainage 120 and
// offset -4.5 give "PK 120.000 D -4.500" in the default format.
void CDlgReplanteoPkDesplazamiento::RellenarResultado(RegResultado* resultado, const char* codigo) {
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  FormatearMensaje(resultado->comentario, sizeof resultado->comentario, 2, 2, 137, "ff",
                   "PK %0.3lf D %0.3lf", Grafico.PkActual, desplazamiento_);
}
