// "Cartografía": template resources/dialogos/Cartografia.rc.
#include "legacy/screens/DlgCartografia.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "alignment/FicheroEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/DibujoAnterior.h"
#include "legacy/screens/DlgListaCapas.h"
#include "planview/mapa/CargaDibujoDXF.h"
#include "planview/ventanas/LineasCodigoPuntos.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/Cartografia.h"
#include "stakeout/DlgLeerPunto.h"

namespace {

// Drives a plan screen that shows the project's points, bases and alignment over cached drawing
// layers, and lets the stylus zoom, pan, pick and measure. Opening it reads the project lists,
// registers their layers, and turns the visible data into entities of plano, which a paint then
// renders through Redibujar. A tool button sets herramienta; the stylus handlers collect
// primerPunto and segundoPunto, and EjecutarHerramienta acts on them. Layers must be registered
// before drawing, since the drawing methods ask Visible. The accepted view, its window and the
// last located mark live in g_EstadoCartografia, outside the dialog, so a later opening can use
// them.
constexpr COLORREF ROJO = RGB(255, 0, 0);
constexpr COLORREF BLANCO = RGB(255, 255, 255);
constexpr int BRAZO_MARCA = 6;  // pixels of each arm of the located-point cross
// The name of the chainage marks' elements, so that a repaint replaces them.
constexpr const char* NOMBRE_MARCAS_PK = "PKCART";

// The buttons of the column, with their tools, in the order of the template.
struct RegBotonCartografia {
  int id;
  // Bitmap resource numbers, passed to LoadBitmaps in this order.
  int normal, seleccionado, foco;
};
// Row i belongs to botones[i] in both DoDataExchange and CargarMapasBits, so a new row needs room
// in that array, and moving a row moves both uses together.
constexpr RegBotonCartografia BOTONES[] = {
    {IDC_AMPLIAR_CARTOGRAFIA, 311, 311, 311},   {IDC_REDUCIR_CARTOGRAFIA, 310, 310, 310},
    {IDC_VENTANA_CARTOGRAFIA, 272, 272, 252},   {IDC_EXTENSION_CARTOGRAFIA, 270, 270, 270},
    {IDC_ANTERIOR_CARTOGRAFIA, 271, 271, 271},  {IDC_DESPLAZAR_CARTOGRAFIA, 338, 338, 337},
    {IDC_INFO_CARTOGRAFIA, 334, 334, 257},      {IDC_CAPAS_CARTOGRAFIA, 256, 256, 266},
    {IDC_LOCALIZAR_CARTOGRAFIA, 262, 262, 262}, {IDC_DISTANCIA_CARTOGRAFIA, 426, 426, 427},
    {IDC_RECORRER_CARTOGRAFIA, 275, 275, 276},
};
// The nine buttons MostrarBotones shows or hides.
constexpr int BOTONES_VISIBLES[] = {
    IDC_AMPLIAR_CARTOGRAFIA,   IDC_REDUCIR_CARTOGRAFIA, IDC_EXTENSION_CARTOGRAFIA,
    IDC_DESPLAZAR_CARTOGRAFIA, IDC_CAPAS_CARTOGRAFIA,   IDC_VENTANA_CARTOGRAFIA,
    IDC_LOCALIZAR_CARTOGRAFIA, IDC_ANTERIOR_CARTOGRAFIA, IDC_INFO_CARTOGRAFIA,
};

// Default picker behind g_ServiciosCartografia. The chosen point's name lands in a local buffer
// and is dropped, because OnLocalizar needs just the coordinates.
int ElegirPuntoConPicker(CWnd* padre, RegPunto3D* punto) {
  char nombre[256];
  return ElegirPuntoAnteriorConPicker(padre, RegPunto3D{0, 0, 0}, punto, nombre);
}

// The plan's view state, field by field.
RegEstadoVista EstadoDe(const CVistaPlano& v) {
  // The values are matched by position, so this order must follow the fields of RegEstadoVista;
  // two swapped numbers would still compile. A field added here must also be added to FijarEstado.
  return RegEstadoVista{v.escalaX,  v.escalaY,  v.escala,         v.anchoCliente,
                        v.altoCliente, v.minimoX, v.minimoY,      v.margenVertical,
                        v.centroX,  v.centroY,  v.modoPixel,      v.indicadorVista,
                        v.sentidoY};
}

// The inverse of EstadoDe. It sets the view's figures and draws nothing, so the new view shows at
// the next repaint.
void FijarEstado(CVistaPlano* v, const RegEstadoVista& e) {
  v->escalaX = e.escalaX;
  v->escalaY = e.escalaY;
  v->escala = e.escala;
  v->anchoCliente = e.anchoCliente;
  v->altoCliente = e.altoCliente;
  v->minimoX = e.minimoX;
  v->minimoY = e.minimoY;
  v->margenVertical = e.margenVertical;
  v->centroX = e.centroX;
  v->centroY = e.centroY;
  v->modoPixel = e.modoPixel;
  v->indicadorVista = e.indicadorVista;
  v->sentidoY = e.sentidoY;
}

void LineaEnDC(CDC* dc, double x1, double y1, double x2, double y2, int grosor, COLORREF color) {
  CPen pluma;
  pluma.CreatePen(PS_SOLID, grosor, color);
  CPen* anterior = dc->SelectObject(&pluma);
  // The casts drop the fraction instead of rounding: 10.9 becomes pixel 10.
  dc->MoveTo(static_cast<int>(x1), static_cast<int>(y1));
  dc->LineTo(static_cast<int>(x2), static_cast<int>(y2));
  // The old pen goes back before pluma is destroyed at the end of the scope, since a GDI pen must
  // not be deleted while a DC still has it selected.
  dc->SelectObject(anterior);
}

void CruzEnDC(CDC* dc, double x, double y, COLORREF color) {
  // Two diagonals form the cross: centred on (100, 50), they run from (94, 44) to (106, 56) and
  // from (94, 56) to (106, 44).
  LineaEnDC(dc, x - BRAZO_MARCA, y - BRAZO_MARCA, x + BRAZO_MARCA, y + BRAZO_MARCA, 2, color);
  LineaEnDC(dc, x - BRAZO_MARCA, y + BRAZO_MARCA, x + BRAZO_MARCA, y - BRAZO_MARCA, 2, color);
}

}  // namespace

// The point picker and the wait per alignment record, in milliseconds, are kept in a global so
// that they can be replaced without touching the dialog. OnLocalizar accepts a null picker and
// then does nothing.
RegServiciosCartografia g_ServiciosCartografia = {ElegirPuntoConPicker, 500};

CDlgCartografia::CDlgCartografia(CWnd* padre) : CDlgBaseLectura(IDD_CARTOGRAFIA, padre) {}

CDlgCartografia::~CDlgCartografia() = default;

// ---- For the opener -----------------------------------------------------------------------

void CDlgCartografia::EstablecerModo(int nuevo, CLecturaDesdeMapa* pantalla) {
  // Call this before the dialog opens: OnInitDialog picks the button bitmaps from modo. The linked
  // screen is stored in the field of its own mode; other modes leave both pointers as they were.
  modo = nuevo;
  if (nuevo == MODO_LECTURA_PUNTOS) pantallaPuntos = pantalla;
  if (nuevo == MODO_LECTURA_BASES) pantallaBases = pantalla;
}

void CDlgCartografia::MostrarBotones(int mostrar) {
  // The distance and alignment tour buttons are not in the list and keep their state. The window
  // must exist, since a control that GetDlgItem does not find is skipped.
  for (int id : BOTONES_VISIBLES) {
    if (CWnd* boton = GetDlgItem(id)) boton->ShowWindow(mostrar ? SW_SHOW : SW_HIDE);
  }
}

int CDlgCartografia::RestaurarVista() {
  // Returns 0 and leaves the plan untouched until some OnOK has stored a view.
  if (!g_EstadoCartografia.vistaGuardada) return 0;
  FijarEstado(&plano, g_EstadoCartografia.vista);
  return 1;
}

int CDlgCartografia::ExportarPolilinea(const char* ruta) {
  // The polyline written is the one at indiceSeleccionado, the index that Seleccionar passes to
  // the search to fill.
  return ExportarPolilineaDXF(&dibujo.polilineas, indiceSeleccionado, ruta);
}

int CDlgCartografia::CapaVisible(const char* nombre, int* color) {
  return dibujo.CapaVisibleColor(nombre, color);
}

// Visibility is asked when an entity is created, not when it is painted, so a change of layers
// needs the entities rebuilt, as OnCapas does.
bool CDlgCartografia::Visible(const char* capa) {
  int color = 0;
  return CapaVisible(capa, &color) != 0;
}

// ---- Loading ------------------------------------------------------------------------------

BOOL CDlgCartografia::OnInitDialog() {
  // The display line in "Arial" 13 bold, as the reading line of the older screens.
  if (fuenteLinea.m_hObject == nullptr) {
    fuenteLinea.Create({.height = 13, .weight = FW_BOLD, .face = "Arial"});
  }
  // The control uses the font without owning it, which is why fuenteLinea is a member and not a
  // local.
  if (CWnd* linea = GetDlgItem(IDC_LINEA_CARTOGRAFIA)) linea->SetFont(&fuenteLinea);
  GXOpenInput();
  // As in MFC, the base call runs the data exchange that attaches botones to their controls, so it
  // has to come before CargarMapasBits.
  CDlgBaseLectura::OnInitDialog();
  plano.Inicializar(GetDlgItem(IDC_LIENZO_CARTOGRAFIA), VISTA_DIRECTA);
  char ruta[TAM_RUTA];
  CopiarTextoAcotado(ruta, TAM_RUTA, (std::string(g_CarpetaPrograma) + "lrm.bdc").c_str());
  numCodigos = 0;
  // A missing file, or one that yields no codes, leaves an empty list, and the screen opens all
  // the same.
  if (!ExisteFichero(ruta) || LeerBaseCodigos(&numCodigos, &codigos, ruta) <= 0) {
    codigos.EliminarTodos();
    numCodigos = 0;
  }
  // Without a live reading no reader is ever started: there is nothing to pause.
  if (lecturaEnVivo) IniciarLectura(IDC_LINEA_CARTOGRAFIA);
  // The lists must be read before the layers are registered, because their counts decide which
  // layers are added.
  LeerDatosProyecto();
  plano.BorrarEntidades(1);
  // The cache's layers, the alignment's, the kept visibility, and only then the entities
  // of the layers shown, so that a layer hidden before is not drawn.
  dibujo.CargarCapasCache();
  // The alignment's layers join before the kept visibility is restored, so that it can apply to
  // them too.
  AnadirCapasPropias(eje.ObtenerNumElementos() > 0, 0, 0);
  RestaurarVisibilidadCapas(&dibujo.capas);
  // These layers join the list after the restore, so the kept visibility has already been applied
  // by then and does not reach them.
  AnadirCapasPropias(0, puntos.ObtenerNumElementos() > 0, bases.ObtenerNumElementos() > 0);
  CargarEnDibujo(dibujo, plano);
  CargarMapasBits();
  DibujarPuntos();
  DibujarEje();
  DibujarBases();
  // Needs both the points and the code list, so it comes after both have been read.
  ConstruirLineasCodigo();
  DibujarLineasCodigo();
  return TRUE;
}

void CDlgCartografia::DoDataExchange(CDataExchange* dx) {
  CDlgBaseLectura::DoDataExchange(dx);
  for (size_t i = 0; i < std::size(BOTONES); ++i) DDX_Control(dx, BOTONES[i].id, botones[i]);
}

void CDlgCartografia::LeerDatosProyecto() {
  char ruta[TAM_RUTA] = "";
  // A component that is not in the project, or whose file is gone, leaves its list empty, and
  // OnInitDialog then adds no layers for it.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) == 1 &&
      ExisteFichero(ruta)) {
    LeerListaPuntos(&puntos, ruta);
  }
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) == 1 &&
      ExisteFichero(ruta)) {
    LeerListaBases(&bases, ruta);
  }
  // The samples and marks are computed when the component, the file, the read and at least one
  // record are all there. The count test also protects registros[0] and registros[n - 1] below.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, g_RutaProyecto) == 1 &&
      ExisteFichero(ruta) && LeerRegistrosEjeEnVector(&eje, ruta) &&
      eje.ObtenerNumElementos() > 0) {
    MuestrearEjeCartografia(&eje, &muestrasX, &muestrasY);
    const int n = eje.ObtenerNumElementos();
    RegElementoEje* registros = eje.ObtenerDatosContiguos();
    // The marks span from the first record's chainage to the last one's: records at 0, 120 and 300
    // give the range 0 to 300.
    CalcularMarcasPk(registros, n, &marcasPk, registros[0].pk, registros[n - 1].pk);
  } else {
    // Drops whatever a failed read may have left, so that the count tested in OnInitDialog is 0
    // and the alignment gets no layers.
    eje.EliminarTodos();
  }
}

// The three flags let OnInitDialog add the groups in two calls, one on either side of restoring
// the visibility.
void CDlgCartografia::AnadirCapasPropias(int conEje, int conPuntos, int conBases) {
  if (conEje) {
    dibujo.AnadirCapaPropia(CAPA_EJE_CARTOGRAFIA, 0);
    dibujo.AnadirCapaPropia(CAPA_ACOTACION_CARTOGRAFIA, 0);
  }
  if (conPuntos) {
    dibujo.AnadirCapaPropia(CAPA_PUNTOS_CARTOGRAFIA, 1);
    dibujo.AnadirCapaPropia(CAPA_NUMERO_PUNTOS_CARTOGRAFIA, 1);
    dibujo.AnadirCapaPropia(CAPA_COTA_PUNTOS_CARTOGRAFIA, 0);
    dibujo.AnadirCapaPropia(CAPA_CODIGO_PUNTOS_CARTOGRAFIA, 0);
  }
  if (conBases) {
    dibujo.AnadirCapaPropia(CAPA_BASES_CARTOGRAFIA, 0);
    dibujo.AnadirCapaPropia(CAPA_NUMERO_BASES_CARTOGRAFIA, 0);
    dibujo.AnadirCapaPropia(CAPA_COTA_BASES_CARTOGRAFIA, 0);
    dibujo.AnadirCapaPropia(CAPA_CODIGO_BASES_CARTOGRAFIA, 0);
  }
}

void CDlgCartografia::CargarMapasBits() {
  // The same test as in OnLocalizar, so the picture on the button agrees with what pressing it
  // does: search for the prism, or pick a point.
  const bool remotoEnVivo = lecturaEnVivo && EquipoSoportaRC2();
  for (size_t i = 0; i < std::size(BOTONES); ++i) {
    // A copy, so the replacements below do not alter the constant table.
    RegBotonCartografia b = BOTONES[i];
    if (b.id == IDC_ANTERIOR_CARTOGRAFIA &&
        (modo == MODO_LECTURA_PUNTOS || modo == MODO_LECTURA_BASES || modo == MODO_VISOR_LECTURA)) {
      b = {b.id, 429, 429, 429};
    }
    // In selection mode this button arms the pick again instead of the information tool, so it
    // gets its own picture.
    if (b.id == IDC_INFO_CARTOGRAFIA && modo == MODO_SELECCION) b = {b.id, 363, 363, 365};
    // The 0 means no bitmap for the pressed state; CBitmapButton then shows the normal one.
    if (b.id == IDC_LOCALIZAR_CARTOGRAFIA && remotoEnVivo) b = {b.id, 261, 0, 261};
    botones[i].LoadBitmaps(b.normal, b.seleccionado, b.foco);
  }
  if (modo == MODO_LECTURA_PUNTOS_SIN_BOTON) {
    if (CWnd* boton = GetDlgItem(IDC_ANTERIOR_CARTOGRAFIA)) boton->ShowWindow(SW_HIDE);
  }
}

// ---- Drawing ------------------------------------------------------------------------------

void CDlgCartografia::DibujarPunto(const RegPunto& p) {
  // A point described as "NO", in upper or lower case, gets no symbol, though it stays in the
  // list.
  if (strcasecmp(p.descripcion, "NO") == 0) return;
  RegOpcionesDibujo opciones{};
  opciones.numero = Visible(CAPA_NUMERO_PUNTOS_CARTOGRAFIA);
  opciones.cota = Visible(CAPA_COTA_PUNTOS_CARTOGRAFIA);
  opciones.codigo = Visible(CAPA_CODIGO_PUNTOS_CARTOGRAFIA);
  // One flag for the whole label: with the number shown and the height and code hidden it is 1,
  // and with all three hidden it is 0.
  const int etiqueta = opciones.numero || opciones.cota || opciones.codigo;
  plano.elementos.Anadir(new (std::nothrow) CSimboloDibujo(
      RegPunto3D{p.x, p.y, p.z}, SIMBOLO_CUADRADO, COLOR_NEGRO_ANTERIOR, 2, 1, &etiqueta, &p,
      &opciones));
}

void CDlgCartografia::DibujarPuntos() {
  if (!Visible(CAPA_PUNTOS_CARTOGRAFIA)) return;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) DibujarPunto(*puntos.ObtenerElemento(i));
}

// The symbol takes its label from a point record, so the base is copied into one. Its description
// goes into codigo, and so it is what the bases' code layer governs.
void CDlgCartografia::DibujarBase(const RegBase& b) {
  RegPunto p{};
  CopiarTextoAcotado(p.nombre, sizeof p.nombre, b.nombre);
  std::snprintf(p.codigo, sizeof p.codigo, "%s", b.descripcion);
  p.x = b.x;
  p.y = b.y;
  p.z = b.z;
  RegOpcionesDibujo opciones{};
  opciones.numero = Visible(CAPA_NUMERO_BASES_CARTOGRAFIA);
  opciones.cota = Visible(CAPA_COTA_BASES_CARTOGRAFIA);
  opciones.codigo = Visible(CAPA_CODIGO_BASES_CARTOGRAFIA);
  const int etiqueta = opciones.numero || opciones.cota || opciones.codigo;
  // The station last registered in the field book stands out.
  const bool estacion = strcasecmp(b.nombre, g_NombreEstacionLecturas) == 0;
  plano.elementos.Anadir(new (std::nothrow) CSimboloDibujo(
      RegPunto3D{b.x, b.y, b.z}, estacion ? SIMBOLO_TRIANGULO : SIMBOLO_DIANA,
      estacion ? COLOR_ROJO_ANTERIOR : COLOR_AZUL_ANTERIOR, 4, 2, &etiqueta, &p, &opciones));
}

void CDlgCartografia::DibujarBases() {
  if (!Visible(CAPA_BASES_CARTOGRAFIA)) return;
  for (int i = 0; i < bases.ObtenerNumElementos(); ++i) DibujarBase(*bases.ObtenerElemento(i));
}

void CDlgCartografia::DibujarEje() {
  if (!Visible(CAPA_EJE_CARTOGRAFIA)) return;
  // The shorter list sets the limit, so an x without its y is never read.
  const int n = std::min(muestrasX.ObtenerNumElementos(), muestrasY.ObtenerNumElementos());
  // Joins consecutive samples: 5 samples give 4 segments, and 0 or 1 give none.
  for (int i = 0; i + 1 < n; ++i) {
    const RegPunto3D a{*muestrasX.ObtenerElemento(i), *muestrasY.ObtenerElemento(i), 0};
    const RegPunto3D b{*muestrasX.ObtenerElemento(i + 1), *muestrasY.ObtenerElemento(i + 1), 0};
    AnadirLineaPlano(plano, a, b, 2, COLOR_AZUL_ANTERIOR);
  }
}

void CDlgCartografia::DibujarMarcas() {
  // The marks of the last repaint go first: each repaint draws them once.
  plano.BorrarEntidadesPorNombre(NOMBRE_MARCAS_PK);
  // Tested after the deletion above, so hiding either layer also removes the marks already in the
  // plan.
  if (!Visible(CAPA_EJE_CARTOGRAFIA) || !Visible(CAPA_ACOTACION_CARTOGRAFIA)) return;
  // DibujarMarcasPk adds at the end of the list, so the new elements start at the old count: with
  // 200 before and 215 after, 200 to 214 are renamed. Without the name, the next repaint could not
  // find them and the marks would pile up.
  const int antes = plano.elementos.ObtenerNumElementos();
  DibujarMarcasPk(&marcasPk, &plano);
  for (int i = antes; i < plano.elementos.ObtenerNumElementos(); ++i) {
    std::snprintf((*plano.elementos.ObtenerElemento(i))->nombre, TAM_NOMBRE_ELEMENTO, "%s",
                  NOMBRE_MARCAS_PK);
  }
}

void CDlgCartografia::ConstruirLineasCodigo() {
  ConstruirLineasCodigoCartografia(&puntos, &codigos, &lineasCodigo);
}

void CDlgCartografia::DibujarLineasCodigo() {
  if (!Visible(CAPA_PUNTOS_CARTOGRAFIA)) return;
  AnadirLineasAlPlano(&lineasCodigo, &plano);
}

void CDlgCartografia::DibujarBarraEscala() {
  if (plano.dc == nullptr) return;
  // A separate view on the same canvas draws the bar, taking its scale from plano, so the bar does
  // not become one of the plan's entities.
  CVistaPlano barra(GetDlgItem(IDC_LIENZO_CARTOGRAFIA), VISTA_DIRECTA);
  barra.DibujarEscala(&plano);
}

void CDlgCartografia::Redibujar() {
  if (plano.dc == nullptr) return;
  plano.BorrarFondo();
  DibujarMarcas();
  // A stored window wins over fitting the whole drawing, so a screen reopened after OK shows the
  // area it showed before. The extension tool must clear ventanaValida first, or ajustar would
  // have no effect here.
  if (g_EstadoCartografia.ventanaValida) {
    plano.ZoomVentana(g_EstadoCartografia.ventana[0], g_EstadoCartografia.ventana[1], 1);
  } else {
    plano.Redibujar(ajustar);
  }
  // Comes last, because the bar depends on the scale just set and the background erase would wipe
  // it.
  DibujarBarraEscala();
}

// Builds the entities again from the lists in memory, without reading the project files.
void CDlgCartografia::ReconstruirDibujo() {
  plano.BorrarEntidades(1);
  DibujarPuntos();
  DibujarBases();
  DibujarEje();
  plano.BorrarFondo();
  DibujarMarcas();
  // The drawing's own entity lists are empty in this screen: no cartography comes back.
  dibujo.AnadirEntidadesVisibles(plano);
}

void CDlgCartografia::OnPaint() {
  // Must be constructed even though nothing is drawn through it: it validates the dialog's update
  // region, and without that WM_PAINT would keep arriving.
  CPaintDC dc(this);
  // Validates the canvas as well, so that its own pending paint does not cover the plan drawn on
  // it.
  if (CWnd* lienzo = GetDlgItem(IDC_LIENZO_CARTOGRAFIA)) lienzo->ValidateRect(nullptr);
  if (redibujarAlPintar) Redibujar();
}

void CDlgCartografia::OnDestroy() {
  CDlgBaseLectura::OnDestroy();
  // Releases the DC taken for the canvas. GXCloseInput below pairs with the GXOpenInput of
  // OnInitDialog.
  plano.LiberarDC();
  GXCloseInput();
}

// ---- Tools --------------------------------------------------------------------------------

BOOL CDlgCartografia::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_AMPLIAR_CARTOGRAFIA:
        PulsarHerramienta(HERRAMIENTA_AMPLIAR);
        return TRUE;
      case IDC_REDUCIR_CARTOGRAFIA:
        PulsarHerramienta(HERRAMIENTA_REDUCIR);
        return TRUE;
      case IDC_VENTANA_CARTOGRAFIA:
        PulsarHerramienta(HERRAMIENTA_VENTANA);
        return TRUE;
      case IDC_EXTENSION_CARTOGRAFIA:
        PulsarHerramienta(HERRAMIENTA_EXTENSION);
        return TRUE;
      case IDC_ANTERIOR_CARTOGRAFIA:
        // In the two linked reading modes this button takes a new reading; in the others it goes
        // back to the previous zoom.
        if (modo == MODO_LECTURA_PUNTOS || modo == MODO_LECTURA_BASES) {
          OnNuevaLectura();
        } else {
          PulsarHerramienta(HERRAMIENTA_ANTERIOR);
        }
        return TRUE;
      case IDC_DESPLAZAR_CARTOGRAFIA:
        PulsarHerramienta(HERRAMIENTA_DESPLAZAR);
        return TRUE;
      case IDC_INFO_CARTOGRAFIA:
        // In mode 1 it chooses the pick's tool again, without refitting the view.
        esperando = 0;
        herramienta = modo == MODO_SELECCION ? HERRAMIENTA_EXTENSION : HERRAMIENTA_INFO;
        return TRUE;
      case IDC_DISTANCIA_CARTOGRAFIA:
        PulsarHerramienta(HERRAMIENTA_DISTANCIA);
        return TRUE;
      case IDC_CAPAS_CARTOGRAFIA:
        OnCapas();
        return TRUE;
      case IDC_LOCALIZAR_CARTOGRAFIA:
        OnLocalizar();
        return TRUE;
      case IDC_RECORRER_CARTOGRAFIA:
        OnRecorrerEje();
        return TRUE;
      case IDC_MEDIR_CARTOGRAFIA:
        return TRUE;  // "Medir..." does nothing
      default:
        break;
    }
  }
  // Commands not handled above, such as OK and Cancel, are left to the base class.
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

void CDlgCartografia::PulsarHerramienta(int nueva) {
  // Drops a first point still waiting for its second, so that it cannot be paired with a point of
  // the new tool.
  esperando = 0;
  herramienta = nueva;
  // Done before the tool runs, since Redibujar would otherwise return to the stored window instead
  // of fitting.
  if (nueva == HERRAMIENTA_EXTENSION) g_EstadoCartografia.ventanaValida = 0;
  // These four need no point and act at once; the others stay armed until the stylus supplies
  // theirs.
  if (nueva == HERRAMIENTA_AMPLIAR || nueva == HERRAMIENTA_REDUCIR ||
      nueva == HERRAMIENTA_EXTENSION || nueva == HERRAMIENTA_ANTERIOR) {
    EjecutarHerramienta();
  }
}

void CDlgCartografia::EjecutarHerramienta() {
  switch (herramienta) {
    case HERRAMIENTA_AMPLIAR:
      plano.AmpliarZoom();
      break;
    case HERRAMIENTA_REDUCIR:
      plano.ReducirZoom();
      break;
    case HERRAMIENTA_VENTANA:
      plano.ZoomVentana(primerPunto, segundoPunto, 1);
      break;
    case HERRAMIENTA_EXTENSION:
      // Stays at 1 for later repaints until OnCapas or OnNuevaLectura sets it to 0 to keep the
      // view.
      ajustar = 1;
      Redibujar();
      break;
    case HERRAMIENTA_ANTERIOR:
      plano.ZoomAnterior();
      break;
    case HERRAMIENTA_DESPLAZAR:
      plano.Desplazar(primerPunto, segundoPunto);
      break;
    case HERRAMIENTA_INFO:
      MostrarInformacion();
      // Information and distance leave the view as it is, so they return without drawing the scale
      // bar again.
      return;
    case HERRAMIENTA_DISTANCIA:
      MedirDistancia();
      return;
    default:
      return;
  }
  DibujarBarraEscala();
}

void CDlgCartografia::MostrarLinea(const char* texto) {
  SetDlgItemText(IDC_LINEA_CARTOGRAFIA, texto);
}

void CDlgCartografia::MostrarInformacion() {
  char texto[400];
  std::snprintf(texto, sizeof texto, "X:%0.3lf Y:%0.3lf Capa:%s", puntoTocado.X, puntoTocado.Y,
                capaSeleccionada);
  MostrarLinea(texto);
}

void CDlgCartografia::MedirDistancia() {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Both ends are turned into pixels because the line is drawn straight on the DC, not added as an
  // entity.
  plano.MundoAPantalla(&x1, &y1, primerPunto.X, primerPunto.Y);
  plano.MundoAPantalla(&x2, &y2, segundoPunto.X, segundoPunto.Y);
  if (plano.dc != nullptr) {
    // The previous line is erased by drawing it again in white at the pixels kept from the last
    // call.
    if (hayMedidaAnterior) {
      LineaEnDC(plano.dc, medidaAnterior[0], medidaAnterior[1], medidaAnterior[2],
                medidaAnterior[3], 1, BLANCO);
    }
    LineaEnDC(plano.dc, x1, y1, x2, y2, 1, ROJO);
  }
  char texto[64];
  // Plan distance in world units, without heights: from (0, 0) to (3, 4) it reads 5.00.
  std::snprintf(texto, sizeof texto, "Distancia: %0.2lf",
                std::hypot(segundoPunto.X - primerPunto.X, segundoPunto.Y - primerPunto.Y));
  MostrarLinea(texto);
  medidaAnterior[0] = x1;
  medidaAnterior[1] = y1;
  medidaAnterior[2] = x2;
  medidaAnterior[3] = y2;
  hayMedidaAnterior = 1;
}

void CDlgCartografia::Seleccionar() {
  // The two flags keep points and alignment samples on hidden layers out of the search.
  RegCandidatosSeleccion candidatos{&puntos, &muestrasX, &muestrasY,
                                    Visible(CAPA_PUNTOS_CARTOGRAFIA) ? 1 : 0,
                                    Visible(CAPA_EJE_CARTOGRAFIA) ? 1 : 0};
  char capa[TAM_CAPA_ELEMENTO];
  // The search works on a copy of the layer name, so a miss leaves capaSeleccionada as it was.
  CopiarTextoAcotado(capa, sizeof capa, capaSeleccionada);
  if (BuscarPuntoCercano(&dibujo, candidatos, plano, &puntoTocado, &indiceSeleccionado, capa)) {
    std::snprintf(capaSeleccionada, sizeof capaSeleccionada, "%s", capa);
  }
}

// ---- The stylus ---------------------------------------------------------------------------

POINT CDlgCartografia::Desplazamiento() const {
  // Maps the canvas's corner (0, 0) into the dialog's client coordinates, which are those the
  // stylus messages use. Without a canvas the offset is zero.
  POINT origen{0, 0};
  CWnd* lienzo = GetDlgItem(IDC_LIENZO_CARTOGRAFIA);
  if (lienzo == nullptr) return origen;
  ::MapWindowPoints(lienzo->m_hWnd, m_hWnd, &origen, 1);
  return origen;
}

RegPunto3D CDlgCartografia::PuntoMundo(CPoint punto) const {
  const POINT o = Desplazamiento();
  // Starts from the last touched point, so a coordinate the conversion does not write still has a
  // defined value.
  RegPunto3D p = puntoTocado;
  // With the canvas at (5, 40) in the dialog, a tap at (105, 140) is canvas pixel (100, 100).
  plano.PantallaAMundo(punto.x - o.x, punto.y - o.y, &p);
  return p;
}

void CDlgCartografia::OnLButtonDown(UINT flags, CPoint punto) {
  puntoTocado = PuntoMundo(punto);
  // In selection mode the extension tool doubles as the pick: the tap searches and closes the
  // dialog as OK, whether or not something was found. With another tool armed the stylus works as
  // usual.
  if (modo == MODO_SELECCION && herramienta == HERRAMIENTA_EXTENSION) {
    Seleccionar();
    OnOK();
    // The dialog is already closing, so the tap is not passed on to the base class.
    return;
  }
  if (herramienta == HERRAMIENTA_INFO) {
    MostrarInformacion();
  } else if (herramienta == HERRAMIENTA_VENTANA || herramienta == HERRAMIENTA_DESPLAZAR) {
    // Window and pan take their first point on the press and their second on the release. A point
    // already waiting is kept, so a tap without movement fixes the first corner for the next drag.
    if (!esperando) {
      primerPunto = puntoTocado;
      esperando = 1;
    }
  } else if (!esperando) {
    // Other tools take two taps: with distance, A stores the first point, B measures from A to B,
    // and a third tap starts a new pair.
    primerPunto = puntoTocado;
    esperando = 1;
  } else {
    segundoPunto = puntoTocado;
    esperando = 0;
    EjecutarHerramienta();
  }
  CDlgBaseLectura::OnLButtonDown(flags, punto);
}

void CDlgCartografia::OnMouseMove(UINT flags, CPoint punto) {
  // Movement counts as a drag when a first point is waiting; OnLButtonUp needs this flag to tell a
  // drag from a plain tap.
  if (esperando && herramienta == HERRAMIENTA_VENTANA) arrastreVentana = 1;
  if (esperando && herramienta == HERRAMIENTA_DESPLAZAR) arrastreDesplazar = 1;
  CDlgBaseLectura::OnMouseMove(flags, punto);
}

void CDlgCartografia::OnLButtonUp(UINT flags, CPoint punto) {
  // Without a drag nothing runs, which prevents a window or a pan of zero size.
  if ((herramienta == HERRAMIENTA_VENTANA && arrastreVentana) ||
      (herramienta == HERRAMIENTA_DESPLAZAR && arrastreDesplazar)) {
    segundoPunto = PuntoMundo(punto);
    esperando = 0;
    EjecutarHerramienta();
  }
  if (herramienta == HERRAMIENTA_VENTANA) arrastreVentana = 0;
  if (herramienta == HERRAMIENTA_DESPLAZAR) arrastreDesplazar = 0;
  CDlgBaseLectura::OnLButtonUp(flags, punto);
}

// ---- Commands -----------------------------------------------------------------------------

void CDlgCartografia::Pausar() {
  // The reader was started just for a live reading, so without one there is nothing to pause here
  // or to resume in Reanudar.
  if (lecturaEnVivo) PausarLectura();
}

void CDlgCartografia::Reanudar() {
  if (lecturaEnVivo) ReanudarLectura();
}

void CDlgCartografia::OnCapas() {
  // The reader stays paused while the modal list is open and the entities are rebuilt.
  Pausar();
  {
    CDlgListaCapas lista(this);
    lista.CargarCapas(&dibujo.capas);
    lista.DoModal();
    // The layers are taken back however the list was closed, since the result of DoModal is not
    // looked at.
    lista.DevolverCapas(&dibujo.capas);
  }
  // The repaint asked for below should keep the present view and not fit the drawing again.
  ajustar = 0;
  GuardarVisibilidadCapas(&dibujo.capas);
  // Everything is removed and added again, because hidden layers are left out when entities are
  // created. The chainage marks return with the repaint, through DibujarMarcas.
  plano.BorrarEntidades(1);
  CargarEnDibujo(dibujo, plano);
  DibujarEje();
  if (Visible(CAPA_PUNTOS_CARTOGRAFIA)) {
    DibujarPuntos();
    ConstruirLineasCodigo();
    DibujarLineasCodigo();
  }
  DibujarBases();
  Reanudar();
  Invalidate();
}

// The file of the kind of the mode read again after the linked screen's reading, and its
// last record drawn; false when there is none.
bool CDlgCartografia::ReleerUltimo(RegPunto3D* ultimo) {
  char ruta[TAM_RUTA] = "";
  // Any mode other than the points one is treated as bases; OnCommand calls OnNuevaLectura in just
  // those two modes.
  const bool conPuntos = modo == MODO_LECTURA_PUNTOS;
  if (ObtenerComponenteProyecto(ruta, conPuntos ? COMPONENTE_PUNTOS : COMPONENTE_BASES,
                                g_RutaProyecto) != 1) {
    return false;
  }
  if (conPuntos) {
    // Emptied first, so that the list holds what the file holds now and a failed read ends as an
    // empty list, giving false.
    puntos.EliminarTodos();
    LeerListaPuntos(&puntos, ruta);
    if (puntos.ObtenerNumElementos() == 0) return false;
    const RegPunto& p = *puntos.ObtenerUltimoElemento();
    // Adds a symbol for the last record alone; those of the earlier points are still in the plan.
    DibujarPunto(p);
    *ultimo = RegPunto3D{p.x, p.y, p.z};
  } else {
    bases.EliminarTodos();
    LeerListaBases(&bases, ruta);
    if (bases.ObtenerNumElementos() == 0) return false;
    const RegBase& b = *bases.ObtenerUltimoElemento();
    DibujarBase(b);
    *ultimo = RegPunto3D{b.x, b.y, b.z};
  }
  return true;
}

void CDlgCartografia::OnNuevaLectura() {
  ajustar = 0;
  Pausar();
  CLecturaDesdeMapa* pantalla = modo == MODO_LECTURA_PUNTOS ? pantallaPuntos : pantallaBases;
  RegPunto3D ultimo{};
  if (pantalla != nullptr) {
    pantalla->LeerDesdeMapa();
    if (!ReleerUltimo(&ultimo)) {
      // Nothing new to show.
    } else if (!plano.PuntoVisible(ultimo, 1)) {
      // A point outside the view moves the plan to it, and the bar is then drawn again over the
      // moved plan.
      plano.CentrarEn(ultimo);
      DibujarBarraEscala();
    } else {
      // The new point may lengthen a coded line, so the lines are built again from the list just
      // read before repainting.
      ConstruirLineasCodigo();
      DibujarLineasCodigo();
      Redibujar();
    }
  }
  // Reached with or without a linked screen or a new record, so the pause above does not outlast
  // the command.
  Reanudar();
}

void CDlgCartografia::OnLocalizar() {
  // With a live instrument that supports it, the button starts the prism search and the picker is
  // not opened.
  if (lecturaEnVivo && EquipoSoportaRC2()) {
    IniciarBusquedaPrismaRC();
    return;
  }
  Pausar();
  RegPunto3D p{0, 0, 0};
  // A cancelled picker leaves the view as it was.
  if (g_ServiciosCartografia.elegirPunto && g_ServiciosCartografia.elegirPunto(this, &p)) {
    plano.CentrarEn(p);
    // The cross is drawn straight on the DC and is no entity of the plan, so a repaint from
    // OnPaint would wipe it.
    redibujarAlPintar = 0;
    int px = 0, py = 0;
    plano.MundoAPantalla(&px, &py, p.X, p.Y);
    if (plano.dc != nullptr) {
      // The pair (-1, -1) means that no mark has been drawn yet; otherwise the old cross is
      // covered in white first.
      if (g_EstadoCartografia.marcaX != -1 || g_EstadoCartografia.marcaY != -1) {
        CruzEnDC(plano.dc, g_EstadoCartografia.marcaX, g_EstadoCartografia.marcaY, BLANCO);
      }
      CruzEnDC(plano.dc, px, py, ROJO);
    }
    g_EstadoCartografia.marcaX = px;
    g_EstadoCartografia.marcaY = py;
  }
  Reanudar();
}

void CDlgCartografia::OnRecorrerEje() {
  // The wait below lets messages through, so the button can be pressed again during the tour; this
  // stops a second tour from nesting inside the first.
  if (recorriendo) return;
  char ruta[TAM_RUTA] = "";
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, g_RutaProyecto) != 1) return;
  // The file as it is now, read into a list that grows with what it holds.
  CVectorBloques<RegElementoEje> recorrido;
  if (!LeerRegistrosEjeEnVector(&recorrido, ruta)) return;
  const int n = recorrido.ObtenerNumElementos();
  if (n <= 0) return;
  const RegElementoEje* registros = recorrido.ObtenerDatosContiguos();
  // Each record in turn, waiting with the messages flowing: a close asked meanwhile ends
  // the tour first and is carried out after it.
  recorriendo = 1;
  for (int i = 0; i < n && !cerrando; ++i) {
    plano.CentrarEn(RegPunto3D{registros[i].x, registros[i].y, 0});
    const DWORD inicio = GetTickCount();
    // The unsigned subtraction holds when the tick counter wraps: from 0xFFFFFF00 to 0x00000010 it
    // gives 0x110, or 272 ms. At 500 ms per record, ten records take about five seconds.
    while (!cerrando && GetTickCount() - inicio < g_ServiciosCartografia.esperaRecorrido) {
      platform::ui::PumpMessages(20);
    }
  }
  // Must be cleared before OnOK or OnCancel is called below, or they would just note the request
  // again and the dialog would stay open.
  recorriendo = 0;
  if (cerrando == IDOK) {
    cerrando = 0;
    OnOK();
  } else if (cerrando == IDCANCEL) {
    cerrando = 0;
    OnCancel();
  }
}

// ---- Closing ------------------------------------------------------------------------------

void CDlgCartografia::OnOK() {
  // Closing now would end the dialog while the loop in OnRecorrerEje is still using it, so the
  // request is noted and the loop carries it out once it stops.
  if (recorriendo) {
    cerrando = IDOK;
    return;
  }
  // There is no matching resume, because the dialog closes.
  Pausar();
  g_EstadoCartografia.vista = EstadoDe(plano);
  g_EstadoCartografia.vistaGuardada = 1;
  CRect cliente;
  if (CWnd* lienzo = GetDlgItem(IDC_LIENZO_CARTOGRAFIA)) lienzo->GetClientRect(&cliente);
  // Stores the world points under the canvas corners: on a canvas of 240 by 200 pixels, those of
  // (0, 0) and (240, 200). Redibujar zooms to them at the next opening.
  plano.PantallaAMundo(0, 0, &g_EstadoCartografia.ventana[0]);
  plano.PantallaAMundo(cliente.Width(), cliente.Height(), &g_EstadoCartografia.ventana[1]);
  g_EstadoCartografia.ventanaValida = 1;
  CDlgBaseLectura::OnOK();
}

void CDlgCartografia::OnCancel() {
  if (recorriendo) {
    cerrando = IDCANCEL;
    return;
  }
  // Nothing is stored on cancel, so the next opening uses the view of the last OK, if there was
  // one.
  Pausar();
  CDlgBaseLectura::OnCancel();
}
