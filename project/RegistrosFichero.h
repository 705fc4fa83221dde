// Record text files: the one access layer to the component files of a project
// that hold one record per line (bases, points, alignment, vertical alignment,
// superelevation, cross sections, field book, chainage values).
//
// Record lines. Files are read 255 characters at a time, so a longer line arrives
// in pieces and each piece counts as a line. A line is a record line when it holds
// at least 5 characters before its line end and does not begin with "*" (a
// comment). A last line without a line end is a record line like any other, for
// every reader and writer. Record n of bases, points and the field book is the n-th
// record line, from 0, that the kind's parser takes (a base line or a point line,
// RegistrosPuntos.h, or a reading), so that a header row or a line refused for a
// non-number moves no record; record n of the other kinds is the n-th record line.
// Every call reopens the file and counts from its first line.
//
// Writing. A record is formatted by its kind's formatter and written as it stands;
// a formatted line longer than 255 characters is refused (error box (2,8,4)) since
// it would read back as two records. Insertion, replacement and deletion change only the
// lines they mean (every other line is copied as it stands) and replace the file
// atomically: a failed step returns 0 and leaves the file as it was.
//
// Results are 1 for success and 0 for failure unless stated. The small file
// operations and the binary records are in core/AccesoFicheros.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"

// Record kinds.
constexpr int TIPO_FICHERO_TEXTO = -1;         // any line; deletion only
constexpr int TIPO_FICHERO_BASES = 0;          // RegBase
constexpr int TIPO_FICHERO_EJE = 1;            // RegElementoEje
constexpr int TIPO_FICHERO_RASANTE = 2;        // RegVerticeRasante
constexpr int TIPO_FICHERO_PERALTES = 3;       // RegPeralte
constexpr int TIPO_FICHERO_PUNTOS = 4;         // RegPunto
constexpr int TIPO_FICHERO_TRANSVERSALES = 5;  // RegPuntoTransversal
constexpr int TIPO_FICHERO_LECTURAS = 7;       // RegLectura
constexpr int TIPO_FICHERO_LONGITUDINAL = 8;   // RegPkValor

// Bytes of the buffer a record line is read into (255 characters and the zero).
constexpr int TAM_LINEA_REGISTRO = MAX_CARACTERES_LINEA_REGISTRO + 1;

// 1 when a line as read (at most 255 characters, with or without its line end) is a
// record line.
int EsLineaRegistro(const char* linea);

// The number of record lines; -1 when the file cannot be opened.
int ContarRegistros(const char* fichero);
// The number of records of the kind, as LeerRegistro counts them; -1 when the file cannot
// be opened.
int ContarRegistrosDeTipo(const char* fichero, int tipo);
// Record line n, with its line end when it has one, into linea (TAM_LINEA_REGISTRO
// bytes); 0 when the file has fewer record lines or cannot be opened.
int LeerLineaRegistro(char* linea, const char* fichero, int n);
// Reads record n into the caller's record of that kind. Points files with the
// extension "prn" or "csv" (any case) are parsed with LeerLineaPuntoPrnCsv. A kind
// outside the table leaves the record untouched and gives 1 once line n exists.
int LeerRegistro(const char* fichero, int tipo, void* registro, int n);

// The records of a kind read one after another, the file opened and read once: the n-th
// call of Siguiente gives what LeerRegistro gives for record n - 1. A reader that needs
// every record takes them here rather than reopening the file for each.
class CLectorRegistros {
 public:
  CLectorRegistros(const char* fichero, int tipo);
  ~CLectorRegistros();
  CLectorRegistros(const CLectorRegistros&) = delete;
  CLectorRegistros& operator=(const CLectorRegistros&) = delete;

  // False when the file could not be opened.
  bool Abierto() const;
  // The next record parsed into the caller's record of the kind: 1 when it parsed, 0 when
  // its parser rejected it (the record then holds what the parser left), -1 at the end of
  // the file.
  int Siguiente(void* registro);
  // Passes over the next record without parsing it: 1, or -1 at the end of the file.
  int Saltar();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// Appends the formatted record (a missing file is created; a last line without a
// line end is ended first). Kinds 0 to 5, 7 and 8.
int AnadirRegistro(const char* fichero, int tipo, const void* registro);
// Inserts a record keeping the file in the order of `comparar`; `tamano` is the size of
// the kind's record. A missing file is created with the one record. Kinds 0 to 5 and 8.
// Points keep the file's order: the new point's line is appended with the file's own line
// end and every byte before it stays as it was. Cross sections keep every line as it was and
// take the new vertex's line at its sorted place (project/ReescrituraTransversales.h); a
// file without a vertex is refused. The other kinds take the new record among their
// records sorted (GrabarFilasEnFichero): every other line (comments, short lines, a bases
// file's lines that are no base) stays as it stands, and so does each record's line. Of
// kinds 1 to 3 and 8, whose record lines count whether the parser takes them or not, a
// file with a record line that the parser rejects is refused (0, the file as it was).
int InsertarRegistro(const char* fichero, int tipo, int tamano, const void* registro,
                     int (*comparar)(const void*, const void*));
// Replaces record n by the record in one rewrite of the file, so that the file holds
// either the old record or the new one, never neither. Points: point n's line takes the
// new text in place and every other line stays as it stands. Kinds 0 to 3 and 8: record n
// replaced, the records sorted with `comparar` (GrabarFilasEnFichero: every other line
// stays as it stands); of kinds 1 to 3 and 8, whose record lines count whether the parser
// takes them or not, a file with a record line that the parser rejects is refused.
// 0 when the file has no record n or cannot be read or written; the file is then as it was.
int ReemplazarRegistro(const char* fichero, int tipo, int tamano, int n, const void* registro,
                       int (*comparar)(const void*, const void*));
// Deletes record n (modo TIPO_FICHERO_TEXTO: the n-th record line; a record kind: record
// n of that kind as LeerRegistro counts it; any other modo deletes nothing). Every other
// line stays. The copy goes to the scratch file "$$$" beside the file,
// which then replaces it. 0 when there is no record n; the file is then untouched.
int BorrarRegistro(const char* fichero, int n, int modo);
// The copy step of BorrarRegistro: origen into destino (replaced whole) without
// record n. 1 at the end of origen, also when it had no record n.
int CopiarSinRegistro(const char* origen, const char* destino, int n, int modo);

// 1 when the file holds a record with the key of `registro`: the name, without
// regard to case, for bases, points and the field book; the chainage, compared
// exactly, for alignment elements, vertices, superelevation and chainage values.
// `tamano` is not used. Any other kind gives 0.
int ExisteRegistroConClave(const char* fichero, int tipo, int tamano, const void* registro);

// ---------------------------------------------------------------------------------------
// Copying a file's lines through as text. A writer that changes a few records of a large
// file reads its bytes once and copies every other line as it stands (its line end, a
// byte-order mark and lines the parsers do not accept included), instead of parsing every
// line into a record and formatting it again.

// One line of a file's bytes as the record rules read it: the text [inicio, finTexto) of at
// most 255 characters and its line end [finTexto, fin) ("\n", "\r\n" or a lone "\r"; empty
// for the first pieces of a longer line and for a last line without one).
struct TrozoLinea {
  std::size_t inicio;
  std::size_t finTexto;
  std::size_t fin;
};

// Calls visitar for every line of the text in order, a byte-order mark at its start passed
// over, splitting them exactly as the readers of the record files do (a longer line in
// pieces of `maximo` characters; LINEAS_ENTERAS for the readers of whole lines).
constexpr std::size_t LINEAS_ENTERAS = static_cast<std::size_t>(-1);
void RecorrerLineasTexto(const std::string& texto,
                         const std::function<void(const TrozoLinea&)>& visitar,
                         std::size_t maximo = MAX_CARACTERES_LINEA_REGISTRO);
// The line as a reader gets it: its text and "\n" when it has a line end and room for it
// (TAM_LINEA_REGISTRO bytes at most).
void CopiarLineaLeida(char* linea, const std::string& texto, const TrozoLinea& trozo);
// A formatted line (ending in "\n") with the line end fin ("\r..." gives "\r\n").
std::string ConFinDeLinea(const char* lineaFormateada, const char* fin);
// Copies origen into destino (replaced whole, atomically), each line as it stands except
// where cambiar (given the line as a reader gets it, which it may modify) returns a text:
// an empty one leaves the line out, any other takes the line's place with the line's own
// line end (a text of several formatted lines ends its inner lines with the file's own line
// end). What cola returns (formatted lines) is added behind the last line. A null
// origen is a file without lines. 0 when origen cannot be read or destino written
// (destino is then as it was).
int CopiarLineasCambiando(
    const char* origen, const char* destino,
    const std::function<const std::string*(char*, const TrozoLinea&)>& cambiar,
    const std::function<std::string()>& cola);
// The same from the bytes of a file already read (texto) into destino, its lines split as
// RecorrerLineasTexto splits them with `maximo` (the line given to cambiar as long).
int CopiarTextoCambiando(const std::string& texto, const char* destino,
                         const std::function<const std::string*(char*, const TrozoLinea&)>& cambiar,
                         const std::function<std::string()>& cola,
                         std::size_t maximo = MAX_CARACTERES_LINEA_REGISTRO);
// The line end the file uses ("\r\n" when its first line ends so, else "\n").
const char* FinDeLineaDeTexto(const std::string& texto);

// ---------------------------------------------------------------------------------------
// A table written back into the user's file it was read from.
//
// A table or screen that reads a user's file into records, lets the user change, delete and
// add them and then saves, writes back only what the user changed: it knows, for each of its
// rows, the record of the file that the row was read as (records numbered from 0 in file
// order, as its reader takes them), and GrabarFilasEnFichero
// - keeps every line that is no record of the table (comments, header rows, lines its reader
//   refuses) as it stands and in its place;
// - leaves out the records that no row was read as (the rows deleted);
// - puts the rows read from records into those records' places, in the order the rows are
//   given: a table that kept its order puts every row back in its own record's place, a
//   table sorted for the save fills the same places in its new order;
// - writes a row that is its record as read (no text given, or the text of the record as
//   read) as its record's line stood, byte for byte; in a changed row's line only the words
//   whose formatted text changed take the formatter's text, every other word and blank
//   staying as it was written (a number the user did not edit is not rounded to the
//   formatter's decimals); where that cannot be told word by word (the line's words are not
//   those of its record's formatted text) the row is written as formatted;
// - puts a new row among the lines that are no record between the place of the row before it
//   (the file's first record when none is before it) and the place of the row after it (the
//   file's end when none is after it), behind as many of them as its `hueco` says and behind
//   the new rows before it; by default right after the row before it, or, when none is before
//   it, at the place of the file's first record; into a file without records behind its
//   last line.
// After a save the file's records are the rows, in the order given.

// The record of a new row.
constexpr int FILA_NUEVA = -1;
// The place of a new row that does not name one (see above).
constexpr int HUECO_POR_DEFECTO = -1;

// One row of a table on its way back to its file.
struct FilaTabla {
  int registro;       // the record the row was read as; FILA_NUEVA for a row the file did not hold
  std::string texto;  // the row's formatted line, "\n" at its end; empty: the row is its record
                      // as read, unchanged (a new row always has its text)
  // A new row's place: how many of the lines that are no record between the rows before and
  // after it (as the file's lines are split) go before it; HUECO_POR_DEFECTO, or more than
  // there are, as described above.
  int hueco = HUECO_POR_DEFECTO;
};

// Whether the table's reader takes a record from a line (as a reader gets it, which it may
// modify); when it does and `texto` is not null, *texto takes the record's formatted text
// ("\n" at its end). It is called for every line in file order, so a reader that carries
// something from one line to the next keeps it.
using RegistroDeLinea = std::function<bool(char* linea, std::string* texto)>;

// Writes the rows into the file, atomically. `registros` is the number of records the table
// read from it (a missing file holds none and is created). The file's lines are split as its
// readers split them (`maximo`, as RecorrerLineasTexto); with `limitado` its readers look at
// no more than 255 characters of a line. 1 when written; 0, the file as it was, when the file
// cannot be read or written, does not hold `registros` records any more (it changed since it
// was read), a row names a record that is not there or that another row names, or, limitado,
// a written record line would pass 255 characters (error box (2,8,4)).
int GrabarFilasEnFichero(const char* fichero, int registros, const RegistroDeLinea& registroDe,
                         const std::vector<FilaTabla>& filas,
                         std::size_t maximo = MAX_CARACTERES_LINEA_REGISTRO, bool limitado = true);
// The same into the file whose bytes a writer has already read (texto): a writer that finds
// the rows' records in those bytes itself saves what it read, not what the file may hold by
// then.
int GrabarFilasEnTexto(const std::string& texto, const char* fichero, int registros,
                       const RegistroDeLinea& registroDe, const std::vector<FilaTabla>& filas,
                       std::size_t maximo = MAX_CARACTERES_LINEA_REGISTRO, bool limitado = true);

// The reader of a record kind (0 to 5, 7 and 8) as GrabarFilasEnFichero wants it: the
// record lines its parser takes (points by the parser of the file's extension), each as its
// formatter writes the record. The list readers of bases, points and the field book number
// their records so; LeerRegistrosDeTipo does for the other kinds.
RegistroDeLinea RegistroDeLineaDeTipo(const char* fichero, int tipo);
// Every record of the kind that its parser takes, in file order (a line it refuses is passed
// over and ends nothing), appended to the list: the records as RegistroDeLineaDeTipo numbers
// them. `tamano` is the size of the kind's record. -1 when the file cannot be read, else the
// number appended.
int LeerRegistrosDeTipo(const char* fichero, int tipo, int tamano,
                        const std::function<bool(const void* registro)>& anadir);

// For every row of a table, the record of its file that it was read as. Rows are deleted
// anywhere and added at the end, as the data tables and lists do; a row past those known is
// a new row. A table may also keep each record's fingerprint (HuellaRegistro of the record as
// read), which tells an untouched row without formatting it.
class COrigenFilas {
 public:
  // The rows are the file's n records, in file order (just read); huella(i), when given, is
  // row i's fingerprint.
  void Leidas(int n, const std::function<std::uint64_t(int fila)>& huella = nullptr);
  // Whether row fila is still its record as read: it was read with that fingerprint.
  bool SinCambio(int fila, std::uint64_t huella) const;
  // Rows fila .. fila + cuantas - 1 have been deleted.
  void Borrar(int fila, int cuantas = 1);
  // The record of row fila; FILA_NUEVA for a row added since the file was read.
  int Registro(int fila) const;
  // The number of records the file held when it was read (or last saved).
  int Leidos() const { return leidos_; }
  // After a save of the rows in the order `orden` (row orden[j] written as the file's record
  // j; every row in its order when orden is empty), of `filas` rows: each row is its new
  // record (with its fingerprint now, when given).
  void Grabadas(const std::vector<int>& orden, int filas,
                const std::function<std::uint64_t(int fila)>& huella = nullptr);

 private:
  std::vector<int> registros_;
  std::vector<std::uint64_t> huellas_;  // by record, when kept
  int leidos_ = 0;
};

// The fingerprint of a record's bytes (64 bits): a row whose record's bytes give the
// fingerprint it was read with is that record unchanged.
std::uint64_t HuellaBytes(const void* datos, std::size_t n);
template <typename T>
std::uint64_t HuellaRegistro(const T& registro) {
  return HuellaBytes(&registro, sizeof registro);
}

// The rows of a table of n rows as GrabarFilasEnFichero takes them, in the order `orden`
// (every row in its order when empty); texto(i) is row i's formatted line (empty for a row
// that is its record as read).
std::vector<FilaTabla> FilasDeTabla(int n, const COrigenFilas& origen,
                                    const std::vector<int>& orden,
                                    const std::function<std::string(int fila)>& texto);
// The whole save of a table: its rows in the order `orden` written with GrabarFilasEnFichero
// and, when written, the origin of every row moved to its new record (with its fingerprint
// now, for a table that keeps them).
int GrabarTablaEnFichero(const char* fichero, int n, COrigenFilas* origen,
                         const RegistroDeLinea& registroDe, const std::vector<int>& orden,
                         const std::function<std::string(int fila)>& texto,
                         const std::function<std::uint64_t(int fila)>& huella = nullptr);
