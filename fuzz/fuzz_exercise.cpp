// An exercise file as the catalogue and the screens read it: the envelope with the package
// body, and the body of the multiple-choice test. The catalogue's outline reading must accept
// exactly what the full reading accepts, with the same config.

#include "FuzzSupport.h"
#include "course/Struct_Paczka.h"
#include "exercises/words/Struct_Test.h"
#include "utils/Utils.h"

#include <QDomDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    QDomDocument document;
    const bool read = Utils::ParseXml(bytes, document);
    // The catalogue's reading of the same file: accepted exactly when the full reading accepts
    // it, with the same config, and the same body for a package.
    const QString path = Fuzz::WriteInput(QStringLiteral("exercise.xml"), data, size);
    Course::TExerciseFile head;
    if (Course::LoadExerciseHead(path, head) != read)
        std::abort();
    if (read) {
        const QDomElement full = document.documentElement();
        const QDomElement outline = head.Document.documentElement();
        const QString config = QStringLiteral("config");
        if (outline.tagName() != full.tagName() ||
            outline.firstChildElement(config).text() != full.firstChildElement(config).text())
            std::abort();
        const QDomElement body = outline.firstChildElement(QStringLiteral("body"));
        if (!body.isNull() && body.text() != full.firstChildElement(QStringLiteral("body")).text())
            std::abort();
    }
    if (read) {
        const Course::TXMLCwiczenieType cwiczenie(document.documentElement());
        if (cwiczenie.IsExercise()) {
            try {
                const Course::TXMLConfigType config = cwiczenie.Config();
                config.Grupa();
                config.Poziom();
                config.Typ_cw();
                config.Param1AsInteger();
                config.Param2();
            } catch (const Course::TXMLReadError &) {
                // a number that is no number: the catalogue reports the file
            }
            Course::ExerciseTitle(cwiczenie, 1);
            const Course::TXMLBodyType body(cwiczenie.Body());
            body.Znaczniki_nagrania();
            for (const Course::TXMLElement_paczkiType &item : body.Element_paczki()) {
                try {
                    item.Poziom();
                    item.Typ_cw();
                } catch (const Course::TXMLReadError &) {
                }
                item.Plik();
                item.Nazwa(0);
            }
        }
    }
    ReadTest(bytes, 1, 0);
    InspectTest(bytes);
    return 0;
}
