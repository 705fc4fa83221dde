// The graphic view of the point readings: the project's plan in the full-screen map view,
// with a bar to measure from it; every point stored from the view appears on the plan with
// the segments of the code lines it joined.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "collection/DlgLecturaPuntos.h"
#include "collection/EntradasTomaDatos.h"
#include "collection/LineasCodigoVista.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "planview/CapasCodigo.h"
#include "planview/mapa/DlgCapas.h"
#include "planview/mapa/DlgPropiedades.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/VistaMapa.h"
#include "project/BaseCodigos.h"
#include "project/CodigosPunto.h"
#include "project/Proyecto.h"
#include "resources/dialogos/LecturaPuntos.h"
#include "tools/DlgCodigos.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// The buttons of the view's bar that belong to the point readings (the zooms and the
// follow toggle are the map view's own, BarraComandosMapa.h).
constexpr int BMP_VISTA_CODIGO = 508, BMP_VISTA_CODIGO_PULSADO = 509;
constexpr int BMP_VISTA_NUMERO = 216, BMP_VISTA_ALTURA = 195, BMP_VISTA_MEDIR = 589;

// The items of the project drawing behind the view, in this order.
constexpr int kElementosDibujo[] = {11, 8, 6, 3, 17, 18, 0, 1};
// The configured port of the radio whose channel the instrument's port shares.
constexpr int PUERTO_RADIO_FC200 = 3;

// The project's code database, or the program's own; without either the plan shows the
// points without their lines (no box: every measurement from the view reads it).
int LeerCodigosProyecto(CVectorBloques<RegCodigo>* codigos) {
  char ruta[TAM_RUTA + 16] = "";
  // Any answer other than 1 counts as no database in the project, and the path is then replaced by
  // lrm.bdc in the language folder.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASE_CODIGOS, g_RutaProyecto) != 1) {
    std::snprintf(ruta, sizeof ruta, "%slrm.bdc", g_CarpetaMslIdioma);
  }
  if (!ExisteFichero(ruta)) return 0;
  int cuenta = 0;
  return LeerBaseCodigos(&cuenta, codigos, ruta) > 0 ? 1 : 0;
}

// The view's callbacks carry an untyped pointer; the cast holds because the registrations here
// pass the CDlgLecturaPuntos itself.
CDlgLecturaPuntos* Pantalla(void* dato) { return static_cast<CDlgLecturaPuntos*>(dato); }

}  // namespace

// Opens the view modally with the background reading paused. The code layers and the current code
// are prepared first, because IniciarVista and the later measurements use them; on return the port
// and the reading are restored in the reverse order.
void CDlgLecturaPuntos::MostrarGrafico() {
  PausarLectura();
  // Decided once and kept, so the port is reopened exactly when it was closed here, even if the
  // configuration changes while the view is open.
  const bool cerrarPuerto =
      g_Configuracion->puerto == PUERTO_RADIO_FC200 && EquipoTieneActivaRadioFC200();
  if (cerrarPuerto) CerrarPuertoEquipo();
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<RegCodigo> codigos(128);
  // The layers are rebuilt only when both the points and the codes load; otherwise the ones from
  // before stay untouched.
  if (ficheroPuntos_[0] && LeerListaPuntos(&puntos, ficheroPuntos_) &&
      LeerCodigosProyecto(&codigos)) {
    // Each layer releases what it holds before the list drops its elements.
    for (int i = 0; i < capasCodigo_.ObtenerNumElementos(); ++i) {
      capasCodigo_.ObtenerElementoExistente(i)->Liberar();
    }
    capasCodigo_.EliminarTodos();
    ConstruirCapasLineasPorCodigo(codigos, &puntos, &capasCodigo_, false);
  }
  // The code comes from the code control when there is one, else from the plain edit field. Blank
  // text in either keeps the previous codigoActual_.
  if (controlCodigo_) {
    char codigo[257];
    std::snprintf(codigo, sizeof codigo, "%s",
                  static_cast<const char*>(controlCodigo_->NormalizarTexto()));
    QuitarBlancosFinales(codigo);
    if (codigo[0]) std::snprintf(codigoActual_, sizeof codigoActual_, "%s", codigo);
  } else {
    char codigo[257] = "";
    GetDlgItemText(IDC_LP_CODIGO, codigo, sizeof codigo);
    QuitarBlancosFinales(codigo);
    if (codigo[0]) std::snprintf(codigoActual_, sizeof codigoActual_, "%s", codigo);
  }
  CDlgVistaGraficaCompleta pantalla;
  // Set only while the dialog runs: the menu and the code and number dialogs use it, and it must
  // be cleared afterwards because pantalla is a local object.
  vista_ = &pantalla;
  pantalla.AnadirBotonTitulo([this] { MostrarMenuVista(); });
  pantalla.AnadirBotonAceptar();
  pantalla.FijarAccion(
      [](CVistaMapa* vista, void* dato) { IniciarVista(vista, dato); }, this);
  pantalla.FijarAccionTecla(
      [](CVistaMapa* vista, void* dato) { AlPulsarMedir(vista, dato); }, this);
  pantalla.DoModal();
  vista_ = nullptr;
  if (cerrarPuerto) AbrirPuertoEquipo();
  ReanudarLectura();
}

// Fills the view before its first drawing: project entities, layer visibility and buttons come
// first, and Regenerar comes last so that one redraw shows them together. The marker and its
// follow button are set up only for equipment that passes the RC2 test.
bool CDlgLecturaPuntos::IniciarVista(CVistaMapa* vista, void* dato) {
  CDlgLecturaPuntos* p = Pantalla(dato);
  const bool rc = EquipoSoportaRC2() != 0;
  if (rc) {
    vista->MostrarMarcaPosicion(0);
    vista->AnadirBotonBarra(BMP_SEGUIR_MARCA, BMP_SEGUIR_MARCA_PULSADO,
                            &CVistaMapa::AlPulsarSeguirMarca, vista, nullptr, true, false);
  }
  // Without an installed drawing the view still opens with its bar, only without the project's
  // entities.
  if (DibujoProyectoVista dibujo = ObtenerDibujoProyectoVista()) {
    dibujo(vista, kElementosDibujo, static_cast<int>(sizeof kElementosDibujo / sizeof(int)),
           p->codigoActual_);
  }
  vista->FijarVisibleCapa(ObtenerMensaje(0, 4, 141), true);
  vista->AnadirBotonesZoom();
  struct Boton {
    int normal, pulsado;
    AccionBotonBarra accion;
  } const botones[] = {
      {BMP_VISTA_CODIGO, BMP_VISTA_CODIGO_PULSADO, &CDlgLecturaPuntos::AlPulsarCodigo},
      {BMP_VISTA_NUMERO, BMP_VISTA_NUMERO, &CDlgLecturaPuntos::AlPulsarNumeroPunto},
      {BMP_VISTA_ALTURA, BMP_VISTA_ALTURA, &CDlgLecturaPuntos::AlPulsarAlturaPrisma},
      {BMP_VISTA_MEDIR, BMP_VISTA_MEDIR, &CDlgLecturaPuntos::AlPulsarMedirBarra},
  };
  // The bar hands each action the view first and this screen second, the order in which the static
  // handlers cast them.
  for (const Boton& b : botones)
    vista->AnadirBotonBarra(b.normal, b.pulsado, b.accion, vista, p, false, false);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
  return true;
}

// Returns false only when the measurement fails. A point taken without an oriented and valid
// station still returns true but is not added to the plan.
bool CDlgLecturaPuntos::AlPulsarMedir(CVistaMapa* vista, void* dato) {
  CDlgLecturaPuntos* p = Pantalla(dato);
  if (!p->MedirPuntoExterno()) return false;
  if (g_EstacionOrientada && g_EstacionLecturasValida &&
      p->almacen_.Puntos().ObtenerNumElementos() > 0) {
    p->AnadirUltimoPuntoAVista(vista);
  }
  return true;
}

void CDlgLecturaPuntos::AlPulsarMedirBarra(void* vista, void* dato) {
  AlPulsarMedir(static_cast<CVistaMapa*>(vista), dato);
}

// Draws the last point and then only the segments it adds to the code lines. It works on a copy,
// so the symbology filled in here does not reach ultimoPunto_.
void CDlgLecturaPuntos::AnadirUltimoPuntoAVista(CVistaMapa* vista) {
  RegPunto punto = ultimoPunto_;
  CVectorBloques<RegCodigo> codigos(128);
  LeerCodigosProyecto(&codigos);
  char capaSimbolo[257] = "";
  if (AsignadorSimbologiaPunto asignar = ObtenerAsignadorSimbologiaPunto()) {
    asignar(codigos, &punto, capaSimbolo, sizeof capaSimbolo);
  }
  // The symbol's layer is needed only when both attribute texts are filled; otherwise no layer is
  // requested for it.
  if (punto.atributo1[0] && punto.atributo2[0]) vista->AsegurarCapa(capaSimbolo);
  const RegPunto3D xyz{punto.x, punto.y, punto.z};
  vista->AnadirEntidad(ObtenerMensaje(0, 4, 134),
                       new CPuntoTopograficoMapa(xyz, punto.nombre, punto.codigo, punto.atributo1,
                                                 punto.atributo2, capaSimbolo));
  // Only the lines the point joined grow: the other layers' segments are on the plan.
  const std::vector<RegEstadoCapaCodigo> antes = EstadoCapasCodigo(capasCodigo_);
  // The snapshot above must be taken before this call: the new segments are found by comparing the
  // layers with their earlier state, and a later snapshot would show no difference.
  AnadirPuntoACapasLineas(codigos, punto, &capasCodigo_);
  for (const RegSegmentoCodigo& s : SegmentosNuevosCapas(antes, capasCodigo_)) {
    const RegCapaCodigo* capa = capasCodigo_.ConsultarElementoExistente(s.capa);
    CSegmentoMapa* segmento = new CSegmentoMapa(s.inicio, s.fin);
    // Each segment takes the colour of its code's layer and goes into the view layer named after
    // that code.
    vista->FijarColorIndiceEntidad(segmento, capa->color);
    vista->AnadirEntidad(capa->codigo, segmento);
  }
  vista->Regenerar();
}

void CDlgLecturaPuntos::AlPulsarCodigo(void* vista, void* dato) {
  CDlgLecturaPuntos* p = Pantalla(dato);
  CDlgCodigos codigos(p->vista_);
  codigos.FijarCodigo(p->codigoActual_);
  // Cancelling keeps the code that was current.
  if (codigos.DoModal() == IDOK) {
    std::snprintf(p->codigoActual_, sizeof p->codigoActual_, "%s", codigos.Codigo());
  }
  static_cast<CVistaMapa*>(vista)->Regenerar();
}

// The reading stays paused while the number is typed, and every path through the dialog ends in
// ReanudarLectura.
void CDlgLecturaPuntos::AlPulsarNumeroPunto(void*, void* dato) {
  CDlgLecturaPuntos* p = Pantalla(dato);
  p->PausarLectura();
  char actual[32] = "";
  p->GetDlgItemText(IDC_LP_NUMERO, actual, sizeof actual);
  CDlgIntroducirValor valor(p->vista_);
  valor.FijarValor(actual);
  valor.FijarEtiqueta(ObtenerMensaje(2, 1, 93));
  valor.FijarTitulo(ObtenerMensaje(2, 1, 93));
  if (valor.DoModal() == IDOK) {
    const long numero = std::atol(valor.Valor());
    // atol gives 0 for text that is not a number, so "abc" is refused by the same test as 0 or -5.
    if (valor.Valor()[0] && numero > 0) {
      p->MostrarNumero(numero);
    } else {
      MostrarMensajeError(ObtenerMensaje(2, 7, 16));
    }
  }
  p->ReanudarLectura();
}

void CDlgLecturaPuntos::AlPulsarAlturaPrisma(void*, void* dato) {
  CDlgLecturaPuntos* p = Pantalla(dato);
  // Both early exits come before PausarLectura, so a pause is never left without its resume.
  if (!g_Configuracion->conPrisma) {
    MostrarAviso(ObtenerMensaje(2, 10, 37));
    return;
  }
  PantallaAlturaJalon pantalla = ObtenerPantallaAlturaJalon();
  if (!pantalla) return;
  p->PausarLectura();
  // The field is refreshed only after acceptance, from the global the screen has set: 1.5 is shown
  // as "1.500".
  if (pantalla() == 1) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
    p->SetDlgItemText(IDC_LP_ALTURA, texto);
  }
  p->ReanudarLectura();
}

// Empties and rebuilds the menu at each opening, so entries do not pile up. The view commands
// capture the dialog pointer by value and the editing commands capture this screen, so the menu
// must not outlive either.
void CDlgLecturaPuntos::MostrarMenuVista() {
  if (!vista_) return;
  CDlgVistaGraficaCompleta* v = vista_;
  v->VaciarMenu();
  v->AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 9, 2), nullptr);
  char propiedades[64];
  std::snprintf(propiedades, sizeof propiedades, " %s", ObtenerMensaje(0, 1, 3));
  v->AnadirComandoMenu(propiedades, [v] {
    CDlgPropiedades dialogo(v);
    dialogo.LeerDeVista(v->Vista());
    if (dialogo.DoModal() == IDOK) dialogo.AplicarAVista(v->Vista());
    v->Vista().Regenerar();
  });
  v->AnadirComandoMenu(ObtenerMensaje(0, 9, 9), [v] {
    CDlgCapas dialogo(v);
    // The layer dialog opens only if the layers could be loaded, and visibility is applied only
    // after OK; the redraw follows in every case.
    if (dialogo.CargarCapas(v->Vista()) && dialogo.DoModal() == IDOK) {
      dialogo.AplicarVisibilidad(v->Vista());
    }
    v->Vista().Regenerar();
  });
  v->AnadirSeparadorMenu();
  v->AnadirComandoMenu(" Editar Puntos", [this] { EditarPuntos(); });
  v->AnadirComandoMenu(" Editar Lectura", [this] { EditarLecturas(); });
  v->MostrarMenu();
}
