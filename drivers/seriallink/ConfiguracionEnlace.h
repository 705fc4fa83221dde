// What each driver library sets differently in its serial link: the reply time-out and
// what a Bluetooth request (ConexionBluetooth) changes in the next AbreCom. A driver
// library selects its own row once, when it is loaded.
#pragma once

#include <cstdint>

// What ConexionBluetooth does in a library, and how AbreCom then opens the port.
enum class ModoBluetooth {
  kSinEntrada,  // the library exports no ConexionBluetooth
  kSinEfecto,   // the entry returns 1; the port opens as always
  // The request is honoured: no line settings; a read returns the bytes waiting or waits
  // up to 1 s for the first one (interval and multiplier at the maximum, constant 1000 ms).
  kEsperaUnSegundo,            // ... then pending input is drained
  kEsperaUnSegundoSinVaciado,  // ... and nothing is drained
  // Honoured: no line settings; read interval, multiplier and constant all 1000 ms; drained.
  kIntervalosUnSegundo,
  kSoloAbrir,  // honoured: the port is only opened (no settings, time-outs or drain)
};

struct ConfiguracionEnlace {
  std::uint32_t libreria;  // a LibreriaDriver bit; 0 for the defaults
  int tiempoRespuesta;     // seconds a reply may take, counted from the start of the read
  ModoBluetooth bluetooth;
  bool avisoSinEspacio;  // a reply that fills the buffer shows "Error en recibe: SIN ESPACIO"
};

// The row of a library (a LibreriaDriver bit); null when there is none.
const ConfiguracionEnlace* BuscarConfiguracionEnlace(std::uint32_t libreria);
// Makes the library's row the one the link uses; 1 when the library has one, else 0
// (the link keeps what it had).
int SeleccionarLibreriaEnlace(std::uint32_t libreria);
// The row in use: the selected library's, or the defaults (5 s, no Bluetooth entry).
const ConfiguracionEnlace& ObtenerConfiguracionEnlace();
