// The top and toe of slope stake-out screen: template resources/dialogos/ReplanteoCabezasPies.rc.
#include "roadstakeout/DlgReplanteoCabezasPies.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "alignment/CalculosPk.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/ReplanteoCabezasPies.h"
#include "roadstakeout/CabezasPies.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/TablasCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "stakeout/GuiaReplanteo.h"
#include "stakeout/TextosReplanteo.h"
#include "stakeout/TramosSeccion.h"

// Guides the surveyor to the place where a side slope, starting at the section's edge, reaches the
// measured elevation. EstablecerDatos has to run before the screen opens, because loading computes
// the design points of both sides from its chainage. Each reading goes through CalcularCabezaPie,
// whose result is reported in boxes while OnMedir runs and in text lines otherwise. Two chainages
// are kept apart: pkDiseno_ is the one being staked out and changes with the previous and next
// buttons, while pkMedido_ is that of the reading and decides which edge and slope apply.
int CDlgReplanteoCabezasPies::ciclosMalos_ = 0;

namespace {

// The section drawing's layer.
const char* const CAPA_SECCION = "TRA";

// Stands for a side without a design point; AntesDeGrabar refuses to store while
// Grafico.PuntoDiseno holds it.
const RegPunto3D PUNTO_SIN_DEFINIR{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};

// Warnings share the control of the guidance line. The counter's address is that of a static
// member, so the count goes on from one opening to the next.
RegPantallaSeccion PantallaCabezasPies(int* ciclosMalos) {
  RegPantallaSeccion p;
  p.titulo = {2, 2, 43};
  p.idMedir = IDC_RCP_MEDIR;
  p.idGrabar = IDC_RCP_GRABAR;
  p.idEstacion = IDC_RCP_ESTACION;
  p.lineas[0] = IDC_RCP_LINEA_PK;
  p.lineas[1] = IDC_RCP_LINEA_GUIA;
  p.lineas[2] = IDC_RCP_LINEA_COTA;
  p.idAviso = IDC_RCP_LINEA_GUIA;
  p.ciclosMalos = ciclosMalos;
  return p;
}

// The format must take exactly one double: "%0.3lf" with 12.5 gives "12.500".
CString Real(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return CString(texto);
}

}  // namespace

CDlgReplanteoCabezasPies::CDlgReplanteoCabezasPies()
    : CDlgBaseSeccionReplanteo(IDD_REPLANTEO_CABEZAS_PIES, PantallaCabezasPies(&ciclosMalos_),
                               nullptr) {
  // The same mark that CalcularPuntosDiseno writes for a side without a design point.
  for (CString& t : textosLado_) t = "-";
}

void CDlgReplanteoCabezasPies::EstablecerDatos(const RegEntradasCabezasPies& entradas) {
  // The code is closed at its last position, so that later uses as a C string end inside the array
  // whatever the caller filled in.
  entradas_ = entradas;
  entradas_.codigo[LARGO_CODIGO_CABEZAS_PIES] = '\0';
  pkDiseno_ = entradas.pk;
}

// ---- Loading -----------------------------------------------------------------------------

int CDlgReplanteoCabezasPies::CargarTablas() {
  if (!CargarEje(RegMensaje{2, 7, 45})) return 0;
  // Zero sections count as a failure too, since neither the design points nor the slope edge could
  // be found without them.
  if (secciones_.LeerOrdenado(g_RutaTransversalActual) <= 0) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 28));
    return 0;
  }
  char ruta[TAM_RUTA] = "";
  // Negative is an error, positive gives a path whose table must be readable, and zero lets the
  // load go on without a vertical alignment.
  const int r = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto);
  if (r < 0) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 49));
    return 0;
  }
  if (r > 0 && !LeerTablaRasante(&rasante_, ruta)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 50));
    return 0;
  }
  return 1;
}

int CDlgReplanteoCabezasPies::CargarDatos() {
  if (!CargarTablas()) return 0;
  // Reflectorless work measures to the surface itself: the measured point is computed
  // without a target height (CalcularPuntoRadiado obeys the prism flag), and the
  // program's target height stays as the surveyor set it.
  CalcularPuntosDiseno(pkDiseno_);
  // Set after CalcularPuntosDiseno, whose own UpdateData(FALSE) has already run; the one at the
  // end of InicializarControles brings this text to the field.
  textoPk_ = Real("%0.3lf", pkDiseno_);
  toleranciaPk_ = g_Configuracion->toleranciaLongitudinal;
  toleranciaDesplazamiento_ = g_Configuracion->toleranciaTransversal;
  return 1;
}

void CDlgReplanteoCabezasPies::PonerEtiquetas() {
  // Each row pairs a label's control with the three numbers of its catalogue text, so another
  // label needs only another row.
  const struct {
    int id, f, g, i;
  } etiquetas[] = {
      {IDC_RCP_ETIQUETA_PK, 0, 1, 93},           {IDC_RCP_ETIQUETA_AZ_IZQUIERDO, 2, 9, 148},
      {IDC_RCP_ETIQUETA_D_IZQUIERDO, 2, 9, 151}, {IDC_RCP_ETIQUETA_Z_IZQUIERDO, 2, 9, 152},
      {IDC_RCP_ETIQUETA_AZ_DERECHO, 2, 9, 149},  {IDC_RCP_ETIQUETA_D_DERECHO, 2, 9, 150},
      {IDC_RCP_ETIQUETA_Z_DERECHO, 2, 9, 153}};
  for (const auto& e : etiquetas) SetDlgItemText(e.id, ObtenerMensaje(e.f, e.g, e.i));
}

int CDlgReplanteoCabezasPies::InicializarControles() {
  // The chainage is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_RCP_PK});
  if (!CargarDatos()) return 0;
  SetWindowText(ObtenerMensaje(2, 2, 43));
  PonerEtiquetas();
  MostrarDatosEstacion(GetDlgItem(IDC_RCP_ESTACION));
  UpdateData(FALSE);
  return 1;
}

void CDlgReplanteoCabezasPies::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSeccionReplanteo::DoDataExchange(dx);
  DDX_Text(dx, IDC_RCP_PK, textoPk_);
  // The order must match textosLado_: three texts of the left side, then three of the right.
  // CalcularPuntosDiseno writes from lado * 3 on, so the right distance is 1 * 3 + 1 = 4, the
  // fifth id here.
  const int ids[6] = {IDC_RCP_AZ_IZQUIERDO, IDC_RCP_D_IZQUIERDO, IDC_RCP_Z_IZQUIERDO,
                      IDC_RCP_AZ_DERECHO,   IDC_RCP_D_DERECHO,   IDC_RCP_Z_DERECHO};
  for (int i = 0; i < 6; ++i) DDX_Text(dx, ids[i], textosLado_[i]);
}

void CDlgReplanteoCabezasPies::IniciarVistaReplanteo(int /*modo*/) {
  DibujarSeccion(pkDiseno_);
  Mapa.ZoomExtension();
}

// ---- Design points -----------------------------------------------------------------------

void CDlgReplanteoCabezasPies::CalcularPuntosDiseno(double pk) {
  // Each side is worked out on its own: one that fails shows its box and is marked as missing, and
  // the other is still computed.
  const struct {
    int lado;
    RegPunto3D* punto;
    RegMensaje sinExtremo, fueraEje;
  } lados[2] = {{0, &izquierdo_, {2, 7, 54}, {2, 8, 69}}, {1, &derecho_, {2, 8, 70}, {2, 7, 55}}};
  for (const auto& l : lados) {
    CString* textos = &textosLado_[l.lado * 3];
    int indice = -1;
    RegPunto3D p{};
    bool hay = false;
    // A negative index is refused even when the search reports success, because it is used to
    // reach into the vertices.
    if (!secciones_.BuscarPuntoExtremo(&indice, pk, l.lado) || indice < 0) {
      MostrarMensajeError(ObtenerMensaje(l.sinExtremo.f, l.sinExtremo.g, l.sinExtremo.i));
    } else {
      const RegPuntoTransversal* v = secciones_.vertices.ObtenerElemento(indice);
      double azimut = 0, radio = 0;
      if (!CalcularPuntoEnPk(static_cast<int>(eje_.size()), eje_.data(), pk, v->desplazamiento, &p,
                             &azimut, &radio)) {
        MostrarMensajeError(ObtenerMensaje(l.fueraEje.f, l.fueraEje.g, l.fueraEje.i));
      } else {
        // The alignment gives only the plan position at the vertex's offset; the elevation is that
        // of the section's vertex.
        p.Z = v->cota;
        hay = true;
      }
    }
    if (!hay) {
      // Overwriting both the texts and the point keeps those of the previous chainage from being
      // staked out at this one.
      textos[0] = textos[1] = textos[2] = "-";
      *l.punto = PUNTO_SIN_DEFINIR;
      continue;
    }
    double direccion = 0, distancia = 0;
    // Azimuth and distance run from the station to the design point. Only the shown azimuth is
    // converted to the user's angular unit.
    CalcularAzimutDistancia(&direccion, &distancia, g_CoordenadasEstacion, p, g_FactorEscala,
                            g_CorreccionOrientacion);
    textos[0] = Real("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, direccion));
    textos[1] = Real("%0.3lf", distancia);
    textos[2] = Real("%0.3lf", p.Z);
    *l.punto = p;
  }
  // Rewrites every exchanged field, the chainage included, from its member; a caller that changes
  // textoPk_ afterwards has to update the screen again.
  UpdateData(FALSE);
}

// ---- The catch point ---------------------------------------------------------------------

CDlgReplanteoCabezasPies::Calculo CDlgReplanteoCabezasPies::CalcularCabezaPie(
    RegLineasCabezasPies* lineas, char* largo, char* corto) {
  // Counted on entry, so readings that fail below count as well; OnMedir uses the change to tell
  // whether a reading arrived.
  ++calculos_;
  *lineas = RegLineasCabezasPies{};
  // The design point is that of the side of this measurement: none until a side is found.
  Grafico.PuntoDiseno = PUNTO_SIN_DEFINIR;
  const RegPunto3D& medido = Grafico.PuntoMedido;
  double pk = 0.0, desplazamiento = 0.0;
  // The exits leave more behind the later they come: off the alignment all lines are empty, on the
  // axis the chainage line is filled, and without an edge the side and its design point are set
  // too, with the reason in corto and largo.
  if (!PkDesplazamientoMedido(&pk, &desplazamiento)) return CALCULO_FUERA_EJE;
  pkMedido_ = pk;
  desplazamientoMedido_ = desplazamiento;
  FormatearMensaje(lineas->pk, sizeof lineas->pk, 2, 9, 124, "ff", "P.K. %0.3lf  D. %0.3lf",
                   pkMedido_, desplazamientoMedido_);
  const int lado = LadoDeDesplazamiento(desplazamiento);
  if (lado == LADO_EJE) return CALCULO_EN_EJE;
  lado_ = lado;
  // This point belongs to pkDiseno_, whereas the edge below is looked for at pkMedido_; the two
  // chainages differ until the surveyor stands on the section.
  Grafico.PuntoDiseno = lado == LADO_IZQUIERDO ? izquierdo_ : derecho_;
  double o = 0.0, z = 0.0;
  if (!CalcularCotaLadoSeccion(&z, &o, pkMedido_, lado, rasante_.data(),
                               static_cast<int>(rasante_.size()), secciones_, corto, largo))
    return CALCULO_SIN_BORDE;
  double taludSeccion = 0.0;
  int interpolado = 0;
  char c[TAM_TEXTO_TRANSVERSAL], l[TAM_TEXTO_TRANSVERSAL];
  // The section's slope is divided by 100 before the choice, so 150 goes in as 1.5. The slope
  // chosen stays in taludUsado_ and the answer in taludOpcional_, because DibujarSeccion needs
  // both to lengthen the profile.
  const int haySeccion = secciones_.TaludEnPk(&taludSeccion, pkMedido_, lado, &interpolado, c, l);
  taludOpcional_ =
      ElegirTaludCabezaPie(medido.Z, z, haySeccion, taludSeccion / 100.0, entradas_.taludDesmonte,
                           entradas_.taludTerraplen, &taludUsado_);
  RegPunto3D corte{};
  // Starts at the edge (o, z) and looks for the offset where the slope has the measured elevation.
  // When there is none, the guidance line says so and the calculation still counts as done, so the
  // elevation line is shown and the reading can be stored.
  if (CortarTaludConCota(lado, o, z, taludUsado_, medido.Z, &corte)) {
    desplazamientoDiseno_ = corte.X;
    int pkOk = 0, desplazamientoOk = 0;
    FormatearGuiaReplanteo(lineas->guia, g_CoordenadasEstacion, medido, eje_.data(),
                           static_cast<int>(eje_.size()), pkMedido_, pkDiseno_,
                           desplazamientoMedido_, desplazamientoDiseno_, toleranciaPk_,
                           toleranciaDesplazamiento_, &pkOk, &desplazamientoOk);
  } else {
    desplazamientoDiseno_ = SIN_VALOR_REPLANTEO;
    std::snprintf(lineas->guia, sizeof lineas->guia, "%s", ObtenerMensaje(2, 9, 156));
  }
  LineaCota(lineas->cota, z);
  return CALCULO_HECHO;
}

void CDlgReplanteoCabezasPies::LineaCota(char* texto, double cotaBorde) {
  const double z = Grafico.PuntoMedido.Z;
  // A reference code is used only when that mode is chosen and the code is not empty. If its
  // elevation cannot be computed, control falls through to the edge's elevation.
  if (entradas_.modoReferencia == REFERENCIA_CODIGO && entradas_.codigo[0]) {
    const char* codigo = entradas_.codigo;
    // The axis is on both sides: its code is looked for on either.
    const int lado = strcasecmp(codigo, "0") == 0 || strcasecmp(codigo, "Eje") == 0 ? 2 : lado_;
    RegDatosCotaReferencia d;
    d.transversales = &secciones_;
    d.fuente = SECCIONES_TRANSVERSALES;
    d.rasante = rasante_.data();
    d.numRasante = static_cast<int>(rasante_.size());
    char corto[TAM_TEXTO_TRANSVERSAL], largo[TAM_TEXTO_TRANSVERSAL];
    double referencia = 0.0;
    if (CalcularCotaReferenciaCodigo(&referencia, corto, largo, 0.0, pkMedido_,
                                     desplazamientoMedido_, codigo, lado, d)) {
      // Room for the code, two parentheses and the terminator: a code of 4 characters takes 4 + 2
      // + 1 = 7.
      char prefijo[LARGO_CODIGO_CABEZAS_PIES + 3];
      std::snprintf(prefijo, sizeof prefijo, "(%s)", codigo);
      FormatearEtiquetaValorDz(texto, z, referencia, prefijo);
      return;
    }
  }
  FormatearEtiquetaValorDz(texto, z, cotaBorde, "(A.)");
}

void CDlgReplanteoCabezasPies::MostrarLineas(const RegLineasCabezasPies& lineas) {
  SetDlgItemText(IDC_RCP_LINEA_PK, lineas.pk);
  SetDlgItemText(IDC_RCP_LINEA_GUIA, lineas.guia);
  SetDlgItemText(IDC_RCP_LINEA_COTA, lineas.cota);
}

void CDlgReplanteoCabezasPies::CalcularGuia() {
  // True only during OnMedir, when the surveyor has pressed the button and a box can be answered.
  if (midiendo_) {
    CalcularCabezaPieMedida();
  } else {
    CalcularCabezaPieLectura();
  }
}

void CDlgReplanteoCabezasPies::CalcularCabezaPieMedida() {
  VaciarLineas();
  RegLineasCabezasPies lineas;
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  const Calculo r = CalcularCabezaPie(&lineas, largo, corto);
  if (r != CALCULO_HECHO) {
    // The lines were emptied above, so on a failure only the chainage appears, and off the
    // alignment not even that.
    if (r != CALCULO_FUERA_EJE) SetDlgItemText(IDC_RCP_LINEA_PK, lineas.pk);
    if (r == CALCULO_FUERA_EJE) MostrarMensajeError(ObtenerMensaje(2, 7, 33));
    if (r == CALCULO_EN_EJE) MostrarMensajeError(ObtenerMensaje(2, 7, 34));
    if (r == CALCULO_SIN_BORDE) MostrarMensajeError(largo);
    // Without a usable result the drawing goes back to the section being staked out; a good one
    // shows the section at the reading.
    DibujarSeccion(pkDiseno_);
    return;
  }
  MostrarLineas(lineas);
  UpdateData(FALSE);
  DibujarSeccion(pkMedido_);
}

void CDlgReplanteoCabezasPies::CalcularCabezaPieLectura() {
  // A reading of the reader's step: no box may stop the work; each failure is a text line.
  RegLineasCabezasPies lineas;
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  const Calculo r = CalcularCabezaPie(&lineas, largo, corto);
  // Each failure goes into the line it concerns: the chainage line off the alignment, the guidance
  // line on the axis or without an edge.
  if (r == CALCULO_FUERA_EJE)
    std::snprintf(lineas.pk, sizeof lineas.pk, "%s", ObtenerMensaje(2, 7, 99));
  if (r == CALCULO_EN_EJE)
    std::snprintf(lineas.guia, sizeof lineas.guia, "%s", ObtenerMensaje(2, 8, 1));
  if (r == CALCULO_SIN_BORDE) std::snprintf(lineas.guia, sizeof lineas.guia, "%s", corto);
  // All three lines are written, empty ones included, so nothing of the previous reading stays on
  // the screen.
  MostrarLineas(lineas);
  if (r != CALCULO_HECHO) {
    DibujarSeccion(pkDiseno_);
    return;
  }
  // A usable reading may be stored whatever its guidance says.
  GetDlgItem(IDC_RCP_GRABAR)->EnableWindow(TRUE);
  DibujarSeccion(pkMedido_);
}

void CDlgReplanteoCabezasPies::OnMedir() {
  // The base measures (the remote-control prism search in remote-control mode) and hands
  // the reading to CalcularGuia; a failed reading draws the design section again.
  const int antes = calculos_;
  // Has to be set around the base's call and cleared after it; left on, later readings of the
  // reader's step would open boxes.
  midiendo_ = true;
  CDlgBaseSeccionReplanteo::OnMedir();
  midiendo_ = false;
  // An unchanged count means that no reading reached CalcularGuia. It is not taken as a failure
  // when EquipoSoportaRC2 or EstaOcupado answers yes.
  if (!EquipoSoportaRC2() && calculos_ == antes && !EstaOcupado()) DibujarSeccion(pkDiseno_);
}

void CDlgReplanteoCabezasPies::BorrarMedido() {
  // Takes the lines away with the point, so that no guidance is shown for a reading that can no
  // longer be stored.
  BorrarPuntoMedido();
  VaciarLineas();
}

// ---- Sections ------------------------------------------------------------------------------

void CDlgReplanteoCabezasPies::CambiarPk(bool siguiente) {
  // The step starts from the number in the field, so a typed chainage moves the start of the
  // search.
  UpdateData(TRUE);
  double desde = pkDiseno_;
  LeerNumeroDecimal(textoPk_, &desde);
  double nuevo = 0.0;
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  int hay = siguiente ? secciones_.PkSiguienteConMensaje(desde, &nuevo, corto, largo)
                      : secciones_.PkAnteriorConMensaje(desde, &nuevo, corto, largo);
  // At the last (first) section the road model answers that section itself: there is no
  // next (previous) one.
  if (hay && std::fabs(nuevo - desde) < TOLERANCIA_TRANSVERSAL) {
    std::snprintf(largo, sizeof largo, "%s", ObtenerMensaje(2, 9, siguiente ? 233 : 231));
    hay = 0;
  }
  // Nothing has been replaced yet: the design chainage, its points and the reading all stay as
  // they were.
  if (!hay) {
    MostrarMensajeError(largo);
    return;
  }
  CalcularPuntosDiseno(nuevo);
  textoPk_ = Real("%0.3lf", nuevo);
  pkDiseno_ = nuevo;
  // Comes before the drawing, which would otherwise put the old reading into the new section.
  BorrarMedido();
  UpdateData(FALSE);
  DibujarSeccion(pkDiseno_);
  Mapa.ZoomExtension();
}

void CDlgReplanteoCabezasPies::OnPkAnterior() {
  CambiarPk(false);
}

void CDlgReplanteoCabezasPies::OnPkSiguiente() {
  CambiarPk(true);
}

BOOL CDlgReplanteoCabezasPies::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu commands also arrive with a zero high word, the value of BN_CLICKED; a non-null lParam
  // shows that a control sent the message.
  if (HIWORD(wParam) == BN_CLICKED && lParam) {
    if (LOWORD(wParam) == IDC_RCP_PK_ANTERIOR) {
      OnPkAnterior();
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_RCP_PK_SIGUIENTE) {
      OnPkSiguiente();
      return TRUE;
    }
  }
  return CDlgBaseSeccionReplanteo::OnCommand(wParam, lParam);
}

// ---- Storing -----------------------------------------------------------------------------

int CDlgReplanteoCabezasPies::AntesDeGrabar() {
  // A result needs both points: a reading off the alignment, on the axis or on a side
  // without a design point has nothing to be compared with.
  if (!PuntoReplanteoDefinido(Grafico.PuntoMedido) ||
      !PuntoReplanteoDefinido(Grafico.PuntoDiseno)) {
    MostrarAviso(ObtenerMensaje(2, 8, 29));
    return 0;
  }
  return 1;
}

void CDlgReplanteoCabezasPies::RellenarResultado(RegResultado* resultado, const char* codigo) {
  // The comment gives pkDiseno_, the chainage of the design point, and not the one measured.
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  FormatearMensaje(resultado->comentario, sizeof resultado->comentario, 2, 9, 157, "f",
                   "P.K. %0.3lf", pkDiseno_);
}

void CDlgReplanteoCabezasPies::DespuesDeGrabar() {
  // The stored reading is spent, also at the last section where ">" cannot step.
  BorrarMedido();
  // Moves on to the next section by itself; at the last one the surveyor gets the message box of
  // CambiarPk.
  OnPkSiguiente();
}

// ---- Drawing -----------------------------------------------------------------------------

void CDlgReplanteoCabezasPies::DibujarSeccion(double pk) {
  // Removed before the search, so that a chainage without a section does not keep the old one in
  // the layer.
  Mapa.EliminarCapa(CAPA_SECCION);
  CVectorBloques<double> lista(64), listaCotas(64);
  if (!secciones_.ObtenerPerfilSeccionCercana(lista, listaCotas, pk)) return;
  const int n = lista.ObtenerNumElementos();
  if (n < 1) return;
  std::vector<double> o(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n));
  double suma = 0.0;
  for (int i = 0; i < n; ++i) {
    o[i] = *lista.ObtenerElemento(i);
    z[i] = *listaCotas.ObtenerElemento(i);
    suma += z[i];
  }
  const double media = suma / n;
  // Works on the arrays in place, so it must come before the profile is built from them. The mean
  // is taken earlier and stays that of the section's own elevations.
  if (taludOpcional_) ExtenderTramoTaludOpcional(o.data(), z.data(), n, lado_, taludUsado_);
  perfil_.clear();
  for (int i = 0; i < n; ++i) perfil_.push_back(RegPunto3D{o[i], z[i], 0.0});
  // n points give n - 1 segments; a section of a single point draws none, only the axis.
  for (int i = 0; i + 1 < n; ++i) {
    auto* s = new CSegmentoMapa(perfil_[i], perfil_[i + 1]);
    s->FijarColor(RGB(0, 0, 255));
    s->FijarGrosor(2);
    Mapa.AnadirEntidad(CAPA_SECCION, s);
  }
  // The axis is a vertical line at offset 0, centred on the mean elevation and as high as the last
  // offset is far: with a last offset of 12 and a mean of 100 it runs from 94 to 106.
  const double largo = std::fabs(o[n - 1]);
  auto* eje = new CSegmentoMapa(RegPunto3D{0.0, media - largo / 2, 0.0},
                                RegPunto3D{0.0, media + largo / 2, 0.0});
  eje->FijarColor(RGB(0, 0, 0));
  eje->FijarGrosor(2);
  Mapa.AnadirEntidad(CAPA_SECCION, eje);
  if (PuntoReplanteoDefinido(Grafico.PuntoMedido)) {
    auto* medido = new CPuntoTopograficoMapa(
        RegPunto3D{desplazamientoMedido_, Grafico.PuntoMedido.Z, 0.0}, "Medido", "");
    medido->FijarTipoSimbolo(3);
    medido->FijarTamano(8);
    Mapa.AnadirEntidad(CAPA_SECCION, medido);
  }
  Mapa.Regenerar();
}
