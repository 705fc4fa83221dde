#include "plugins/Mapex/ArchivosShape.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/base/files.h"
#include "platform/base/shapelib_hooks.h"
#include "plugins/common/CamposImportacion.h"

namespace plugins {
namespace {

void SinMensajes(const char*) {}
// dBASE numbers are read with the decimal point whatever the locale.
double LeerNumeroTabla(const char* texto) {
  double valor = 0.0;
  return texto && LeerPrefijoNumerico(texto, &valor) ? valor : 0.0;
}

thread_local CArchivosMemoria* g_memoria = nullptr;

// One open file of the memory set.
struct AbiertoMemoria {
  std::string* datos;
  size_t posicion;
};

AbiertoMemoria* Abierto(SAFile f) {
  return reinterpret_cast<AbiertoMemoria*>(f);
}

SAOffset LeerMemoria(void* p, SAOffset tamano, SAOffset n, SAFile f) {
  AbiertoMemoria* a = Abierto(f);
  if (tamano == 0 || a->posicion >= a->datos->size()) return 0;
  const size_t disponibles = (a->datos->size() - a->posicion) / tamano;
  const size_t elementos = std::min<size_t>(n, disponibles);
  std::memcpy(p, a->datos->data() + a->posicion, elementos * tamano);
  a->posicion += elementos * tamano;
  return elementos;
}

SAOffset EscribirMemoria(void* p, SAOffset tamano, SAOffset n, SAFile f) {
  AbiertoMemoria* a = Abierto(f);
  const size_t bytes = tamano * n;
  if (a->datos->size() < a->posicion + bytes) a->datos->resize(a->posicion + bytes, '\0');
  std::memcpy(a->datos->data() + a->posicion, p, bytes);
  a->posicion += bytes;
  return n;
}

SAOffset SituarMemoria(SAFile f, SAOffset posicion, int desde) {
  AbiertoMemoria* a = Abierto(f);
  const auto desplazamiento = static_cast<long long>(posicion);
  long long nueva = desplazamiento;
  if (desde == SEEK_CUR) nueva = static_cast<long long>(a->posicion) + desplazamiento;
  if (desde == SEEK_END) nueva = static_cast<long long>(a->datos->size()) + desplazamiento;
  if (nueva < 0) return static_cast<SAOffset>(-1);
  a->posicion = static_cast<size_t>(nueva);
  return 0;
}

SAOffset PosicionMemoria(SAFile f) {
  return Abierto(f)->posicion;
}
int VaciarMemoria(SAFile) {
  return 0;
}
int CerrarMemoria(SAFile f) {
  delete Abierto(f);
  return 0;
}

SAHooks GanchosBase() {
  SAHooks g;
  SASetupDefaultHooks(&g);
  g.Error = SinMensajes;
  g.Atof = LeerNumeroTabla;
  return g;
}

// The old file at a target, kept under a second name (a hard link beside it, named as
// the platform's temporary files so that a killed program's leftovers are cleared with
// them) while a set of files replaces it. Without Restaurar the second name is removed.
class CopiaAnterior {
 public:
  CopiaAnterior() = default;
  CopiaAnterior(const CopiaAnterior&) = delete;
  CopiaAnterior& operator=(const CopiaAnterior&) = delete;
  ~CopiaAnterior() {
    if (!copia_.empty()) ::unlink(copia_.c_str());
  }

  // Keeps the file at `destino` (native); true also when there is none to keep.
  bool Guardar(const std::string& destino) {
    destino_ = destino;
    struct stat info;
    if (::lstat(destino.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISREG(info.st_mode)) return false;  // a folder cannot be replaced
    std::string nombre = destino + ".tmp-XXXXXX";
    const int fd = ::mkstemp(nombre.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(nombre.c_str());
    if (::link(destino.c_str(), nombre.c_str()) != 0) return false;
    copia_ = nombre;
    return true;
  }
  // Puts the old file back, or removes the new one where there was none.
  void Restaurar() {
    if (copia_.empty()) {
      ::unlink(destino_.c_str());
    } else if (::rename(copia_.c_str(), destino_.c_str()) == 0) {
      copia_.clear();
    }
  }

 private:
  std::string destino_;
  std::string copia_;
};

}  // namespace

// The memory set's open and remove hooks reach its files through this.
struct AccesoArchivosMemoria {
  static SAFile Abrir(const char* nombre, const char* modo) {
    if (!g_memoria || !nombre || !modo) return nullptr;
    auto& archivos = g_memoria->archivos_;
    auto it = archivos.find(nombre);
    if (modo[0] == 'r' && it == archivos.end()) return nullptr;
    if (modo[0] == 'w' || it == archivos.end())
      it = archivos.insert_or_assign(nombre, std::string()).first;
    auto* abierto = new AbiertoMemoria{&it->second, 0};
    if (modo[0] == 'a') abierto->posicion = it->second.size();
    return reinterpret_cast<SAFile>(abierto);
  }
  static int Borrar(const char* nombre) {
    if (!g_memoria || !nombre) return -1;
    return g_memoria->archivos_.erase(nombre) ? 0 : -1;
  }
};

SAHooks GanchosLecturaDispositivo() {
  SAHooks g = platform::ShapelibDeviceHooks();
  g.Atof = LeerNumeroTabla;
  return g;
}

CArchivosMemoria::CArchivosMemoria() : anterior_(g_memoria) {
  g_memoria = this;
}

CArchivosMemoria::~CArchivosMemoria() {
  g_memoria = anterior_;
}

SAHooks CArchivosMemoria::Ganchos() const {
  SAHooks g = GanchosBase();
  g.FOpen = AccesoArchivosMemoria::Abrir;
  g.FRead = LeerMemoria;
  g.FWrite = EscribirMemoria;
  g.FSeek = SituarMemoria;
  g.FTell = PosicionMemoria;
  g.FFlush = VaciarMemoria;
  g.FClose = CerrarMemoria;
  g.Remove = AccesoArchivosMemoria::Borrar;
  return g;
}

const std::string* CArchivosMemoria::Contenido(const std::string& nombre) const {
  auto it = archivos_.find(nombre);
  return it == archivos_.end() ? nullptr : &it->second;
}

NombresShape NombresDeShape(const std::string& ruta) {
  const size_t carpeta = ruta.find_last_of("\\/");
  const size_t punto = ruta.rfind('.');
  const bool tieneExtension =
      punto != std::string::npos && (carpeta == std::string::npos || punto > carpeta);
  const std::string base = tieneExtension ? ruta.substr(0, punto) : ruta;
  const std::string extension = tieneExtension ? ruta.substr(punto + 1) : std::string();
  const bool mayusculas =
      !extension.empty() && std::all_of(extension.begin(), extension.end(), [](char c) {
        return !std::islower(static_cast<unsigned char>(c));
      });
  auto nombre = [&](const char* minusculas, const char* capitales) {
    return base + (mayusculas ? capitales : minusculas);
  };
  return {base, nombre(".shp", ".SHP"), nombre(".shx", ".SHX"), nombre(".dbf", ".DBF")};
}

int GrabarArchivosShape(const NombresShape& destino, const std::string& shp, const std::string& shx,
                        const std::string& dbf) {
  const std::string* contenidos[3] = {&dbf, &shx, &shp};
  const std::string* nombres[3] = {&destino.dbf, &destino.shx, &destino.shp};
  platform::AtomicFile ficheros[3];
  // Everything is written and flushed before the first rename, so a full card or a
  // failing write leaves every old file as it was.
  for (int i = 0; i < 3; ++i) {
    FILE* f = ficheros[i].Open(nombres[i]->c_str(), "wb");
    if (!f) return 0;
    const std::string& datos = *contenidos[i];
    if (!datos.empty() && std::fwrite(datos.data(), 1, datos.size(), f) != datos.size()) return 0;
    if (std::fflush(f) != 0 || std::ferror(f)) return 0;
  }
  // A rename that fails after others succeeded (a folder in the way of the .shp, say)
  // puts the files already replaced back: each old file is kept under a second name
  // until all three are in place.
  CopiaAnterior anteriores[3];
  for (int i = 0; i < 3; ++i)
    if (!anteriores[i].Guardar(platform::NativePath(nombres[i]->c_str()))) return 0;
  // The shapefile itself last: a reader that finds the new .shp finds its table too.
  for (int i = 0; i < 3; ++i) {
    if (!ficheros[i].Commit()) {
      for (int j = 0; j < i; ++j) anteriores[j].Restaurar();
      return 0;
    }
  }
  return 1;
}

}  // namespace plugins
