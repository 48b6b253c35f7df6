#!/usr/bin/env python3
"""Writes the program's own event sounds: alarm1.wav ... alarm4.wav and default.wav.

Mono, 16-bit PCM, 22050 Hz. Every sound is built from a few decaying sine partials, so the
output is the same on every run and needs nothing beyond the standard library.

    python3 tools/sounds/generate.py [output folder]

The default output folder is src/resources/files/Windows, from which a new data root's
"\\Windows" folder is filled.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.7  # headroom below full scale


def note(frequency, start, length, partials, decay, attack=0.004):
    """One struck note: (start seconds, samples) with the given (ratio, level) partials."""
    count = int(length * RATE)
    samples = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) * math.exp(-t * decay)
        # a short fade at the very end so no note ends on a click
        envelope *= min(1.0, (count - i) / (0.01 * RATE))
        value = 0.0
        for ratio, level in partials:
            value += level * math.sin(2 * math.pi * frequency * ratio * t)
        samples.append(value * envelope)
    return int(start * RATE), samples


def mix(length, notes):
    out = [0.0] * int(length * RATE)
    for offset, samples in notes:
        for i, value in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += value
    top = max(abs(v) for v in out) or 1.0
    return [v * PEAK / top for v in out]


def write(folder, name, samples):
    path = os.path.join(folder, name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))
    return path


BELL = [(1.0, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.05)]
MARIMBA = [(1.0, 1.0), (4.0, 0.25), (9.2, 0.04)]
SOFT = [(1.0, 1.0), (2.0, 0.15)]
GLASS = [(1.0, 1.0), (2.76, 0.3), (5.4, 0.1)]


def hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


C5, E5, G5, A5, C6, E6, G6 = (hz(n) for n in (3, 7, 10, 12, 15, 19, 22))

SOUNDS = {
    # ding-dong: a falling major third on a bell
    "alarm1.wav": mix(1.4, [note(E5, 0.0, 0.7, BELL, 4.5), note(C5, 0.45, 0.95, BELL, 3.5)]),
    # a rising arpeggio on a marimba, the top note held
    "alarm2.wav": mix(1.2, [note(C5, 0.0, 0.35, MARIMBA, 9), note(E5, 0.16, 0.35, MARIMBA, 9),
                            note(G5, 0.32, 0.35, MARIMBA, 9), note(C6, 0.48, 0.72, MARIMBA, 5)]),
    # three soft beeps, the way a travel clock calls
    "alarm3.wav": mix(1.1, [note(A5, 0.0, 0.22, SOFT, 12), note(A5, 0.3, 0.22, SOFT, 12),
                            note(A5, 0.6, 0.45, SOFT, 8)]),
    # two bright glass strikes, a fifth apart
    "alarm4.wav": mix(1.3, [note(G6, 0.0, 0.6, GLASS, 6), note(C6, 0.0, 0.6, GLASS, 6),
                            note(E6, 0.55, 0.75, GLASS, 4.5), note(C6, 0.55, 0.75, GLASS, 4.5)]),
    # the short tick of refused input
    "default.wav": mix(0.16, [note(E6, 0.0, 0.16, SOFT, 30, attack=0.002)]),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "..", "src", "resources", "files", "Windows")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        path = write(folder, name, samples)
        print(f"{os.path.normpath(path)}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
