#include "media/WordAligner.h"

#include "media/RuntimeLibrary.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace Voice {

namespace {

const char *const ModelFolder = "/usr/share/pocketsphinx/model/en-us";
constexpr double DecoderFrameSeconds = 0.01;

QString NumberWords(int n)
{
    static const QStringList ones{
        QStringLiteral("zero"),     QStringLiteral("one"),      QStringLiteral("two"),
        QStringLiteral("three"),    QStringLiteral("four"),     QStringLiteral("five"),
        QStringLiteral("six"),      QStringLiteral("seven"),    QStringLiteral("eight"),
        QStringLiteral("nine"),     QStringLiteral("ten"),      QStringLiteral("eleven"),
        QStringLiteral("twelve"),   QStringLiteral("thirteen"), QStringLiteral("fourteen"),
        QStringLiteral("fifteen"),  QStringLiteral("sixteen"),  QStringLiteral("seventeen"),
        QStringLiteral("eighteen"), QStringLiteral("nineteen")};
    static const QStringList tens{QString(),
                                  QString(),
                                  QStringLiteral("twenty"),
                                  QStringLiteral("thirty"),
                                  QStringLiteral("forty"),
                                  QStringLiteral("fifty"),
                                  QStringLiteral("sixty"),
                                  QStringLiteral("seventy"),
                                  QStringLiteral("eighty"),
                                  QStringLiteral("ninety")};
    if (n < 20)
        return ones[n];
    if (n < 100)
        return tens[n / 10] + (n % 10 ? QLatin1Char(' ') + ones[n % 10] : QString());
    if (n < 1000)
        return ones[n / 100] + QStringLiteral(" hundred") +
               (n % 100 ? QLatin1Char(' ') + NumberWords(n % 100) : QString());
    return NumberWords(n / 1000) + QStringLiteral(" thousand") +
           (n % 1000 ? QLatin1Char(' ') + NumberWords(n % 1000) : QString());
}

// PocketSphinx is opened on the first alignment, not linked: with the numerical libraries it
// brings (LAPACK, BLAS, Fortran's run time) it would add thousands of symbols to resolve at every
// start of the program, for the voice analyser alone.
struct TSphinx
{
#define AUDIVOX_SPHINX_FUNCTION(name) decltype(&::name) name = nullptr
    AUDIVOX_SPHINX_FUNCTION(cmd_ln_init);
    AUDIVOX_SPHINX_FUNCTION(ps_args);
    AUDIVOX_SPHINX_FUNCTION(ps_init);
    AUDIVOX_SPHINX_FUNCTION(cmd_ln_free_r);
    AUDIVOX_SPHINX_FUNCTION(ps_free);
    AUDIVOX_SPHINX_FUNCTION(ps_lookup_word);
    AUDIVOX_SPHINX_FUNCTION(ps_set_jsgf_string);
    AUDIVOX_SPHINX_FUNCTION(ps_set_search);
    AUDIVOX_SPHINX_FUNCTION(ps_start_utt);
    AUDIVOX_SPHINX_FUNCTION(ps_process_raw);
    AUDIVOX_SPHINX_FUNCTION(ps_end_utt);
    AUDIVOX_SPHINX_FUNCTION(ps_seg_iter);
    AUDIVOX_SPHINX_FUNCTION(ps_seg_next);
    AUDIVOX_SPHINX_FUNCTION(ps_seg_word);
    AUDIVOX_SPHINX_FUNCTION(ps_seg_frames);
#undef AUDIVOX_SPHINX_FUNCTION
};

// The library's functions, or null when it cannot be opened (then no words are found).
const TSphinx *Sphinx()
{
    static TSphinx sphinx;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Its own dependency, sphinxbase, comes with it and is looked in too.
        const TRuntimeLibrary library("libpocketsphinx.so.3");
        bool all = library.IsOpen();
#define AUDIVOX_SPHINX_FIND(name) all = library.Find(sphinx.name, #name) && all
        AUDIVOX_SPHINX_FIND(cmd_ln_init);
        AUDIVOX_SPHINX_FIND(ps_args);
        AUDIVOX_SPHINX_FIND(ps_init);
        AUDIVOX_SPHINX_FIND(cmd_ln_free_r);
        AUDIVOX_SPHINX_FIND(ps_free);
        AUDIVOX_SPHINX_FIND(ps_lookup_word);
        AUDIVOX_SPHINX_FIND(ps_set_jsgf_string);
        AUDIVOX_SPHINX_FIND(ps_set_search);
        AUDIVOX_SPHINX_FIND(ps_start_utt);
        AUDIVOX_SPHINX_FIND(ps_process_raw);
        AUDIVOX_SPHINX_FIND(ps_end_utt);
        AUDIVOX_SPHINX_FIND(ps_seg_iter);
        AUDIVOX_SPHINX_FIND(ps_seg_next);
        AUDIVOX_SPHINX_FIND(ps_seg_word);
        AUDIVOX_SPHINX_FIND(ps_seg_frames);
#undef AUDIVOX_SPHINX_FIND
        loaded = all; // the library stays open for the run
    });
    return loaded ? &sphinx : nullptr;
}

struct DecoderDeleter
{
    void operator()(ps_decoder_t *ps) const { Sphinx()->ps_free(ps); }
};
using DecoderPtr = std::unique_ptr<ps_decoder_t, DecoderDeleter>;

DecoderPtr NewDecoder()
{
    if (!Sphinx())
        return nullptr;
    const QByteArray folder(ModelFolder);
    const QByteArray hmm = folder + "/en-us";
    const QByteArray dict = folder + "/cmudict-en-us.dict";
    if (!QFileInfo::exists(QString::fromLatin1(hmm)) || !QFileInfo::exists(QString::fromLatin1(dict)))
        return nullptr;
    cmd_ln_t *config =
        Sphinx()->cmd_ln_init(nullptr, Sphinx()->ps_args(), TRUE, "-hmm", hmm.constData(), "-dict",
                              dict.constData(), "-logfn", "/dev/null", "-samprate", "16000",
                              // Times must count every frame: no frames of silence dropped.
                              "-remove_silence", "no",
                              // Each recording normalised over itself, not by what was
                              // aligned before it.
                              "-cmn", "batch", nullptr);
    if (!config)
        return nullptr;
    DecoderPtr decoder(Sphinx()->ps_init(config));
    Sphinx()->cmd_ln_free_r(config);
    return decoder;
}

// Decoders kept for the run, since loading the acoustic model is the slow part; one a
// recording being aligned, so two recordings can be aligned at once on two threads.
class TDecoderPool
{
public:
    DecoderPtr Take()
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_missing)
                return nullptr;
            if (!m_free.empty()) {
                DecoderPtr decoder = std::move(m_free.back());
                m_free.pop_back();
                return decoder;
            }
        }
        DecoderPtr decoder = NewDecoder();
        if (!decoder) {
            const std::lock_guard lock(m_mutex);
            m_missing = true;
        }
        return decoder;
    }

    void Give(DecoderPtr decoder)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(decoder));
    }

private:
    std::mutex m_mutex;
    std::vector<DecoderPtr> m_free;
    bool m_missing = false;
};

TDecoderPool &Decoders()
{
    static TDecoderPool pool;
    return pool;
}

// A decoder of the pool for one alignment, given back when it ends.
class TBorrowedDecoder
{
public:
    explicit TBorrowedDecoder(QString *error) : m_decoder(Decoders().Take())
    {
        if (!m_decoder && error)
            *error =
                QStringLiteral("Brak modelu rozpoznawania mowy (%1).").arg(QString::fromLatin1(ModelFolder));
    }
    ~TBorrowedDecoder()
    {
        if (m_decoder)
            Decoders().Give(std::move(m_decoder));
    }
    TBorrowedDecoder(const TBorrowedDecoder &) = delete;
    TBorrowedDecoder &operator=(const TBorrowedDecoder &) = delete;

    ps_decoder_t *get() const { return m_decoder.get(); }

private:
    DecoderPtr m_decoder;
};

bool InDictionary(ps_decoder_t *ps, const QString &word)
{
    const QByteArray bytes = word.toUtf8();
    char *phones = Sphinx()->ps_lookup_word(ps, bytes.constData());
    const bool known = phones != nullptr;
    std::free(phones);
    return known;
}

} // namespace

bool WordAlignerAvailable()
{
    return Sphinx() != nullptr;
}

QStringList SpokenWords(const QString &sentence)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString &written : sentence.split(blank, Qt::SkipEmptyParts)) {
        QString word;
        for (const QChar c : written)
            if (c.isLetterOrNumber() || c == u'\'' || c == u'’' || c == u'-' || c == u'.' || c == u':' ||
                c == u',')
                word += c == u'’' ? QChar(u'\'') : c.toLower();
        // Marks inside a word stay only where they join: an apostrophe or hyphen between
        // letters, a point between digits.
        static const QRegularExpression loose(QStringLiteral("(?<!\\d)[.:,]|[.:,](?!\\d)"));
        static const QRegularExpression edges(QStringLiteral("^['-]+|['-]+$"));
        word.remove(loose).remove(edges);
        if (word.isEmpty())
            continue;
        // A number is said as words; a time or a decimal ("7.45", "7:45") as its parts.
        QStringList said;
        for (const QString &part : word.split(QRegularExpression(QStringLiteral("(?<=\\d)[.:,](?=\\d)")))) {
            bool number = false;
            const int value = part.toInt(&number);
            said << (number && value >= 0 && value <= 9999 ? NumberWords(value) : part);
        }
        words << said.join(u' ');
    }
    return words;
}

bool AlignWords(const std::vector<float> &samples, const QString &sentence, std::vector<TWordSpan> &spans,
                QString *error)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    spans.clear();
    QStringList written;
    for (const QString &w : sentence.split(blank, Qt::SkipEmptyParts))
        if (!SpokenWords(w).isEmpty())
            written << w;
    const QStringList spoken = SpokenWords(sentence);
    const TBorrowedDecoder decoder(error);
    ps_decoder_t *ps = decoder.get();
    if (!ps)
        return false;

    // The grammar: every known word of the sentence, in order, each one optional. A word of
    // several pieces (a number written out) is one group.
    QStringList rule;
    for (int i = 0; i < spoken.size(); ++i) {
        TWordSpan span;
        // Shown as written, without the punctuation about it.
        static const QRegularExpression marks(QStringLiteral("^[^\\w']+|[^\\w']+$"));
        span.Word = i < written.size() ? QString(written[i]).remove(marks) : spoken[i];
        const QStringList pieces = spoken[i].split(u' ');
        span.Known =
            std::all_of(pieces.begin(), pieces.end(), [ps](const QString &p) { return InDictionary(ps, p); });
        spans.push_back(span);
        if (span.Known)
            rule << QStringLiteral("[ %1 ]").arg(pieces.join(u' '));
    }
    if (rule.isEmpty() || samples.empty())
        return true;
    const QByteArray grammar = QStringLiteral("#JSGF V1.0;\ngrammar sentence;\npublic <sentence> = %1 ;\n")
                                   .arg(rule.join(u' '))
                                   .toUtf8();
    if (Sphinx()->ps_set_jsgf_string(ps, "sentence", grammar.constData()) != 0 ||
        Sphinx()->ps_set_search(ps, "sentence") != 0) {
        if (error)
            *error = QStringLiteral("Zdania nie da się przygotować do analizy.");
        return false;
    }
    std::vector<int16> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return int16(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
    Sphinx()->ps_start_utt(ps);
    Sphinx()->ps_process_raw(ps, pcm.data(), pcm.size(), FALSE, TRUE);
    Sphinx()->ps_end_utt(ps);

    // The decoder's words in order, matched to the sentence's from where the last one matched;
    // a word of several pieces spans from its first piece to its last.
    size_t next = 0;
    size_t piece = 0;
    for (ps_seg_t *seg = Sphinx()->ps_seg_iter(ps); seg; seg = Sphinx()->ps_seg_next(seg)) {
        QString word = QString::fromUtf8(Sphinx()->ps_seg_word(seg));
        const qsizetype alternative = word.indexOf(u'(');
        if (alternative > 0)
            word.truncate(alternative);
        if (word.startsWith(u'<') || word.startsWith(u'[') || word.startsWith(u'+'))
            continue; // silence and fillers
        int first = 0;
        int last = 0;
        Sphinx()->ps_seg_frames(seg, &first, &last);
        for (size_t i = next; i < spans.size(); ++i) {
            const QStringList pieces = spoken[qsizetype(i)].split(u' ');
            const size_t at = i == next ? piece : 0;
            if (!spans[i].Known || at >= size_t(pieces.size()) || pieces[qsizetype(at)] != word)
                continue;
            if (at == 0)
                spans[i].Start = first * DecoderFrameSeconds;
            spans[i].End = (last + 1) * DecoderFrameSeconds;
            spans[i].Found = true;
            next = i;
            piece = at + 1;
            if (piece >= size_t(pieces.size())) {
                next = i + 1;
                piece = 0;
            }
            break;
        }
    }
    return true;
}

} // namespace Voice
