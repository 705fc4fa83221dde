// Kill -9 loop: a child process stores records with every appending writer in turn (points
// with AnadirPunto, each an append to a large points file; field-book readings with
// AnadirLectura; the set-up screens' observation lines with AnadirLineaLecturas) as fast
// as it can, and reports each number whose stores all returned success through a pipe;
// the parent kills it with SIGKILL at a random moment after it began storing, again and
// again. After every kill each file must hold its first contents byte for byte, then only
// whole records with exactly the values stored, every store reported as done among them
// (at most one more, whose report the kill cut off), and no half line; the next child goes
// on from there. Then kills cut the writers that replace whole files, each writer as many
// times (ReemplazosCortados.cpp).
//
// A writer joins the loop as one row of its table: the appenders below (Anotadores), the
// replacing writers in ReemplazosCortados.cpp (Escritores).
//
//   corte_brusco [points in the file] [kills] [seed] [kills of each replacing writer]
//                                                         (defaults 100000 200 1 20)
//
// Prints one summary line for each loop; exit status 0 when nothing was lost or half
// written.
#include "tests/programas/CorteBrusco.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "setup/LecturasEstacion.h"
#include "tests/support/build_paths.h"

namespace {

constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kLibro = "\\obra\\obra.lea";
constexpr const char* kLibroEstacion = "\\obra\\estacion.lea";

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

// The observation of base i that the set-up screens write.
std::string Observacion(long i) {
  char base[16];
  std::snprintf(base, sizeof base, "B%ld", i % 7);
  char linea[TAM_LINEA_FORMATEADA];
  FormatearLineaReferencia(linea, sizeof linea, base, (i % 4000) * 0.1, 99.25, 20.0 + (i % 30), 1.5,
                           i % 2 ? "MURO" : "");
  return linea;
}

// One appending writer: its file and the contents it holds before the day (`puntos` sizes
// the points file), the line its store of number i appends, and that store (1 on success).
struct Anotador {
  const char* nombre;
  const char* fichero;
  std::string (*inicio)(long puntos);
  std::string (*linea)(long i);
  int (*anotar)(long i);
};

const std::vector<Anotador>& Anotadores() {
  static const std::vector<Anotador> anotadores = {
      {"points", kPuntos,
       [](long puntos) {
         std::string texto;
         for (long i = 0; i < puntos; ++i) {
           RegPunto p = PuntoNumero(i);
           std::snprintf(p.nombre, sizeof p.nombre, "%ld", i + 1);
           texto += Formato(p);
         }
         return texto;
       },
       [](long i) { return Formato(PuntoNumero(i)); },
       [](long i) {
         RegPunto p = PuntoNumero(i);
         return AnadirPunto(kPuntos, &p);
       }},
      {"field-book readings", kLibro,
       [](long) {
         return std::string("\nS E1 1.550 12.3456\nE B1 12.3456 99.5000 80.000 1.800 \n");
       },
       [](long i) { return Formato(LecturaNumero(i)); },
       [](long i) {
         RegLectura l = LecturaNumero(i);
         return AnadirLectura(kLibro, &l);
       }},
      {"set-up observations", kLibroEstacion,
       [](long) { return std::string("\nS E2 1.600 123.4567\n"); }, Observacion,
       [](long i) {
         return AnadirLineaLecturas(kLibroEstacion, Observacion(i).c_str()) == LINEA_ANADIDA ? 1
                                                                                             : 0;
       }},
  };
  return anotadores;
}

// Stores from number `desde` on until killed, each number with every writer in turn;
// writes each number whose stores all returned success into the pipe.
[[noreturn]] void Almacenar(long desde, int aviso) {
  for (long i = desde;; ++i) {
    for (const Anotador& a : Anotadores())
      if (!a.anotar(i)) ::_exit(2);
    if (::write(aviso, &i, sizeof i) != sizeof i) ::_exit(3);
  }
}

// The numbers stored after the first contents: every line must be the formatted record of
// the next number. -1 when the file lost its first contents or holds anything else.
long NumerosGuardados(const std::string& texto, const std::string& inicio, long desde,
                      std::string (*formatear)(long), std::string* error) {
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

long CronometrarEnHijo(const std::function<int()>& guardar) {
  std::string medida;
  const bool guardado = EjecutarHijo(
      [&](int aviso) {
        const auto inicio = std::chrono::steady_clock::now();
        if (!guardar()) ::_exit(2);
        const long us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - inicio)
                            .count();
        if (::write(aviso, &us, sizeof us) != sizeof us) ::_exit(3);
      },
      &medida);
  long us = -1;
  if (guardado && medida.size() == sizeof us) std::memcpy(&us, medida.data(), sizeof us);
  return us;
}

int main(int argc, char** argv) {
  const long puntos = argc > 1 ? std::atol(argv[1]) : 100000;
  const int cortes = argc > 2 ? std::atoi(argv[2]) : 200;
  const unsigned semilla = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;
  const int cortesPorEscritor = argc > 4 ? std::atoi(argv[4]) : 20;

  std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-corte-XXXXXX").string();
  if (!::mkdtemp(raiz.data())) return 1;
  platform::SetProgramFolderNative(testsupport::BinDir());
  platform::SetSetting("DeviceRoot", raiz);
  std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  std::filesystem::create_directories(raiz + "/obra");

  // The project as it was before the day: many points, field books with a set-up.
  const std::vector<Anotador>& anotadores = Anotadores();
  const size_t n = anotadores.size();
  std::vector<std::string> inicios(n);
  for (size_t a = 0; a < n; ++a) {
    inicios[a] = anotadores[a].inicio(puntos);
    if (!platform::ReplaceFileContents(anotadores[a].fichero, inicios[a])) return 1;
  }
  // Number 0 stored as a killed child stores its first: the time of one round (us).
  const long ronda = CronometrarEnHijo([&] {
    for (const Anotador& a : anotadores)
      if (!a.anotar(0)) return 0;
    return 1;
  });
  if (ronda < 0) return 1;

  std::mt19937 azar(semilla);
  // The kill falls at a random moment after the child began storing: anywhere in its first
  // rounds, however long a round takes on this machine now, and at least anywhere in the
  // time a point store took when it rewrote the whole file (about 1 ms and 0.2 us a point
  // here), so that it lands among stores, many of them in most children.
  constexpr long kRondasPorCorte = 8;
  std::uniform_int_distribution<long> espera(
      0, std::max(4 * (1000 + puntos / 5), kRondasPorCorte * ronda));  // us
  long siguiente = 1, confirmados = 0, temporalesVistos = 0;
  int cortesEntreGuardados = 0;
  std::string fallo;
  for (int corte = 0; corte < cortes && fallo.empty(); ++corte) {
    std::string avisos;
    if (!CortarHijo([siguiente](int aviso) { Almacenar(siguiente, aviso); },
                    static_cast<useconds_t>(espera(azar)), &avisos, true)) {
      fallo = "the child ended by itself (a store failed)";
      break;
    }
    // The last number reported as stored.
    long ultimoConfirmado = siguiente - 1;
    const size_t numeros = avisos.size() / sizeof ultimoConfirmado;
    if (numeros > 0)
      std::memcpy(&ultimoConfirmado, avisos.data() + (numeros - 1) * sizeof ultimoConfirmado,
                  sizeof ultimoConfirmado);
    confirmados += static_cast<long>(numeros);
    if (numeros > 0) ++cortesEntreGuardados;

    // Every confirmed store is there, at most the one the kill cut before its report; the
    // writers store each number in turn, so the first ones may be one number ahead.
    std::vector<std::string> textos(n);
    std::vector<long> fines(n);
    for (size_t a = 0; a < n && fallo.empty(); ++a) {
      platform::ReadFileContents(anotadores[a].fichero, &textos[a]);
      fines[a] = NumerosGuardados(textos[a], inicios[a], 0, anotadores[a].linea, &fallo);
      if (fines[a] >= 0 && fines[a] <= ultimoConfirmado)
        fallo = "a store reported as done is missing";
      else if (fines[a] > ultimoConfirmado + 2 || (a > 0 && fines[a] > fines[a - 1]) ||
               (fines[a] >= 0 && fines[a] < fines[0] - 1))
        fallo = "stores that were never made";
      if (!fallo.empty()) fallo = std::string(anotadores[a].nombre) + ": " + fallo;
    }
    if (!fallo.empty()) break;
    // The next child stores again from the number the last writer did not store: the
    // writers ahead drop it, so that every file goes on in step.
    siguiente = fines[n - 1];
    for (size_t a = 0; a < n; ++a) {
      if (fines[a] == siguiente) continue;
      textos[a].resize(textos[a].size() - anotadores[a].linea(siguiente).size());
      if (!platform::ReplaceFileContents(anotadores[a].fichero, textos[a])) return 1;
    }
    temporalesVistos += static_cast<long>(platform::FindFiles("\\obra\\*.tmp-*").size());
  }
  const size_t temporalesAlFinal = platform::FindFiles("\\obra\\*.tmp-*").size();
  std::printf(
      "corte_brusco: %ld points, seed %u, %zu appending writers, %d kills: %s after %ld rounds "
      "of stores confirmed (%d kills after a confirmed round; a round %ld us, the kill within "
      "%ld us); temporaries left by kills seen %ld times, %zu left at the end\n",
      puntos, semilla, n, cortes, fallo.empty() ? "nothing lost or half written" : fallo.c_str(),
      confirmados, cortesEntreGuardados, ronda, espera.max(), temporalesVistos, temporalesAlFinal);
  bool sano = fallo.empty() && temporalesAlFinal <= 1;

  const auto inicio = std::chrono::steady_clock::now();
  const ResultadoReemplazos reemplazos =
      sano ? CortarReemplazos("\\obra\\reemplazos", cortesPorEscritor, &azar)
           : ResultadoReemplazos{};
  if (sano) {
    std::string porEscritor;
    for (const auto& [nombre, guardados] : reemplazos.porEscritor)
      porEscritor += (porEscritor.empty() ? "" : ", ") + nombre + " " + std::to_string(guardados);
    std::printf(
        "corte_brusco: %zu replacing writers, %d kills each: %s after %ld replacements "
        "confirmed (%s); temporaries left by kills seen %ld times; %.1f s\n",
        reemplazos.porEscritor.size(), cortesPorEscritor,
        reemplazos.fallo.empty() ? "nothing lost or half written" : reemplazos.fallo.c_str(),
        reemplazos.guardados, porEscritor.c_str(), reemplazos.temporalesVistos,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    sano = reemplazos.fallo.empty();
  }
  std::error_code error;
  std::filesystem::remove_all(raiz, error);
  return sano ? 0 : 1;
}
