// Every writer that writes a cross-section file again from what it read (the cross-section
// table, the stake-out's section view, the insertion of a vertex, the surveyed section's
// replacement, the renumbering), given a file with a header row, comments and records the
// reader refuses (one of them before the last good record), saved unchanged and saved with
// one record changed: every line the save did not mean to change is still there, byte for
// byte and in its order, and no number the save did not change is rounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/VistaSeccionReplanteo.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "roadstakeout/DlgVistaSeccionReplanteo.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

// A header row, a comment, section 120 with a comment inside and a vertex whose elevation
// has four decimals, a record refused for its decimal commas standing for section 140, and
// the last good record without a line end.
const std::string kFichero =
    "PK DESPL COTA CODIGO\n"
    "* eje 1, tramo norte\n"
    " 100.000   -5.000   10.000 1\n"
    "100 5 10.5 1\n"
    "* seccion 120 revisada\n"
    " 120.000   -5.000   11.000 1\n"
    " 120.000    0.000  11.2345 EJE\n"
    " 120.000    5.000   11.500 1\n"
    "140.000 0,000 11,000 EJE\n"
    " 160.000    0.000   12.000 0";
// The same lines ended by CR LF, as a desktop editor leaves them.
std::string ConCrLf(const std::string& texto) {
  std::string crlf;
  for (char c : texto) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}
// The record every changing save changes: its code, the other numbers as they were.
const char* const kEje120 = " 120.000    0.000  11.2345 EJE";
const char* const kEje120Cambiado = " 120.000    0.000  11.2345 EJE2";

// The first section has no codes: the renumbering gives them, and only those lines change.
const std::string kSinNumerar =
    " 100.000   -5.000  10.0005\n"
    "* bordes sin codigo\n"
    " 100.000    0.000   10.100\n"
    " 100.000    5.000   10.200\n"
    "NOTA revisar el talud\n"
    " 120.000 -5,000 11 1\n"
    " 120.000    0.000   11.000 0\n";

struct Caso {
  const char* nombre;
  // The save: on the file's path, changing one record or not; its result.
  std::function<int(const char* fichero, bool cambiar)> grabar;
  std::string fichero;
  std::vector<std::string> cambiadas;  // the lines (without line ends) a changing save replaces
  std::vector<std::string> puestas;    // and the lines it writes in their place
  // A save that can be made without a change (an insertion always adds its line, a
  // renumbering always renumbers).
  bool conGrabacionSinCambio = true;
};

// gtest names a failing case by its writer.
void PrintTo(const Caso& caso, std::ostream* os) {
  *os << caso.nombre;
}

// The lines of a text, each with its line end.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  for (std::size_t inicio = 0; inicio < texto.size();) {
    const std::size_t fin = texto.find('\n', inicio);
    const std::size_t corte = fin == std::string::npos ? texto.size() : fin + 1;
    lineas.push_back(texto.substr(inicio, corte - inicio));
    inicio = corte;
  }
  return lineas;
}

std::string SinFin(std::string linea) {
  while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r')) linea.pop_back();
  return linea;
}

// The lines whose text is not among `quitar`.
std::vector<std::string> Sin(const std::vector<std::string>& lineas,
                             const std::vector<std::string>& quitar) {
  std::vector<std::string> quedan;
  for (const std::string& l : lineas)
    if (std::find(quitar.begin(), quitar.end(), SinFin(l)) == quitar.end()) quedan.push_back(l);
  return quedan;
}

RegPuntoTransversal* BuscarVertice(CVectorBloques<RegPuntoTransversal>& lista, double pk,
                                   double desplazamiento) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    RegPuntoTransversal* v = lista.ObtenerElemento(i);
    if (v->pk == pk && v->desplazamiento == desplazamiento) return v;
  }
  return nullptr;
}

// The table after OK, with the code cell of vertex (120, 0) typed over when asked.
int GrabarTabla(const char* fichero, bool cambiar) {
  CTablaTransversales tabla(fichero);
  if (cambiar) {
    const RegPuntoTransversal* eje = BuscarVertice(tabla.conjunto.vertices, 120, 0);
    if (!eje) return 0;
    tabla.FijarCelda(static_cast<int>(eje - tabla.conjunto.vertices.ObtenerElemento(0)), 3, "EJE2");
  }
  tabla.aceptada = 1;
  return tabla.Guardar();
}

// The section view opened at 120, its section editor run (changing vertex (120, 0)'s code
// when asked) and the view left.
bool g_cambiarEnEditor = false;
int EditorCambiaCodigo(CVectorBloques<RegPuntoTransversal>* seccion) {
  if (g_cambiarEnEditor) {
    RegPuntoTransversal* eje = BuscarVertice(*seccion, 120, 0);
    if (eje) std::strcpy(eje->codigo, "EJE2");
  }
  return 1;
}
int GrabarEnVista(const char*, bool cambiar) {
  g_cambiarEnEditor = cambiar;
  FijarEditorSeccionTransversal(&EditorCambiaCodigo);
  CDlgVistaSeccionReplanteo vista;
  vista.FijarPkPedido(120);
  ScriptedUser user;
  user.Start([](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_SECCION_REPLANTEO);
    auto* v = dynamic_cast<CDlgVistaSeccionReplanteo*>(CWnd::FromHandlePermanent(ventana));
    if (!v) return u.Fail("not the cross-section view");
    u.WaitFor([v] { return !v->Ocupado(); }, "the view prepared");
    u.TapAt(39 + 18, 10);
    u.ChooseMenuEntry(ObtenerMensaje(0, 9, 124));
    u.Settle();
    u.SavePng("vista_seccion_reescrita.png");
    u.TapAt(18, 10);
  });
  const int cerrada = vista.DoModal() == IDCANCEL;
  FijarEditorSeccionTransversal(nullptr);
  return user.Finish() && cerrada ? 1 : 0;
}

int Insertar(const char* fichero, bool) {
  RegPuntoTransversal v{};
  v.pk = 120;
  v.desplazamiento = 2.5;
  v.cota = 11.3;
  std::strcpy(v.codigo, "X");
  return InsertarRegistro(fichero, TIPO_FICHERO_TRANSVERSALES, sizeof v, &v,
                          CompararPuntosTransversales);
}

// The survey stores section 120 again, as read (with vertex (120, 0)'s code changed when
// asked).
int ReemplazarSeccion120(const char* fichero, bool cambiar) {
  CConjuntoTransversales leido;
  if (leido.Leer(fichero) <= 0) return 0;
  CVectorBloques<RegPuntoTransversal> seccion(128);
  for (int i = 0; i < leido.vertices.ObtenerNumElementos(); ++i)
    if (leido.vertices.ObtenerElemento(i)->pk == 120)
      seccion.Anadir(*leido.vertices.ObtenerElemento(i));
  RegPuntoTransversal* eje = BuscarVertice(seccion, 120, 0);
  if (!eje) return 0;
  if (cambiar) std::strcpy(eje->codigo, "EJE2");
  CConjuntoTransversales conjunto;
  return conjunto.ReemplazarSeccion(seccion, 120, fichero);
}

// The renumbering a file gets when it joins the project (a file that needs none is not
// written at all).
int Renumerar(const char* fichero, bool) {
  return RenumerarPuntosSecciones(fichero);
}

class ReescrituraTransversales : public ReplanteoCarreteraTest,
                                 public ::testing::WithParamInterface<Caso> {};

TEST_P(ReescrituraTransversales, EveryLineTheSaveDoesNotChangeStaysByteForByte) {
  const Caso& caso = GetParam();
  for (bool cambiar : {false, true}) {
    if (!cambiar && !caso.conGrabacionSinCambio) continue;
    SCOPED_TRACE(cambiar ? "one record changed" : "saved unchanged");
    WriteDeviceFile(kTransversales, caso.fichero);
    ASSERT_EQ(caso.grabar(kTransversales, cambiar), 1);
    EXPECT_TRUE(TakeBoxes().empty());
    const std::string despues = ReadDeviceFile(kTransversales);
    if (!cambiar) {
      EXPECT_EQ(despues, caso.fichero);
      continue;
    }
    // Every other line where it was, with its bytes and line end; the new ones written.
    const std::vector<std::string> lineas = Lineas(despues);
    EXPECT_EQ(Sin(lineas, caso.puestas), Sin(Lineas(caso.fichero), caso.cambiadas));
    for (const std::string& puesta : caso.puestas)
      EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                              [&](const std::string& l) { return SinFin(l) == puesta; }),
                1)
          << puesta;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Escritores, ReescrituraTransversales,
    ::testing::Values(
        Caso{"tabla", GrabarTabla, kFichero, {kEje120}, {kEje120Cambiado}},
        Caso{"tabla_crlf", GrabarTabla, ConCrLf(kFichero), {kEje120}, {kEje120Cambiado}},
        Caso{"vista_seccion", GrabarEnVista, kFichero, {kEje120}, {kEje120Cambiado}},
        Caso{"insercion", Insertar, kFichero, {}, {" 120.000    2.500   11.300 X"}, false},
        Caso{"seccion_levantada", ReemplazarSeccion120, kFichero, {kEje120}, {kEje120Cambiado}},
        Caso{"renumeracion",
             Renumerar,
             kSinNumerar,
             {" 100.000   -5.000  10.0005", " 100.000    0.000   10.100",
              " 100.000    5.000   10.200"},
             {" 100.000   -5.000  10.0005 1", " 100.000    0.000   10.100 0",
              " 100.000    5.000   10.200 1"},
             false}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

}  // namespace
