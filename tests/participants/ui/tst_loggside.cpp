#include "../deltakerdata.h"

#include "support/skjermmiljo.h"

#include "participants/logglistemodell.h"
#include "participants/loggregler.h"
#include "participants/ui/loggside.h"
#include "participants/ui/notatredigering.h"

#include "shell/ui/bandhode.h"
#include "shell/ui/rutenett.h"

#include "documents/dokumentformat.h"
#include "foundation/knappesett.h"
#include "foundation/redigeringssporer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest>

using namespace Deltakerdata;

namespace {

QString lagretTekst(const QSqlDatabase &db, int id)
{
    return Dokumentformat::last(verdi(db, QStringLiteral("SELECT Notat FROM d_Logg WHERE Id = ?"), {id}).toByteArray())
        .tekst()
        .toPlainText();
}

void skriv(Notatredigering *notat, const QString &tekst)
{
    QTextCursor c = notat->textCursor();
    c.movePosition(QTextCursor::End);
    notat->setTextCursor(c);
    QTest::keyClicks(notat, tekst);
}

}

class TestLoggside : public QObject
{
    Q_OBJECT

private slots:
    // A counsellor writes a note, copies it, locks it, attaches two files,
    // opens one and removes the other's link; another user sees the locked
    // entry's row but neither its text nor its attachments, and cannot copy
    // it; a leader (access level 4) cannot read it either.
    void hovedlop_data() { TestDatabase::addEngineRows(); }
    void hovedlop()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.gyldig());
        const int eier = m.bruker().Id;
        const int k = kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int d = deltaker(t.db(), k);

        Loggside side(m.kontekst(), Loggeier::Slag::Deltaker);
        side.resize(900, 700);
        side.show();
        side.visEier(Loggeier::deltaker(d, k, QStringLiteral("Aas, Kari")));
        QCOMPARE(side.liste().antall(), 0);
        QCOMPARE(side.bunntekst()->text(), QStringLiteral("Ingen loggføring"));
        QVERIFY(side.rutenett()->viserTomTekst());
        QVERIFY(!side.knapp(QStringLiteral("btnVedlegg"))->isEnabled());

        // "Ny logg", a note typed and saved when another entry is chosen.
        side.nyLogg();
        QCOMPARE(side.liste().antall(), 1);
        const int forste = side.valgtLogg();
        QVERIFY(side.notatVises());
        skriv(side.notat(), QStringLiteral("Samtale om arbeid"));
        QVERIFY(side.lagreNotat());
        QCOMPARE(lagretTekst(t.db(), forste), QStringLiteral("Samtale om arbeid"));
        side.tittel()->setText(QStringLiteral("Oppstart"));
        emit side.tittel()->editingFinished();
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Tittel FROM d_Logg WHERE Id = ?"), {forste}).toString(),
                 QStringLiteral("Oppstart"));
        QCOMPARE(side.liste().verdi(0, QStringLiteral("Tittel")).toString(), QStringLiteral("Oppstart"));
        QCOMPARE(side.valgtLogg(), forste);

        // "Kopi av" selects the copy, which holds the text.
        side.kopier();
        QCOMPARE(side.liste().antall(), 2);
        const int kopi = side.valgtLogg();
        QVERIFY(kopi != forste);
        QCOMPARE(side.notat()->toPlainText(), QStringLiteral("Samtale om arbeid"));

        // Two files, one opened, the other's link removed.
        QTemporaryDir mappe;
        QStringList filer;
        for (const QString &navn : {QStringLiteral("brev.pdf"), QStringLiteral("plan.txt")}) {
            QFile f(mappe.filePath(navn));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            filer << f.fileName();
        }
        QVERIFY(side.velgLogg(forste));
        side.settFilvalg([filer] { return filer; });
        side.knapp(QStringLiteral("btnVedlegg"))->click();
        QCOMPARE(side.vedleggsknapper().size(), 2);
        QCOMPARE(side.vedleggsknapper().first()->text(), QStringLiteral("brev.pdf"));
        QList<QUrl> apnet;
        side.settFilApner([&apnet](const QUrl &url) {
            apnet << url;
            return true;
        });
        m.meldinger().svar(SvarJa);
        side.vedleggsknapper().first()->click();
        QCOMPARE(apnet, QList<QUrl> {QUrl::fromLocalFile(filer.first())});
        const int annet = side.vedleggsknapper().last()->objectName().mid(10).toInt();
        m.meldinger().svar(SvarNei);
        side.fjernVedlegg(annet);
        QCOMPARE(side.vedleggsknapper().size(), 2);
        m.meldinger().svar(SvarJa);
        side.fjernVedlegg(annet);
        QCOMPARE(side.vedleggsknapper().size(), 1);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Logg_Vedlegg")).toInt(), 1);
        const int valgtRad = side.rutenett()->currentIndex().row();
        QVERIFY(side.liste().verdi(valgtRad, QStringLiteral("Vedlegg")).toBool());
        QCOMPARE(side.liste().data(side.liste().index(valgtRad, Logglistemodell::Vedlegg), Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));

        // Locked by its owner.
        side.settLast(true);
        QVERIFY(verdi(t.db(), QStringLiteral("SELECT Privat FROM d_Logg WHERE Id = ?"), {forste}).toBool());
        QCOMPARE(side.knapp(QStringLiteral("btnLas"))->text(), QStringLiteral("Lås opp"));

        // Another user, and then a leader.
        for (int tilgang : {1, Loggregler::LederTilgang}) {
            m.bruker().Id = eier + 100;
            m.bruker().Tilgang = tilgang;
            side.visEier(Loggeier::deltaker(d, k, QStringLiteral("Aas, Kari")));
            QVERIFY(side.velgLogg(forste));
            QVERIFY(!side.notatVises());
            QCOMPARE(side.bunntekst()->text(), Loggregler::SperretMelding);
            QVERIFY(side.bunntekst()->font().bold());
            QVERIFY(side.vedleggsknapper().isEmpty());
            QVERIFY(!side.knapp(QStringLiteral("btnKopiAv"))->isEnabled());
            QVERIFY(!side.knapp(QStringLiteral("btnLas"))->isVisible());
            QVERIFY(!side.knapp(QStringLiteral("btnSkrivUt"))->isEnabled());
            QVERIFY(side.notat()->toPlainText().isEmpty());
            // Printing it anyway (the main window's command) is refused before any window.
            const qsizetype vist = m.meldinger().viste().size();
            side.skrivUt();
            QCOMPARE(m.meldinger().viste().size(), vist + 1);
            QCOMPARE(m.meldinger().viste().last().tekst,
                     QStringLiteral("Du har ikke tilgang til å skrive ut sperrede loggføringer!"));
            // The copy is not locked: it shows.
            QVERIFY(side.velgLogg(kopi));
            QVERIFY(side.notatVises());
        }

        // A plain user selecting both entries deletes none of them.
        m.bruker().Tilgang = 1;
        side.rutenett()->selectAll();
        side.slettLogg();
        QCOMPARE(m.meldinger().feil().last(), Loggregler::SletteMelding);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Logg WHERE Deleted IS NULL OR Deleted = FALSE")).toInt(), 2);

        // The grid as a workbook.
        const QString xlsx = mappe.filePath(QStringLiteral("EksportLoggliste.xlsx"));
        QCOMPARE(side.eksporter(xlsx), QString());
        QVERIFY(QFileInfo(xlsx).size() > 0);
    }

    // The grid edited in place: its bands and columns, a type chosen in its
    // drop-down, a title kept in step with the field beside the note, the
    // edit handed to the main window's undo and save; the lock rule for
    // another user; nothing editable without the write right.
    void rutenett_data() { TestDatabase::addEngineRows(); }
    void rutenett()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        QVERIFY(m.gyldig());
        const int eier = m.bruker().Id;
        const int k = kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int d = deltaker(t.db(), k);
        Loggside side(m.kontekst(), Loggeier::Slag::Deltaker);
        side.resize(1200, 700);
        side.show();
        side.visEier(Loggeier::deltaker(d, k, QStringLiteral("Aas, Kari")));
        side.nyLogg();
        const int id = side.valgtLogg();
        QVERIFY(id > 0);
        Logglistemodell &liste = side.liste();
        Rutenett *grid = side.rutenett();

        auto *hode = qobject_cast<Bandhode *>(grid->horizontalHeader());
        QVERIFY(hode);
        QStringList band;
        for (const Bandhode::Band &b : hode->band())
            band << b.tittel;
        QCOMPARE(band, (QStringList {QStringLiteral("Informasjon"), QStringLiteral("Tidsforbruk"), QStringLiteral("Reise")}));
        QStringList titler;
        for (int c = 0; c < liste.columnCount(); ++c) {
            if (!grid->isColumnHidden(c))
                titler << liste.headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(titler, (QStringList {QStringLiteral("Dato"), QStringLiteral("Oppgave"), QStringLiteral("Vedlegg"),
                                       QStringLiteral("Flagg"), QStringLiteral("Privat"), QStringLiteral("Retning"),
                                       QStringLiteral("Type"), QStringLiteral("Tittel"), QStringLiteral("Bruker"),
                                       QStringLiteral("Timer"), QStringLiteral("Min"), QStringLiteral("Timer"),
                                       QStringLiteral("Min"), QStringLiteral("KM")}));
        QVERIFY(!(liste.flags(liste.index(0, Logglistemodell::Vedlegg)) & Qt::ItemIsUserCheckable));

        // "Møte" chosen in the type's drop-down.
        const QModelIndex type = liste.index(0, Logglistemodell::Type);
        grid->setCurrentIndex(type);
        grid->edit(type);
        auto *valg = grid->viewport()->findChild<QComboBox *>();
        QVERIFY(valg);
        const int mote = valg->findText(QStringLiteral("Møte"));
        QVERIFY(mote >= 0);
        valg->setCurrentIndex(mote);
        grid->itemDelegateForColumn(Logglistemodell::Type)->setModelData(valg, &liste, type);
        QCOMPARE(liste.data(type).toString(), QStringLiteral("Møte"));
        QCOMPARE(m.sporer().redigertDatasett(), &liste.datasett());
        QVERIFY(m.sporer().lagre());
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT TypeId FROM d_Logg WHERE Id = ?"), {id}).toInt(), 4);

        // A title typed in the grid shows beside the note; undone, both go back.
        QCOMPARE(side.tittel()->text(), QStringLiteral("< Ny >"));
        QVERIFY(liste.setData(liste.index(0, Logglistemodell::Tittel), QStringLiteral("Oppfølging")));
        QCOMPARE(side.tittel()->text(), QStringLiteral("Oppfølging"));
        m.sporer().angre();
        QCOMPARE(liste.data(liste.index(0, Logglistemodell::Tittel)).toString(), QStringLiteral("< Ny >"));
        QCOMPARE(side.tittel()->text(), QStringLiteral("< Ny >"));
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT Tittel FROM d_Logg WHERE Id = ?"), {id}).toString(), QStringLiteral("< Ny >"));

        // The owner's lock through the grid shows in the button.
        QVERIFY(liste.setData(liste.index(0, Logglistemodell::Privat), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(side.knapp(QStringLiteral("btnLas"))->text(), QStringLiteral("Lås opp"));
        QVERIFY(m.sporer().lagre());
        QVERIFY(verdi(t.db(), QStringLiteral("SELECT Privat FROM d_Logg WHERE Id = ?"), {id}).toBool());
        QVERIFY(liste.setData(liste.index(0, Logglistemodell::Privat), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(m.sporer().lagre());

        // Another user may edit the open entry, but not lock it.
        m.bruker().Id = eier + 100;
        side.visEier(Loggeier::deltaker(d, k, QStringLiteral("Aas, Kari")));
        QVERIFY(!liste.setData(liste.index(0, Logglistemodell::Privat), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(m.meldinger().feil().last(), Loggregler::LaseMelding);
        QVERIFY(!m.sporer().redigertDatasett());
        QVERIFY(!verdi(t.db(), QStringLiteral("SELECT Privat FROM d_Logg WHERE Id = ?"), {id}).toBool());

        // Without the write right nothing in the grid takes a value; the entry stays chosen.
        side.settRettigheter({false, false, false});
        QCOMPARE(side.valgtLogg(), id);
        for (int c = 0; c < liste.columnCount(); ++c)
            QVERIFY(!(liste.flags(liste.index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
        QVERIFY(!liste.setData(liste.index(0, Logglistemodell::Tittel), QStringLiteral("Nei")));
        QVERIFY(side.tittel()->isReadOnly());
    }

    // "Nytt skjema" makes a form entry that the page edits only in its fields.
    void nyttSkjema_data() { TestDatabase::addEngineRows(); }
    void nyttSkjema()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int k = kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int d = deltaker(t.db(), k);
        Dokument mal;
        mal.tekst().setPlainText(QStringLiteral("Fast tekst"));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_MalInnhold (Navn, Innhold) VALUES (?, ?)"),
                     {QStringLiteral("Kartlegging"), Dokumentformat::lagre(mal)}));
        const int malId = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_MalInnhold")).toInt();

        Loggside side(m.kontekst(), Loggeier::Slag::Deltaker);
        side.show();
        side.visEier(Loggeier::deltaker(d, k, QStringLiteral("Aas, Kari")));
        side.settMalvalg([](int) { return 0; });
        side.nyttSkjema();
        QCOMPARE(side.liste().antall(), 0);
        side.settMalvalg([malId](int) { return malId; });
        side.knapp(QStringLiteral("btnNyttSkjema"))->click();
        QCOMPARE(side.liste().antall(), 1);
        QVERIFY(side.notat()->beskyttet());
        QCOMPARE(side.liste().verdi(0, QStringLiteral("Tittel")).toString(), QStringLiteral("Kartlegging"));
        // Outside a field nothing is typed.
        skriv(side.notat(), QStringLiteral("xyz"));
        QCOMPARE(side.notat()->toPlainText(), QStringLiteral("Fast tekst"));
    }

    // The contact journal: no "Nytt skjema"; the person's own entries, and
    // for an organisation the entries of it and its persons.
    void kontaktjournal_data() { TestDatabase::addEngineRows(); }
    void kontaktjournal()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int firma = kontakt(t.db(), QString(), QStringLiteral("Firma AS"));
        const int person = kontakt(t.db(), QStringLiteral("Per"), QStringLiteral("Berg"));
        Loggside side(m.kontekst(), Loggeier::Slag::Kontakt);
        side.show();
        QVERIFY(!side.knapp(QStringLiteral("btnNyttSkjema"))->isVisible());
        QVERIFY(!side.knapp(QStringLiteral("btnKopiAv"))->isVisible());
        side.visEier(Loggeier::person(person, firma, QStringLiteral("Berg, Per")));
        // No bands, no lock or time columns; "Person" only for an organisation.
        QVERIFY(!qobject_cast<Bandhode *>(side.rutenett()->horizontalHeader()));
        for (int c : {int(Logglistemodell::Privat), int(Logglistemodell::Person), int(Logglistemodell::ForbrukTimer),
                      int(Logglistemodell::ReiseKM)})
            QVERIFY(side.rutenett()->isColumnHidden(c));
        side.nyLogg();
        QCOMPARE(side.liste().antall(), 1);
        QCOMPARE(side.liste().verdi(0, QStringLiteral("Tittel")).toString(), QStringLiteral("<Ny>"));
        // A note typed is kept when the page goes out of sight.
        skriv(side.notat(), QStringLiteral("Ringte"));
        side.hide();
        QCOMPARE(lagretTekst(t.db(), side.valgtLogg()), QStringLiteral("Ringte"));
        side.show();
        side.visEier(Loggeier::organisasjon(firma, QStringLiteral("Firma AS")));
        QCOMPARE(side.liste().antall(), 1);
        QVERIFY(!side.rutenett()->isColumnHidden(Logglistemodell::Person));
        m.meldinger().svar(SvarJa);
        side.slettLogg();
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette loggen \"<Ny>\"?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette logg"));
        QCOMPARE(side.liste().antall(), 0);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT DeletedFrom FROM d_Logg")).toString(),
                 QStringLiteral("Loggføring på Firma AS"));
    }
};

QTEST_MAIN(TestLoggside)
#include "tst_loggside.moc"
