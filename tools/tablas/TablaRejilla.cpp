#include "tools/tablas/TablaRejilla.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "project/BaseCodigos.h"

void CTablaRejilla::ComponerListaCodigos(const CVectorBloques<RegCodigo>& codigos) {
  std::string texto;
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    texto += codigos.ConsultarElementoExistente(i)->codigo;
    texto += ';';
  }
  LiberarOpciones();
  char* copia = new (std::nothrow) char[texto.size() + 1];
  if (!copia) return;  // no room: the column offers no options, codes are typed
  std::memcpy(copia, texto.c_str(), texto.size() + 1);
  textoOpciones = copia;
  opcionesPropias = 1;
}

std::string ComponerTextoCampos(const CVectorBloques<RegColumnaRejilla>& columnas) {
  std::string texto;
  for (int i = 0; i < columnas.ObtenerNumElementos(); ++i) {
    const RegColumnaRejilla* c = columnas.ConsultarElementoExistente(i);
    texto += c->nombre;
    texto += ';';
    for (int valor : {c->tipoCelda, c->tipoValor, c->decimales, c->editable, c->admiteVacio,
                      c->admiteRepetidos, c->textoLibre}) {
      texto += std::to_string(valor);
      texto += ';';
    }
  }
  return texto;
}

bool LeerEstadoTeclado(int* estado) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return false;
  *estado = configuracion.tecladoAlFoco;
  return true;
}

bool FijarEstadoTeclado(CRejillaDll* rejilla) {
  int estado = 0;
  if (!LeerEstadoTeclado(&estado)) return false;
  rejilla->SetEstadoTeclado(estado);
  return true;
}

void EnviarCampos(CRejillaDll* rejilla, const CVectorBloques<RegColumnaRejilla>& columnas) {
  rejilla->Campos(ComponerTextoCampos(columnas).c_str());
}

void EnviarCeldas(CRejillaDll* rejilla, int filas, int columnas, const TextosFila& textos,
                  const TextosFila& fuentes) {
  std::vector<std::string> celdas(static_cast<std::size_t>(columnas));
  std::vector<std::string> tipos(static_cast<std::size_t>(columnas));
  for (int i = 0; i < filas; ++i) {
    for (std::string& c : celdas) c.clear();
    for (std::string& f : tipos) f.clear();
    textos(i, celdas.data());
    if (fuentes) fuentes(i, tipos.data());
    for (int j = 0; j < columnas; ++j)
      rejilla->RellenarGrid(i + 1, j, celdas[j].c_str(), tipos[j].c_str());
  }
}

bool CopiarTextoCelda(CRejillaDll* rejilla, int fila, int columna, char* campo, std::size_t tamano,
                      const char* texto) {
  if (CopiarTextoEnCampo(campo, tamano, texto)) return true;
  rejilla->ActualizarCelda(fila + 1, columna, campo, "");
  return false;
}

bool AjustarTextoALinea(CRejillaDll* rejilla, int fila, int columna, char* campo,
                        const std::function<std::size_t()>& largoLinea) {
  const std::size_t largo = largoLinea();
  if (largo <= MAX_LINEA_TABLA) return true;
  const std::size_t sobra = largo - MAX_LINEA_TABLA;
  const std::size_t texto = std::strlen(campo);
  CortarTextoUtf8(campo, texto > sobra ? texto - sobra : 0);
  rejilla->ActualizarCelda(fila + 1, columna, campo, "");
  return false;
}

std::string TextoNumero(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

void AvisarValorNoValido(const char* valor, const char* columna) {
  // The catalogue's text is a format only when it asks for exactly the two texts.
  const char* formato = ObtenerMensaje(0, 9, 151);
  char texto[TAM_LINEA_FORMATEADA];
  if (FormatoCatalogoValido(formato, "ss"))
    std::snprintf(texto, sizeof texto, formato, valor ? valor : "", columna ? columna : "");
  else
    std::snprintf(texto, sizeof texto, "%s : %s", columna ? columna : "", valor ? valor : "");
  MostrarAviso(texto);
}

void AvisarFalloGrabacion(const char* fichero) {
  const char* ruta = fichero ? fichero : "";
  const char* barra = std::strrchr(ruta, '\\');
  const std::string texto =
      std::string(ObtenerMensaje(0, 5, 108)) + " : " + (barra ? barra + 1 : ruta);
  MostrarMensajeError(texto.c_str());
}
