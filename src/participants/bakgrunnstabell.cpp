#include "bakgrunnstabell.h"

namespace Bakgrunnstabell {

QList<Radmodell::Valg> typer()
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

QList<Radmodell::Kolonne> kolonner()
{
    return {{QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), {}},
            {QStringLiteral("TypeId"), QStringLiteral("Type"), typer()},
            {QStringLiteral("FraAr"), QStringLiteral("Fra år"), {}},
            {QStringLiteral("FraMnd"), QStringLiteral("mnd."), {}},
            {QStringLiteral("TilAr"), QStringLiteral("Til år"), {}},
            {QStringLiteral("TilMnd"), QStringLiteral("mnd."), {}}};
}

Radmodell *lagModell(const QString &forbindelse, QObject *parent)
{
    return new Radmodell(forbindelse, QStringLiteral("d_DeltakerBakgrunn"), felter(), kolonner(), parent);
}

}
