// A device root of a benchmark's own in the temporary folder for the whole run, and with
// `registro` a registry file in it (for what reads settings).
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/registry.h"
#include "platform/base/settings.h"

namespace bench {

inline void PrepararDispositivo(const char* nombre, bool registro) {
  static bool hecho = false;
  if (hecho) return;
  const std::string raiz = (std::filesystem::temp_directory_path() / nombre).string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  if (registro) platform::SetRegistryFile("\\registro.ini");
  hecho = true;
}

}  // namespace bench
