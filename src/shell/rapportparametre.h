#pragma once

#include "tvariabelrec.h"

#include <QList>
#include <QString>
#include <QVariant>

// The report parameter table: 26 named values, numbered 1 to 26, that the
// selection sheets write and the report layouts read. Values stay from one
// report to the next until they are overwritten.
//
//   1 UtvalgsSide   8 Programinfo     15 Vis        22 Dato2
//   2 PersonalId    9 Utvalginfo      16 ArSlutt    23 Antall
//   3 GruppeId     10 SkjulPersonNr   17 UkeStart   24 Verdi1
//   4 TiltakId     11 Utskrifsretning 18 UkeSlutt   25 Verdi2
//   5 StartDato    12 Topptekst       19 AvdelingId 26 Verdi3
//   6 SluttDato    13 ArStart         20 Maned
//   7 BedriftId    14 Status          21 Dato1
class Rapportparametre
{
public:
    static constexpr int Antall = 26;

    // Every value empty, every record named.
    Rapportparametre();

    // By number: a number outside 1..26 reads as Null and is not written.
    QVariant verdi(int nummer) const;
    void settVerdi(int nummer, const QVariant &verdi);
    // By name, compared in upper case: an unknown name reads as Null and is
    // not written.
    QVariant verdi(const QString &navn) const;
    void settVerdi(const QString &navn, const QVariant &verdi);

    // A text of "k=v" pairs separated by ",": each pair split at its first
    // "=", key and value trimmed; a key that reads as an integer writes by
    // number, any other by name. Values are stored as texts.
    void brukTekst(const QString &tekst);

    // The number of a name (1..26), or 0.
    static int nummer(const QString &navn);
    static QString navn(int nummer);

    const QList<TVariabelRec> &poster() const { return m_poster; }

private:
    QList<TVariabelRec> m_poster;
};
