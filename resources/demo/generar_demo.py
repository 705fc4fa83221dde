#!/usr/bin/env python3
"""Writes the demo project that scripts/run opens: "demo.prj" and its components.

Run once from this folder; the output is committed. Everything is computed here from first
principles (plane geometry, gons: 400 to a turn, azimuths from north clockwise):

  demo.bse   three control points around the road
  demo.pun   points along the road: axis points every 40 m and edge points 5 m either side
  demo.eje   straight 120 m, arc of radius 250 turning right for 100 m, straight 100 m
  demo.ras   grades of +2 % and -1 % with a parabolic vertical curve of Kv 4000 at 160 m
  demo.lea   one set-up at B1 (instrument 1.550 m), a backsight to B2, three points
             (horizontal angle, zenith angle and horizontal distance, prism 1.800 m)
  demo.res   empty results
  demo.prj   the version 8 project file naming them
"""
import math

X0, Y0, AZ0 = 500100.0, 4400200.0, 50.0  # start of the road, azimuth in gons
R = 250.0  # arc radius, metres (positive: turning right)
TRAMOS = [("recta", 120.0), ("arco", 100.0), ("recta", 100.0)]
CR_LF = "\r\n"


def rad(gons):
    return gons * math.pi / 200.0


def gons(radians):
    g = radians * 200.0 / math.pi
    return g % 400.0


def punto_en_pk(pk, desplazamiento=0.0):
    """Point and azimuth (gons) at a chainage, offset positive to the right."""
    x, y, az = X0, Y0, rad(AZ0)
    resto = pk
    for tipo, largo in TRAMOS:
        s = min(resto, largo)
        if tipo == "recta":
            x += s * math.sin(az)
            y += s * math.cos(az)
        else:
            cx, cy = x + R * math.sin(az + math.pi / 2), y + R * math.cos(az + math.pi / 2)
            az += s / R
            x, y = cx + R * math.sin(az - math.pi / 2), cy + R * math.cos(az - math.pi / 2)
        resto -= s
        if resto <= 1e-12:
            break
    return (x + desplazamiento * math.cos(az), y - desplazamiento * math.sin(az), gons(az))


def cota_rasante(pk):
    """Height of the vertical alignment: grades g1, g2 meeting at 160 m, parabola Kv."""
    v, zv, g1, g2, kv = 160.0, 103.2, 0.02, -0.01, 4000.0
    t = kv * abs(g1 - g2) / 2.0
    z = zv + (g1 if pk < v else g2) * (pk - v)
    if v - t < pk < v + t:
        u = pk - (v - t)
        z = (zv - g1 * t) + g1 * u + (g2 - g1) * u * u / (2.0 * (2.0 * t))  # curve length 2T
    return z


def escribir(nombre, lineas):
    with open(nombre, "wb") as f:
        f.write("".join(l + CR_LF for l in lineas).encode("utf-8"))


def main():
    # Alignment records: chainage, X, Y, azimuth, clothoid parameter, radius (0: straight).
    eje = []
    pk = 0.0
    for tipo, largo in TRAMOS:
        x, y, az = punto_en_pk(pk)
        eje.append("%14.3f\t%13.3f\t%13.3f\t%10.4f\t%10.3f\t%9.3f" %
                   (pk, x, y, az, 0.0, R if tipo == "arco" else 0.0))
        pk += largo
    x, y, az = punto_en_pk(pk)
    eje.append("%14.3f\t%13.3f\t%13.3f\t%10.4f\t%10.3f\t%9.3f" % (pk, x, y, az, 0.0, 0.0))
    escribir("demo.eje", eje)

    # Vertical alignment vertices: chainage, height, Kv, tangent length, external ordinate.
    kv, dg = 4000.0, 0.03
    t = kv * dg / 2.0
    escribir("demo.ras", ["%0.3f %0.3f %0.3f %0.3f %0.3f" % v for v in
                          [(0.0, 100.0, 0.0, 0.0, 0.0), (160.0, 103.2, kv, t, t * dg / 4.0),
                           (320.0, 101.6, 0.0, 0.0, 0.0)]])

    # Control points: name X Y Z scale description.
    bases = {}
    for nombre, pk_b, d, z in [("B1", 40.0, -25.0, 101.250), ("B2", 200.0, 30.0, 104.870),
                               ("B3", 300.0, -20.0, 100.930)]:
        x, y, _ = punto_en_pk(pk_b, d)
        bases[nombre] = (round(x, 3), round(y, 3), z)
    escribir("demo.bse", ["%s %0.3f %0.3f %0.3f %0.8f %s" % (n, x, y, z, 1.0, "Base de la obra")
                          for n, (x, y, z) in bases.items()])

    # Points: the axis every 40 m and both road edges (5 m), at the vertical alignment.
    puntos = []
    for i, pk_p in enumerate(range(0, 321, 40)):
        for sufijo, d, codigo in [("", 0.0, "EJE"), ("I", -5.0, "BORDILLO"), ("D", 5.0, "BORDILLO")]:
            x, y, _ = punto_en_pk(float(pk_p), d)
            puntos.append(("P%d%s" % (i + 1, sufijo), round(x, 3), round(y, 3),
                           round(cota_rasante(float(pk_p)) - (0.1 if d else 0.0), 3), codigo))
    escribir("demo.pun", ["%s %0.3f %0.3f %0.3f %s" % p for p in puntos])

    # Field book: station B1, backsight to B2 read with the circle oriented (correction 0),
    # then three points taken from it.
    altura_instrumento, altura_prisma = 1.550, 1.800
    xs, ys, zs = bases["B1"]

    def lectura(x, y, z):
        dx, dy = x - xs, y - ys
        horizontal = math.hypot(dx, dy)
        dz = (z + altura_prisma) - (zs + altura_instrumento)
        cenital = gons(math.atan2(horizontal, dz))
        # The field book keeps the horizontal distance.
        return gons(math.atan2(dx, dy)), cenital, horizontal

    libreta = ["S B1 %0.3f 0.0000" % altura_instrumento]
    hz, v, dh = lectura(*bases["B2"])
    libreta.append("E B2 %0.4f %0.4f %0.3f %0.3f" % (hz, v, dh, altura_prisma))
    for nombre, x, y, z, codigo in puntos[3:6]:
        hz, v, dh = lectura(x, y, z)
        libreta.append("P %s %0.4f %0.4f %0.3f %0.3f %s" % (nombre, hz, v, dh, altura_prisma, codigo))
    escribir("demo.lea", libreta)
    escribir("demo.res", [])

    simples = ["BSE", "PUN", "EJE", "RAS", "RES", "PER", "LON", "LEA", "DXF", "SUP", "TNL", "BDC"]
    valores = {"BSE": "demo.bse", "PUN": "demo.pun", "EJE": "demo.eje", "RAS": "demo.ras",
               "RES": "demo.res", "LEA": "demo.lea"}
    lineas = ["[PROYECTO]", "8", "[TIPO]", "ZQ", "[COMPONENTES]"]
    lineas += ["%s=%s" % (clave, valores.get(clave, "")) for clave in simples]
    for clave in ("TRA", "IMG", "SHP"):
        lineas += ["%s%d=" % (clave, n) for n in range(1, 11)]
    lineas += ["[AJUSTES]", "-,-,0.000,-,0.000,0.000,0.000,-,Proyecto de demostración", "",
               "0.000,0.000,0.000"]
    assert len(lineas) == 51
    escribir("demo.prj", lineas)


if __name__ == "__main__":
    main()
