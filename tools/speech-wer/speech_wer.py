#!/usr/bin/env python3
"""How well an offline recogniser understands the course's recordings.

Decodes the recordings that the speech tool made from content/speech/<Folder>/<name>.txt with
PocketSphinx's general en-us model and prints the word error rate (WER) against the text of the
source, per folder and per voice. A recogniser is only a proxy for a listener, but a voice it
cannot follow is seldom one a learner at level 1 can.

  speech_wer.py --sources content/speech --media build/program/Media
  speech_wer.py --sources content/speech --media build/program/Media --sample 10 --max-wer 0.35
  speech_wer.py --sentences sentences.txt --speech-tool build/.../audivox-speech --sources content/speech

The second form is the quick check the tests run; the third speaks the plain sentences of the
given file with every voice declared in the course and gives each voice's WER on them.
"""

import argparse
import collections
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"

ONES = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        "fifteen sixteen seventeen eighteen nineteen").split()
TENS = "twenty thirty forty fifty sixty seventy eighty ninety".split()


def number_words(n):
    if n < 20:
        return [ONES[n]]
    if n < 100:
        return [TENS[n // 10 - 2]] + ([ONES[n % 10]] if n % 10 else [])
    if n < 1000:
        return [ONES[n // 100], "hundred"] + (number_words(n % 100) if n % 100 else [])
    if n < 10000 and n % 1000 == 0:
        return [ONES[n // 1000], "thousand"]
    if 1100 <= n < 10000:  # years and the like: 1990 is "nineteen ninety"
        return number_words(n // 100) + (number_words(n % 100) if n % 100 else ["hundred"])
    return [str(n)]


def words_of(text):
    """The words a listener hears, lower case, numbers spelt out, no punctuation."""
    text = text.lower().replace("\u2019", "'")
    text = re.sub(r"(\d+)[.:](\d+)", r"\1 \2", text)  # 7.30, 10:15
    out = []
    for token in re.findall(r"[a-z0-9]+(?:'[a-z]+)?", text):
        if token.isdigit():
            out += number_words(int(token))
        else:
            out.append(token)
    return out


def edit_distance(ref, hyp):
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]


def parse_source(path):
    """The recordings a speech source gives: (name, text, voice) where voice names the single
    voice speaking it or "mixed"; follows the rules of content/README.md."""
    default = "flite:rms"
    speakers = {}
    split = whole = False
    lines = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("@"):
                args = line[1:].split()
                if args[0] == "voice":
                    plain = [a for a in args[1:] if "=" not in a]
                    declared = " ".join([plain[-1]] + [a for a in args[1:] if "=" in a])
                    if len(plain) == 2:
                        speakers[plain[0]] = declared
                    else:
                        default = declared
                elif args[0] == "split":
                    split = True
                elif args[0] == "whole":
                    whole = True
                continue
            voice, text = default, line
            tag, colon, rest = line.partition(":")
            if colon and tag in speakers:
                voice, text = speakers[tag], rest.strip()
            lines.append((text, voice))
    stem = os.path.splitext(os.path.basename(path))[0]
    records = []
    if not split or whole:
        voices = {v for _, v in lines}
        records.append((stem, " ".join(t for t, _ in lines), voices.pop() if len(voices) == 1 else "mixed",
                        split))
    if split:
        width = 3 if len(lines) > 99 else 2
        for i, (text, voice) in enumerate(lines, 1):
            records.append(("%s_%0*d" % (stem, width, i), text, voice, False))
    return records


def decode(wavs, work):
    """PocketSphinx's hypotheses for 16 kHz mono WAV files, in one batch run."""
    ctl = os.path.join(work, "ctl")
    hyp = os.path.join(work, "hyp")
    with open(ctl, "w") as f:
        for w in wavs:
            f.write(os.path.splitext(os.path.relpath(w, work))[0] + "\n")
    subprocess.run(["pocketsphinx_batch", "-adcin", "yes", "-adchdr", "44", "-cepdir", work, "-cepext", ".wav",
                    "-ctl", ctl, "-hyp", hyp, "-hmm", os.path.join(MODEL, "en-us"),
                    "-lm", os.path.join(MODEL, "en-us.lm.bin"), "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
                    "-logfn", os.devnull], check=True)
    result = {}
    with open(hyp) as f:
        for line in f:
            m = re.match(r"^(.*) \((\S+) [-0-9]+\)$", line.rstrip("\n"))
            if m:
                result[m.group(2)] = m.group(1).split()
    return [result.get(os.path.splitext(os.path.relpath(w, work))[0], []) for w in wavs]


def to_wav16k(source, target):
    subprocess.run(["sox", "-V1", source, "-r", "16000", "-c", "1", "-b", "16", target], check=True)


class Tally:
    def __init__(self):
        self.errors = collections.Counter()
        self.words = collections.Counter()
        self.seconds = collections.Counter()

    def add(self, key, errors, words, seconds=0.0):
        self.errors[key] += errors
        self.words[key] += words
        self.seconds[key] += seconds

    def wer(self, key):
        return self.errors[key] / self.words[key] if self.words[key] else 0.0

    def print(self, title, show_minutes=False):
        print("%-44s %7s %6s%s" % (title, "words", "WER", "  minutes" if show_minutes else ""))
        for key in sorted(self.words):
            print("%-44s %7d %5.1f%%%s" % (key, self.words[key], 100 * self.wer(key),
                                          "  %7.1f" % (self.seconds[key] / 60) if show_minutes else ""))
        print()


def duration(path):
    out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True)
    try:
        return float(out.stdout.strip())
    except ValueError:
        return 0.0


def course(args):
    items = []  # (folder, voice, text, audio file, counts as distinct speech)
    for folder in sorted(os.listdir(args.sources)):
        for name in sorted(os.listdir(os.path.join(args.sources, folder))):
            if not name.endswith(".txt"):
                continue
            for stem, text, voice, has_parts in parse_source(os.path.join(args.sources, folder, name)):
                audio = os.path.join(args.media, folder, stem + ".ogg")
                if not os.path.exists(audio):
                    audio = os.path.join(args.media, folder, stem + ".wav")
                if not os.path.exists(audio):
                    print("missing recording: %s" % audio, file=sys.stderr)
                    return 1
                # A whole recording whose lines are also recordings of their own is heard once.
                if not has_parts:
                    items.append((folder, voice, text, audio))
    if args.sample:
        items = random.Random(args.seed).sample(items, min(args.sample, len(items)))
    work = tempfile.mkdtemp(prefix="speech-wer-")
    try:
        wavs = []
        for i, item in enumerate(items):
            wav = os.path.join(work, "r%04d.wav" % i)
            to_wav16k(item[3], wav)
            wavs.append(wav)
        hyps = decode(wavs, work)
        folders, voices, total = Tally(), Tally(), Tally()
        for (folder, voice, text, audio), hyp in zip(items, hyps):
            ref = words_of(text)
            errors = edit_distance(ref, hyp)
            seconds = duration(audio) if args.minutes else 0.0
            folders.add(folder, errors, len(ref), seconds)
            voices.add(voice, errors, len(ref))
            total.add("course", errors, len(ref), seconds)
            if args.verbose:
                print("%5.1f%%  %s\n   ref: %s\n   hyp: %s" % (100 * errors / max(1, len(ref)), audio, " ".join(ref),
                                                           " ".join(hyp)))
        folders.print("folder (%d recordings)" % len(items), args.minutes)
        voices.print("voice")
        total.print("all", args.minutes)
        if args.max_wer is not None and total.wer("course") > args.max_wer:
            print("WER %.1f%% is above %.1f%%" % (100 * total.wer("course"), 100 * args.max_wer), file=sys.stderr)
            return 1
        return 0
    finally:
        shutil.rmtree(work)


def sentences(args):
    with open(args.sentences, encoding="utf-8") as f:
        plain = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    declared = set()
    for folder in sorted(os.listdir(args.sources)):
        for name in sorted(os.listdir(os.path.join(args.sources, folder))):
            if name.endswith(".txt"):
                for _, _, voice, _ in parse_source(os.path.join(args.sources, folder, name)):
                    if voice != "mixed":
                        declared.add(voice)
                with open(os.path.join(args.sources, folder, name), encoding="utf-8") as f:
                    for line in f:
                        if line.startswith("@voice"):
                            parts = line.split()[1:]
                            plain_parts = [p for p in parts if "=" not in p]
                            declared.add(" ".join([plain_parts[-1]] + [p for p in parts if "=" in p]))
    voices = sorted(declared) if not args.voice else args.voice
    work = tempfile.mkdtemp(prefix="speech-wer-")
    try:
        tally = Tally()
        worst = 0.0
        for n, voice in enumerate(voices):
            src = os.path.join(work, "v%02d.txt" % n)
            with open(src, "w", encoding="utf-8") as f:
                f.write("@voice %s\n@split\n@formats wav\n%s\n" % (voice, "\n".join(plain)))
            subprocess.run([args.speech_tool, src, os.path.join(work, "v%02d" % n)], check=True)
            wavs = []
            for i in range(1, len(plain) + 1):
                wav = os.path.join(work, "v%02d-%02d.wav" % (n, i))
                to_wav16k(os.path.join(work, "v%02d" % n, "v%02d_%02d.wav" % (n, i)), wav)
                wavs.append(wav)
            for text, hyp in zip(plain, decode(wavs, work)):
                ref = words_of(text)
                tally.add(voice, edit_distance(ref, hyp), len(ref))
            worst = max(worst, tally.wer(voice))
        tally.print("voice (%d plain sentences)" % len(plain))
        if args.max_wer is not None and worst > args.max_wer:
            print("a voice's WER is above %.1f%%" % (100 * args.max_wer), file=sys.stderr)
            return 1
        return 0
    finally:
        shutil.rmtree(work)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sources", required=True, help="content/speech")
    parser.add_argument("--media", help="the program folder's Media")
    parser.add_argument("--sample", type=int, help="decode only this many recordings, drawn at random")
    parser.add_argument("--seed", type=int, default=1, help="of the random draw (1)")
    parser.add_argument("--max-wer", type=float, help="fail above this WER (0..1)")
    parser.add_argument("--minutes", action="store_true", help="also print the minutes of speech")
    parser.add_argument("--sentences", help="a file of plain sentences to speak with every voice")
    parser.add_argument("--speech-tool", help="audivox-speech, for --sentences")
    parser.add_argument("--voice", action="append", help="with --sentences: only this voice declaration")
    parser.add_argument("--verbose", action="store_true", help="print every recording's words")
    args = parser.parse_args()
    if args.sentences:
        if not args.speech_tool:
            parser.error("--sentences needs --speech-tool")
        return sentences(args)
    if not args.media:
        parser.error("--media is needed")
    return course(args)


if __name__ == "__main__":
    sys.exit(main())
