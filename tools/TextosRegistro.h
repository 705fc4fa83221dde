// The texts of one record of a project file as the record-file layer formats them for
// display: name (or chainage), coordinates and the other fields, in the kind's order. Shared
// by the record editors and the element search.
#pragma once

#include <string>

struct RegTextosRegistro {
  std::string textos[9];
};
