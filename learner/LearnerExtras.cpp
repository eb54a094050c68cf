/*
 * Holds the learner's extra options by name and moves them to and from a small versioned XML file.
 * SetValue holds each value to the range RangeOf gives for its name, moving playback speed to the
 * nearest allowed step, and Value reads options back by the same names. ExtrasFileContent writes
 * the known options in Names() order, then the unknown ones kept from reading. ParseExtras
 * rebuilds a struct from such bytes through SetValue. LoadExtrasFile starts from the defaults and
 * hands any file it cannot open or parse to Files::KeepDamagedFile.
 */
#include "learner/LearnerExtras.h"

#include "learner/LearnerFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

const QString RootName = QStringLiteral("audivox-extras");
constexpr int FileVersion = 1;

struct OptionRange
{
    int Min;
    int Max;
};

// ShowAnalyser, StageScaling and any unknown name fall to the last range, 0 to 1.
OptionRange RangeOf(const QString &name)
{
    if (name == u"PlaybackSpeed")
        return {55, 100};
    if (name == u"LineRepeats")
        return {1, 5};
    if (name == u"RepeatPause" || name == u"Shadowing")
        return {0, 2};
    return {0, 1};
}

int NearestSpeed(int value)
{
    static constexpr std::array<int, 4> speeds{100, 85, 70, 55};
    // Picks the allowed speed closest to value: 90 is 10, 5, 20 and 35 away from the four speeds,
    // so it becomes 85.
    return *std::min_element(speeds.begin(), speeds.end(),
                             [value](int a, int b) { return std::abs(a - value) < std::abs(b - value); });
}

} // namespace

const QStringList &LearnerExtras::Names()
{
    static const QStringList names{QStringLiteral("PlaybackSpeed"), QStringLiteral("LineRepeats"),
                                   QStringLiteral("RepeatPause"),   QStringLiteral("Shadowing"),
                                   QStringLiteral("ShowAnalyser"),  QStringLiteral("StageScaling")};
    return names;
}

int LearnerExtras::Value(const QString &name) const
{
    if (name == u"PlaybackSpeed")
        return PlaybackSpeed;
    if (name == u"LineRepeats")
        return LineRepeats;
    if (name == u"RepeatPause")
        return RepeatPause;
    if (name == u"Shadowing")
        return Shadowing;
    if (name == u"ShowAnalyser")
        return ShowAnalyser;
    if (name == u"StageScaling")
        return StageScaling;
    return 0;
}

bool LearnerExtras::SetValue(const QString &name, int value)
{
    const OptionRange range = RangeOf(name);
    // Clamping comes before snapping, so 30 becomes 55 and 120 becomes 100; an unknown name is
    // clamped too, but nothing is stored and the result is false.
    value = std::clamp(value, range.Min, range.Max);
    if (name == u"PlaybackSpeed")
        PlaybackSpeed = NearestSpeed(value);
    else if (name == u"LineRepeats")
        LineRepeats = value;
    else if (name == u"RepeatPause")
        RepeatPause = value;
    else if (name == u"Shadowing")
        Shadowing = value;
    else if (name == u"ShowAnalyser")
        ShowAnalyser = value;
    else if (name == u"StageScaling")
        StageScaling = value;
    else
        return false;
    return true;
}

namespace Learner {

QString ExtrasPath(const QString &usersFolder, int id)
{
    return usersFolder + QLatin1Char('/') + QString::number(id) + QStringLiteral("_extras.xml");
}

QByteArray ExtrasFileContent(const LearnerExtras &extras)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(RootName);
    xml.writeAttribute(QStringLiteral("version"), QString::number(FileVersion));
    const auto option = [&xml](const QString &name, const QString &value) {
        xml.writeEmptyElement(QStringLiteral("option"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeAttribute(QStringLiteral("value"), value);
    };
    for (const QString &name : LearnerExtras::Names())
        option(name, QString::number(extras.Value(name)));
    // Unknown options follow the known ones in QMap key order, with their text written as it was
    // read.
    for (auto it = extras.Unknown.cbegin(); it != extras.Unknown.cend(); ++it)
        option(it.key(), it.value());
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool ParseExtras(const QByteArray &bytes, LearnerExtras &extras, QString *error)
{
    // Options are collected in a fresh struct and copied to extras only on success, so a rejected
    // file leaves the caller's options unchanged; a repeated option keeps its last value.
    LearnerExtras read;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != RootName) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("to nie jest plik opcji ucznia");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == u"option") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString name = attributes.value(QLatin1StringView("name")).toString();
            const QString text = attributes.value(QLatin1StringView("value")).toString();
            bool ok = false;
            const int value = text.trimmed().toInt(&ok);
            if (LearnerExtras::Names().contains(name)) {
                // A hand-edited value that is not a number leaves the option at its default.
                if (ok)
                    read.SetValue(name, value);
            } else if (!name.isEmpty()) {
                // Unknown options keep their raw, untrimmed text; an option with no name is
                // dropped.
                read.Unknown.insert(name, text);
            }
        }
        // Moving past each child's end, whatever it contains, keeps the loop to the root's direct
        // children.
        xml.skipCurrentElement();
    }
    // An XML error anywhere after the root rejects the whole file, even when options were read
    // before it.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("błąd w wierszu %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    extras = read;
    return true;
}

ExtrasLoadResult LoadExtrasFile(const QString &usersFolder, int id, LearnerExtras &extras, const QDate &today)
{
    ExtrasLoadResult result;
    const QString path = ExtrasPath(usersFolder, id);
    // The defaults are set first, so a missing file returns them with Read false and an empty
    // Message.
    extras = LearnerExtras::Defaults();
    QFile file(path);
    if (!file.exists())
        return result;
    QString why;
    if (file.open(QIODevice::ReadOnly)) {
        if (ParseExtras(file.readAll(), extras, &why)) {
            result.Read = true;
            return result;
        }
    } else {
        // A file that exists but cannot be opened is handled like one that cannot be parsed and is
        // also set aside.
        why = file.errorString();
    }
    // The file is closed before KeepDamagedFile is handed its path.
    file.close();
    extras = LearnerExtras::Defaults();
    result.DamagedCopy = Files::KeepDamagedFile(path, today);
    result.Message =
        result.DamagedCopy.isEmpty()
            ? QStringLiteral("Plik opcji ucznia %1 jest uszkodzony (%2). Używane są opcje domyślne.")
                  .arg(QDir::toNativeSeparators(path), why)
            : QStringLiteral("Plik opcji ucznia %1 był uszkodzony (%2). Zachowano go jako %3. "
                             "Używane są opcje domyślne.")
                  .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(result.DamagedCopy));
    return result;
}

bool SaveExtrasFile(const QString &usersFolder, int id, const LearnerExtras &extras, QString *error)
{
    return Files::WriteAtomically(ExtrasPath(usersFolder, id), ExtrasFileContent(extras), error);
}

} // namespace Learner
