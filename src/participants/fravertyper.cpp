/*
 * Supplies the absence types for choice columns. They are read from the register by Id, and the
 * twelve shipped texts are the fallback, so the list is never empty.
 */
#include "fravertyper.h"

#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Fravertyper {

QList<Kolonnevalg> standard()
{
    return {{1, QStringLiteral("EM - Egenmelding")},
            {2, QStringLiteral("SM - Sykemelding")},
            {3, QStringLiteral("BARN - Barns sykdom")},
            {4, QStringLiteral("BPS - Barnepassers sykdom")},
            {5, QStringLiteral("SVA - Svangerskapspermisjon")},
            {6, QStringLiteral("BEV - Bevegelige helligdager")},
            {7, QStringLiteral("VEL - Velferdspermisjon")},
            {8, QStringLiteral("UDOK - Udokumentert fravær")},
            {9, QStringLiteral("FUL - Fravær uten lønn")},
            {10, QStringLiteral("FML - Fravær med lønn")},
            {11, QStringLiteral("Ferie")},
            {12, QStringLiteral("Forsentkomming")}};
}

QList<Kolonnevalg> les(const QSqlDatabase &db, QString *feil)
{
    const QString sql = QStringLiteral("SELECT Id, Tekst FROM s_FraverType ORDER BY Id");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QList<Kolonnevalg> typer;
    // A failed query is logged and reported, yet the shipped list is still returned, so callers
    // get usable choices either way.
    if (!q.exec(sql)) {
        loggSqlFeil(sql, q.lastError());
        if (feil)
            *feil = q.lastError().text();
        return standard();
    }
    while (q.next())
        typer.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    // An empty but readable register falls back without setting any error.
    return typer.isEmpty() ? standard() : typer;
}

}
