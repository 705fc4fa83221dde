// The stand-in for ORVCAD in the tests of the older CAD link. It appends its arguments,
// joined by blanks, as one line to "orden.txt" in the device root (ORVZQ_RAIZ_CAD, a
// native folder) and then follows the script named by ORVZQ_GUION_CAD, one order a line:
//   espera <ms>        sleeps
//   responde <text>    writes the text ("\n" for a line end) as "parametrosOut.txt"
//   sale <code>        ends with that exit code
// At the end of the script it stays up (at most a minute) until it is killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string SinEscapes(const std::string& texto) {
  std::string salida;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\\' && i + 1 < texto.size() && texto[i + 1] == 'n') {
      salida += '\n';
      ++i;
    } else {
      salida += texto[i];
    }
  }
  return salida;
}

}  // namespace

int main(int argc, char** argv) {
  const char* raiz = std::getenv("ORVZQ_RAIZ_CAD");
  const char* guion = std::getenv("ORVZQ_GUION_CAD");
  if (!raiz || !guion) return 1;
  const std::string carpeta = std::string(raiz) + "/";
  {
    std::string linea;
    for (int i = 0; i < argc; ++i) linea += (i ? " " : "") + std::string(argv[i]);
    std::ofstream orden(carpeta + "orden.txt", std::ios::app);
    orden << linea << "\n";
  }
  std::ifstream script(guion);
  std::string linea;
  while (std::getline(script, linea)) {
    const size_t blanco = linea.find(' ');
    const std::string orden = linea.substr(0, blanco);
    const std::string resto = blanco == std::string::npos ? "" : linea.substr(blanco + 1);
    if (orden == "espera") {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(resto.c_str())));
    } else if (orden == "responde") {
      // Written beside, then renamed: the link never reads half an answer.
      const std::string temporal = carpeta + "respuesta.tmp";
      {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << SinEscapes(resto);
      }
      std::rename(temporal.c_str(), (carpeta + "parametrosOut.txt").c_str());
    } else if (orden == "sale") {
      return std::atoi(resto.c_str());
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(60));
  return 0;
}
