// The table editor window: its opening, buttons, title menu, closing check and the
// marking of repeated rows. The editing of cells is in EdicionCeldas.cpp.
#include "gridlib/DlgRejilla.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "gridlib/CeldaColor.h"
#include "gridlib/EstadoRejilla.h"
#include "gridlib/LlamadasTabla.h"
#include "gridlib/TextosRejilla.h"
#include "gridlib/framework/DlgIntroducirValor.h"
#include "resources/celdex/Rejilla.h"

namespace {

// Bitmaps of the picture buttons (39 x 31): normal, pressed, focused, disabled.
struct MapasBoton {
  int id;
  UINT normal, pulsado, foco, deshabilitado;
};
constexpr MapasBoton kMapasBotones[] = {{IDC_INSERTAR, 146, 587, 601, 587},
                                        {IDC_ELIMINAR, 148, 590, 599, 590},
                                        {IDC_DESHACER, 604, 602, 603, 602},
                                        {IDC_BUSCAR, 588, 589, 598, 589},
                                        {IDC_ACCION2, 105, 597, 600, 597}};

// The commands of the title menu.
enum ComandoMenu {
  AJUSTAR_COLUMNAS = 1,
  OPCION_TABLA,
  MARCAR_NOMBRES,
  BORRAR_NOMBRES,
  MARCAR_COORDENADAS,
  BORRAR_COORDENADAS
};

// A read-only text longer than this shows its first 20 characters and " ...".
constexpr std::size_t kLargoTextoCompleto = 25;
constexpr int kCaracteresAbreviados = 20;

// The pseudo-random image index of an image cell (a small linear congruential generator).
unsigned g_semillaImagen = 1;
int SiguienteImagen(int numImagenes) {
  g_semillaImagen = g_semillaImagen * 1103515245u + 12345u;
  return numImagenes > 0
             ? static_cast<int>((g_semillaImagen >> 16) % static_cast<unsigned>(numImagenes))
             : 0;
}

}  // namespace

CDlgRejilla::CDlgRejilla(bool modoVista0, const RegOpcionesRejilla& opciones0,
                         CImageList* imagenes0)
    : CDlgBase(IDD_REJILLA, nullptr),
      modoVista(modoVista0),
      opciones(opciones0),
      imagenes(imagenes0) {
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgRejilla::MostrarMenuTitulo, this, nullptr);
  AnadirBotonAceptar();
  g_semillaImagen = 1;
}

CDlgRejilla::~CDlgRejilla() = default;

BOOL CDlgRejilla::TextoCeldaVistaRejilla(GV_DISPINFO* info, LPARAM) {
  info->item.strText = TextoCeldaVista(info->item.row, info->item.col).c_str();
  return TRUE;
}

// ---- Opening -------------------------------------------------------------------------------
BOOL CDlgRejilla::OnInitDialog() {
  EstadoRejilla& e = Estado();
  EstablecerTitulo(e.nombreFichero.c_str());
  CDlgBase::OnInitDialog();
  CargarFicheroMensajesPorIndice(0);
  CRect cliente;
  GetClientRect(&cliente);
  FijarTamano(cliente.Width(), cliente.Height());
  RedibujarTitulo();
  rejilla.SubclassDlgItem(IDC_REJILLA, this);
  ColocarControles();
  rejilla.SetDefCellBackColour(COLOR_FONDO_CELDAS);
  rejilla.SetImageList(imagenes);
  rejilla.SetEditable(TRUE);
  PrepararRejilla();
  rejilla.SetFixedColumnSelection(TRUE);
  rejilla.SetColumnHide(TRUE);
  rejilla.AutoSizeColumns();
  botonAccion.SubclassDlgItem(IDC_ACCION, this);
  botonAccion.FijarTexto(opciones.textoBotonAccion.c_str());
  botonAccion.FijarFuente("Arial", 15);
  botonAccion.FijarColores(COLOR_TEXTO_ACCION, COLOR_TEXTO_ACCION_DESHABILITADA);
  botonAccion.ShowWindow(opciones.botonAccion ? SW_SHOW : SW_HIDE);
  CargarBotones();
  botonInsertar.ShowWindow(modoVista || opciones.ocultarInsertar ? SW_HIDE : SW_SHOW);
  botonEliminar.ShowWindow(modoVista || opciones.ocultarEliminar ? SW_HIDE : SW_SHOW);
  botonDeshacer.ShowWindow(modoVista || opciones.ocultarDeshacer ? SW_HIDE : SW_SHOW);
  botonBuscar.ShowWindow(opciones.ocultarBuscar ? SW_HIDE : SW_SHOW);
  botonAccion2.ShowWindow(opciones.botonAccion2 ? SW_SHOW : SW_HIDE);
  botonAccion2.EnableWindow(FALSE);
  AbrirEnFila();
  MostrarLetrasCeldas();
  const int columna = e.columnaBusqueda;
  if (columna >= 0 && columna < e.columnas.ObtenerNumElementos())
    nombreColumnaBusqueda = Columna(columna)->nombre;
  return TRUE;
}

void CDlgRejilla::ColocarControles() {
  // The template is laid out for a portrait display; on a landscape one the buttons go to
  // the bottom edge and the grid takes the height above them.
  if (Ancho() <= Alto()) return;
  CWnd* insertar = GetDlgItem(IDC_INSERTAR);
  if (!insertar) return;
  CRect boton;
  insertar->GetWindowRect(&boton);
  const int altoBoton = boton.Height();
  const int anchoBoton = boton.Width();
  const int y = Alto() - altoBoton - 2;
  int x = 5;
  for (int id : {IDC_INSERTAR, IDC_ELIMINAR, IDC_DESHACER, IDC_BUSCAR, IDC_ACCION, IDC_ACCION2}) {
    if (CWnd* control = GetDlgItem(id)) control->MoveWindow(x, y, anchoBoton, altoBoton, FALSE);
    x += anchoBoton;
  }
  rejilla.MoveWindow(5, ALTO_TITULO_CELDEX + 2, Ancho() - 10, y - ALTO_TITULO_CELDEX - 6, TRUE);
}

void CDlgRejilla::PrepararRejilla() {
  EstadoRejilla& e = Estado();
  if (modoVista) {
    // On demand: the grid holds no cells and asks for each text it draws.
    rejilla.SetVirtualMode(TRUE);
    rejilla.SetCallbackFunc(&CDlgRejilla::TextoCeldaVistaRejilla, 0);
    rejilla.SetEditable(FALSE);
    rejilla.SetFixedRowCount(1);
    rejilla.SetRowCount(std::max(e.numFilas, 1));
    rejilla.SetColumnCount(e.numColumnas);
    rejilla.SetFixedColumnCount(0);
    rejilla.SetColumnDrag(TRUE);
    return;
  }
  rejilla.SetFixedRowCount(1);
  rejilla.SetRowCount(std::max(e.numFilas, 1));
  rejilla.SetColumnCount(e.numColumnas);
  rejilla.SetFixedColumnCount(0);
  for (int c = e.numColumnas - 1; c >= 0; --c) rejilla.SetItemText(0, c, Columna(c)->nombre);
  AplicarCeldasDeLaLista();
}

void CDlgRejilla::PrepararCelda(int fila, int columna) {
  EstadoRejilla& e = Estado();
  if (fila < rejilla.GetFixedRowCount() || fila >= rejilla.GetRowCount() || columna < 0 ||
      columna >= rejilla.GetColumnCount()) {
    return;
  }
  const RegColumnaRejilla definicion = *Columna(columna);
  if (definicion.tipoCelda == CELDA_LISTA) {
    rejilla.SetCellType(fila, columna, &CGridCellCombo::kClass);
    auto* lista = static_cast<CGridCellCombo*>(rejilla.GetCell(fila, columna));
    for (int i = 0; i < e.listas.ObtenerNumElementos(); ++i) {
      const RegListaOpciones* opcionesColumna = e.listas.ObtenerElemento(i);
      if (opcionesColumna->columna != columna) continue;
      std::vector<CString> textos;
      for (const std::string& o : opcionesColumna->opciones) textos.emplace_back(o.c_str());
      lista->SetOptions(textos);
      lista->SetStyle(opcionesColumna->estilo == ESTILO_LISTA_FIJA ? CBS_DROPDOWNLIST
                                                                   : CBS_DROPDOWN);
    }
  } else if (definicion.tipoCelda == CELDA_COLOR) {
    rejilla.SetCellType(fila, columna, &CGridCellComboColor::kClass);
  } else {
    rejilla.SetCellType(fila, columna, nullptr);
  }
  if (definicion.tipoValor == VALOR_TEXTO) {
    rejilla.SetItemFormat(fila, columna, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else if (definicion.tipoValor == VALOR_REAL || definicion.tipoValor == VALOR_ENTERO) {
    rejilla.SetItemFormat(fila, columna, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  rejilla.SetItemState(fila, columna, definicion.editable ? 0 : GVIS_READONLY);
}

void CDlgRejilla::AplicarRegistro(const RegCeldaRejilla& registro) {
  if (registro.fila < rejilla.GetFixedRowCount() || registro.fila >= rejilla.GetRowCount() ||
      registro.columna < 0 || registro.columna >= rejilla.GetColumnCount()) {
    return;
  }
  PrepararCelda(registro.fila, registro.columna);
  GV_ITEM item = registro.ItemRejilla();
  if ((registro.mascara & MASCARA_IMAGEN) && imagenes)
    item.iImage = SiguienteImagen(imagenes->GetImageCount());
  rejilla.SetItem(&item);
  const RegColumnaRejilla definicion = *Columna(registro.columna);
  if (definicion.tipoValor == VALOR_TEXTO && !definicion.editable &&
      CaracteresUtf8(registro.texto) > kLargoTextoCompleto) {
    const std::string corto =
        PrimerosCaracteresUtf8(registro.texto, kCaracteresAbreviados) + " ...";
    rejilla.SetItemText(registro.fila, registro.columna, corto.c_str());
  }
}

void CDlgRejilla::AplicarCeldasDeLaLista() {
  if (modoVista) {
    rejilla.Refresh();
    return;
  }
  CVectorBloques<RegCeldaRejilla>& celdas = Estado().celdas;
  // From the last to the first: the first record given for a cell is the one that shows.
  for (int i = celdas.ObtenerNumElementos() - 1; i >= 0; --i)
    AplicarRegistro(*celdas.ObtenerElemento(i));
  rejilla.Refresh();
}

void CDlgRejilla::CargarBotones() {
  for (const MapasBoton& m : kMapasBotones) {
    CBotonImagen* boton = m.id == IDC_INSERTAR   ? &botonInsertar
                          : m.id == IDC_ELIMINAR ? &botonEliminar
                          : m.id == IDC_DESHACER ? &botonDeshacer
                          : m.id == IDC_BUSCAR   ? &botonBuscar
                                                 : &botonAccion2;
    boton->SubclassDlgItem(static_cast<UINT>(m.id), this);
    boton->LoadBitmaps(m.normal, m.pulsado, m.foco, m.deshabilitado);
  }
}

void CDlgRejilla::AbrirEnFila() {
  EstadoRejilla& e = Estado();
  const int filas = rejilla.GetRowCount();
  int fila = -1;
  if (opciones.abrirEnUltima) {
    fila = filas - 1;
  } else if (!e.disenoGuardado.empty() && e.disenoGuardado[0] != SIN_VALOR) {
    fila = e.disenoGuardado[0];
  }
  if (fila <= 1 || fila >= filas || !TextosIgualesSinMayusculas(e.ficheroGuardado, e.nombreFichero))
    return;
  rejilla.SetFocusCell(fila, 0);
  rejilla.SetScrollPos32(SB_VERT, (fila - 1) * rejilla.GetRowHeight(fila));
}

void CDlgRejilla::MostrarLetrasCeldas() {
  LOGFONT letra{};
  letra.lfHeight = 15;
  letra.lfWeight = FW_NORMAL;
  std::strcpy(letra.lfFaceName, "Arial");
  CFont fuente;
  fuente.CreateFontIndirect(&letra);
  rejilla.SetFont(&fuente, FALSE);
  rejilla.SetFixedFont(&letra);
  rejilla.AutoSizeColumns();
}

// ---- OK, Cancel, keys ------------------------------------------------------------------------
void CDlgRejilla::OnOK() {
  llamadas::FijarAceptada(1);
  ComprobarCierre(true);
}

void CDlgRejilla::OnCancel() {
  llamadas::FijarAceptada(0);
  if (modificada && !MostrarPregunta(ObtenerMensaje(0, 9, 100))) return;
  ComprobarCierre(false);
}

BOOL CDlgRejilla::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      (mensaje->wParam == VK_RETURN || mensaje->wParam == VK_ESCAPE)) {
    // The focused control had the key first (an open editor of the grid ends with it).
    if (mensaje->wParam == VK_ESCAPE) {
      OnCancel();
      return TRUE;
    }
    const CCellID foco = rejilla.GetFocusCell();
    if (!foco.IsValid() || (!rejilla.IsEditing() && !rejilla.IsCellSelected(foco.row, foco.col)))
      OnOK();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

bool CDlgRejilla::ComprobarCierre(bool avisar) {
  EstadoRejilla& e = Estado();
  // A table only viewed has nothing to check: nothing in it could change.
  if (!modoVista && llamadas::TieneFilas()) {
    const int columnas = std::min(rejilla.GetColumnCount(), e.columnas.ObtenerNumElementos());
    for (int fila = 1; fila < rejilla.GetRowCount();) {
      int vacia = -1;
      bool todasVacias = true;
      for (int c = 0; c < columnas; ++c) {
        const bool sinTexto = rejilla.GetItemText(fila, c).IsEmpty();
        if (!sinTexto) todasVacias = false;
        if (sinTexto && vacia < 0 && !Columna(c)->admiteVacio) vacia = c;
      }
      if (vacia < 0) {
        ++fila;
        continue;
      }
      const bool insertada = FilaInsertada(fila);
      if (todasVacias && (avisar || insertada)) {
        if (!QuitarFila(fila)) ++fila;
        continue;
      }
      if (avisar) {
        MostrarMensajeError(Formatear(ObtenerMensaje(0, 9, 99), Columna(vacia)->nombre).c_str());
        rejilla.SetFocusCell(fila, vacia);
        rejilla.SetSelectedRange(fila, vacia, fila, vacia);
        rejilla.EnsureVisible(fila, vacia);
        return false;
      }
      // Cancel leaves the table as it was: only the rows added in this display go; the
      // table's own rows are never deleted behind the user's back.
      if (!insertada || !QuitarFila(fila)) ++fila;
    }
  }
  CDlgBase::OnOK();
  return true;
}

// ---- Buttons ---------------------------------------------------------------------------------
BOOL CDlgRejilla::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (lParam && codigo == BN_CLICKED) {
    switch (id) {
      case IDC_INSERTAR:
        AlPulsarInsertar();
        return TRUE;
      case IDC_ELIMINAR:
        AlPulsarEliminar();
        modificada = true;
        return TRUE;
      case IDC_BUSCAR:
        AlPulsarBuscar();
        return TRUE;
      case IDC_ACCION:
        AlPulsarAccion();
        return TRUE;
      case IDC_ACCION2:
        AlPulsarAccion2();
        return TRUE;
      case IDC_DESHACER:
        AlPulsarDeshacer();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

bool CDlgRejilla::QuitarFila(int fila) {
  if (!rejilla.DeleteRow(fila)) return false;
  RenumerarTrasBorrar(fila);
  if (fila < static_cast<int>(insertadas.size())) insertadas.erase(insertadas.begin() + fila);
  llamadas::BorrarFila(fila - 1);
  return true;
}

bool CDlgRejilla::FilaInsertada(int fila) const {
  return fila >= 0 && fila < static_cast<int>(insertadas.size()) &&
         insertadas[static_cast<std::size_t>(fila)];
}

void CDlgRejilla::AlPulsarInsertar() {
  if (modoVista) return;
  if (rejilla.GetRowCount() <= rejilla.GetFixedRowCount() && Estado().disenoGuardado.empty())
    rejilla.ExpandColumnsToFit();
  const int fila = rejilla.InsertRow("");
  if (fila < 0) return;
  if (static_cast<int>(insertadas.size()) < fila)
    insertadas.resize(static_cast<std::size_t>(fila), false);
  insertadas.insert(insertadas.begin() + fila, true);
  rejilla.SetScrollPos32(SB_VERT, (fila - 1) * rejilla.GetRowHeight(fila));
  rejilla.Refresh();
  for (int c = 0; c < rejilla.GetColumnCount(); ++c) PrepararCelda(fila, c);
  llamadas::AnadirFila();
}

void CDlgRejilla::AlPulsarEliminar() {
  if (modoVista) return;
  const CCellID foco = rejilla.GetFocusCell();
  if (foco.row == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 9, 92));
    return;
  }
  if (foco.row < 0) {
    MostrarMensajeError(ObtenerMensaje(0, 9, 93));
    return;
  }
  const CCellRange rango = rejilla.GetSelectedCellRange();
  if (rango.IsValid() && rango.GetMaxRow() > rango.GetMinRow()) {
    if (!MostrarPregunta(ObtenerMensaje(0, 9, 91))) return;
    std::vector<int> filas;
    for (int f = std::max(rango.GetMinRow(), 1); f <= rango.GetMaxRow(); ++f) {
      for (int c = rango.GetMinCol(); c <= rango.GetMaxCol(); ++c) {
        if (rejilla.IsCellSelected(f, c)) {
          filas.push_back(f);
          break;
        }
      }
    }
    int quitadas = 0;
    for (int f : filas) QuitarFila(f - quitadas++);
  } else {
    if (!MostrarPregunta(ObtenerMensaje(0, 4, 127))) return;
    QuitarTextoCelda(foco.row, foco.col);
    QuitarFila(foco.row);
  }
  rejilla.ResetSelectedRange();
  rejilla.Refresh();
}

void CDlgRejilla::AlPulsarBuscar() {
  celdex::CDlgIntroducirValor dialogo(this);
  std::snprintf(dialogo.titulo, sizeof dialogo.titulo, "%s", ObtenerMensaje(0, 1, 37));
  std::snprintf(dialogo.etiqueta, sizeof dialogo.etiqueta, "%s", nombreColumnaBusqueda.c_str());
  if (dialogo.DoModal() != IDOK || !dialogo.valor[0]) return;
  textoBusqueda = dialogo.valor;
  const int columna = Estado().columnaBusqueda;
  const std::string buscado = MayusculasUtf8(textoBusqueda);
  // The data rows: the header row holds no record.
  for (int fila = 1; fila < rejilla.GetRowCount(); ++fila) {
    if (MayusculasUtf8(std::string(rejilla.GetItemText(fila, columna))) != buscado) continue;
    rejilla.SetFocusCell(fila, columna);
    rejilla.SetSelectedRange(fila, 0, fila, rejilla.GetColumnCount() - 1);
    rejilla.SetScrollPos32(SB_VERT, (fila - 1) * rejilla.GetRowHeight(fila));
    rejilla.Refresh();
    llamadas::SeleccionarFila(fila - 1);
    return;
  }
  MostrarMensajeError(ObtenerMensaje(0, 9, 90));
}

void CDlgRejilla::AlPulsarAccion() {
  const CCellRange rango = rejilla.GetSelectedCellRange();
  if (rango.IsValid() && rango.GetMaxRow() > rango.GetMinRow()) {
    if (!MostrarPregunta(ObtenerMensaje(0, 9, 89))) return;
    for (int f = std::max(rango.GetMinRow(), 1); f <= rango.GetMaxRow(); ++f)
      llamadas::EjecutarAccionFila(f - 1, 0);
    return;
  }
  const CCellID foco = rejilla.GetFocusCell();
  if (foco.row >= 1) {
    llamadas::EjecutarAccionFila(foco.row - 1, 0);
  } else {
    MostrarMensajeError(ObtenerMensaje(0, 9, 98));
  }
}

void CDlgRejilla::AlPulsarAccion2() {
  const CCellID foco = rejilla.GetFocusCell();
  if (foco.row >= 1) {
    llamadas::EjecutarAccionFila(foco.row - 1, 1);
  } else {
    MostrarMensajeError(ObtenerMensaje(0, 9, 98));
  }
  if (m_hWnd) botonAccion2.EnableWindow(FALSE);
}

// ---- Title menu ------------------------------------------------------------------------------
void CDlgRejilla::MostrarMenuTitulo(void* contexto, void*, RegElementoVentana*) {
  auto* ventana = static_cast<CDlgRejilla*>(contexto);
  auto comando = [ventana](int tipo, const char* texto, int codigo) {
    ventana->AnadirEntradaMenu(tipo, texto, &CDlgRejilla::EjecutarComando, ventana,
                               reinterpret_cast<void*>(static_cast<std::intptr_t>(codigo)));
  };
  ventana->VaciarMenu();
  comando(ENTRADA_TITULO, ObtenerMensaje(0, 9, 2), 0);
  comando(ENTRADA_COMANDO, ObtenerMensaje(0, 9, 150), AJUSTAR_COLUMNAS);
  if (ventana->opciones.opcionMenuTitulo) {
    comando(ENTRADA_SEPARADOR, "", 0);
    comando(ENTRADA_COMANDO, ventana->opciones.textoOpcionMenuTitulo.c_str(), OPCION_TABLA);
  }
  if (!ventana->modoVista && ventana->opciones.menuNombresRepetidos) {
    comando(ENTRADA_SEPARADOR, "", 0);
    comando(ENTRADA_COMANDO, ObtenerMensaje(0, 9, 84), MARCAR_NOMBRES);
    comando(ENTRADA_COMANDO, ObtenerMensaje(0, 9, 85), BORRAR_NOMBRES);
  }
  if (!ventana->modoVista && ventana->opciones.menuCoordenadasRepetidas) {
    comando(ENTRADA_SEPARADOR, "", 0);
    comando(ENTRADA_COMANDO, ObtenerMensaje(0, 9, 86), MARCAR_COORDENADAS);
    comando(ENTRADA_COMANDO, ObtenerMensaje(0, 9, 87), BORRAR_COORDENADAS);
  }
  ventana->MostrarMenu();
}

void CDlgRejilla::EjecutarComando(void* contexto, void* parametro, RegEntradaMenu*) {
  auto* ventana = static_cast<CDlgRejilla*>(contexto);
  const auto codigo = static_cast<int>(reinterpret_cast<std::intptr_t>(parametro));
  ventana->PausarBarraEstado();
  switch (codigo) {
    case AJUSTAR_COLUMNAS:
      ventana->AjustarColumnas();
      break;
    case OPCION_TABLA:
      llamadas::EjecutarOpcionMenuTitulo();
      break;
    case MARCAR_NOMBRES:
      ventana->MarcarRepetidos(true, false);
      break;
    case BORRAR_NOMBRES:
      if (MostrarPregunta(ObtenerMensaje(0, 9, 79))) ventana->MarcarRepetidos(true, true);
      break;
    case MARCAR_COORDENADAS:
      ventana->MarcarRepetidos(false, false);
      break;
    case BORRAR_COORDENADAS:
      if (MostrarPregunta(ObtenerMensaje(0, 9, 80))) ventana->MarcarRepetidos(false, true);
      break;
    default:
      break;
  }
  if (::IsWindow(ventana->m_hWnd)) ventana->ReanudarBarraEstado();
}

void CDlgRejilla::AjustarColumnas() {
  rejilla.MedirSinGuardados(true);
  rejilla.AutoSizeColumns();
  rejilla.MedirSinGuardados(false);
  rejilla.Refresh();
}

void CDlgRejilla::AnchoParaCelda(int columna) {
  const int antes = rejilla.GetColumnWidth(columna);
  if (antes <= 0) return;
  rejilla.MedirSinGuardados(true);
  rejilla.AutoSizeColumn(columna);
  rejilla.MedirSinGuardados(false);
  if (rejilla.GetColumnWidth(columna) < antes) rejilla.SetColumnWidth(columna, antes);
}

void CDlgRejilla::MarcarRepetidos(bool nombres, bool borrar) {
  const int base = Estado().columnaBusqueda;
  const int x = nombres ? base : base + 1;
  const int y = base + 2;
  const std::string etiqueta = ObtenerMensaje(0, 9, nombres ? 94 : 95);
  // Rows by their compared texts; a key held by more than one row is repeated.
  std::map<std::string, std::vector<int>> grupos;
  for (int fila = 1; fila < rejilla.GetRowCount(); ++fila) {
    std::string clave(rejilla.GetItemText(fila, x));
    if (!nombres) clave += std::string(1, '\0') + std::string(rejilla.GetItemText(fila, y));
    grupos[clave].push_back(fila);
  }
  std::vector<int> marcadas;
  std::vector<int> aBorrar;
  int n = 0;
  for (const auto& [clave, filas] : grupos) {
    if (filas.size() < 2) continue;
    ++n;
    for (int fila : filas) {
      marcadas.push_back(fila);
      if (nombres) {
        rejilla.SetItemBkColour(fila, x, COLOR_NOMBRE_REPETIDO);
      } else {
        rejilla.SetItemBkColour(fila, x, COLOR_COORDENADA_REPETIDA);
        rejilla.SetItemBkColour(fila, y, COLOR_COORDENADA_REPETIDA);
      }
    }
    // Every row of the group but the last one goes.
    aBorrar.insert(aBorrar.end(), filas.begin(), filas.end() - 1);
  }
  rejilla.Refresh();
  if (!borrar) {
    if (n == 0) {
      MostrarMensajeError(Formatear(ObtenerMensaje(0, 9, 96), etiqueta.c_str()).c_str());
      return;
    }
    char pregunta[512];
    std::snprintf(pregunta, sizeof pregunta, ObtenerMensaje(0, 9, 97), n, etiqueta.c_str());
    if (!MostrarPregunta(pregunta)) return;
    borrar = true;
  }
  for (int fila : marcadas) {
    for (int c : {base, base + 1, base + 2}) {
      if (c < rejilla.GetColumnCount()) rejilla.SetItemBkColour(fila, c, COLOR_FONDO_CELDAS);
    }
  }
  std::sort(aBorrar.begin(), aBorrar.end());
  int quitadas = 0;
  for (int fila : aBorrar) QuitarFila(fila - quitadas++);
  if (!aBorrar.empty()) modificada = true;
  rejilla.Refresh();
}

// ---- What the exports do on the open window ------------------------------------------------
void CDlgRejilla::ActualizarCeldaVentana(int fila, int columna, const char* texto,
                                         bool fuentePropia) {
  if (fila < 0 || fila >= rejilla.GetRowCount() || columna < 0 ||
      columna >= rejilla.GetColumnCount()) {
    return;
  }
  if (!modoVista) {
    if (fuentePropia) {
      LOGFONT letra{};
      letra.lfHeight = 15;
      letra.lfWeight = FW_NORMAL;
      std::strcpy(letra.lfFaceName, "Arial");
      rejilla.SetItemFont(fila, columna, &letra);
    }
    COLORREF color = 0;
    if (Columna(columna)->tipoCelda == CELDA_COLOR && ColorDeIndice(texto, &color)) {
      rejilla.SetItemBkColour(fila, columna, color);
      rejilla.SetItemText(fila, columna, "");
    } else {
      rejilla.SetItemText(fila, columna, CortarTexto(texto, MAX_TEXTO_REJILLA).c_str());
      AnchoParaCelda(columna);
    }
  }
  rejilla.Refresh();
  modificada = true;
}

void CDlgRejilla::EliminarFilas(const char* filas) {
  std::vector<int> lista = FilasDeTexto(filas, rejilla.GetRowCount());
  int k = 0;
  for (int fila : lista) QuitarFila(fila - k++);
  rejilla.Refresh();
  modificada = true;
}

void CDlgRejilla::OnDestroy() {
  // The layout of the grid as the user leaves it, for MostrarGrid to save.
  const CCellID foco = rejilla.m_hWnd ? rejilla.GetFocusCell() : CCellID();
  filaFocoFinal = foco.IsValid() ? foco.row : -1;
  anchosFinales.clear();
  for (int c = 0; rejilla.m_hWnd && c < rejilla.GetColumnCount(); ++c)
    anchosFinales.push_back(rejilla.GetColumnWidth(c));
  // A colour cell is an object of this library's own class, and the grid's widget goes only
  // after its window, when the program may have freed the library: the cells go now.
  QuitarCeldasColor();
  LiberarFicheroMensajes(0);
  CDlgBase::OnDestroy();
}

void CDlgRejilla::QuitarCeldasColor() {
  if (!rejilla.m_hWnd) return;
  for (int fila = 0; fila < rejilla.GetRowCount(); ++fila) {
    for (int columna = 0; columna < rejilla.GetColumnCount(); ++columna) {
      const CGridCellBase* celda = rejilla.GetCell(fila, columna);
      if (celda && celda->GetRuntimeClass() == &CGridCellComboColor::kClass)
        rejilla.SetCellType(fila, columna, nullptr);
    }
  }
}
