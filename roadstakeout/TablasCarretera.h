// The project's road tables as the road stake-out screens read them whole: the count of
// records, count + 1 records reserved, the records read.
#pragma once

#include <vector>

#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"

// Each 1 with the table (the exact number of records); 0 when the file cannot be counted,
// the table reserved or the records read (the table is then empty).
int LeerTablaEje(std::vector<RegElementoEje>* tabla, const char* ruta);
int LeerTablaRasante(std::vector<RegVerticeRasante>* tabla, const char* ruta);
int LeerTablaPeraltes(std::vector<RegPeralte>* tabla, const char* ruta);
