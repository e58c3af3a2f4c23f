/*
 * Reads a data source's field list from the catalogue and turns a chosen row into a merge field
 * inserted into a template. hent runs FletteFeltSql's statement and reads each row by column name;
 * settInn joins the insertion and the paragraph style in one edit block.
 */
#include "malfelter.h"

#include "flettesql.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/stilsamling.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextBlock>
#include <QTextCursor>

namespace Malfelter {

QList<Malfelt> hent(const QSqlDatabase &db, int dataId, QString *feil)
{
    QList<Malfelt> felter;
    // Ids of 0 or below are not read; no statement runs.
    if (dataId <= 0)
        return felter;
    const Flettesetning setning = FletteFeltSql(dataId);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!setning.parametre.kjor(q, setning.sql)) {
        loggSqlFeil(setning.sql, q.lastError());
        // `feil` is optional; the failure is logged either way.
        if (feil)
            *feil = QStringLiteral("Får ikke lest flettefeltene: ") + q.lastError().text();
        return felter;
    }
    while (q.next()) {
        const QSqlRecord r = q.record();
        // The name is trimmed, as FletteSql trims it, so it matches the merge statement's column
        // names.
        felter.append({PostVerdi::tekst(r.value(QStringLiteral("FletteNavn"))).trimmed(),
                       PostVerdi::tekst(r.value(QStringLiteral("Beskrivelse"))),
                       PostVerdi::heltall(r.value(QStringLiteral("Feltstorrelse")))});
    }
    return felter;
}

Flettefelt flettefelt(const Malfelt &felt)
{
    Flettefelt f;
    // The catalogue names the two fields of the program by their field
    // names; older catalogues by "Fritekst" and "InnloggetBruker".
    const auto er = [&](const char *navn) { return felt.flettenavn.compare(QLatin1String(navn), Qt::CaseInsensitive) == 0; };
    if (er("Fritekst") || er("FRITEKST")) {
        f.navn = QStringLiteral("FRITEKST");
        f.visningstekst = QStringLiteral("...");
    } else if (er("InnloggetBruker") || er("BRUKER")) {
        f.navn = QStringLiteral("BRUKER");
        f.visningstekst = QStringLiteral("Innlogget bruker");
    } else {
        f.navn = felt.flettenavn;
        f.visningstekst = felt.flettenavn;
        // A negative size from the catalogue becomes 0, which means no limit.
        f.grense = qMax(0, felt.feltstorrelse);
    }
    return f;
}

Flettefelt settInn(QTextCursor &markor, const Malfelt &felt, const Stilsamling &stiler)
{
    markor.beginEditBlock();
    // The field has no id yet, so Flettefelt::settInn gives it one above the document's largest.
    const Flettefelt satt = Flettefelt::settInn(markor, flettefelt(felt));
    if (QTextDocument *dokument = markor.document())
        stiler.settStil(*dokument, markor.block(), Feltstil);
    // Closing the edit block lets a single undo remove both the field and the style.
    markor.endEditBlock();
    return satt;
}

}
