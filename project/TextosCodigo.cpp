#include "project/TextosCodigo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Configuracion.h"
#include "core/Textos.h"
#include "project/CodigosPunto.h"

namespace {

// The first piece of texto cut at any character of separadores, empty pieces skipped
// (strtok's rule): texto unchanged when it holds no piece.
void PrimeraPieza(char* texto, const char* separadores) {
  const size_t inicio = std::strspn(texto, separadores);
  if (!texto[inicio]) return;
  const size_t largo = std::strcspn(texto + inicio, separadores);
  std::memmove(texto, texto + inicio, largo);
  texto[largo] = '\0';
}

}  // namespace

void SepararCodigos(const char* texto, CVectorBloques<RegTextoCodigo>* lista) {
  lista->Vaciar();
  if (!texto) return;
  const std::string copia(texto, strnlen(texto, TAM_TEXTO_CODIGO - 1));
  size_t i = 0;
  while (i < copia.size()) {
    const size_t fin = copia.find_first_of(",\r\n", i);
    const size_t hasta = fin == std::string::npos ? copia.size() : fin;
    if (hasta > i) {
      RegTextoCodigo codigo{};
      std::memcpy(codigo.texto, copia.data() + i, hasta - i);
      lista->Anadir(codigo);
    }
    i = hasta + 1;
  }
}

int ValidarCaracteresCodigo(const char* codigo) {
  return std::strpbrk(codigo, "\\:?|\t\r\n") == nullptr;
}

int LeerPrefijoCodigo(char* prefijo) {
  prefijo[0] = '\0';
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  CopiarTextoAcotado(prefijo, TAM_TEXTO_CODIGO, configuracion.sufijoCodigo);
  return 1;
}

void QuitarPrefijoCodigo(char* codigo, const char* prefijo) {
  if (!prefijo[0]) return;
  const std::string separadores = std::string(",\t\r\n") + prefijo;
  PrimeraPieza(codigo, separadores.c_str());
}

void AnadirPrefijoCodigo(char* codigo, const char* prefijo) {
  if (!prefijo[0]) return;
  const std::string resultado = std::string(prefijo) + codigo;
  CopiarTextoAcotado(codigo, TAM_TEXTO_CODIGO, resultado.c_str());
}

void QuitarPrefijoCodigo(char* codigo) {
  char prefijo[TAM_TEXTO_CODIGO];
  if (LeerPrefijoCodigo(prefijo)) QuitarPrefijoCodigo(codigo, prefijo);
}

void AnadirPrefijoCodigo(char* codigo) {
  char prefijo[TAM_TEXTO_CODIGO];
  if (LeerPrefijoCodigo(prefijo)) AnadirPrefijoCodigo(codigo, prefijo);
}

void PrimerCodigo(char* texto) { PrimeraPieza(texto, ",\r\n"); }

void PrimerCodigoSinSufijo(char* texto) {
  PrimerCodigo(texto);
  QuitarSufijoLinea(texto);
}

void PrimerTokenCodigo(char* codigo) { PrimeraPieza(codigo, " "); }
