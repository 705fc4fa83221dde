// From a dialog template to a painted base-dialog screen: the window and its
// controls built from the template, the title, button and status bars laid out
// and drawn, and the client area painted; then the screen goes again. Also the
// parsing of a resource script of many templates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "instrument/DlgBase.h"
#include "platform/ui/display.h"
#include "platform/ui/resources.h"

namespace {

constexpr int kPlantilla = 900;  // full screen, one static control
constexpr int kCara = 9101, kCaraPulsada = 9102, kCaraFoco = 9103;

void Preparar() {
  static bool listo = false;
  if (listo) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::Initialize();
  for (int id : {kCara, kCaraPulsada, kCaraFoco}) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap mapa;
    mapa.CreateCompatibleBitmap(&dc, 118, 74);
    CBitmap* anterior = dc.SelectObject(&mapa);
    dc.FillSolidRect(0, 0, 118, 74, RGB(200, 210, 230 + (id - kCara) * 10));
    dc.SelectObject(anterior);
    platform::ui::RegisterBitmap(id, mapa);
  }
  listo = true;
}

class PantallaMenu : public CDlgBase {
 public:
  PantallaMenu() : CDlgBase(kPlantilla, nullptr) {}

 protected:
  BOOL OnInitDialog() override {
    AnadirBotonCancelar();
    AnadirBotonTitulo(nullptr, nullptr, nullptr);
    AnadirBotonAceptar();
    EstablecerTitulo("Menú principal");
    static const char* const kRotulos[] = {"Proyecto",  "Estación",   "Toma datos",
                                           "Replanteo", "Carreteras", "Utilidades"};
    for (const char* rotulo : kRotulos) {
      AnadirBotonTexto(kCara, kCaraPulsada, kCaraFoco, rotulo, 14, 0, 40, 118, 66, nullptr, nullptr,
                       nullptr);
    }
    FijarAltoBarraEstado(ALTO_BARRA_ESTADO_BATERIA);
    AnadirIconoEstado(ID_ICONO_BATERIA, 2, 2, BMP_BATERIA_LLENA, nullptr, nullptr, nullptr);
    return CDlgBase::OnInitDialog();
  }
};

void BM_PlantillaAPantallaPintada(benchmark::State& state) {
  Preparar();
  for (auto _ : state) {
    PantallaMenu pantalla;
    pantalla.Create(kPlantilla);
    UpdateWindow(pantalla.m_hWnd);
    pantalla.DestroyWindow();
  }
}
BENCHMARK(BM_PlantillaAPantallaPintada)->Unit(benchmark::kMillisecond);

// A script of 100 templates of 12 controls each, as a deliverable's set would hold.
void BM_AnalizarGuionDeRecursos(benchmark::State& state) {
  std::string guion;
  for (int d = 0; d < 100; ++d) {
    guion += std::to_string(1000 + d) +
             " DIALOG 0, 0, 140, 186\nSTYLE WS_POPUP\nFONT 8, \"Sans Serif\"\nBEGIN\n";
    for (int c = 0; c < 12; ++c) {
      guion += "    LTEXT \"Campo\", -1, 4, " + std::to_string(4 + 14 * c) + ", 40, 10\n";
      guion += "    EDITTEXT " + std::to_string(1100 + c) + ", 46, " + std::to_string(2 + 14 * c) +
               ", 90, 12, ES_AUTOHSCROLL\n";
    }
    guion += "END\n";
  }
  for (auto _ : state) {
    platform::ui::ResourceScript script;
    std::string error;
    benchmark::DoNotOptimize(platform::ui::ParseResourceScript(guion.c_str(), &script, &error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(guion.size()));
}
BENCHMARK(BM_AnalizarGuionDeRecursos)->Unit(benchmark::kMillisecond);

}  // namespace
