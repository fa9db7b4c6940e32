"""Spoken colour names and numbers for every language of the game.

Writes assets/sounds/voices/LANG/WORD.ogg (mono, 44.1 kHz Ogg Vorbis).
The voice is espeak-ng's female variant 4, slowed down and raised a little, with a wide
pitch range as grown-ups use when they talk to small children (our own variant file, laid
beside links to the installed espeak-ng data); the result is trimmed,
softened at the top, faded at both ends and brought to the common loudness.
"""

import os
import subprocess
import tempfile

from languages import ISO, require_all
from sound import audio
from sound.dsp import Sig, concatenate, fade, highpass, loudness_normalise, lowpass, peaking, zeros

WORDS = ["red", "orange", "yellow", "green", "blue", "purple", "pink", "white", "black", "brown",
         "one", "two", "three"]

# Game language code -> espeak-ng voice: the language's ISO code.
ESPEAK_VOICE = ISO

# The words, in the order of WORDS.  [[...]] is espeak-ng phoneme input, used where the
# spelling alone gives the wrong stress.
TEXT = {
    "en": "red orange yellow green blue purple pink white black brown one two three",
    "de": "rot [[oR'aNZ@]] gelb grün blau lila rosa weiß schwarz braun eins zwei drei",
    "fr": "rouge orange jaune vert bleu violet rose blanc noir marron un deux trois",
    "es": "rojo naranja amarillo verde azul morado rosa blanco negro marrón uno dos tres",
    "it": "rosso arancione giallo verde blu viola rosa bianco nero marrone uno due tre",
    "pt": "vermelho laranja amarelo verde azul roxo rosa branco preto castanho um dois três",
    "nl": "rood [[o:r'An^@]] geel groen blauw paars roze wit zwart bruin één twee drie",
    "dk": "rød orange gul grøn blå lilla lyserød hvid sort brun en to tre",
    "se": "röd [[uR'aNS]] gul grön blå lila rosa vit svart brun ett två tre",
    "pl": ("czerwony pomarańczowy żółty zielony niebieski fioletowy różowy biały czarny brązowy "
           "jeden dwa trzy"),
    "ru": ("красный оранжевый жёлтый зелёный синий фиолетовый розовый белый чёрный коричневый "
           "один два три"),
}

ESPEAK_DATA = "/usr/lib/x86_64-linux-gnu/espeak-ng-data"

# Our own voice variant: espeak-ng's clean female voice 4 (no roughness, no breath noise),
# raised, with the wide pitch range of child-directed speech and a shorter, quieter echo.
VARIANT_NAME = "barnlark"
VARIANT = """language variant
name barnlark
gender female

pitch 168 268
echo 90 8
formant 0 120  80 150
formant 1 115  80 160 -20
formant 2 130  75 150 -200
formant 3 123  75 150
formant 4 125  80 150
formant 5 125  80 150
formant 6 110  80 150
formant 7 110  75 150
formant 8 110  75 150

stressAdd -20 -20 -20 -20 0 0 20 120
stressAmp 18 16 20 20 20 20 20 20
"""
RATE = 100           # words per minute (espeak's own default is 175)
PITCH = 50           # 0..99; 50 keeps the variant's own pitch

OUT = f"{audio.SOUNDS}/voices"
TOOLS = audio.TOOLS + [("espeak-ng", "espeak-ng")]
FILES = [(os.path.join(ESPEAK_DATA, "phontab"), "espeak-ng-data")]


require_all("sound/voices.py TEXT", TEXT)

def split_words(text):
    """Split on spaces, keeping [[phoneme]] groups as one word."""
    return text.split(" ")


def espeak_data_with_variant(tmp):
    """A data folder that mirrors the installed one (by links) and adds our variant."""
    root = os.path.join(tmp, "espeak-ng-data")
    os.makedirs(os.path.join(root, "voices", "!v"))
    for name in os.listdir(ESPEAK_DATA):
        if name != "voices":
            os.symlink(os.path.join(ESPEAK_DATA, name), os.path.join(root, name))
    for name in os.listdir(os.path.join(ESPEAK_DATA, "voices")):
        if name != "!v":
            os.symlink(os.path.join(ESPEAK_DATA, "voices", name), os.path.join(root, "voices", name))
    for name in os.listdir(os.path.join(ESPEAK_DATA, "voices", "!v")):
        os.symlink(os.path.join(ESPEAK_DATA, "voices", "!v", name), os.path.join(root, "voices", "!v", name))
    with open(os.path.join(root, "voices", "!v", VARIANT_NAME), "w") as f:
        f.write(VARIANT)
    return tmp


def speak(data_path, voice, word, wav):
    subprocess.run(["espeak-ng", f"--path={data_path}", "-v", f"{voice}+{VARIANT_NAME}",
                    "-s", str(RATE), "-p", str(PITCH), "-w", wav, word], check=True)


def resample(wav_in, wav_out):
    # -R: the dither of the 16-bit output comes from a fixed seed, so a word comes out the same each time
    subprocess.run(["sox", "-R", wav_in, "-r", str(audio.SR), "-c", "1", "-b", "16", wav_out,
                    "rate", "-v"], check=True)


def trim(x, threshold_db=-42.0, keep=0.012):
    """Cut the silence at both ends (keeping a few milliseconds before and after the word)."""
    w = audio.samples(0.005)
    v = x.tolist()
    blocks = [max(abs(a) for a in v[i:i + w]) for i in range(0, len(v) - w + 1, w)]
    top = max(blocks, default=0.0)
    loud = [i for i, b in enumerate(blocks) if b > audio.undb(threshold_db) * top]
    if not loud:
        raise RuntimeError("espeak-ng produced silence")
    start = max(0, loud[0] * w - audio.samples(keep))
    end = min(len(v), (loud[-1] + 1) * w + audio.samples(keep))
    return x[start:end]


def soften(x):
    """Take the buzz off the synthetic voice: no rumble, a gentle roll-off above 6 kHz,
    a little more body around 250 Hz."""
    x = lowpass(highpass(x, 90.0), 6500.0)
    x = peaking(x, 250.0, 0.75, 1.9)
    return peaking(x, 3500.0, 1.0, -1.7)


def make(data_path, lang, word, text, tmp):
    raw = os.path.join(tmp, "raw.wav")
    hi = os.path.join(tmp, "hi.wav")
    speak(data_path, ESPEAK_VOICE[lang], text, raw)
    resample(raw, hi)
    chans, _ = audio.read_wav(hi)
    x = trim(soften(Sig(chans[0])))
    x = fade(x, fin=0.008, fout=0.06)
    x = loudness_normalise(x, audio.TARGET_RMS_DB, audio.PEAK_LIMIT_DB)
    x = concatenate([x, zeros(audio.samples(0.02))])
    audio.encode_ogg([x.tolist()], f"{OUT}/{lang}/{word}.ogg")


def language(lang):
    words = split_words(TEXT[lang])
    assert len(words) == len(WORDS), lang
    with tempfile.TemporaryDirectory() as tmp:
        data_path = espeak_data_with_variant(tmp)
        for word, text in zip(WORDS, words):
            make(data_path, lang, word, text, tmp)


def jobs():
    return [(language, (lang,)) for lang in TEXT]
