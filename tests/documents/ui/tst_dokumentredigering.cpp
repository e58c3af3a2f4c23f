#include "documents/flettefelt.h"
#include "documents/ui/dokumentredigering.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// "Mål:" and an empty free-text field, with `etter` after the field on its
// line (empty: the field ends its line), then a last line.
void lagSkjema(QTextDocument &d, const QString &etter)
{
    QTextCursor m(&d);
    m.insertText(QStringLiteral("Mål:"));
    m.insertBlock();
    Flettefelt fritekst;
    fritekst.navn = QStringLiteral("FRITEKST");
    Flettefelt::settInn(m, fritekst);
    m.insertText(etter);
    m.insertBlock();
    m.insertText(QStringLiteral("slutt"));
}

}

// The editor of a protected form, typed into as a user does.
class TstDokumentredigering : public QObject
{
    Q_OBJECT

private slots:
    // A word typed into an empty field lands whole, wherever in the field
    // the caret was put (a click often puts it after the placeholder), and
    // whether the field has text after it on its line or not.
    void ordIEtTomtFelt_data()
    {
        QTest::addColumn<QString>("etter");
        QTest::addColumn<int>("fraStart");
        QTest::newRow("alene på linjen, foran plassholderen") << QString() << 0;
        QTest::newRow("alene på linjen, etter plassholderen") << QString() << 1;
        QTest::newRow("tekst etter, etter plassholderen") << QStringLiteral(" og mer") << 1;
    }
    void ordIEtTomtFelt()
    {
        QFETCH(QString, etter);
        QFETCH(int, fraStart);
        QTextDocument d;
        lagSkjema(d, etter);
        QCOMPARE(Flettefelter::finn(d).first().verdi, QString());
        Dokumentredigering r;
        r.setDocument(&d);
        r.settBeskyttet(true);
        QTextCursor c(&d);
        c.setPosition(Flettefelter::finn(d).first().start + fraStart);
        r.setTextCursor(c);
        QTest::keyClicks(&r, QStringLiteral("Ta kj"));
        QCOMPARE(Flettefelter::finn(d).first().verdi, QStringLiteral("Ta kj"));
    }
};

QTEST_MAIN(TstDokumentredigering)
#include "tst_dokumentredigering.moc"
