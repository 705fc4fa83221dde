#include "core/ListaRealesUnicos.h"

int CListaRealesUnicos::Buscar(double valor) const {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (*ConsultarElementoExistente(i) == valor) return i;
  }
  return -1;
}

int CListaRealesUnicos::AnadirSiNoExiste(double valor) {
  if (Buscar(valor) >= 0) return 0;
  return Anadir(valor) >= 0 ? 1 : 0;
}
