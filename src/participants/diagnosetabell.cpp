/*
 * Describes d_Diagnose for the editable grid: the list of kinds, the dataset fields, the grid
 * columns and a model factory. datasettbeskrivelse and lagModell both pass the same table, fields,
 * columns and recycle-bin deletion, so the description and the model agree.
 */
#include "diagnosetabell.h"

namespace Diagnosetabell {

QStringList typer()
{
    // The heading lines are entries like the others, so kolonner() offers them as choices too.
    // Each text serves as both value and caption, so changing a spelling no longer matches rows
    // that hold the old text.
    return {QStringLiteral("--- Tilpasninger ---"),
            QStringLiteral("Fysiske tilpasinger"),
            QStringLiteral("Materielle tilpasninger"),
            QStringLiteral("Adgangstilpasninger"),
            QStringLiteral("--- Diagnoser ---"),
            QStringLiteral("Fysiske lidelser"),
            QStringLiteral("Muskel og skjelettlidelser"),
            QStringLiteral("Psykisk utviklingshemning"),
            QStringLiteral("Sosial mistilpasning"),
            QStringLiteral("Psykiske lidelser"),
            QStringLiteral("Sansetap"),
            QStringLiteral("--- Annet ---"),
            QStringLiteral("Misbruksproblemer (alkohol, narkotiske midler m.m.)"),
            QStringLiteral("Annet"),
            QStringLiteral("Ikke spesifisert")};
}

namespace {

const QString Tabell = QStringLiteral("d_Diagnose");

// The two keys are dataset fields that kolonner() does not list as editable columns.
QList<Datasettkolonne> felter()
{
    return {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")},
            {QStringLiteral("KontaktId"), QStringLiteral("Kontakt")},
            {QStringLiteral("Type"), QStringLiteral("Type")},
            {QStringLiteral("Varig"), QStringLiteral("Varig")},
            {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse")},
            {QStringLiteral("MedBeteg"), QStringLiteral("Medisinsk betegnelse")}};
}

}

QList<RedigerbarKolonne> kolonner()
{
    // Each kind becomes a choice whose value and caption are the same text.
    QList<Kolonnevalg> valg;
    for (const QString &t : typer())
        valg.append({t, t});
    return {{QStringLiteral("Type"), QStringLiteral("Type"), true, valg},
            {QStringLiteral("Varig"), QStringLiteral("Varig"), true},
            {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), true},
            {QStringLiteral("MedBeteg"), QStringLiteral("Medisinsk betegnelse"), true}};
}

Datasettbeskrivelse datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), kolonner(), RedigerbarModell::Sletting::TilSoppel);
}

RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent)
{
    auto *modell = new RedigerbarModell(forbindelse, Tabell, felter(), kolonner(),
                                        RedigerbarModell::Sletting::TilSoppel, parent);
    // DeltakerId, one of the dataset fields, is named as the model's parent field.
    modell->settForelderfelt(QStringLiteral("DeltakerId"));
    return modell;
}

}
