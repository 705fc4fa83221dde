#include "project/ReescrituraTransversales.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"

namespace {

constexpr char kBlancosReescritura[] = " \t\r\n";

// The number in at least 8 characters with the fewest decimals, from 3 to 10, that read
// back as the same double; 3 when none does.
std::string NumeroConSusDecimales(double valor) {
  char texto[400];  // the widest "%8.10lf" of a double
  for (int decimales = 3; decimales <= 10; ++decimales) {
    std::snprintf(texto, sizeof texto, "%8.*lf", decimales, valor);
    if (std::strtod(texto, nullptr) == valor) return texto;
  }
  std::snprintf(texto, sizeof texto, "%8.3lf", valor);
  return texto;
}

// A strict order on doubles in which every NaN (a table cell typed "nan") comes last and
// equal to another NaN, so that the maps below always see a consistent order.
bool MenorReescritura(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return !na && nb;
  return a < b;
}

// A vertex as a line holds it, and its section key: chainage and offset.
struct ClaveVertice {
  double pk, desplazamiento, cota;
  std::string codigo;
  explicit ClaveVertice(const RegPuntoTransversal& p)
      : pk(p.pk), desplazamiento(p.desplazamiento), cota(p.cota), codigo(p.codigo) {}
};
struct MenorVertice {
  bool operator()(const ClaveVertice& a, const ClaveVertice& b) const {
    for (auto [x, y] : {std::pair{a.pk, b.pk}, std::pair{a.desplazamiento, b.desplazamiento},
                        std::pair{a.cota, b.cota}}) {
      if (MenorReescritura(x, y)) return true;
      if (MenorReescritura(y, x)) return false;
    }
    return a.codigo < b.codigo;
  }
};
struct MenorPosicion {
  bool operator()(const std::pair<double, double>& a, const std::pair<double, double>& b) const {
    if (MenorReescritura(a.first, b.first)) return true;
    if (MenorReescritura(b.first, a.first)) return false;
    return MenorReescritura(a.second, b.second);
  }
};

// One line of the file as the readers take it: the pieces RecorrerLineasTexto splits it
// into, up to the one with its line end (or the file's last piece).
struct LineaFichero {
  int primeraPieza = 0, ultimaPieza = 0;
  std::size_t inicio = 0, finTexto = 0, fin = 0;  // its bytes, where its line end starts
  bool vertice = false;                           // the vertex reader takes it
  RegPuntoTransversal punto{};
  bool conPk = false;  // its first field is a number: a record line, taken or refused
  double pk = 0.0;
};

// 1 and the first field's value when the line's first field is a number.
bool PrimerCampoNumero(const char* linea, double* valor) {
  const char* c = linea + std::strspn(linea, kBlancosReescritura);
  const std::size_t largo = std::strcspn(c, kBlancosReescritura);
  if (largo == 0) return false;
  char campo[TAM_LINEA_TRANSVERSALES];
  std::memcpy(campo, c, largo);
  campo[largo] = '\0';
  return LeerNumeroDecimal(campo, valor) == 1;
}

std::vector<LineaFichero> LineasDeTexto(const std::string& texto, std::vector<TrozoLinea>* piezas) {
  RecorrerLineasTexto(texto, [piezas](const TrozoLinea& trozo) { piezas->push_back(trozo); });
  // A piece cut at 255 characters goes on into the next one.
  auto acabaLinea = [](const TrozoLinea& p) { return p.fin > p.finTexto; };
  const int numPiezas = static_cast<int>(piezas->size());
  std::vector<LineaFichero> lineas;
  for (int k = 0; k < numPiezas;) {
    LineaFichero l;
    l.primeraPieza = k;
    while (k + 1 < numPiezas && !acabaLinea((*piezas)[k])) ++k;
    l.ultimaPieza = k++;
    const TrozoLinea& primera = (*piezas)[l.primeraPieza];
    const TrozoLinea& ultima = (*piezas)[l.ultimaPieza];
    l.inicio = primera.inicio;
    l.finTexto = ultima.finTexto;
    l.fin = ultima.fin;
    // What the vertex reader sees: the bytes before the line end, at most 255 of them.
    const std::size_t visto =
        std::min<std::size_t>(l.finTexto - l.inicio, MAX_CARACTERES_LINEA_REGISTRO);
    char linea[TAM_LINEA_TRANSVERSALES];
    std::memcpy(linea, texto.data() + l.inicio, visto);
    linea[visto] = '\0';
    l.conPk = PrimerCampoNumero(linea, &l.pk);
    l.vertice = LeerLineaPuntoTransversal(&l.punto, linea) == 1;
    lineas.push_back(l);
  }
  return lineas;
}

// A line of the new text: its bytes before the line end and its own line end (empty for a
// line formatted here and for a last line without one).
struct TextoLinea {
  std::string texto;
  std::string fin;
};

// The lines joined: each with its own line end, or the file's where it has none; the last
// one ended with "\n", which the copy turns into the end of the line whose place it takes.
std::string Unir(const std::vector<TextoLinea>& partes, const char* finLinea) {
  std::string unido;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    unido += partes[i].texto;
    if (i + 1 == partes.size()) {
      unido += '\n';
    } else {
      unido += partes[i].fin.empty() ? std::string(finLinea) : partes[i].fin;
    }
  }
  return unido;
}

// What one rewrite works out from the file's text and the list before it writes.
struct Reescritura {
  const CVectorBloques<RegPuntoTransversal>& vertices;
  std::string texto;
  std::vector<TrozoLinea> piezas;
  std::vector<LineaFichero> lineas;
  std::vector<int> lineaDe;         // the line that holds vertex i; -1 none (a new vertex)
  std::vector<int> verticeDe;       // the vertex line j holds; -1 none (it leaves the file)
  std::vector<bool> reemplazada;    // line j takes its vertex's new text
  std::vector<std::string> nuevas;  // the new text of vertex i, without its line end

  const RegPuntoTransversal& Vertice(int i) const {
    return *vertices.ConsultarElementoExistente(i);
  }
  int NumVertices() const { return vertices.ObtenerNumElementos(); }
  int NumLineas() const { return static_cast<int>(lineas.size()); }
  void Asignar(int i, int j, bool reemplazo) {
    lineaDe[i] = j;
    verticeDe[j] = i;
    reemplazada[j] = reemplazo;
  }
};

// Which line holds which vertex: the same vertex first, then one with its chainage and
// offset (equal ones in turn, in file and list order).
void Emparejar(Reescritura& r) {
  r.lineaDe.assign(static_cast<std::size_t>(r.NumVertices()), -1);
  r.verticeDe.assign(r.lineas.size(), -1);
  r.reemplazada.assign(r.lineas.size(), false);
  std::map<ClaveVertice, std::deque<int>, MenorVertice> iguales;
  for (int i = 0; i < r.NumVertices(); ++i) iguales[ClaveVertice(r.Vertice(i))].push_back(i);
  for (int j = 0; j < r.NumLineas(); ++j) {
    if (!r.lineas[j].vertice) continue;
    auto it = iguales.find(ClaveVertice(r.lineas[j].punto));
    if (it == iguales.end() || it->second.empty()) continue;
    r.Asignar(it->second.front(), j, false);
    it->second.pop_front();
  }
  std::map<std::pair<double, double>, std::deque<int>, MenorPosicion> enSuSitio;
  for (int i = 0; i < r.NumVertices(); ++i)
    if (r.lineaDe[i] < 0) enSuSitio[{r.Vertice(i).pk, r.Vertice(i).desplazamiento}].push_back(i);
  for (int j = 0; j < r.NumLineas(); ++j) {
    if (!r.lineas[j].vertice || r.verticeDe[j] >= 0) continue;
    auto it = enSuSitio.find({r.lineas[j].punto.pk, r.lineas[j].punto.desplazamiento});
    if (it == enSuSitio.end() || it->second.empty()) continue;
    r.Asignar(it->second.front(), j, true);
    it->second.pop_front();
  }
}

// Where a new vertex goes among the lines that are no vertex before the next vertex line
// (grupo): beside the vertex of its own section (the one after it in the list, else the
// one before), a section of its own just before the next section's vertex, or just after
// the file's last vertex; and never on the wrong side of a refused record's chainage.
std::size_t Hueco(const Reescritura& r, const std::vector<int>& grupo, int i, int despues) {
  const double pk = r.Vertice(i).pk;
  std::size_t hueco;
  if (despues >= 0 && r.Vertice(despues).pk == pk) {
    hueco = grupo.size();
  } else if (i > 0 && r.Vertice(i - 1).pk == pk) {
    hueco = 0;
  } else {
    hueco = despues >= 0 ? grupo.size() : 0;
  }
  std::size_t desde = 0, hasta = grupo.size();
  for (std::size_t k = 0; k < grupo.size(); ++k) {
    const LineaFichero& l = r.lineas[grupo[k]];
    if (!l.conPk) continue;
    if (MenorReescritura(pk, l.pk)) {
      hasta = std::min(hasta, k);
    } else {
      desde = k + 1;
    }
  }
  return desde <= hasta ? std::clamp(hueco, desde, hasta) : desde;
}

// The new file's lines in order: a line of the file (>= 0) or a new vertex i (-1 - i). The
// lines that are no vertex stay at the head, before the vertex line that stays after them,
// or at the end; the vertex lines and new vertices come in list order.
std::vector<int> OrdenReescrito(const Reescritura& r) {
  std::vector<int> cabeza, cola, pendientes;
  std::vector<std::vector<int>> delante(r.lineas.size());
  bool vistoVertice = false;
  for (int j = 0; j < r.NumLineas(); ++j) {
    if (!r.lineas[j].vertice) {
      (vistoVertice ? pendientes : cabeza).push_back(j);
      continue;
    }
    vistoVertice = true;
    if (r.verticeDe[j] >= 0) delante[j].swap(pendientes);
  }
  cola.swap(pendientes);

  const int n = r.NumVertices();
  std::vector<int> siguienteConLinea(static_cast<std::size_t>(n) + 1, -1);
  for (int i = n - 1; i >= 0; --i)
    siguienteConLinea[i] = r.lineaDe[i] >= 0 ? i : siguienteConLinea[i + 1];
  std::vector<std::size_t> puestas(r.lineas.size(), 0);
  std::size_t colaPuesta = 0;
  std::vector<int> orden(cabeza);
  auto poner = [&orden](const std::vector<int>& grupo, std::size_t* puesto, std::size_t hasta) {
    orden.insert(orden.end(), grupo.begin() + static_cast<std::ptrdiff_t>(*puesto),
                 grupo.begin() + static_cast<std::ptrdiff_t>(hasta));
    *puesto = hasta;
  };
  for (int i = 0; i < n; ++i) {
    const int j = r.lineaDe[i];
    if (j >= 0) {
      poner(delante[j], &puestas[j], delante[j].size());
      orden.push_back(j);
      continue;
    }
    const int despues = siguienteConLinea[i + 1];
    const std::vector<int>& grupo = despues >= 0 ? delante[r.lineaDe[despues]] : cola;
    std::size_t* puesto = despues >= 0 ? &puestas[r.lineaDe[despues]] : &colaPuesta;
    poner(grupo, puesto, std::max(Hueco(r, grupo, i, despues), *puesto));
    orden.push_back(-1 - i);
  }
  poner(cola, &colaPuesta, cola.size());
  return orden;
}

}  // namespace

int FormatearPuntoTransversalExacto(char* linea, const RegPuntoTransversal* punto) {
  const std::string texto = NumeroConSusDecimales(punto->pk) + " " +
                            NumeroConSusDecimales(punto->desplazamiento) + " " +
                            NumeroConSusDecimales(punto->cota) + " " + punto->codigo + "\n";
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s", texto.c_str());
  return 1;
}

int ReescribirFicheroTransversales(const char* fichero,
                                   const CVectorBloques<RegPuntoTransversal>& vertices,
                                   const std::vector<std::string>& comentarios) {
  if (!fichero || !*fichero) return 0;
  const bool existe = platform::FileExists(fichero);
  Reescritura r{vertices, {}, {}, {}, {}, {}, {}, {}};
  if (existe && !platform::ReadFileContents(fichero, &r.texto)) return 0;
  r.lineas = LineasDeTexto(r.texto, &r.piezas);
  Emparejar(r);

  // The vertices' new lines, every one checked before the file is touched.
  r.nuevas.resize(static_cast<std::size_t>(r.NumVertices()));
  for (int i = 0; i < r.NumVertices(); ++i) {
    if (r.lineaDe[i] >= 0 && !r.reemplazada[r.lineaDe[i]]) continue;
    char linea[TAM_LINEA_FORMATEADA];
    FormatearPuntoTransversalExacto(linea, &r.Vertice(i));
    if (!ComprobarLargoRegistro(linea)) return 0;
    r.nuevas[i].assign(linea, std::strcspn(linea, "\n"));
  }

  // The copy keeps, changes or leaves out each line in its place. The lines that keep their
  // order stay where they are; a vertex line the order moves (a file out of order) and every
  // new line are written behind the line before them that stays, or before the first line.
  const std::string& texto = r.texto;
  auto textoDe = [&r, &texto](int elemento) {
    if (elemento < 0) return TextoLinea{r.nuevas[-1 - elemento], ""};
    const LineaFichero& l = r.lineas[elemento];
    std::string fin = texto.substr(l.finTexto, l.fin - l.finTexto);
    if (r.reemplazada[elemento]) return TextoLinea{r.nuevas[r.verticeDe[elemento]], fin};
    return TextoLinea{texto.substr(l.inicio, l.finTexto - l.inicio), fin};
  };
  const int numLineas = r.NumLineas();
  std::vector<bool> enSuSitio(r.lineas.size(), false);
  std::vector<std::vector<TextoLinea>> detras(r.lineas.size());
  std::vector<TextoLinea> antesDeTodo;
  int ultimaEnSuSitio = -1;
  for (int elemento : OrdenReescrito(r)) {
    if (elemento > ultimaEnSuSitio) {
      enSuSitio[elemento] = true;
      ultimaEnSuSitio = elemento;
      continue;
    }
    (ultimaEnSuSitio < 0 ? antesDeTodo : detras[ultimaEnSuSitio]).push_back(textoDe(elemento));
  }
  // Each changed line's new text takes the place of its last piece (its other pieces left
  // out); a line that stays as it is with nothing behind it is copied through.
  std::vector<std::string> nuevas(r.piezas.size());
  std::vector<bool> cambia(r.piezas.size(), false);
  const char* finLinea = FinDeLineaDeTexto(texto);
  for (int j = 0; j < numLineas; ++j) {
    const bool conAntes = j == 0 && !antesDeTodo.empty();
    if (enSuSitio[j] && !r.reemplazada[j] && detras[j].empty() && !conAntes) continue;
    std::vector<TextoLinea> partes = conAntes ? antesDeTodo : std::vector<TextoLinea>();
    if (enSuSitio[j]) partes.push_back(textoDe(j));
    partes.insert(partes.end(), detras[j].begin(), detras[j].end());
    for (int k = r.lineas[j].primeraPieza; k <= r.lineas[j].ultimaPieza; ++k) cambia[k] = true;
    if (!partes.empty()) nuevas[r.lineas[j].ultimaPieza] = Unir(partes, finLinea);
  }

  std::size_t pieza = 0;
  return CopiarLineasCambiando(
      existe ? fichero : nullptr, fichero,
      [&](char* linea, const TrozoLinea& trozo) -> const std::string* {
        // The copy reads the file again: only a piece as it was read above is changed.
        const std::size_t k = pieza++;
        if (k >= r.piezas.size() || !cambia[k] || r.piezas[k].inicio != trozo.inicio)
          return nullptr;
        char leida[TAM_LINEA_REGISTRO];
        CopiarLineaLeida(leida, texto, r.piezas[k]);
        return std::strcmp(leida, linea) == 0 ? &nuevas[k] : nullptr;
      },
      [&] {
        // A file without lines: the comment lines of a new file, then every vertex.
        std::string todo;
        if (numLineas > 0) return todo;
        if (!existe)
          for (const std::string& comentario : comentarios) todo += comentario + "\n";
        for (const TextoLinea& linea : antesDeTodo) todo += linea.texto + "\n";
        return todo;
      });
}
