/*
 * Checks the schema description against itself and against databases built from it on both
 * engines. SchemaVersion::lower orders version tags, and SchemaDescription::at filters tables and
 * columns by their since and until tags. current() is the description the database is built from.
 * Built databases are read back through EngineCatalog and compared with the description field by
 * field. They are also queried with unquoted names, checked for their seed rows, and probed for
 * key counters that start after the seeded keys. expectedType and count are local helpers; count
 * returns -1 whenever a query fails or returns no row.
 */
#include "database/ddlgenerator.h"
#include "database/enginecatalog.h"
#include "database/schemadescription.h"
#include "database/schemaversion.h"
#include "foundation/decimal4.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {

// What each engine reports for a type of the description, written out here
// rather than taken from the generator, so a wrong mapping shows.
QString expectedType(DbEngine engine, const ColumnDef &c)
{
    // PostgreSQL's names are given in its lowercase catalogue spelling, SQLite's in the uppercase
    // form this test expects.
    const bool pg = engine == DbEngine::PostgreSQL;
    switch (c.type) {
    case ColumnType::AutoInc:
    // AutoInc reports the same type as Integer; whether it is an identity column is checked
    // separately.
    case ColumnType::Integer: return pg ? "integer" : "INTEGER";
    case ColumnType::ShortInt: return pg ? "smallint" : "SMALLINT";
    case ColumnType::Logical: return pg ? "boolean" : "BOOLEAN";
    case ColumnType::Date: return pg ? "date" : "DATE";
    case ColumnType::Time: return pg ? "time without time zone" : "TIME";
    case ColumnType::Timestamp: return pg ? "timestamp without time zone" : "TIMESTAMP";
    case ColumnType::Double: return pg ? "double precision" : "DOUBLE PRECISION";
    case ColumnType::Money: return pg ? "numeric(19,4)" : "NUMERIC(19,4)";
    // All three text kinds report a varying-width type of c.width. For example, Char with width 50
    // gives character varying(50) on PostgreSQL and VARCHAR(50) on SQLite.
    case ColumnType::Char:
    case ColumnType::CIChar:
    case ColumnType::VarChar:
        return (pg ? QStringLiteral("character varying(%1)") : QStringLiteral("VARCHAR(%1)")).arg(c.width);
    case ColumnType::Memo: return pg ? "text" : "TEXT";
    case ColumnType::Blob: return pg ? "bytea" : "BLOB";
    }
    // Reached only for a value outside the listed cases; the empty result then fails the
    // comparison.
    return {};
}

// Returns the first column of the first row as an int, or -1 when the query fails or yields no
// row.
int count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    // Rows compare tags digit by digit after the v, and a tag that is a prefix of another comes
    // first: v46 < v5, v43 < v431, v6 is not below v551. Equal tags give false, so the order is
    // strict.
    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("lower");
        QTest::newRow("v43 < v431") << "v43" << "v431" << true;
        QTest::newRow("v431 < v44") << "v431" << "v44" << true;
        QTest::newRow("v46 < v5") << "v46" << "v5" << true;
        QTest::newRow("v5 < v51") << "v5" << "v51" << true;
        QTest::newRow("v3 < v31") << "v3" << "v31" << true;
        QTest::newRow("v522 < v53") << "v522" << "v53" << true;
        QTest::newRow("v53 < v531") << "v53" << "v531" << true;
        QTest::newRow("v551 < v552") << "v551" << "v552" << true;
        QTest::newRow("v552 < v553") << "v552" << "v553" << true;
        QTest::newRow("v551 not < v551") << "v551" << "v551" << false;
        QTest::newRow("v6 not < v551") << "v6" << "v551" << false;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, lower);
        QCOMPARE(SchemaVersion::lower(a, b), lower);
    }

    // at() keeps what exists at a version: since is inclusive, until exclusive.
    void olderVersionsPickTheirForms()
    {
        // Id has no bounds. AnsattNr appears twice: as Integer from v40 up to v51, and as Char(50)
        // from v51. d_Borte lasts until v5.
        SchemaDescription s;
        TableDef t;
        t.name = QStringLiteral("d_X");
        t.columns = {{QStringLiteral("Id"), ColumnType::AutoInc, 0, false, {}, {}},
                     {QStringLiteral("AnsattNr"), ColumnType::Integer, 0, false, QStringLiteral("v40"), QStringLiteral("v51")},
                     {QStringLiteral("AnsattNr"), ColumnType::Char, 50, false, QStringLiteral("v51"), {}}};
        s.tables = {t};
        TableDef gone;
        gone.name = QStringLiteral("d_Borte");
        gone.until = QStringLiteral("v5");
        s.tables.append(gone);

        // v34 comes before v40, so neither AnsattNr form exists and only Id is left.
        QCOMPARE(s.at(QStringLiteral("v34")).table(QStringLiteral("d_X"))->columns.size(), 1);
        // The lowercase lookup still finds AnsattNr, so column() matches names without regard to
        // case.
        QCOMPARE(s.at(QStringLiteral("v46")).table(QStringLiteral("d_X"))->column(QStringLiteral("ansattnr"))->type, ColumnType::Integer);
        // At v51 the Integer form's until excludes it and the Char form's since includes it, so
        // exactly one form remains.
        QCOMPARE(s.at(QStringLiteral("v51")).table(QStringLiteral("d_X"))->column(QStringLiteral("AnsattNr"))->type, ColumnType::Char);
        QVERIFY(s.at(QStringLiteral("v46")).table(QStringLiteral("d_Borte")));
        // until is exclusive, so d_Borte is gone at v5 itself.
        QVERIFY(!s.at(QStringLiteral("v5")).table(QStringLiteral("d_Borte")));
    }

    // Faults in the description itself that the engines would only report
    // one table at a time, or not at all.
    void descriptionIsConsistent()
    {
        // Names are compared lowercased: two tables or columns differing only in case would
        // collide once unquoted names reach the engines.
        const SchemaDescription &s = SchemaDescription::current();
        QSet<QString> names;
        for (const TableDef &t : s.tables) {
            QVERIFY2(!names.contains(t.name.toLower()), qPrintable(t.name));
            names.insert(t.name.toLower());
            QSet<QString> columns;
            int keys = 0;
            for (const ColumnDef &c : t.columns) {
                QVERIFY2(!columns.contains(c.name.toLower()), qPrintable(t.name + "." + c.name));
                columns.insert(c.name.toLower());
                // Types that carry a width need a width above zero.
                QVERIFY2(!columnTypeHasWidth(c.type) || c.width > 0, qPrintable(t.name + "." + c.name));
                keys += c.isKey() ? 1 : 0;
            }
            // At most one key column per table, matching the single keyColumn() used further down.
            QVERIFY2(keys <= 1, qPrintable(t.name));
            QSet<QString> tags;
            for (const IndexDef &i : t.indexes) {
                for (const QString &c : i.columns())
                    QVERIFY2(t.column(c), qPrintable(t.name + " " + i.tag + " " + c));
                QVERIFY2(!tags.contains(i.tag), qPrintable(t.name + " " + i.tag));
                // Tags must be uppercase and unique per table, because the engine index name is
                // the table name, an underscore and the tag.
                QCOMPARE(i.tag, i.tag.toUpper());
                tags.insert(i.tag);
            }
        }
        // Views share the name set with tables, so a view may not reuse a table name.
        for (const ViewDef &v : s.views) {
            QVERIFY2(!names.contains(v.name.toLower()), qPrintable(v.name));
            names.insert(v.name.toLower());
        }
        QCOMPARE(s.views.size(), 5);
    }

    // Rows: the soft-delete columns differ per table. DeletedBy and DeletedName share one type
    // text, while DeletedFrom may differ; d_Kontakt, for example, uses CIChar(100) for the names
    // but Char(200) for DeletedFrom.
    void softDeleteWidths_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("byName");
        QTest::addColumn<QString>("from");
        QTest::newRow("d_Avtale") << "d_Avtale" << "Char(200)" << "Char(200)";
        QTest::newRow("d_Deltaker") << "d_Deltaker" << "CIChar(200)" << "CIChar(200)";
        QTest::newRow("d_Logg") << "d_Logg" << "CIChar(200)" << "Char(200)";
        QTest::newRow("d_Kontakt") << "d_Kontakt" << "CIChar(100)" << "Char(200)";
        QTest::newRow("d_AvtaleTurnus") << "d_AvtaleTurnus" << "Char(500)" << "Char(500)";
        QTest::newRow("d_Turnus") << "d_Turnus" << "Char(200)" << "Char(200)";
    }
    void softDeleteWidths()
    {
        QFETCH(QString, table);
        QFETCH(QString, byName);
        QFETCH(QString, from);
        const TableDef *t = SchemaDescription::current().table(table);
        QVERIFY(t);
        QCOMPARE(t->column(QStringLiteral("Deleted"))->type, ColumnType::Logical);
        QCOMPARE(t->column(QStringLiteral("DeletedBy"))->typeText(), byName);
        QCOMPARE(t->column(QStringLiteral("DeletedName"))->typeText(), byName);
        QCOMPARE(t->column(QStringLiteral("DeletedFrom"))->typeText(), from);
        QCOMPARE(t->column(QStringLiteral("DeletedDate"))->type, ColumnType::Date);
    }

    // The created database, read back from the engine's own catalogue,
    // is the description: tables, columns in order with their types and
    // keys, indexes with their uniqueness, and views.
    void catalogueMatchesDescription_data() { TestDatabase::addEngineRows(); }
    void catalogueMatchesDescription()
    {
        TILTAK_TEST_DATABASE(t);
        EngineCatalog catalog;
        QString error;
        QVERIFY2(EngineCatalog::read(t.db(), &catalog, &error), qPrintable(error));
        const SchemaDescription &schema = SchemaDescription::current();
        // Equal counts mean the engine has no tables or views beyond the description.
        QCOMPARE(catalog.tables.size(), schema.tables.size());
        QCOMPARE(catalog.views.size(), schema.views.size());
        for (const TableDef &td : schema.tables) {
            const EngineCatalog::Table *ct = catalog.table(td.name);
            QVERIFY2(ct, qPrintable(td.name));
            QCOMPARE(ct->columns.size(), td.columns.size());
            // Columns are compared by position, so order matters; names match without regard to
            // case.
            for (int i = 0; i < td.columns.size(); ++i) {
                const ColumnDef &c = td.columns.at(i);
                const EngineCatalog::Column &cc = ct->columns.at(i);
                const QString where = td.name + "." + c.name;
                QVERIFY2(cc.name.compare(c.name, Qt::CaseInsensitive) == 0, qPrintable(where + " / " + cc.name));
                QVERIFY2(cc.type == expectedType(t.engine(), c), qPrintable(where + ": " + cc.type));
                QVERIFY2(cc.primaryKey == c.isKey(), qPrintable(where));
                QVERIFY2(cc.identity == (c.type == ColumnType::AutoInc), qPrintable(where));
            }
            // Index counts must match, and then each index is found by its built name, without
            // regard to case.
            QCOMPARE(ct->indexes.size(), td.indexes.size());
            for (const IndexDef &idx : td.indexes) {
                const QString name = td.name + "_" + idx.tag;
                auto it = std::find_if(ct->indexes.begin(), ct->indexes.end(), [&](const EngineCatalog::Index &ci) {
                    return ci.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                QVERIFY2(it != ct->indexes.end(), qPrintable(name));
                QCOMPARE(it->columns.size(), idx.columns().size());
                for (int c = 0; c < it->columns.size(); ++c)
                    QVERIFY2(it->columns.at(c).compare(idx.columns().at(c), Qt::CaseInsensitive) == 0, qPrintable(name));
                QVERIFY2(it->unique == idx.unique, qPrintable(name));
                // An index must be partial exactly when the description gives it a where clause.
                QVERIFY2(it->partial == !idx.where.isEmpty(), qPrintable(name));
            }
        }
        for (const ViewDef &vd : schema.views) {
            const EngineCatalog::View *cv = catalog.view(vd.name);
            QVERIFY2(cv, qPrintable(vd.name));
            QStringList got;
            // Both sides are lowercased before an ordered comparison, since the engines may report
            // view columns in a different case.
            for (const QString &c : cv->columns)
                got << c.toLower();
            QStringList want;
            for (const QString &c : vd.columns)
                want << c.toLower();
            QCOMPARE(got, want);
        }
    }

    // The program names tables and columns unquoted, in the description's
    // letter case; that must reach every one of them on both engines.
    void everyNameWorksUnquoted_data() { TestDatabase::addEngineRows(); }
    void everyNameWorksUnquoted()
    {
        TILTAK_TEST_DATABASE(t);
        const SchemaDescription &schema = SchemaDescription::current();
        QSqlQuery q(t.db());
        for (const TableDef &td : schema.tables) {
            QStringList columns;
            for (const ColumnDef &c : td.columns)
                columns << td.name + "." + c.name;
            // WHERE 1 = 0 returns no rows, so each statement only proves that every
            // table-qualified name resolves.
            const QString sql = "SELECT " + columns.join(", ") + " FROM " + td.name + " WHERE 1 = 0";
            QVERIFY2(q.exec(sql), qPrintable(sql + "\n" + q.lastError().text()));
        }
        for (const ViewDef &vd : schema.views) {
            const QString sql = "SELECT " + vd.columns.join(", ") + " FROM " + vd.name;
            QVERIFY2(q.exec(sql), qPrintable(sql + "\n" + q.lastError().text()));
        }
    }

    void seedRows_data() { TestDatabase::addEngineRows(); }
    void seedRows()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        // Seed row counts that a freshly built database must hold on both engines.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_Poststed"), 5132);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_Union"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_Ar"), 12);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Bedrift"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Verifiser"), 1);
        // Journal types 0 to 6 and 10 to 13.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_LoggType"), 11);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_LoggType WHERE (Id = 12 AND Tekst = 'Status') OR (Id = 13 AND Tekst = 'SMS')"), 2);
        // The merge data sources the program relies on by number.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FletteData WHERE Id IN (1, 2, 5) AND SqlTekst LIKE '%<id>%'"), 3);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM s_FraverType"), 12);
        QVERIFY(count(db, "SELECT COUNT(*) FROM s_Land") > 240);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Ordning WHERE Id = 10 AND Kode = 'ORD'"), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM d_Relasjon WHERE RelasjonId = Id"), 9);
        // The agreement page's end-reason, work-area and occupation choices.
        for (const char *sql : {"SELECT COUNT(*) FROM s_SluttArsak WHERE TRIM(COALESCE(Sluttarsak, '')) <> ''",
                                "SELECT COUNT(*) FROM s_ArbOmrade WHERE TRIM(COALESCE(Tittel, '')) <> ''",
                                "SELECT COUNT(*) FROM s_ArbDest WHERE TRIM(COALESCE(Tittel, '')) <> ''"})
            QVERIFY2(count(db, sql) >= 10, sql);

        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT ProgramVersjon FROM d_Verifiser") && q.next());
        // The stored program version must equal SchemaVersion::Current.
        QCOMPARE(q.value(0).toString(), SchemaVersion::Current);
        // Codes are text: the leading zeros stay.
        QVERIFY(q.exec("SELECT PostNr, Poststed FROM s_Poststed WHERE PostNr = '0001'") && q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("OSLO"));
        QVERIFY(q.exec("SELECT Poststed FROM s_Poststed WHERE PostNr = '1311'") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("HØVIKODDEN"));
        QVERIFY(q.exec("SELECT ManedNavn FROM s_Ar WHERE Maned = 12") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Desember"));
        QVERIFY(q.exec("SELECT Land FROM s_Land WHERE LandKode = 'NO'") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Norge"));
        QVERIFY(q.exec("SELECT Arbeidstid FROM d_Bedrift") && q.next());
        // Read through Decimal4::fromVariant, so the check does not depend on which variant type
        // each driver returns for NUMERIC(19,4).
        QCOMPARE(Decimal4::fromVariant(q.value(0)).toString(), QStringLiteral("37.5"));

        // The main administrator is complete: user 1 in group 1, linked to
        // a staff member with an agreement in the staff scheme.
        QVERIFY(q.exec("SELECT b.Id, b.Brukernavn, b.Passord, b.Tilgang, a.OrdningId FROM d_Bruker b "
                       "INNER JOIN d_Deltaker d ON d.Id = b.KontaktId "
                       "INNER JOIN d_Avtale a ON a.DeltakerId = d.Id"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("admin"));
        QCOMPARE(q.value(2).toString(), TestDatabase::TestAdminPasswordHash);
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toInt(), 10);
        // Exactly one row: the administrator joins to one staff member with one agreement.
        QVERIFY(!q.next());
    }

    // Tables seeded with given keys hand out the next key after them.
    void seededKeysDoNotCollide_data() { TestDatabase::addEngineRows(); }
    void seededKeysDoNotCollide()
    {
        TILTAK_TEST_DATABASE(t);
        QSqlQuery q(t.db());
        for (const TableDef &td : SchemaDescription::current().tables) {
            const ColumnDef *key = td.keyColumn();
            // Only tables whose single key is AutoInc hand out keys themselves.
            if (!key || key->type != ColumnType::AutoInc)
                continue;
            // COALESCE gives 0 for an empty table, so before is defined for every table.
            const int before = count(t.db(), "SELECT COALESCE(MAX(" + key->name + "), 0) FROM " + td.name);
            // Every table has a column besides the key to name in the insert.
            const ColumnDef *other = nullptr;
            // Takes the first non-key column and inserts NULL into it, so this relies on that
            // column accepting NULL.
            for (const ColumnDef &c : td.columns)
                if (!c.isKey() && !other)
                    other = &c;
            QVERIFY2(other, qPrintable(td.name));
            // RETURNING hands back the generated key in the same statement on both engines.
            const QString sql = "INSERT INTO " + td.name + " (" + other->name + ") VALUES (NULL) RETURNING " + key->name;
            QVERIFY2(q.exec(sql) && q.next(), qPrintable(sql + "\n" + q.lastError().text()));
            // The new key must exceed the largest seeded one. For example, if seeded ids end at
            // 10, the insert must get 11 or more, or it would collide with a seeded row.
            QVERIFY2(q.value(0).toInt() > before, qPrintable(td.name));
        }
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
