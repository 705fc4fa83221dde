/*
 * Reads, normalises and refills one combo box that holds a comma-separated list of codes.
 */
#include "setup/pantallas/ControlCodigosPlano.h"

#include <string>

#include "project/CodigosPunto.h"
#include "project/RegistrosPuntos.h"

CString CControlCodigosPlano::NormalizarTexto() {
  char leido[sizeof(RegPunto::codigo)] = "";
  GetWindowText(combo_, leido, sizeof leido);
  std::string normalizado;
  const std::string todo = leido;
  // Cuts at each comma and drops the empty pieces: "A,,B" gives "A", "" and "B", joined as "A,B".
  // At the last piece fin is the text's length, so inicio passes it and the loop ends.
  std::size_t inicio = 0;
  while (inicio <= todo.size()) {
    std::size_t fin = todo.find(',', inicio);
    if (fin == std::string::npos) fin = todo.size();
    char parte[sizeof(RegPunto::codigo)];
    std::snprintf(parte, sizeof parte, "%s", todo.substr(inicio, fin - inicio).c_str());
    RecortarCodigo(parte);
    if (parte[0]) {
      if (!normalizado.empty()) normalizado += ",";
      normalizado += parte;
    }
    inicio = fin + 1;
  }
  return CString(normalizado.c_str());
}

int CControlCodigosPlano::ObtenerCodigos(char* codigo) {
  return ValidarCodigoIntroducido(codigo);
}

void CControlCodigosPlano::RellenarCodigos(const char* codigo) {
  if (codigo && *codigo) {
    const LRESULT hallado = SendMessage(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(codigo));
    // The earlier copy goes before the insertion at index 0, so a reused code moves to the top
    // instead of appearing twice.
    if (hallado != CB_ERR) SendMessage(combo_, CB_DELETESTRING, static_cast<WPARAM>(hallado), 0);
    SendMessage(combo_, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(codigo));
  }
  SetWindowText(combo_, codigo ? codigo : "");
}
