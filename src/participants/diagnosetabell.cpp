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

QList<DatasettFelt> felter()
{
    return {DatasettFelt::beskriv(QStringLiteral("DeltakerId"), QStringLiteral("Deltaker"), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("KontaktId"), QStringLiteral("Kontakt"), FeltType::Heltall),
            DatasettFelt::beskriv(QStringLiteral("Type"), QStringLiteral("Type")),
            DatasettFelt::beskriv(QStringLiteral("Varig"), QStringLiteral("Varig"), FeltType::Logisk),
            DatasettFelt::beskriv(QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), FeltType::Memo),
            DatasettFelt::beskriv(QStringLiteral("MedBeteg"), QStringLiteral("Medisinsk betegnelse"))};
}

QList<RedigerbarKolonne> kolonner()
{
    QList<Kolonnevalg> valg;
    for (const QString &t : typer())
        valg.append({t, t});
    return {{QStringLiteral("Type"), QStringLiteral("Type"), true, valg},
            {QStringLiteral("Varig"), QStringLiteral("Varig"), true},
            {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"), true},
            {QStringLiteral("MedBeteg"), QStringLiteral("Medisinsk betegnelse"), true}};
}

RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent)
{
    auto *modell = new RedigerbarModell(forbindelse, QStringLiteral("d_Diagnose"), felter(), kolonner(),
                                        RedigerbarModell::Sletting::TilSoppel, parent);
    modell->settForelderfelt(QStringLiteral("DeltakerId"));
    return modell;
}

}
