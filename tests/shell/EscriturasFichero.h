// The table of the writers that write a user's file back from what their reader took: each
// row is one writer on a file that holds what a surveyor's file may hold beside its records
// (a header row, a comment, a record line its reader refuses, one of them before the last
// good record). The test (EscriturasFichero_test.cpp) saves it without a change and with the
// row's one change: every line the save did not mean to change must still be there, byte for
// byte and in its place, or the save must be refused with its box and the file left as it was.
//
// A file of this folder adds its own rows with
//   INSTANTIATE_TEST_SUITE_P(Nombre, EscriturasFichero, ::testing::ValuesIn(Filas()),
//                            NombreEscritura);
// where Filas() returns a std::vector<EscrituraFichero>.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/PruebasHerramientas.h"

namespace pruebas_escrituras {

struct EscrituraFichero {
  std::string nombre;     // the writer, in the test's name (letters, digits and "_")
  std::string fichero;    // its file's device path (one of the project's, FicheroDe)
  std::string contenido;  // the file before each save
  // The save: with cambiar false without any change, else with the row's one change. 1 when
  // the writer stored it, 0 when it did not (with the text of the last box shown in *caja),
  // -1 when the writer has no save without a change.
  std::function<int(bool cambiar, std::string* caja)> grabar;
  // The file after the save with the change; empty for a writer that must refuse the file,
  // with the box of catalogue text cajaRechazo (file, group, index; the file then as it was).
  std::string trasCambio;
  std::vector<int> cajaRechazo = {};
};

// The project all rows work in: \obra\obra.prj, each component kind its file \obra\obra.<ext>
// (bases "bse", points "pun", field book "lea", alignment "eje", superelevation "per", chainage
// values "lon", cross sections "tra", code database "bdc"), a configuration file of its own,
// the symbology file's entries installed.
class EscriturasFichero : public pruebas_herramientas::PantallaTest,
                          public ::testing::WithParamInterface<EscrituraFichero> {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The device path of the project's file of that component kind.
std::string FicheroDe(int componente);

// Runs a writer that opens no screen with the boxes recorded instead of shown, each taking
// the next of `respuestas` (then the dismissal's reply): its result, and the text of the last
// box in *caja.
int SinPantalla(const std::function<int()>& escribir, std::string* caja,
                const std::vector<int>& respuestas = {});

// A row in a failure's message: its name.
inline void PrintTo(const EscrituraFichero& escritura, std::ostream* os) {
  *os << escritura.nombre;
}

// The row's name for the test's name.
inline std::string NombreEscritura(const ::testing::TestParamInfo<EscrituraFichero>& info) {
  return info.param.nombre;
}

}  // namespace pruebas_escrituras
