// "Dibujo de Puntos": template resources/dialogos/DibujoPuntos.rc, the plan drawn into the
// drawing area, the stylus modes and the two dialogs it opens.
#include "planview/ventanas/DlgDibujoPuntos.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "planview/ventanas/DlgCoordenadasPunto.h"
#include "planview/ventanas/DlgOpcionesDibujo.h"
#include "planview/ventanas/LineasCodigoPuntos.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/DibujoPuntos.h"

namespace {

constexpr COLORREF NEGRO = RGB(0, 0, 0);
// Posted to itself when the elements find the code database empty: the box comes after the
// drawing pass, not inside it.
constexpr UINT WM_AVISO_BASE_VACIA = WM_APP + 0x129;
// A point is picked only when nearer than this, metres.
constexpr double DISTANCIA_MAXIMA_ELECCION = 100000000.0;

// The tool buttons and their bitmaps (up, down, focus); the pick button's are chosen by
// the mode of the screen.
struct BotonHerramienta {
  int id;
  int normal, pulsado, foco;
};
constexpr BotonHerramienta BOTONES[] = {
    {IDC_AMPLIAR, 311, 311, 311},        {IDC_REDUCIR, 310, 310, 310},
    {IDC_VENTANA, 272, 272, 252},        {IDC_ENCUADRAR, 270, 270, 270},
    {IDC_VISTA_ANTERIOR, 271, 271, 271}, {IDC_DESPLAZAR, 338, 338, 337},
    {IDC_ELEGIR_PUNTO, 334, 334, 257},   {IDC_OPCIONES, 256, 256, 266}};
constexpr BotonHerramienta ELEGIR_REPLANTEO = {IDC_ELEGIR_PUNTO, 363, 363, 365};

bool Oculto(const RegPunto& p) {
  return strcasecmp(p.descripcion, "NO") == 0;
}

RegPunto3D PosicionDe(const RegPunto& p) {
  return RegPunto3D{p.x, p.y, p.z};
}

}  // namespace

CDlgDibujoPuntos::CDlgDibujoPuntos(CWnd* padre) : CDlgBaseSimple(IDD_DIBUJO_PUNTOS, padre) {}

CDlgDibujoPuntos::~CDlgDibujoPuntos() = default;

void CDlgDibujoPuntos::EstablecerReplanteo(const RegPunto* lista, int n, const RegPunto& punto) {
  replanteo = true;
  puntos = lista;
  numPuntos = lista != nullptr && n > 0 ? n : 0;
  puntoReplanteo = punto;
  // The stake-out results file, as the results screen loads it: a file that cannot be read
  // is told, and no point is marked as staked out.
  resultados.EliminarTodos();
  CVectorBloques<RegResultado> leidos(128);
  char corto[TAM_BUFFER_MENSAJE];
  char largo[TAM_BUFFER_MENSAJE];
  if (!LeerFicheroResultados(&leidos, g_RutaResultados, corto, largo)) {
    MostrarMensajeError(largo);
    return;
  }
  for (int i = 0; i < leidos.ObtenerNumElementos(); ++i)
    resultados.Anadir(*leidos.ObtenerElemento(i));
}

// ---- Opening ----------------------------------------------------------------------------

BOOL CDlgDibujoPuntos::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  plano.Inicializar(GetDlgItem(IDC_AREA_DIBUJO), VISTA_DIRECTA);
  opciones = g_OpcionesDibujo;
  opciones.tamano = g_TamanoPuntoDibujo;
  // The buttons have their pictures whatever the points file holds.
  CargarMapasBits();
  if (!replanteo && !LeerPuntosProyecto()) return TRUE;
  const std::string ruta = std::string(g_CarpetaMslIdioma) + "lrm.bdc";
  numCodigos = 0;
  LeerBaseCodigos(&numCodigos, &codigos, ruta.c_str());
  return TRUE;
}

bool CDlgDibujoPuntos::LeerPuntosProyecto() {
  char ruta[TAM_RUTA] = "";
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) return false;
  if (!ExisteFichero(ruta)) return false;
  // Only the lines that are points: a record line that does not parse is no point at the
  // origin.
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, ruta)) return false;
  puntosPropios.resize(static_cast<size_t>(lista.ObtenerNumElementos()));
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    puntosPropios[i] = *lista.ObtenerElemento(i);
  puntos = puntosPropios.data();
  numPuntos = static_cast<int>(puntosPropios.size());
  return true;
}

void CDlgDibujoPuntos::CargarMapasBits() {
  for (int i = 0; i < 8; ++i) {
    BotonHerramienta b = BOTONES[i];
    if (replanteo && b.id == IDC_ELEGIR_PUNTO) b = ELEGIR_REPLANTEO;
    botones[i].LoadBitmaps(b.normal, b.pulsado, b.foco);
  }
}

void CDlgDibujoPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  for (int i = 0; i < 8; ++i) DDX_Control(dx, BOTONES[i].id, botones[i]);
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgDibujoPuntos::OnPaint() {
  CPaintDC dc(this);
  DibujarPuntos();
}

void CDlgDibujoPuntos::DibujarPuntos() {
  plano.BorrarFondo();
  plano.BorrarEntidades(1);
  ConstruirElementos(4, false);
  plano.Redibujar(ajustar ? 1 : 0);
  DibujarEscala();
}

void CDlgDibujoPuntos::ReconstruirElementos() {
  plano.BorrarFondo();
  plano.BorrarEntidades(1);
  ConstruirElementos(8, true);
}

void CDlgDibujoPuntos::ConstruirElementos(int tamanoMarca, bool marcasOcultos) {
  const int etiqueta = 1;
  for (int i = 0; i < numPuntos; ++i) {
    const RegPunto& p = puntos[i];
    if (Oculto(p)) continue;
    plano.elementos.Anadir(new (std::nothrow) CSimboloDibujo(
        PosicionDe(p), opciones.tipoPunto == 0 ? SIMBOLO_CUADRADO : SIMBOLO_ASPA, NEGRO,
        opciones.tamano, 1, &etiqueta, &p, &opciones));
  }
  if (opciones.lineasRotura) {
    ConstruirLineasCodigo();
    AnadirLineasAlPlano(&lineasCodigo, &plano);
  }
  if (!replanteo) return;
  plano.elementos.Anadir(new (std::nothrow) CSimboloDibujo(
      PosicionDe(puntoReplanteo), SIMBOLO_ASPA, NEGRO, tamanoMarca, 2, nullptr, nullptr, nullptr));
  // A point staked out carries the name of its result; several results, several marks.
  for (int r = 0; r < resultados.ObtenerNumElementos(); ++r) {
    const RegResultado& resultado = *resultados.ObtenerElemento(r);
    for (int i = 0; i < numPuntos; ++i) {
      const RegPunto& p = puntos[i];
      if ((!marcasOcultos && Oculto(p)) || strcasecmp(resultado.nombre, p.nombre) != 0) continue;
      plano.elementos.Anadir(new (std::nothrow) CSimboloDibujo(
          PosicionDe(p), SIMBOLO_CRUZ, NEGRO, tamanoMarca, 2, nullptr, nullptr, nullptr));
    }
  }
}

void CDlgDibujoPuntos::ConstruirLineasCodigo() {
  lineasCodigo.EliminarTodos();
  // Without points there is nothing to join (and nothing to warn of).
  if (numPuntos == 0) return;
  if (codigos.ObtenerNumElementos() == 0) {
    // Told once an opening, not at every repaint, and after the drawing pass.
    if (!avisoBaseVacia) {
      avisoBaseVacia = true;
      PostMessage(WM_AVISO_BASE_VACIA, 0, 0);
    }
    return;
  }
  ::ConstruirLineasCodigo(puntos, numPuntos, &codigos, &lineasCodigo);
}

LRESULT CDlgDibujoPuntos::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_AVISO_BASE_VACIA) return CDlgBaseSimple::WindowProc(message, wParam, lParam);
  MostrarMensajeError(ObtenerMensaje(0, 3, 28));
  return 0;
}

void CDlgDibujoPuntos::DibujarEscala() {
  CVistaPlano barra(GetDlgItem(IDC_AREA_DIBUJO), VISTA_DIRECTA);
  barra.DibujarEscala(&plano);
}

// ---- Modes ------------------------------------------------------------------------------

BOOL CDlgDibujoPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_AMPLIAR:
        ElegirModo(MODO_AMPLIAR);
        EjecutarModo();
        return TRUE;
      case IDC_REDUCIR:
        ElegirModo(MODO_REDUCIR);
        EjecutarModo();
        return TRUE;
      case IDC_VENTANA:
        ElegirModo(MODO_VENTANA);
        return TRUE;
      case IDC_ENCUADRAR:
        ElegirModo(MODO_ENCUADRAR);
        EjecutarModo();
        return TRUE;
      case IDC_VISTA_ANTERIOR:
        ElegirModo(MODO_VISTA_ANTERIOR);
        EjecutarModo();
        return TRUE;
      case IDC_DESPLAZAR:
        ElegirModo(MODO_DESPLAZAR);
        return TRUE;
      case IDC_ELEGIR_PUNTO:
        ElegirModo(MODO_ELEGIR_PUNTO);
        return TRUE;
      case IDC_OPCIONES:
        toques.Olvidar();
        MostrarOpciones();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgDibujoPuntos::ElegirModo(int nuevo) {
  modo = nuevo;
  toques.Olvidar();
}

void CDlgDibujoPuntos::EjecutarModo() {
  switch (modo) {
    case MODO_AMPLIAR:
      plano.AmpliarZoom();
      break;
    case MODO_REDUCIR:
      plano.ReducirZoom();
      break;
    case MODO_VENTANA:
      ReconstruirElementos();
      plano.ZoomVentana(toques.Esquina1(), toques.Esquina2(), 1);
      break;
    case MODO_ENCUADRAR:
      ajustar = true;
      DibujarPuntos();
      break;
    case MODO_VISTA_ANTERIOR:
      plano.ZoomAnterior();
      break;
    case MODO_DESPLAZAR:
      ReconstruirElementos();
      plano.Desplazar(toques.Esquina1(), toques.Esquina2());
      break;
    case MODO_ELEGIR_PUNTO:
      if (!hayPuntoElegido) break;
      if (replanteo) {
        char pregunta[TAM_BUFFER_MENSAJE];
        std::snprintf(pregunta, sizeof pregunta, "¿Replantear el punto: %s?", puntoElegido.nombre);
        if (MostrarPregunta(pregunta)) {
          elegido = true;
          OnOK();
          return;
        }
        DibujarPuntos();
      } else {
        CDlgCoordenadasPunto informacion(this);
        informacion.FijarPunto(puntoElegido);
        informacion.DoModal();
        UpdateData(FALSE);
        ajustar = false;
        // Uncovered again: repainted at the scale it had.
        Invalidate();
      }
      break;
    default:
      break;
  }
  DibujarEscala();
}

void CDlgDibujoPuntos::MostrarOpciones() {
  CDlgOpcionesDibujo dialogo(this);
  dialogo.FijarValores(opciones.numero, opciones.cota, opciones.codigo, opciones.lineasRotura,
                       opciones.tipoPunto, opciones.tamano);
  dialogo.DoModal();
  // Confirmed or cancelled, the dialog's values are the options from now on.
  opciones = dialogo.Valores();
  g_OpcionesDibujo = opciones;
  g_TamanoPuntoDibujo = opciones.tamano;
  ajustar = false;
  Invalidate();
}

// ---- The stylus -------------------------------------------------------------------------

bool CDlgDibujoPuntos::PixelEnArea(CPoint punto, CPoint* enArea) const {
  CWnd* area = GetDlgItem(IDC_AREA_DIBUJO);
  POINT p{punto.x, punto.y};
  ::MapWindowPoints(m_hWnd, area->m_hWnd, &p, 1);
  *enArea = CPoint(p.x, p.y);
  CRect cliente;
  area->GetClientRect(&cliente);
  return cliente.PtInRect(*enArea) != FALSE;
}

bool CDlgDibujoPuntos::BuscarPuntoMasCercano(const RegPunto3D& p, RegPunto* cercano) const {
  const int indice = IndiceMasCercanoEnPlanta(puntos, numPuntos, p, DISTANCIA_MAXIMA_ELECCION);
  if (indice < 0) return false;
  *cercano = puntos[indice];
  return true;
}

bool CDlgDibujoPuntos::GomaDelModo(CToquesPlano::Goma* goma) const {
  if (modo == MODO_VENTANA) {
    *goma = CToquesPlano::Goma::Ventana;
    return true;
  }
  if (modo == MODO_DESPLAZAR) {
    *goma = CToquesPlano::Goma::Desplazamiento;
    return true;
  }
  return false;
}

RegPunto3D CDlgDibujoPuntos::PuntoMundo(CPoint punto) const {
  CPoint pixel;
  PixelEnArea(punto, &pixel);
  RegPunto3D mundo{};
  plano.PantallaAMundo(pixel.x, pixel.y, &mundo);
  return mundo;
}

void CDlgDibujoPuntos::OnLButtonDown(UINT flags, CPoint punto) {
  CPoint pixel;
  if (PixelEnArea(punto, &pixel)) {
    RegPunto3D mundo{};
    plano.PantallaAMundo(pixel.x, pixel.y, &mundo);
    RegPunto cercano{};
    hayPuntoElegido = BuscarPuntoMasCercano(mundo, &cercano);
    if (hayPuntoElegido) puntoElegido = cercano;
    switch (modo) {
      case MODO_ELEGIR_PUNTO:
        EjecutarModo();
        break;
      case MODO_VENTANA:
      case MODO_DESPLAZAR:
        toques.Presionar(mundo);
        break;
      default:
        if (toques.Tocar(mundo)) EjecutarModo();
        break;
    }
  }
  CDlgBaseSimple::OnLButtonDown(flags, punto);
}

void CDlgDibujoPuntos::OnMouseMove(UINT flags, CPoint punto) {
  CToquesPlano::Goma goma;
  if (GomaDelModo(&goma) && toques.Pendiente()) toques.Arrastrar(&plano, goma, PuntoMundo(punto));
  CDlgBaseSimple::OnMouseMove(flags, punto);
}

void CDlgDibujoPuntos::OnLButtonUp(UINT flags, CPoint punto) {
  CToquesPlano::Goma goma;
  if (GomaDelModo(&goma) && toques.Soltar(goma, PuntoMundo(punto))) EjecutarModo();
  CDlgBaseSimple::OnLButtonUp(flags, punto);
}

// ---- Closing ----------------------------------------------------------------------------

void CDlgDibujoPuntos::Terminar() {
  // The drawing area's context goes before the window does; the points read here too.
  plano.LiberarDC();
  if (!replanteo) {
    puntosPropios.clear();
    puntosPropios.shrink_to_fit();
    puntos = nullptr;
    numPuntos = 0;
  }
}

void CDlgDibujoPuntos::OnOK() {
  Terminar();
  CDlgBaseSimple::OnOK();
}

void CDlgDibujoPuntos::OnCancel() {
  Terminar();
  CDlgBaseSimple::OnCancel();
}
