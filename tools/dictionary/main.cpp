// Build-time generator of the dictionary file:
//   audivox-dictionary convert <freedict.index> <freedict.dict.dz> <Slownik.txt> [<core-vocabulary.txt>]
//   audivox-dictionary scramble <Slownik.txt> <Slownik.txtde>

#include "reference/Slownik.h"
#include "tools/dictionary/FreeDict.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Returning the status lets every error branch in main end with return Fail(...), so any failure
// exits with status 1 after one prefixed line on stderr.
int Fail(const QString &message)
{
    QTextStream(stderr) << "audivox-dictionary: " << message << '\n';
    return 1;
}

bool Save(const QString &path, const QByteArray &data)
{
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit(). The && chain
    // stops at a failed open or a short write, so commit() is never reached and an existing output
    // file is left as it was.
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The argument list includes the program name, so 5 entries means the three convert paths and
    // 6 adds the optional core vocabulary file.
    if ((args.size() == 5 || args.size() == 6) && args.at(1) == u"convert") {
        QFile index(args.at(2));
        if (!index.open(QIODevice::ReadOnly))
            return Fail(u"cannot open "_s + args.at(2));
        QString error;
        const QByteArray dict = FreeDict::ReadDictData(args.at(3), &error);
        // An empty result from ReadDictData counts as failure, and the message is whatever the
        // reader put in error.
        if (dict.isEmpty())
            return Fail(error);
        QList<FreeDict::Entry> core;
        if (args.size() == 6) {
            QFile coreFile(args.at(5));
            if (!coreFile.open(QIODevice::ReadOnly))
                return Fail(u"cannot open "_s + args.at(5));
            QStringList errors;
            core = FreeDict::ReadCoreVocabulary(QString::fromUtf8(coreFile.readAll()), &errors);
            // Any problem in the core vocabulary stops the whole conversion, with all messages
            // joined by "; " on one line.
            if (!errors.isEmpty())
                return Fail(args.at(5) + u": "_s + errors.join(u"; "_s));
        }
        FreeDict::CleanCounts counts;
        const QList<FreeDict::Entry> cleaned =
            FreeDict::Clean(FreeDict::Convert(index.readAll(), dict), &counts);
        QTextStream(stdout) << "FreeDict entries: " << counts.Before << ", dropped " << counts.Dropped
                            << ", repaired " << counts.Repaired << ", kept " << cleaned.size()
                            << "; core entries: " << core.size() << '\n';
        // The core entries are merged with the cleaned FreeDict entries before the output lines
        // are formed. An empty result fails rather than writing an empty dictionary.
        const QList<QString> lines = FreeDict::DictionaryLines(FreeDict::MergeCoreVocabulary(core, cleaned));
        if (lines.isEmpty())
            return Fail(u"no entries in "_s + args.at(2));
        // The false argument writes the plain form; the scramble branch passes true for its
        // variant.
        if (!Save(args.at(4), Reference::WriteDictionary(lines, false)))
            return Fail(u"cannot write "_s + args.at(4));
        return 0;
    }
    if (args.size() == 4 && args.at(1) == u"scramble") {
        QFile in(args.at(2));
        if (!in.open(QIODevice::ReadOnly))
            return Fail(u"cannot open "_s + args.at(2));
        // The parse only checks the input: a single unparsable line stops the run before anything
        // is written.
        const Reference::LoadResult plain = Reference::ReadDictionary(in.readAll(), false);
        if (plain.SkippedLines > 0)
            return Fail(QString::number(plain.SkippedLines) + u" lines of "_s + args.at(2) +
                        u" do not parse"_s);
        // Re-read the raw lines so that the variant carries exactly what the file holds.
        in.seek(0);
        QList<QString> lines;
        const QByteArray data = in.readAll();
        QString current;
        // The raw bytes are decoded as little-endian UTF-16; for example, bytes 0x41 0x00 give
        // U+0041. The i + 1 bound drops an odd trailing byte.
        for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
            const char16_t u = char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8));
            // A byte-order mark is skipped wherever it appears, not only at the start.
            if (u == 0xFEFF)
                continue;
            if (u == 0x000D) {
                lines.append(current);
                current.clear();
                // Besides the usual step of 2, this skips the next code unit, taken to be the LF
                // of a CR LF pair, without checking it.
                i += 2;
                continue;
            }
            current.append(QChar(u));
        }
        // A last line with no terminator is still kept, but an empty tail adds no line.
        if (!current.isEmpty())
            lines.append(current);
        if (!Save(args.at(3), Reference::WriteDictionary(lines, true)))
            return Fail(u"cannot write "_s + args.at(3));
        return 0;
    }
    return Fail(u"usage: audivox-dictionary convert <index> <dict.dz> <out.txt> [<core.txt>] | "
                u"scramble <in.txt> <out.txtde>"_s);
}
