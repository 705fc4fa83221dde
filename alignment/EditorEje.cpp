// The alignment editor: fields, confirmation with its checks, re-chaining, deletion,
// splitting, reading and saving of the alignment file.
#include "alignment/EditorEje.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "alignment/Clotoide.h"
#include "alignment/ElementoEje.h"
#include "alignment/FicheroEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// A clothoid typed after a straight must have the length A² / R within this, metres.
constexpr double TOL_LONGITUD_CLOTOIDE = 0.001;
// Radii and lengths closer than this are the same, metres.
constexpr double TOL_CORTE = 0.0001;

// Two numbers that differ only by the rounding of their texts are the same value.
bool DifierenValores(double a, double b) {
  return std::fabs(a - b) > 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

double LeerValor(const char* texto) {
  return std::strtod(texto != nullptr ? texto : "", nullptr);
}

// An element's length: a finite number above 0, so that the chainages run forward and
// every reader takes the file.
bool LongitudValida(double longitud) {
  return std::isfinite(longitud) && longitud > 0.0;
}

bool DifiereTexto(const char* texto, const char* mostrado) {
  return DifierenValores(LeerValor(texto), LeerValor(mostrado));
}

double NormalizarAzimut(double azimut) {
  while (azimut < 0.0) azimut += 400.0;
  while (azimut >= 400.0) azimut -= 400.0;
  return azimut;
}

}  // namespace

CEditorEje::CEditorEje()
    : modificado(false), eje(nullptr), actual{}, indice(0), texto{}, ejeIncompleto(false) {}

CEditorEje::~CEditorEje() = default;

// ---- Texts ---------------------------------------------------------------------------

const char* CEditorEje::Formatear(const char* formato, double valor) {
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

const char* CEditorEje::TextoPk() {
  return Formatear("%0.3lf", actual.pk);
}
const char* CEditorEje::TextoX() {
  return Formatear("%0.3lf", actual.x);
}
const char* CEditorEje::TextoY() {
  return Formatear("%0.3lf", actual.y);
}
const char* CEditorEje::TextoAzimut() {
  return Formatear("%0.6lf", actual.azimut);
}
const char* CEditorEje::TextoParametro() {
  return Formatear("%0.3lf", actual.parametro);
}
const char* CEditorEje::TextoRadio() {
  return Formatear("%0.3lf", actual.radio);
}
const char* CEditorEje::TextoLongitud() {
  return Formatear("%0.3lf", actual.longitud);
}

void CEditorEje::FormatearAzimutMostrado(double gons, char* destino, int tam) {
  // What the view receives is the gons text; the screen converts that.
  char enGons[TAM_TEXTO_CAMPO_EJE];
  std::snprintf(enGons, sizeof enGons, "%0.6lf", gons);
  std::snprintf(destino, static_cast<size_t>(tam), "%0.6lf",
                ConvertirAnguloDesdeGon(g_UnidadAngular, LeerValor(enGons)));
}

const char* CEditorEje::TextoTipoElemento(int tipo) {
  static char nombre[TAM_BUFFER_MENSAJE];
  const char* origen = "";
  if (tipo == TIPO_REGISTRO_RECTA) origen = ObtenerMensaje(0, 9, 72);
  if (tipo == TIPO_REGISTRO_ARCO) origen = ObtenerMensaje(0, 9, 73);
  if (tipo == TIPO_REGISTRO_CLOTOIDE) origen = ObtenerMensaje(0, 9, 74);
  std::snprintf(nombre, sizeof nombre, "%s", origen);
  return nombre;
}

int CEditorEje::DeducirTipo(RegElementoEjeEdicion* registro) {
  DeducirTipoElementoEje(registro);
  return registro->tipo;
}

int CEditorEje::OcultarTipo(const char* nombre) {
  MostrarTipo(0, nombre);
  return 1;
}

// ---- The alignment and the element edited -----------------------------------------------

int CEditorEje::UltimoIndice() const {
  return eje != nullptr ? eje->ObtenerNumElementos() - 1 : -1;
}

void CEditorEje::AsignarEje(CEje* nuevo) {
  eje = nuevo;
  indice = 0;
  if (eje != nullptr && eje->ObtenerNumElementos() == 0) {
    actual.Limpiar();
    AnadirActual();
  }
}

void CEditorEje::Seleccionar(int i) {
  if (eje == nullptr || i < 0 || i > UltimoIndice()) return;
  indice = i;
  actual = *eje->ObtenerElemento(i);
  modificado = false;
  MostrarElemento(i);
}

void CEditorEje::AnadirActual() {
  if (eje == nullptr) return;
  if (eje->ObtenerNumElementos() == 0 || EsUltimo()) {
    eje->Anadir(actual);
  } else {
    *eje->ObtenerElemento(indice) = actual;
  }
  LimpiarCampos();
  Seleccionar(UltimoIndice());
}

void CEditorEje::RestaurarActual() {
  if (eje == nullptr || indice < 0 || indice > UltimoIndice()) return;
  actual = *eje->ObtenerElemento(indice);
  MostrarElemento(indice);
}

// ---- Fields ----------------------------------------------------------------------------

int CEditorEje::MascaraCampos(int i) const {
  if (i < 1 || eje == nullptr || i - 1 > UltimoIndice()) return MASCARA_TODOS;
  switch (eje->ObtenerElemento(i - 1)->tipo) {
    case TIPO_REGISTRO_RECTA:
      return MASCARA_TRAS_RECTA;
    case TIPO_REGISTRO_ARCO:
    case TIPO_REGISTRO_CLOTOIDE:
      return MASCARA_TRAS_CURVA;
    default:
      return 0;
  }
}

void CEditorEje::HabilitarCampos(int mascara) {
  MostrarLongitud((mascara & CAMPO_LONGITUD) ? 1 : 0, TextoLongitud());
  MostrarRadio((mascara & CAMPO_RADIO) ? 1 : 0, TextoRadio());
  MostrarParametro((mascara & CAMPO_PARAMETRO) ? 1 : 0, TextoParametro());
  MostrarAzimut((mascara & CAMPO_AZIMUT) ? 1 : 0, TextoAzimut());
  MostrarY((mascara & CAMPO_Y) ? 1 : 0, TextoY());
  MostrarX((mascara & CAMPO_X) ? 1 : 0, TextoX());
  MostrarPk((mascara & CAMPO_PK) ? 1 : 0, TextoPk());
}

void CEditorEje::TomarValor(const char* nuevo, const char* mostrado, double* campo) {
  if (!DifiereTexto(nuevo, mostrado)) return;
  *campo = LeerValor(nuevo);
  modificado = true;
}

int CEditorEje::CambiarPk(const char* nuevo) {
  TomarValor(nuevo, TextoPk(), &actual.pk);
  const bool tipoConocido =
      actual.tipo >= TIPO_REGISTRO_RECTA && actual.tipo <= TIPO_REGISTRO_CLOTOIDE;
  MostrarX(indice == 0 || !tipoConocido ? 1 : 0, TextoX());
  return 1;
}

int CEditorEje::CambiarX(const char* nuevo) {
  TomarValor(nuevo, TextoX(), &actual.x);
  MostrarY(Activo(CAMPO_Y), TextoY());
  return 1;
}

int CEditorEje::CambiarY(const char* nuevo) {
  TomarValor(nuevo, TextoY(), &actual.y);
  MostrarAzimut(Activo(CAMPO_AZIMUT), TextoAzimut());
  return 1;
}

int CEditorEje::CambiarAzimut(const char* nuevo) {
  if (DifiereTexto(nuevo, TextoAzimut())) {
    const double valor = LeerValor(nuevo);
    if (valor < 0.0 || valor >= 400.0) {
      MostrarError(ObtenerMensaje(0, 9, 65));
      return 0;
    }
    actual.azimut = valor;
    modificado = true;
  }
  MostrarParametro(Activo(CAMPO_PARAMETRO), TextoParametro());
  return 1;
}

int CEditorEje::CambiarAzimutMostrado(const char* nuevo) {
  char mostrado[TAM_TEXTO_CAMPO_EJE];
  FormatearAzimutMostrado(actual.azimut, mostrado, sizeof mostrado);
  const double valor = LeerValor(nuevo);
  if (!DifierenValores(valor, LeerValor(mostrado))) return 1;
  char enGons[TAM_TEXTO_CAMPO_EJE];
  std::snprintf(enGons, sizeof enGons, "%.10f", ConvertirAnguloAGon(g_UnidadAngular, valor));
  return CambiarAzimut(enGons);
}

int CEditorEje::CambiarParametro(const char* nuevo) {
  const double a = LeerValor(nuevo);
  // Negative, not a number, or so large that the length A^2/R it gives overflows (such a
  // text is no value the field could show, so it is checked before the comparison).
  if (!(a >= 0.0) || !std::isfinite(a * a)) {
    MostrarError("ERROR: Parámetro del eje inválido");
    MostrarError(ObtenerMensaje(0, 9, 66));
    return 0;
  }
  if (DifiereTexto(nuevo, TextoParametro())) {
    if (a > 0.0 && actual.radio != 0.0) {
      actual.longitud = std::fabs(a * a / actual.radio);
      MostrarLongitud(Activo(CAMPO_LONGITUD), TextoLongitud());
    }
    actual.parametro = a;
    modificado = true;
  }
  MostrarRadio(Activo(CAMPO_RADIO), TextoRadio());
  return 1;
}

int CEditorEje::CambiarRadio(const char* nuevo) {
  const double a = actual.parametro;
  const RegElementoEjeEdicion* anterior = indice > 0 ? eje->ObtenerElemento(indice - 1) : nullptr;
  if (DifiereTexto(nuevo, TextoRadio())) {
    double r = LeerValor(nuevo);
    if (a > 0.0) {
      if (r == 0.0 && anterior != nullptr && anterior->radio != 0.0) r = anterior->radio;
      if (r != 0.0) actual.longitud = std::fabs(a * a / r);
    }
    actual.radio = r;
    modificado = true;
  }
  if (a != 0.0 && actual.radio == 0.0) {
    // A clothoid ending on a straight: only after an arc, whose radius gives its length.
    if (anterior == nullptr || anterior->tipo != TIPO_REGISTRO_ARCO) {
      MostrarError(ObtenerMensaje(0, 9, 67));
      return 0;
    }
    if (anterior->radio != 0.0) actual.longitud = std::fabs(a * a / anterior->radio);
    modificado = true;
  }
  MostrarLongitud(Activo(CAMPO_LONGITUD), TextoLongitud());
  return 1;
}

// ---- Confirmation ----------------------------------------------------------------------

bool CEditorEje::ClotoideTrasRectaNoCuadra(const RegElementoEjeEdicion& registro) const {
  if (indice < 1 || registro.tipo != TIPO_REGISTRO_CLOTOIDE) return false;
  if (eje->ObtenerElemento(indice - 1)->tipo != TIPO_REGISTRO_RECTA) return false;
  const double a = registro.parametro;
  const double r = registro.radio;
  if (a == 0.0 || r == 0.0) return false;
  return std::fabs(a * a / std::fabs(r) - registro.longitud) >= TOL_LONGITUD_CLOTOIDE;
}

int CEditorEje::ConfirmarLongitud(const char* nuevo) {
  if (eje == nullptr) return 0;
  if (DifiereTexto(nuevo, TextoLongitud())) modificado = true;
  actual.longitud = LeerValor(nuevo);
  const int resultado = EsUltimo() ? ConfirmarNuevo() : ConfirmarExistente();
  if (!resultado) return 0;
  // The fields of the element now current follow the kind just confirmed.
  const int tipo = eje->ObtenerElemento(resultado - 1)->tipo;
  int mascara = 0;
  if (tipo == TIPO_REGISTRO_RECTA) mascara = MASCARA_TRAS_RECTA;
  if (tipo == TIPO_REGISTRO_ARCO || tipo == TIPO_REGISTRO_CLOTOIDE) mascara = MASCARA_TRAS_CURVA;
  HabilitarCampos(mascara);
  if (tipo != TIPO_REGISTRO_RECTA) {
    MostrarParametro((mascara & CAMPO_PARAMETRO) ? 1 : 0, TextoParametro());
  } else {
    MostrarAzimut((mascara & CAMPO_AZIMUT) ? 1 : 0, TextoAzimut());
  }
  Refrescar();
  return 1;
}

int CEditorEje::ConfirmarNuevo() {
  DeducirTipo(&actual);
  if (ClotoideTrasRectaNoCuadra(actual)) {
    MostrarError(ObtenerMensaje(0, 9, 68));
    return 0;
  }
  if (!LongitudValida(actual.longitud)) {
    MostrarError(ObtenerMensaje(0, 9, 69));
    return 0;
  }
  if (actual.tipo == TIPO_REGISTRO_ARCO && actual.longitud > std::fabs(actual.radio) * PI) {
    MostrarError(ObtenerMensaje(0, 9, 70));
    return 0;
  }
  const int confirmado = indice;
  RegElementoEjeEdicion* registro = eje->ObtenerElemento(confirmado);
  const RegElementoEjeEdicion antes = *registro;
  *registro = actual;
  std::unique_ptr<CElementoEje> elemento(CrearElementoEncadenado(eje, confirmado));
  if (!elemento) {
    *registro = antes;
    return 0;
  }
  MostrarTipo(1, TextoTipoElemento(actual.tipo));

  RegElementoEjeEdicion siguiente;
  siguiente.Limpiar();
  siguiente.pk = actual.pk + actual.longitud;
  RegPunto3D fin;
  elemento->ObtenerPuntoFinal(&fin);
  siguiente.x = fin.X;
  siguiente.y = fin.Y;
  siguiente.z = fin.Z;
  siguiente.azimut = NormalizarAzimut(elemento->AzimutFinal());
  // A clothoid cut short of the straight ends on the radius it has reached there.
  double radioCorte = 0.0;
  if (elemento->ObtenerTipo() == TIPO_ELEMENTO_CLOTOIDE && actual.radio == 0.0) {
    radioCorte = static_cast<CClotoide*>(elemento.get())->ObtenerRadioFinal();
    if (std::fabs(radioCorte) >= 9e9) radioCorte = 0.0;
  }
  elemento.reset();

  // The kind of the next element from the last two.
  const RegElementoEjeEdicion& p = actual;
  const RegElementoEjeEdicion* q = confirmado > 0 ? eje->ObtenerElemento(confirmado - 1) : nullptr;
  siguiente.tipo = TIPO_REGISTRO_RECTA;
  if (p.tipo == TIPO_REGISTRO_CLOTOIDE &&
      (q == nullptr || q->tipo == TIPO_REGISTRO_RECTA || q->tipo == TIPO_REGISTRO_ARCO)) {
    siguiente.tipo = TIPO_REGISTRO_ARCO;
    siguiente.radio = p.radio != 0.0 ? p.radio : radioCorte;
  } else if (q != nullptr && q->tipo == TIPO_REGISTRO_CLOTOIDE && p.tipo == TIPO_REGISTRO_ARCO) {
    siguiente.tipo = TIPO_REGISTRO_CLOTOIDE;
  }

  actual = siguiente;
  AnadirActual();  // the confirmed record is the last: the next one is appended
  HabilitarCampos(MASCARA_TODOS);
  return confirmado + 1;
}

int CEditorEje::ConfirmarExistente() {
  if (!LongitudValida(actual.longitud)) {
    MostrarError(ObtenerMensaje(0, 9, 69));
    return 0;
  }
  if (modificado) {
    DeducirTipo(&actual);
    MostrarTipo(1, TextoTipoElemento(actual.tipo));
    if (ClotoideTrasRectaNoCuadra(actual)) {
      MostrarError(ObtenerMensaje(0, 9, 71));
      MostrarElemento(indice);
      return 0;
    }
    RecalcularDesde(eje, indice, &actual);
    MostrarElemento(indice);
  }
  return indice + 1;
}

// ---- Deletion, splitting, saving ----------------------------------------------------------

void CEditorEje::EliminarElemento(int i) {
  if (eje == nullptr || i < 0 || i > UltimoIndice()) {
    MostrarError(ObtenerMensaje(0, 9, 101));
    return;
  }
  if (!MostrarPregunta(ObtenerMensaje(0, 4, 127))) return;
  RecalcularDesde(eje, i, nullptr);
  if (i == eje->ObtenerNumElementos()) --i;
  if (i >= 0) {
    MostrarElemento(i);
    Seleccionar(i);
  }
}

void CEditorEje::DividirElemento(int i) {
  if (eje == nullptr || i < 1 || i > UltimoIndice()) return;
  const double pk = (eje->ObtenerElemento(i - 1)->pk + eje->ObtenerElemento(i)->pk) / 2.0;
  if (!eje->PartirEnPk(pk)) return;
  ElementoDividido(i);
  for (int k = i - 1; k <= UltimoIndice(); ++k) {
    Seleccionar(k);
    MostrarElemento(k);
  }
}

int CEditorEje::GuardarEje(const char* fichero) {
  if (eje == nullptr) return 0;
  if (!MostrarPregunta(ObtenerMensaje(0, 9, 102))) return 0;
  // What followed an unreadable line of the file would be lost: asked apart.
  if (ejeIncompleto && !MostrarPregunta(ObtenerMensaje(0, 9, 104))) return 0;
  CVectorBloques<RegElementoEje> registros(128);
  for (int i = 0; i < eje->ObtenerNumElementos(); ++i) {
    RegElementoEje r;
    ConvertirElementoEdicionAEje(eje->ObtenerElemento(i), &r);
    registros.Anadir(r);
  }
  if (!EscribirFicheroEje(fichero, &registros)) {
    MostrarError(ObtenerMensaje(0, 9, 105));
    return 0;
  }
  ejeIncompleto = false;
  return 1;
}

// ---- The alignment as geometry ----------------------------------------------------------

CElementoEje* CrearElementoEncadenado(CEje* eje, int k) {
  const RegElementoEjeEdicion registro = *eje->ObtenerElemento(k);
  const double radioInicial = eje->RadioInicialElemento(k);
  CElementoEje* elemento = CrearElementoEje(registro, radioInicial);
  if (elemento == nullptr) return nullptr;
  if (elemento->ObtenerTipo() == TIPO_ELEMENTO_CLOTOIDE && registro.radio == 0.0 &&
      std::fabs(radioInicial) > TOL_CORTE &&
      elemento->ObtenerLongitud() > registro.longitud + TOL_CORTE) {
    // Made from its radii the clothoid runs on to the straight; the record asks for less.
    static_cast<CClotoide*>(elemento)->FijarLongitudPorRadio(registro.longitud);
  }
  return elemento;
}

void RecalcularDesde(CEje* eje, int i, const RegElementoEjeEdicion* nuevo) {
  if (eje == nullptr || i < 0 || i >= eje->ObtenerNumElementos()) return;
  int desde = i;
  if (nuevo != nullptr) {
    *eje->ObtenerElemento(i) = *nuevo;
  } else {
    eje->EliminarElementos(i, 1);
    // A clothoid that ended on a straight loses the curve it left when that went.
    while (i < eje->ObtenerNumElementos()) {
      const RegElementoEjeEdicion* r = eje->ObtenerElemento(i);
      const bool huerfana = r->tipo == TIPO_REGISTRO_CLOTOIDE && r->radio == 0.0 &&
                            (i == 0 || eje->ObtenerElemento(i - 1)->radio == 0.0);
      if (!huerfana) break;
      eje->EliminarElementos(i, 1);
    }
    desde = i > 0 ? i - 1 : 0;
  }
  for (int k = desde; k + 1 < eje->ObtenerNumElementos(); ++k) {
    std::unique_ptr<CElementoEje> elemento(CrearElementoEncadenado(eje, k));
    if (!elemento) return;
    RegPunto3D fin;
    elemento->ObtenerPuntoFinal(&fin);
    const RegElementoEjeEdicion* r = eje->ObtenerElemento(k);
    RegElementoEjeEdicion* s = eje->ObtenerElemento(k + 1);
    s->pk = r->pk + r->longitud;
    s->x = fin.X;
    s->y = fin.Y;
    s->z = fin.Z;
    s->azimut = NormalizarAzimut(elemento->AzimutFinal());
  }
}

int CargarEjeEdicion(const char* fichero, CEje* eje, int* lineaErronea) {
  *lineaErronea = 0;
  CVectorBloques<RegElementoEje> registros(128);
  int completo = LeerRegistrosEjeEnVector(&registros, fichero, lineaErronea);
  // A file that is not there is an alignment still to be made.
  if (!completo && *lineaErronea == 0 && !ExisteFichero(fichero)) completo = 1;
  for (int i = 0; i < registros.ObtenerNumElementos(); ++i) {
    RegElementoEjeEdicion r;
    ConvertirElementoEjeAEdicion(&r, registros.ObtenerElemento(i));
    DeducirTipoElementoEje(&r);
    eje->Anadir(r);
  }
  for (int i = 0; i + 1 < eje->ObtenerNumElementos(); ++i) {
    eje->ObtenerElemento(i)->longitud =
        eje->ObtenerElemento(i + 1)->pk - eje->ObtenerElemento(i)->pk;
  }
  return completo;
}
