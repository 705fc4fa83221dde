#include "core/TarjetaAlmacenamiento.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "platform/base/files.h"

namespace {

// The root folders that are storage cards. The handheld marks them with the temporary
// attribute; here the card is the platform's storage-card mount, present while its
// folder exists.
std::vector<std::string> CarpetasTarjeta() {
  std::vector<std::string> carpetas;
  if (platform::FolderExists(platform::kStorageCardDevicePath))
    carpetas.push_back(platform::kStorageCardDevicePath + 1);  // without the root backslash
  return carpetas;
}

// 1 when a folder can be created in the card's root and removed again. The probe takes
// the given name, or that name with a number when a file or folder of that name is
// already there: a folder of the user's is never created, taken for the probe nor removed.
int TarjetaEscribible(const std::string& tarjeta, const char* sonda) {
  for (int intento = 0; intento < 100; ++intento) {
    char ruta[TAM_RUTA];
    if (intento == 0)
      std::snprintf(ruta, sizeof ruta, "\\%s\\%s", tarjeta.c_str(), sonda);
    else
      std::snprintf(ruta, sizeof ruta, "\\%s\\%s%d", tarjeta.c_str(), sonda, intento);
    if (platform::FolderExists(ruta) || platform::FileExists(ruta)) continue;
    if (!CreateDirectory(ruta)) return 0;
    RemoveDirectory(ruta);
    return 1;
  }
  return 0;
}

}  // namespace

int BuscarTarjetaAlmacenamiento(char* nombre) {
  nombre[0] = '\0';
  for (const std::string& tarjeta : CarpetasTarjeta()) {
    if (TarjetaEscribible(tarjeta, "tmp")) {
      std::snprintf(nombre, TAM_RUTA, "%s", tarjeta.c_str());
      return 1;
    }
  }
  return 0;
}

int ComprobarTarjetaEnRuta(const char* ruta) {
  if (!ruta) return 0;
  const char* inicio = ruta[0] == '\\' ? ruta + 1 : ruta;
  size_t largo = std::strcspn(inicio, "\\\n");
  if (largo == 0) return 0;
  std::string primera(inicio, largo);
  for (const std::string& tarjeta : CarpetasTarjeta()) {
    if (strcasecmp(primera.c_str(), tarjeta.c_str()) == 0 && TarjetaEscribible(tarjeta, "t1m2p3"))
      return 1;
  }
  return 0;
}

int ListarTarjetasAlmacenamiento(CVectorBloques<RegCadena>* lista) {
  for (const std::string& tarjeta : CarpetasTarjeta()) {
    if (TarjetaEscribible(tarjeta, "t1m2p3")) lista->Anadir(RegCadena(tarjeta.c_str()));
  }
  return 1;
}
