#include "reference/Slownik.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace Reference {

namespace {

constexpr char16_t ByteOrderMark = 0xFEFF;
constexpr char16_t CarriageReturn = 0x000D;

// Leading and trailing characters whose code is below 33, as the program trims them.
QString TrimControls(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() < 33)
        ++from;
    while (to > from && s.at(to - 1).unicode() < 33)
        --to;
    return s.mid(from, to - from);
}

const QString &LookupPunctuation()
{
    // 16 characters, the double quote, then 22 more (the underscore occurs twice).
    static const QString set = u"!@#$%^&*()_+{}|:"_s + u'"' + u"<>?[]\\;',./_1234567890"_s;
    return set;
}

} // namespace

QString LabelText(QChar digit)
{
    switch (digit.unicode()) {
    case u'1':
        return QStringLiteral("n");
    case u'2':
        return QStringLiteral("adj");
    case u'3':
        return QStringLiteral("v");
    case u'5':
        return QStringLiteral("col");
    case u'6':
        return QStringLiteral("adv");
    case u'8':
    case u'9':
        return QStringLiteral("irr");
    default:
        return {};
    }
}

QString ScrambleLine(const QString &line)
{
    QString out = line;
    for (QChar &c : out)
        c = QChar(char16_t(c.unicode() + ScrambleShift));
    return out;
}

QString UnscrambleLine(const QString &line)
{
    QString out = line;
    for (QChar &c : out)
        c = QChar(char16_t(c.unicode() - ScrambleShift));
    return out;
}

namespace {

// The parts of one line, as views into it.
struct LineParts
{
    qint32 Number = 0;
    QChar Digit;
    QStringView Headword;
    QStringView Translation;
    QStringView Extra;
};

// Whitespace as QString::trimmed sees it, without a call for the common ASCII units.
inline bool IsBlank(char16_t u)
{
    return u < 0x80 ? (u == u' ' || (u >= u'\t' && u <= u'\r')) : QChar::isSpace(char32_t(u));
}

QStringView Trimmed(const QChar *from, const QChar *to)
{
    while (from < to && IsBlank(from->unicode()))
        ++from;
    while (to > from && IsBlank(to[-1].unicode()))
        --to;
    return QStringView(from, to - from);
}

// The entry number: plain decimal digits are read here (the dictionary's own lines); anything
// else goes to Qt's conversion, which decides as it always has (signs, overflow).
bool ReadNumber(QStringView digits, qint32 &number)
{
    if (digits.size() <= 9) {
        qint32 value = 0;
        bool plain = true;
        for (const QChar c : digits) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                plain = false;
                break;
            }
            value = value * 10 + (u - u'0');
        }
        if (plain) {
            number = value;
            return true;
        }
    }
    bool ok = false;
    number = digits.toInt(&ok, 10);
    return ok;
}

bool SplitLine(QStringView line, LineParts &parts)
{
    if (line.size() <= 3)
        return false;
    const QChar *p = line.data() + 3;
    const QChar *const end = line.data() + line.size();
    const QChar *space = p;
    while (space < end && space->unicode() != u' ')
        ++space;
    if (space == end || space == p)
        return false;
    if (!ReadNumber(QStringView(p, space - p), parts.Number))
        return false;
    p = space + 1;
    if (end - p < 3)
        return false;
    parts.Digit = p[1];
    p += 3;
    // Fields 1 to 6 of the "="-separated rest; those past its end stay empty.
    const QChar *fields[7] = {p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    int found = 1;
    for (const QChar *q = p; q < end && found < 7; ++q)
        if (q->unicode() == u'=')
            fields[found++] = q + 1;
    // Field i runs from fields[i] to the "=" before fields[i + 1], or to the end.
    auto field = [&](int i) {
        if (i >= found)
            return QStringView();
        const QChar *to = i + 1 < found ? fields[i + 1] - 1 : end;
        return Trimmed(fields[i], to);
    };
    parts.Headword = field(0);
    parts.Translation = field(1);
    parts.Extra = field(5);
    return true;
}

QString ViewOf(QStringView part)
{
    return part.isEmpty() ? QString() : QString::fromRawData(part.data(), part.size());
}

} // namespace

bool ParseDictionaryLine(const QString &line, TDane &entry)
{
    LineParts parts;
    if (!SplitLine(line, parts))
        return false;
    entry.Number = parts.Number;
    entry.KindLabel = LabelText(parts.Digit);
    entry.Headword = parts.Headword.toString();
    entry.Translation = parts.Translation.toString();
    entry.Extra = parts.Extra.toString();
    entry.Text.clear();
    return true;
}

QString FormatDictionaryLine(const TDane &entry, QChar labelDigit)
{
    // The three leading characters carry nothing; the reader skips them.
    return u"   "_s + QString::number(entry.Number) + u" [" + labelDigit + u']' + entry.Headword + u'=' +
           entry.Translation + u"====" + entry.Extra;
}

LoadResult ReadDictionary(const QByteArray &data, bool scrambled, const LoadProgress &progress)
{
    LoadResult result;
    result.FileFound = true;

    // One decoded text without byte order marks, its lines unscrambled, and where each
    // line lies in it; lines end at a carriage return, whose next unit is skipped.
    const auto *units = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype count = data.size() / 2;
    QString text(count, Qt::Uninitialized);
    QChar *const begin = text.data();
    QChar *out = begin;
    QList<std::pair<qsizetype, qsizetype>> lines;
    lines.reserve(count / 40 + 1);
    const char16_t shift = scrambled ? ScrambleShift : 0;
    qsizetype lineStart = 0;
    bool pendingLine = false;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t u = char16_t(units[2 * i] | (units[2 * i + 1] << 8));
        if (u == CarriageReturn) {
            lines.append({lineStart, out - begin});
            ++i; // the line feed after it
            lineStart = out - begin;
            pendingLine = false;
        } else if (u != ByteOrderMark) {
            *out++ = QChar(char16_t(u - shift));
            pendingLine = true;
        }
    }
    // The text after the last line end is a line when anything but byte order marks is in it.
    if (pendingLine)
        lines.append({lineStart, out - begin});
    text.truncate(out - begin);

    const int maximum = int(lines.size());
    result.Entries.reserve(maximum);
    int position = 0;
    if (progress)
        progress(0, maximum);
    for (const auto &[from, to] : std::as_const(lines)) {
        const QStringView line = QStringView(text).sliced(from, to - from);
        LineParts parts;
        if (SplitLine(line, parts)) {
            TDane entry;
            entry.Number = parts.Number;
            entry.KindLabel = LabelText(parts.Digit);
            entry.Headword = ViewOf(parts.Headword);
            entry.Translation = ViewOf(parts.Translation);
            entry.Extra = ViewOf(parts.Extra);
            entry.Text = text;
            result.Entries.append(std::move(entry));
        } else if (!TrimControls(line.toString()).isEmpty()) {
            ++result.SkippedLines;
        }
        ++position;
        if (progress && (position % 256 == 0 || position == maximum))
            progress(position, maximum);
    }
    return result;
}

LoadResult LoadDictionaryFile(const QString &path, const LoadProgress &progress)
{
    QFile variant(path + u"de");
    if (variant.exists() && variant.open(QIODevice::ReadOnly)) {
        const QByteArray data = variant.readAll();
        if (variant.error() == QFileDevice::NoError) {
            LoadResult result = ReadDictionary(data, true, progress);
            if (!result.Entries.isEmpty() || !QFileInfo::exists(path))
                return result;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadDictionary(file.readAll(), false, progress);
}

QByteArray WriteDictionary(const QList<QString> &lines, bool scrambled)
{
    QByteArray out;
    auto put = [&out](char16_t u) {
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    };
    put(ByteOrderMark);
    for (const QString &line : lines) {
        const QString text = scrambled ? ScrambleLine(line) : line;
        for (QChar c : text)
            put(c.unicode());
        put(CarriageReturn);
        put(0x000A);
    }
    return out;
}

namespace {

// "\n" + each field folded + "\n"...; a line feed inside a field becomes a blank, so that
// line feeds only ever separate fields. starts gets where each field begins. Folding and
// encoding are one pass straight into the bytes; a field with surrogates (outside the
// dictionary's alphabets) goes through Qt's encoder, as it must pair them.
QByteArray FieldLines(const QList<TDane> &entries, QString TDane::*field, QList<qsizetype> &starts)
{
    qsizetype size = 1;
    for (const TDane &entry : entries)
        size += (entry.*field).size() * 3 + 1;
    QByteArray bytes(size, Qt::Uninitialized);
    char *const begin = bytes.data();
    char *out = begin;
    *out++ = '\n';
    starts.clear();
    starts.reserve(entries.size());
    for (const TDane &entry : entries) {
        starts.append(out - begin);
        const QStringView text = QStringView(entry.*field).trimmed();
        bool paired = false;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                *out++ = char(u >= u'A' && u <= u'Z' ? u + 32 : u == u'\n' ? u' ' : u);
                continue;
            }
            if (QChar::isSurrogate(u)) {
                paired = true;
                break;
            }
            // Some capitals fold into ASCII (U+0130, the Kelvin sign).
            const char16_t l = QChar::toLower(u);
            if (l < 0x80) {
                *out++ = char(l);
                continue;
            }
            if (l < 0x800) {
                *out++ = char(0xC0 | (l >> 6));
            } else {
                *out++ = char(0xE0 | (l >> 12));
                *out++ = char(0x80 | ((l >> 6) & 0x3F));
            }
            *out++ = char(0x80 | (l & 0x3F));
        }
        if (paired) {
            out = begin + starts.last();
            const QByteArray utf8 = FoldCase(text).toUtf8();
            std::memcpy(out, utf8.constData(), size_t(utf8.size()));
            out += utf8.size();
        }
        *out++ = '\n';
    }
    bytes.truncate(out - begin);
    return bytes;
}

// The entry whose field holds byte at (starts ascending).
int EntryAt(const QList<qsizetype> &starts, qsizetype at)
{
    return int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
}

// A needle and the byte of it that is rarest in the text it is looked for in: finding that
// byte is a fast scan, and only its places are compared in full.
struct Needle
{
    Needle(const QByteArray &bytes, const std::array<qsizetype, 256> &frequency) : Bytes(bytes)
    {
        for (qsizetype i = 1; i < bytes.size(); ++i)
            if (frequency[uchar(bytes[i])] < frequency[uchar(bytes[Rare])])
                Rare = i;
    }
    QByteArray Bytes;
    qsizetype Rare = 0;
};

const char *Find(const QByteArray &haystack, qsizetype from, const Needle &needle)
{
    const qsizetype size = needle.Bytes.size();
    if (size == 0 || from + size > haystack.size())
        return nullptr;
    const char *const rare = needle.Bytes.constData() + needle.Rare;
    const char *p = haystack.constData() + from + needle.Rare;
    const char *const last = haystack.constData() + haystack.size() - size + needle.Rare; // inclusive
    while (p <= last) {
        const char *q = static_cast<const char *>(std::memchr(p, *rare, size_t(last - p + 1)));
        if (!q)
            return nullptr;
        const char *start = q - needle.Rare;
        if (std::memcmp(start, needle.Bytes.constData(), size_t(size)) == 0)
            return start;
        p = q + 1;
    }
    return nullptr;
}

// Whether the character of UTF-8 text that ends just before at (or starts at at) is a letter
// or a digit; fieldStart and fieldEnd bound the field, outside which there is none.
bool LetterBefore(const QByteArray &text, qsizetype at, qsizetype fieldStart)
{
    qsizetype start = at - 1;
    while (start > fieldStart && (uchar(text[start]) & 0xC0) == 0x80)
        --start;
    if (start < fieldStart)
        return false;
    const QString c = QString::fromUtf8(text.constData() + start, at - start);
    return !c.isEmpty() && c.front().isLetterOrNumber();
}

bool LetterAt(const QByteArray &text, qsizetype at, qsizetype fieldEnd)
{
    if (at >= fieldEnd)
        return false;
    qsizetype end = at + 1;
    while (end < fieldEnd && (uchar(text[end]) & 0xC0) == 0x80)
        ++end;
    const QString c = QString::fromUtf8(text.constData() + at, end - at);
    return !c.isEmpty() && c.front().isLetterOrNumber();
}

std::array<qsizetype, 256> ByteFrequency(const QByteArray &text)
{
    std::array<qsizetype, 256> frequency{};
    for (const char c : text)
        ++frequency[uchar(c)];
    return frequency;
}

} // namespace

QString FoldCase(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A line feed never stands inside a folded field (the index separates fields by it).
        *o++ = u < 0x80 ? QChar(char16_t(u >= u'A' && u <= u'Z' ? u + 32
                                         : u == u'\n'           ? u' '
                                                                : u))
                        : c.toLower();
    }
    return out;
}

TSearchIndex::TSearchIndex(const QList<TDane> &entries)
{
    Heads = FieldLines(entries, &TDane::Headword, HeadStarts);
    Translations = FieldLines(entries, &TDane::Translation, TranslationStarts);
    HeadFrequency = ByteFrequency(Heads);
    TranslationFrequency = ByteFrequency(Translations);
}

QList<int> TSearchIndex::Search(const QString &text, bool letterMode, const SearchOptions &options) const
{
    const QByteArray needle = FoldCase(text).toUtf8();
    const bool inWords = options.InWords || letterMode;
    const bool inTranslations = options.InTranslations && !letterMode && !needle.isEmpty();
    const int count = int(HeadStarts.size());
    QList<int> heads;
    if (letterMode && needle == "{") {
        // The 27th letter button ("Inne") lists the headwords that start with no letter a–z;
        // as a plain prefix "{" would match nothing at all.
        for (int i = 0; i < count; ++i) {
            const char first = Heads.at(HeadStarts[i]);
            if (first != '\n' && !(first >= 'a' && first <= 'z'))
                heads.append(i);
        }
    } else if (inWords) {
        // Prefix: the needle after a line feed; whole word (or no prefix): also before one.
        // An empty needle is never a prefix: it only matches an empty headword.
        const Needle pattern(options.WholeWords || needle.isEmpty() ? QByteArray('\n' + needle + '\n')
                                                                    : QByteArray('\n' + needle),
                             HeadFrequency);
        for (const char *hit = Find(Heads, 0, pattern); hit;
             hit = Find(Heads, hit - Heads.constData() + 1, pattern)) {
            const int entry = EntryAt(HeadStarts, hit - Heads.constData() + 1);
            if (entry >= 0 && entry < count)
                heads.append(entry);
        }
    }
    if (!inTranslations)
        return heads;

    QList<int> results;
    results.reserve(heads.size());
    qsizetype h = 0;
    const auto takeHeadsBefore = [&](int entry) {
        for (; h < heads.size() && heads[h] < entry; ++h)
            results.append(heads[h]);
    };
    const Needle word(needle, TranslationFrequency);
    int entry = 0;
    for (const char *hit = Find(Translations, 0, word); hit;) {
        const qsizetype at = hit - Translations.constData();
        while (entry + 1 < count && TranslationStarts[entry + 1] <= at)
            ++entry;
        const qsizetype end = entry + 1 < count ? TranslationStarts[entry + 1] - 1 : Translations.size() - 1;
        // "Tylko całe wyrazy" holds for translations too: "dom" finds "dom", not "niedomagać".
        const bool whole =
            !options.WholeWords || (!LetterBefore(Translations, at, TranslationStarts[entry]) &&
                                    !LetterAt(Translations, at + needle.size(), end));
        if (at + needle.size() <= end && whole) {
            takeHeadsBefore(entry);
            if (h < heads.size() && heads[h] == entry)
                ++h;
            results.append(entry);
            hit = entry + 1 < count ? Find(Translations, TranslationStarts[entry + 1], word) : nullptr;
        } else {
            hit = Find(Translations, at + 1, word);
        }
    }
    takeHeadsBefore(count);
    return results;
}

QList<int> SearchDictionary(const QList<TDane> &entries, const QString &text, bool letterMode,
                            const SearchOptions &options)
{
    return TSearchIndex(entries).Search(text, letterMode, options);
}

QString LetterOfButton(int n)
{
    return QString(QChar(char16_t(97 + n)));
}

QString NormaliseLookupWord(const QString &word, const std::function<bool(const QString &)> &found)
{
    QString s = TrimControls(word);
    const QString &set = LookupPunctuation();
    while (!s.isEmpty() && set.contains(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && set.contains(s.back()))
        s.chop(1);
    if (s.isEmpty() || (found && found(s)))
        return s;

    const QString upper = s.toUpper();
    if (s.size() >= 3 && upper.endsWith(u"ED"))
        s.chop(2);
    else if (s.size() >= 3 && upper.endsWith(u"ES"))
        s.chop(2);
    else if (s.size() >= 4 && upper.endsWith(u"ING"))
        s.chop(3);
    else if (s.size() >= 2 && upper.endsWith(u'S'))
        s.chop(1);
    return s;
}

int TPozycjeSlowek::AddWord(const QString &word, const QRect &rect)
{
    Words.append({word, rect});
    return int(Words.size()) - 1;
}

QString TPozycjeSlowek::WordAt(const QPoint &point) const
{
    for (const TSlowko &w : Words) {
        const QRect &r = w.Rect;
        if (point.x() >= r.left() && point.x() < r.left() + r.width() && point.y() >= r.top() &&
            point.y() < r.top() + r.height())
            return w.Word;
    }
    return {};
}

void TPozycjeSlowek::Clear()
{
    Words.clear();
}

} // namespace Reference
