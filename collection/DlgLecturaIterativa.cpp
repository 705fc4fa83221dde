#include "collection/DlgLecturaIterativa.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "collection/AlmacenPuntos.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/files.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/LecturaIterativa.h"

namespace {

// The whole text as a base-10 integer; 0 for an empty text or one that is no integer.
int LeerIntervalo(const char* texto) {
  char* fin = nullptr;
  const long valor = std::strtol(texto, &fin, 10);
  if (fin == texto) return 0;
  while (*fin == ' ') ++fin;
  if (*fin || valor < 0 || valor > 86400) return 0;
  return static_cast<int>(valor);
}

}  // namespace

CDlgLecturaIterativa::CDlgLecturaIterativa(CWnd* padre)
    : CDlgBaseLectura(IDD_LECTURA_ITERATIVA, padre), lista_(128) {}

CDlgLecturaIterativa::~CDlgLecturaIterativa() {
  parar_ = true;
  hilos_.Finalizar();
}

BOOL CDlgLecturaIterativa::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  // The interval is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_LI_INTERVALO});
  IniciarLectura(IDC_LI_LECTURA);
  if (!ObtenerFicheroPuntos(ficheroPuntos_)) ficheroPuntos_[0] = '\0';
  ejecutando_ = false;
  parar_ = false;
  CheckDlgButton(IDC_LI_FICHERO_PUNTOS, BST_CHECKED);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgLecturaIterativa::DoDataExchange(CDataExchange* dx) {
  CDlgBaseLectura::DoDataExchange(dx);
  DDX_Text(dx, IDC_LI_INTERVALO, textoIntervalo_);
  DDX_Check(dx, IDC_LI_BESSEL, dosCaras_);
  DDX_Check(dx, IDC_LI_FICHERO_PUNTOS, ficheroPuntosMarcado_);
}

BOOL CDlgLecturaIterativa::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_LI_INICIAR:
        IniciarDetener();
        break;
      case IDC_LI_ELEGIR_P1:
        ElegirPunto(1);
        break;
      case IDC_LI_ELEGIR_P2:
        ElegirPunto(2);
        break;
      default:
        break;
    }
  }
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

LRESULT CDlgLecturaIterativa::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERROR_GIRO_ITERATIVA) {
    const RegPunto* p = lista_.ConsultarElementoExistente(static_cast<int>(wParam));
    char texto[400];
    std::snprintf(texto, sizeof texto, "%s %s", ObtenerMensaje(2, 6, 92), p ? p->nombre : "");
    MostrarMensajeError(texto);
    return 0;
  }
  if (message == WM_ERROR_RESULTADO_ITERATIVA) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 93));
    return 0;
  }
  if (message == WM_CUADRO_ITERATIVA) {
    auto* cuadro = reinterpret_cast<CuadroPendiente*>(lParam);
    cuadros_.push_back(std::move(*cuadro));
    delete cuadro;
    MostrarCuadrosPendientes();
    return 0;
  }
  return CDlgBaseLectura::WindowProc(message, wParam, lParam);
}

void CDlgLecturaIterativa::PublicarCuadro(void* pantalla, const char* texto, unsigned tipo) {
  auto* dialogo = static_cast<CDlgLecturaIterativa*>(pantalla);
  auto* cuadro = new CuadroPendiente{texto, tipo};
  if (!::PostMessage(dialogo->ventanaTrabajo_, WM_CUADRO_ITERATIVA, 0,
                     reinterpret_cast<LPARAM>(cuadro))) {
    delete cuadro;  // the screen has ended
  }
}

void CDlgLecturaIterativa::MostrarCuadrosPendientes() {
  // A box that comes while another is up waits for it: the boxes never pile up.
  if (mostrandoCuadro_) return;
  mostrandoCuadro_ = true;
  while (!cuadros_.empty()) {
    const CuadroPendiente cuadro = std::move(cuadros_.front());
    cuadros_.pop_front();
    switch (cuadro.tipo & 0xF0) {
      case MB_ICONHAND:
        MostrarMensajeError(cuadro.texto.c_str());
        break;
      case MB_ICONEXCLAMATION:
        MostrarAviso(cuadro.texto.c_str());
        break;
      case MB_ICONASTERISK:
        MostrarInformacion(cuadro.texto.c_str());
        break;
      default:
        MostrarCuadroSimple(cuadro.texto.c_str());
        break;
    }
  }
  mostrandoCuadro_ = false;
}

void CDlgLecturaIterativa::ElegirPunto(int cual) {
  UpdateData(TRUE);
  PantallaLeerPunto elegir = ObtenerPantallaLeerPunto();
  if (!elegir) return;
  RegPunto& punto = cual == 1 ? p1_ : p2_;
  RegPunto elegido = punto;
  if (elegir(&elegido) != 1) return;
  punto = elegido;
  (cual == 1 ? hayP1_ : hayP2_) = true;
}

void CDlgLecturaIterativa::IniciarDetener() {
  if (ejecutando_) {
    Detener();
    return;
  }
  UpdateData(TRUE);
  intervalo_ = LeerIntervalo(textoIntervalo_);
  lista_.EliminarTodos();
  // The check box chooses where the points come from: the points file, or P1 and P2.
  if (ficheroPuntosMarcado_) {
    if (ficheroPuntos_[0]) LeerListaPuntos(&lista_, ficheroPuntos_);
  } else {
    if (hayP1_) lista_.Anadir(p1_);
    if (hayP2_) lista_.Anadir(p2_);
  }
  if (lista_.ObtenerNumElementos() == 0) {
    MostrarMensajeError("ERROR: No existen puntos en el fichero");
    return;
  }
  if (intervalo_ <= INTERVALO_MINIMO_EXCLUIDO) {
    MostrarMensajeError("El tiempo de lectura debe ser superior a 3 segundos");
    return;
  }
  parar_ = false;
  ciclos_ = 0;
  lecturas_ = 0;
  PausarLectura();
  lecturaPausada_ = true;
  ejecutando_ = true;
  SetDlgItemText(IDC_LI_INICIAR, "Detener");
  // The worker takes its own copies: the fields may change while it runs.
  const int intervalo = intervalo_;
  const int dosCaras = dosCaras_;
  ventanaTrabajo_ = m_hWnd;
  if (!hilos_.Lanzar([this, intervalo, dosCaras] { HiloLecturaIterativa(intervalo, dosCaras); })) {
    ejecutando_ = false;
    Detener();
  }
}

void CDlgLecturaIterativa::Detener() {
  parar_ = true;
  // The worker ends after the point it is measuring, or within a step of its wait; the
  // screen keeps processing messages meanwhile (the worker may be waiting for a box).
  while (hilos_.Activos() > 0) platform::ui::PumpMessages(20);
  ejecutando_ = false;
  if (lecturaPausada_) ReanudarLectura();
  lecturaPausada_ = false;
  SetDlgItemText(IDC_LI_INICIAR, "Iniciar");
}

int CDlgLecturaIterativa::MedirPuntoEjecucion(const RegPunto& punto, int dosCaras) {
  const RegPunto3D destino{punto.x, punto.y, punto.z};
  double d = 0, hz = 0, v = 0;
  CalcularReplanteo(&d, &hz, &v, destino, g_CoordenadasEstacion, g_FactorEscala);
  if (!PosicionarEquipo(hz, v, 1, 1, 0)) return -1;
  const int leida =
      dosCaras ? MedirDosCaras(&d, &hz, &v) : MedirDistanciaAngulos(&d, &hz, &v, 0, 0);
  if (!leida) return 0;
  // A reading that gives no point is skipped for this cycle, as one that failed.
  RegPunto3D medido{};
  if (RadiarDesdeEstacion(&medido, d, hz, v) != RADIACION_CORRECTA) return 0;
  RegResultado r{};
  r.puntoMedido = medido;
  std::snprintf(r.nombre, sizeof r.nombre, "LECT_ITERATIVA");
  std::snprintf(r.comentario, sizeof r.comentario, "Punto %s", punto.nombre);
  r.puntoTeorico = destino;
  SYSTEMTIME ahora{};
  GetLocalTime(&ahora);
  CompletarResultado(&r, &ahora);
  if (!platform::AppendToFile(g_RutaResultados, FormatearLineaResultado(&r), true)) return -2;
  return 1;
}

void CDlgLecturaIterativa::HiloLecturaIterativa(int intervalo, int dosCaras) {
  // The boxes of the measuring operations (a failed reading) go to the screen and the
  // worker goes on; an instruction to turn the instrument is waited for (the user's OK).
  CDesvioCuadros desvio(&CDlgLecturaIterativa::PublicarCuadro, this);
  while (!parar_) {
    for (int i = 0; i < lista_.ObtenerNumElementos() && !parar_; ++i) {
      const int resultado = MedirPuntoEjecucion(*lista_.ConsultarElementoExistente(i), dosCaras);
      // A point that does not answer is skipped for this cycle; the screen says why.
      if (resultado == -1)
        ::PostMessage(m_hWnd, WM_ERROR_GIRO_ITERATIVA, static_cast<WPARAM>(i), 0);
      if (resultado == -2) ::PostMessage(m_hWnd, WM_ERROR_RESULTADO_ITERATIVA, 0, 0);
      if (resultado == 1) ++lecturas_;
    }
    ++ciclos_;
    const DWORD fin = GetTickCount() + static_cast<DWORD>(intervalo) * 1000u;
    while (!parar_ && static_cast<int>(fin - GetTickCount()) > 0) {
      if (!hilos_.Esperar(PASO_ESPERA_ITERATIVA_MS)) return;
    }
  }
}

void CDlgLecturaIterativa::OnOK() {
  if (ejecutando_) Detener();
  PausarLectura();
  CDlgBaseLectura::OnOK();
}

void CDlgLecturaIterativa::OnCancel() {
  if (ejecutando_) Detener();
  PausarLectura();
  CDlgBaseLectura::OnCancel();
}
