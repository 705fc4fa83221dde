#include "tools/RegParValores.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "platform/base/files.h"
#include "tools/NombresGuardados.h"

namespace {

// The pieces of the line between commas, empty ones left out.
std::vector<std::string> Trozos(const std::string& linea) {
  std::vector<std::string> trozos;
  std::size_t inicio = 0;
  while (inicio <= linea.size()) {
    std::size_t coma = linea.find(',', inicio);
    if (coma == std::string::npos) coma = linea.size();
    if (coma > inicio) trozos.push_back(linea.substr(inicio, coma - inicio));
    inicio = coma + 1;
  }
  return trozos;
}

int Error(int indice) {
  MostrarMensajeError(ObtenerMensaje(2, 9, indice));
  return 0;
}

bool ValorGrabable(const char* valor) {
  return !std::strpbrk(valor, ",\r\n");
}

}  // namespace

int LeerParValores(RegParValores* registro) {
  FILE* fichero = platform::OpenFile(registro->ruta, "r");
  if (!fichero) return Error(10);
  std::string linea;
  platform::LineReader lector(fichero);
  const bool leida = lector.ReadLine(&linea);
  std::fclose(fichero);
  if (!leida) return Error(10);
  const std::vector<std::string> trozos = Trozos(linea);
  if (trozos.empty()) return Error(11);
  if (trozos.size() < 2) return Error(12);
  CopiarTextoAcotado(registro->valor1, sizeof registro->valor1, trozos[0].c_str());
  CopiarTextoAcotado(registro->valor2, sizeof registro->valor2, trozos[1].c_str());
  return 1;
}

int GrabarParValores(const RegParValores* registro) {
  if (!ValorGrabable(registro->valor1) || !ValorGrabable(registro->valor2)) return Error(256);
  // The third field of the line is always empty.
  const std::string contenido = std::string(registro->valor1) + "," + registro->valor2 + ",\n";
  if (!platform::ReplaceFileContents(registro->ruta, contenido)) return Error(13);
  return 1;
}
