#include "drivers/seriallink/ConfiguracionEnlace.h"

#include <atomic>

#include "drivers/InterfazDriver.h"

namespace {

// ZQ_Sokkia3110 passes its time-out with each read (2 s or 10 s); 10 s is its default.
constexpr ConfiguracionEnlace kConfiguraciones[] = {
    {kLibreriaTrimble5600, 3, ModoBluetooth::kSinEfecto, true},
    {kLibreriaTopconGTS9000, 20, ModoBluetooth::kEsperaUnSegundo, false},
    {kLibreriaLeicaTC800, 15, ModoBluetooth::kSinEntrada, false},
    {kLibreriaSokkiaSRX, 25, ModoBluetooth::kEsperaUnSegundoSinVaciado, false},
    {kLibreriaLeicaTC800Cr, 5, ModoBluetooth::kSinEntrada, false},
    {kLibreriaZeiss, 10, ModoBluetooth::kSinEntrada, false},
    {kLibreriaGeodimeter600, 5, ModoBluetooth::kSinEfecto, false},
    {kLibreriaTrimble3300, 10, ModoBluetooth::kSinEntrada, false},
    {kLibreriaGTS302R, 20, ModoBluetooth::kSinEntrada, false},
    {kLibreriaLeicaTC303, 5, ModoBluetooth::kSinEntrada, false},
    {kLibreriaNikon, 5, ModoBluetooth::kSoloAbrir, false},
    {kLibreriaLeicaTPS1200, 20, ModoBluetooth::kSinEntrada, false},
    {kLibreriaSokkia3100, 10, ModoBluetooth::kIntervalosUnSegundo, false},
    {kLibreriaSokkia3110, 10, ModoBluetooth::kEsperaUnSegundoSinVaciado, false},
    {kLibreriaLeicaTC1100, 15, ModoBluetooth::kSinEntrada, false},
    {kLibreriaLeicaT1000, 15, ModoBluetooth::kSinEntrada, false},
    // ZQ_Geodimeter412 stores the request, which changes nothing.
    {kLibreriaGeodimeter412, 2, ModoBluetooth::kSinEfecto, false},
};

constexpr ConfiguracionEnlace kPorDefecto = {0, 5, ModoBluetooth::kSinEntrada, false};

std::atomic<const ConfiguracionEnlace*> g_configuracion{&kPorDefecto};

}  // namespace

const ConfiguracionEnlace* BuscarConfiguracionEnlace(std::uint32_t libreria) {
  for (const ConfiguracionEnlace& c : kConfiguraciones)
    if (c.libreria == libreria) return &c;
  return nullptr;
}

int SeleccionarLibreriaEnlace(std::uint32_t libreria) {
  const ConfiguracionEnlace* c = BuscarConfiguracionEnlace(libreria);
  if (!c) return 0;
  g_configuracion.store(c);
  return 1;
}

const ConfiguracionEnlace& ObtenerConfiguracionEnlace() {
  return *g_configuracion.load();
}
