// Flite: the CMU voices built into Debian's flite. rms and awb are men (awb speaks with a
// Scottish accent), slt a woman, kal16 a man of the older diphone kind.

#include "SpeechEngine.h"
#include "SpeechSource.h"

namespace CourseMedia {

namespace {

class Flite final : public SpeechEngine
{
public:
    QString name() const override { return QStringLiteral("flite"); }
    bool knowsVoice(const QString &voice) const override
    {
        return QStringList{QStringLiteral("rms"), QStringLiteral("awb"), QStringLiteral("slt"),
                           QStringLiteral("kal16"), QStringLiteral("kal")}
            .contains(voice);
    }
    QStringList settings(const QString &) const override
    {
        return {QStringLiteral("stretch"), QStringLiteral("f0")};
    }
    EngineCall call(const Voice &voice, const QString &textFile, const QString &wavFile) const override
    {
        QString bare;
        EngineOf(voice.name, bare);
        QStringList args{QStringLiteral("-voice"), bare,   QStringLiteral("-f"), textFile,
                         QStringLiteral("-o"),     wavFile};
        if (voice.stretch != 1.0)
            args << QStringLiteral("--setf") << QStringLiteral("duration_stretch=%1").arg(voice.stretch);
        if (voice.f0 > 0)
            args << QStringLiteral("--setf") << QStringLiteral("int_f0_target_mean=%1").arg(voice.f0);
        return {QStringLiteral("flite"), args};
    }
    QString prepare(const QString &text) const override { return PlainAscii(text); }
};

} // namespace

const SpeechEngine &FliteEngine()
{
    static const Flite engine;
    return engine;
}

} // namespace CourseMedia
