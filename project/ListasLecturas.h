// Queries on field-book readings held in a list (CVectorBloques<RegLectura>, read with
// LeerListaLecturas): stations, points and observations of a station, face pairs,
// averages over set-ups, and the small editors of a list. Names compare without regard
// to case. Operations that fill a result list empty it first; sorted results are sorted
// with qsort over the list's contiguous storage.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

// The number a point name stands for: the decimal integer at its start, 0 when it has
// no leading digits.
long NumeroNombreLectura(const char* nombre);

// Ascending NumeroNombreLectura of the names; equal numbers keep no defined order.
int CompararLecturasPorNumero(const void* a, const void* b);
// By estacion, then by nombre, both without regard to case.
int CompararLecturasPorEstacionYNombre(const void* a, const void* b);

// For each S record, walks the records after it up to the next S record: a P record
// takes the station's name as estacion and widens the station's primerPunto and
// ultimoPunto (by the numeric value of the names); an E record takes the station's name
// and instrument height (estacion, alturaInstrumento). The number of records.
int CompletarDatosEstaciones(CVectorBloques<RegLectura>* lista);
// 1 when the two neighbouring records form a face pair: the same name and horizontal
// angles 200 gons apart within 5 gons, across the 0/400 wrap too.
int FormanParDeCirculos(const RegLectura* anterior, const RegLectura* lectura);
// Sets marcaPar of lecturas[n - 1] when records n - 1 and n (n at least 2) form a face
// pair (see FicheroLecturas.h).
void MarcarParDeCirculos(RegLectura* lecturas, int n);
// 1 when record i is the second face of a pair: the record before it is marked.
int EsSegundaCaraDePar(CVectorBloques<RegLectura>* lista, int i);

// The S records; their count.
int ListarEstaciones(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado);
// The S records whose name is a base of the current project's bases file, each with
// indiceBase = the base's position (set in the source list too). 1, or 0 when the project
// has no bases file or it cannot be read.
int ListarEstacionesConBase(CVectorBloques<RegLectura>* lista,
                            CVectorBloques<RegLectura>* resultado);
// The P records sorted by number; their count.
int ListarPuntosLeidos(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado);
// The P records whose estacion is that station, sorted by number; their count.
int ListarPuntosDeEstacion(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado,
                           const char* estacion);
// The E records of the set-ups of that station made with exactly that instrument height
// that have a distance, one entry per base: a face pair enters as its average
// (PromediarDosCirculos), and a later observation of a base replaces the earlier entry.
// Sorted by number; their count.
int ListarReferenciasDeEstacion(CVectorBloques<RegLectura>* lista,
                                CVectorBloques<RegLectura>* resultado, const char* estacion,
                                double alturaInstrumento);
// The same without the distance condition.
int ListarTodasReferenciasDeEstacion(CVectorBloques<RegLectura>* lista,
                                     CVectorBloques<RegLectura>* resultado, const char* estacion,
                                     double alturaInstrumento);
// The E records that are not the second face of a pair, sorted by station and name;
// their count.
int ListarReferenciasSinPar(CVectorBloques<RegLectura>* lista,
                            CVectorBloques<RegLectura>* resultado);

// 1 and the index of the first record of any kind with that name, else 0.
int BuscarLecturaPorNombreEnLista(CVectorBloques<RegLectura>* lista, const char* nombre,
                                  int* indice);
// 1 and the index of the first P record with that name, else 0.
int BuscarPuntoLeidoEnLista(const char* nombre, CVectorBloques<RegLectura>* lista, int* indice);
// The index of the first E record to the base, in a set-up of the station, that is not
// the second face of a pair, with its Hz, V, distance and prism height and a copy of
// its S record; -1 when there is none (estacionLeida->tipo is set to -1 first).
int BuscarLecturaReferenciaEnLista(CVectorBloques<RegLectura>* lista, const char* estacion,
                                   const char* base, double* hz, double* v, double* distancia,
                                   double* alturaPrisma, RegLectura* estacionLeida);
// The same, also giving the found record's kind.
int BuscarLecturaReferenciaEnListaConTipo(CVectorBloques<RegLectura>* lista, const char* estacion,
                                          const char* base, double* hz, double* v,
                                          double* distancia, double* alturaPrisma,
                                          RegLectura* estacionLeida, int* tipo);
// 1 and the index of the first E record to the base in a set-up of the station whose S
// record's instrument height (hz) equals alturaInstrumento; else 0.
int BuscarIndiceReferenciaTrasEstacion(const char* estacion, double alturaInstrumento,
                                       CVectorBloques<RegLectura>* lista, const char* base,
                                       int* indice);
// The mean horizontal angle (gons) to the base over every E record to it in every set-up
// of the station, a second face taken as Hz + 200; the mean is taken over differences
// reduced to (-200, 200], so readings either side of 0/400 average correctly. The last
// first-face record is copied to *lectura (its hz = the mean) and its S record to
// *estacionLeida. -1.0 when there is no first-face record (estacionLeida->tipo -1).
double PromediarAngulosReferencia(CVectorBloques<RegLectura>* lista, const char* estacion,
                                  const char* base, RegLectura* lectura, RegLectura* estacionLeida);

// Removes every S record with the station's name and exactly its hz and v, and the
// records that follow it up to the first P record or the next S record (both kept).
// The number of records left.
int BorrarEstacionDeLista(CVectorBloques<RegLectura>* lista, const RegLectura* estacion);
// Merges neighbouring S records with the same name, hz and v: the first keeps the lower
// primerPunto and the higher ultimoPunto (by number, then by text), the second goes.
// The number of records left less one.
int FusionarEstacionesRepetidas(CVectorBloques<RegLectura>* lista);
// Appends a P record named by the number ("%d"). 1, 0 when it could not be stored.
int GuardarPuntoEnLista(CVectorBloques<RegLectura>* lista, int numero, double hz, double v,
                        double distancia, double alturaPrisma, const char* codigo);
// An E record that replaces record n when 0 <= n < count, else is appended. 1, 0 when
// it could not be stored.
int GuardarReferenciaEnLista(CVectorBloques<RegLectura>* lista, const char* base, double hz,
                             double v, double distancia, double alturaPrisma, const char* codigo,
                             int n);
// Adds to the list (not emptied) the names of the S and E records of the current
// project's field book, then the names of its bases file, each as a base record that
// carries only the name, when no record of the list has that name yet. The count.
int ListarNombresEstacionesYBases(CVectorBloques<RegBase>* nombres);
// The largest number among the names of the P records; 0 when it is below 1.
long UltimoNumeroPuntoLeido(CVectorBloques<RegLectura>* lista);
