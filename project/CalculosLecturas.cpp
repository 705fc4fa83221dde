#include "project/CalculosLecturas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"

namespace {

// A zero horizontal component is taken as this, so that the arc tangent is defined.
constexpr double COMPONENTE_MINIMA = 0.00001;

// The points read from the station's set-ups, in list order: every P record after an S
// record with the station's name, up to the next S record. A reading that gives no point
// (angles only, a vertical sight) is skipped: the point of its name stays as it is.
void CalcularPuntosLista(const RegBase* estacion, CVectorBloques<RegLectura>* lista,
                         std::vector<RegPunto>* puntos) {
  const RegPunto3D coordenadas = {estacion->x, estacion->y, estacion->z};
  const RegLectura* actual = nullptr;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_ESTACION) {
      actual = TextosIguales(l->nombre, estacion->nombre) ? l : nullptr;
      continue;
    }
    if (!actual || l->tipo != TIPO_LECTURA_PUNTO) continue;
    RegPunto3D p{};
    if (RadiarLectura(&p, l->distancia, l->hz, l->v, coordenadas, actual->hz, l->alturaPrisma,
                      actual->v, estacion->factorEscala) != RADIACION_CORRECTA)
      continue;
    RegPunto punto{};
    std::snprintf(punto.nombre, sizeof punto.nombre, "%s", l->nombre);
    std::snprintf(punto.codigo, sizeof punto.codigo, "%s", l->codigo);
    punto.x = p.X;
    punto.y = p.Y;
    punto.z = p.Z;
    puntos->push_back(punto);
  }
}

// The name of the point on a record line of a points file, or false when the line is
// not a point.
bool NombrePuntoDeLinea(const std::string& linea, ParserPunto parser, std::string* nombre) {
  char copia[TAM_LINEA_REGISTRO];
  std::snprintf(copia, sizeof copia, "%s", linea.c_str());
  RegPunto punto{};
  if (!EsLineaPunto(parser, copia, &punto)) return false;
  *nombre = punto.nombre;
  return true;
}

// For each new point in order: the last point of its name gives way and the new point
// goes last. Points are found on the record lines of the file, the same lines that the
// record-file access counts, so the right line goes whatever other lines the file holds;
// every other line is kept as it was. One atomic rewrite: 0 leaves the file as it was.
int SustituirPuntosEnFichero(const char* fichero, const std::vector<RegPunto>& nuevos) {
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) return 0;
  std::vector<std::string> lineas;
  platform::LineReader lector(f);
  char linea[TAM_LINEA_REGISTRO];
  while (lector.ReadLine(linea, sizeof linea)) lineas.push_back(linea);
  std::fclose(f);
  if (!lineas.empty() && lineas.back().back() != '\n') lineas.back() += '\n';

  const ParserPunto parser = ParserPuntosDeFichero(fichero);

  char texto[TAM_LINEA_FORMATEADA];
  for (const RegPunto& nuevo : nuevos) {
    std::string nombre;
    for (size_t k = lineas.size(); k-- > 0;) {
      if (NombrePuntoDeLinea(lineas[k], parser, &nombre) &&
          TextosIguales(nombre.c_str(), nuevo.nombre)) {
        lineas.erase(lineas.begin() + static_cast<long>(k));
        break;
      }
    }
    FormatearPuntoEnFichero(texto, &nuevo, fichero);
    if (!ComprobarLargoRegistro(texto)) return 0;
    lineas.push_back(texto);
  }
  std::string contenido;
  for (const std::string& l : lineas) contenido += l;
  return platform::ReplaceFileContents(fichero, contenido);
}

}  // namespace

int EsLecturaSegundoCirculo(const RegLectura* lectura) {
  return lectura->v > 205.0 && lectura->v < 295.0 ? 1 : 0;
}

RegLectura LecturaPrimeraCara(const RegLectura& lectura) {
  RegLectura l = lectura;
  if (l.tipo == TIPO_LECTURA_REFERENCIA || l.tipo == TIPO_LECTURA_PUNTO)
    ReducirPrimeraCara(lectura.hz, lectura.v, &l.hz, &l.v);
  return l;
}

double PromediarHzDosCirculos(double hz1, double hz2) {
  const double d = DiferenciaAngularReducida(hz1 - (hz2 + 200.0)) / 2.0;
  return NormalizarAngulo(hz1 - d);
}

void PromediarDosCirculos(const RegLectura* c1, const RegLectura* c2, RegLectura* resultado) {
  RegLectura r = *c1;
  r.hz = PromediarHzDosCirculos(c1->hz, c2->hz);
  const double z1 = CalcularDesnivelLectura(c1, c1->alturaInstrumento, 0.0);
  const double z2 = CalcularDesnivelLectura(c2, c2->alturaInstrumento, 0.0);
  r.distancia = (c1->distancia + c2->distancia) / 2.0;
  double z = Signo(z1) * (std::fabs(z1) + std::fabs(z2)) / 2.0;
  double prisma = c1->alturaPrisma;
  r.alturaPrisma = (c1->alturaPrisma + c2->alturaPrisma) / 2.0;
  // A face read without a distance has neither a distance nor a height difference to
  // average: the pair is the face that has them, with its own target height (a face-2
  // height difference comes with the opposite sign).
  if ((c1->distancia > 0.0) != (c2->distancia > 0.0)) {
    const RegLectura* medida = c1->distancia > 0.0 ? c1 : c2;
    const double propio = medida == c1 ? z1 : z2;
    r.distancia = medida->distancia;
    z = medida->v > 200.0 ? -propio : propio;
    prisma = r.alturaPrisma = medida->alturaPrisma;
  }
  const double desnivelVisual = z - c1->alturaInstrumento + prisma;
  r.v = CenitalDeComponentes(r.distancia, desnivelVisual);
  *resultado = r;
}

double CalcularDesnivelLectura(const RegLectura* lectura, double alturaInstrumento,
                               double correccion) {
  if (lectura->tipo != TIPO_LECTURA_REFERENCIA && lectura->tipo != TIPO_LECTURA_PUNTO) return 0.0;
  const double d = lectura->distancia;
  const double v = lectura->v;
  const double k = correccion != 0.0 ? CorreccionCurvaturaRefraccion(d, v) : 0.0;
  const double u = v > 0.0 ? d / std::tan(v * RADIAN_POR_GON) : 0.0;
  const double t = v < 200.0 ? u + k : u - k;
  if (v <= 200.0) return alturaInstrumento + t - lectura->alturaPrisma;
  return -((alturaInstrumento - t) - lectura->alturaPrisma);
}

double AnguloDeComponentes(double a, double c) {
  if (c == 0.0) c = COMPONENTE_MINIMA;
  double t = std::atan(a / c);
  // Into the quadrant of (a, c); a vector straight along -c is 200 gons, not 0.
  if (a >= 0.0 && c < 0.0)
    t += std::numbers::pi;
  else if (a < 0.0 && c > 0.0)
    t += 2.0 * std::numbers::pi;
  else if (a < 0.0 && c < 0.0)
    t += std::numbers::pi;
  return t * 200.0 / std::numbers::pi;
}

double CenitalDeComponentes(double distancia, double desnivel) {
  return AnguloDeComponentes(distancia, desnivel);
}

double HzDiferenciaCirculos(const RegLectura* c1, double hz2, double correccion) {
  const double u = NormalizarAngulo(c1->hz + correccion);
  const double t = NormalizarAngulo(hz2 + correccion + 200.0);
  return NormalizarAngulo(correccion + NormalizarAngulo(u - t));
}

void ReducirDistanciaEscala(double desnivel, double factorEscala, double* distancia) {
  const double inclinada = std::sqrt(*distancia * *distancia + desnivel * desnivel) * factorEscala;
  *distancia = std::sqrt(inclinada * inclinada - desnivel * desnivel);
}

void CalcularPuntoDosCirculos(const RegBase* estacion, double distancia, double desnivel,
                              const RegLectura* registroEstacion, const RegLectura* c1,
                              const RegLectura*, RegPunto3D* punto) {
  ReducirDistanciaEscala(desnivel, estacion->factorEscala, &distancia);
  const double azimut = NormalizarAngulo(c1->hz + registroEstacion->v) * RADIAN_POR_GON;
  punto->X = estacion->x + distancia * std::sin(azimut);
  punto->Y = estacion->y + distancia * std::cos(azimut);
  punto->Z = estacion->z + desnivel;
}

int RecalcularPuntosDeEstacion(const RegBase* estacion, CVectorBloques<RegLectura>* lista,
                               const char* ficheroPuntos) {
  std::vector<RegPunto> puntos;
  CalcularPuntosLista(estacion, lista, &puntos);
  if (puntos.empty() || !ExisteFichero(ficheroPuntos)) return static_cast<int>(puntos.size());
  if (!SustituirPuntosEnFichero(ficheroPuntos, puntos)) return -1;
  return static_cast<int>(puntos.size());
}

int CalcularPuntosDeEstacion(const RegBase* estacion, const char* fichero,
                             CVectorBloques<RegPunto>* puntos) {
  CVectorBloques<RegLectura> lista(128);
  if (!LeerListaLecturas(&lista, fichero)) return 0;
  std::vector<RegPunto> calculados;
  CalcularPuntosLista(estacion, &lista, &calculados);
  int anadidos = 0;
  for (const RegPunto& p : calculados) {
    if (puntos->Anadir(p) < 0) break;
    ++anadidos;
  }
  return anadidos;
}

int CalcularPuntosDeEstaciones(CVectorBloques<RegBase>* estaciones, const char* fichero,
                               CVectorBloques<RegPunto>* puntos) {
  int anadidos = 0;
  for (int i = 0; i < estaciones->ObtenerNumElementos(); ++i)
    anadidos += CalcularPuntosDeEstacion(estaciones->ObtenerElemento(i), fichero, puntos);
  return anadidos;
}
