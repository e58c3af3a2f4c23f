#include "diagnosetabell.h"

namespace Diagnosetabell {

QStringList typer()
{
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

Datasettbeskrivelse datasettbeskrivelse()
{
    return Datasettbeskrivelse(QStringLiteral("d_Diagnose"),
                               {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")},
                                {QStringLiteral("KontaktId"), QStringLiteral("Kontakt")},
                                {QStringLiteral("Type"), QStringLiteral("Type")},
                                {QStringLiteral("Varig"), QStringLiteral("Varig")},
                                {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse")},
                                {QStringLiteral("MedBeteg"), QStringLiteral("Medisinsk betegnelse")}});
}

QList<Radmodell::Kolonne> kolonner()
{
    QList<Radmodell::Valg> valg;
    for (const QString &t : typer())
        valg.append({t, t});
    return {{QStringLiteral("Type"), QStringLiteral("Type"), valg},
            {QStringLiteral("Varig"), QStringLiteral("Varig"), {}},
            {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), {}},
            {QStringLiteral("MedBeteg"), QStringLiteral("Medisinsk betegnelse"), {}}};
}

Radmodell *lagModell(const QString &forbindelse, QObject *parent)
{
    const Datasettbeskrivelse beskrivelse = datasettbeskrivelse();
    return new Radmodell(forbindelse, beskrivelse.tabell(), beskrivelse.felter(), kolonner(), parent);
}

}
