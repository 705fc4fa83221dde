#!/usr/bin/env python3
"""Synthesises the guidance sounds of the live reading and writes them as WAV files.

Run from this folder: python3 generar_sonidos.py
The files go to ../programa/Snd/es/, which the build copies into the program folder.
While the surveyor turns the instrument towards a stake-out direction the reader plays
one sound a cycle: "ori3.wav" far off (a low double beep), "ori2.wav" closer (a middle
beep), "ori1.wav" within 0.05 gon (a short high beep), and "mejor.wav" once on the
target (a rising three-note chime). A stored reading sounds "aviso.wav" (two quick
middle beeps) and a reading refused "error.wav" (a low falling buzz). Mono, 8 bits,
11025 Hz, short so that one ends before the next cycle's. Only the standard library is
used.
"""
import math
import os
import struct
import wave

MUESTRAS_POR_SEGUNDO = 11025
SALIDA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "programa", "Snd", "es")


def tono(frecuencia, segundos, volumen=0.6):
    """A sine tone with 5 ms fades at both ends, as values in [-1, 1]."""
    n = int(MUESTRAS_POR_SEGUNDO * segundos)
    rampa = int(MUESTRAS_POR_SEGUNDO * 0.005)
    valores = []
    for i in range(n):
        envolvente = min(1.0, i / rampa, (n - 1 - i) / rampa)
        valores.append(volumen * envolvente * math.sin(2 * math.pi * frecuencia * i / MUESTRAS_POR_SEGUNDO))
    return valores


def silencio(segundos):
    return [0.0] * int(MUESTRAS_POR_SEGUNDO * segundos)


def escribir(nombre, valores):
    with wave.open(os.path.join(SALIDA, nombre), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(1)
        f.setframerate(MUESTRAS_POR_SEGUNDO)
        f.writeframes(bytes(max(0, min(255, round(128 + 127 * v))) for v in valores))


def main():
    os.makedirs(SALIDA, exist_ok=True)
    escribir("ori3.wav", tono(440, 0.06) + silencio(0.04) + tono(440, 0.06))
    escribir("ori2.wav", tono(880, 0.08))
    escribir("ori1.wav", tono(1760, 0.05))
    escribir("mejor.wav", tono(1047, 0.08) + tono(1319, 0.08) + tono(1568, 0.16))
    escribir("aviso.wav", tono(988, 0.05) + silencio(0.03) + tono(988, 0.05))
    escribir("error.wav", tono(220, 0.12) + tono(165, 0.18))


if __name__ == "__main__":
    main()
