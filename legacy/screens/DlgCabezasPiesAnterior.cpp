// The older tops and toes screen: template resources/dialogos/CabezasPiesAnterior.rc.
#include "legacy/screens/DlgCabezasPiesAnterior.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "alignment/CalculosPk.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/CabezasPiesAnterior.h"
#include "tools/DlgIntroducirValor.h"

namespace {

constexpr int BMP_GRABAR = 306, BMP_MEDIR = 449, BMP_MEDIR_REMOTO = 261, BMP_COORDENADAS = 428,
              BMP_CONFIG = 302;

// Counts failed remote cycles. It lives at file level, so its count outlasts a closed screen; a
// valid reading resets it, and ReiniciarContadores does so on request.
CContadorCiclos g_FallosCabezasPies(5);

// Catalogue positions of the messages for the ways in which loading the road data can fail;
// CargarDatosProyecto hands them to its three load steps.
const RegMensajesCargaSeccion MENSAJES_CARGA{
    .ejeIlegible = {2, 7, 45},
    .sinTransversales = {2, 8, 50},
    .primeroIlegible = {2, 7, 28},
    .segundoIlegible = {2, 7, 47},
    .soloSegundoIlegible = {2, 7, 46},
    .rasanteBusqueda = {2, 7, 49},
    .rasanteIlegible = {2, 7, 50},
};

}  // namespace

void CDlgCabezasPiesAnterior::ReiniciarContadores() {
  g_FallosCabezasPies.Reiniciar();
}

CDlgCabezasPiesAnterior::CDlgCabezasPiesAnterior(CWnd* padre)
    : CDlgSeccionAnterior(IDD_CABEZAS_PIES_ANTERIOR, padre,
                          RegControlesMedicion{.medir = IDC_CPA_MEDIR,
                                               .grabar = IDC_CPA_GRABAR,
                                               .coordenadas = IDC_CPA_COORDENADAS,
                                               .config = IDC_CPA_CONFIG}) {
  // Undefined rather than zero, so that the origin is not taken for a real section end before
  // CalcularExtremosSeccion has run.
  extremoDerecho_ = extremoIzquierdo_ = extremoLado_ = PuntoSinDefinir();
}

// ---------------------------------------------------------------------------
// Opening

BOOL CDlgCabezasPiesAnterior::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  // The chainage is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_CPA_PK});
  PrepararMedicion(false);
  for (int id : {IDC_CPA_LINEA1, IDC_CPA_LINEA2, IDC_CPA_LINEA3}) PonerFuente(id);
  // On failure the base's OnCancel is called directly. This class's own OnCancel leads to OnOK,
  // which would store the fine mode before LeerModoFinoConfiguracion has read it.
  if (!CargarDatosProyecto()) {
    EmpezarCierre();
    CDlgBaseLectura::OnCancel();
    return FALSE;
  }
  SetWindowText(ObtenerMensaje(2, 2, 43));
  const struct {
    int id, indice;
  } etiquetas[] = {{IDC_CPA_ETIQUETA_AZ_IZQUIERDO, 148},
                   {IDC_CPA_ETIQUETA_AZ_DERECHO, 149},
                   {IDC_CPA_ETIQUETA_D_DERECHO, 150},
                   {IDC_CPA_ETIQUETA_D_IZQUIERDO, 151},
                   {IDC_CPA_ETIQUETA_Z_IZQUIERDO, 152},
                   {IDC_CPA_ETIQUETA_Z_DERECHO, 153},
                   {IDC_CPA_MODO_FINO, 72}};
  for (const auto& e : etiquetas) Texto(e.id, ObtenerMensaje(2, 9, e.indice));
  Texto(IDC_CPA_ETIQUETA_PK, ObtenerMensaje(1, 4, 50));
  // The pole-height label: the catalogue's (2,9,147) names the measurement elsewhere.
  Texto(IDC_CPA_ETIQUETA_JALON, "J.");
  LeerModoFinoConfiguracion();
  GetDlgItem(IDC_CPA_MODO_FINO)->EnableWindow(EquipoTieneAltaPrecision() ? TRUE : FALSE);
  // The remote cycle is installed after the project data has loaded, because each reading handed
  // to CicloRemoto computes and draws with the axis, sections and grade.
  if (Remoto()) {
    InstalarCicloRemoto();
  } else if (EquipoTieneConfEquipo()) {
    Mostrar(IDC_CPA_MODO_FINO, false);
  }
  MostrarEstacion();
  UpdateData(FALSE);
  return TRUE;
}

int CDlgCabezasPiesAnterior::CargarDatosProyecto() {
  // Each step stops the opening if it fails; the section ends and the drawing further down need
  // all three loaded.
  if (!CargarEje(MENSAJES_CARGA.ejeIlegible)) return 0;
  if (!CargarTransversales(MENSAJES_CARGA)) return 0;
  if (!CargarRasante(MENSAJES_CARGA.rasanteBusqueda, MENSAJES_CARGA.rasanteIlegible)) return 0;
  CargarBoton(botonGrabar_, IDC_CPA_GRABAR, BMP_GRABAR);
  CargarBoton(botonMedir_, IDC_CPA_MEDIR, Remoto() ? BMP_MEDIR_REMOTO : BMP_MEDIR);
  CargarBoton(botonCoordenadas_, IDC_CPA_COORDENADAS, BMP_COORDENADAS);
  CargarBoton(botonConfig_, IDC_CPA_CONFIG, BMP_CONFIG);
  LlenarAlturasJalon();
  CalcularExtremosSeccion(pkActual);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", pkActual);
  Texto(IDC_CPA_PK, texto);
  // Takes both tolerances from one copy of the configuration. Calcular uses them later for the
  // guide text, so a change of settings while the screen is open does not reach it.
  const RegConfiguracion configuracion = g_Configuracion.Copia();
  toleranciaTransversal_ = configuracion.toleranciaTransversal;
  toleranciaLongitudinal_ = configuracion.toleranciaLongitudinal;
  DibujarSeccion(pkActual);
  return 1;
}

// For each side, finds the outermost vertex of the section at pk, places its offset on the axis to
// get plan coordinates, and works out azimuth and distance from the station. The sides are
// independent: one may fail with its own message while the other is filled in, and the result is 1
// either way.
int CDlgCabezasPiesAnterior::CalcularExtremosSeccion(double pk) {
  const struct {
    int lado;
    RegPunto3D* extremo;
    int idAzimut, idDistancia, idCota;
    RegMensajeCatalogo sinExtremo, sinPunto;
  } lados[] = {{0,
                &extremoIzquierdo_,
                IDC_CPA_AZ_IZQUIERDO,
                IDC_CPA_D_IZQUIERDO,
                IDC_CPA_Z_IZQUIERDO,
                {2, 7, 54},
                {2, 8, 69}},
               {1,
                &extremoDerecho_,
                IDC_CPA_AZ_DERECHO,
                IDC_CPA_D_DERECHO,
                IDC_CPA_Z_DERECHO,
                {2, 8, 70},
                {2, 7, 55}}};
  for (const auto& l : lados) {
    int indice = -1;
    RegPunto3D enPlanta{};
    bool hecho = false;
    if (!Diseno().BuscarPuntoExtremo(&indice, pk, l.lado) || indice < 0) {
      MostrarMensajeError(TextoMensaje(l.sinExtremo));
    } else {
      const RegPuntoTransversal* v = Diseno().vertices.ObtenerElemento(indice);
      double azimut, radio;
      if (!CalcularPuntoEnPk(NumRegistrosEje(), Eje(), pk, v->desplazamiento, &enPlanta, &azimut,
                             &radio)) {
        MostrarMensajeError(TextoMensaje(l.sinPunto));
      } else {
        // The axis calculation is used for the plan position; the height is that of the section
        // vertex.
        enPlanta.Z = v->cota;
        hecho = true;
      }
    }
    if (!hecho) {
      // Dashes replace the values of the section shown before, and the end becomes undefined, so
      // nothing of the old section remains for this side.
      for (int id : {l.idAzimut, l.idDistancia, l.idCota}) Texto(id, "-");
      *l.extremo = PuntoSinDefinir();
      continue;
    }
    double direccion, distancia;
    CalcularAzimutDistancia(&direccion, &distancia, g_CoordenadasEstacion, enPlanta, g_FactorEscala,
                            g_CorreccionOrientacion);
    // The direction is converted to the user's angular unit for display alone; the stored end
    // holds coordinates.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.4lf",
                  ConvertirAnguloDesdeGon(g_UnidadAngular, direccion));
    Texto(l.idAzimut, texto);
    Valor(l.idDistancia, distancia);
    Valor(l.idCota, enPlanta.Z);
    *l.extremo = enPlanta;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Commands

BOOL CDlgCabezasPiesAnterior::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CPA_MEDIR:
        OnMedir();
        return TRUE;
      case IDC_CPA_GRABAR:
        OnGrabar();
        return TRUE;
      case IDC_CPA_COORDENADAS:
        OnCoordenadas();
        return TRUE;
      case IDC_CPA_ANTERIOR:
        CambiarSeccion(false);
        return TRUE;
      case IDC_CPA_SIGUIENTE:
        CambiarSeccion(true);
        return TRUE;
      case IDC_CPA_MODO_FINO:
        CambiarModoFino();
        return TRUE;
      case IDC_CPA_CONFIG:
        ConfigurarEquipo(false);
        return TRUE;
      default:
        break;
    }
  }
  return CDlgSeccionAnterior::OnCommand(wParam, lParam);
}

void CDlgCabezasPiesAnterior::CambiarSeccion(bool siguiente) {
  UpdateData(TRUE);
  CString texto;
  GetDlgItem(IDC_CPA_PK)->GetWindowText(texto);
  // Steps from the chainage in the field, not from pkActual, so the user can type 1250 and go to
  // the section after or before it. Text that is not a number counts as 0.
  const double desde = std::atof(texto.GetString());
  double nuevo;
  char corto[256] = "", largo[256] = "";
  int hay = siguiente ? Diseno().PkSiguienteConMensaje(desde, &nuevo, corto, largo)
                      : Diseno().PkAnteriorConMensaje(desde, &nuevo, corto, largo);
  // At the last (first) section the road model answers that section itself: there is no
  // next (previous) one, and the measured point stays.
  if (hay && std::fabs(nuevo - desde) < TOLERANCIA_TRANSVERSAL) {
    std::snprintf(largo, sizeof largo, "%s", ObtenerMensaje(2, 9, siguiente ? 233 : 231));
    hay = 0;
  }
  if (!hay) {
    MostrarMensajeError(largo);
    return;
  }
  CalcularExtremosSeccion(nuevo);
  char pk[64];
  std::snprintf(pk, sizeof pk, "%0.3lf", nuevo);
  Texto(IDC_CPA_PK, pk);
  // Changed after the refusals above have returned, so a failed step leaves the screen on its
  // present section.
  pkActual = nuevo;
  const std::string vacias[3];
  Lineas(vacias);
  UpdateData(FALSE);
  // The point belonged to the section just left. It must be cleared before the drawing, which
  // would otherwise mark it, and OnGrabar then refuses until there is a new measurement.
  puntoMedido_ = PuntoSinDefinir();
  DibujarSeccion(pkActual);
}

void CDlgCabezasPiesAnterior::TeclaCaptura() {
  OnMedir();
}

void CDlgCabezasPiesAnterior::OnMedir() {
  // In remote mode the button starts a prism search and measures nothing itself; the readings
  // arrive through CicloRemoto.
  if (Remoto()) {
    BuscarPrismaRemoto();
    return;
  }
  UpdateData(TRUE);
  // Without a usable pole height the method stops here, before the instrument is asked to measure.
  if (!LeerAlturaJalon({2, 7, 44})) return;
  double d, hz, v;
  if (MedirCompleto(&d, &hz, &v, modoFino_, false)) {
    ProcesarMedida(d, hz, v);
  } else {
    DibujarSeccion(pkActual);
  }
}

void CDlgCabezasPiesAnterior::CicloRemoto(const RegLecturaInstantanea& lectura) {
  // A cycle may still be delivered after closing has begun; it must not touch the controls then.
  if (Cerrando()) return;
  // Uses the silent read because cycles repeat: the reason goes to the reading line, with one text
  // for an empty height and another for an unusable one.
  if (!LeerAlturaJalonSilencioso()) {
    MostrarEnLectura(AlturaJalonVacia() ? ObtenerMensaje(2, 7, 44) : ObtenerMensaje(2, 9, 20));
    return;
  }
  if (lectura.valida) {
    std::string textos[3];
    // The strings are still empty here, so this wipes the previous result before the new one is
    // computed.
    Lineas(textos);
    ProcesarMedidaRC(lectura.distancia, lectura.anguloH, lectura.anguloV, textos);
    // Closing may have begun during the computation, so this is checked again before the lines are
    // written.
    if (Cerrando()) return;
    Lineas(textos);
    g_FallosCabezasPies.Reiniciar();
  } else if (g_FallosCabezasPies.AnotarFallo()) {
    puntoMedido_ = PuntoSinDefinir();
  }
}

void CDlgCabezasPiesAnterior::Lineas(const std::string textos[3]) {
  Texto(IDC_CPA_LINEA1, textos[0].c_str());
  Texto(IDC_CPA_LINEA2, textos[1].c_str());
  Texto(IDC_CPA_LINEA3, textos[2].c_str());
}

// ---------------------------------------------------------------------------
// The computation

CDlgCabezasPiesAnterior::Calculo CDlgCabezasPiesAnterior::Calcular(double distancia, double hz,
                                                                   double v, std::string textos[3],
                                                                   std::string* mensajeBorde,
                                                                   std::string* cortoBorde) {
  // Shared by the button and the remote cycle, which differ in how they report. It writes to no
  // control and returns how far it got. With the lines cleared first, an early exit leaves text
  // just in those reached: CALCULO_SIN_BORDE comes back with chainage and offset in the first and
  // the other two empty.
  for (int i = 0; i < 3; ++i) textos[i].clear();
  RegPunto3D medido{};
  if (!RadiarMedida(&medido, distancia, hz, v)) return CALCULO_SIN_PUNTO;
  // If no point could be computed, the previous one is kept. From here on the new one stays, even
  // when a later step gives up.
  puntoMedido_ = medido;
  if (!PkDesplazamiento(puntoMedido_, &pkMedido_, &desplazamientoMedido_)) return CALCULO_SIN_PK;
  textos[0] = FormatearPkDesplazamiento(pkMedido_, desplazamientoMedido_);
  const int lado = LadoDesplazamiento(desplazamientoMedido_);
  // 0 is the left side and 1 the right; a negative value means the point is on the axis, where
  // there is no side whose edge and slope could be looked up.
  if (lado < 0) return CALCULO_EN_EJE;
  ladoMedido_ = lado;
  // This end belongs to the section at pkActual, whereas the edge and slope below are looked up at
  // the measured chainage. OnGrabar passes it on with the point.
  extremoLado_ = lado == 0 ? extremoIzquierdo_ : extremoDerecho_;
  // The edge where the slope starts on the measured side.
  double altura, cotaBorde, desplazamientoBorde;
  int interpolado = 0;
  char corto[256] = "", largo[256] = "";
  if (!Diseno().BordeEnPk(&altura, &cotaBorde, &desplazamientoBorde, pkMedido_, lado, &interpolado,
                          corto, largo)) {
    *mensajeBorde = largo;
    *cortoBorde = corto;
    return CALCULO_SIN_BORDE;
  }
  double talud = 0.0;
  // A missing slope is not an error: taludDefinido tells the next call so, and the default cut and
  // fill slopes go with it. The design slope is divided by 100 and the defaults are not, so 150
  // from the design is passed as 1.5.
  const int taludDefinido = Diseno().TaludEnPk(&talud, pkMedido_, lado, &interpolado, corto, largo);
  RegPuntoCaptacion captacion;
  CalcularPuntoCaptacion(desplazamientoBorde, cotaBorde, lado, puntoMedido_.Z, taludDefinido,
                         talud / 100.0, taludDesmonte, taludTerraplen, &captacion);
  // Kept for DibujarSeccion, which needs the slope on the measured side when it was a default one.
  taludUsado_ = captacion.talud;
  taludPorDefecto_ = captacion.porDefecto;
  // When there is no catch point, a message takes the place of the guide and the calculation still
  // goes on, so the height line below is filled either way.
  textos[1] = captacion.hayPunto
                  ? FormatearGuiaReplanteo(g_CoordenadasEstacion, puntoMedido_, Eje(),
                                           NumRegistrosEje(), pkMedido_, pkActual,
                                           desplazamientoMedido_, captacion.desplazamiento,
                                           toleranciaLongitudinal_, toleranciaTransversal_)
                  : std::string(ObtenerMensaje(2, 9, 156));
  // The height difference is taken to the slope edge, labelled "(A.)", unless a reference code is
  // in use and its height is found. If that search fails, edge and label stay as they are.
  double referencia = cotaBorde;
  std::string etiqueta = "(A.)";
  if (usarCodigoReferencia && !codigoReferencia.empty()) {
    const char* codigo = codigoReferencia.c_str();
    // The codes "0" and "Eje", in upper or lower case, stand for the axis and are searched with
    // side 2; other codes are searched on the measured side.
    const int ladoCodigo =
        (strcasecmp(codigo, "0") == 0 || strcasecmp(codigo, "Eje") == 0) ? 2 : lado;
    double cota;
    if (CotaReferenciaCodigo(pkMedido_, codigo, ladoCodigo, &cota)) {
      referencia = cota;
      etiqueta = "(" + codigoReferencia + ")";
    }
  }
  textos[2] = FormatearEtiquetaValorDz(puntoMedido_.Z, referencia, etiqueta.c_str());
  return CALCULO_HECHO;
}

void CDlgCabezasPiesAnterior::ProcesarMedida(double distancia, double hz, double v) {
  std::string textos[3], borde, corto;
  // Blanks the three lines before computing, so that an early exit does not leave the last
  // measurement's texts beside the new error.
  Lineas(textos);
  switch (Calcular(distancia, hz, v, textos, &borde, &corto)) {
    case CALCULO_SIN_PUNTO:
      DibujarSeccion(pkActual);
      return;
    case CALCULO_SIN_PK:
      MostrarMensajeError(ObtenerMensaje(2, 7, 33));
      DibujarSeccion(pkActual);
      return;
    case CALCULO_EN_EJE:
      Texto(IDC_CPA_LINEA1, textos[0].c_str());
      MostrarMensajeError(ObtenerMensaje(2, 7, 34));
      DibujarSeccion(pkActual);
      return;
    case CALCULO_SIN_BORDE:
      Texto(IDC_CPA_LINEA1, textos[0].c_str());
      MostrarMensajeError(borde.c_str());
      DibujarSeccion(pkActual);
      return;
    case CALCULO_HECHO:
      break;
  }
  Lineas(textos);
  // A complete result is drawn at its own chainage, where edge and slope were taken; the exits
  // above draw the section at pkActual.
  DibujarSeccion(pkMedido_);
  UpdateData(FALSE);
}

// Counterpart of ProcesarMedida for remote cycles: it fills textos and leaves writing them to
// CicloRemoto, which first checks that the screen is not closing.
void CDlgCabezasPiesAnterior::ProcesarMedidaRC(double distancia, double hz, double v,
                                               std::string textos[3]) {
  std::string borde, corto;
  switch (Calcular(distancia, hz, v, textos, &borde, &corto)) {
    case CALCULO_SIN_PUNTO:
      DibujarSeccion(pkActual);
      return;
    case CALCULO_SIN_PK:
      textos[0] = ObtenerMensaje(2, 7, 99);
      DibujarSeccion(pkActual);
      return;
    case CALCULO_EN_EJE:
      MostrarEnLectura(ObtenerMensaje(2, 8, 1));
      DibujarSeccion(pkActual);
      return;
    case CALCULO_SIN_BORDE:
      // No box from a remote cycle: the reason goes to the reading line.
      MostrarEnLectura(corto.c_str());
      DibujarSeccion(pkActual);
      return;
    case CALCULO_HECHO:
      break;
  }
  DibujarSeccion(pkMedido_);
}

// ---------------------------------------------------------------------------
// Storing

void CDlgCabezasPiesAnterior::OnGrabar() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    return;
  }
  // Stored as the name when pedirNombre is off and the user is not asked for one.
  char nombre[TAM_TEXTO_VALOR] = "-";
  if (pedirNombre) PedirNombre(nombre, {2, 9, 107}, {2, 2, 86});
  // The comment carries the chainage of the section being staked out, not the measured one, which
  // may differ slightly from it.
  const std::string comentario = FormatoReales({2, 9, 157}, "f", "P.K. %0.3lf", pkActual);
  GrabarResultado(puntoMedido_, nombre, comentario.c_str(), extremoLado_);
  const std::string vacias[3];
  Lineas(vacias);
  // Moving on also discards the stored point, so it is not stored twice. At the last section there
  // is nowhere to go: a message appears and the point remains.
  CambiarSeccion(true);
}

void CDlgCabezasPiesAnterior::OnCoordenadas() {
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    return;
  }
  UpdateData(TRUE);
  MostrarCoordenadas(puntoMedido_);
}

// ---------------------------------------------------------------------------
// Drawing

int CDlgCabezasPiesAnterior::DibujarSeccion(double pk) {
  if (Cerrando()) return 0;
  // The mark is in the section's own axes, offset first and height second, not in plan
  // coordinates.
  const RegPunto3D marca{desplazamientoMedido_, puntoMedido_.Z, 0};
  RegCambioPerfil cambio;
  // When the slope was a default one, the drawing is told its value and side, so that the profile
  // shown agrees with the computed catch point.
  if (taludPorDefecto_ && PuntoDefinido(puntoMedido_)) {
    cambio.lado = ladoMedido_;
    cambio.talud = taludUsado_;
  }
  return DibujarSeccionEn(pk, PuntoDefinido(puntoMedido_) ? &marca : nullptr, cambio);
}

void CDlgCabezasPiesAnterior::OnPaint() {
  // The object is needed though it is not drawn with: it begins and ends the painting, which
  // validates the window. Without it Windows would keep sending paint messages.
  CPaintDC dc(this);
  DibujarSeccion(PuntoDefinido(puntoMedido_) ? pkMedido_ : pkActual);
}

// ---------------------------------------------------------------------------
// Closing: Cancel closes as OK does. Cycles handed over meanwhile do nothing, and the
// base waits for the reader before the screen goes.

void CDlgCabezasPiesAnterior::OnOK() {
  // Comes first, so that a cycle arriving during the steps below finds Cerrando() true and
  // returns.
  EmpezarCierre();
  GuardarModoFino();
  CDlgBaseLectura::OnOK();
}

void CDlgCabezasPiesAnterior::OnCancel() {
  OnOK();
}
