// Festival through its text2wave script: the HTS voice cmu_us_slt_arctic_hts (an American
// woman, the most natural of Debian's Festival voices) and the diphone voices kal_diphone and
// ked_diphone (American men). The HTS engine takes a speed rate and a shift in half-tones; the
// diphone voices a duration stretch and the mean pitch of their intonation model.

#include "SpeechEngine.h"
#include "SpeechSource.h"

namespace CourseMedia {

namespace {

const QString kHts = QStringLiteral("cmu_us_slt_arctic_hts");

class Festival final : public SpeechEngine
{
public:
    QString name() const override { return QStringLiteral("festival"); }
    bool knowsVoice(const QString &voice) const override
    {
        return voice == kHts || voice == u"kal_diphone" || voice == u"ked_diphone";
    }
    QStringList settings(const QString &voice) const override
    {
        if (voice == kHts)
            return {QStringLiteral("stretch"), QStringLiteral("semitones")};
        return {QStringLiteral("stretch"), QStringLiteral("f0")};
    }
    EngineCall call(const Voice &voice, const QString &textFile, const QString &wavFile) const override
    {
        // The voice name is one of knowsVoice()'s, so nothing from a source reaches the
        // Scheme code but numbers.
        QString bare;
        EngineOf(voice.name, bare);
        QStringList args{QStringLiteral("-eval"), QStringLiteral("(voice_%1)").arg(bare)};
        if (bare == kHts) {
            QStringList params;
            if (voice.stretch != 1.0)
                params << QStringLiteral("(list \"-r\" %1)").arg(1.0 / voice.stretch, 0, 'f', 4);
            if (voice.semitones != 0.0)
                params << QStringLiteral("(list \"-fm\" %1)").arg(voice.semitones, 0, 'f', 2);
            if (!params.isEmpty())
                args << QStringLiteral("-eval")
                     << QStringLiteral("(set! hts_engine_params (append hts_engine_params (list %1)))")
                            .arg(params.join(u' '));
        } else {
            if (voice.stretch != 1.0)
                args << QStringLiteral("-eval")
                     << QStringLiteral("(Parameter.set 'Duration_Stretch %1)").arg(voice.stretch, 0, 'f', 4);
            if (voice.f0 > 0)
                args << QStringLiteral("-eval")
                     << QStringLiteral("(set! int_lr_params (cons '(target_f0_mean %1) int_lr_params))")
                            .arg(voice.f0);
        }
        args << textFile << QStringLiteral("-o") << wavFile;
        return {QStringLiteral("text2wave"), args};
    }
    QString prepare(const QString &text) const override { return PlainAscii(text); }
};

} // namespace

const SpeechEngine &FestivalEngine()
{
    static const Festival engine;
    return engine;
}

} // namespace CourseMedia
