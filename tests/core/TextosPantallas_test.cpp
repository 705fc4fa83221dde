// The words the screens show. The slots come from the program's sources, never from this
// file: the table below names where a screen shows a text and what the text says (from the
// screens' descriptions), and the slot is the one the source asks for there. So a screen that
// asks for a wrong slot shows that slot's text, which is not the table's; and every other
// place in the sources that asks for one of the table's slots must be one the table gives the
// same wording, so that a screen the table does not name, showing a slot that carries another
// meaning's wording, is seen too (a wording that two screens were given for one slot has a slot
// of its own in one of them). Over the whole program: every slot asked for by number is in
// the catalogue and is no spare one, a slot shown as it stands holds no printf conversion,
// and one used as a format has one conversion for each value given to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/support/program_sources.h"

namespace {

using Clave = std::tuple<int, int, int>;

std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Nombre(const Clave& k) {
  return "(" + std::to_string(std::get<0>(k)) + "," + std::to_string(std::get<1>(k)) + "," +
         std::to_string(std::get<2>(k)) + ")";
}

// The shipped catalogues, (file, group, index) -> text with its escapes undone.
std::map<Clave, std::string> Catalogos() {
  const char* nombres[] = {"COMUN.MSG", "GPS.MSG", "EST.MSG", "TUNEL.MSG"};
  std::map<Clave, std::string> textos;
  for (int f = 0; f < 4; ++f) {
    std::istringstream lineas(Leer(std::string(testsupport::BinDir()) + "/" + nombres[f]));
    std::string l;
    while (std::getline(lineas, l)) {
      int g = 0, i = 0;
      const std::size_t a = l.find(",\""), b = l.rfind('"');
      if (std::sscanf(l.c_str(), "%d,%d,", &g, &i) != 2 || a == std::string::npos || b <= a + 1)
        continue;
      std::string t;
      for (std::size_t k = a + 2; k < b; ++k) {
        if (l[k] == '\\' && k + 1 < b && (l[k + 1] == '"' || l[k + 1] == '\\')) ++k;
        t += l[k];
      }
      textos[{f, g, i}] = t;
    }
  }
  return textos;
}

// ---- The program's sources ---------------------------------------------------------------

// A source with its comments blanked out (line ends and positions kept).
struct Fuente {
  std::string ruta;  // from the top of the tree
  std::string texto;
  int Linea(std::size_t pos) const {
    return 1 + static_cast<int>(std::count(texto.begin(), texto.begin() + pos, '\n'));
  }
};

std::string SinComentarios(std::string s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"' || s[i] == '\'') {
      // A literal: skipped whole. A raw string runs to its closing delimiter.
      if (s[i] == '"' && i > 0 && s[i - 1] == 'R') {
        const std::size_t abre = s.find('(', i);
        if (abre == std::string::npos) break;
        const std::string cierre = ")" + s.substr(i + 1, abre - i - 1) + "\"";
        const std::size_t fin = s.find(cierre, abre);
        if (fin == std::string::npos) break;
        i = fin + cierre.size() - 1;
        continue;
      }
      const char comilla = s[i];
      for (++i; i < s.size() && s[i] != comilla && s[i] != '\n'; ++i)
        if (s[i] == '\\') ++i;
      continue;
    }
    if (s.compare(i, 2, "//") == 0) {
      for (; i < s.size() && s[i] != '\n'; ++i) s[i] = ' ';
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t fin = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
      for (; i < fin; ++i)
        if (s[i] != '\n') s[i] = ' ';
      --i;
    }
  }
  return s;
}

// Every source of the program, its comments blanked out.
const std::vector<Fuente>& FuentesPrograma() {
  static const std::vector<Fuente> fuentes = [] {
    std::vector<Fuente> v;
    for (const testsupport::SourceFile& f : testsupport::ProgramSources())
      v.push_back({f.path, SinComentarios(f.text)});
    return v;
  }();
  return fuentes;
}

// A place where a source asks for a slot by its numbers: the call `ObtenerMensaje(f, g, i)`,
// or the numbers kept for a later call, `{f, g, i}` (a message record) or `{IDC_..., f, g, i}`
// (a control and its text).
struct Sitio {
  const Fuente* fuente;
  std::size_t pos;  // where the numbers start (the call: its name)
  std::size_t fin;  // just past the call's closing parenthesis (the call only)
  bool llamada;     // the call itself
  Clave clave;
};

// Reads "f, g, i" followed by `cierre` at p; the position after it, or npos.
std::size_t LeerTres(const std::string& s, std::size_t p, char cierre, Clave* k) {
  int v[3];
  for (int n = 0; n < 3; ++n) {
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) return std::string::npos;
    v[n] = 0;
    for (; p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])); ++p)
      v[n] = v[n] * 10 + (s[p] - '0');
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    if (p >= s.size() || s[p] != (n < 2 ? ',' : cierre)) return std::string::npos;
    ++p;
  }
  if (v[0] > 3) return std::string::npos;  // four catalogue files
  *k = {v[0], v[1], v[2]};
  return p;
}

bool Letra(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<Sitio> SitiosDe(const Fuente& f) {
  std::vector<Sitio> sitios;
  const std::string& s = f.texto;
  Clave k;
  for (std::size_t p = s.find("ObtenerMensaje"); p != std::string::npos;
       p = s.find("ObtenerMensaje", p + 1)) {
    std::size_t q = p + std::strlen("ObtenerMensaje");
    while (q < s.size() && std::isspace(static_cast<unsigned char>(s[q]))) ++q;
    if (q >= s.size() || s[q] != '(' || (p > 0 && Letra(s[p - 1]))) continue;
    const std::size_t fin = LeerTres(s, q + 1, ')', &k);
    if (fin != std::string::npos) sitios.push_back({&f, p, fin, true, k});
  }
  for (std::size_t p = s.find('{'); p != std::string::npos; p = s.find('{', p + 1)) {
    if (LeerTres(s, p + 1, '}', &k) != std::string::npos) sitios.push_back({&f, p, 0, false, k});
  }
  for (std::size_t p = s.find("IDC_"); p != std::string::npos; p = s.find("IDC_", p + 1)) {
    if (p > 0 && Letra(s[p - 1])) continue;
    std::size_t q = p;
    while (q < s.size() && Letra(s[q])) ++q;
    while (q < s.size() && std::isspace(static_cast<unsigned char>(s[q]))) ++q;
    if (q >= s.size() || s[q] != ',') continue;
    ++q;
    while (q < s.size() && std::isspace(static_cast<unsigned char>(s[q]))) ++q;
    if (LeerTres(s, q, '}', &k) != std::string::npos) sitios.push_back({&f, q, 0, false, k});
  }
  return sitios;
}

const std::vector<Sitio>& SitiosPrograma() {
  static const std::vector<Sitio> sitios = [] {
    std::vector<Sitio> v;
    for (const Fuente& f : FuentesPrograma()) {
      const std::vector<Sitio> de = SitiosDe(f);
      v.insert(v.end(), de.begin(), de.end());
    }
    return v;
  }();
  return sitios;
}

std::string Donde(const Sitio& s) {
  return s.fuente->ruta + ":" + std::to_string(s.fuente->Linea(s.pos));
}

// ---- What the screens show -----------------------------------------------------------------

struct Texto {
  // A pattern of the source: the text is the first slot the source asks for after it, in the
  // same statement. Where it matches in several statements that ask for a slot, each must
  // ask for the same one.
  const char* donde;
  const char* texto;  // what the surveyor reads there
  // A common word ("Editar", "Nombre") that any screen may show from this slot.
  bool comun = false;
};

struct Pantalla {
  const char* fuente;
  std::vector<Texto> textos;
};

// clang-format off
const std::vector<Pantalla> kPantallas = {
    // The stake-out screens' title, and the point stake-out's own; the code prompt of
    // "Grabar" (its title and its field label).
    {"stakeout/DlgBaseReplanteo.h",
     {{"RegMensaje titulo(?=\\{)", "Replanteo de puntos"}, {"tituloCodigo", "Código"},
      {"etiquetaCodigo", "Código"}}},
    {"stakeout/DlgReplanteoPuntos.cpp", {{"o\\.titulo =", "Replanteo de puntos"}}},
    // The road stake-out by chainage: by code, or by chainage and offset.
    {"roadstakeout/DlgReplanteoPk.cpp",
     {{"o\\.titulo = porCodigo \\?", "Replanteo P.K. y Código"},
      {"o\\.titulo = porCodigo \\? RegMensaje\\{[^}]*\\} :", "Replanteo P.K. y Desplaz."}}},
    // "Tomar Base": name, pole height, scale and code labels.
    {"collection/DlgTomarBase.cpp",
     {{"IDC_TITULO_NOMBRE_BASE", "Nombre"}, {"IDC_TITULO_JALON_BASE", "Jalón"},
      {"IDC_TITULO_ESCALA_BASE", "Escala"}, {"IDC_TITULO_CODIGO_BASE", "Código"}}},
    // The pole height label of the remote height and of the axis analysis.
    {"tools/DlgAlturaRemota.cpp", {{"IDC_AR_ETIQUETA_JALON", "Jalón"}}},
    {"tools/DlgAnalizarPuntosEje.cpp", {{"IDC_AP_ETIQUETA_JALON", "Jalón"}}},
    // The point readings: pole height label, code label, group captions.
    {"collection/DlgLecturaPuntos.cpp",
     {{"IDC_LP_ETIQUETA_ALTURA", "Jalón"}, {"IDC_LP_ETIQUETA_CODIGO", "Código"},
      {"IDC_LP_GRUPO_LECTURA", "Lectura"}, {"IDC_LP_GRUPO_COORDENADAS", "Coordenadas"},
      {"IDC_LP_GRUPO_BOTONES", "Medición"}}},
    // The field-book editors: the target height label.
    {"collection/DlgLecturaPunto.cpp", {{"IDC_TITULO_ALTURA_PRISMA", "Alt. prisma"}}},
    {"collection/DlgEdicionLevantamiento.cpp", {{"IDC_B_ET_ALTURA_PRISMA", "Alt. prisma"}}},
    // Points in line: each end is measured by a button of its own; a name not in the file.
    {"legacy/screens/DlgPuntosEnLinea.cpp",
     {{"IDC_PL_MEDIR1", "Medir", true}, {"IDC_PL_MEDIR2", "Medir"},
      {"!LeerCoordenadasPunto\\(", "No se encuentra el punto"}}},
    // The older guidance: move nearer or farther, with the distance.
    {"legacy/screens/DlgMedicionAnterior.cpp",
     {{"g\\.adelante < 0", "Alejarse"}, {"\\\\n%s %0\\.3lf\\.\",", "Acercarse"}}},
    // The point picker: a name not in the points file, its coordinates frame, its "Medir".
    {"stakeout/DlgLeerPunto.cpp",
     {{"!BuscarPuntoPorNombreYCodigo\\(", "No se encuentra el punto"},
      {"IDC_LPT_MARCO_COORDENADAS", "Coordenadas"}, {"IDC_LPT_MEDIR,", "Medir", true}}},
    // "Grabar" without a design point, and before a measurement.
    {"roadstakeout/DlgBaseSeccionReplanteo.cpp",
     {{"DisenoParaGrabar\\(\\) \\{[^;]*;", "No se encuentra el punto"}}},
    {"roadstakeout/DlgReplanteoCabezasPies.cpp",
     {{"PuntoReplanteoDefinido\\(Grafico\\.PuntoDiseno\\)\\)", "No hay punto medido"}}},
    // The new base's measuring mode label and its "Medir".
    {"setup/pantallas/DlgNuevaBase.cpp",
     {{"IDC_NB_ETIQUETA_MODO", "Modo"}, {"IDC_NB_MEDIR\\b", "Medir", true}}},
    // The points manager makes a point from a base; the project's components: the field
    // book and the raster images.
    {"legacy/screens/DlgFicheroPuntos.cpp", {{"IDC_CREAR_DE_BASES", "Crear de Bases"}}},
    {"tools/DlgComponentes.cpp",
     {{"\\{(?=\\{[^}]*\\}, COMPONENTE_LECTURAS,)", "Levantamiento"},
      {"\\{(?=\\{[^}]*\\}, -1, 11,)", "Imágenes"}}},
    // The images screen: its title, its menu's title and its viewer's title. The drawing
    // options' break-lines box.
    {"tools/DlgFicherosImagenes.cpp",
     {{"EstablecerTitulo", "Imágenes"}, {"ENTRADA_TITULO", "Imágenes"},
      {"MostrarVisorMapa", "Imágenes"}}},
    {"planview/ventanas/DlgOpcionesDibujo.cpp", {{"IDC_LINEAS_ROTURA", "Líneas de rotura"}}},
    // "Editar" buttons.
    {"collection/DlgListado.cpp", {{"IDC_EDITAR_LECTURA", "Editar", true}}},
    {"tools/tablas/TablasConsulta.cpp", {{"ActivarBoton\\(5,", "Editar", true}}},
    {"legacy/screens/DlgFicheroComponente.cpp", {{"IDC_GESTOR_EDITAR", "Editar", true}}},
    // The layer list's columns, and the other lists of names.
    {"planview/mapa/DlgCapas.cpp",
     {{"InsertColumn\\(0,", "Nombre", true}, {"InsertColumn\\(1,", "Estado"}}},
    {"setup/pantallas/DlgInterseccionInversa.cpp", {{"InsertColumn\\(0,", "Nombre", true}}},
    // The vertical curve's line and editor: a parabola's Kv or a circle's radius; the
    // points layer.
    {"legacy/screens/DlgDibujoRasante.cpp",
     {{"parabola \\?", "Kv"}, {"parabola \\? ObtenerMensaje\\([^)]*\\) :", "Radio"}}},
    {"tools/DlgEdicionRasante.cpp", {{"parabolico_ \\?", "Kv"}}},
    {"shell/DibujosProyecto.cpp", {{"SELECCION_PUNTOS:", "Puntos medidos", true}}},
};
// clang-format on

const Fuente* FuenteDe(const std::string& ruta) {
  for (const Fuente& f : FuentesPrograma())
    if (f.ruta == ruta) return &f;
  return nullptr;
}

// The places the pattern marks: the first slot the source asks for after each match, in the
// same statement.
std::vector<const Sitio*> Marcados(const Fuente& f, const char* donde) {
  std::vector<const Sitio*> marcados;
  const std::regex patron(donde);
  for (auto m = std::sregex_iterator(f.texto.begin(), f.texto.end(), patron);
       m != std::sregex_iterator(); ++m) {
    const std::size_t desde = static_cast<std::size_t>(m->position() + m->length());
    const std::size_t hasta = f.texto.find(';', desde);
    const Sitio* primero = nullptr;
    for (const Sitio& s : SitiosPrograma()) {
      if (s.fuente != &f || s.pos < desde || s.pos >= hasta) continue;
      if (!primero || s.pos < primero->pos) primero = &s;
    }
    if (primero) marcados.push_back(primero);
  }
  return marcados;
}

TEST(TextosPantallas, EachScreenAsksForTheSlotOfItsTextAndNoOtherPlaceGivesThatSlotAnotherMeaning) {
  const std::map<Clave, std::string> catalogo = Catalogos();
  ASSERT_GT(catalogo.size(), 3000u);
  ASSERT_GT(SitiosPrograma().size(), 1500u);

  // Each text of the table: the slot its source asks for, and the catalogue's text there.
  struct Marca {
    const Sitio* sitio;
    const Texto* texto;
  };
  std::vector<Marca> marcas;
  for (const Pantalla& p : kPantallas) {
    SCOPED_TRACE(p.fuente);
    const Fuente* f = FuenteDe(p.fuente);
    ASSERT_NE(f, nullptr);
    for (const Texto& t : p.textos) {
      SCOPED_TRACE(std::string(t.donde) + ": " + t.texto);
      const std::vector<const Sitio*> marcados = Marcados(*f, t.donde);
      EXPECT_FALSE(marcados.empty()) << "the source asks for no slot there";
      for (const Sitio* s : marcados) {
        EXPECT_EQ(s->clave, marcados[0]->clave) << Donde(*s) << " asks for another slot";
        const auto c = catalogo.find(s->clave);
        if (c == catalogo.end()) {
          ADD_FAILURE() << Donde(*s) << " asks for " << Nombre(s->clave)
                        << ", not in the catalogue";
        } else {
          EXPECT_EQ(c->second, t.texto) << Donde(*s) << " asks for " << Nombre(s->clave);
        }
        marcas.push_back({s, &t});
      }
    }
  }

  // No slot serves two wordings: every place that asks for a slot of the table's texts is one
  // the table gives that slot's wording (a common word may be asked for anywhere).
  std::map<Clave, std::vector<Marca>> porClave;
  for (const Marca& m : marcas) porClave[m.sitio->clave].push_back(m);
  for (const auto& [clave, suyas] : porClave) {
    bool comun = true;
    for (const Marca& m : suyas) comun = comun && m.texto->comun;
    if (comun) continue;
    for (const Sitio& s : SitiosPrograma()) {
      if (s.clave != clave) continue;
      const Marca* propia = nullptr;
      for (const Marca& m : suyas)
        if (m.sitio == &s) propia = &m;
      if (!propia) {
        ADD_FAILURE() << Nombre(clave) << " \"" << suyas[0].texto->texto
                      << "\" is also asked for by " << Donde(s)
                      << ", which the table does not give that wording";
      } else if (std::string(propia->texto->texto) != suyas[0].texto->texto) {
        ADD_FAILURE() << Nombre(clave) << " is given two wordings: \"" << suyas[0].texto->texto
                      << "\" by " << Donde(*suyas[0].sitio) << " and \"" << propia->texto->texto
                      << "\" by " << Donde(s);
      }
    }
  }
}

// ---- Every slot the program asks for ------------------------------------------------------

// The printf conversions of a format, each `*` of a width or precision counted as a value.
int Conversiones(const std::string& f) {
  int n = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    if (++i < f.size() && f[i] == '%') continue;
    while (i < f.size() && std::strchr("-+ #0", f[i])) ++i;
    for (; i < f.size() &&
           (std::isdigit(static_cast<unsigned char>(f[i])) || f[i] == '*' || f[i] == '.');
         ++i)
      if (f[i] == '*') ++n;
    while (i < f.size() && std::strchr("hlLqjzt", f[i])) ++i;
    if (i < f.size() && std::strchr("diouxXeEfFgGaAcspn", f[i])) ++n;
  }
  return n;
}

// The arguments that follow position p up to the closing parenthesis of the call it lies in.
int ArgumentosRestantes(const std::string& s, std::size_t p) {
  int profundidad = 0, n = 0;
  bool algo = false;
  for (; p < s.size(); ++p) {
    const char c = s[p];
    if (c == '"' || c == '\'') {
      for (++p; p < s.size() && s[p] != c; ++p)
        if (s[p] == '\\') ++p;
      algo = true;
    } else if (c == '(' || c == '[' || c == '{') {
      ++profundidad;
    } else if (c == ')' || c == ']' || c == '}') {
      if (profundidad-- == 0) return n + (algo ? 1 : 0);
    } else if (c == ',' && profundidad == 0) {
      if (algo) ++n;
      algo = true;  // a comma before the first value: the format's own
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      algo = true;
    }
  }
  return -1;
}

TEST(TextosPantallas, EverySlotTheProgramAsksForIsInTheCatalogueAndFitsItsUse) {
  const std::map<Clave, std::string> catalogo = Catalogos();
  ASSERT_GT(catalogo.size(), 3000u);
  // What comes right before a call whose text is shown as it stands, or used as a format.
  const std::regex comoEsta(
      "(\\b(SetDlgItemText|SetWindowText|EstablecerTitulo|MostrarMensajeError|MostrarAviso|"
      "MostrarInformacion|MostrarPregunta|MostrarPreguntaNoPorDefecto|MostrarCuadroSimple|"
      "AnadirComandoMenu)\\s*\\(\\s*(\\w+\\s*,\\s*)?|\\bFijarTextoControl\\s*\\([^,;()]+,[^,;()]+,"
      "\\s*|\\b(InsertColumn|AnadirEntradaMenu)\\s*\\(\\s*\\w+\\s*,\\s*)$");
  const std::regex formato(
      "(\\bsnprintf\\s*\\([^,;\"]+,[^,;\"]+,\\s*|\\bsprintf\\s*\\([^,;\"]+,\\s*|"
      "\\bFormatear\\s*\\(\\s*|\\.Format\\s*\\(\\s*)$");
  int llamadas = 0, mostradas = 0, formatos = 0;
  for (const Sitio& s : SitiosPrograma()) {
    if (!s.llamada) continue;
    ++llamadas;
    const auto c = catalogo.find(s.clave);
    if (c == catalogo.end()) {
      ADD_FAILURE() << Donde(s) << " asks for " << Nombre(s.clave) << ", not in the catalogue";
      continue;
    }
    EXPECT_NE(c->second, "(sin uso)") << Donde(s) << " asks for the spare " << Nombre(s.clave);
    const std::string& t = s.fuente->texto;
    const std::size_t desde = s.pos > 120 ? s.pos - 120 : 0;
    const std::string antes = t.substr(desde, s.pos - desde);
    std::size_t tras = s.fin;
    while (tras < t.size() && std::isspace(static_cast<unsigned char>(t[tras]))) ++tras;
    const bool argumento = tras < t.size() && (t[tras] == ',' || t[tras] == ')');
    if (argumento && std::regex_search(antes, comoEsta)) {
      ++mostradas;
      EXPECT_EQ(Conversiones(c->second), 0)
          << Donde(s) << " shows " << Nombre(s.clave) << " \"" << c->second << "\" as it stands";
    } else if (argumento && std::regex_search(antes, formato)) {
      ++formatos;
      EXPECT_EQ(Conversiones(c->second), ArgumentosRestantes(t, s.fin))
          << Donde(s) << " formats " << Nombre(s.clave) << " \"" << c->second << "\"";
    }
  }
  // The scan finds the program's calls: most show their text as it stands.
  EXPECT_GT(llamadas, 1500);
  EXPECT_GT(mostradas, 900);
  EXPECT_GT(formatos, 15);
}

// The live readings and the values a screen fills in start empty: no static of a
// template shows the resource editor's placeholder "Static".
TEST(TextosPantallas, NoTemplateStaticShowsThePlaceholder) {
  const std::regex marcador("(LTEXT|CTEXT|RTEXT|CONTROL)\\s+\"Static\"");
  int plantillas = 0;
  for (const auto& e :
       std::filesystem::recursive_directory_iterator(testsupport::SourceRoot() + "/resources")) {
    if (e.path().extension() != ".rc") continue;
    ++plantillas;
    std::istringstream lineas(Leer(e.path().string()));
    std::string l;
    while (std::getline(lineas, l))
      EXPECT_FALSE(std::regex_search(l, marcador)) << e.path().filename() << ": " << l;
  }
  EXPECT_GT(plantillas, 100);
}

}  // namespace
