// Every field that a screen reads as a number with its own code opens the on-screen keyboard
// on its numeric keys. The fields are found in the code, not listed here: each screen source
// is read for the places where a control's text becomes a number (a C conversion such as
// atof or strtod, a number reader of the program, a check of a numeric kind, or a function
// of the program that does one of these with the text or the control it is given), and each
// such edit or combo box of the screen's templates must be marked numeric, through the one
// registry the keyboard asks: MarcarCamposNumericos, a ComprobarCampo of a numeric kind (which
// marks its field when the screen fills it), or the template's ES_NUMBER.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/build_paths.h"

namespace campos_numericos {

namespace fs = std::filesystem;

fs::path RaizFuentes() {
  return fs::path(testsupport::FixturesDir()).parent_path().parent_path();
}

std::string Leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool CaracterIdentificador(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Recortado(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The text with its comments and the insides of its string and character literals blanked:
// what is left is code, at the same positions.
std::string SoloCodigo(const std::string& t) {
  std::string r = t;
  for (std::size_t i = 0; i < r.size();) {
    if (r.compare(i, 2, "//") == 0) {
      while (i < r.size() && r[i] != '\n') r[i++] = ' ';
    } else if (r.compare(i, 2, "/*") == 0) {
      const std::size_t fin = std::min(r.size(), r.find("*/", i + 2) + 2);
      for (; i < fin; ++i)
        if (r[i] != '\n') r[i] = ' ';
    } else if (r[i] == '"' || r[i] == '\'') {
      const char comilla = r[i++];
      while (i < r.size() && r[i] != comilla && r[i] != '\n') {
        if (r[i] == '\\' && i + 1 < r.size()) r[i++] = ' ';
        r[i++] = ' ';
      }
      ++i;
    } else {
      ++i;
    }
  }
  return r;
}

// The bracket that closes the one at `abre` (any of ( [ {), or npos.
std::size_t Cierre(const std::string& t, std::size_t abre) {
  int nivel = 0;
  for (std::size_t i = abre; i < t.size(); ++i) {
    if (t[i] == '(' || t[i] == '[' || t[i] == '{') ++nivel;
    if (t[i] == ')' || t[i] == ']' || t[i] == '}') {
      if (--nivel == 0) return i;
    }
  }
  return std::string::npos;
}

std::vector<std::string> Partes(const std::string& t) {
  std::vector<std::string> partes;
  int nivel = 0;
  std::string actual;
  for (char c : t) {
    if (c == '(' || c == '[' || c == '{') ++nivel;
    if (c == ')' || c == ']' || c == '}') --nivel;
    if (c == ',' && nivel == 0) {
      partes.push_back(Recortado(actual));
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!Recortado(actual).empty() || !partes.empty()) partes.push_back(Recortado(actual));
  return partes;
}

// The names an expression is made of, "a.b" kept whole.
std::vector<std::string> Nombres(const std::string& t) {
  std::vector<std::string> nombres;
  for (std::size_t i = 0; i < t.size();) {
    if (CaracterIdentificador(t[i]) && !std::isdigit(static_cast<unsigned char>(t[i]))) {
      std::size_t j = i;
      while (j < t.size() && (CaracterIdentificador(t[j]) || t[j] == '.')) ++j;
      nombres.push_back(t.substr(i, j - i));
      i = j;
    } else {
      ++i;
    }
  }
  return nombres;
}

// The variable an argument hands over: casts, "&", ".c_str()" and wrapping constructions
// taken off ("static_cast<const char*>(texto_)" and "texto.c_str()" are texto_ and texto).
std::string Raiz(std::string a) {
  static const std::regex kEnvoltura(
      R"(^(?:static_cast<[^>]*>|reinterpret_cast<[^>]*>|std::string|CString|\(\s*[A-Za-z_]\w*\s*\*?\s*\))\s*\((.*)\)$)");
  static const std::regex kCastC(R"(^\(\s*(?:const\s+)?[A-Za-z_]\w*\s*\*?\s*\)\s*(.*)$)");
  static const std::regex kMetodo(R"(^(.*)\.(?:c_str|GetString|GetBuffer|data)\(\s*\)$)");
  for (;;) {
    a = Recortado(a);
    std::smatch m;
    if (!a.empty() && (a[0] == '&' || a[0] == '*')) {
      a.erase(0, 1);
    } else if (std::regex_match(a, m, kEnvoltura) || std::regex_match(a, m, kCastC) ||
               std::regex_match(a, m, kMetodo)) {
      a = m[1].str();
    } else {
      return a;
    }
  }
}

bool PalabraReservada(const std::string& n) {
  static const std::set<std::string> kReservadas = {
      "if",     "for",     "while",    "switch",        "catch",    "return",
      "sizeof", "alignof", "decltype", "static_assert", "noexcept", "defined"};
  return kReservadas.count(n) > 0;
}

struct Llamada {
  std::size_t pos = 0;  // the name's first character
  std::string nombre;
  std::vector<std::string> argumentos;
  std::size_t fin = 0;  // the closing parenthesis
};

std::vector<Llamada> Llamadas(const std::string& t) {
  std::vector<Llamada> llamadas;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '(') continue;
    std::size_t fin = i;
    while (fin > 0 && (t[fin - 1] == ' ' || t[fin - 1] == '\t')) --fin;
    std::size_t inicio = fin;
    while (inicio > 0 && CaracterIdentificador(t[inicio - 1])) --inicio;
    if (inicio == fin || std::isdigit(static_cast<unsigned char>(t[inicio]))) continue;
    const std::string nombre = t.substr(inicio, fin - inicio);
    if (PalabraReservada(nombre)) continue;
    const std::size_t cierre = Cierre(t, i);
    if (cierre == std::string::npos) continue;
    llamadas.push_back({inicio, nombre, Partes(t.substr(i + 1, cierre - i - 1)), cierre});
  }
  return llamadas;
}

struct Funcion {
  std::string nombre;
  std::vector<std::string> parametros;  // empty where a parameter has no name
  std::size_t inicio = 0, fin = 0;      // the braces of its body
};

// The function definitions: a name, its parameters, then (after const, override or noexcept)
// the body's brace.
std::vector<Funcion> Funciones(const std::string& t, const std::vector<Llamada>& llamadas) {
  std::vector<Funcion> funciones;
  for (const Llamada& l : llamadas) {
    std::size_t i = l.fin + 1;
    for (;;) {
      while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
      bool calificador = false;
      for (const char* palabra : {"const", "override", "noexcept", "final"}) {
        const std::size_t n = std::char_traits<char>::length(palabra);
        if (t.compare(i, n, palabra) == 0 && !CaracterIdentificador(t[i + n])) {
          i += n;
          calificador = true;
        }
      }
      if (!calificador) break;
    }
    if (i >= t.size() || t[i] != '{') continue;
    const std::size_t fin = Cierre(t, i);
    if (fin == std::string::npos) continue;
    Funcion f{l.nombre, {}, i, fin};
    for (const std::string& p : l.argumentos) {
      const std::vector<std::string> nombres = Nombres(p.substr(0, p.find('=')));
      f.parametros.push_back(nombres.size() >= 2 ? nombres.back() : "");
    }
    funciones.push_back(std::move(f));
  }
  return funciones;
}

// What the scan knows of the program's functions: those that turn a text argument into a
// number (by the argument's position) and those that read the control whose id they are
// given as a number.
struct Conocimiento {
  std::map<std::string, std::set<std::size_t>> conversores = {
      {"atof", {0}},   {"atoi", {0}},   {"atol", {0}},    {"strtod", {0}},
      {"strtof", {0}}, {"strtol", {0}}, {"strtoll", {0}}, {"strtoul", {0}},
      {"stod", {0}},   {"stoi", {0}},   {"stol", {0}},    {"sscanf", {0}}};
  std::map<std::string, std::set<std::size_t>> lectores;
};

// The two checks of a field's text whose kind says whether it is a number.
bool EsComprobacion(const std::string& nombre) {
  return nombre == "ValidarValorEdicion" || nombre == "ComprobarCampo";
}

bool TipoNumerico(const std::string& t) {
  static const std::regex kNumerico(R"(\bVALIDAR_(REAL|ENTERO|ENTERO_CORTO)\b)");
  return std::regex_search(t, kNumerico);
}

struct Fuente {
  std::string ruta;   // from the source root
  std::string texto;  // code only
  std::vector<Llamada> llamadas;
  std::vector<Funcion> funciones;
};

// The body of the innermost function that holds `pos`; null outside every function.
const Funcion* FuncionDe(const Fuente& f, std::size_t pos) {
  const Funcion* dentro = nullptr;
  for (const Funcion& g : f.funciones) {
    if (g.inicio <= pos && pos <= g.fin && (!dentro || g.inicio >= dentro->inicio)) dentro = &g;
  }
  return dentro;
}

struct Lectura {
  std::string id;
  std::size_t pos;
};

// Where the code in [desde, hasta) of the source reads a control's text as a number, for the
// ids `esId` accepts.
std::vector<Lectura> LecturasNumericas(const Fuente& f, std::size_t desde, std::size_t hasta,
                                       const std::function<bool(const std::string&)>& esId,
                                       const Conocimiento& k) {
  const std::string& t = f.texto;
  struct Enlace {
    std::size_t pos;
    std::string variable, id;
    bool miembro;  // exchanged by DoDataExchange: the screen's own, read anywhere
  };
  std::vector<Enlace> enlaces;
  std::vector<const Llamada*> llamadas;
  for (const Llamada& l : f.llamadas) {
    if (l.pos >= desde && l.pos < hasta) llamadas.push_back(&l);
  }
  static const std::regex kControl(R"(GetDlgItem\(\s*([\w.]+)\s*\)\s*->\s*$)");
  for (const Llamada* l : llamadas) {
    const auto& a = l->argumentos;
    if (l->nombre == "DDX_Text" && a.size() >= 3 && esId(a[1])) {
      enlaces.push_back({l->pos, Raiz(a[2]), a[1], true});
    } else if (l->nombre == "GetDlgItemText") {
      for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        if (!esId(a[i])) continue;
        enlaces.push_back({l->pos, Raiz(a[i + 1]), a[i], false});
        break;
      }
    } else if (l->nombre == "GetWindowText" && !a.empty()) {
      std::smatch m;
      const std::size_t antes = l->pos > 80 ? l->pos - 80 : 0;
      const std::string previo = t.substr(antes, l->pos - antes);
      if (std::regex_search(previo, m, kControl) && esId(m[1].str()))
        enlaces.push_back({l->pos, Raiz(a[0]), m[1].str(), false});
    }
    // "texto = Campo(IDC_X)": a variable given the text of the one control named in the call.
    std::size_t i = l->pos;
    while (i > 0 && std::isspace(static_cast<unsigned char>(t[i - 1]))) --i;
    if (i >= 2 && t[i - 1] == '=' && !std::strchr("=!<>+-*/%&|^", t[i - 2])) {
      std::size_t j = i - 1;
      while (j > 0 && std::isspace(static_cast<unsigned char>(t[j - 1]))) --j;
      std::size_t n = j;
      while (n > 0 && CaracterIdentificador(t[n - 1])) --n;
      std::set<std::string> ids;
      for (const std::string& arg : a)
        for (const std::string& nombre : Nombres(arg))
          if (esId(nombre)) ids.insert(nombre);
      if (n < j && ids.size() == 1)
        enlaces.push_back({l->pos, t.substr(n, j - n), *ids.begin(), false});
    }
  }
  std::vector<Lectura> lecturas;
  auto convertido = [&](const Llamada& l, const std::string& arg) {
    // An id inside the converted expression ("atof(TextoCampo(IDC_X))"); the id itself
    // converted is no control's text.
    bool directo = false;
    const std::string variable = Raiz(arg);
    for (const std::string& nombre : Nombres(arg)) {
      if (esId(nombre) && nombre != variable) {
        lecturas.push_back({nombre, l.pos});
        directo = true;
      }
    }
    if (directo) return;
    const Funcion* funcion = FuncionDe(f, l.pos);
    const Enlace* ultimo = nullptr;
    for (const Enlace& e : enlaces) {
      if (e.variable == variable && e.pos < l.pos && FuncionDe(f, e.pos) == funcion) ultimo = &e;
    }
    if (ultimo) {
      lecturas.push_back({ultimo->id, l.pos});
      return;
    }
    for (const Enlace& e : enlaces)
      if (e.variable == variable && e.miembro) lecturas.push_back({e.id, l.pos});
  };
  for (const Llamada* l : llamadas) {
    const auto& a = l->argumentos;
    if (auto c = k.conversores.find(l->nombre); c != k.conversores.end()) {
      for (std::size_t i : c->second)
        if (i < a.size()) convertido(*l, a[i]);
    }
    if (auto c = k.lectores.find(l->nombre); c != k.lectores.end()) {
      for (std::size_t i : c->second)
        if (i < a.size() && esId(a[i])) lecturas.push_back({a[i], l->pos});
    }
    if (!EsComprobacion(l->nombre)) continue;
    const std::string llamada = t.substr(l->pos, l->fin - l->pos);
    static const std::regex kIdControl(R"(\.idControl\s*=\s*([\w.]+))");
    std::smatch m;
    if (a.size() >= 2 && l->nombre == "ValidarValorEdicion") {
      // The form with the text and the kind as arguments.
      if (TipoNumerico(a[1])) convertido(*l, a[0]);
    } else if (TipoNumerico(llamada)) {
      if (std::regex_search(llamada, m, kIdControl) && esId(m[1].str()))
        lecturas.push_back({m[1].str(), l->pos});
      if (l->nombre == "ComprobarCampo" && a.size() >= 2 && esId(a[1]))
        lecturas.push_back({a[1], l->pos});
    } else if (a.size() == 1 && !a[0].empty() && Nombres(a[0]) == std::vector<std::string>{a[0]}) {
      // A record filled before the check: "v.idControl = IDC_X; v.tipo = VALIDAR_REAL;".
      const Funcion* funcion = FuncionDe(f, l->pos);
      const std::size_t inicio = funcion ? funcion->inicio : desde;
      const std::string antes = t.substr(inicio, l->pos - inicio);
      const std::regex id("\\b" + a[0] + R"(\.idControl\s*=\s*([\w.]+))");
      const std::regex tipo("\\b" + a[0] + R"(\.tipo\s*=\s*(\w+))");
      std::string ultimoId, ultimoTipo;
      for (auto it = std::sregex_iterator(antes.begin(), antes.end(), id);
           it != std::sregex_iterator(); ++it)
        ultimoId = (*it)[1].str();
      for (auto it = std::sregex_iterator(antes.begin(), antes.end(), tipo);
           it != std::sregex_iterator(); ++it)
        ultimoTipo = (*it)[1].str();
      if (esId(ultimoId) && TipoNumerico(ultimoTipo)) lecturas.push_back({ultimoId, l->pos});
    }
  }
  return lecturas;
}

// The calls that lie in [desde, hasta) of the source, by position.
std::pair<std::size_t, std::size_t> LlamadasEntre(const Fuente& f, std::size_t desde,
                                                  std::size_t hasta) {
  auto antes = [](const Llamada& l, std::size_t p) { return l.pos < p; };
  const auto a = std::lower_bound(f.llamadas.begin(), f.llamadas.end(), desde, antes);
  const auto b = std::lower_bound(a, f.llamadas.end(), hasta, antes);
  return {static_cast<std::size_t>(a - f.llamadas.begin()),
          static_cast<std::size_t>(b - f.llamadas.begin())};
}

Fuente Cargar(const std::string& ruta, const std::string& texto) {
  Fuente f{ruta, SoloCodigo(texto), {}, {}};
  f.llamadas = Llamadas(f.texto);
  f.funciones = Funciones(f.texto, f.llamadas);
  return f;
}

// The program's sources that screens and their helpers are written in: every folder of
// LAYERS but the platform layer, the instrument drivers and the plug-ins, which have no
// screens of the base dialogs.
std::vector<Fuente> FuentesPrograma() {
  std::vector<Fuente> fuentes;
  std::istringstream capas(Leer(RaizFuentes() / "LAYERS"));
  std::string linea;
  while (std::getline(capas, linea)) {
    std::istringstream palabras(linea);
    std::string carpeta;
    if (!(palabras >> carpeta) || carpeta[0] == '#') continue;
    if (carpeta == "platform" || carpeta == "drivers" || carpeta == "plugins") continue;
    for (const auto& e : fs::recursive_directory_iterator(RaizFuentes() / carpeta)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      fuentes.push_back(Cargar(fs::relative(e.path(), RaizFuentes()).string(), Leer(e.path())));
    }
  }
  std::sort(fuentes.begin(), fuentes.end(),
            [](const Fuente& a, const Fuente& b) { return a.ruta < b.ruta; });
  return fuentes;
}

// Whether the function uses its parameter `p` as a control's id: it names a control of the
// dialog with it, or hands it to a function that reads a control as a number.
bool UsadoComoIdControl(const Fuente& f, const Funcion& g, std::size_t a, std::size_t b,
                        const std::string& p, const Conocimiento& k) {
  static const std::set<std::string> kDeControl = {
      "GetDlgItem",     "GetDlgItemText",    "SetDlgItemText", "DDX_Text",
      "ComprobarCampo", "PrepareCtrl",       "GotoDlgCtrl",    "SendDlgItemMessage",
      "CheckDlgButton", "IsDlgButtonChecked"};
  for (std::size_t c = a; c < b; ++c) {
    const Llamada& l = f.llamadas[c];
    const bool deControl = kDeControl.count(l.nombre) > 0;
    const auto lector = k.lectores.find(l.nombre);
    for (std::size_t j = 0; j < l.argumentos.size(); ++j) {
      if (l.argumentos[j] != p) continue;
      if (deControl || (lector != k.lectores.end() && lector->second.count(j))) return true;
    }
  }
  const std::string cuerpo = f.texto.substr(g.inicio, g.fin - g.inicio);
  return std::regex_search(cuerpo, std::regex(R"(\.idControl\s*=\s*)" + p + R"(\b)"));
}

// The program's functions that convert a text they are given, or read the control whose id
// they are given, as a number: found from the C conversions up, until nothing new is found.
Conocimiento Derivar(const std::vector<Fuente>& fuentes) {
  Conocimiento k;
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (const Fuente& f : fuentes) {
      for (const Funcion& g : f.funciones) {
        if (EsComprobacion(g.nombre)) continue;
        const auto [a, b] = LlamadasEntre(f, g.inicio, g.fin);
        for (std::size_t i = 0; i < g.parametros.size(); ++i) {
          const std::string& p = g.parametros[i];
          if (p.empty()) continue;
          if (!(k.conversores.count(g.nombre) && k.conversores[g.nombre].count(i))) {
            for (std::size_t c = a; c < b; ++c) {
              const Llamada& l = f.llamadas[c];
              const auto conversor = k.conversores.find(l.nombre);
              if (conversor == k.conversores.end()) continue;
              const bool convierte = std::any_of(
                  conversor->second.begin(), conversor->second.end(), [&](std::size_t j) {
                    return j < l.argumentos.size() && Raiz(l.argumentos[j]) == p;
                  });
              if (!convierte) continue;
              k.conversores[g.nombre].insert(i);
              cambio = true;
              break;
            }
          }
          if (!(k.lectores.count(g.nombre) && k.lectores[g.nombre].count(i)) &&
              UsadoComoIdControl(f, g, a, b, p, k) &&
              !LecturasNumericas(
                   f, g.inicio, g.fin, [&](const std::string& s) { return s == p; }, k)
                   .empty()) {
            k.lectores[g.nombre].insert(i);
            cambio = true;
          }
        }
      }
    }
  }
  return k;
}

struct Control {
  bool tecleado = false;  // an edit that is not read-only, or a combo box with an edit
  bool numerico = false;  // ES_NUMBER
};

// The templates' scripts that include each template header (one header may serve several
// scripts), by the header's name.
const std::multimap<std::string, fs::path>& GuionesPorCabecera() {
  static const std::multimap<std::string, fs::path> guiones = [] {
    std::multimap<std::string, fs::path> r;
    static const std::regex kInclusion(R"re(#include\s+"([\w/]+\.h)")re");
    for (const auto& e : fs::recursive_directory_iterator(RaizFuentes() / "resources/dialogos")) {
      if (e.path().extension() != ".rc") continue;
      const std::string texto = Leer(e.path());
      for (auto it = std::sregex_iterator(texto.begin(), texto.end(), kInclusion);
           it != std::sregex_iterator(); ++it)
        r.insert({fs::path((*it)[1].str()).filename().string(), e.path()});
    }
    return r;
  }();
  return guiones;
}

// The edit and combo boxes of the templates a screen source includes, by id name.
std::map<std::string, Control> ControlesPlantillas(const std::string& codigoOriginal) {
  std::map<std::string, Control> controles;
  static const std::regex kInclusion(R"re(#include\s+"resources/dialogos/([\w/]+\.h)")re");
  static const std::regex kControl(
      R"re(^\s*(?:(EDITTEXT|COMBOBOX)\s+(\w+)\s*,(.*)|CONTROL\s+"[^"]*"\s*,\s*(\w+)\s*,\s*"(\w+)"\s*,(.*)))re",
      std::regex::icase);
  for (auto it = std::sregex_iterator(codigoOriginal.begin(), codigoOriginal.end(), kInclusion);
       it != std::sregex_iterator(); ++it) {
    const std::string cabecera = fs::path((*it)[1].str()).filename().string();
    const auto [primero, ultimo] = GuionesPorCabecera().equal_range(cabecera);
    std::string guiones;
    for (auto g = primero; g != ultimo; ++g) guiones += Leer(g->second) + "\n";
    std::istringstream rc(guiones);
    std::string linea;
    while (std::getline(rc, linea)) {
      std::smatch m;
      if (!std::regex_search(linea, m, kControl)) continue;
      std::string clase = m[1].matched ? m[1].str() : m[5].str();
      std::transform(clase.begin(), clase.end(), clase.begin(), ::toupper);
      const std::string id = m[1].matched ? m[2].str() : m[4].str();
      const std::string estilos = m[1].matched ? m[3].str() : m[6].str();
      auto tiene = [&](const char* estilo) {
        return std::regex_search(estilos, std::regex(std::string("\\b") + estilo + "\\b"));
      };
      Control c;
      if (clase == "EDITTEXT" || clase == "EDIT") {
        c.tecleado = !tiene("ES_READONLY");
        c.numerico = tiene("ES_NUMBER");
      } else if (clase == "COMBOBOX") {
        c.tecleado = tiene("CBS_DROPDOWN") || tiene("CBS_SIMPLE");
      } else {
        continue;
      }
      controles[id] = c;
    }
  }
  return controles;
}

bool EsIdControl(const std::string& s) {
  return s.rfind("IDC_", 0) == 0;
}

// A loop over a list of control ids, "for (int id : {IDC_A, IDC_B})" or over an array of
// them named in the source: its variable, the ids and the code it runs.
struct Bucle {
  std::string variable;
  std::vector<std::string> ids;
  std::size_t desde = 0, hasta = 0;
};

std::vector<Bucle> BuclesDeIds(const Fuente& f) {
  std::vector<Bucle> bucles;
  const std::string& t = f.texto;
  static const std::regex kPara(
      R"(\bfor\s*\(\s*(?:const\s+)?(?:int|auto|UINT)\s*&?\s*(\w+)\s*:\s*([^)]*)\))");
  for (auto it = std::sregex_iterator(t.begin(), t.end(), kPara); it != std::sregex_iterator();
       ++it) {
    Bucle b{(*it)[1].str(), {}, static_cast<std::size_t>(it->position() + it->length()), 0};
    std::string lista = Recortado((*it)[2].str());
    if (lista.empty()) continue;
    if (lista[0] != '{') {
      std::smatch m;
      const std::regex arreglo("\\b" + lista + R"(\s*\[\s*\]\s*=\s*(\{[^}]*\}))");
      if (!std::regex_search(t, m, arreglo)) continue;
      lista = m[1].str();
    }
    for (const std::string& n : Nombres(lista))
      if (EsIdControl(n)) b.ids.push_back(n);
    std::size_t i = b.desde;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    b.hasta = i < t.size() && t[i] == '{' ? Cierre(t, i) : t.find(';', i);
    if (!b.ids.empty() && b.hasta != std::string::npos) bucles.push_back(std::move(b));
  }
  return bucles;
}

// The fields the source marks numeric: MarcarCamposNumericos, and ComprobarCampo of a
// numeric kind.
std::set<std::string> Marcados(const Fuente& f) {
  std::set<std::string> marcados;
  for (const Llamada& l : f.llamadas) {
    if (l.nombre == "MarcarCamposNumericos") {
      for (const std::string& a : l.argumentos)
        for (const std::string& n : Nombres(a))
          if (EsIdControl(n)) marcados.insert(n);
    } else if (l.nombre == "ComprobarCampo" && l.argumentos.size() >= 3 &&
               EsIdControl(l.argumentos[1]) && TipoNumerico(l.argumentos[2])) {
      // The check marks its field when the screen fills it: in the screen's data exchange,
      // which the start runs, and only where the exchange gets every time (not inside a
      // branch nor after a return).
      const Funcion* g = FuncionDe(f, l.pos);
      if (!g || g->nombre != "DoDataExchange") continue;
      const std::string antes = f.texto.substr(g->inicio, l.pos - g->inicio);
      const auto nivel =
          std::count(antes.begin(), antes.end(), '{') - std::count(antes.begin(), antes.end(), '}');
      if (nivel == 1 && !std::regex_search(antes, std::regex(R"(\breturn\b)")))
        marcados.insert(l.argumentos[1]);
    }
  }
  return marcados;
}

int Linea(const std::string& t, std::size_t pos) {
  return 1 + static_cast<int>(std::count(t.begin(), t.begin() + static_cast<long>(pos), '\n'));
}

struct Pantalla {
  const Fuente* fuente;
  std::map<std::string, Control> controles;
  std::vector<Lectura> lecturas;  // of typed fields
  std::set<std::string> marcados;
};

// Each screen source (one that includes a program template) with the typed fields it reads
// as numbers and those it marks.
const std::vector<Pantalla>& Pantallas() {
  static const std::vector<Fuente> fuentes = FuentesPrograma();
  static const std::vector<Pantalla> pantallas = [] {
    const Conocimiento k = Derivar(fuentes);
    std::vector<Pantalla> r;
    for (const Fuente& f : fuentes) {
      if (f.ruta.size() < 4 || f.ruta.compare(f.ruta.size() - 4, 4, ".cpp") != 0) continue;
      std::map<std::string, Control> controles = ControlesPlantillas(Leer(RaizFuentes() / f.ruta));
      if (controles.empty()) continue;
      Pantalla p{&f, controles, {}, Marcados(f)};
      std::vector<Lectura> lecturas = LecturasNumericas(
          f, 0, f.texto.size(), [&](const std::string& s) { return controles.count(s) > 0; }, k);
      // Reads in a loop over ids read each of them.
      for (const Bucle& b : BuclesDeIds(f)) {
        for (const Lectura& l : LecturasNumericas(
                 f, b.desde, b.hasta, [&](const std::string& s) { return s == b.variable; }, k))
          for (const std::string& id : b.ids) lecturas.push_back({id, l.pos});
      }
      for (const Lectura& l : lecturas) {
        if (controles.count(l.id) && controles[l.id].tecleado) p.lecturas.push_back(l);
      }
      r.push_back(std::move(p));
    }
    return r;
  }();
  return pantallas;
}

TEST(CamposNumericos, EveryTypedFieldAScreenReadsAsANumberOpensTheNumericKeys) {
  std::set<std::pair<std::string, std::string>> leidos;
  for (const Pantalla& p : Pantallas()) {
    for (const Lectura& l : p.lecturas) {
      // Each field once, at its first read.
      if (!leidos.insert({p.fuente->ruta, l.id}).second) continue;
      if (p.marcados.count(l.id) || p.controles.at(l.id).numerico) continue;
      ADD_FAILURE() << p.fuente->ruta << ":" << Linea(p.fuente->texto, l.pos) << ": " << l.id
                    << " is read as a number there, but opens the keyboard's letters";
    }
  }
  // The scan sees the reads it must see: a field of each kind of read.
  const std::pair<std::string, std::string> conocidos[] = {
      {"tools/DlgMallaPuntos.cpp", "IDC_MALLA_FILAS"},                // GetDlgItemText, strtol
      {"tools/DlgMallaPuntos.cpp", "IDC_MALLA_ALTO"},                 // GetDlgItemText, strtod
      {"setup/pantallas/DlgNuevaBase.cpp", "IDC_NB_JALON"},           // a numeric check's record
      {"collection/DlgLecturaPuntos.cpp", "IDC_LP_ALTURA"},           // the screen's own reader
      {"stakeout/DlgPolaresRectangulares.cpp", "IDC_PR_AZIMUT"},      // a helper given the id
      {"roadstakeout/DlgPkReplanteo.cpp", "IDC_PKD_DESPLAZAMIENTO"},  // DDX_Text, a helper
  };
  for (const auto& c : conocidos)
    EXPECT_TRUE(leidos.count(c)) << c.first << ": " << c.second << " not seen read as a number";
  EXPECT_GT(leidos.size(), 100u);
}

// A mark names a typed field of the screen's templates: no mark is lost on a label, a
// read-only field or a list.
TEST(CamposNumericos, EveryMarkNamesATypedFieldOfTheScreen) {
  for (const Pantalla& p : Pantallas()) {
    for (const std::string& id : p.marcados) {
      const auto c = p.controles.find(id);
      EXPECT_TRUE(c != p.controles.end() && c->second.tecleado)
          << p.fuente->ruta << ": " << id << " is marked numeric but is no typed field";
    }
  }
}

}  // namespace campos_numericos
