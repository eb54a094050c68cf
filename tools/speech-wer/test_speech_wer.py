"""The measuring rules of speech_wer.py: the words a reference holds, the error count, and
which recordings of a source are heard."""

import os
import tempfile
import unittest

import speech_wer


class WordsOf(unittest.TestCase):
    def test_table(self):
        for text, words in [
            ("It's half past seven.", "it's half past seven"),
            ("The bus leaves at 7.30, not 10:15!", "the bus leaves at seven thirty not ten fifteen"),
            ("Room 12, floor 3; 1990 and 2000.", "room twelve floor three nineteen ninety and two thousand"),
            ("\u201cDon\u2019t\u201d \u2013 she said.", "don't she said"),
            ("B: 105 pounds", "b one hundred five pounds"),
        ]:
            with self.subTest(text=text):
                self.assertEqual(speech_wer.words_of(text), words.split())


class EditDistance(unittest.TestCase):
    def test_table(self):
        for ref, hyp, errors in [
            ("a b c", "a b c", 0),
            ("a b c", "a c", 1),          # deletion
            ("a b c", "a x b c", 1),      # insertion
            ("a b c", "a x c", 1),        # substitution
            ("a b c", "", 3),
            ("", "a b", 2),
        ]:
            with self.subTest(ref=ref, hyp=hyp):
                self.assertEqual(speech_wer.edit_distance(ref.split(), hyp.split()), errors)


class ParseSource(unittest.TestCase):
    def parse(self, text, name="d.txt"):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return speech_wer.parse_source(path)

    def test_speakers_split_and_whole(self):
        records = self.parse("@voice A flite:awb stretch=1.1\n@voice B flite:rms\n@split\n@whole\n"
                             "A: Hi there.\nB: Hello: yes.\nC: no speaker\n")
        self.assertEqual([r[0] for r in records], ["d", "d_01", "d_02", "d_03"])
        # The whole recording is made of the parts: heard once, through them.
        self.assertEqual(records[0][2:], ("mixed", True))
        self.assertEqual(records[1][1:3], ("Hi there.", "flite:awb stretch=1.1"))
        self.assertEqual(records[2][1:3], ("Hello: yes.", "flite:rms"))
        self.assertEqual(records[3][1:3], ("C: no speaker", "flite:rms"))

    def test_single_voice_whole(self):
        records = self.parse("# note\n@voice festival:cmu_us_slt_arctic_hts\nOne.\n@silence 300\nTwo.\n")
        self.assertEqual(records, [("d", "One. Two.", "festival:cmu_us_slt_arctic_hts", False)])


if __name__ == "__main__":
    unittest.main()
