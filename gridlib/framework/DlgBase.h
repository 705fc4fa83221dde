// The grid library's own dialog base, a reduced revision of the program's: a drawn title
// bar (22 pixels, grey) with the OK, Cancel and extra picture buttons placed by their ids,
// popup menus of call-back entries, the library's keyboard when an edit or combo box takes
// the focus (always on), and the full-screen presentation. It needs nothing of the
// program: no instrument, configuration record or window settings file. The button bar,
// the status bar and the keyboard navigation are never switched on by a library screen.
//
//   BOOL CDlgEjemplo::OnInitDialog() {
//     EstablecerTitulo(texto);
//     CDlgBase::OnInitDialog();
//     ... the screen's own controls ...
//   }
//
// The screen adds its Cancel and OK buttons (and the extra one) before it runs. The guard
// thread that holds the keyboard back for the first 300 ms is joined by the destructor, so
// that no thread of a library screen outlives it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/VectorBloques.h"
#include "instrument/ElementoVentana.h"
#include "instrument/MenuEmergente.h"
#include "platform/ui/afxwin.h"

// Ids of the title buttons.
constexpr int ID_BOTON_ACEPTAR = -10000;
constexpr int ID_BOTON_CANCELAR = -10001;
constexpr int ID_BOTON_TITULO_EXTRA = -10002;
constexpr UINT ID_BARRA_COMANDOS = 40000;

// The library's title-button bitmaps (36 x 21): normal, pressed, armed.
constexpr int BMP_CELDEX_ACEPTAR = 530, BMP_CELDEX_ACEPTAR_PULSADO = 583,
              BMP_CELDEX_ACEPTAR_ARMADO = 586;
constexpr int BMP_CELDEX_CANCELAR = 532, BMP_CELDEX_CANCELAR_PULSADO = 581,
              BMP_CELDEX_CANCELAR_ARMADO = 584;
constexpr int BMP_CELDEX_EXTRA = 533, BMP_CELDEX_EXTRA_PULSADO = 582, BMP_CELDEX_EXTRA_ARMADO = 585;

constexpr int ALTO_TITULO_CELDEX = 22;  // pixels
constexpr COLORREF COLOR_TITULO_CELDEX = RGB(174, 174, 174);
constexpr COLORREF COLOR_MARCO_CELDEX = RGB(0, 0, 255);  // the frame of a small dialog

// The commands a screen posts to itself: the deferred keyboard of a combo box with entries.
constexpr int NOTIF_TECLADO_DIFERIDO_CELDEX = 0x402;

// In a namespace of its own: the program has a dialog base of this name, and the two are
// different classes.
namespace celdex {

class CDlgBase : public CDialog {
 public:
  CDlgBase(UINT plantilla, CWnd* padre);
  ~CDlgBase() override;

  void EstablecerTitulo(const char* texto);
  void AnadirBotonAceptar();
  void AnadirBotonCancelar();
  void AnadirBotonTitulo(CallbackElemento callback, void* contexto, void* parametro);
  void EstablecerPantallaCompleta(bool activa) { pantallaCompleta = activa; }

  void VaciarMenu();
  void AnadirEntradaMenu(int tipo, const char* texto, CallbackMenu callback, void* contexto,
                         void* parametro);
  void MostrarMenu();
  void EjecutarEntradaMenu(int idComando);

  // Runs the library's keyboard on an edit or combo box (not in the first 300 ms).
  void AbrirTecladoPantalla(HWND control);

  // The status bar is never on in the library: these do nothing.
  virtual void IniciarTemporizadorEstado() {}
  virtual void DetenerTemporizadorEstado() {}
  virtual void PausarBarraEstado() {}
  virtual void ReanudarBarraEstado() {}

  // ---- What tests read ----
  bool PantallaCompleta() const { return pantallaCompleta; }
  bool BarraTitulo() const { return barraTitulo; }
  const char* Titulo() const { return titulo; }
  int Ancho() const { return ancho; }
  int Alto() const { return alto; }
  bool Inicializando() const { return inicializando.load(); }
  bool MenuMostrado() const { return menuMostrado; }
  int NumElementos() const { return elementos.ObtenerNumElementos(); }
  const RegElementoVentana* Elemento(int indice) const;
  int NumEntradasMenu() const { return entradasMenu.ObtenerNumElementos(); }
  const RegEntradaMenu* EntradaMenu(int indice) const;
  CPoint UltimoPunto() const { return ultimoPunto; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  // The stored size: the screen's, or the client size of a small dialog.
  void FijarTamano(int anchoNuevo, int altoNuevo) {
    ancho = anchoNuevo;
    alto = altoNuevo;
  }
  void RedibujarTitulo();
  CButton& BarraComandos() { return barraComandos; }

 private:
  static void PulsarAceptar(void* contexto, void* parametro, RegElementoVentana*);
  static void PulsarCancelar(void* contexto, void* parametro, RegElementoVentana*);
  void AnadirElemento(const RegElementoVentana& elemento, int id);
  void Presentar();
  void PrepararBarraTitulo();
  void PintarTitulo(CDC* destino = nullptr);
  void VerPluma(CPoint punto, int lookBajoPluma);
  void ConstruirSubmenu(int* posicion, CVectorBloques<int>* pila);
  void LanzarGuarda();
  void TerminarGuarda();

  bool pantallaCompleta = true;
  int ancho = 0;
  int alto = 0;
  bool barraTitulo = false;
  char titulo[MAX_TEXTO_ELEMENTO + 1] = "";
  CVectorBloques<RegElementoVentana> elementos{128};
  CVectorBloques<RegEntradaMenu> entradasMenu{128};
  CMenuEmergente* menus[MAX_MENUS] = {};
  int numMenus = 0;
  int siguienteIdComando = PRIMER_ID_COMANDO_MENU;
  bool menuMostrado = false;
  CPoint ultimoPunto;
  HWND comboPendiente = nullptr;
  std::atomic<bool> inicializando{true};
  bool tecladoAbierto = false;
  CButton barraComandos;
  CDC* imagenTitulo = nullptr;
  CBitmap* mapaTitulo = nullptr;
  CBitmap* mapaAnterior = nullptr;

  std::thread guarda;
  std::mutex mutexGuarda;
  std::condition_variable avisoGuarda;
  bool terminando = false;
};

}  // namespace celdex
