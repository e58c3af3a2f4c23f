#include "foundation/sqlvalue.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {

// One line per row, values joined by "|": dates as ISO, numbers in their
// shortest exact form, NULL as "NULL", so both engines' answers compare.
QString cell(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QString: {
        const QString s = v.toString();
        if (const auto d = Decimal4::parse(s); d && !s.contains(QLatin1Char(',')))
            return d->toString();
        return s;
    }
    default:
        return Decimal4::fromVariant(v).toString();
    }
}

QStringList rows(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {QStringLiteral("FEIL: ") + q.lastError().text()};
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << cell(q.value(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

bool run(QSqlQuery &q, const QString &sql, const QVariantList &values = {})
{
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

const QVariant Yes = SqlValue::logical(true);
const QVariant No = SqlValue::logical(false);
const QVariant NullFlag = QVariant(QMetaType::fromType<bool>());

QVariant day(int y, int m, int d)
{
    return SqlValue::date(QDate(y, m, d));
}

QVariant money(const char *text)
{
    return SqlValue::money(*Decimal4::parse(QString::fromLatin1(text)));
}

// Participants 201 (two live agreements, one deleted), 202 (no agreement)
// and 203 (deleted); case officers 104 (live) and 105, 106 (behind a deleted
// agreement, and deleted); hours and absence notices of 201 and 202.
bool fillFixture(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    for (const char *table : {"d_Kontakt", "d_Deltaker", "d_Avtale", "d_DeltakerTimer", "d_FraverMelding"})
        if (!run(q, QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return false;
    // The views sum the hour rows of a participant's day, as a database from
    // before 5.5.7 could hold two; the index that now keeps one row per day
    // goes, so the fixture can hold two.
    if (!q.exec(QStringLiteral("DROP INDEX IF EXISTS d_DeltakerTimer_ANSATTDATO"))) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    const QString contact = QStringLiteral("INSERT INTO d_Kontakt (Id, Fornavn, Etternavn, Deleted) VALUES (?, ?, ?, ?)");
    const QString participant = QStringLiteral("INSERT INTO d_Deltaker (Id, KontaktId, Deleted) VALUES (?, ?, ?)");
    const QString agreement = QStringLiteral("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, SaksbehandlerAetatId, Deleted) VALUES (?, ?, ?, ?, ?)");
    const QString hours = QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, TimerPlanlagt, TimerArbeid, TimerGyldig, TimerUgyldig) VALUES (?, ?, ?, ?, ?, ?)");
    const QString notice = QStringLiteral("INSERT INTO d_FraverMelding (DeltakerId, MeldingTypeId, MeldingDatoFra, MeldingDatoTil, MeldingDager, MeldingTimer, Deleted) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant noHours = QVariant(QMetaType::fromType<double>());
    return run(q, contact, {101, "Ola ", "Nordmann", NullFlag})
        && run(q, contact, {102, QVariant(QMetaType::fromType<QString>()), "Bedrift AS", No})
        && run(q, contact, {103, "Kari", "Slettet", No})
        && run(q, contact, {104, "Siri", "Saks", No})
        && run(q, contact, {105, "Per", "Bak Slettet Avtale", No})
        && run(q, contact, {106, "Pia", "Slettet", Yes})
        && run(q, participant, {201, 101, NullFlag})
        && run(q, participant, {202, 102, No})
        && run(q, participant, {203, 103, Yes})
        && run(q, agreement, {301, 201, 1, 104, NullFlag})
        && run(q, agreement, {302, 201, 2, 104, No})
        && run(q, agreement, {303, 201, 3, 105, Yes})
        && run(q, agreement, {304, 203, 1, 106, No})
        && run(q, hours, {201, day(2014, 1, 31), money("7.5"), money("7"), money("0.5"), money("0")})
        && run(q, hours, {201, day(2014, 1, 31), money("1"), money("1"), money("0"), money("0")})
        && run(q, hours, {201, day(2014, 2, 1), money("7.5"), money("0"), money("0"), money("7.5")})
        && run(q, notice, {201, 1, day(2014, 1, 6), day(2014, 1, 7), 2, 0.0, NullFlag})
        && run(q, notice, {201, 1, day(2014, 1, 6), day(2014, 1, 7), 2, 3.5, No})
        && run(q, notice, {201, 12, day(2014, 2, 3), day(2014, 2, 3), 1, 0.5, No})
        && run(q, notice, {201, 5, day(2014, 2, 3), day(2014, 2, 3), 1, 0.0, No})
        && run(q, notice, {201, 6, day(2014, 2, 10), day(2014, 2, 10), 1, 0.0, No})
        && run(q, notice, {201, 2, day(2014, 3, 1), day(2014, 3, 5), 5, 0.0, Yes})
        && run(q, notice, {202, 3, day(2013, 12, 30), day(2014, 1, 2), 4, noHours, No});
}

// Absence sums in the order E, S, P, B, Skoft; three numbers each.
QString sums(const QString &e, const QString &s, const QString &p, const QString &b, const QString &skoft)
{
    return QStringList{e, s, p, b, skoft}.join(QLatin1Char('|'));
}
const QString None = QStringLiteral("0|0|0");

} // namespace

class TestViews : public QObject
{
    Q_OBJECT
private slots:
    void participantsForLookup_data() { TestDatabase::addEngineRows(); }
    void participantsForLookup()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(fillFixture(t.db()));
        // Two rows for two live agreements; the deleted agreement and the
        // deleted participant are left out; no agreement gives one NULL row.
        // A contact without a first name has no leading blank.
        QCOMPARE(rows(t.db(), "SELECT Id, KId, KontaktNavn, OrdningId FROM s_LkUpDeltKontakt ORDER BY Id, OrdningId"),
                 (QStringList{"201|101|Ola Nordmann|1", "201|101|Ola Nordmann|2", "202|102|Bedrift AS|NULL"}));
    }

    void caseOfficers_data() { TestDatabase::addEngineRows(); }
    void caseOfficers()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(fillFixture(t.db()));
        QCOMPARE(rows(t.db(), "SELECT DId, SaksNavn FROM s_LkUpSaksBeh ORDER BY DId"),
                 (QStringList{"104|Siri Saks", "104|Siri Saks"}));
    }

    void hoursPerDay_data() { TestDatabase::addEngineRows(); }
    void hoursPerDay()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(fillFixture(t.db()));
        QCOMPARE(rows(t.db(), "SELECT Mnd, AnsattId, Planlagt, Arbeid, FraverGyldig, FraverUgyldig, Dato "
                              "FROM s_DeltTimMld ORDER BY Dato"),
                 (QStringList{"1|201|8.5|8|0.5|0|2014-01-31", "2|201|7.5|0|0|7.5|2014-02-01"}));
    }

    // Types 1 and 1 share a period and add up; 5 and 12 share another and
    // land in leave and skoft; type 6 counts nowhere but keeps its row; the
    // deleted notice is left out.
    void absenceNotices_data() { TestDatabase::addEngineRows(); }
    void absenceNotices()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(fillFixture(t.db()));
        QCOMPARE(rows(t.db(), "SELECT DeltakerId, MndFra, MeldingDatoFra, MeldingDatoTil, "
                              "AntEMld, AntEDgr, AntETim, AntSMld, AntSDgr, AntSTim, AntPMld, AntPDgr, AntPTim, "
                              "AntBMld, AntBDgr, AntBTim, AntSkoftMld, AntSkoftDgr, AntSkoftTim "
                              "FROM s_FravMld ORDER BY DeltakerId, MeldingDatoFra"),
                 (QStringList{
                     "201|1|2014-01-06|2014-01-07|" + sums("2|4|3.5", None, None, None, None),
                     "201|2|2014-02-03|2014-02-03|" + sums(None, None, "1|1|0", None, "1|1|0.5"),
                     "201|2|2014-02-10|2014-02-10|" + sums(None, None, None, None, None),
                     "202|12|2013-12-30|2014-01-02|" + sums(None, None, None, "1|4|0", None),
                 }));
    }

    void hoursAndAbsence_data() { TestDatabase::addEngineRows(); }
    void hoursAndAbsence()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(fillFixture(t.db()));
        const QString zeroSums = sums(None, None, None, None, None);
        QCOMPARE(rows(t.db(), "SELECT Dato, Maned, Ansatt, Planlagt, Arbeid, Gyldig, Ugyldig, "
                              "AntEMld, AntEDgr, AntETim, AntSMld, AntSDgr, AntSTim, AntPMld, AntPDgr, AntPTim, "
                              "AntBMld, AntBDgr, AntBTim, AntSkoftMld, AntSkoftDgr, AntSkoftTim "
                              "FROM s_TimFrav ORDER BY Dato, Ansatt, Planlagt"),
                 (QStringList{
                     "2013-12-30|12|202|0|0|0|0|" + sums(None, None, None, "1|4|0", None),
                     "2014-01-06|1|201|0|0|0|0|" + sums("2|4|3.5", None, None, None, None),
                     "2014-01-31|1|201|8.5|8|0.5|0|" + zeroSums,
                     "2014-02-01|2|201|7.5|0|0|7.5|" + zeroSums,
                     "2014-02-03|2|201|0|0|0|0|" + sums(None, None, "1|1|0", None, "1|1|0.5"),
                     "2014-02-10|2|201|0|0|0|0|" + zeroSums,
                 }));
        // The monthly summaries filter by year and month of the day.
        QCOMPARE(rows(t.db(), "SELECT COUNT(*) FROM s_TimFrav WHERE vt_ar(Dato) = 2014 AND Maned = 2"), QStringList{"3"});
    }
};

QTEST_GUILESS_MAIN(TestViews)
#include "tst_views.moc"
