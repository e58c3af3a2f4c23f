/*
 * Checks two things. First, the contact picker's condition inside the shipped "KontaktVelger"
 * saved selections. Second, the owner condition built from access rules. fyll builds one fixed set
 * of contacts, participants and groups. utvalg puts the condition from
 * KontaktvelgerFilter::leggTil into the chosen selection's SQL and compares the sorted last names
 * it returns. tilgangSomBetingelse compares the contacts admitted by KontaktTilgang::betingelse
 * with the id list TilgangKontakter::finn gives for the same rules. ugyldigKolonne covers the
 * column name that is passed to betingelse.
 */
#include "contacts/fixtur/kontaktrader.h"

#include "support/testdatabase.h"

#include "contacts/kontakttilgang.h"
#include "contacts/kontaktvelgerfilter.h"

#include "foundation/filtertekst.h"
#include "shell/lagredeutvalg.h"
#include "foundation/sqlbetingelse.h"

#include "access/tilgangkontakter.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// These declarations let QTest::addColumn and QFETCH carry the filter type and access rules,
// including QList<TTilgang>, in data rows.
Q_DECLARE_METATYPE(KontaktvelgerFilter::Type)
Q_DECLARE_METATYPE(TTilgang)

namespace {

// Stored in the data table as int and cast back in utvalg.
enum class Regler { Alt, Ingen, EgneKontakter };

// Passed as the third argument to every TilgangsRegler built in this file. Hansen is the one
// contact fyll gives this owner.
constexpr int BrukerKontakt = 1;

TilgangsRegler regler(Regler r)
{
    TTilgang alt;
    alt.Modul = QStringLiteral("-1");
    alt.Vis = true;
    TTilgang egne;
    egne.Modul = QStringLiteral("VKO");
    egne.Eier = -2;
    egne.Vis = true;
    switch (r) {
    case Regler::Alt:
        return TilgangsRegler({alt}, -1, BrukerKontakt);
    case Regler::Ingen:
        return TilgangsRegler({}, -1, BrukerKontakt);
    case Regler::EgneKontakter:
        return TilgangsRegler({egne}, -1, BrukerKontakt);
    }
    // Unreachable for the three enumerators. It gives default rules so control never reaches the
    // end of the function without a return.
    return {};
}

// Builds one rule row for tilgangSomBetingelse. The module text is read as Latin-1.
TTilgang regel(const char *modul, int avdeling, int eier, bool vis)
{
    TTilgang t;
    t.Modul = QString::fromLatin1(modul);
    t.Avdeling = avdeling;
    t.Eier = eier;
    t.Vis = vis;
    return t;
}

// Contacts of every kind the list tells apart. The administrator's own
// contact is put in the recycle bin so the sets are exact.
bool fyll(KontaktRader &r, const QSqlDatabase &db)
{
    // If this update fails, fyll returns false before creating anything.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = 1")))
        return false;
    // endre changes a default Kontakt before it is inserted. The resulting ids are tested with &&,
    // so an id of 0 counts as a failed insert.
    const auto kontakt = [&](const char *fornavn, const char *etternavn, auto endre) {
        KontaktRader::Kontakt k;
        k.fornavn = QString::fromUtf8(fornavn);
        k.etternavn = QString::fromUtf8(etternavn);
        endre(k);
        return r.kontakt(k);
    };
    const auto som = [](KontaktRader::Kontakt &) {};
    // Kari keeps the five digits after her birth date, Stina her whole D-number.
    const int hansen = kontakt("Kari", "Hansen", [](KontaktRader::Kontakt &k) {
        k.eierId = BrukerKontakt;
        k.fodt = QDate(1985, 3, 15);
        k.personNr = QStringLiteral("45660");
    });
    // Passivsen's status is dropped by "active only", while Tomstatus has an empty status and must
    // be kept. Sletteby is in the recycle bin, and Annens belongs to owner 99.
    const int passiv = kontakt("Guri", "Passivsen", [](KontaktRader::Kontakt &k) { k.status = QStringLiteral("Passiv"); });
    const int tom = kontakt("Per", "Tomstatus", [](KontaktRader::Kontakt &k) { k.status = QString(); });
    const int slettet = kontakt("Sofie", "Sletteby", [](KontaktRader::Kontakt &k) { k.slettet = true; });
    const int annens = kontakt("Anne", "Annens", [](KontaktRader::Kontakt &k) { k.eierId = 99; });
    // Stina becomes the only live, active participant below, which makes her the single staff
    // match.
    const int personal = kontakt("Stina", "Personalsen", [](KontaktRader::Kontakt &k) {
        k.fodt = QDate(1990, 1, 1);
        k.personNr = QStringLiteral("41019000158");
    });
    const int sluttet = kontakt("Sverre", "Sluttet", som);
    const int fjernet = kontakt("Frida", "Fjernet", som);
    bool ok = hansen && passiv && tom && slettet && annens && personal && sluttet && fjernet
              && r.firma(QStringLiteral("100% Rabatt AS")) && kontakt("Sean", "O'Brien", som)
              && kontakt("Åse", "Øvrebø", som)
              && kontakt("", "Ukjent", [](KontaktRader::Kontakt &k) { k.person = QVariant(); })
              && r.deltaker(personal) && r.deltaker(sluttet, false) && r.deltaker(fjernet, true, true);
    const int gruppe = r.gruppe(QStringLiteral("Julekort"));
    const int slettetGruppe = r.gruppe(QStringLiteral("Gammel"), true);
    // Julekort holds Hansen, Passivsen, the deleted Sletteby, and Annens through a deleted
    // membership. Tomstatus is only in the deleted group Gammel. The group page therefore expects
    // Hansen and Passivsen.
    return ok && gruppe && slettetGruppe && r.medlem(gruppe, hansen) && r.medlem(gruppe, slettet)
           && r.medlem(gruppe, passiv) && r.medlem(gruppe, annens, true) && r.medlem(slettetGruppe, tom);
}

QStringList etternavn(const QSqlDatabase &db, const QString &sql, const SqlBetingelse &b, QString *feil)
{
    QSqlQuery q(db);
    QStringList ut;
    // SqlParametre binds b's values while running the SQL. On failure the error and the failing
    // SQL go into *feil, which must not be null.
    if (!SqlParametre(b.verdier()).kjor(q, sql)) {
        *feil = q.lastError().text() + QStringLiteral(": ") + sql;
        return ut;
    }
    while (q.next())
        ut << q.value(QStringLiteral("Etternavn")).toString();
    // The result is sorted so that the comparison ignores the order the selection itself returns.
    ut.sort();
    return ut;
}

}

class TestKontaktvelgerFilter : public QObject
{
    Q_OBJECT

private slots:
    // The shipped selections of the contact list, run with the list's
    // condition: exactly the rows each choice promises.
    void utvalg_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("navneside");
        QTest::addColumn<QString>("sok");
        QTest::addColumn<KontaktvelgerFilter::Type>("type");
        QTest::addColumn<bool>("kunAktive");
        QTest::addColumn<int>("tilgang");
        QTest::addColumn<QStringList>("forventet");
        using T = KontaktvelgerFilter::Type;
        // These are all live contacts except Passivsen. Sletteby is deleted, and the administrator
        // contact was moved to the recycle bin by fyll.
        const QStringList aktive {"100% Rabatt AS", "Annens", "Fjernet", "Hansen", "O'Brien", "Personalsen", "Sluttet",
                                  "Tomstatus", "Ukjent", "Øvrebø"};
        QStringList alle = aktive;
        alle << "Passivsen";
        // Both expected and found lists go through the same QStringList::sort, so "Øvrebø" ends up
        // last in each.
        alle.sort();
        struct Tilfelle
        {
            const char *navn;
            bool navneside;
            const char *sok;
            T type;
            bool kunAktive;
            Regler tilgang;
            QStringList forventet;
        };
        const QList<Tilfelle> tilfeller {
            {"active only: no Passiv, empty status kept", true, "", T::Alle, true, Regler::Alt, aktive},
            {"all statuses", true, "", T::Alle, false, Regler::Alt, alle},
            {"upper case search", true, "HANSEN", T::Alle, true, Regler::Alt, {"Hansen"}},
            {"lower case search", true, "hansen", T::Alle, true, Regler::Alt, {"Hansen"}},
            {"inside the name, across the comma", true, "sen, k", T::Alle, true, Regler::Alt, {"Hansen"}},
            {"organisation matched with its comma", true, "as, ", T::Alle, true, Regler::Alt, {"100% Rabatt AS"}},
            {"percent is text", true, "%", T::Alle, true, Regler::Alt, {"100% Rabatt AS"}},
            {"apostrophe is text", true, "'", T::Alle, true, Regler::Alt, {"O'Brien"}},
            {"ø finds Ø", true, "øvre", T::Alle, true, Regler::Alt, {"Øvrebø"}},
            {"Ø finds ø", true, "BØ", T::Alle, true, Regler::Alt, {"Øvrebø"}},
            {"whole number finds the five digits kept with the birth date", true, "15038545660", T::Alle, true,
             Regler::Alt, {"Hansen"}},
            {"five digits", true, "45660", T::Alle, true, Regler::Alt, {"Hansen"}},
            {"whole number of another birth date", true, "16038545660", T::Alle, true, Regler::Alt, {}},
            {"whole D-number", true, "41019000158", T::Alle, true, Regler::Alt, {"Personalsen"}},
            {"whole D-number with blanks", true, " 410190 00158", T::Alle, true, Regler::Alt, {"Personalsen"}},
            {"the last five of a whole number", true, "00158", T::Alle, true, Regler::Alt, {"Personalsen"}},
            {"persons and empty kinds", true, "", T::Kontakter, true, Regler::Alt,
             {"Annens", "Fjernet", "Hansen", "O'Brien", "Personalsen", "Sluttet", "Tomstatus", "Ukjent", "Øvrebø"}},
            {"organisations", true, "", T::Bedrifter, true, Regler::Alt, {"100% Rabatt AS"}},
            {"staff: live, active participants only", true, "", T::ErPersonal, true, Regler::Alt, {"Personalsen"}},
            {"nothing visible", true, "", T::Alle, false, Regler::Ingen, {}},
            {"own records", true, "", T::Alle, true, Regler::EgneKontakter, {"Hansen"}},
            {"groups: live members of live groups, any status", false, "ignored", T::Bedrifter, true, Regler::Alt,
             {"Hansen", "Passivsen"}},
            {"groups: still within access", false, "", T::Alle, true, Regler::Ingen, {}},
            {"groups: own records", false, "", T::Alle, true, Regler::EgneKontakter, {"Hansen"}},
        };
        for (DbEngine e : TestDatabase::engines()) {
            // Every case runs once per engine, and the row name joins the case name with the
            // engine.
            for (const Tilfelle &t : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(t.navn), e))
                    << e << t.navneside << QString::fromUtf8(t.sok) << t.type << t.kunAktive << int(t.tilgang)
                    << t.forventet;
        }
    }
    void utvalg()
    {
        QFETCH(bool, navneside);
        QFETCH(QString, sok);
        QFETCH(KontaktvelgerFilter::Type, type);
        QFETCH(bool, kunAktive);
        QFETCH(int, tilgang);
        QFETCH(QStringList, forventet);
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        // fyll must succeed before any selection is read. Otherwise the expected sets do not hold.
        QVERIFY2(fyll(r, t.db()), qPrintable(r.sisteFeil()));

        const auto utvalg = LagredeUtvalg::les(t.db(), 1, QStringLiteral("KontaktVelger"));
        QVERIFY(utvalg);
        // The name tab's selection has to come first and the group tab's second, because navneside
        // picks index 0 or 1 below.
        QVERIFY(utvalg->size() >= 2);
        QCOMPARE(utvalg->at(0).Utvalg, QStringLiteral("tabsNavn"));
        QCOMPARE(utvalg->at(0).Tekst, QStringLiteral("Søk på navn"));
        QCOMPARE(utvalg->at(1).Utvalg, QStringLiteral("tabsGruppe"));

        KontaktvelgerFilter f;
        f.navneside = navneside;
        f.sokeTekst = sok;
        f.type = type;
        f.visKunAktive = kunAktive;
        SqlBetingelse b;
        // The int column is cast back to Regler to build the rules for this case.
        f.leggTil(b, regler(Regler(tilgang)));
        if (navneside && !sok.trimmed().isEmpty())
            QVERIFY2(b.verdier().values().contains(QVariant(sok.trimmed())), "the search text is bound");
        const QString sql = Filtertekst::ErstattHvor(utvalg->at(navneside ? 0 : 1).SQL, b.hvor());
        QString feil;
        const QStringList funnet = etternavn(t.db(), sql, b, &feil);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        QCOMPARE(funnet, forventet);
    }

    // The owner condition admits exactly the contacts the access rules
    // list one by one.
    void tilgangSomBetingelse_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QList<TTilgang>>("rules");
        QTest::addColumn<int>("avdeling");
        const QList<QPair<const char *, QList<TTilgang>>> sett {
            {"everything", {regel("-1", -1, -1, true)}},
            {"no rules", {}},
            {"all modules denied", {regel("-1", -1, -1, false)}},
            {"own contacts", {regel("VKO", -1, -2, true)}},
            {"all but owner 5", {regel("VKO", -1, -1, true), regel("VKO", -1, 5, false)}},
            {"only owner 7", {regel("VKO", -1, 7, true), regel("-1", -1, -1, false)}},
            {"own department, own contacts", {regel("VKO", -2, -2, true), regel("VKO", -1, -1, false)}},
            {"another department", {regel("VKO", 33, -1, true)}},
            {"module rule over all-modules rule", {regel("-1", -1, -1, true), regel("VKO", -1, -1, false),
                                                    regel("KO", -1, 1, true)}},
            {"owner -1 named", {regel("VKO", -1, -3, true)}},
        };
        for (DbEngine e : TestDatabase::engines()) {
            for (const auto &[navn, r] : sett) {
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(navn), e)) << e << r << 12;
                // Each rule set is tried with department 12 and with -1.
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(navn) + " (all departments)", e)) << e << r << -1;
            }
        }
    }
    void tilgangSomBetingelse()
    {
        QFETCH(QList<TTilgang>, rules);
        QFETCH(int, avdeling);
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        for (const QVariant &eier : {QVariant(), QVariant(1), QVariant(5), QVariant(7), QVariant(-1), QVariant(-2),
                                     QVariant(-3), QVariant(42)}) {
            KontaktRader::Kontakt k;
            k.etternavn = QStringLiteral("Eier ") + eier.toString();
            k.eierId = eier;
            QVERIFY2(r.kontakt(k), qPrintable(r.sisteFeil()));
        }
        const TilgangsRegler regler(rules, avdeling, BrukerKontakt);
        // finn gives the ids the rules admit one by one. The rows are compared element by element
        // with the query below, so both must be in ascending Id order.
        const auto ventet = TilgangKontakter::finn(t.db(), regler);
        QVERIFY(ventet);

        // An empty condition means no owner restriction, and then no "AND" is appended.
        const QString betingelse = KontaktTilgang::betingelse(regler, QStringLiteral("EierId"));
        const QList<QVariant> ider = r.kolonne(
            QStringLiteral("SELECT Id FROM d_Kontakt WHERE (Deleted IS NULL OR Deleted = FALSE)")
            + (betingelse.isEmpty() ? QString() : QStringLiteral(" AND ") + betingelse) + QStringLiteral(" ORDER BY Id"));
        // kolonne reports a failing statement only through sisteFeil.
        QVERIFY2(r.sisteFeil().isEmpty(), qPrintable(r.sisteFeil()));
        QList<int> funnet;
        for (const QVariant &id : ider)
            funnet << id.toInt();
        QCOMPARE(funnet, *ventet);
    }

    void ugyldigKolonne()
    {
        const TilgangsRegler alt({regel("-1", -1, -1, true)}, -1, 1);
        // A column name carrying extra SQL yields "1=0", which admits no rows.
        QCOMPARE(KontaktTilgang::betingelse(alt, QStringLiteral("EierId) OR (1=1")), QStringLiteral("1=0"));
        // A table-qualified column is accepted. Under every-module visibility it gives no
        // condition.
        QCOMPARE(KontaktTilgang::betingelse(alt, QStringLiteral("k.EierId")), QString());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed for the Q_OBJECT class defined in this
// file.
QTEST_MAIN(TestKontaktvelgerFilter)
#include "tst_kontaktvelgerfilter.moc"
