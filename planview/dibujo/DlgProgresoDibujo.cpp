// The drawing job: its window (template resources/dialogos/ProgresoDibujo.rc), its
// worker and timer, the results and the loop over the items. The items themselves are
// in DibujoPlano.cpp, DibujoPerfiles.cpp and DibujoCartografia.cpp.
#include "planview/dibujo/DlgProgresoDibujo.h"

#include <cstdio>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Textos.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "core/Rutas.h"
#include "resources/dialogos/ProgresoDibujo.h"

CDlgProgresoDibujo::CDlgProgresoDibujo(CWnd* padre)
    : CDialog(IDD_PROGRESO_DIBUJO, padre), pks(128) {
  texto_ = ObtenerMensaje(0, 6, 13);
}

CDlgProgresoDibujo::~CDlgProgresoDibujo() = default;

int CDlgProgresoDibujo::Ejecutar(CVistaMapa* vista, const CVectorBloques<int>& elementos,
                                 const char* nombre) {
  Preparar(vista, elementos, nombre);
  intptr_t resultado = 0;
  // The globals are read where screens change them; the worker draws from this copy.
  platform::ui::RunOnUiThread([&] {
    TomarInstantanea();
    // A view already being filled (the full-screen view's action) stays so.
    const bool llenadoPropio = vista_ && !vista_->EstaLlenando();
    if (llenadoPropio) vista_->IniciarLlenado();
    resultado = DoModal();
    if (llenadoPropio) vista_->TerminarLlenado();
  });
  return static_cast<int>(resultado);
}

void CDlgProgresoDibujo::Preparar(CVistaMapa* vista, const CVectorBloques<int>& elementos,
                                  const char* nombre) {
  vista_ = vista;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i)
    elementos_.Anadir(*elementos.ConsultarElementoExistente(i));
  CopiarTextoAcotado(nombre_, sizeof nombre_, nombre);
}

void CDlgProgresoDibujo::FijarSecciones(const char* fichero, double desplazamientoIzquierdo,
                                        double desplazamientoDerecho) {
  CopiarTextoAcotado(ficheroSecciones_, sizeof ficheroSecciones_, fichero);
  desplazamientoIzquierdo_ = desplazamientoIzquierdo;
  desplazamientoDerecho_ = desplazamientoDerecho;
}

void CDlgProgresoDibujo::FijarEleccionWMS(const RegEleccionWMS* eleccion) {
  conEleccionWMS_ = eleccion != nullptr;
  if (eleccion) eleccionWMS_ = *eleccion;
}

void CDlgProgresoDibujo::ObtenerPuntoPerfil(double* x, double* y, double* z,
                                            double* pkFinal) const {
  *x = perfilX_;
  *y = perfilY_;
  *z = perfilZ_;
  *pkFinal = pkFinalPerfil_;
}

void CDlgProgresoDibujo::ObtenerPuntoResultado(double* x, double* y, double* z) const {
  *x = resultadoX_;
  *y = resultadoY_;
  *z = resultadoZ_;
}

void CDlgProgresoDibujo::ObtenerFinEje(double* x, double* y, double* z, double* pk) const {
  *x = finEjeX_;
  *y = finEjeY_;
  *z = finEjeZ_;
  *pk = finEjePk_;
}

bool CDlgProgresoDibujo::Incluye(int codigo) const {
  for (int i = 0; i < elementos_.ObtenerNumElementos(); ++i)
    if (*elementos_.ConsultarElementoExistente(i) == codigo) return true;
  return false;
}

bool CDlgProgresoDibujo::IncluyeLineasSeccion() const {
  if (!Incluye(DIBUJO_LINEAS_SECCION)) return false;
  return ExisteFichero(ficheroSecciones_) == 1 || pks.ObtenerNumElementos() > 0;
}

void CDlgProgresoDibujo::TomarInstantanea() {
  nombreEstacion_ = g_NombreEstacion;
  ficheroTransversales_ = g_FicheroTransversalActual;
}

void CDlgProgresoDibujo::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_BARRA_PROGRESO_DIBUJO, progreso_);
  DDX_Text(dx, IDC_TEXTO_PROGRESO_DIBUJO, texto_);
}

BOOL CDlgProgresoDibujo::OnInitDialog() {
  CRect cliente;
  GetClientRect(&cliente);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, cliente.Width(), cliente.Height(), SWP_SHOWWINDOW);
  CenterWindow();
  CDialog::OnInitDialog();
  progreso_.SetPos(0);
  terminado_ = 0;
  resultado_ = 2;
  SetTimer(TEMPORIZADOR_PROGRESO_DIBUJO, PERIODO_PROGRESO_DIBUJO_MS);
  ventanaActiva_ = true;
  if (!AfxBeginThread(&CDlgProgresoDibujo::HiloDibujo, this, THREAD_PRIORITY_NORMAL)) {
    // No worker: the drawing is done here, so that the window still ends.
    ventanaActiva_ = false;
    DibujarElementos();
    resultado_ = 1;
    terminado_ = 1;
  }
  return TRUE;
}

UINT CDlgProgresoDibujo::HiloDibujo(void* parametro) {
  auto* trabajo = static_cast<CDlgProgresoDibujo*>(parametro);
  Sleep(ESPERA_HILO_DIBUJO_MS);
  trabajo->DibujarElementos();
  trabajo->ventanaActiva_ = false;
  trabajo->resultado_ = 1;
  trabajo->terminado_ = 1;
  return 0;
}

void CDlgProgresoDibujo::OnTimer(UINT_PTR id) {
  if (id == TEMPORIZADOR_PROGRESO_DIBUJO && terminado_.load()) {
    KillTimer(TEMPORIZADOR_PROGRESO_DIBUJO);
    EndDialog(resultado_.load());
  }
  CDialog::OnTimer(id);
}

void CDlgProgresoDibujo::AnadirBotonFactor(CVistaMapa& vista) {
  CTrabajoDibujoMapa* trabajo = this;
  vista.AnadirBotonBarra(BMP_FACTOR, BMP_FACTOR_PULSADO, &CVistaMapa::AlPulsarFactor, &vista,
                         trabajo, false, false);
}

void CDlgProgresoDibujo::DibujarProyecto() {
  TomarInstantanea();
  DibujarElementos();
}

void CDlgProgresoDibujo::DibujarElementos() {
  if (!vista_) return;
  RegConfiguracion configuracion{};
  // The service has shown its message: nothing is drawn.
  if (CargarConfiguracion(&configuracion) != 1) return;
  codigoTransversal_ = configuracion.codigoTransversal;
  factor_ = vista_->ObtenerFactorDibujo();
  terminarDibujo_ = false;
  for (int i = 0; i < elementos_.ObtenerNumElementos() && !terminarDibujo_; ++i)
    DibujarElemento(*elementos_.ConsultarElementoExistente(i));
}

void CDlgProgresoDibujo::DibujarElemento(int codigo) {
  switch (codigo) {
    case DIBUJO_PUNTOS:
      return DibujarPuntos();
    case DIBUJO_BASES:
      return DibujarBases();
    case DIBUJO_EJE:
      return DibujarEje();
    case DIBUJO_DXF:
      return DibujarDXF();
    case DIBUJO_SUPERFICIE:
      return DibujarSuperficie();
    case DIBUJO_PERFIL_LONGITUDINAL:
      terminarDibujo_ = !DibujarPerfilLongitudinal();
      return;
    case DIBUJO_PERALTES:
      terminarDibujo_ = !DibujarPeraltes();
      return;
    case DIBUJO_IMAGENES:
      return DibujarImagenes();
    case DIBUJO_PERFIL_SUPERFICIE:
      return DibujarPerfilSuperficie();
    case DIBUJO_RASANTE:
      return DibujarRasante();
    case DIBUJO_PUNTOS_TRANSVERSALES:
      terminarDibujo_ = !DibujarPuntosTransversales();
      return;
    case DIBUJO_SHAPES:
      return DibujarShapes();
    case DIBUJO_WMS:
      return DibujarWMS();
    default:
      return;  // 4, 6, 7, 16 modify other items; other codes draw nothing
  }
}

void CDlgProgresoDibujo::MostrarTexto(const char* texto) {
  if (!HayVentana()) return;
  // Queued to the user-interface thread; the member follows for the data exchange.
  ::SetDlgItemText(m_hWnd, IDC_TEXTO_PROGRESO_DIBUJO, texto);
}

void CDlgProgresoDibujo::MostrarMensaje(int fichero, int grupo, int indice) {
  MostrarTexto(ObtenerMensaje(fichero, grupo, indice));
}

void CDlgProgresoDibujo::FijarRango(int n) {
  rango_ = n;
  ultimaPosicion_ = 0;
  if (!HayVentana()) return;
  HWND barra = ::GetDlgItem(m_hWnd, IDC_BARRA_PROGRESO_DIBUJO);
  ::PostMessage(barra, PBM_SETPOS, 0, 0);
  if (n > 0) {
    ::PostMessage(barra, PBM_SETRANGE32, 0, n);
    ::PostMessage(barra, PBM_SETSTEP, 1, 0);
  }
}

void CDlgProgresoDibujo::FijarPosicion(int i) {
  if (!HayVentana()) return;
  // The bar is about 200 pixels wide: a position is sent only when it moves the bar by a
  // visible amount (a five-hundredth of the range), so that 100,000 points do not queue
  // 100,000 messages.
  // Without a range (the code lines set none) every 256th position is enough.
  const int paso = rango_ <= 0 ? 256 : rango_ > 500 ? rango_ / 500 : 1;
  // The last position of a range always goes, and a position that moves back.
  const bool final = rango_ > 0 && i + 1 >= rango_;
  if (!final && i >= ultimaPosicion_ && i - ultimaPosicion_ < paso) return;
  ultimaPosicion_ = i;
  ::PostMessage(::GetDlgItem(m_hWnd, IDC_BARRA_PROGRESO_DIBUJO), PBM_SETPOS, static_cast<WPARAM>(i),
                0);
}
