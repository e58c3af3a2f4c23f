/*
 * Checks the style-set screens: the list opened as module "VST" and the form shown by "SST:Id=".
 * The Vindu helpers read the names in the list, show a set by id and find the character format of
 * a paragraph in the form's preview. One test stores a sheet the form cannot read and checks the
 * note, the fallback preview and that the stored bytes are unchanged after a rename. The other
 * test creates a set, has a delete refused and then deletes the new set, with each answer queued
 * before its delete.
 */
#include "support/skjermmiljo.h"

#include "setup/ui/stilsettskjermer.h"
#include "setup/ui/tskjoppsettsystemstiler.h"
#include "setup/ui/tskjoppsettsystemstilervelger.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/sporring.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

struct Vindu
{
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerStilsettskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjOppsettSystemstilerVelger *liste() const
    {
        // Both lookups yield null when the factory's screen is not of the cast type; the tests
        // check them before use.
        return dynamic_cast<TskjOppsettSystemstilerVelger *>(hoved->fabrikk().finnes(TskjOppsettSystemstilerVelger::navn()));
    }
    TskjOppsettSystemstiler *skjema() const
    {
        return dynamic_cast<TskjOppsettSystemstiler *>(hoved->fabrikk().finnes(TskjOppsettSystemstiler::navn()));
    }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    QStringList sett() const
    {
        // Lists the Stilnavn of each loaded row, trimmed and in list order.
        QStringList n;
        for (int r = 0; r < liste()->antall(); ++r)
            n << liste()->sql().verdi(r, QStringLiteral("Stilnavn")).toString().trimmed();
        return n;
    }
    bool vis(int id) const
    {
        return hoved->navigator().VisSkjema(QStringLiteral("SST:Id=%1").arg(id)) == Skjemanavigator::Resultat::Vist;
    }
    // The look of the preview's paragraph that begins with `tekst`.
    QTextCharFormat iVisning(const QString &tekst) const
    {
        // Walks the blocks from the first and returns the format of the first fragment of the
        // first block that starts with tekst. With no match it returns a default format, so size
        // and weight checks fail instead of crashing.
        const QTextDocument *d = skjema()->forhandsvisning()->document();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(tekst))
                return b.begin().fragment().charFormat();
        return {};
    }
};

// Stilverdi as stored: the exact bytes.
QByteArray lagret(const Skjermmiljo &m, int id)
{
    // Reads Stilverdi as text and encodes it as UTF-8, so a comparison catches any change to the
    // CR LF, the spaces or the non-ASCII letters.
    return m.verdi(QStringLiteral("SELECT Stilverdi FROM d_Systemstiler WHERE Id = :id"), {{":id", id}}).toString().toUtf8();
}

// The start of the preview paragraph that shows the heading 1 style.
const QString Overskrift1 = QStringLiteral("Dette er et eksempel på Overskrift 1");

}

class TestStilsett : public QObject
{
    Q_OBJECT

private slots:
    // The list and the form: the shipped set shows its styles in the sample;
    // a set whose sheet cannot be read says so and shows the program's own,
    // and renaming it leaves its sheet byte for byte as it was.
    void visOgGiNyttNavn()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // The value mixes CR LF, trailing spaces and non-ASCII letters, so an exact byte
        // comparison after the rename is meaningful.
        const QString ulesbart = QStringLiteral("{\\rtf1\\ansi {\\stylesheet{\\s1 vtOverskrift1;}}}\r\n  æøå ");
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Systemstiler (Stilnavn, Stilverdi, Systemstil) VALUES ('Gammelt', :v, 0)"),
                       {{":v", ulesbart}}));
        const int gammelt = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Systemstiler")).toInt();
        const QByteArray forUt = lagret(m, gammelt);
        // Checking the round trip before any screen opens ensures that a later difference can only
        // come from the screen.
        QCOMPARE(forUt, ulesbart.toUtf8());

        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VST"));
        QVERIFY(v.liste() && v.skjema());
        QCOMPARE(v.sett(), QStringList({"Standard", "Gammelt"}));
        QCOMPARE(v.skjema()->infoTittel(), QStringLiteral("Stilsett - Standard"));
        QVERIFY(v.skjema()->merknad()->isHidden());
        // The shipped set shows heading 1 at 18 points in bold, and the merge-field sample in
        // green (0, 128, 0).
        QCOMPARE(v.iVisning(Overskrift1).fontPointSize(), 18.0);
        QCOMPARE(v.iVisning(Overskrift1).fontWeight(), int(QFont::Bold));
        QCOMPARE(v.iVisning(QStringLiteral("Flettefelt (")).foreground().color(), QColor(0, 128, 0));
        QVERIFY(v.skjema()->forhandsvisning()->isReadOnly());

        QVERIFY(v.vis(gammelt));
        QCOMPARE(v.skjema()->infoTittel(), QStringLiteral("Stilsett - Gammelt"));
        QVERIFY(!v.skjema()->merknad()->isHidden());
        QVERIFY2(v.skjema()->merknad()->text().contains(QStringLiteral("kan ikke leses")),
                 qPrintable(v.skjema()->merknad()->text()));
        // Even for the unreadable set, the preview uses the program's own styles, so heading 1 is
        // still 18 points.
        QCOMPARE(v.iVisning(Overskrift1).fontPointSize(), 18.0);

        v.skjema()->navnefelt()->selectAll();
        QTest::keyClicks(v.skjema()->navnefelt(), QStringLiteral("Gammelt RTF"));
        QTest::keyClick(v.skjema()->navnefelt(), Qt::Key_Return);
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        QCOMPARE(m.verdi(QStringLiteral("SELECT Stilnavn FROM d_Systemstiler WHERE Id = :id"), {{":id", gammelt}})
                     .toString().trimmed(),
                 QStringLiteral("Gammelt RTF"));
        QCOMPARE(v.sett(), QStringList({"Standard", "Gammelt RTF"}));
        // The rename must rewrite only Stilnavn, leaving Stilverdi byte for byte as it was read
        // before.
        QCOMPARE(lagret(m, gammelt), forUt);
    }

    // "Nytt stilsett" makes an empty set (its sample shows no styles);
    // "Slett stilsett" deletes it after a yes, and refuses the company's set.
    void nyttOgSlett()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VST"));
        QVERIFY(v.liste() && v.skjema());
        QCOMPARE(v.handling("actNy")->toolTip(), QStringLiteral("Nytt stilsett"));
        v.handling("actNy")->trigger();
        // The newest id is taken as the new set, which the list shows as "< ny >" and whose style
        // collection is empty.
        const int ny = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Systemstiler")).toInt();
        QCOMPARE(v.sett(), QStringList({"Standard", "< ny >"}));
        QCOMPARE(v.skjema()->gjeldendeId(), ny);
        QVERIFY(v.skjema()->stiler().erTom());
        QVERIFY(v.iVisning(Overskrift1).fontPointSize() != 18.0);
        QVERIFY(v.skjema()->merknad()->isHidden());

        // The company's active set comes from d_Bedrift; deleting it must be refused with one
        // error and no change to the list.
        const int bedriftens = m.verdi(QStringLiteral("SELECT AktivtStilsett FROM d_Bedrift")).toInt();
        QVERIFY(v.vis(bedriftens));
        v.handling("actSlett")->trigger();
        QCOMPARE(m.meldinger().feil(), QStringList{QStringLiteral("Stilsettet er i bruk og kan ikke slettes.")});
        QCOMPARE(v.sett(), QStringList({"Standard", "< ny >"}));

        QVERIFY(v.vis(ny));
        // The No answer leaves both sets. The Yes answer then deletes the new one, leaving one
        // row, and the error count stays at 1.
        m.meldinger().svar(SvarNei);
        v.handling("actSlett")->trigger();
        QCOMPARE(v.sett(), QStringList({"Standard", "< ny >"}));
        m.meldinger().svar(SvarJa);
        v.handling("actSlett")->trigger();
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Systemstiler")).toInt(), 1);
        QCOMPARE(v.sett(), QStringList({"Standard"}));
        QCOMPARE(m.meldinger().feil().size(), 1);
    }
};

QTEST_MAIN(TestStilsett)
#include "tst_stilsett.moc"
