#include "collection/DlgNivelElectronico.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/CatalogoMensajes.h"
#include "instrument/ControladorEquipo.h"
#include "platform/ui/display.h"
#include "resources/dialogos/NivelElectronico.h"

namespace {

constexpr double FUERA_DE_RANGO = -2.0;  // a tilt value the level cannot measure
constexpr double SIN_ANGULOS = -1.0;     // an angle of an instrument that gives none
constexpr int MODO_ENCENDER = 0, MODO_LEER = 1, MODO_APAGAR = 2;
constexpr int kCicloMinimoMs = 100;  // an instant driver must not spin
constexpr int kEsperaFalloMs = 50;
constexpr double kExtensionObjetivo = 1.2;  // tilt units from the centre to the drawing's edge

}  // namespace

// What the worker and the screen share. The screen's pointer is valid while `ventanaViva`
// is set; both are read and written on the user-interface thread only.
struct CDlgNivelElectronico::Estado {
  std::atomic<bool> detener{false};
  std::atomic<bool> terminado{false};
  CDlgNivelElectronico* dialogo = nullptr;
  bool ventanaViva = true;
};

void TextoInclinacion(double valor, char* texto, int tamano) {
  if (valor == FUERA_DE_RANGO) {
    std::snprintf(texto, static_cast<size_t>(tamano), "Out of Range");
  } else {
    std::snprintf(texto, static_cast<size_t>(tamano), "%0.3lf", valor);
  }
}

void CObjetivoNivel::MoverMarca(double x, double y) {
  x_ = x;
  y_ = y;
  if (m_hWnd) Invalidate();
}

void CObjetivoNivel::DrawItem(DRAWITEMSTRUCT* item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  const CRect caja(item->rcItem);
  dc->FillSolidRect(&caja, RGB(255, 255, 255));
  const int cx = caja.left + caja.Width() / 2, cy = caja.top + caja.Height() / 2;
  const double escala = std::min(caja.Width(), caja.Height()) / (2 * kExtensionObjetivo);
  auto px = [&](double x) { return cx + static_cast<int>(x * escala); };
  auto py = [&](double y) { return cy - static_cast<int>(y * escala); };
  CGdiObject* brochaPrevia = dc->SelectStockObject(NULL_BRUSH);
  auto circulo = [&](double radio, int grosor, COLORREF color) {
    CPen pluma(PS_SOLID, grosor, color);
    CPen* previa = dc->SelectObject(&pluma);
    dc->Ellipse(px(-radio), py(radio), px(radio), py(-radio));
    dc->SelectObject(previa);
  };
  circulo(1.0, 3, RGB(0, 0, 0));
  circulo(0.4, 2, RGB(255, 0, 0));
  CPen fina(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* previa = dc->SelectObject(&fina);
  dc->MoveTo(px(-1), py(0));
  dc->LineTo(px(1), py(0));
  dc->MoveTo(px(0), py(-1));
  dc->LineTo(px(0), py(1));
  dc->SelectObject(previa);
  // The bubble: a filled disc of 5 pixels' radius.
  CBrush burbuja(RGB(0, 128, 255));
  CBrush* brochaAnterior = dc->SelectObject(&burbuja);
  dc->Ellipse(px(x_) - 5, py(y_) - 5, px(x_) + 5, py(y_) + 5);
  dc->SelectObject(brochaAnterior);
  if (brochaPrevia) dc->SelectObject(brochaPrevia);
}

CDlgNivelElectronico::CDlgNivelElectronico(CWnd* padre)
    : CDlgBaseSimple(IDD_NIVEL_ELECTRONICO, padre), estado_(std::make_shared<Estado>()) {}

CDlgNivelElectronico::~CDlgNivelElectronico() {
  estado_->detener = true;
  estado_->ventanaViva = false;
  hilos_.Finalizar();
}

void CDlgNivelElectronico::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_OBJETIVO_NIVEL, objetivo_);
}

BOOL CDlgNivelElectronico::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(2, 10, 47));
  fuente_.Create({.height = 13, .weight = FW_BOLD, .face = "Arial", .pitchAndFamily = 32});
  for (int id : {IDC_INCLINACION_X, IDC_INCLINACION_Y, IDC_ANGULO_HZ, IDC_ANGULO_V})
    GetDlgItem(id)->SetFont(&fuente_);
  double a = 0, b = 0, c = 0, d = 0;
  EquipoNivelElectronico(&a, &b, &c, &d, MODO_ENCENDER);
  objetivo_.MoverMarca(0, 0);
  estado_->dialogo = this;
  std::shared_ptr<Estado> estado = estado_;
  // A worker of the screen: the screen's end waits for the reading under way, so that no
  // reading outlives it and the level can be switched off.
  hilos_.Lanzar([estado] {
    while (!estado->detener) {
      const auto inicio = std::chrono::steady_clock::now();
      double valores[4] = {0, 0, 0, 0};
      if (EquipoNivelElectronico(&valores[0], &valores[1], &valores[2], &valores[3], MODO_LEER)) {
        const std::array<double, 4> copia = {valores[0], valores[1], valores[2], valores[3]};
        platform::ui::PostToUiThread([estado, copia] {
          if (estado->ventanaViva && estado->dialogo) estado->dialogo->MostrarLectura(copia.data());
        });
        std::this_thread::sleep_until(inicio + std::chrono::milliseconds(kCicloMinimoMs));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(kEsperaFalloMs));
      }
    }
    estado->terminado = true;
  });
  return TRUE;
}

void CDlgNivelElectronico::MostrarLectura(const double valores[4]) {
  char texto[64];
  TextoInclinacion(valores[0], texto, sizeof texto);
  SetDlgItemText(IDC_INCLINACION_X, texto);
  TextoInclinacion(valores[1], texto, sizeof texto);
  SetDlgItemText(IDC_INCLINACION_Y, texto);
  if (valores[2] == SIN_ANGULOS || valores[3] == SIN_ANGULOS) {
    for (int id : {IDC_GRUPO_ANGULOS, IDC_TITULO_AH, IDC_TITULO_AV})
      GetDlgItem(id)->ShowWindow(SW_HIDE);
  } else {
    std::snprintf(texto, sizeof texto, "%0.3lf", valores[2]);
    SetDlgItemText(IDC_ANGULO_HZ, texto);
    std::snprintf(texto, sizeof texto, "%0.3lf", valores[3]);
    SetDlgItemText(IDC_ANGULO_V, texto);
  }
  // The first value drives the picture's vertical axis, the second the horizontal one,
  // both with the sign turned.
  objetivo_.MoverMarca(-valores[1], -valores[0]);
}

void CDlgNivelElectronico::OnOK() {
  if (cerrando_) return;  // tapped again while the reading under way is waited for
  cerrando_ = true;
  estado_->detener = true;
  // However long the driver takes to answer the reading under way (its own reply
  // time-out), messages are processed meanwhile; then nothing else talks to the level.
  hilos_.Finalizar();
  double a = 0, b = 0, c = 0, d = 0;
  EquipoNivelElectronico(&a, &b, &c, &d, MODO_APAGAR);
  apagado_ = true;
  estado_->ventanaViva = false;
  CDlgBaseSimple::OnOK();
}

// Cancel closes the same way as OK.
void CDlgNivelElectronico::OnCancel() { OnOK(); }
