// The WMS client against a server of the test's own on the loopback interface: the
// service list file, capabilities documents (wms_ref.py: the 1.1.1 and 1.3.0 forms, a
// compact one, three levels of layers, odd boxes, none of a kind) read against what
// ElementTree finds by the same rules, the requests exactly as the server received them,
// exception reports, failures and cancelling.
#include "cartography/wms/ClienteWMS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cartography/wms/EstadoDescargaWMS.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"
#include "tests/support/http_server.h"

namespace {

using testsupport::ReadFixture;

using testsupport::RespuestaHttp;

// What capacidades_ref.txt says of one document.
struct Referencia {
  std::string titulo;
  std::vector<std::string> formatos, capas;
  std::vector<std::vector<std::string>> cajas;  // "-" for an empty or missing value
};

std::map<std::string, Referencia> LeerReferencias() {
  std::map<std::string, Referencia> refs;
  std::istringstream in(ReadFixture("wms/capacidades_ref.txt"));
  std::string linea, actual;
  while (std::getline(in, linea)) {
    std::istringstream campos(linea);
    std::string clave;
    campos >> clave;
    if (clave == "fichero") {
      campos >> actual;
    } else if (clave == "titulo") {
      std::getline(campos >> std::ws, refs[actual].titulo);
      if (refs[actual].titulo == "-") refs[actual].titulo.clear();
    } else if (clave == "formatos" || clave == "capas") {
      int n = 0;
      campos >> n;
      auto& lista = clave == "formatos" ? refs[actual].formatos : refs[actual].capas;
      for (std::string s; campos >> s;) lista.push_back(s);
      EXPECT_EQ(static_cast<int>(lista.size()), n) << linea;
    } else if (clave == "caja") {
      std::vector<std::string> caja;
      for (std::string s; campos >> s;) caja.push_back(s);
      refs[actual].cajas.push_back(caja);
    }
  }
  return refs;
}

class ClienteWMS : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    IniciarClienteWMS(c);
    ASSERT_TRUE(CreateDirectory("\\wms"));
  }
  void TearDown() override {
    LiberarClienteWMS(c);
    DeviceTest::TearDown();
  }
  // Serves the fixture as the answer to /wms and asks for the capabilities.
  int Capacidades(const std::string& fixture) {
    servidor.Responder(
        "/wms", {200, "application/vnd.ogc.wms_xml", ReadFixture(std::string("wms/") + fixture)});
    return ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\");
  }
  std::vector<std::string> Lista(int n, int (*obtener)(RegClienteWMS&, char*, int)) {
    std::vector<std::string> lista;
    for (int i = 0; i < n; ++i) {
      char texto[TAM_EXCEPCION_WMS] = "";
      EXPECT_EQ(obtener(c, texto, i), 1);
      lista.push_back(texto);
    }
    return lista;
  }

  RegClienteWMS c;
  testsupport::ServidorHttp servidor;
};

// ---- Service list ----

TEST_F(ClienteWMS, ServiceListFilesAsATable) {
  const struct {
    const char* caso;
    const char* contenido;  // null: no file
    int leido;
    int estado;
    std::vector<std::string> servicios;  // "name|address", or "!" for an entry that is malformed
  } casos[] = {
      {"missing", nullptr, 0, 10, {}},
      {"no root", "<?xml version=\"1.0\"?>\n", 0, 10, {}},
      {"garbage", "<a><b></a>", 0, 10, {}},
      {"empty root", "<Lista></Lista>", 0, 11, {}},
      {"Nombre only",
       "<L><S><Nombre>A</Nombre></S><S><N>B</N><D>http://b</D></S></L>",
       1,
       0,
       {"!", "B|http://b"}},
      // By position, any names; text-only children are passed over.
      {"compact, by position",
       "<?xml version=\"1.0\"?><R>texto<X><Uno>PNOA</Uno><Dos>https://a/wms?x=1#f</Dos></X></R>",
       1,
       0,
       {"PNOA|https://a/wms?x=1#f"}},
      {"empty texts",
       "<R><S><Nombre></Nombre><Direccion>http://a</Direccion></S></R>",
       1,
       0,
       {"!"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    DeleteFile("\\wms\\wms.xml");
    if (caso.contenido) WriteDeviceFile("\\wms\\wms.xml", caso.contenido);
    EXPECT_EQ(LeerServiciosWMS(c, "\\wms\\wms.xml"), caso.leido);
    EXPECT_EQ(ObtenerEstadoWMS(c), caso.estado);
    ASSERT_EQ(ObtenerNumServiciosWMS(c), static_cast<int>(caso.servicios.size()));
    for (int i = 0; i < ObtenerNumServiciosWMS(c); ++i) {
      char nombre[TAM_SERVICIO_WMS], direccion[TAM_SERVICIO_WMS];
      const int partido = ObtenerServicioWMS(c, nombre, direccion, i);
      if (caso.servicios[i] == "!") {
        EXPECT_EQ(partido, 0);
        EXPECT_EQ(ObtenerEstadoWMS(c), 12);
      } else {
        ASSERT_EQ(partido, 1);
        EXPECT_EQ(std::string(nombre) + "|" + direccion, caso.servicios[i]);
      }
    }
    char nombre[TAM_SERVICIO_WMS], direccion[TAM_SERVICIO_WMS];
    EXPECT_EQ(ObtenerServicioWMS(c, nombre, direccion, ObtenerNumServiciosWMS(c)), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), caso.leido ? 9 : 11);
  }
  // A missing file is neither created by saving nor by deleting.
  EXPECT_EQ(GuardarServicioWMS(c, "\\wms\\no.xml", "A", "A", "http://a"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 10);
  EXPECT_EQ(BorrarServicioWMS(c, "\\wms\\no.xml", "A"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 10);
  EXPECT_FALSE(platform::FileExists("\\wms\\no.xml"));
}

TEST_F(ClienteWMS, ShippedServiceListHoldsOneService) {
  ASSERT_EQ(LeerServiciosWMS(c, "\\Program Files\\OrvZQ\\wms.xml"), 1);
  ASSERT_EQ(ObtenerNumServiciosWMS(c), 1);
  char nombre[TAM_SERVICIO_WMS], direccion[TAM_SERVICIO_WMS];
  ASSERT_EQ(ObtenerServicioWMS(c, nombre, direccion, 0), 1);
  EXPECT_TRUE(NombreServicioWMSValido(nombre));
  EXPECT_EQ(std::string(direccion).rfind("https://", 0), 0u);
}

TEST_F(ClienteWMS, EntriesSplitAtTheFirstSeparator) {
  const struct {
    const char* entrada;
    int partido;
    const char* nombre;
    const char* direccion;
  } casos[] = {
      {"A#http://x", 1, "A", "http://x"},
      {"A#http://x#y", 1, "A", "http://x#y"},
      {"##A#http://x", 1, "A", "http://x"},
      {"A#", 0, "", ""},
      {"A", 0, "", ""},
      {"#", 0, "", ""},
      {"", 0, "", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    LiberarClienteWMS(c);
    c.servicios = static_cast<char**>(std::calloc(1, sizeof(char*)));
    c.servicios[0] = static_cast<char*>(std::calloc(1, TAM_SERVICIO_WMS));
    std::strcpy(c.servicios[0], caso.entrada);
    c.numServicios = 1;
    char nombre[TAM_SERVICIO_WMS] = "", direccion[TAM_SERVICIO_WMS] = "";
    EXPECT_EQ(ObtenerServicioWMS(c, nombre, direccion, 0), caso.partido);
    EXPECT_EQ(ObtenerEstadoWMS(c), caso.partido ? 0 : 12);
    if (!caso.partido) continue;
    EXPECT_STREQ(nombre, caso.nombre);
    EXPECT_STREQ(direccion, caso.direccion);
  }
  const struct {
    const char* nombre;
    int valido;
  } nombres[] = {{"PNOA", 1},         {"Catastro_2024", 1},   {"", 0},
                 {"Dos palabras", 0}, {"Con#almohadilla", 0}, {"tab\tulado", 0}};
  for (const auto& n : nombres) EXPECT_EQ(NombreServicioWMSValido(n.nombre), n.valido) << n.nombre;
}

TEST_F(ClienteWMS, SavingAndDeletingServices) {
  const std::string ruta = "\\wms\\wms.xml";
  WriteDeviceFile(
      ruta,
      "<?xml version=\"1.0\"?>\n<Servicios_WMS>\n"
      "<Servicios><Nombre>PNOA</Nombre><Direccion>http://pnoa</Direccion></Servicios>\n"
      "<Servicios><Nombre>Catastro</Nombre><Direccion>http://cat</Direccion></Servicios>\n"
      "</Servicios_WMS>\n");
  auto Servicios = [&] {
    std::vector<std::string> lista;
    EXPECT_EQ(LeerServiciosWMS(c, ruta.c_str()), 1);
    for (int i = 0; i < ObtenerNumServiciosWMS(c); ++i) {
      char n[TAM_SERVICIO_WMS], d[TAM_SERVICIO_WMS];
      EXPECT_EQ(ObtenerServicioWMS(c, n, d, i), 1);
      lista.push_back(std::string(n) + "|" + d);
    }
    return lista;
  };
  // A new service goes last; one saved under its old name in another case replaces it
  // and moves to the end.
  ASSERT_EQ(GuardarServicioWMS(c, ruta.c_str(), "IGN", "IGN", "http://ign"), 1);
  ASSERT_EQ(GuardarServicioWMS(c, ruta.c_str(), "pnoa", "PNOA2", "http://pnoa2"), 1);
  EXPECT_EQ(Servicios(), (std::vector<std::string>{"Catastro|http://cat", "IGN|http://ign",
                                                   "PNOA2|http://pnoa2"}));
  // Empty name or address: nothing done.
  const std::string antes = ReadDeviceFile(ruta);
  EXPECT_EQ(GuardarServicioWMS(c, ruta.c_str(), "IGN", "", "http://x"), 1);
  EXPECT_EQ(GuardarServicioWMS(c, ruta.c_str(), "IGN", "IGN", ""), 1);
  // A name with the entries' separator would read back as another service: refused.
  EXPECT_EQ(GuardarServicioWMS(c, ruta.c_str(), "IGN", "I#GN", "http://x"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 12);
  EXPECT_EQ(ReadDeviceFile(ruta), antes);
  // Deleting: the first of that name, without case; an unknown name removes nothing.
  ASSERT_EQ(BorrarServicioWMS(c, ruta.c_str(), "catastro"), 1);
  ASSERT_EQ(BorrarServicioWMS(c, ruta.c_str(), "NoEsta"), 1);
  ASSERT_EQ(BorrarServicioWMS(c, ruta.c_str(), ""), 1);
  EXPECT_EQ(Servicios(), (std::vector<std::string>{"IGN|http://ign", "PNOA2|http://pnoa2"}));
  // A file that cannot be replaced stays as it was, and the failure is told.
  const std::string guardado = ReadDeviceFile(ruta);
  {
    testsupport::FaultyFiles fallos;
    fallos.FailRenames();
    EXPECT_EQ(GuardarServicioWMS(c, ruta.c_str(), "Nuevo", "Nuevo", "http://n"), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 20);
    EXPECT_EQ(BorrarServicioWMS(c, ruta.c_str(), "IGN"), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 20);
  }
  EXPECT_EQ(ReadDeviceFile(ruta), guardado);
  EXPECT_EQ(platform::FindFiles("\\wms\\*").size(), 1u);
}

// ---- Capabilities ----

TEST_F(ClienteWMS, CapabilitiesAsElementTreeReadsThem) {
  const std::map<std::string, Referencia> refs = LeerReferencias();
  for (const char* fixture :
       {"capacidades_111.xml", "compacta.xml", "tres_niveles.xml", "cajas_raras.xml"}) {
    SCOPED_TRACE(fixture);
    const Referencia& r = refs.at(fixture);
    ASSERT_EQ(Capacidades(fixture), 1) << ObtenerEstadoWMS(c);
    EXPECT_EQ(ObtenerEstadoWMS(c), 0);
    EXPECT_EQ(Lista(ObtenerNumFormatosWMS(c), ObtenerFormatoWMS), r.formatos);
    EXPECT_EQ(Lista(ObtenerNumCapasWMS(c), ObtenerCapaWMS), r.capas);
    char titulo[TAM_TEXTO_WMS];
    ObtenerTituloWMS(c, titulo);
    EXPECT_EQ(titulo, r.titulo);
    ASSERT_EQ(ObtenerNumExtensionesWMS(c), static_cast<int>(r.cajas.size()));
    for (int i = 0; i < ObtenerNumExtensionesWMS(c); ++i) {
      char v[5][TAM_TEXTO_WMS];
      const int partida = ObtenerExtensionWMS(c, v[0], v[1], v[2], v[3], v[4], i);
      const auto& caja = r.cajas[i];
      const bool completa = std::find(caja.begin(), caja.end(), "-") == caja.end();
      ASSERT_EQ(partida, completa ? 1 : 0) << i;
      if (!completa) {
        EXPECT_EQ(ObtenerEstadoWMS(c), 15);
        continue;
      }
      for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], caja[k]) << i << "," << k;
    }
    // The request as sent, and the document cut out of the answer.
    EXPECT_EQ(servidor.Peticiones().back(),
              "/wms?SERVICE=WMS&VERSION=1.1.1&REQUEST=GetCapabilities&");
    EXPECT_EQ(ReadDeviceFile("\\wms\\capabilities.tmp"),
              ReadFixture(std::string("wms/") + fixture));
    EXPECT_EQ(ReadDeviceFile("\\wms\\capabilities.txt").rfind("<WMT_MS_Capabilities", 0) == 0,
              std::string(fixture) != "compacta.xml");
  }
  char v[5][TAM_TEXTO_WMS];
  EXPECT_EQ(ObtenerExtensionWMS(c, v[0], v[1], v[2], v[3], v[4], 4), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 9);
  char texto[TAM_TEXTO_WMS];
  EXPECT_EQ(ObtenerCapaWMS(c, texto, -1), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 9);
}

TEST_F(ClienteWMS, CapabilitiesThatFailLeaveNoLists) {
  const struct {
    const char* fixture;
    int estado;
  } casos[] = {
      {"capacidades_130.xml", 3},  // no WMS 1.1.1 root
      {"sin_capa.xml", 13},       {"sin_formato.xml", 8}, {"basura.xml", 3},
      {"truncada.xml", 5},        {"vacia.xml", 3},       {"excepcion.xml", 17},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.fixture);
    ASSERT_EQ(Capacidades("capacidades_111.xml"), 1);
    EXPECT_EQ(Capacidades(caso.fixture), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), caso.estado);
    // What the failing request reached is gone; what it never reached stays.
    const bool liberadas = caso.estado == 13 || caso.estado == 8;
    const bool quedan = !liberadas;
    EXPECT_EQ(ObtenerNumCapasWMS(c) > 0, quedan);
    char texto[TAM_TEXTO_WMS];
    if (liberadas) {
      EXPECT_EQ(ObtenerFormatoWMS(c, texto, 0), 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), 8);
      EXPECT_EQ(ObtenerCapaWMS(c, texto, 0), 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), 13);
      char v[5][TAM_TEXTO_WMS];
      EXPECT_EQ(ObtenerExtensionWMS(c, v[0], v[1], v[2], v[3], v[4], 0), 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), 14);
    }
  }
  ASSERT_EQ(ObtenerNumExcepcionesWMS(c), 3);
  EXPECT_EQ(Lista(3, ObtenerExcepcionWMS),
            (std::vector<std::string>{"SRS EPSG:9999 no admitido.", "La capa NOEXISTE no existe.",
                                      "Petición no válida."}));
  EXPECT_EQ(ReadDeviceFile("\\wms\\exceptions.txt").rfind("<ServiceExceptionReport", 0), 0u);
}

// Documents nested deeper than the parser can walk on a handheld's stack, or larger
// than an answer can be, are refused before they are parsed: the service list, the
// capabilities and an exception report alike. Nothing stored changes.
TEST_F(ClienteWMS, DeepOrHugeDocumentsAreRefusedBeforeParsing) {
  auto Anidado = [](int niveles, const std::string& nombre) {
    std::string texto;
    texto.reserve(static_cast<size_t>(niveles) * (2 * nombre.size() + 5));
    for (int i = 0; i < niveles; ++i) texto += "<" + nombre + ">";
    for (int i = 0; i < niveles; ++i) texto += "</" + nombre + ">";
    return texto;
  };
  const std::string servicio = "<S><N>A</N><D>http://a</D></S>";
  const std::string ruta = "\\wms\\wms.xml";
  // 256 levels counting the root are read; one more is refused. What a counting pass
  // must not take for levels: comments, CDATA, declarations, a ">" in an attribute
  // value and empty elements above the limit.
  const std::string extra = "<!-- <x><x><x> --><![CDATA[<y><y>]]><?pi z?><e v=\"a>b\" w='<q>'/>";
  const struct {
    int niveles;  // of the chain below the root
    bool leido;
  } limites[] = {{254, true}, {255, true}, {256, false}};
  for (const auto& l : limites) {
    SCOPED_TRACE(l.niveles);
    // The innermost element of the chain holds the extras; its empty element "e" is
    // one level more.
    std::string chain = Anidado(l.niveles - 1, "x");
    chain.insert(static_cast<size_t>(l.niveles - 1) * 3, extra);
    WriteDeviceFile(ruta, "<?xml version=\"1.0\"?>\n<L>" + servicio + chain + "</L>");
    EXPECT_EQ(LeerServiciosWMS(c, ruta.c_str()), l.leido ? 1 : 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), l.leido ? 0 : 10);
  }
  // 100,000 levels (about 700 KB) in each reader: refused, the file untouched.
  const std::string profundo = "<L>" + servicio + Anidado(100000, "x") + "</L>";
  WriteDeviceFile(ruta, profundo);
  EXPECT_EQ(LeerServiciosWMS(c, ruta.c_str()), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 10);
  EXPECT_EQ(GuardarServicioWMS(c, ruta.c_str(), "B", "B", "http://b"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 10);
  EXPECT_EQ(BorrarServicioWMS(c, ruta.c_str(), "A"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 10);
  EXPECT_EQ(ReadDeviceFile(ruta), profundo);
  servidor.Responder("/wms", {200, "application/vnd.ogc.wms_xml",
                              "<?xml version=\"1.0\"?>\n<WMT_MS_Capabilities version=\"1.1.1\">" +
                                  Anidado(100000, "Layer") + "</WMT_MS_Capabilities>\n"});
  EXPECT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 5);
  EXPECT_EQ(ObtenerNumCapasWMS(c), 0);
  WriteDeviceFile("\\wms\\informe.xml", "<ServiceExceptionReport version=\"1.1.1\">" +
                                            Anidado(100000, "ServiceException") +
                                            "</ServiceExceptionReport>\n");
  EXPECT_EQ(ComprobarExcepcionesWMS(c, "\\wms\\informe.xml"), 0);
  EXPECT_EQ(ObtenerNumExcepcionesWMS(c), 0);
  // A service list over 32 MB (a well-formed one: the bulk is a comment) is no list.
  std::string enorme = "<L>" + servicio + "<!--";
  enorme.append(32u << 20, ' ');
  enorme += "--></L>";
  WriteDeviceFile(ruta, enorme);
  EXPECT_EQ(LeerServiciosWMS(c, ruta.c_str()), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 10);
}

// Nesting dressed up so that a count reading the text otherwise than the parser would see
// fewer levels. After an XML declaration or a byte order mark the parser reads a UTF-8
// lead byte (0xC2) with the byte after it, so that a "<" that follows one opens no
// comment, CDATA section, processing instruction or end tag, and an attribute's closing
// quote after one closes nothing; in any encoding a byte from 127 up (DEL here) starts an
// element's name. The service list and an exception report alike are read up to 256
// levels and refused beyond, at once however deep the answer goes.
TEST_F(ClienteWMS, NestingHiddenFromADifferentReadingOfTheTextIsCountedAsTheParserReadsIt) {
  const std::string declaracion = "<?xml version=\"1.0\"?>";
  const struct Disfraz {
    const char* nombre;
    std::string cabecera;  // before the root's start tag, on the root's line
    std::string nivel;     // one level more
    std::string medio;     // inside the innermost level
    std::string cierre;    // ends one level
  } disfraces[] = {
      {"comment", declaracion, "<x>\xC2<!--", "-->", "</x>"},
      {"comment after a byte order mark", "\xEF\xBB\xBF", "<x>\xC2<!--", "-->", "</x>"},
      {"CDATA", declaracion, "<x>\xC2<![CDATA[", "]]>", "</x>"},
      {"processing instruction", declaracion, "\xC2<?p<x>", "", "</x>"},
      {"end tag", declaracion, "<x>\xC2</x>", "", "</x>"},
      {"attribute quote", declaracion, "<x a=\"\xC2\"'\">", "'", "</x>"},
      {"DEL name", "", "<\x7F>", "", "</\x7F>"},
  };
  // The root, what it holds before the chain, then the chain.
  auto Documento = [](const Disfraz& d, const std::string& raiz, const std::string& antes,
                      int niveles) {
    std::string texto = d.cabecera + "<" + raiz + " version=\"1.1.1\">" + antes;
    texto.reserve(texto.size() + static_cast<size_t>(niveles) * (d.nivel.size() + d.cierre.size()));
    for (int i = 0; i < niveles; ++i) texto += d.nivel;
    texto += d.medio;
    for (int i = 0; i < niveles; ++i) texto += d.cierre;
    return texto + "</" + raiz + ">\n";
  };
  const std::string ruta = "\\wms\\wms.xml";
  const std::string informe = "\\wms\\informe.xml";
  // Levels below the root: 255 make the 256 read; one more is refused, and so are 100,000
  // (a parser that went down them would run the stack out).
  for (const int niveles : {255, 256, 100000}) {
    for (const Disfraz& d : disfraces) {
      SCOPED_TRACE(std::string(d.nombre) + ", " + std::to_string(niveles) + " levels");
      const bool leido = niveles < 256;
      WriteDeviceFile(ruta, Documento(d, "L", "<S><N>A</N><D>http://a</D></S>", niveles));
      EXPECT_EQ(LeerServiciosWMS(c, ruta.c_str()), leido ? 1 : 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), leido ? 0 : 10);
      EXPECT_EQ(ObtenerNumServiciosWMS(c), leido ? 2 : 0);
      // The report as a server may send it: a line before the one that holds the root.
      WriteDeviceFile(informe,
                      "<!-- informe -->\n" + Documento(d, "ServiceExceptionReport", "", niveles));
      EXPECT_EQ(ComprobarExcepcionesWMS(c, informe.c_str()), leido ? 1 : 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), 0);
      EXPECT_EQ(ObtenerNumExcepcionesWMS(c), leido ? 1 : 0);
      LiberarClienteWMS(c);
      IniciarClienteWMS(c);
    }
  }
}

// What no answer within the size bound may make the parser build: one element of 50,000
// attributes (half a megabyte, which the parser would take seconds over, a quarter of
// an hour at a few megabytes) and 8.4 million empty elements (32 MB, which would make a
// tree of gigabytes) are refused before they are parsed in every reader, as nesting is;
// a map answered with such a report is the server's exception all the same. A large
// real document (20,000 layers, 380,000 nodes) is read.
TEST_F(ClienteWMS, AnswersThatWouldMakeTheParserBuildTooMuchAreRefused) {
  std::string atributos;
  for (int i = 0; i < 50000; ++i) atributos += " a" + std::to_string(i) + "=\"\"";
  const std::string servicio = "<S><N>A</N><D>http://a</D></S>";
  const std::string excepcion = "<ServiceException>No.</ServiceException>";
  const std::string raiz = "<ServiceExceptionReport version=\"1.1.1\">";
  const std::string fin = "</ServiceExceptionReport>\n";
  std::string vacios = raiz;
  const size_t elementos = ((32u << 20) - raiz.size() - fin.size()) / 4;
  vacios.reserve(32u << 20);
  for (size_t i = 0; i < elementos; ++i) vacios += "<e/>";
  vacios += fin;
  ASSERT_LE(vacios.size(), 32u << 20);
  ASSERT_GT(elementos, 8380000u);
  const struct {
    const char* caso;
    std::string servicios, capacidades, informe;
  } casos[] = {
      {"attributes", "<L" + atributos + ">" + servicio + "</L>",
       "<WMT_MS_Capabilities version=\"1.1.1\"" + atributos + "/>",
       "<ServiceExceptionReport" + atributos + ">" + excepcion + fin},
      {"empty elements", "", "", vacios},
  };
  const std::string ruta = "\\wms\\wms.xml";
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    if (!caso.servicios.empty()) {
      WriteDeviceFile(ruta, caso.servicios);
      EXPECT_EQ(LeerServiciosWMS(c, ruta.c_str()), 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), 10);
      EXPECT_EQ(ObtenerNumServiciosWMS(c), 0);
      servidor.Responder("/wms", {200, "application/vnd.ogc.wms_xml", caso.capacidades});
      EXPECT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\"), 0);
      EXPECT_EQ(ObtenerEstadoWMS(c), 5);
    }
    // A map answered with it: a failure, never a map.
    WriteDeviceFile("\\wms\\anterior.xml", ReadFixture("wms/excepcion.xml"));
    ASSERT_EQ(ComprobarExcepcionesWMS(c, "\\wms\\anterior.xml"), 1);
    servidor.Responder("/wms", {200, "application/vnd.ogc.se_xml", caso.informe});
    EXPECT_EQ(ObtenerMapaWMS(c, "\\wms\\wms.jpg", servidor.Url("/wms").c_str(), "EPSG:25830", 0, 0,
                             100, 100, 10, 10, "A", "image/jpeg"),
              0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 17);
    EXPECT_EQ(ObtenerNumExcepcionesWMS(c), 0);  // none of an earlier report is left
  }
  std::string grande =
      "<?xml version=\"1.0\"?>\n<WMT_MS_Capabilities version=\"1.1.1\"><Capability><Request>"
      "<GetMap><Format>image/jpeg</Format></GetMap></Request><Layer><Title>Raiz</Title>\n";
  for (int i = 0; i < 20000; ++i)
    grande += "<Layer queryable=\"1\"><Name>capa_" + std::to_string(i) + "</Name><Title>Capa " +
              std::to_string(i) +
              "</Title><BoundingBox SRS=\"EPSG:25830\" minx=\"400000\" miny=\"4400000\" "
              "maxx=\"500000\" maxy=\"4500000\"/><BoundingBox SRS=\"EPSG:4326\" minx=\"-4.5\" "
              "miny=\"39.5\" maxx=\"-3.5\" maxy=\"40.5\"/></Layer>\n";
  grande += "</Layer></Capability></WMT_MS_Capabilities>\n";
  servidor.Responder("/wms", {200, "application/vnd.ogc.wms_xml", grande});
  ASSERT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\"), 1);
  EXPECT_EQ(ObtenerNumCapasWMS(c), 20000);
  EXPECT_EQ(ObtenerNumExtensionesWMS(c), 40000);
  char capa[TAM_TEXTO_WMS];
  ASSERT_EQ(ObtenerCapaWMS(c, capa, 19999), 1);
  EXPECT_STREQ(capa, "capa_19999");
}

// Of a report the first texts are kept, in order, and the rest only counted: a server's
// report of 100,000 exceptions takes five texts, not 100,000 of 512 bytes each (or one
// message box each on the screen).
TEST_F(ClienteWMS, AReportKeepsItsFirstTextsAndCountsTheRest) {
  const struct {
    int excepciones, guardadas, omitidas;
  } casos[] = {{1, 1, 0}, {5, 5, 0}, {6, 5, 1}, {100000, 5, 99995}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.excepciones);
    std::string informe = "<?xml version=\"1.0\"?>\n<ServiceExceptionReport version=\"1.1.1\">\n";
    for (int i = 1; i <= caso.excepciones; ++i)
      informe +=
          "<ServiceException code=\"c\">Error " + std::to_string(i) + "</ServiceException>\n";
    informe += "</ServiceExceptionReport>\n";
    WriteDeviceFile("\\wms\\informe.xml", informe);
    ASSERT_EQ(ComprobarExcepcionesWMS(c, "\\wms\\informe.xml"), 1);
    ASSERT_EQ(ObtenerNumExcepcionesWMS(c), caso.guardadas);
    EXPECT_EQ(ObtenerNumExcepcionesOmitidasWMS(c), caso.omitidas);
    std::vector<std::string> esperadas;
    for (int i = 1; i <= caso.guardadas; ++i) esperadas.push_back("Error " + std::to_string(i));
    EXPECT_EQ(Lista(caso.guardadas, ObtenerExcepcionWMS), esperadas);
    char texto[TAM_EXCEPCION_WMS];
    EXPECT_EQ(ObtenerExcepcionWMS(c, texto, caso.guardadas), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 9);
  }
  // A report without exceptions, and the client's end, leave no count behind.
  WriteDeviceFile("\\wms\\informe.xml", ReadFixture("wms/excepcion_vacia.xml"));
  EXPECT_EQ(ComprobarExcepcionesWMS(c, "\\wms\\informe.xml"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 19);
  EXPECT_EQ(ObtenerNumExcepcionesOmitidasWMS(c), 0);
}

// Bounding boxes whose coordinates are no finite numbers are refused like boxes that
// lack a value; the others of the document are read.
TEST_F(ClienteWMS, BoundingBoxesWithoutFiniteCoordinatesAreRefused) {
  std::string documento = ReadFixture("wms/cajas_raras.xml");
  const std::string primera = "<BoundingBox maxy=\"4\"";
  const size_t posicion = documento.find(primera);
  ASSERT_NE(posicion, std::string::npos);
  documento.insert(posicion,
                   "<BoundingBox SRS=\"EPSG:1\" minx=\"nan\" miny=\"2\" maxx=\"3\" maxy=\"4\"/>\n"
                   "<BoundingBox SRS=\"EPSG:2\" minx=\"1\" miny=\"-inf\" maxx=\"3\" maxy=\"4\"/>\n"
                   "<BoundingBox SRS=\"EPSG:3\" minx=\"1\" miny=\"2\" maxx=\"1e999\" maxy=\"4\"/>\n"
                   "<BoundingBox SRS=\"EPSG:4\" minx=\"1\" miny=\"2\" maxx=\"3\" maxy=\"x4\"/>\n"
                   "<BoundingBox SRS=\"EPSG:5\" minx=\"1e308\" miny=\"-2.5e3\" maxx=\"3\" "
                   "maxy=\" 4\"/>\n");
  servidor.Responder("/wms", {200, "application/vnd.ogc.wms_xml", documento});
  ASSERT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\"), 1);
  ASSERT_EQ(ObtenerNumExtensionesWMS(c), 9);
  char v[5][TAM_TEXTO_WMS];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ObtenerExtensionWMS(c, v[0], v[1], v[2], v[3], v[4], i), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 15);
  }
  ASSERT_EQ(ObtenerExtensionWMS(c, v[0], v[1], v[2], v[3], v[4], 4), 1);
  EXPECT_STREQ(v[0], "EPSG:5");
  EXPECT_STREQ(v[1], "1e308");
  EXPECT_STREQ(v[2], "-2.5e3");
  ASSERT_EQ(ObtenerExtensionWMS(c, v[0], v[1], v[2], v[3], v[4], 5), 1);
  EXPECT_STREQ(v[0], "EPSG:25830");
}

TEST_F(ClienteWMS, ErrorAnswersTimeOutsAndCancel) {
  // An error page is a failed download; an exception report under an error status is
  // the server's word.
  servidor.Responder("/wms", {500, "text/html", "<html>Error interno</html>"});
  EXPECT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 4);
  servidor.Responder("/wms", {400, "application/vnd.ogc.se_xml", ReadFixture("wms/excepcion.xml")});
  EXPECT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/wms").c_str(), "\\wms\\"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 17);
  EXPECT_EQ(ObtenerNumExcepcionesWMS(c), 3);
  // No server, another scheme, an address too long for the request.
  const std::string largo = servidor.Url("/wms?" + std::string(900, 'x'));
  for (const std::string& direccion :
       {std::string("http://127.0.0.1:1/wms"), std::string("file:///etc/passwd"), largo}) {
    servidor.OlvidarPeticiones();
    EXPECT_EQ(ObtenerCapacidadesWMS(c, direccion.c_str(), "\\wms\\"), 0) << direccion;
    EXPECT_EQ(ObtenerEstadoWMS(c), 4);
    EXPECT_EQ(ObtenerMapaWMS(c, "\\wms\\wms.jpg", direccion.c_str(), "EPSG:25830", 0, 0, 1, 1, 240,
                             268, "A", "image/jpeg"),
              0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 16);
    EXPECT_TRUE(servidor.Peticiones().empty());
  }
  // A server that keeps the client waiting: the screen's Cancel ends the wait at once.
  RespuestaHttp lenta(200, "text/xml", ReadFixture("wms/capacidades_111.xml"));
  lenta.esperaMs = 5000;
  servidor.Responder("/lento", lenta);
  std::atomic<bool> cancelar = false;
  FijarCancelacionWMS(c, &cancelar);
  std::thread boton([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancelar = true;
  });
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(ObtenerCapacidadesWMS(c, servidor.Url("/lento").c_str(), "\\wms\\"), 0);
  boton.join();
  EXPECT_EQ(ObtenerEstadoWMS(c), 4);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(2500));
  // The status object alone: only progress is answered, with the flag's word.
  CEstadoDescargaWMS estado(&cancelar);
  EXPECT_EQ(estado.OnProgress(0, 0, 0, nullptr), E_ABORT);
  cancelar = false;
  EXPECT_EQ(estado.OnProgress(0, 0, 0, nullptr), S_OK);
  EXPECT_EQ(estado.OnStartBinding(0, nullptr), E_NOTIMPL);
  EXPECT_EQ(estado.AddRef(), 0u);
}

// ---- Maps ----

TEST_F(ClienteWMS, MapRequestsAsTheServerReceivesThem) {
  servidor.Responder("/wms", {200, "image/jpeg", "JPEG"});
  const std::string base = servidor.Url("");
  const std::string cola =
      "REQUEST=GetMap&VERSION=1.1.1&SERVICE=WMS&SRS=EPSG:25830&BBOX=452000.0000000,"
      "4477000.1234568,452240.0000000,4477268.0000000&WIDTH=240&HEIGHT=268&LAYERS=";
  const struct {
    std::string direccion;
    const char* capas;
    const char* formato;
    std::string recibida;
  } casos[] = {
      {base + "/wms", "PNOA,Catastro", "image/jpeg",
       "/wms?" + cola + "PNOA,Catastro&STYLES=default&FORMAT=image/jpeg&TRANSPARENT=TRUE"},
      {base + "/wms?map=/srv/x.map", "A", "image/jpeg",
       "/wms?map=/srv/x.map&" + cola + "A&STYLES=default&FORMAT=image/jpeg&TRANSPARENT=TRUE"},
      {base + "/wms?", "A", "image/jpeg",
       "/wms?" + cola + "A&STYLES=default&FORMAT=image/jpeg&TRANSPARENT=TRUE"},
      {base + "/wms?map=x&", "A", "image/jpeg",
       "/wms?map=x&" + cola + "A&STYLES=default&FORMAT=image/jpeg&TRANSPARENT=TRUE"},
      {base + "/wms", "Capa uno&dos,Año", "image/jpeg; mode=24bit",
       "/wms?" + cola +
           "Capa%20uno%26dos,A%C3%B1o&STYLES=default&FORMAT=image/jpeg%3B%20mode%3D24bit"
           "&TRANSPARENT=TRUE"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.direccion);
    servidor.OlvidarPeticiones();
    EXPECT_EQ(ObtenerMapaWMS(c, "\\wms\\wms.jpg", caso.direccion.c_str(), "EPSG:25830", 452000,
                             4477000.12345678, 452240, 4477268, 240, 268, caso.capas, caso.formato),
              1);
    EXPECT_EQ(ObtenerEstadoWMS(c), 0);
    EXPECT_EQ(servidor.Peticiones(), std::vector<std::string>{caso.recibida});
    EXPECT_EQ(ReadDeviceFile("\\wms\\wms.jpg"), "JPEG");
  }
  // Exactly at the limit a request goes; one character more is refused, not cut.
  char url[MAX_URL_MAPA_WMS + 1];
  ASSERT_EQ(ComponerUrlMapaWMS(url, "http://a/w", "EPSG:25830", 0, 0, 1, 1, 1, 1, "", "x"), 1);
  const size_t resto = MAX_URL_MAPA_WMS - std::strlen(url);
  const std::string capas(resto, 'c');
  EXPECT_EQ(
      ComponerUrlMapaWMS(url, "http://a/w", "EPSG:25830", 0, 0, 1, 1, 1, 1, capas.c_str(), "x"), 1);
  EXPECT_EQ(std::strlen(url), static_cast<size_t>(MAX_URL_MAPA_WMS));
  EXPECT_EQ(ComponerUrlMapaWMS(url, "http://a/w", "EPSG:25830", 0, 0, 1, 1, 1, 1,
                               (capas + "c").c_str(), "x"),
            0);
  ASSERT_EQ(ComponerUrlCapacidadesWMS(url, "http://a/w"), 1);
  const std::string direccion =
      "http://a/w" + std::string(MAX_URL_CAPACIDADES_WMS - std::strlen(url), 'd');
  EXPECT_EQ(ComponerUrlCapacidadesWMS(url, direccion.c_str()), 1);
  EXPECT_EQ(ComponerUrlCapacidadesWMS(url, (direccion + "d").c_str()), 0);
}

TEST_F(ClienteWMS, MapAnsweredWithAnExceptionReport) {
  const struct {
    int estadoHttp;
    const char* tipo;
    std::string cuerpo;
    int resultado;
    int estado;
  } casos[] = {
      {200, "application/vnd.ogc.se_xml", ReadFixture("wms/excepcion.xml"), 0, 17},
      {400, "application/vnd.ogc.se_xml", ReadFixture("wms/excepcion.xml"), 0, 17},
      {404, "text/html", "<html>no</html>", 0, 16},
      {200, "application/vnd.ogc.se_xml", ReadFixture("wms/excepcion_vacia.xml"), 0, 19},
      // A report that cannot be read is no map: the server's exception, without texts.
      {200, "application/vnd.ogc.se_xml",
       "<ServiceExceptionReport version=\"1.1.1\"><ServiceException>Sin cerrar", 0, 17},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.estadoHttp);
    servidor.Responder("/wms", {caso.estadoHttp, caso.tipo, caso.cuerpo});
    DeleteFile("\\wms\\mapas\\exceptions.txt");
    CreateDirectory("\\wms\\mapas");
    EXPECT_EQ(ObtenerMapaWMS(c, "\\wms\\mapas\\wms.jpg", servidor.Url("/wms").c_str(), "EPSG:25830",
                             0, 0, 100, 100, 10, 10, "A", "image/jpeg"),
              caso.resultado);
    EXPECT_EQ(ObtenerEstadoWMS(c), caso.estado);
    if (caso.estado != 17) continue;
    // The report beside the map file, one text per exception, in order.
    EXPECT_TRUE(platform::FileExists("\\wms\\mapas\\exceptions.txt"));
    if (caso.cuerpo.find("Sin cerrar") != std::string::npos) {
      EXPECT_EQ(ObtenerNumExcepcionesWMS(c), 0);
      continue;
    }
    ASSERT_EQ(ObtenerNumExcepcionesWMS(c), 3);
    char texto[TAM_EXCEPCION_WMS];
    ASSERT_EQ(ObtenerExcepcionWMS(c, texto, 2), 1);
    EXPECT_STREQ(texto, "Petición no válida.");
    EXPECT_EQ(ObtenerExcepcionWMS(c, texto, 3), 0);
    EXPECT_EQ(ObtenerEstadoWMS(c), 9);
  }
  // A file that cannot be read back is no report: status 18.
  EXPECT_EQ(ComprobarExcepcionesWMS(c, "\\wms\\no_existe.jpg"), 0);
  EXPECT_EQ(ObtenerEstadoWMS(c), 18);
}

TEST_F(ClienteWMS, CopyFromTheLineOfTheMarker) {
  const std::string largo(3000, 'x');
  const struct {
    std::string origen;
    int copiado;
    std::string copia;
  } casos[] = {
      {"<?xml?>\r\n<!DOCTYPE a>\r\n<WMT_MS_Capabilities>\r\n</WMT_MS_Capabilities>\r\n", 1,
       "<WMT_MS_Capabilities>\r\n</WMT_MS_Capabilities>\r\n"},
      // A marker far into a long line: the whole line is copied.
      {"cabecera\n" + largo + "<WMT_MS_Capabilities/>", 1, largo + "<WMT_MS_Capabilities/>"},
      {"<?xml?><WMT_MS_Capabilities/>", 1, "<?xml?><WMT_MS_Capabilities/>"},
      {"sin marca\n", 0, "anterior"},
  };
  for (const auto& caso : casos) {
    WriteDeviceFile("\\wms\\origen", caso.origen);
    WriteDeviceFile("\\wms\\destino", "anterior");
    EXPECT_EQ(CopiarDesdeMarcaWMS("\\wms\\destino", "\\wms\\origen", "<WMT_MS_Capabilities"),
              caso.copiado);
    EXPECT_EQ(ReadDeviceFile("\\wms\\destino"), caso.copia);
  }
  EXPECT_EQ(CopiarDesdeMarcaWMS("\\wms\\destino", "\\wms\\no_existe", "<"), 0);
}

}  // namespace
