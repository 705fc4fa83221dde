#include "tests/shell/inicio/InicioPrueba.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/SeleccionFichero.h"
#include "tests/support/build_paths.h"

namespace pruebas_inicio {

namespace fs = std::filesystem;

std::string g_RutaElegida;

int NavegadorGuionizado(const RegPeticionFichero&, char* ruta, char* nombre) {
  if (g_RutaElegida.empty()) return 0;
  // At most 255 characters and the terminator are written, so ruta must hold 256 bytes.
  std::snprintf(ruta, 256, "%s", g_RutaElegida.c_str());
  nombre[0] = '\0';
  return 1;
}

bool CopiarDemo(const fs::path& carpetaNativa) {
  std::error_code error;
  fs::create_directories(carpetaNativa, error);
  for (const auto& entrada :
       fs::directory_iterator(fs::path(testsupport::BinDir()) / "demo", error)) {
    fs::copy_file(entrada.path(), carpetaNativa / entrada.path().filename(),
                  fs::copy_options::overwrite_existing, error);
    if (error) return false;
  }
  // If the demo folder cannot be opened, the loop runs zero times and error still holds that
  // failure here.
  return !error && fs::exists(carpetaNativa / "demo.prj");
}

bool CarpetaProgramaAparte(const fs::path& carpeta, const fs::path& raiz, bool conCatalogos) {
  std::error_code error;
  fs::create_directories(carpeta, error);
  const fs::path bin(testsupport::BinDir());
  for (const auto& entrada : fs::directory_iterator(bin, error)) {
    const fs::path nombre = entrada.path().filename();
    const fs::path destino = carpeta / nombre;
    if (nombre == "OrvZQ" || nombre == "orvzq_demo") {
      // Without an overwrite option, a file already in the folder is an error, so carpeta must
      // start without these names.
      fs::copy_file(entrada.path(), destino, error);
    } else if (entrada.path().extension() == ".so" || nombre == "demo") {
      fs::create_symlink(entrada.path(), destino, error);
    } else if (conCatalogos && entrada.path().extension() == ".MSG") {
      fs::copy_file(entrada.path(), destino, error);
    }
    if (error) return false;
  }
  std::ofstream ajustes(carpeta / "plataforma.ini");
  ajustes << "DeviceRoot=" << raiz.string() << "\nConsoleMessageBoxes=1\n";
  return static_cast<bool>(ajustes);
}

int Ejecutar(const fs::path& programa, std::string* salida) {
  const fs::path errores = programa.parent_path() / "stderr.txt";
  const std::string orden = "QT_QPA_PLATFORM=offscreen '" + programa.string() + "' 2> '" +
                            errores.string() + "' < /dev/null";
  const int estado = std::system(orden.c_str());
  std::ifstream leido(errores);
  std::stringstream texto;
  texto << leido.rdbuf();
  if (salida) *salida = texto.str();
  // std::system gives a wait status: on Linux exit code 3 arrives as 768 and is unpacked to 3.
  // Anything but a normal exit yields -1.
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

}  // namespace pruebas_inicio
