#include "bakgrunnstabell.h"

namespace Bakgrunnstabell {

QList<Kolonnevalg> typer()
{
    return {{1, QStringLiteral("Ungdomsskole")}, {2, QStringLiteral("Videregående")}, {3, QStringLiteral("Høgskole")},
            {4, QStringLiteral("Universitet")},  {5, QStringLiteral("Erfaring / Praksis")},
            {6, QStringLiteral("Kurs")},         {7, QStringLiteral("Annet")}};
}

QList<DatasettFelt> felter()
{
    return {DatasettFelt::beskriv(QStringLiteral("DeltakerId"), QStringLiteral("Deltaker"), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse")),
            DatasettFelt::beskriv(QStringLiteral("TypeId"), QStringLiteral("Type"), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("FraAr"), QStringLiteral("Fra år"), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("FraMnd"), QStringLiteral("Fra mnd."), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("TilAr"), QStringLiteral("Til år"), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("TilMnd"), QStringLiteral("Til mnd."), FeltType::Heltall)};
}

QList<RedigerbarKolonne> kolonner()
{
    return {{QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), true},
            {QStringLiteral("TypeId"), QStringLiteral("Type"), true, typer()},
            {QStringLiteral("FraAr"), QStringLiteral("Fra år"), true},
            {QStringLiteral("FraMnd"), QStringLiteral("mnd."), true},
            {QStringLiteral("TilAr"), QStringLiteral("Til år"), true},
            {QStringLiteral("TilMnd"), QStringLiteral("mnd."), true}};
}

RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent)
{
    auto *modell = new RedigerbarModell(forbindelse, QStringLiteral("d_DeltakerBakgrunn"), felter(), kolonner(),
                                        RedigerbarModell::Sletting::TilSoppel, parent);
    modell->settForelderfelt(QStringLiteral("DeltakerId"));
    return modell;
}

}
