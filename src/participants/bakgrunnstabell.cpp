#include "bakgrunnstabell.h"

namespace Bakgrunnstabell {

QList<Radmodell::Valg> typer()
{
    return {{1, QStringLiteral("Ungdomsskole")}, {2, QStringLiteral("Videregående")}, {3, QStringLiteral("Høgskole")},
            {4, QStringLiteral("Universitet")},  {5, QStringLiteral("Erfaring / Praksis")},
            {6, QStringLiteral("Kurs")},         {7, QStringLiteral("Annet")}};
}

Datasettbeskrivelse datasettbeskrivelse()
{
    return Datasettbeskrivelse(QStringLiteral("d_DeltakerBakgrunn"),
                               {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")},
                                {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse")},
                                {QStringLiteral("TypeId"), QStringLiteral("Type")},
                                {QStringLiteral("FraAr"), QStringLiteral("Fra år")},
                                {QStringLiteral("FraMnd"), QStringLiteral("Fra mnd.")},
                                {QStringLiteral("TilAr"), QStringLiteral("Til år")},
                                {QStringLiteral("TilMnd"), QStringLiteral("Til mnd.")}});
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
    const Datasettbeskrivelse beskrivelse = datasettbeskrivelse();
    return new Radmodell(forbindelse, beskrivelse.tabell(), beskrivelse.felter(), kolonner(), parent);
}

}
