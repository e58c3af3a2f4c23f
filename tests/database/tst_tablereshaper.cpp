// Rebuilding a table into a new form: how each value is carried over, what
// is reported, and that keys never repeat afterwards.
#include "database/ddlgenerator.h"
#include "database/enginecatalog.h"
#include "database/tablereshaper.h"
#include "foundation/sqlvalue.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {

// The width defaults to 0 for types that take none.
ColumnDef column(const QString &name, ColumnType type, int width = 0)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.width = width;
    return c;
}

// Every test table is named t_Omform and starts with an AutoInc Id, so cases list only their data
// columns.
TableDef table(const QList<ColumnDef> &columns)
{
    TableDef t;
    t.name = QStringLiteral("t_Omform");
    t.columns = {column(QStringLiteral("Id"), ColumnType::AutoInc)};
    t.columns << columns;
    return t;
}

// Without values the statement runs directly; with values it is prepared, bound by position, then
// executed. On failure the statement is appended to the error text.
bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(db);
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!ok || (!values.isEmpty() && !q.exec())) {
        *error = q.lastError().text() + "\n" + sql;
        return false;
    }
    return true;
}

// Reads the catalog restricted to t_Omform and succeeds only when the read works and exactly one
// table comes back.
bool liveTable(const QSqlDatabase &db, EngineCatalog::Table *out, QString *error)
{
    EngineCatalog catalog;
    if (!EngineCatalog::read(db, &catalog, error, {QStringLiteral("t_Omform")}) || catalog.tables.size() != 1)
        return false;
    *out = catalog.tables.first();
    return true;
}

// A value as text the table of cases can name.
QString shown(const QVariant &v, ColumnType type)
{
    // NULL is shown as the text "NULL", so the expected column of the cases can name it.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (type) {
    case ColumnType::Logical: return SqlValue::toLogical(v) ? QStringLiteral("true") : QStringLiteral("false");
    case ColumnType::Date: return SqlValue::toDate(v).toString(Qt::ISODate);
    case ColumnType::Double: return QString::number(v.toDouble());
    default: return v.toString();
    }
}

} // namespace

// Needed so ColumnDef can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ColumnDef)

class TestTableReshaper : public QObject
{
    Q_OBJECT
private slots:
    void carriesValuesIntoNewType_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<ColumnDef>("from");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<ColumnDef>("to");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("lossReported");
        const ColumnDef text20 = column("V", ColumnType::Char, 20);
        const ColumnDef text200 = column("V", ColumnType::Char, 200);
        const ColumnDef integer = column("V", ColumnType::Integer);
        struct Case
        {
            const char *name;
            ColumnDef from;
            QVariant value;
            ColumnDef to;
            QString expected;
            bool loss;
        };
        // 12345678901 exceeds the 32-bit limit of 2147483647, so it becomes NULL and a loss is
        // reported. Empty text also becomes NULL but reports no loss. 60 x's cut to width 50
        // report a loss.
        const QList<Case> cases{
            {"whole number in text", text20, QStringLiteral("123"), integer, "123", false},
            {"blanks and sign", text20, QStringLiteral(" -42 "), integer, "-42", false},
            {"text that is no number", text20, QStringLiteral("12a"), integer, "NULL", true},
            {"number beyond 32 bits", text20, QStringLiteral("12345678901"), integer, "NULL", true},
            {"empty text", text20, QStringLiteral(""), integer, "NULL", false},
            {"number to flag", integer, 5, column("V", ColumnType::Logical), "true", false},
            {"zero to flag", integer, 0, column("V", ColumnType::Logical), "false", false},
            {"null stays null", integer, QVariant(QMetaType::fromType<int>()), column("V", ColumnType::Logical), "NULL", false},
            {"text cut to width", text200, QString(60, 'x'), column("V", ColumnType::Char, 50), QString(50, 'x'), true},
            {"text widened", column("V", ColumnType::Char, 25), QStringLiteral("hemmelig"), column("V", ColumnType::Char, 255),
             "hemmelig", false},
            {"time stamp to date", column("V", ColumnType::Timestamp),
             SqlValue::timestamp(QDateTime(QDate(2014, 3, 9), QTime(8, 15, 2))), column("V", ColumnType::Date), "2014-03-09", false},
            {"number to text", integer, 1001, column("V", ColumnType::Char, 50), "1001", false},
            {"whole to real number", integer, 2, column("V", ColumnType::Double), "2", false},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const Case &c : cases)
                QTest::newRow(TestDatabase::rowName(c.name, e)) << e << c.from << c.value << c.to << c.expected << c.loss;
    }
    void carriesValuesIntoNewType()
    {
        QFETCH(ColumnDef, from);
        QFETCH(QVariant, value);
        QFETCH(ColumnDef, to);
        QFETCH(QString, expected);
        QFETCH(bool, lossReported);
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        const DdlGenerator ddl(t.engine());
        QString error;
        // Creates the table with the single source column, then inserts the one case value.
        QVERIFY2(exec(t.db(), ddl.createTable(table({from})), {}, &error), qPrintable(error));
        QVERIFY2(exec(t.db(), "INSERT INTO t_Omform (V) VALUES (?)", {value}, &error), qPrintable(error));
        EngineCatalog::Table live;
        QVERIFY2(liveTable(t.db(), &live, &error), qPrintable(error));

        TableReshaper reshaper(t.db(), t.engine());
        const TableDef target = table({to});
        // The live table must differ from the target, or the rebuild below would have nothing to
        // change.
        QVERIFY(!reshaper.matches(live, target));
        TableReshaper::Notes notes;
        // t_Omform__ny is the name given for the new table. The queries after this step read
        // t_Omform, so the rebuilt table must end up under the old name.
        QVERIFY2(reshaper.rebuild(live, target, "t_Omform__ny", &notes, &error), qPrintable(error));
        // Exactly one loss note is expected when a value could not be carried over whole, and none
        // otherwise.
        QCOMPARE(notes.losses.size(), lossReported ? 1 : 0);

        QSqlQuery q(t.db());
        QVERIFY(q.exec("SELECT V FROM t_Omform") && q.next());
        QCOMPARE(shown(q.value(0), to.type), expected);
        // The catalog is read again, and the rebuilt table must now match the target.
        QVERIFY2(liveTable(t.db(), &live, &error), qPrintable(error));
        QVERIFY(reshaper.matches(live, target));
    }

    // A rebuild keeps what it cannot place, finds a renamed column by its
    // former name, and hands out no key that was used before.
    void keepsUnknownColumnsRenamesAndKeys_data() { TestDatabase::addEngineRows(); }
    void keepsUnknownColumnsRenamesAndKeys()
    {
        TILTAK_TEST_DATABASE(t, TestDatabase::Content::Empty);
        const DdlGenerator ddl(t.engine());
        QString error;
        TableDef old = table({column("E-Post", ColumnType::Char, 50), column("Egen", ColumnType::Integer)});
        QVERIFY2(exec(t.db(), ddl.createTable(old), {}, &error), qPrintable(error));
        // Three rows get keys 1 to 3. E-Post contains a hyphen, so it goes through ddl.identifier
        // to be quoted for the engine.
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(exec(t.db(), QStringLiteral("INSERT INTO t_Omform (%1, Egen) VALUES (?, ?)").arg(ddl.identifier("E-Post")),
                          {QStringLiteral("p%1@x.no").arg(i), i * 10}, &error),
                     qPrintable(error));
        // Removing key 3, the highest, sets up the check that a rebuild does not hand it out
        // again.
        QVERIFY2(exec(t.db(), "DELETE FROM t_Omform WHERE Id = 3", {}, &error), qPrintable(error));

        // formerName lets the rebuild carry the E-Post values into EPost, which counts as one
        // rename.
        ColumnDef renamed = column("EPost", ColumnType::VarChar, 50);
        renamed.formerName = QStringLiteral("E-Post");
        const TableDef target = table({renamed});
        EngineCatalog::Table live;
        QVERIFY2(liveTable(t.db(), &live, &error), qPrintable(error));
        TableReshaper reshaper(t.db(), t.engine());
        TableReshaper::Notes notes;
        QVERIFY2(reshaper.rebuild(live, target, "t_Omform__ny", &notes, &error), qPrintable(error));
        QCOMPARE(notes.renamed.size(), 1);
        // Egen is absent from the target but kept, and it is reported under the name
        // ddl.storedName gives it on this engine.
        QCOMPARE(notes.unknownKept, QStringList{QStringLiteral("t_Omform.") + ddl.storedName("Egen")});
        QVERIFY(notes.added.isEmpty());

        QSqlQuery q(t.db());
        // Row 2 keeps both its renamed value and the kept Egen value, 20.
        QVERIFY(q.exec("SELECT EPost, Egen FROM t_Omform WHERE Id = 2") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("p2@x.no"));
        QCOMPARE(q.value(1).toInt(), 20);
        QVERIFY2(exec(t.db(), "INSERT INTO t_Omform (EPost) VALUES ('ny@x.no')", {}, &error), qPrintable(error));
        QVERIFY(q.exec("SELECT Id FROM t_Omform WHERE EPost = 'ny@x.no'") && q.next());
        // Key 4, not 3: the key counter carried through the rebuild past the deleted highest row.
        QCOMPARE(q.value(0).toInt(), 4);
        QVERIFY2(liveTable(t.db(), &live, &error), qPrintable(error));
        QVERIFY(reshaper.matches(live, target));
    }
};

QTEST_GUILESS_MAIN(TestTableReshaper)
#include "tst_tablereshaper.moc"
