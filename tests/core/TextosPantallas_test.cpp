// The words the screens show: each screen asks the catalogue for the slot that carries
// its text, the catalogue holds that text, and no slot serves two different wordings.
// The table below is written from the screens' descriptions (which slot each control or
// message takes and what it says); a wording that two screens were given for one slot
// has a slot of its own in one of them.
#include <gtest/gtest.h>

#include <cstdio>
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

namespace {

using Clave = std::tuple<int, int, int>;

std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string RaizFuentes() {
  return std::string(testsupport::FixturesDir()) + "/../..";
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

struct Texto {
  int f, g, i;
  const char* texto;
  const char* control = nullptr;  // the control that shows it, where one does
};

struct Pantalla {
  const char* fuente;           // the screen's source file
  std::vector<Texto> textos;    // the slots it shows and what they say
  std::vector<Clave> ajenos{};  // slots whose wording belongs to another meaning
};

// clang-format off
const std::vector<Pantalla> kPantallas = {
    // The point stake-out screen has a title of its own: (2,2,27) is the "Azimut" column
    // of the forward and back readings.
    {"stakeout/DlgReplanteoPuntos.cpp", {{2, 2, 30, "Replanteo de puntos"}}, {{2, 2, 27}}},
    // The code prompt of "Grabar": its title and its field label.
    {"stakeout/DlgBaseReplanteo.h", {{3, 9, 137, "Código"}, {3, 2, 6, "Código"}}},
    // "Tomar Base": name, pole height, scale and code labels.
    {"collection/DlgTomarBase.cpp",
     {{3, 2, 3, "Nombre", "IDC_TITULO_NOMBRE_BASE"}, {3, 2, 4, "Jalón", "IDC_TITULO_JALON_BASE"},
      {3, 2, 5, "Escala", "IDC_TITULO_ESCALA_BASE"}, {3, 2, 6, "Código", "IDC_TITULO_CODIGO_BASE"}}},
    // The pole height label of the remote height and of the axis analysis.
    {"tools/DlgAlturaRemota.cpp", {{3, 2, 4, "Jalón", "IDC_AR_ETIQUETA_JALON"}}},
    {"tools/DlgAnalizarPuntosEje.cpp", {{3, 2, 4, "Jalón", "IDC_AP_ETIQUETA_JALON"}}},
    // The point readings: pole height label, group captions; the number label is not a
    // base's, nor the pole height's slot a number's.
    {"collection/DlgLecturaPuntos.cpp",
     {{2, 9, 147, "Jalón", "IDC_LP_ETIQUETA_ALTURA"}, {3, 9, 79, "Código", "IDC_LP_ETIQUETA_CODIGO"},
      {3, 9, 80, "Lectura", "IDC_LP_GRUPO_LECTURA"}, {3, 9, 81, "Coordenadas", "IDC_LP_GRUPO_COORDENADAS"},
      {2, 9, 21, "Medición", "IDC_LP_GRUPO_BOTONES"}},
     {{0, 6, 48}, {3, 3, 13}}},
    // The field-book editors: the target height label.
    {"collection/DlgLecturaPunto.cpp", {{2, 2, 85, "Alt. prisma", "IDC_TITULO_ALTURA_PRISMA"}}},
    {"collection/DlgEdicionLevantamiento.cpp", {{2, 2, 85, "Alt. prisma", "IDC_B_ET_ALTURA_PRISMA"}}},
    // Points in line: each end is measured by a button of its own.
    {"legacy/screens/DlgPuntosEnLinea.cpp",
     {{2, 1, 85, "Medir", "IDC_PL_MEDIR1"}, {2, 2, 31, "Medir", "IDC_PL_MEDIR2"},
      {2, 8, 46, "No se encuentra el punto"}},
     {{2, 2, 85}}},
    // The older guidance: move nearer or farther, with the distance.
    {"legacy/screens/DlgMedicionAnterior.cpp", {{3, 9, 134, "Acercarse"}, {3, 9, 135, "Alejarse"}},
     {{3, 9, 137}}},
    // A name not in the points file, and "Grabar" before a measurement.
    {"stakeout/DlgLeerPunto.cpp", {{2, 8, 46, "No se encuentra el punto"}}},
    {"roadstakeout/DlgReplanteoCabezasPies.cpp", {{2, 8, 29, "No hay punto medido"}}, {{2, 8, 46}}},
    // The point picker's coordinates frame; the new base's measuring mode label.
    {"stakeout/DlgLeerPunto.cpp", {{2, 1, 83, "Coordenadas"}}},
    {"setup/pantallas/DlgNuevaBase.cpp", {{2, 1, 30, "Modo", "IDC_NB_ETIQUETA_MODO"}}, {{2, 1, 83}}},
    // The points manager makes a point from a base; (0,1,18) names the field books.
    {"legacy/screens/DlgFicheroPuntos.cpp", {{0, 1, 33, "Crear de Bases", "IDC_CREAR_DE_BASES"}},
     {{0, 1, 18}}},
    {"tools/DlgComponentes.cpp", {{0, 1, 18, "Levantamiento"}}},
    // "Editar" buttons.
    {"collection/DlgListado.cpp", {{0, 1, 20, "Editar", "IDC_EDITAR"}}},
    {"tools/tablas/TablasConsulta.cpp", {{0, 1, 20, "Editar"}}},
    {"legacy/screens/DlgFicheroComponente.cpp", {{0, 1, 20, "Editar", "IDC_GESTOR_EDITAR"}}},
    // The layer list's columns, and the other lists of names.
    {"planview/mapa/DlgCapas.cpp", {{0, 6, 22, "Nombre"}, {0, 3, 100, "Estado"}}},
    {"setup/pantallas/DlgInterseccionInversa.cpp", {{0, 6, 22, "Nombre"}}},
    // The vertical curve's line: a parabola's Kv or a circle's radius; the points layer.
    {"legacy/screens/DlgDibujoRasante.cpp", {{0, 4, 130, "Kv"}, {0, 4, 133, "Radio"}}, {{0, 4, 134}}},
    {"shell/DibujosProyecto.cpp", {{0, 4, 134, "Puntos medidos"}}},
};
// clang-format on

// A slot written as three numbers in a row, "2, 9, 147" or "{2, 9, 147}".
std::regex Ranura(int f, int g, int i) {
  return std::regex("(^|[^0-9])" + std::to_string(f) + "\\s*,\\s*" + std::to_string(g) +
                    "\\s*,\\s*" + std::to_string(i) + "([^0-9]|$)");
}

TEST(TextosPantallas, EachScreenAsksForTheSlotOfItsTextAndTheCatalogueHoldsIt) {
  const std::map<Clave, std::string> catalogo = Catalogos();
  ASSERT_GT(catalogo.size(), 3000u);
  for (const Pantalla& p : kPantallas) {
    SCOPED_TRACE(p.fuente);
    const std::string fuente = Leer(RaizFuentes() + "/" + p.fuente);
    ASSERT_FALSE(fuente.empty());
    for (const Texto& t : p.textos) {
      SCOPED_TRACE("(" + std::to_string(t.f) + "," + std::to_string(t.g) + "," +
                   std::to_string(t.i) + ") " + t.texto);
      const auto c = catalogo.find({t.f, t.g, t.i});
      ASSERT_NE(c, catalogo.end());
      EXPECT_EQ(c->second, t.texto);
      EXPECT_TRUE(std::regex_search(fuente, Ranura(t.f, t.g, t.i)))
          << "the screen does not ask for it";
      if (t.control) {
        // The control is given that slot's text, not another's.
        const std::regex enlace(std::string(t.control) + "\\s*,\\s*ObtenerMensaje\\(\\s*" +
                                std::to_string(t.f) + "\\s*,\\s*" + std::to_string(t.g) +
                                "\\s*,\\s*" + std::to_string(t.i) + "\\s*\\)");
        EXPECT_TRUE(std::regex_search(fuente, enlace)) << t.control << " does not show it";
      }
    }
    for (const Clave& k : p.ajenos) {
      EXPECT_FALSE(
          std::regex_search(fuente, Ranura(std::get<0>(k), std::get<1>(k), std::get<2>(k))))
          << "uses (" << std::get<0>(k) << "," << std::get<1>(k) << "," << std::get<2>(k)
          << "), whose wording means something else";
    }
  }

  // No slot is given two wordings, and a slot one screen gave up for one of its own keeps
  // no screen on the wording it left.
  std::map<Clave, std::set<std::string>> textos;
  for (const Pantalla& p : kPantallas) {
    for (const Texto& t : p.textos) textos[{t.f, t.g, t.i}].insert(t.texto);
  }
  for (const auto& [k, t] : textos) {
    EXPECT_EQ(t.size(), 1u) << "(" << std::get<0>(k) << "," << std::get<1>(k) << ","
                            << std::get<2>(k) << ") is used with " << t.size() << " wordings";
  }
  for (const Pantalla& p : kPantallas) {
    for (const Clave& k : p.ajenos) {
      const auto e = textos.find(k);
      if (e == textos.end()) continue;
      for (const Texto& t : p.textos)
        EXPECT_EQ(e->second.count(t.texto), 0u) << p.fuente << ": " << t.texto;
    }
  }
}

// The live readings and the values a screen fills in start empty: no static of a
// template shows the resource editor's placeholder "Static".
TEST(TextosPantallas, NoTemplateStaticShowsThePlaceholder) {
  const std::regex marcador("(LTEXT|CTEXT|RTEXT|CONTROL)\\s+\"Static\"");
  int plantillas = 0;
  for (const auto& e :
       std::filesystem::recursive_directory_iterator(RaizFuentes() + "/resources")) {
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
