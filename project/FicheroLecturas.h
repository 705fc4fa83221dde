// The field book as a file: reading it into lists and arrays, the queries that take
// its path, and the writers (whole file, one replaced record, one appended record, the
// stake-out reading).
//
// One counting rule everywhere: the records of a field book are its record lines (as
// the record-file access reads them, 255 characters at a time) that LeerLineaLectura
// accepts, lower-case kind letters included, counted from 0 in file order. Every other
// line is skipped by the readers and copied unchanged by the writers. Nothing is
// cached: every call reads the file again.
//
// Face pairs: a record at position n (n at least 2) forms a face pair with the record
// before it when both have the same name (without regard to case) and their horizontal
// angles differ by 200 gons within 5 gons, across the 0/400 wrap too; the earlier record
// then has marcaPar 1 and the later one is the second face of the pair.
#pragma once

#include <functional>

#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"

// Reads every record of the file into the list (emptied first), marks the face pairs
// and completes the station data (CompletarDatosEstaciones). 1 when the list then holds
// a record; 0 when it holds none or the file cannot be opened (the list is then left
// as it was).
int LeerListaLecturas(CVectorBloques<RegLectura>* lista, const char* fichero);
// The same into a caller's array (room for ContarRegistros + 1 records), each with
// numeroRegistro = its position and the face pairs marked; the station data are not
// completed. 1 when the file was opened, else 0.
int LeerTablaLecturas(RegLectura* tabla, const char* fichero);

// The number of records of the field book by the counting rule above; -1 when it cannot
// be read.
int ContarRegistrosLecturas(const char* fichero);

// 1 and the file's last S record; 0 when it has none or cannot be read.
int LeerUltimaEstacion(const char* fichero, RegLectura* estacion);
// 1 when the file's last S record has that name, else 0.
int EsUltimaEstacion(const char* fichero, const char* nombre);
// As EsUltimaEstacion, also giving the last S record; when the file cannot be read,
// error box (2,8,99) and 0.
int LeerUltimaEstacionYComparar(RegLectura* estacion, const char* fichero, const char* nombre);

// 1 and the number of the first record with that name; 0 and *indice -10 when there is
// none or the file does not exist.
int BuscarIndiceLecturaEnFichero(const char* nombre, const char* fichero, int* indice);
// The same without the existence test; a null or empty name gives 0 and leaves *indice.
int BuscarIndiceLectura(const char* nombre, const char* fichero, int* indice);

// Hz (gons) of the last E record to the base in any set-up of the station that is not
// the second face of a pair; 0.0 when there is none or the file cannot be read. A
// backsight read at Hz 0 is a valid answer: *encontrado (when given) tells 1 found from
// 0 none.
double LeerAnguloReferencia(const char* estacion, const char* base, const char* fichero,
                            int* encontrado = nullptr);
// 1 when a has observed b and b has observed a (both LeerAnguloReferencia found).
int ExisteObservacionReciproca(const char* a, const char* b, const char* fichero);
// 1 and the values of the record LeerAnguloReferencia chooses; -1 when there is none.
int LeerLecturaReferencia(const char* estacion, const char* fichero, const char* base, double* hz,
                          double* v, double* distancia, double* alturaPrisma);

// Replaces the file with the n records, each formatted by FormatearLectura and written as
// it stands. 1, or 0 when the file cannot be written or a line would be longer than 255
// characters (the file is then as it was).
int GrabarTablaLecturas(const char* fichero, const RegLectura* tabla, int n);
// What becomes of one record of the field book when an edited copy is written back.
enum class CambioLectura { Conservar, Reemplazar, Borrar };
// Writes an edited copy of the field book back over it: for record k of the file (by the
// counting rule) cambio(k, &nueva) says whether its line stays as it stands, is left out,
// or gives way to the formatted record it put in nueva. Every other line stays as it was.
// Atomic; 1, or 0 when the file does not hold exactly `registros` records any more, a
// formatted line would be longer than 255 characters or a step fails (the file is then as
// it was).
int GrabarCambiosLecturas(const char* fichero, int registros,
                          const std::function<CambioLectura(int, RegLectura*)>& cambio);
// Appends the formatted record (a missing file is created) and sounds the beep
// PITIDO_PREGUNTA; on failure error box (2,8,98) and 0.
int AnadirLectura(const char* fichero, const RegLectura* lectura);
// Replaces record n with the formatted record; every other line stays as it was. The
// file is rewritten atomically. 1, or 0 when there is no record n or a step fails (the
// file is then as it was).
int ReemplazarLectura(const char* fichero, int n, const RegLectura* lectura);
// Copies the field book to destino (replaced whole), writing the formatted record in
// place of record n. 1 when the whole source was copied.
int CopiarReemplazandoLectura(const char* origen, const char* destino, int n,
                              const RegLectura* lectura);
// Appends a stake-out reading of the point to the current project's field book: first
// "S %s %0.3lf %0.4lf\n" with the current station, instrument height and orientation
// correction when the file's last S record names another station or there is none, then
// "P REP%s %0.4lf %0.4lf %0.3lf %0.3lf REP\n" with the point's name, Hz, V, distance and
// prism height. 1 when written; 0 when the project has no field book, and 0 after error
// box (2,8,98) when the file cannot be opened or written (nothing is then appended).
int AnotarLecturaReplanteo(const char* punto, double distancia, double hz, double v,
                           double alturaPrisma);

// After a set-up: when a set-up was accepted (g_EstacionNueva) and the project has a field
// book (registrar), appends the station line "S name height orientation" unless the field
// book's last station already has that name (case ignored), a height within 1 mm and an
// orientation within 0.0001 gon; then the data-collection copy of the station takes the
// current one. A field book that cannot be opened (2,7,4) or written (2,7,5) keeps what
// it held and leaves the copy as it was.
void RegistrarEstacionEnLecturas(const char* rutaLecturas, int registrar);
