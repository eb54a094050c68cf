#include "exercises/dialogues/SentenceText.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace Sentences {

namespace {

QString UpperAscii(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

// A text being normalised, each character with the range of the original text it came from,
// so a difference found in the normalised text can be shown on the words the learner typed.
struct TTracked
{
    QString Text;
    QList<qsizetype> From; // per character: first original index
    QList<qsizetype> To;   // per character: one past the last original index

    explicit TTracked(const QString &text) : Text(text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            From.append(i);
            To.append(i + 1);
        }
    }

    void Keep(const QList<qsizetype> &indices)
    {
        QString text;
        QList<qsizetype> from;
        QList<qsizetype> to;
        for (qsizetype i : indices) {
            text += Text.at(i);
            from.append(From[i]);
            to.append(To[i]);
        }
        Text = text;
        From = from;
        To = to;
    }

    // Replaces length characters at `at` by replacement. The characters the two texts share at
    // the front and the back keep their origins; the changed middle comes from the replaced
    // middle as a whole.
    void Replace(qsizetype at, qsizetype length, const QString &replacement)
    {
        qsizetype front = 0;
        while (front < length && front < replacement.size() && Text.at(at + front) == replacement.at(front))
            ++front;
        qsizetype back = 0;
        while (back < length - front && back < replacement.size() - front &&
               Text.at(at + length - 1 - back) == replacement.at(replacement.size() - 1 - back))
            ++back;
        // The replaced middle as a whole; an insertion comes from its neighbour.
        qsizetype middleFrom = 0;
        qsizetype middleTo = 0;
        if (length > front + back) {
            middleFrom = From[at + front];
            middleTo = To[at + front];
            for (qsizetype i = at + front; i < at + length - back; ++i) {
                middleFrom = std::min(middleFrom, From[i]);
                middleTo = std::max(middleTo, To[i]);
            }
        } else {
            const qsizetype neighbour = at + front > 0 ? at + front - 1 : at + front;
            if (neighbour < From.size()) {
                middleFrom = From[neighbour];
                middleTo = To[neighbour];
            }
        }
        QList<qsizetype> from = From.mid(at, front);
        QList<qsizetype> to = To.mid(at, front);
        for (qsizetype i = front; i < replacement.size() - back; ++i) {
            from.append(middleFrom);
            to.append(middleTo);
        }
        from += From.mid(at + length - back, back);
        to += To.mid(at + length - back, back);
        Text.replace(at, length, replacement);
        From.remove(at, length);
        To.remove(at, length);
        for (qsizetype i = 0; i < from.size(); ++i) {
            From.insert(at + i, from[i]);
            To.insert(at + i, to[i]);
        }
    }
};

void BlankPunctuation(TTracked &text)
{
    for (QChar &c : text.Text) {
        if (PunctuationSet().contains(c))
            c = u' ';
    }
    qsizetype begin = 0;
    qsizetype end = text.Text.size();
    while (begin < end && text.Text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.Text.at(end - 1).unicode() <= 32)
        --end;
    QList<qsizetype> kept;
    for (qsizetype i = begin; i < end; ++i) {
        if (text.Text.at(i) == u' ' && !kept.isEmpty() && text.Text.at(kept.last()) == u' ')
            continue;
        kept.append(i);
    }
    text.Keep(kept);
}

void NormaliseContractions(TTracked &text, bool matchCase)
{
    if (!matchCase)
        text.Text = UpperAscii(text.Text);
    for (const QString &entry : ContractionTable()) {
        const QStringList fields = entry.split(u'=');
        const QString canonical = matchCase ? fields.first() : UpperAscii(fields.first());
        for (qsizetype f = 1; f < fields.size() && !fields[f].isEmpty(); ++f) {
            const QString alternative = matchCase ? fields[f] : UpperAscii(fields[f]);
            if (alternative == canonical)
                continue;
            // A canonical form holding its alternative would be found again for ever; the
            // search then goes on after each replacement. The table has no such entry.
            const bool resumeAfter = canonical.contains(alternative);
            qsizetype from = 0;
            qsizetype at;
            while ((at = text.Text.indexOf(alternative, from)) >= 0) {
                text.Replace(at, alternative.size(), canonical);
                if (resumeAfter)
                    from = at + canonical.size();
            }
        }
    }
}

TTracked Normalised(const QString &text, bool usePunctuation, bool matchCase)
{
    TTracked tracked(text);
    if (!usePunctuation)
        BlankPunctuation(tracked);
    NormaliseContractions(tracked, matchCase);
    return tracked;
}

// A word of a normalised text: the text between two blanks, possibly empty (two blanks in a
// row), with the original range it came from.
struct TToken
{
    QString Text;
    qsizetype From = 0;
    qsizetype To = 0;
};

QList<TToken> Tokens(const TTracked &text)
{
    // Cutting at every blank and keeping empty pieces loses nothing: equal token lists are
    // equal texts, so the alignment sees every difference the comparison sees.
    QList<TToken> tokens;
    if (text.Text.isEmpty())
        return tokens;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.Text.size(); ++i) {
        if (i < text.Text.size() && text.Text.at(i) != u' ')
            continue;
        TToken token;
        token.Text = text.Text.mid(start, i - start);
        if (token.Text.isEmpty()) {
            // An empty word stands for the blank before it.
            const qsizetype blank = start > 0 ? start - 1 : 0;
            token.From = blank < text.From.size() ? text.From[blank] : 0;
            token.To = blank < text.To.size() ? text.To[blank] : 0;
        } else {
            token.From = text.From[start];
            token.To = text.To[start];
            for (qsizetype k = start; k < i; ++k) {
                token.From = std::min(token.From, text.From[k]);
                token.To = std::max(token.To, text.To[k]);
            }
        }
        tokens.append(token);
        start = i + 1;
    }
    return tokens;
}

// What it costs to put one word where the model has another: more the less alike they are, so
// a misspelt word stands against its model word rather than against a missing neighbour.
int SubstitutionCost(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    QList<qsizetype> row(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= n; ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
            diagonal = above;
        }
    }
    const qsizetype longest = std::max<qsizetype>(1, std::max(n, m));
    return 10 + int(9 * row[m] / longest);
}

enum class Step { Match, Substitute, Extra, Missing };

struct TAlignStep
{
    Step Kind;
    qsizetype Typed = -1;
    qsizetype Model = -1;
};

// The fewest changes that turn the typed words into the model's (an extra or a missing word
// costs 10, a word put for another 10 to 19).
QList<TAlignStep> Align(const QList<TToken> &typed, const QList<TToken> &model)
{
    constexpr int Gap = 10;
    const qsizetype n = typed.size();
    const qsizetype m = model.size();
    QList<int> cost((n + 1) * (m + 1), 0);
    auto at = [m](qsizetype i, qsizetype j) { return i * (m + 1) + j; };
    auto pair = [&](qsizetype i, qsizetype j) {
        return typed[i].Text == model[j].Text ? 0 : SubstitutionCost(typed[i].Text, model[j].Text);
    };
    // cost(i, j): aligning typed[i..] with model[j..].
    for (qsizetype i = n; i >= 0; --i) {
        for (qsizetype j = m; j >= 0; --j) {
            if (i == n && j == m)
                continue;
            int best = std::numeric_limits<int>::max();
            if (i < n && j < m)
                best = pair(i, j) + cost[at(i + 1, j + 1)];
            if (i < n)
                best = std::min(best, Gap + cost[at(i + 1, j)]);
            if (j < m)
                best = std::min(best, Gap + cost[at(i, j + 1)]);
            cost[at(i, j)] = best;
        }
    }
    QList<TAlignStep> steps;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && pair(i, j) + cost[at(i + 1, j + 1)] == cost[at(i, j)]) {
            steps.append({typed[i].Text == model[j].Text ? Step::Match : Step::Substitute, i, j});
            ++i;
            ++j;
        } else if (j < m && Gap + cost[at(i, j + 1)] == cost[at(i, j)]) {
            steps.append({Step::Missing, -1, j});
            ++j;
        } else {
            steps.append({Step::Extra, i, -1});
            ++i;
        }
    }
    return steps;
}

// The words of a text as LayoutWords cuts them, with where each starts and ends.
struct TLayoutWord
{
    QString Text;
    qsizetype From = 0;
    qsizetype To = 0;
};

QList<TLayoutWord> LayoutWordsAt(const QString &text)
{
    QList<TLayoutWord> words;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u' ')
            continue;
        const QString word = text.mid(start, i - start);
        if (!word.trimmed().isEmpty())
            words.append({word, start, i});
        start = i + 1;
    }
    return words;
}

// What the view shows for a piece that is only blanks (an empty word stands for a blank).
QString Shown(const QString &piece)
{
    return piece.trimmed().isEmpty() ? QString(QChar(BlankSign)) : piece.trimmed();
}

} // namespace

const QString &PunctuationSet()
{
    static const QString set = u"!()+{}:\"<>?[];,._"_s;
    return set;
}

const QStringList &ContractionTable()
{
    static const QStringList table{
        u"I have got=I've got"_s,
        u"you have got=You have got=you've got=You've got"_s,
        u"she has got=She has got=she's got=She's got"_s,
        u"he has got=He has got=he's got=He's got"_s,
        u"it has got=It has got=it's got=It's got="_s,
        u"we have got=We have got=we've got=We've got"_s,
        u"they have got=They have got=they've got=They've got"_s,
        u"I am=I'm"_s,
        u"I have=I've"_s,
        u"you are=You are=you're=You're"_s,
        u"he is=He is=he's=He's"_s,
        u"it is=It is=it's=It's"_s,
        u"we are=We are=we're=We're"_s,
        u"they are=They are=they're=They're"_s,
        u"I will=I'll"_s,
        u"you will=You will=you'll=You'll"_s,
        u"he will=He will=he'll=He'll"_s,
        u"she will=She will=she'll=She'll"_s,
        u"it will=It will=it'll=It'll"_s,
        u"we will=We will=we'll=We'll"_s,
        u"they will=They will=they'll=They'll"_s,
        u"I would=I'd"_s,
        u"you would=You would=you'd=You'd"_s,
        u"he would=He would=he'd=He'd"_s,
        u"she would=She would=she'd=She'd"_s,
        u"it would=It would=it'd=It'd"_s,
        u"we would=We would=we'd=We'd"_s,
        u"they would=They would=they'd=They'd"_s,
        u"I had better=I'd better"_s,
        u"you had better=You had better=you'd better=You'd better"_s,
        u"he had better=He had better=he'd better=He'd better"_s,
        u"she had better=She had better=she'd better=She'd better"_s,
        u"it had better=It had better=it'd better=It'd better"_s,
        u"we had better=We had better=we'd better=We'd better"_s,
        u"they had better=They had better=they'd better=They'd better"_s,
        u"I would rather=I'd rather"_s,
        u"you would rather=You would rather=you'd rather=You'd rather"_s,
        u"he would rather=He would rather=he'd rather=He'd rather"_s,
        u"she would rather=She would rather=she'd rather=She'd rather"_s,
        u"it would rather=It would rather=it'd rather=It'd rather"_s,
        u"we would rather=We would rather=we'd rather=We'd rather"_s,
        u"they would rather=They would rather=they'd rather=They'd rather"_s,
        u"should not=shouldn't"_s,
        u"need not=needn't"_s,
        u"somebody=sb"_s,
        u"something=sth"_s,
        u"is not=isn't"_s,
        u"do not=don't"_s,
        u"did not=didn't"_s,
        u"would not=wouldn't"_s,
        u"had not=hadn't"_s,
        u"will not=won't"_s,
        u"have not=haven't"_s,
        u"was not=wasn't"_s,
        u"does not=doesn't"_s,
        u"are not=aren't"_s,
        u"were not=weren't"_s,
        u"could not=couldn't"_s,
        u"ought not=oughtn't"_s,
        u"cannot=can't"_s,
        u"must not=mustn't"_s,
        u"might not=mightn't"_s,
    };
    return table;
}

QString BlankPunctuation(const QString &text)
{
    TTracked tracked(text);
    BlankPunctuation(tracked);
    return tracked.Text;
}

QString NormaliseContractions(const QString &text, bool matchCase)
{
    TTracked tracked(text);
    NormaliseContractions(tracked, matchCase);
    return tracked.Text;
}

bool CompareTypedSentence(const QString &model, const QString &typed, bool usePunctuation, bool matchCase)
{
    return Normalised(model, usePunctuation, matchCase).Text ==
           Normalised(typed, usePunctuation, matchCase).Text;
}

QStringList LayoutWords(const QString &text)
{
    QStringList words;
    for (const QString &word : text.split(u' ')) {
        if (!word.trimmed().isEmpty())
            words.append(word);
    }
    return words;
}

QList<TMarkedWord> MarkTypedSentence(const QString &model, const QString &typed, bool usePunctuation,
                                     bool matchCase)
{
    const QList<TToken> modelTokens = Tokens(Normalised(model, usePunctuation, matchCase));
    const QList<TToken> typedTokens = Tokens(Normalised(typed, usePunctuation, matchCase));
    const QList<TLayoutWord> words = LayoutWordsAt(typed);

    // The layout word a typed token lies in; -1 for a token of blanks only.
    auto ownerOf = [&words](const TToken &token) {
        for (qsizetype w = 0; w < words.size(); ++w) {
            if (token.From < words[w].To && token.To > words[w].From)
                return w;
        }
        return qsizetype(-1);
    };

    const QList<TAlignStep> steps = Align(typedTokens, modelTokens);
    // Each layout word's mark from the steps of its tokens: right when all match, extra when
    // all are extra, wrong otherwise.
    QList<int> matched(words.size(), 0);
    QList<int> extra(words.size(), 0);
    QList<int> other(words.size(), 0);
    for (const TAlignStep &step : steps) {
        if (step.Typed < 0)
            continue;
        const qsizetype w = ownerOf(typedTokens[step.Typed]);
        if (w < 0)
            continue;
        if (step.Kind == Step::Match)
            ++matched[w];
        else if (step.Kind == Step::Extra)
            ++extra[w];
        else
            ++other[w];
    }
    auto markOf = [&](qsizetype w) {
        if (other[w] == 0 && extra[w] == 0)
            return WordMark::Right;
        return other[w] == 0 && matched[w] == 0 ? WordMark::Extra : WordMark::Wrong;
    };

    QList<TMarkedWord> marked;
    qsizetype shown = 0; // the layout words put out so far
    auto showUpTo = [&](qsizetype w) {
        for (; shown <= w && shown < words.size(); ++shown)
            marked.append({words[shown].Text, markOf(shown)});
    };
    for (const TAlignStep &step : steps) {
        if (step.Kind == Step::Missing) {
            const TToken &token = modelTokens[step.Model];
            const QString piece =
                token.Text.isEmpty() ? QString() : model.mid(token.From, token.To - token.From);
            marked.append({Shown(piece), WordMark::Missing});
            continue;
        }
        const TToken &token = typedTokens[step.Typed];
        const qsizetype w = ownerOf(token);
        if (w >= 0) {
            showUpTo(w);
        } else if (step.Kind != Step::Match) {
            // A blank too many (or a token of white space only): shown where it was typed.
            for (; shown < words.size() && words[shown].To <= token.From; ++shown)
                marked.append({words[shown].Text, markOf(shown)});
            marked.append({Shown(token.Text), step.Kind == Step::Extra ? WordMark::Extra : WordMark::Wrong});
        }
    }
    showUpTo(words.size() - 1);
    return marked;
}

} // namespace Sentences
