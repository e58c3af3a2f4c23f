/*
 * SQL text, bound conditions and choice lists for the text-template list. egneSql and systemSql
 * keep a "<hvor>" placeholder for the caller to fill with the condition that egne or system built
 * in a SqlBetingelse. Every value there goes in through nyParameter as a bound parameter. The
 * lists are read with forward-only queries; a failed query is logged, reads no rows and leaves
 * only the fixed choices.
 */
#include "tekstmalfilter.h"

#include "foundation/postverdi.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlfeil.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace Tekstmalfilter {

QString egneSql()
{
    // Within a scheme, names sort by the Norwegian ICU collation, and Id breaks ties between equal
    // names.
    return QStringLiteral("SELECT Id, Navn, OrdningId, FletteDataId, Aktiv, SystemMalId FROM d_MalInnhold <hvor> "
                          "ORDER BY OrdningId, Navn COLLATE \"nb-NO-x-icu\", Id");
}

QString systemSql()
{
    return QStringLiteral("SELECT Id, Navn, FletteDataId, OrdningId, MalTemaId, Datert, Versjon FROM s_MalInnhold "
                          "<hvor> ORDER BY OrdningId, Navn COLLATE \"nb-NO-x-icu\", Id");
}

void egne(SqlBetingelse &betingelse, bool bareAktive, int ordning)
{
    // A row whose Deleted is NULL counts as not deleted.
    betingelse.leggTil(QStringLiteral("(Deleted = FALSE OR Deleted IS NULL)"));
    if (bareAktive)
        betingelse.leggTil(QStringLiteral("(Aktiv = ") + betingelse.nyParameter(true) + QLatin1Char(')'));
    // -1 is bound literally as OrdningId = -1. Alle (-2), 0 and other negatives add no condition.
    if (ordning > 0 || ordning == Felles)
        betingelse.leggTil(QStringLiteral("(OrdningId = ") + betingelse.nyParameter(ordning) + QLatin1Char(')'));
}

void system(SqlBetingelse &betingelse, int malsett, int ordning)
{
    // A set of 0 or less shows every set.
    if (malsett > 0)
        betingelse.leggTil(QStringLiteral("(MalTemaId = ") + betingelse.nyParameter(malsett) + QLatin1Char(')'));
    if (ordning > 0 || ordning == Felles)
        betingelse.leggTil(QStringLiteral("(OrdningId = ") + betingelse.nyParameter(ordning) + QLatin1Char(')'));
}

QList<Valg> ordninger(const QSqlDatabase &db, const QList<Valg> &forst)
{
    const QString sql = QStringLiteral("SELECT Id, Navn, Kode FROM d_Ordning WHERE Aktiv = TRUE "
                                       "AND (Deleted IS NULL OR Deleted = FALSE)");
    QList<Valg> ordninger;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        loggSqlFeil(sql, q.lastError());
    while (q.next())
        ordninger.append({q.value(0).toInt(), PostVerdi::tekst(q.value(1)).trimmed() + QStringLiteral(" (")
                                                  + PostVerdi::tekst(q.value(2)).trimmed() + QLatin1Char(')')});
    // The rows are sorted here with a bokmål collator. The stable sort keeps query order for equal
    // texts, and the fixed choices in `forst` stay first and unsorted.
    QCollator sortering(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    std::stable_sort(ordninger.begin(), ordninger.end(),
                     [&](const Valg &a, const Valg &b) { return sortering.compare(a.tekst, b.tekst) < 0; });
    return forst + ordninger;
}

QList<Valg> listensOrdninger(const QSqlDatabase &db)
{
    return ordninger(db, {{Alle, QStringLiteral("<ALLE>")}, {Felles, QStringLiteral("<FELLES>")}});
}

QList<Valg> malensOrdninger(const QSqlDatabase &db)
{
    return ordninger(db, {{Felles, QStringLiteral("Felles")}});
}

namespace {

QList<Valg> idOgNavn(const QSqlDatabase &db, const QString &sql)
{
    QList<Valg> sett;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        loggSqlFeil(sql, q.lastError());
    while (q.next())
        sett.append({q.value(0).toInt(), PostVerdi::tekst(q.value(1)).trimmed()});
    return sett;
}

}

QList<Valg> flettedata(const QSqlDatabase &db)
{
    return idOgNavn(db, QStringLiteral("SELECT Id, Navn FROM s_FletteData ORDER BY Id"));
}

QList<Valg> malsett(const QSqlDatabase &db)
{
    return idOgNavn(db, QStringLiteral("SELECT Id, Navn FROM s_MalTema ORDER BY Id"));
}

// Example: ids {1,4,7} give 4, {2,3} gives 2, and an empty list gives 0.
int standardMalsett(const QList<Valg> &sett)
{
    if (sett.isEmpty())
        return 0;
    for (const Valg &v : sett) {
        if (v.id == 4)
            return 4;
    }
    return sett.first().id;
}

}
