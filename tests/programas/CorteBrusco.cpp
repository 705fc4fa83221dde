// Kill -9 loop: a child process stores points (AnadirPunto, each an append to a large
// points file) and field-book readings (AnadirLectura, each an append) as fast as it
// can, and reports each store that returned success through a pipe; the parent kills it with
// SIGKILL at a random moment, again and again. After every kill the two files must hold
// their first contents byte for byte, then only whole records with exactly the values
// stored, every store reported as done among them (at most one more, whose report the kill
// cut off), and no half line; the next child goes on from there. Then the same number of
// kills cut the writers that replace whole files (ReemplazosCortados.cpp).
//
//   corte_brusco [points in the file] [kills] [seed]     (defaults 100000 200 1)
//
// Prints one summary line for each loop; exit status 0 when nothing was lost or half
// written.
#include "tests/programas/CorteBrusco.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/FicheroLecturas.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"
#include "tests/support/build_paths.h"

namespace {

constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kLibro = "\\obra\\obra.lea";

// The values stored as number i: a reading computed anew can be compared exactly.
RegPunto PuntoNumero(long i) {
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "N%ld", i);
  p.x = 500000.0 + i * 0.125;
  p.y = 4400000.0 + i * 0.375;
  p.z = 123.456;
  std::snprintf(p.codigo, sizeof p.codigo, "COD %ld", i % 97);
  return p;
}

RegLectura LecturaNumero(long i) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = TIPO_LECTURA_PUNTO;
  std::snprintf(l.nombre, sizeof l.nombre, "%ld", i);
  l.hz = (i % 4000) * 0.1;
  l.v = 98.5;
  l.distancia = 10.0 + (i % 50);
  l.alturaPrisma = 1.6;
  std::snprintf(l.codigo, sizeof l.codigo, "BORDE %ld", i % 13);
  return l;
}

std::string Formato(const RegPunto& p) {
  char linea[TAM_LINEA_FORMATEADA];
  FormatearPunto(linea, &p);
  return linea;
}

std::string Formato(const RegLectura& l) {
  char linea[TAM_LINEA_FORMATEADA];
  FormatearLectura(linea, &l);
  return linea;
}

// Stores from number `desde` on until killed; writes each number whose two stores both
// returned success into the pipe.
[[noreturn]] void Almacenar(long desde, int aviso) {
  for (long i = desde;; ++i) {
    RegPunto p = PuntoNumero(i);
    RegLectura l = LecturaNumero(i);
    if (!AnadirPunto(kPuntos, &p) || !AnadirLectura(kLibro, &l)) ::_exit(2);
    if (::write(aviso, &i, sizeof i) != sizeof i) ::_exit(3);
  }
}

// The numbers stored after the first contents: every line must be the formatted record of
// the next number. -1 when the file lost its first contents or holds anything else.
template <typename Formatear>
long NumerosGuardados(const std::string& texto, const std::string& inicio, long desde,
                      Formatear formatear, std::string* error) {
  if (texto.compare(0, inicio.size(), inicio) != 0) {
    *error = "the first contents changed";
    return -1;
  }
  size_t posicion = inicio.size();
  long n = desde;
  while (posicion < texto.size()) {
    const std::string esperada = formatear(n);
    if (texto.compare(posicion, esperada.size(), esperada) != 0) {
      *error = "unexpected bytes at " + std::to_string(posicion) + ": \"" +
               texto.substr(posicion, 80) + "\"";
      return -1;
    }
    posicion += esperada.size();
    ++n;
  }
  return n;
}

}  // namespace

namespace {

// Forks a child that runs `trabajar` with the write end of a pipe and ends; kills it after
// `espera` microseconds (from the moment it is about to run `trabajar` when desdeSuInicio)
// unless espera is negative; waits for it and reads what it wrote. The child's status.
int EnHijo(const std::function<void(int aviso)>& trabajar, long espera, std::string* avisos,
           bool desdeSuInicio) {
  int tubo[2];
  if (::pipe(tubo) != 0) return -1;
  const pid_t hijo = ::fork();
  if (hijo < 0) return -1;
  if (hijo == 0) {
    ::close(tubo[0]);
    const char empieza = 'i';
    if (desdeSuInicio && ::write(tubo[1], &empieza, 1) != 1) ::_exit(3);
    trabajar(tubo[1]);
    ::_exit(0);
  }
  ::close(tubo[1]);
  char empieza;
  // A child that ended before its work is killed at once (and found to have ended).
  if (desdeSuInicio && ::read(tubo[0], &empieza, 1) != 1) espera = 0;
  if (espera >= 0) {
    ::usleep(static_cast<useconds_t>(espera));
    ::kill(hijo, SIGKILL);
  }
  avisos->clear();
  char bloque[4096];
  ssize_t n;
  while ((n = ::read(tubo[0], bloque, sizeof bloque)) > 0) avisos->append(bloque, n);
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return estado;
}

}  // namespace

bool CortarHijo(const std::function<void(int aviso)>& trabajar, useconds_t espera,
                std::string* avisos, bool desdeSuInicio) {
  const int estado = EnHijo(trabajar, static_cast<long>(espera), avisos, desdeSuInicio);
  return estado >= 0 && WIFSIGNALED(estado);
}

bool EjecutarHijo(const std::function<void(int aviso)>& trabajar, std::string* avisos) {
  const int estado = EnHijo(trabajar, -1, avisos, false);
  return estado >= 0 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

int main(int argc, char** argv) {
  const long puntos = argc > 1 ? std::atol(argv[1]) : 100000;
  const int cortes = argc > 2 ? std::atoi(argv[2]) : 200;
  const unsigned semilla = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;

  std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-corte-XXXXXX").string();
  if (!::mkdtemp(raiz.data())) return 1;
  platform::SetProgramFolderNative(testsupport::BinDir());
  platform::SetSetting("DeviceRoot", raiz);
  std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  std::filesystem::create_directories(raiz + "/obra");

  // The project as it was before the day: many points and a field book with a set-up.
  std::string puntosInicio;
  for (long i = 0; i < puntos; ++i) {
    RegPunto p = PuntoNumero(i);
    std::snprintf(p.nombre, sizeof p.nombre, "%ld", i + 1);
    puntosInicio += Formato(p);
  }
  const std::string libroInicio = "\nS E1 1.550 12.3456\nE B1 12.3456 99.5000 80.000 1.800 \n";
  if (!platform::ReplaceFileContents(kPuntos, puntosInicio) ||
      !platform::ReplaceFileContents(kLibro, libroInicio))
    return 1;

  std::mt19937 azar(semilla);
  // A point store once rewrote the whole file (about 1 ms and 0.2 us a point here); the
  // kills land anywhere in that time, many stores of each child now that it appends.
  std::uniform_int_distribution<int> espera(0, 4 * (1000 + static_cast<int>(puntos / 5)));  // us
  long siguiente = 0, confirmados = 0, temporalesVistos = 0;
  std::string fallo;
  for (int corte = 0; corte < cortes && fallo.empty(); ++corte) {
    std::string avisos;
    if (!CortarHijo([siguiente](int aviso) { Almacenar(siguiente, aviso); },
                    static_cast<useconds_t>(espera(azar)), &avisos)) {
      fallo = "the child ended by itself (a store failed)";
      break;
    }
    // The last number reported as stored.
    long ultimoConfirmado = siguiente - 1;
    const size_t numeros = avisos.size() / sizeof ultimoConfirmado;
    if (numeros > 0)
      std::memcpy(&ultimoConfirmado, avisos.data() + (numeros - 1) * sizeof ultimoConfirmado,
                  sizeof ultimoConfirmado);

    std::string puntosTexto, libroTexto;
    platform::ReadFileContents(kPuntos, &puntosTexto);
    platform::ReadFileContents(kLibro, &libroTexto);
    const long finPuntos = NumerosGuardados(
        puntosTexto, puntosInicio, 0, [](long i) { return Formato(PuntoNumero(i)); }, &fallo);
    if (finPuntos < 0) break;
    const long finLibro = NumerosGuardados(
        libroTexto, libroInicio, 0, [](long i) { return Formato(LecturaNumero(i)); }, &fallo);
    if (finLibro < 0) break;
    // Every confirmed store is there; at most the one the kill cut before its report.
    if (finPuntos <= ultimoConfirmado || finLibro <= ultimoConfirmado) {
      fallo = "a store reported as done is missing";
      break;
    }
    if (finPuntos > ultimoConfirmado + 2 || finLibro > finPuntos || finLibro < finPuntos - 1) {
      fallo = "stores that were never made";
      break;
    }
    confirmados = ultimoConfirmado + 1;
    // The reading of the last point may be missing: the next child stores that number
    // again from its point on, so both files go on in step.
    if (finLibro < finPuntos) {
      // Put the points file back in step: drop the point whose reading never came.
      const std::string ultimo = Formato(PuntoNumero(finPuntos - 1));
      puntosTexto.resize(puntosTexto.size() - ultimo.size());
      if (!platform::ReplaceFileContents(kPuntos, puntosTexto)) return 1;
    }
    siguiente = finLibro;
    temporalesVistos += static_cast<long>(platform::FindFiles("\\obra\\*.tmp-*").size());
  }
  const size_t temporalesAlFinal = platform::FindFiles("\\obra\\*.tmp-*").size();
  std::printf(
      "corte_brusco: %ld points, seed %u: %s after %ld stores confirmed; temporaries left by "
      "kills seen %ld times, %zu left at the end\n",
      puntos, semilla, fallo.empty() ? "nothing lost or half written" : fallo.c_str(), confirmados,
      temporalesVistos, temporalesAlFinal);
  bool sano = fallo.empty() && temporalesAlFinal <= 1;

  const ResultadoReemplazos reemplazos =
      sano ? CortarReemplazos("\\obra\\reemplazos", cortes, &azar) : ResultadoReemplazos{};
  if (sano) {
    std::printf(
        "corte_brusco: replacing writers, %d kills: %s after %ld replacements confirmed; "
        "temporaries left by kills seen %ld times\n",
        cortes,
        reemplazos.fallo.empty() ? "nothing lost or half written" : reemplazos.fallo.c_str(),
        reemplazos.guardados, reemplazos.temporalesVistos);
    sano = reemplazos.fallo.empty();
  }
  std::error_code error;
  std::filesystem::remove_all(raiz, error);
  return sano ? 0 : 1;
}
