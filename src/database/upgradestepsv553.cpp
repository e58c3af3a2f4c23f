// The step of version 5.5.3.
#include "programsteg.h"
#include "upgradeblocks.h"
#include "upgradestep.h"

#include "foundation/passwordhash.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Runs the 5.5.3 step through programSteg, which gets the version text and a callback that creates
// d_SisteLagring, retires duplicate participants and hashes plain passwords, in that order. The
// same version text also goes into DeletedBy on the retired rows. rader reads a whole result into
// memory first, so the loops that follow can issue updates without an open query.
const QString Versjon = QStringLiteral("5.5.3");

// The query is forward-only because its rows are read once. Every column of every row is copied,
// and an empty result gives an empty list.
QList<QVariantList> rader(UpgradeBlocks &b, const QString &sql)
{
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        b.fail(q.lastError().text());
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList rad;
        for (int i = 0; i < q.record().count(); ++i)
            rad << q.value(i);
        out << rad;
    }
    return out;
}

// A person may be a live participant only once. Of the rows an older
// database holds for one contact the oldest stays; the others go to the
// recycle bin, where they can be looked at and restored by hand.
void enDeltakerPerKontakt(UpgradeBlocks &b)
{
    // Picks every live row with a nonzero KontaktId that has an older live row for the same
    // contact. Example: live rows 4, 7 and 9 for one contact pick 7 and 9, and 4 stays. A NULL
    // KontaktId fails the <> 0 test, so such a row is never picked.
    const QList<QVariantList> doble = rader(
        b, QStringLiteral("SELECT d.Id, d.KontaktId, "
                          "TRIM(COALESCE(k.Fornavn, '') || ' ' || COALESCE(k.Etternavn, '')) "
                          "FROM d_Deltaker d LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
                          "WHERE d.KontaktId <> 0 AND COALESCE(d.Deleted, FALSE) = FALSE "
                          "AND EXISTS (SELECT 1 FROM d_Deltaker e WHERE e.KontaktId = d.KontaktId "
                          "AND COALESCE(e.Deleted, FALSE) = FALSE AND e.Id < d.Id) "
                          "ORDER BY d.Id"));
    for (const QVariantList &rad : doble) {
        const QVariant id = rad.at(0);
        const QVariant kontaktId = rad.at(1);
        // The kept id is looked up for each row, for the log. The oldest row is never retired, so
        // MIN(Id) still finds it: 4 in the example.
        const QVariant beholdt = b.valueOf(
            QStringLiteral("SELECT MIN(Id) FROM d_Deltaker WHERE KontaktId = ? AND COALESCE(Deleted, FALSE) = FALSE"),
            {kontaktId});
        // The name is cut to 200 characters before it is stored in DeletedName.
        b.must(QStringLiteral("UPDATE d_Deltaker SET Deleted = ?, DeletedBy = ?, DeletedDate = ?, DeletedName = ?, "
                              "DeletedFrom = ? WHERE Id = ?"),
               {SqlValue::logical(true), QStringLiteral("Oppdatering til versjon ") + Versjon,
                SqlValue::date(b.today()), rad.at(2).toString().left(200), QStringLiteral("Personal"), id});
        b.logg(QStringLiteral("!MELDING! - Deltaker %1 er lagt i papirkurven: kontakten %2 er allerede deltaker %3")
                   .arg(id.toString(), kontaktId.toString(), beholdt.toString()));
    }
    // The index is made only after the duplicates have left the live rows.
    b.nyIndeks(QStringLiteral("d_Deltaker"), QStringLiteral("KONTAKT_LEVENDE"));
}

// Plain passwords left from older versions become hashes, recognised as the
// login recognises them. An empty value is no password and stays.
void passordSomHash(UpgradeBlocks &b)
{
    // NULL passwords are not read, and rows where gammeltPassord gives an empty text are skipped.
    const QList<QVariantList> brukere = rader(b, QStringLiteral("SELECT Id, Passord FROM d_Bruker WHERE Passord IS NOT NULL"));
    int antall = 0;
    for (const QVariantList &rad : brukere) {
        const QString gammelt = PasswordHash::gammeltPassord(rad.at(1).toString());
        if (gammelt.isEmpty())
            continue;
        const QString hash = PasswordHash::lag(gammelt);
        if (hash.isEmpty())
            b.fail(QStringLiteral("Får ikke laget passordhash for bruker %1.").arg(rad.at(0).toString()));
        b.must(QStringLiteral("UPDATE d_Bruker SET Passord = ? WHERE Id = ?"), {hash, rad.at(0)});
        ++antall;
    }
    // klartekstPassordErstattet is called once, and only when at least one password was replaced.
    if (antall > 0) {
        b.logg(QStringLiteral("!MELDING! - %1 passord i klartekst er erstattet av hash").arg(antall));
        b.klartekstPassordErstattet();
    }
}

void v553(UpgradeBlocks &b)
{
    programSteg(b, Versjon, [&] {
        b.opprettTabell(QStringLiteral("d_SisteLagring"));
        enDeltakerPerKontakt(b);
        passordSomHash(b);
    });
}

} // namespace

QList<UpgradeStep> upgradeStepsV553()
{
    return {{QStringLiteral("v553"), v553}};
}
