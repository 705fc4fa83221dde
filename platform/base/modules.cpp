#include "platform/base/modules.h"

#include <dlfcn.h>
#include <link.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/settings.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The native path of the module file in the program folder: the exact name first, else
// the first file whose name matches without case. "" when there is none.
std::string FindInProgramFolder(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path folder = platform::ProgramFolderNative();
  std::error_code error;
  fs::path exact = folder / name;
  if (fs::is_regular_file(exact, error)) return exact.string();
  std::string wanted = Lower(name);
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code statusError;
    if (Lower(entry.path().filename().string()) == wanted && entry.is_regular_file(statusError))
      return entry.path().string();
  }
  return "";
}

// Loads made through LoadLibrary, by module, and the modules' unload hooks.
std::mutex g_mutexModulos;
std::map<link_map*, int> g_cargas;
std::vector<void (*)()> g_ganchos;

link_map* MapaDeModulo(void* handle) {
  link_map* mapa = nullptr;
  return dlinfo(handle, RTLD_DI_LINKMAP, &mapa) == 0 ? mapa : nullptr;
}

link_map* MapaDeDireccion(const void* direccion) {
  Dl_info info;
  link_map* mapa = nullptr;
  if (!dladdr1(direccion, &info, reinterpret_cast<void**>(&mapa), RTLD_DL_LINKMAP)) return nullptr;
  return mapa;
}

// The native path of the module a plain file name names ("X.dll" is "X.so"); "" with
// the error set when the name has a folder part or no such file exists.
std::string ModulePath(const char* fileName) {
  if (!fileName || !*fileName || std::strchr(fileName, '/') || std::strchr(fileName, '\\')) {
    SetLastError(ERROR_INVALID_NAME);
    return "";
  }
  std::string name(fileName);
  if (EndsWith(Lower(name), ".dll")) name = name.substr(0, name.size() - 4) + ".so";
  std::string path = FindInProgramFolder(name);
  if (path.empty()) SetLastError(ERROR_MOD_NOT_FOUND);
  return path;
}

}  // namespace

namespace platform {

void RegisterModuleUnloadHook(void (*hook)()) {
  if (!hook) return;
  std::lock_guard<std::mutex> lock(g_mutexModulos);
  g_ganchos.push_back(hook);
}

void UnregisterModuleUnloadHook(void (*hook)()) {
  std::lock_guard<std::mutex> lock(g_mutexModulos);
  for (auto it = g_ganchos.begin(); it != g_ganchos.end();) {
    it = *it == hook ? g_ganchos.erase(it) : std::next(it);
  }
}

}  // namespace platform

BOOL ModuleFileExists(const char* fileName) {
  return ModulePath(fileName).empty() ? FALSE : TRUE;
}

HMODULE LoadLibrary(const char* fileName) {
  std::string path = ModulePath(fileName);
  if (path.empty()) return nullptr;
  // The path holds a slash, so dlopen takes the file itself and searches nowhere.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  if (link_map* mapa = MapaDeModulo(handle)) {
    std::lock_guard<std::mutex> lock(g_mutexModulos);
    ++g_cargas[mapa];
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!name || !*name) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(module, name);
  // dlsym also searches the libraries the module depends on; only the module's own
  // entries count.
  link_map* own = nullptr;
  Dl_info info;
  link_map* found = nullptr;
  if (!symbol || dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 ||
      !dladdr1(symbol, &info, reinterpret_cast<void**>(&found), RTLD_DL_LINKMAP) || found != own) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The last load made here: the module's hooks run while it is still mapped.
  std::vector<void (*)()> ganchos;
  if (link_map* mapa = MapaDeModulo(module)) {
    std::lock_guard<std::mutex> lock(g_mutexModulos);
    auto carga = g_cargas.find(mapa);
    if (carga != g_cargas.end() && --carga->second == 0) {
      g_cargas.erase(carga);
      for (auto* gancho : g_ganchos) {
        if (MapaDeDireccion(reinterpret_cast<const void*>(gancho)) == mapa)
          ganchos.push_back(gancho);
      }
    }
  }
  for (auto* gancho : ganchos) gancho();
  if (dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
