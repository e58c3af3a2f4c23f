/*
 * Describes the background and education table for an editable grid: the kinds of line, the stored
 * fields, the edited columns, and a model bound to a participant. Both datasettbeskrivelse and
 * lagModell use the same table, fields and columns, with deletion into the recycle bin.
 */
#include "bakgrunnstabell.h"

namespace Bakgrunnstabell {

QList<Kolonnevalg> typer()
{
    return {{1, QStringLiteral("Ungdomsskole")}, {2, QStringLiteral("Videregående")}, {3, QStringLiteral("Høgskole")},
            {4, QStringLiteral("Universitet")},  {5, QStringLiteral("Erfaring / Praksis")},
            {6, QStringLiteral("Kurs")},         {7, QStringLiteral("Annet")}};
}

namespace {

const QString Tabell = QStringLiteral("d_DeltakerBakgrunn");

// Lists every stored field, including DeltakerId, which is not among the edited columns of
// kolonner.
QList<Datasettkolonne> felter()
{
    return {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")},
            {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse")},
            {QStringLiteral("TypeId"), QStringLiteral("Type")},
            {QStringLiteral("FraAr"), QStringLiteral("Fra år")},
            {QStringLiteral("FraMnd"), QStringLiteral("Fra mnd.")},
            {QStringLiteral("TilAr"), QStringLiteral("Til år")},
            {QStringLiteral("TilMnd"), QStringLiteral("Til mnd.")}};
}

}

QList<RedigerbarKolonne> kolonner()
{
    // TypeId is the one column given typer() as its list of values.
    return {{QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), true},
            {QStringLiteral("TypeId"), QStringLiteral("Type"), true, typer()},
            {QStringLiteral("FraAr"), QStringLiteral("Fra år"), true},
            {QStringLiteral("FraMnd"), QStringLiteral("mnd."), true},
            {QStringLiteral("TilAr"), QStringLiteral("Til år"), true},
            {QStringLiteral("TilMnd"), QStringLiteral("mnd."), true}};
}

Datasettbeskrivelse datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), kolonner(), RedigerbarModell::Sletting::TilSoppel);
}

RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent)
{
    auto *modell = new RedigerbarModell(forbindelse, Tabell, felter(), kolonner(),
                                        RedigerbarModell::Sletting::TilSoppel, parent);
    // Only the model gets DeltakerId as its parent field; the description built by
    // datasettbeskrivelse does not carry it.
    modell->settForelderfelt(QStringLiteral("DeltakerId"));
    return modell;
}

}
