// Points on section: template resources/dialogos/PuntosSobreSeccion.rc.
#include "roadstakeout/DlgPuntosSobreSeccion.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "core/VectorBloques.h"
#include "core/ventanas/TextosVentana.h"
#include "planview/mapa/VistaMapa.h"
#include "project/Proyecto.h"
#include "resources/dialogos/PuntosSobreSeccion.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/DibujoSeccion.h"
#include "roadstakeout/TablasCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "stakeout/TextosReplanteo.h"

// Compares each measured point with the design cross section at its chainage and draws the two
// together. CargarDatos must succeed first: it fills the file list, the sections, the alignment
// and the vertical alignment. CalcularGuia then turns the reading into pk_, desplazamiento_ and
// cotaDiseno_, which the drawing and the stored result take up later. Choosing another file loads
// everything again and recomputes the last reading, and storing spends the reading.
int CDlgPuntosSobreSeccion::ciclosMalos_ = 0;

namespace {

// Tells the base class which controls to use. The warning shares its control with the second line,
// so a warning replaces the elevation's text. The counter is passed by address because it is
// static and has to outlive one opening of the screen.
RegPantallaSeccion PantallaPuntosSobreSeccion(int* ciclosMalos) {
  RegPantallaSeccion p;
  p.titulo = {2, 10, 46};
  p.idMedir = IDC_PSS_MEDIR;
  p.idGrabar = IDC_PSS_GRABAR;
  p.idEstacion = IDC_PSS_ESTACION;
  p.lineas[0] = IDC_PSS_PK;
  p.lineas[1] = IDC_PSS_TEXTO_COTA;
  p.lineas[2] = IDC_PSS_COTAS;
  p.idAviso = IDC_PSS_TEXTO_COTA;
  p.ciclosMalos = ciclosMalos;
  return p;
}

}  // namespace

CDlgPuntosSobreSeccion::CDlgPuntosSobreSeccion(CWnd* padre)
    : CDlgBaseSeccionReplanteo(IDD_PUNTOS_SOBRE_SECCION, PantallaPuntosSobreSeccion(&ciclosMalos_),
                               padre) {}

// ---- Loading -----------------------------------------------------------------------------

int CDlgPuntosSobreSeccion::CargarDatos() {
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  ModoFino = g_Configuracion->modoFino;
  tolerancia_ = TOLERANCIA_COTA_SECCION;
  CVectorBloques<RegCadena> lista(128);
  // An unreadable list and an empty one end alike; past this point ficheros_ has at least one
  // entry, which the fallback to ficheros_[0] needs.
  if (!ObtenerListaTransversales(&lista) || lista.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(1, 7, 164));
    return 0;
  }
  // Emptied first because a choice in the list runs this method again; otherwise the names would
  // pile up.
  ficheros_.clear();
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    ficheros_.emplace_back(lista.ObtenerElemento(i)->texto);
  // The file used is the one the list shows: a path remembered from another project (or
  // none) gives way to the project's first file.
  int elegido = -1;
  for (int i = 0; i < static_cast<int>(ficheros_.size()) && elegido < 0; ++i) {
    if (CompararSinMayusculas(ficheros_[i].c_str(), g_RutaTransversalActual) == 0) elegido = i;
  }
  if (elegido < 0) {
    elegido = 0;
    FijarRutaTransversalActual(ficheros_[0].c_str());
  }
  CWnd* combo = GetDlgItem(IDC_PSS_TRANSVERSAL);
  // Each name goes in at its file's own index, and CB_INSERTSTRING does not sort, so the combo's
  // selection can be used directly as an index into ficheros_.
  combo->SendMessage(CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < static_cast<int>(ficheros_.size()); ++i) {
    char nombre[TAM_RUTA];
    ObtenerNombreFichero(nombre, ficheros_[i].c_str());
    QuitarExtension(nombre);
    combo->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(nombre));
  }
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(elegido), 0);
  ficheroLeido_ = g_RutaTransversalActual;
  Grafico.Transversales.LeerOrdenado(g_RutaTransversalActual);
  if (!CargarEje({2, 8, 17})) return 0;
  char ruta[TAM_RUTA] = "";
  // A negative result stops the load, 1 gives a path whose table must be readable, and 0 lets the
  // load go on without reading a table.
  const int r = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto);
  if (r < 0) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 18));
    return 0;
  }
  if (r == 1 && !LeerTablaRasante(&rasante_, ruta)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 19));
    return 0;
  }
  return 1;
}

int CDlgPuntosSobreSeccion::InicializarControles() {
  SetDlgItemText(IDC_PSS_PEDIR_CODIGO, ObtenerMensaje(2, 2, 76));
  SetDlgItemText(IDC_PSS_ETIQUETA_TRANSVERSAL, ObtenerMensaje(0, 10, 70));
  if (!CargarDatos()) return 0;
  SetWindowText(ObtenerMensaje(2, 2, 75));
  MostrarDatosEstacion(GetDlgItem(IDC_PSS_ESTACION));
  // Puts pedirCodigo_ into its check box.
  UpdateData(FALSE);
  return 1;
}

void CDlgPuntosSobreSeccion::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSeccionReplanteo::DoDataExchange(dx);
  DDX_Check(dx, IDC_PSS_PEDIR_CODIGO, pedirCodigo_);
}

void CDlgPuntosSobreSeccion::IniciarVistaReplanteo(int /*modo*/) {
  // Drawn before the zoom so that the zoom takes the section in. Until a reading is computed pk_
  // is 0.0, so the section is looked for at chainage 0.
  DibujarSeccion();
  Mapa.ZoomExtension();
}

// ---- Drawing -----------------------------------------------------------------------------

int CDlgPuntosSobreSeccion::DibujarSeccion() {
  CVectorBloques<double> desplazamientos(64), cotas(64);
  // Emptied before the search, so that a chainage without a section does not keep the previous
  // drawing.
  Mapa.VaciarCapa(CAPA_SECCION_REPLANTEO);
  if (!Grafico.Transversales.ObtenerPerfilSeccionCercana(desplazamientos, cotas, pk_) ||
      desplazamientos.ObtenerNumElementos() == 0)
    return 0;
  const int n = desplazamientos.ObtenerNumElementos();
  std::vector<double> d(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    d[static_cast<std::size_t>(i)] = *desplazamientos.ObtenerElemento(i);
    z[static_cast<std::size_t>(i)] = *cotas.ObtenerElemento(i);
  }
  // The drawing has offsets along X and elevations along Y: offset 3.5 at elevation 102.4 becomes
  // {3.5, 102.4, 0}.
  const RegPunto3D medido{desplazamiento_, Grafico.PuntoMedido.Z, 0.0};
  DibujarPerfilSeccion(&Mapa, d.data(), z.data(), n,
                       PuntoReplanteoDefinido(Grafico.PuntoMedido) ? &medido : nullptr);
  return 1;
}

void CDlgPuntosSobreSeccion::BorrarDibujo() {
  Mapa.VaciarCapa(CAPA_SECCION_REPLANTEO);
  Mapa.Regenerar();
}

// ---- Measuring ---------------------------------------------------------------------------

void CDlgPuntosSobreSeccion::CalcularGuia() {
  // Lines, design elevation and design point go first, so a reading off the alignment cannot leave
  // those of the previous one behind.
  VaciarLineas();
  cotaDiseno_ = COTA_SECCION_NULA;
  BorrarPuntoDiseno();
  const RegPunto3D medido = Grafico.PuntoMedido;
  double pk = 0.0, d = 0.0;
  if (!PkDesplazamientoMedido(&pk, &d)) {
    AvisarCalculo(ObtenerMensaje(2, 8, 11));
    BorrarDibujo();
    return;
  }
  pk_ = pk;
  desplazamiento_ = d;
  char lineaPk[TAM_TEXTO_GUIA];
  FormatearMensaje(lineaPk, sizeof lineaPk, 2, 9, 124, "ff", "P.K. %0.3lf  D. %0.3lf", pk_, d);
  RegDatosCotaReferencia datos;
  datos.transversales = &Grafico.Transversales;
  datos.fuente = SECCIONES_TRANSVERSALES;
  datos.rasante = rasante_.data();
  datos.numRasante = static_cast<int>(rasante_.size());
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  // The null mark is set again after a failure, whatever the call wrote, because the test before
  // FijarDisenoEnPk depends on it.
  double zd = COTA_SECCION_NULA;
  if (!CalcularCotaReferenciaDesplazamiento(&zd, corto, largo, 0.0, pk_, d, datos))
    zd = COTA_SECCION_NULA;
  cotaDiseno_ = zd;
  char lineaCotas[TAM_TEXTO_TRANSVERSAL];
  FormatearCotaSeccion(lineaCotas, medido.Z, zd, tolerancia_, nullptr);
  SetDlgItemText(IDC_PSS_PK, lineaPk);
  SetDlgItemText(IDC_PSS_COTAS, lineaCotas);
  SetDlgItemText(IDC_PSS_TEXTO_COTA, corto);
  // The point to compare with: the section's point under the target.
  if (zd != COTA_SECCION_NULA) FijarDisenoEnPk(pk_, d, zd);
  // Enabled even without a design elevation; AntesDeGrabar decides when the button is used.
  GetDlgItem(IDC_PSS_GRABAR)->EnableWindow(TRUE);
  if (!DibujarSeccion()) {
    AvisarCalculo(ObtenerMensaje(2, 8, 12));
    BorrarDibujo();
  }
  Mapa.ZoomExtension();
}

// ---- The file list -----------------------------------------------------------------------

void CDlgPuntosSobreSeccion::OnCambioTransversal() {
  // With nothing selected CB_GETCURSEL answers -1, which the range check drops.
  const int i = static_cast<int>(GetDlgItem(IDC_PSS_TRANSVERSAL)->SendMessage(CB_GETCURSEL, 0, 0));
  if (i < 0 || i >= static_cast<int>(ficheros_.size())) return;
  // Must come before CargarDatos, which picks the file by matching this path; otherwise the
  // previous file would be selected again.
  FijarRutaTransversalActual(ficheros_[static_cast<std::size_t>(i)].c_str());
  PausarConTracking();
  const int cargado = CargarDatos();
  // Resumed before the result is tested, so that a failed load does not leave tracking paused.
  ReanudarConTracking();
  if (!cargado) return;
  // The last reading is compared with the new file, so that its lines, its design point
  // and what "Grabar" stores are those of the section drawn.
  if (PuntoReplanteoDefinido(Grafico.PuntoMedido)) {
    CalcularGuia();
    return;
  }
  BorrarDibujo();
  DibujarSeccion();
  Mapa.ZoomExtension();
}

BOOL CDlgPuntosSobreSeccion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PSS_TRANSVERSAL && HIWORD(wParam) == CBN_SELCHANGE) {
    OnCambioTransversal();
    return TRUE;
  }
  return CDlgBaseSeccionReplanteo::OnCommand(wParam, lParam);
}

// ---- Storing -----------------------------------------------------------------------------

int CDlgPuntosSobreSeccion::AntesDeGrabar() {
  if (!PuntoReplanteoDefinido(Grafico.PuntoMedido)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 14));
    BorrarDibujo();
    return 0;
  }
  // Without a design elevation the reading stays on the screen to be measured again.
  return DisenoParaGrabar();
}

void CDlgPuntosSobreSeccion::RellenarResultado(RegResultado* resultado, const char* codigo) {
  // A code longer than the field is cut and still terminated. The comment holds the measured
  // values, for example "PK 125.300 D -3.250" with the default format.
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  FormatearMensaje(resultado->comentario, sizeof resultado->comentario, 2, 9, 137, "ff",
                   "PK %0.3lf D %0.3lf", pk_, desplazamiento_);
}

void CDlgPuntosSobreSeccion::DespuesDeGrabar() {
  // With the measured point gone, AntesDeGrabar refuses to store the same reading twice.
  BorrarPuntoMedido();
  VaciarLineas();
  BorrarDibujo();
}
