/*
 * Runs a dialog with a drawn title bar, popup menus and an on-screen keyboard for its edit and
 * combo boxes. OnInitDialog fixes the size, draws the title's text and buttons into an off-screen
 * picture and starts the guard thread; painting copies that picture, and the pen handlers redraw
 * single buttons in it. Focus notifications reach OnCommand, which opens the keyboard once
 * inicializando is off. Menu entries are gathered in a list, built into menus when shown, and run
 * by their id when the command comes back through OnCommand.
 */
#include "gridlib/framework/DlgBase.h"

#include <chrono>
#include <cstring>

#include "gridlib/framework/TecladoCeldex.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"

namespace {

// Focus events in the first 300 ms of a screen open no keyboard.
constexpr DWORD ESPERA_INICIALIZACION_MS = 300;

// The class name is compared exactly, capitals included; a control whose class cannot be read gets
// no keyboard.
bool AdmiteTecladoCeldex(HWND control) {
  char clase[32];
  if (!::GetClassName(control, clase, sizeof clase)) return false;
  return std::strcmp(clase, "Edit") == 0 || std::strcmp(clase, "ComboBox") == 0;
}

}  // namespace

namespace celdex {

CDlgBase::CDlgBase(UINT plantilla, CWnd* padre) : CDialog(plantilla, padre) {}

CDlgBase::~CDlgBase() {
  // First of all, because the thread uses this object's members, and destroying a std::thread that
  // is still joinable ends the program.
  TerminarGuarda();
  for (int i = 0; i < numMenus; ++i) delete menus[i];
  numMenus = 0;
  if (imagenTitulo) {
    // The bitmap has to leave the device context before either of them is deleted, so the earlier
    // one goes back in.
    imagenTitulo->SelectObject(mapaAnterior);
    delete imagenTitulo;
  }
  delete mapaTitulo;
  if (barraComandos.m_hWnd) barraComandos.DestroyWindow();
}

// ---- The guard ---------------------------------------------------------------------------
void CDlgBase::LanzarGuarda() {
  // Assigning to a std::thread that is still joinable would end the program, so an earlier guard
  // is joined first; only then is terminando reset for the new one.
  TerminarGuarda();
  {
    std::lock_guard<std::mutex> lock(mutexGuarda);
    terminando = false;
  }
  // The start is over after its time (later while a test holds the guards).
  platform::BeginStartGuard();
  guarda = std::thread([this] {
    std::unique_lock<std::mutex> lock(mutexGuarda);
    // wait_for returns the value of the test: true when TerminarGuarda cut the wait short, false
    // when the 300 ms ran out. The test also covers a notice sent before the wait began and a
    // wake-up without one.
    const bool cortada = avisoGuarda.wait_for(
        lock, std::chrono::milliseconds(ESPERA_INICIALIZACION_MS), [this] { return terminando; });
    if (cortada) {
      inicializando = false;
      platform::EndStartGuard(this, nullptr);
    } else {
      platform::EndStartGuard(this, [this] { inicializando = false; });
    }
  });
}

void CDlgBase::TerminarGuarda() {
  {
    std::lock_guard<std::mutex> lock(mutexGuarda);
    // Set under the mutex so that the thread cannot miss it between its test and its sleep. The
    // lock is released before the join, since the thread needs the mutex to wake and finish.
    terminando = true;
  }
  avisoGuarda.notify_all();
  if (guarda.joinable()) guarda.join();
  // After the join, because until then the thread may still call EndStartGuard with this pointer.
  platform::ForgetStartGuard(this);
}

// ---- Title bar ----------------------------------------------------------------------------
void CDlgBase::PulsarAceptar(void* contexto, void*, RegElementoVentana*) {
  // The context is the dialog that added the button; the call is virtual, so a derived screen's
  // own OnOK runs.
  static_cast<CDlgBase*>(contexto)->OnOK();
}

void CDlgBase::PulsarCancelar(void* contexto, void*, RegElementoVentana*) {
  static_cast<CDlgBase*>(contexto)->OnCancel();
}

void CDlgBase::AnadirElemento(const RegElementoVentana& elemento, int id) {
  RegElementoVentana copia = elemento;
  copia.tipo = ELEMENTO_BARRA_TITULO;
  copia.id = id;
  elementos.Anadir(copia);
  barraTitulo = true;
}

void CDlgBase::AnadirBotonAceptar() {
  AnadirElemento(RegElementoVentana(BMP_CELDEX_ACEPTAR, BMP_CELDEX_ACEPTAR_PULSADO,
                                    BMP_CELDEX_ACEPTAR_ARMADO, &PulsarAceptar, this, nullptr),
                 ID_BOTON_ACEPTAR);
}

void CDlgBase::AnadirBotonCancelar() {
  AnadirElemento(RegElementoVentana(BMP_CELDEX_CANCELAR, BMP_CELDEX_CANCELAR_PULSADO,
                                    BMP_CELDEX_CANCELAR_ARMADO, &PulsarCancelar, this, nullptr),
                 ID_BOTON_CANCELAR);
}

void CDlgBase::AnadirBotonTitulo(CallbackElemento callback, void* contexto, void* parametro) {
  AnadirElemento(RegElementoVentana(BMP_CELDEX_EXTRA, BMP_CELDEX_EXTRA_PULSADO,
                                    BMP_CELDEX_EXTRA_ARMADO, callback, contexto, parametro),
                 ID_BOTON_TITULO_EXTRA);
}

void CDlgBase::EstablecerTitulo(const char* texto) {
  // An empty text turns the title bar on and draws nothing.
  if (!texto) return;
  std::size_t n = std::strlen(texto);
  // When the byte at the cut continues a character, the cut moves back to that character's first
  // byte, so it is left out whole.
  if (n > MAX_TEXTO_ELEMENTO) {
    n = MAX_TEXTO_ELEMENTO;
    while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(titulo, texto, n);
  titulo[n] = '\0';
  barraTitulo = true;
}

const RegElementoVentana* CDlgBase::Elemento(int indice) const {
  if (indice < 0 || indice >= elementos.ObtenerNumElementos()) return nullptr;
  return const_cast<CVectorBloques<RegElementoVentana>&>(elementos).ObtenerElemento(indice);
}

void CDlgBase::PrepararBarraTitulo() {
  if (!barraTitulo || !m_hWnd) return;
  CClientDC ventana(this);
  if (imagenTitulo) {
    imagenTitulo->SelectObject(mapaAnterior);
    delete imagenTitulo;
    delete mapaTitulo;
  }
  imagenTitulo = new CDC;
  imagenTitulo->CreateCompatibleDC(&ventana);
  mapaTitulo = new CBitmap;
  mapaTitulo->CreateCompatibleBitmap(&ventana, std::max(ancho, 1), ALTO_TITULO_CELDEX);
  // The bitmap that was selected before is kept, to be put back when this picture is released.
  mapaAnterior = imagenTitulo->SelectObject(mapaTitulo);
  imagenTitulo->FillSolidRect(0, 0, ancho, ALTO_TITULO_CELDEX, COLOR_TITULO_CELDEX);
  // Placed by their ids, whatever the order in which they were added.
  RegElementoVentana* aceptar = nullptr;
  RegElementoVentana* cancelar = nullptr;
  RegElementoVentana* extra = nullptr;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* e = elementos.ObtenerElemento(i);
    if (e->id == ID_BOTON_ACEPTAR) aceptar = e;
    if (e->id == ID_BOTON_CANCELAR) cancelar = e;
    if (e->id == ID_BOTON_TITULO_EXTRA) extra = e;
  }
  // OK stands at the right edge, Cancel at the left and the extra button 3 pixels after Cancel.
  // With 36-pixel buttons and a width of 240 they start at 204, 0 and 39.
  if (aceptar) aceptar->FijarPosicion(ancho - aceptar->ancho, 0);
  if (cancelar) cancelar->FijarPosicion(0, 0);
  if (extra) extra->FijarPosicion((cancelar ? cancelar->ancho : 0) + 3, 0);
  for (RegElementoVentana* e : {cancelar, extra, aceptar}) {
    if (e) e->Dibujar(imagenTitulo, ESTADO_NORMAL);
  }
  if (!titulo[0]) return;
  CFont letra;
  letra.Create({.height = 13, .weight = FW_BOLD, .face = "Arial"});
  CFont* anterior = imagenTitulo->SelectObject(&letra);
  imagenTitulo->SetTextColor(RGB(0, 0, 0));
  imagenTitulo->SetBkMode(TRANSPARENT);
  if (aceptar || cancelar || extra) {
    // The text takes the room between the buttons: with all three in the same example, from 36 +
    // 36 + 6 = 78 to 240 - 36 - 3 = 201.
    CRect caja((extra ? extra->ancho : 0) + (cancelar ? cancelar->ancho : 0) + 6, 0,
               ancho - (aceptar ? aceptar->ancho : 0) - 3, ALTO_TITULO_CELDEX);
    imagenTitulo->DrawText(titulo, -1, &caja, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    CRect caja(0, 0, ancho, ALTO_TITULO_CELDEX);
    imagenTitulo->DrawText(titulo, -1, &caja, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The font is a local object and must be out of the device context before it is destroyed.
  imagenTitulo->SelectObject(anterior);
}

void CDlgBase::PintarTitulo(CDC* destino) {
  if (!barraTitulo || !imagenTitulo || !m_hWnd) return;
  if (destino) {
    destino->BitBlt(0, 0, ancho, ALTO_TITULO_CELDEX, imagenTitulo, 0, 0, SRCCOPY);
    return;
  }
  CClientDC ventana(this);
  ventana.BitBlt(0, 0, ancho, ALTO_TITULO_CELDEX, imagenTitulo, 0, 0, SRCCOPY);
}

void CDlgBase::RedibujarTitulo() {
  PrepararBarraTitulo();
  PintarTitulo();
}

// ---- Start and end ----------------------------------------------------------------------------
void CDlgBase::Presentar() {
  // The library's screens have no frame of the platform's: the title bar is drawn.
  ModifyStyle(WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME, 0);
  SHINITDLGINFO info{SHIDIM_FLAGS, m_hWnd, SHIDIF_FULLSCREENNOMENUBAR};
  SHInitDialog(&info);
  if (HWND barraMenu = SHFindMenuBar(m_hWnd)) ::ShowWindow(barraMenu, SW_HIDE);
  SetForegroundWindow();
  SHFullScreen(m_hWnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
  SetWindowPos(nullptr, 0, 0, ancho, alto, SWP_SHOWWINDOW);
}

BOOL CDlgBase::OnInitDialog() {
  // A button without size that takes the focus whenever no edit or combo box should have it.
  barraComandos.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, CRect(0, 0, 0, 0), this,
                       ID_BARRA_COMANDOS);
  // Posted, so that the focus moves after the dialog has set its own first focus; TRUE says that
  // the first parameter is a window handle.
  PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(barraComandos.m_hWnd), TRUE);
  if (pantallaCompleta) {
    ancho = GetSystemMetrics(SM_CXSCREEN);
    alto = GetSystemMetrics(SM_CYSCREEN);
  } else {
    CRect cliente;
    GetClientRect(&cliente);
    ancho = cliente.Width();
    alto = cliente.Height();
  }
  CDialog::OnInitDialog();
  Presentar();
  PrepararBarraTitulo();
  CenterWindow();
  LanzarGuarda();
  IniciarTemporizadorEstado();
  return TRUE;
}

void CDlgBase::OnOK() {
  DetenerTemporizadorEstado();
  EndDialog(IDOK);
}

void CDlgBase::OnCancel() {
  DetenerTemporizadorEstado();
  EndDialog(IDCANCEL);
}

void CDlgBase::OnPaint() {
  CPaintDC dc(this);
  if (pantallaCompleta) Presentar();
  if (!pantallaCompleta) {
    CPen azul(PS_SOLID, 1, COLOR_MARCO_CELDEX);
    CPen* pluma = dc.SelectObject(&azul);
    CGdiObject* pincel = dc.SelectStockObject(WHITE_BRUSH);
    CRect cliente;
    GetClientRect(&cliente);
    dc.Rectangle(&cliente);
    dc.SelectObject(pluma);
    dc.SelectObject(pincel);
  }
  PintarTitulo(&dc);
}

// ---- The pen on the title buttons -----------------------------------------------------------
void CDlgBase::VerPluma(CPoint punto, int lookBajoPluma) {
  if (!imagenTitulo) return;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* e = elementos.ObtenerElemento(i);
    if (e->Contiene(punto)) {
      e->Dibujar(imagenTitulo, lookBajoPluma);
    } else if (e->estado != ESTADO_NORMAL) {
      e->Dibujar(imagenTitulo, ESTADO_NORMAL);
    }
  }
  PintarTitulo();
}

void CDlgBase::OnLButtonDown(UINT flags, CPoint punto) {
  if (!menuMostrado) VerPluma(punto, ESTADO_PULSADO);
  CDialog::OnLButtonDown(flags, punto);
}

void CDlgBase::OnMouseMove(UINT flags, CPoint punto) {
  if (!menuMostrado) VerPluma(punto, ESTADO_FOCO);
  CDialog::OnMouseMove(flags, punto);
}

void CDlgBase::OnLButtonUp(UINT flags, CPoint punto) {
  // While the flag is set, pressing and moving change no button; this release only clears it and
  // runs no action.
  if (menuMostrado) {
    menuMostrado = false;
    CDialog::OnLButtonUp(flags, punto);
    return;
  }
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* e = elementos.ObtenerElemento(i);
    if (!e->Contiene(punto) || !imagenTitulo) continue;
    // Kept before the call-back runs, because MostrarMenu opens the menu at this point.
    ultimoPunto = e->Centro();
    e->Dibujar(imagenTitulo, ESTADO_PULSADO);
    PintarTitulo();
    // The handle is copied because the action may close the window. Afterwards the button is
    // fetched again by its index, as the action may also have changed the list.
    const HWND ventana = m_hWnd;
    if (e->callback) e->callback(e->contexto, e->parametro, e);
    // The action may have ended the screen: the look is drawn only while it stands.
    if (::IsWindow(ventana) && imagenTitulo && i < elementos.ObtenerNumElementos()) {
      elementos.ObtenerElemento(i)->Dibujar(imagenTitulo, ESTADO_FOCO);
      PintarTitulo();
    }
    break;
  }
  CDialog::OnLButtonUp(flags, punto);
}

// ---- Keyboard on focus
// ---------------------------------------------------------------------------
BOOL CDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  // No control and code 0 mean a menu command; the other branch handles notifications from
  // controls, and none while the keyboard is open.
  if (!control && id < 0x10000 && codigo == 0) {
    EjecutarEntradaMenu(id);
  } else if (control && id != 0 && !tecladoAbierto &&
             !((codigo == EN_SETFOCUS || codigo == CBN_SETFOCUS) &&
               platform::ui::FocusIsReturning())) {
    // A focus that merely comes back (a message box or a screen above closed) opens no
    // keyboard.
    switch (codigo) {
      case EN_SETFOCUS:
        if (CWnd* edicion = GetDlgItem(id); edicion && !(edicion->GetStyle() & ES_READONLY))
          AbrirTecladoPantalla(control);
        break;
      case CBN_SETFOCUS:
        // A combo box with entries waits for a posted message. If its list drops down first,
        // CBN_DROPDOWN clears comboPendiente and the message opens nothing, so an entry can be
        // picked; an empty combo box gets the keyboard at once.
        comboPendiente = control;
        if (::SendMessage(control, CB_GETCOUNT, 0, 0) > 0) {
          PostMessage(WM_COMMAND, MAKEWPARAM(id, NOTIF_TECLADO_DIFERIDO_CELDEX), lParam);
        } else {
          AbrirTecladoPantalla(control);
        }
        break;
      case NOTIF_TECLADO_DIFERIDO_CELDEX:
        if (comboPendiente) AbrirTecladoPantalla(control);
        break;
      case CBN_DBLCLK:
        if (AdmiteTecladoCeldex(control)) AbrirTecladoPantalla(control);
        break;
      case CBN_DROPDOWN:
        comboPendiente = nullptr;
        break;
      case CBN_CLOSEUP:
        // With the focus moved away, the next tap on the combo box brings a new CBN_SETFOCUS.
        GotoDlgCtrl(&barraComandos);
        break;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgBase::AbrirTecladoPantalla(HWND control) {
  if (inicializando || tecladoAbierto || !AdmiteTecladoCeldex(control)) return;
  comboPendiente = nullptr;
  // The focus leaves the control before the keyboard runs and goes to the same button afterwards,
  // so a later tap on the control counts as a new focus. The text is written back only after OK,
  // and only if the control still exists.
  if (barraComandos.m_hWnd) GotoDlgCtrl(&barraComandos);
  tecladoAbierto = true;
  CString texto;
  CWnd::FromHandle(control)->GetWindowText(texto);
  if (EditarConTeclado(texto) == 1 && ::IsWindow(control)) ::SetWindowText(control, texto);
  tecladoAbierto = false;
  if (barraComandos.m_hWnd && m_hWnd) GotoDlgCtrl(&barraComandos);
}

// ---- Popup menus ----------------------------------------------------------------------------
void CDlgBase::VaciarMenu() {
  for (int i = 0; i < numMenus; ++i) {
    delete menus[i];
    menus[i] = nullptr;
  }
  numMenus = 0;
  entradasMenu.Vaciar();
  siguienteIdComando = PRIMER_ID_COMANDO_MENU;
}

void CDlgBase::AnadirEntradaMenu(int tipo, const char* texto, CallbackMenu callback, void* contexto,
                                 void* parametro) {
  if (numMenus > 0) return;  // a built menu is still there
  RegEntradaMenu entrada(tipo, texto, callback, contexto, parametro);
  // Only commands use up an id; other kinds of entry leave the count as it is.
  if (tipo == ENTRADA_COMANDO) entrada.id = siguienteIdComando++;
  entradasMenu.Anadir(entrada);
}

const RegEntradaMenu* CDlgBase::EntradaMenu(int indice) const {
  if (indice < 0 || indice >= entradasMenu.ObtenerNumElementos()) return nullptr;
  return const_cast<CVectorBloques<RegEntradaMenu>&>(entradasMenu).ObtenerElemento(indice);
}

void CDlgBase::ConstruirSubmenu(int* posicion, CVectorBloques<int>* pila) {
  // The menus made by the function passed here end up in menus, which this dialog owns: VaciarMenu
  // or the destructor deletes them.
  ConstruirMenuEntradas(&entradasMenu, posicion, pila, menus, &numMenus, [] {
    return new CMenuEmergente(RGB(0, 0, 0), RGB(255, 255, 255), COLOR_TITULO_CELDEX, RGB(0, 0, 0),
                              "Arial", 13);
  });
}

void CDlgBase::MostrarMenu() {
  if (numMenus > 0 || entradasMenu.ObtenerNumElementos() == 0) return;
  int posicion = 0;
  CVectorBloques<int> pila(128);
  ConstruirSubmenu(&posicion, &pila);
  CPoint punto = ultimoPunto;
  ClientToScreen(&punto);
  // Set before the menu opens, so the pen handlers leave the title buttons alone; a chosen command
  // or the next pen release clears it.
  menuMostrado = true;
  menus[0]->TrackPopupMenu(TPM_CENTERALIGN, punto.x, punto.y, this);
}

void CDlgBase::EjecutarEntradaMenu(int idComando) {
  for (int i = 0; i < entradasMenu.ObtenerNumElementos(); ++i) {
    RegEntradaMenu* entrada = entradasMenu.ObtenerElemento(i);
    if (entrada->tipo != ENTRADA_COMANDO || entrada->id != idComando) continue;
    menuMostrado = false;
    // A copy runs: the call-back may empty the list that holds the entry.
    const RegEntradaMenu copia = *entrada;
    if (copia.callback) copia.callback(copia.contexto, copia.parametro, nullptr);
    // Leaves at once, since the call-back may have changed the list being walked.
    return;
  }
}

}  // namespace celdex
