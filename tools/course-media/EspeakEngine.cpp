// espeak-ng: formant voices for every language it knows, kept for languages and effects the
// natural voices lack ("en-gb+f3": a language voice with an optional +variant).

#include "SpeechEngine.h"
#include "SpeechSource.h"

#include <QRegularExpression>

namespace CourseMedia {

namespace {

class Espeak final : public SpeechEngine
{
public:
    QString name() const override { return QStringLiteral("espeak"); }
    bool knowsVoice(const QString &voice) const override
    {
        static const QRegularExpression kName(QStringLiteral("^[a-z]{2,3}(-[A-Za-z0-9]+)*(\\+[a-z0-9]+)?$"));
        return kName.match(voice).hasMatch();
    }
    QStringList settings(const QString &) const override
    {
        return {QStringLiteral("speed"), QStringLiteral("pitch")};
    }
    EngineCall call(const Voice &voice, const QString &textFile, const QString &wavFile) const override
    {
        QString bare;
        EngineOf(voice.name, bare);
        return {QStringLiteral("espeak-ng"),
                {QStringLiteral("-v"), bare, QStringLiteral("-s"), QString::number(voice.speed),
                 QStringLiteral("-p"), QString::number(voice.pitch), QStringLiteral("-w"), wavFile,
                 QStringLiteral("-f"), textFile}};
    }
};

} // namespace

const SpeechEngine &EspeakEngine()
{
    static const Espeak engine;
    return engine;
}

} // namespace CourseMedia
