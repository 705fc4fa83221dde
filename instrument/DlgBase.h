// CDlgBase: the dialog from which most screens derive. It gives a screen its
// custom-drawn title bar with picture buttons (OK, Cancel and one extra
// action), an optional grid of big picture buttons, an optional status bar,
// and popup menus built from a list of entries and shown where the user tapped.
//
// A derived screen adds its bar items in its OnInitDialog and then calls
// CDlgBase::OnInitDialog, which lays out and draws the bars.
#pragma once

#include "core/VectorBloques.h"
#include "instrument/ElementoVentana.h"
#include "instrument/MenuEmergente.h"
#include "platform/ui/afxwin.h"

// Ids of the title-bar buttons and of the battery field.
constexpr int ID_BOTON_ACEPTAR = -10000;
constexpr int ID_BOTON_CANCELAR = -10001;
constexpr int ID_BOTON_TITULO_EXTRA = -10002;
constexpr int ID_ICONO_BATERIA = -30001;
constexpr UINT ID_BOTON_FOCO = 40000;
constexpr UINT_PTR ID_TEMPORIZADOR_BARRA_ESTADO = 35000;

// Bitmaps of the title-bar buttons (36 x 21): normal, pressed, focus.
constexpr int BMP_ACEPTAR = 534, BMP_ACEPTAR_PULSADO = 583, BMP_ACEPTAR_FOCO = 586;
constexpr int BMP_CANCELAR = 588, BMP_CANCELAR_PULSADO = 581, BMP_CANCELAR_FOCO = 584;
constexpr int BMP_TITULO_EXTRA = 587, BMP_TITULO_EXTRA_PULSADO = 582, BMP_TITULO_EXTRA_FOCO = 585;
// Battery levels (21 x 9): 3 full, 2 three quarters, 1 low, 0 or no reading empty.
constexpr int BMP_BATERIA_LLENA = 161, BMP_BATERIA_TRES_CUARTOS = 167, BMP_BATERIA_BAJA = 168,
              BMP_BATERIA_VACIA = 213;
constexpr int ALTO_BARRA_ESTADO_BATERIA = 24;

class CDlgBase;
// Status bar callbacks: (contexto, parametro, the screen).
using CallbackEstado = void (*)(void* contexto, void* parametro, CDlgBase* dialogo);

class CDlgBase : public CDialog {
 public:
  CDlgBase(UINT idPlantilla, CWnd* padre);
  ~CDlgBase() override;

  void EstablecerPantallaCompleta(bool activa) { pantallaCompleta = activa; }
  // Gives the control the screen font, without redrawing it.
  void AplicarFuente(int idControl);

  // ---- Title bar ----
  void EstablecerTitulo(const char* texto);
  void AnadirBotonAceptar();
  void AnadirBotonCancelar();
  void AnadirBotonTitulo(CallbackElemento callback, void* contexto, void* parametro);
  void RedibujarTitulo();

  // ---- Button bar (the item id is the normal bitmap id) ----
  void AnadirBoton(int normal, int pulsado, int foco, CallbackElemento callback, void* contexto,
                   void* parametro);
  void AnadirBotonTexto(int normal, int pulsado, int foco, const char* texto, int tamanoLetra,
                        int izquierda, int arriba, int derecha, int abajo,
                        CallbackElemento callback, void* contexto, void* parametro);

  // ---- Status bar (positions relative to the bar's top-left corner) ----
  void FijarAltoBarraEstado(int alto);
  void AnadirIconoEstado(int id, int x, int y, int mapaBits, CallbackElemento callback,
                         void* contexto, void* parametro);
  void AnadirCampoEstado(int x, int y, int normal, int pulsado, int foco, CallbackElemento callback,
                         void* contexto, void* parametro);
  void AnadirTextoEstado(int x, int y, const char* texto, int tamanoLetra, int ancho, int alto,
                         CallbackElemento callback, void* contexto, void* parametro);
  void AnadirTextoEstadoId(int id, int x, int y, const char* texto, int tamanoLetra, int ancho,
                           int alto, CallbackElemento callback, void* contexto, void* parametro);
  void AnadirCampoTextoEstado(int id, int x, int y, int mapaBits, const char* texto,
                              int tamanoLetra, int izquierda, int arriba, int derecha, int abajo,
                              CallbackElemento callback, void* contexto, void* parametro);
  void FijarMapaBitsEstado(int id, int mapaBits);
  void FijarTextoEstado(int id, const char* texto);
  void FijarMapaBitsTextoEstado(int id, int mapaBits, const char* texto);
  void EstablecerCallbacksEstado(CallbackEstado inicial, void* contextoInicial,
                                 void* parametroInicial, CallbackEstado periodico1, void* contexto1,
                                 void* parametro1, CallbackEstado periodico2, void* contexto2,
                                 void* parametro2);
  void IniciarTemporizadorEstado();
  void DetenerTemporizadorEstado();
  void PausarBarraEstado() { refrescoEstado = false; }
  void ReanudarBarraEstado() { refrescoEstado = true; }
  void ActualizarBarraEstado();
  void FijarPeriodoEstado(UINT milisegundos);

  // ---- Any bar ----
  void CambiarMapasBitsElemento(int normal, int pulsado, int foco, int id);
  void SoltarElemento(int id);

  // ---- Popup menus ----
  void VaciarMenu();
  void AnadirEntradaMenu(int tipo, const char* texto, CallbackMenu callback, void* contexto,
                         void* parametro);
  void MostrarMenu();
  void EjecutarEntradaMenu(int idComando);

  // ---- State, read by tests and by the screens built on this class ----
  bool pantallaCompleta = true;
  int anchoCliente = 0;
  int altoCliente = 0;
  char titulo[MAX_TEXTO_ELEMENTO + 1] = "";
  bool barraTitulo = false;
  bool barraBotones = false;
  bool barraEstado = false;
  CVectorBloques<RegElementoVentana> elementos{128};
  int altoBarraBotones = 0;
  int altoBarraEstado = 0;
  CPoint ultimoPunto;
  UINT periodoEstado = 1000;  // milliseconds
  UINT_PTR temporizadorEstado = 0;
  bool refrescoEstado = false;
  CVectorBloques<RegEntradaMenu> entradasMenu{128};
  CMenuEmergente* menus[MAX_MENUS] = {};
  int numMenus = 0;
  int siguienteIdComando = PRIMER_ID_COMANDO_MENU;
  bool menuMostrado = false;
  CButton botonFoco;
  CFont* fuente = nullptr;

  // A bar's off-screen picture: a memory device context with its bitmap.
  struct ImagenBarra {
    CDC* dc = nullptr;
    CBitmap* mapaBits = nullptr;
    CBitmap* anterior = nullptr;
    bool Existe() const { return dc != nullptr; }
    void Crear(CDC* ventana, int ancho, int alto, COLORREF fondo);
    void Destruir();
  };
  ImagenBarra imagenTitulo;
  ImagenBarra imagenBotones;
  ImagenBarra imagenEstado;

  // The three steps of the start of the screen, and the copy to the window.
  void PrepararBarras();
  void PrepararBarraTitulo();
  void PrepararBarraBotones();
  void PrepararBarraEstado();
  void PintarBarras(CDC* destino = nullptr);
  // The pen on the bars.
  void PulsarEnPunto(CPoint punto);
  void SeguirPunto(CPoint punto);
  void SoltarEnPunto(CPoint punto);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;

 private:
  static void PulsarAceptar(void* contexto, void* parametro, RegElementoVentana* elemento);
  static void PulsarCancelar(void* contexto, void* parametro, RegElementoVentana* elemento);
  void AnadirElemento(const RegElementoVentana& elemento, int tipo, int id);
  ImagenBarra* ImagenDe(const RegElementoVentana& elemento);
  RegElementoVentana* BuscarElemento(int id, int tipo);
  void ColocarPantallaCompleta();
  // True when the definition fits the menu table and every end entry has its start.
  bool DefinicionMenuValida();
  void ConstruirSubmenu(int* posicion, CVectorBloques<int>* pila);

  CallbackEstado callbackEstado1 = nullptr;
  void* contextoEstado1 = nullptr;
  void* parametroEstado1 = nullptr;
  CallbackEstado callbackEstado2 = nullptr;
  void* contextoEstado2 = nullptr;
  void* parametroEstado2 = nullptr;
  bool estadoColocado = false;  // the status items' positions are in client pixels
};
