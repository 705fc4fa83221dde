#include "drivers/ZQ_Trimble5600/ConfiguracionTrimble5600.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/files.h"

namespace {

constexpr int kDefectoTimeout1 = 300;
constexpr int kDefectoTimeout2 = 500;
constexpr int kDefectoTimeout3 = 1000;
constexpr int kDefectoPH = 99;
constexpr int kDefectoPV = 99;
constexpr int kLineas = 5;

// The value of one line: the text after its first "=" read as a whole number; 0 for a
// missing line, a line without "=" or without a number. A number beyond the range of
// int comes back as LLONG_MIN, which no setting accepts.
long long ValorLinea(const std::string& linea) {
  size_t igual = linea.find('=');
  if (igual == std::string::npos) return 0;
  const char* texto = linea.c_str() + igual + 1;
  char* fin = nullptr;
  errno = 0;
  long long valor = std::strtoll(texto, &fin, 10);
  if (fin == texto) return 0;
  if (errno == ERANGE || valor < INT_MIN || valor > INT_MAX) return LLONG_MIN;
  return valor;
}

int Positivo(long long valor, int defecto) {
  return valor > 0 && valor <= INT_MAX ? static_cast<int>(valor) : defecto;
}

int Porcentaje(long long valor, int defecto) {
  return valor >= 0 && valor <= 99 ? static_cast<int>(valor) : defecto;
}

}  // namespace

std::atomic<int> g_Timeout1{kDefectoTimeout1};
std::atomic<int> g_Timeout2{kDefectoTimeout2};
std::atomic<int> g_Timeout3{kDefectoTimeout3};
std::atomic<int> g_PH{kDefectoPH};
std::atomic<int> g_PV{kDefectoPV};

void LeerFicheroConfiguracion(const char* fichero) {
  if (!fichero || fichero[0] == '\0') return;
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) {
    char texto[160];
    std::snprintf(texto, sizeof texto, "Timeout1=%d\nTimeout2=%d\nTimeout3=%d\nPH=%d\nPV=%d\n",
                  g_Timeout1.load(), g_Timeout2.load(), g_Timeout3.load(), g_PH.load(),
                  g_PV.load());
    platform::ReplaceFileContents(fichero, texto);  // nothing is written when it fails
    return;
  }
  long long valores[kLineas] = {0, 0, 0, 0, 0};
  platform::LineReader lector(f);
  std::string linea;
  for (int i = 0; i < kLineas && lector.ReadLine(&linea); ++i) valores[i] = ValorLinea(linea);
  std::fclose(f);
  g_Timeout1.store(Positivo(valores[0], kDefectoTimeout1));
  g_Timeout2.store(Positivo(valores[1], kDefectoTimeout2));
  g_Timeout3.store(Positivo(valores[2], kDefectoTimeout3));
  g_PH.store(Porcentaje(valores[3], kDefectoPH));
  g_PV.store(Porcentaje(valores[4], kDefectoPV));
}
