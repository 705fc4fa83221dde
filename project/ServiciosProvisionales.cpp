/*
 * Cuts a code text into parts on a local copy, because strtok_r writes into the text it splits; a
 * null text gives no parts.
 */
#include "project/ServiciosProvisionales.h"

#include <cstdio>
#include <cstring>

namespace provisional {

void SepararCodigos(const char* texto, std::vector<std::string>* partes) {
  partes->clear();
  char copia[256];
  std::snprintf(copia, sizeof copia, "%s", texto ? texto : "");
  char* resto = nullptr;
  for (char* parte = strtok_r(copia, ",\r\n", &resto); parte;
       parte = strtok_r(nullptr, ",\r\n", &resto))
    partes->push_back(parte);
}

}  // namespace provisional
