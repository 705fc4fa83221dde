// One name, one definition: reads the debug information of every program, module and shared
// library under a build folder and lists each class, struct, union or enumeration, and each
// function body that callers elsewhere may bind to (an inline function, a member defined in
// its class, a function with external linkage), that is defined at two places of the source
// where one process may hold both. Two such definitions are undefined behaviour that an
// optimised build may hide: a call or a layout binds to the other one (a module's call to
// the shared library taken by the program's inline copy of a class of the same name).
//
//   comprobar_definiciones <build folder> <source folder>
//
// Only definitions whose place lies in the source folder count; one header compiled into
// many files is one place. One process holds a program, the shared libraries and any module
// it loads; two programs never share one, and modules are loaded apart (no RTLD_GLOBAL), so
// two places clash when one file holds both, or when a shared library, or a program and a
// module, hold them.
// Exits 1 and lists the clashes; 2 when no file carries type information to check (the
// build needs full debug information, -g).
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a linked file is to a process: a program runs alone; every process holds the shared
// libraries; a program loads modules.
enum class Clase { Programa, Modulo, Compartida };

struct Fichero {
  fs::path ruta;
  Clase clase;
  // A program's dynamic symbols: the functions of its own that a module's calls may bind to.
  std::set<std::string> exportadas;
};

// Where a definition lies in the sources.
struct Lugar {
  std::string fichero;
  int linea = 0;
  bool operator<(const Lugar& otro) const {
    return fichero != otro.fichero ? fichero < otro.fichero : linea < otro.linea;
  }
};

// Every place a name is defined, with the linked files (indices) that hold each place.
using Definiciones = std::map<std::string, std::map<Lugar, std::set<int>>>;

struct Recuento {
  Definiciones tipos;
  Definiciones funciones;
  long tiposLeidos = 0;
};

struct Contexto {
  const fs::path* fuentes;
  int fichero;
  Recuento* recuento;
};

const char* Atributo(Dwarf_Die* die, unsigned nombre) {
  Dwarf_Attribute atributo;
  return dwarf_formstring(dwarf_attr_integrate(die, nombre, &atributo));
}

bool Bandera(Dwarf_Die* die, unsigned nombre) {
  Dwarf_Attribute atributo;
  bool valor = false;
  return dwarf_attr_integrate(die, nombre, &atributo) && dwarf_formflag(&atributo, &valor) == 0 &&
         valor;
}

// The place of a definition relative to the source folder, or an empty file name when it
// lies outside (the standard library, a system header).
Lugar LugarEnFuentes(Dwarf_Die* die, const fs::path& fuentes) {
  Lugar lugar;
  const char* fichero = dwarf_decl_file(die);
  if (!fichero) return lugar;
  fs::path ruta(fichero);
  if (ruta.is_relative()) {
    Dwarf_Die unidad;
    Dwarf_Attribute atributo;
    const char* carpeta = dwarf_diecu(die, &unidad, nullptr, nullptr)
                              ? dwarf_formstring(dwarf_attr(&unidad, DW_AT_comp_dir, &atributo))
                              : nullptr;
    if (carpeta) ruta = fs::path(carpeta) / ruta;
  }
  const fs::path relativa = ruta.lexically_normal().lexically_relative(fuentes);
  if (relativa.empty() || *relativa.begin() == "..") return lugar;
  lugar.fichero = relativa.string();
  dwarf_decl_line(die, &lugar.linea);
  return lugar;
}

bool EsTipo(int etiqueta) {
  return etiqueta == DW_TAG_class_type || etiqueta == DW_TAG_structure_type ||
         etiqueta == DW_TAG_union_type || etiqueta == DW_TAG_enumeration_type;
}

// A body that callers elsewhere may bind to: out of line, or the abstract body of an inline
// function, with external linkage. A declaration is no body, whatever it says of inlining.
bool EsCuerpoVisible(Dwarf_Die* die) {
  if (dwarf_hasattr(die, DW_AT_declaration)) return false;
  const bool cuerpo = dwarf_hasattr(die, DW_AT_low_pc) || dwarf_hasattr(die, DW_AT_ranges) ||
                      dwarf_hasattr(die, DW_AT_inline);
  return cuerpo && Bandera(die, DW_AT_external);
}

void Recorrer(Dwarf_Die* die, const std::string& ambito, const Contexto& contexto);

void RecorrerHijos(Dwarf_Die* die, const std::string& ambito, const Contexto& contexto) {
  Dwarf_Die hijo;
  if (dwarf_child(die, &hijo) != 0) return;
  do {
    Recorrer(&hijo, ambito, contexto);
  } while (dwarf_siblingof(&hijo, &hijo) == 0);
}

// Names of namespace scope and their members; what lies in an anonymous namespace or in a
// function's body is the file's or the function's own.
void Recorrer(Dwarf_Die* die, const std::string& ambito, const Contexto& contexto) {
  const int etiqueta = dwarf_tag(die);
  const char* nombre = dwarf_diename(die);
  if (etiqueta == DW_TAG_namespace) {
    if (nombre) RecorrerHijos(die, ambito + nombre + "::", contexto);
    return;
  }
  if (etiqueta == DW_TAG_subprogram) {
    if (!EsCuerpoVisible(die)) return;
    const char* enlace = Atributo(die, DW_AT_linkage_name);
    const char* clave = enlace ? enlace : nombre;
    const Lugar lugar = LugarEnFuentes(die, *contexto.fuentes);
    if (clave && !lugar.fichero.empty())
      contexto.recuento->funciones[clave][lugar].insert(contexto.fichero);
    return;
  }
  if (!EsTipo(etiqueta) || !nombre || Bandera(die, DW_AT_declaration)) return;
  ++contexto.recuento->tiposLeidos;
  const std::string completo = ambito + nombre;
  const Lugar lugar = LugarEnFuentes(die, *contexto.fuentes);
  if (!lugar.fichero.empty()) contexto.recuento->tipos[completo][lugar].insert(contexto.fichero);
  RecorrerHijos(die, completo + "::", contexto);
}

// The functions a program defines in its dynamic symbol table.
std::set<std::string> SimbolosExportados(Elf* elf) {
  std::set<std::string> nombres;
  for (Elf_Scn* seccion = elf_nextscn(elf, nullptr); seccion; seccion = elf_nextscn(elf, seccion)) {
    GElf_Shdr cabecera;
    if (!gelf_getshdr(seccion, &cabecera) || cabecera.sh_type != SHT_DYNSYM) continue;
    Elf_Data* datos = elf_getdata(seccion, nullptr);
    const size_t cuenta = cabecera.sh_entsize ? cabecera.sh_size / cabecera.sh_entsize : 0;
    for (size_t i = 0; datos && i < cuenta; ++i) {
      GElf_Sym simbolo;
      if (!gelf_getsym(datos, static_cast<int>(i), &simbolo) || simbolo.st_shndx == SHN_UNDEF ||
          GELF_ST_TYPE(simbolo.st_info) != STT_FUNC)
        continue;
      if (const char* nombre = elf_strptr(elf, cabecera.sh_link, simbolo.st_name))
        nombres.insert(nombre);
    }
  }
  return nombres;
}

void LeerFichero(Fichero& fichero, int indice, const fs::path& fuentes, Recuento& recuento) {
  const int fd = open(fichero.ruta.c_str(), O_RDONLY);
  if (fd < 0) return;
  Elf* elf = elf_begin(fd, ELF_C_READ, nullptr);
  if (elf && fichero.clase == Clase::Programa) fichero.exportadas = SimbolosExportados(elf);
  if (Dwarf* dwarf = elf ? dwarf_begin_elf(elf, DWARF_C_READ, nullptr) : nullptr) {
    const Contexto contexto{&fuentes, indice, &recuento};
    Dwarf_CU* unidad = nullptr;
    Dwarf_Die raiz;
    uint8_t tipoUnidad;
    while (dwarf_get_units(dwarf, unidad, &unidad, nullptr, &tipoUnidad, &raiz, nullptr) == 0)
      RecorrerHijos(&raiz, "", contexto);
    dwarf_end(dwarf);
  }
  if (elf) elf_end(elf);
  close(fd);
}

bool EsElf(const fs::path& ruta) {
  char magia[4] = {};
  const int fd = open(ruta.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool elf = read(fd, magia, 4) == 4 && std::memcmp(magia,
                                                          "\x7f"
                                                          "ELF",
                                                          4) == 0;
  close(fd);
  return elf;
}

// The linked files of the build: programs, modules (a .so without the "lib" prefix, loaded
// by name) and shared libraries. Object files and archives are parts of these.
std::vector<Fichero> FicherosEnlazados(const fs::path& construccion) {
  std::vector<Fichero> ficheros;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(construccion, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    if (!it->is_regular_file() || it->is_symlink()) continue;
    const fs::path& ruta = it->path();
    const std::string nombre = ruta.filename().string();
    const std::string extension = ruta.extension().string();
    Clase clase;
    if (extension == ".so")
      clase = nombre.rfind("lib", 0) == 0 ? Clase::Compartida : Clase::Modulo;
    else if (extension.empty() && access(ruta.c_str(), X_OK) == 0)
      clase = Clase::Programa;
    else
      continue;
    if (EsElf(ruta)) ficheros.push_back({ruta, clase, {}});
  }
  std::sort(ficheros.begin(), ficheros.end(),
            [](const Fichero& a, const Fichero& b) { return a.ruta < b.ruta; });
  return ficheros;
}

void Juntar(Definiciones& total, const Definiciones& parte) {
  for (const auto& [nombre, lugares] : parte)
    for (const auto& [lugar, indices] : lugares)
      total[nombre][lugar].insert(indices.begin(), indices.end());
}

// Reads the files on every processor, each thread into its own count, and joins the counts.
Recuento LeerTodos(std::vector<Fichero>& ficheros, const fs::path& fuentes) {
  elf_version(EV_CURRENT);
  const unsigned hilos = std::max(1u, std::thread::hardware_concurrency());
  std::vector<Recuento> parciales(hilos);
  std::atomic<size_t> siguiente{0};
  std::vector<std::thread> trabajadores;
  for (unsigned h = 0; h < hilos; ++h)
    trabajadores.emplace_back([&, h] {
      for (size_t i; (i = siguiente++) < ficheros.size();)
        LeerFichero(ficheros[i], static_cast<int>(i), fuentes, parciales[h]);
    });
  for (auto& trabajador : trabajadores) trabajador.join();
  Recuento total;
  for (auto& parcial : parciales) {
    total.tiposLeidos += parcial.tiposLeidos;
    Juntar(total.tipos, parcial.tipos);
    Juntar(total.funciones, parcial.funciones);
  }
  return total;
}

// Whether one process may hold a file of each set, so that a name defined at both places
// binds to one of them: within one file, through a shared library, or between a program and
// the modules it loads. A module's function binds to a program's only when the program
// exports it (`exportado` tells, for a function; a type is always shared).
bool MismoProceso(const std::set<int>& a, const std::set<int>& b,
                  const std::vector<Fichero>& ficheros, const std::string* funcion) {
  if (std::any_of(a.begin(), a.end(), [&](int i) { return b.count(i) > 0; })) return true;
  auto alcanza = [&](const std::set<int>& programas, const std::set<int>& modulos) {
    bool modulo = std::any_of(modulos.begin(), modulos.end(),
                              [&](int i) { return ficheros[i].clase == Clase::Modulo; });
    return modulo && std::any_of(programas.begin(), programas.end(), [&](int i) {
             return ficheros[i].clase == Clase::Programa &&
                    (!funcion || ficheros[i].exportadas.count(*funcion) > 0);
           });
  };
  for (const auto* conjunto : {&a, &b})
    for (int i : *conjunto)
      if (ficheros[i].clase == Clase::Compartida) return true;
  return alcanza(a, b) || alcanza(b, a);
}

std::string Nombres(const std::set<int>& indices, const std::vector<Fichero>& ficheros,
                    const fs::path& construccion) {
  std::string texto;
  for (int i : indices)
    texto +=
        (texto.empty() ? "" : ", ") + ficheros[i].ruta.lexically_relative(construccion).string();
  return texto;
}

// Lists the names defined at two places that one process may hold; returns how many.
int ListarDobles(const Definiciones& definiciones, bool funciones,
                 const std::vector<Fichero>& ficheros, const fs::path& construccion) {
  int dobles = 0;
  for (const auto& [nombre, lugares] : definiciones) {
    bool choque = false;
    for (auto a = lugares.begin(); a != lugares.end() && !choque; ++a)
      for (auto b = std::next(a); b != lugares.end() && !choque; ++b)
        choque = MismoProceso(a->second, b->second, ficheros, funciones ? &nombre : nullptr);
    if (!choque) continue;
    ++dobles;
    std::printf("%s %s is defined at %zu places:\n", funciones ? "function" : "type",
                nombre.c_str(), lugares.size());
    for (const auto& [lugar, indices] : lugares)
      std::printf("    %s:%d in %s\n", lugar.fichero.c_str(), lugar.linea,
                  Nombres(indices, ficheros, construccion).c_str());
  }
  return dobles;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <build folder> <source folder>\n", argv[0]);
    return 2;
  }
  const fs::path construccion = fs::absolute(argv[1]).lexically_normal();
  const fs::path fuentes = fs::absolute(argv[2]).lexically_normal();
  std::vector<Fichero> ficheros = FicherosEnlazados(construccion);
  const Recuento recuento = LeerTodos(ficheros, fuentes);
  if (recuento.tiposLeidos == 0) {
    std::fprintf(stderr,
                 "%s: none of its %zu programs and libraries carries type information: build "
                 "them with full debug information (-g)\n",
                 construccion.c_str(), ficheros.size());
    return 2;
  }
  const int dobles = ListarDobles(recuento.tipos, false, ficheros, construccion) +
                     ListarDobles(recuento.funciones, true, ficheros, construccion);
  std::printf(
      "%zu programs and libraries, %zu types and %zu functions of the sources: %d defined "
      "at two places\n",
      ficheros.size(), recuento.tipos.size(), recuento.funciones.size(), dobles);
  return dobles ? 1 : 0;
}
