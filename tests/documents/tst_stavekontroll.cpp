/*
 * Tests the spell check. Stavekontroll marks words in a QTextDocument's paragraphs using either
 * the system's Hunspell Norwegian dictionary (Staveordbok) or TelleKilde, a fixed word source that
 * counts lookups. The tests cover which words are marked, suggestions, user and shared word lists,
 * rechecking only the paragraphs an edit touched, per-user switches kept in QSettings,
 * autocorrect, replacing a word without losing its formatting, and a missing dictionary. Tests
 * that need the real dictionary are skipped through KREVER_ORDBOK when its .dic file is absent.
 * The tests about counting and editing use TelleKilde, so they run without it.
 */
#include "documents/flettefelt.h"
#include "documents/ordkilde.h"
#include "documents/ordliste.h"
#include "documents/staveinnstillinger.h"
#include "documents/stavekontroll.h"
#include "documents/stavemarkering.h"
#include "documents/staveordbok.h"
#include "documents/stavetjeneste.h"

#include "foundation/skriptedemeldinger.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Debian's hunspell-no; scripts/setup-debian.sh installs it.
#define KREVER_ORDBOK()                                                                                  \
    if (!QFile::exists(Staveordbok::Oppsett::norsk({}, {}).dicFil))                                      \
        QSKIP("hunspell-no er ikke installert")

// A word source that knows a fixed set of words and counts the lookups.
class TelleKilde : public Ordkilde
{
public:
    // ord holds the known words and forslag maps a word to its suggestions. A word missing from
    // forslag gets an empty list from value().
    explicit TelleKilde(QSet<QString> ord, QHash<QString, QStringList> forslag = {})
        : m_ord(std::move(ord)), m_forslag(std::move(forslag))
    {
    }
    bool kjent(const QString &ord) override
    {
        // Every lookup is counted, including repeats, so a test can see exactly how many words a
        // check asked about.
        ++oppslag;
        return m_ord.contains(ord);
    }
    QStringList forslag(const QString &ord) override { return m_forslag.value(ord); }
    // Both leggTil and ignorer just make the word known. leggTil always succeeds and never uses
    // the error text pointer.
    bool leggTil(const QString &ord, QString *) override
    {
        m_ord.insert(ord);
        return true;
    }
    void ignorer(const QString &ord) override { m_ord.insert(ord); }

    // Public so tests can reset it to 0 right before the edit they measure.
    int oppslag = 0;

private:
    QSet<QString> m_ord;
    QHash<QString, QStringList> m_forslag;
};

// Keeps the words in the order found, so comparing with a QStringList also checks their order.
QStringList ordene(const QList<Ordforekomst> &funn)
{
    QStringList ut;
    for (const Ordforekomst &o : funn)
        ut << o.ord;
    return ut;
}

// A dictionary on the system's nb_NO with its word lists in `mappe`.
Staveordbok::Oppsett oppsett(const QTemporaryDir &mappe, const QString &bruker = QStringLiteral("ola"))
{
    // The folder is passed as a prefix ending in '/'. The user name picks the user's own list,
    // which the ordlister test reads at Ordlister/<user>.dic.
    return Staveordbok::Oppsett::norsk(mappe.path() + QLatin1Char('/'), bruker);
}

}

class TestStavekontroll : public QObject
{
    Q_OBJECT

    // One dictionary for the tests that learn nothing (loading takes a while).
    QTemporaryDir m_mappe;
    // Built on first use by ordbok(), so skipped tests never pay for loading it. It is shared by
    // several tests, so none of them may teach it words.
    std::unique_ptr<Staveordbok> m_ordbok;

    Staveordbok &ordbok()
    {
        if (!m_ordbok)
            m_ordbok = std::make_unique<Staveordbok>(oppsett(m_mappe));
        return *m_ordbok;
    }

private slots:
    // What the check marks in one paragraph: Norwegian letters go through
    // the dictionary's own encoding; merge fields, addresses and anything
    // with a digit are left alone.
    void avsnitt_data()
    {
        QTest::addColumn<QString>("foran");
        QTest::addColumn<QString>("felt");
        QTest::addColumn<QString>("etter");
        QTest::addColumn<QStringList>("feil");

        QTest::newRow("riktig med æøå") << QStringLiteral("Deltakeren gikk på kjøreskole i høst.") << QString() << QString()
                                        << QStringList();
        QTest::newRow("feilstavet") << QStringLiteral("Deltakeren gikk på kjøreskoel i høst.") << QString() << QString()
                                    << QStringList{QStringLiteral("kjøreskoel")};
        // A field that shows its own name is not checked, but the text after it is.
        QTest::newRow("flettefelt") << QStringLiteral("Hei ") << QStringLiteral("Deltakerfornavnet")
                                    << QStringLiteral(", velkomen.") << QStringList{QStringLiteral("velkomen")};
        // A free-text field's contents are checked like normal text.
        QTest::newRow("fritekstfelt sjekkes") << QStringLiteral("Notat: ") << QStringLiteral("FRITEKST=Han tok kjøreskoel")
                                              << QStringLiteral(" i høst.") << QStringList{QStringLiteral("kjøreskoel")};
        // A field of another kind is not checked, even when it holds a misspelling.
        QTest::newRow("annet felt med tekst") << QStringLiteral("Hei ") << QStringLiteral("Fornavn=Olaa Nordmannsen")
                                              << QStringLiteral(" i høst.") << QStringList();
        QTest::newRow("e-post") << QStringLiteral("Skriv til (ola.nordmannsen@vekraa.example), takk.") << QString()
                                << QString() << QStringList();
        QTest::newRow("nettadresser")
            << QStringLiteral("Se https://www.nav.no/arbeidzz?sok=kjoreskoel, www.vekraa-tiltakk.no og vekraa.no/tiltakk.")
            << QString() << QString() << QStringList();
        QTest::newRow("tall") << QStringLiteral("Møtet er 12.03.2026 i rom 3b, sak 47x.") << QString() << QString()
                              << QStringList();
        // Letters the dictionary's encoding cannot hold still get the word reported rather than
        // skipped.
        QTest::newRow("utenfor ordbokens tegnsett") << QStringLiteral("Hun bor i Łódźz.") << QString() << QString()
                                                    << QStringList{QStringLiteral("Łódźz")};
    }
    void avsnitt()
    {
        KREVER_ORDBOK();
        QFETCH(QString, foran);
        QFETCH(QString, felt);
        QFETCH(QString, etter);
        QFETCH(QStringList, feil);

        QVERIFY(ordbok().tilgjengelig());
        QTextDocument d;
        QTextCursor m(&d);
        m.insertText(foran);
        if (!felt.isEmpty()) {
            // "Navn=tekst": a field holding text, else one showing its name.
            Flettefelt f;
            // section(-1) takes the text after the last '='. Without '=' both calls return the
            // whole string, so "Deltakerfornavnet" gets that as both name and shown text.
            f.navn = felt.section(QLatin1Char('='), 0, 0);
            f.visningstekst = felt.section(QLatin1Char('='), -1);
            Flettefelt::settInn(m, f);
            // An empty char format keeps the trailing text from taking the cursor's current
            // format, which after settInn may belong to the field.
            m.insertText(etter, QTextCharFormat());
        }
        Stavekontroll kontroll(d, ordbok());
        QCOMPARE(ordene(kontroll.feil(d.begin())), feil);
    }

    void forslag()
    {
        KREVER_ORDBOK();
        QVERIFY(ordbok().forslag(QStringLiteral("kjøreskoel")).contains(QStringLiteral("kjøreskole")));
    }

    // "Legg til i ordliste" writes the user's list, so a dictionary loaded
    // later (the next session) knows the word; the shared list is read too.
    // "Ignorer alle" lasts the session only. Both clear the word's marks in
    // every paragraph at once.
    void ordlister()
    {
        KREVER_ORDBOK();
        QTemporaryDir mappe;
        QString feilmelding;
        // The word goes into the shared list before the dictionary is built, so loading must read
        // it.
        Ordliste felles(Ordliste::fellesFil(mappe.path() + QLatin1Char('/')));
        QVERIFY2(felles.leggTil(QStringLiteral("Vekrakurs"), &feilmelding), qPrintable(feilmelding));

        Staveordbok ordbok(oppsett(mappe));
        QTextDocument d(QStringLiteral("Vi tok Vekraøkt og Tiltaksprat.\nEn ny Vekraøkt og Tiltaksprat på Vekrakurs."));
        Stavekontroll kontroll(d, ordbok);
        // Four marks: Vekraøkt and Tiltaksprat appear in both paragraphs, and Vekrakurs is known
        // from the shared list.
        QCOMPARE(kontroll.sjekkAlt(), 4);

        // The spy starts after sjekkAlt, so it counts only the signals from the two calls below.
        QSignalSpy endret(&kontroll, &Stavekontroll::avsnittEndret);
        QVERIFY2(kontroll.leggTilIOrdliste(QStringLiteral("Vekraøkt"), &feilmelding), qPrintable(feilmelding));
        kontroll.ignorerAlle(QStringLiteral("Tiltaksprat"));
        // Two words times two paragraphs each gives four paragraph updates.
        QCOMPARE(endret.count(), 4);
        QCOMPARE(ordene(kontroll.feil(d.begin())), QStringList());
        QCOMPARE(ordene(kontroll.feil(d.lastBlock())), QStringList());

        QFile fil(mappe.filePath(QStringLiteral("Ordlister/ola.dic")));
        QVERIFY(fil.open(QIODevice::ReadOnly));
        // Only the added word is written, one per line with a trailing newline. The ignored word
        // is not.
        QCOMPARE(QString::fromUtf8(fil.readAll()), QStringLiteral("Vekraøkt\n"));

        // A fresh dictionary over the same folder stands for the next session.
        Staveordbok neste(oppsett(mappe));
        QVERIFY(neste.kjent(QStringLiteral("Vekraøkt")));
        QVERIFY(neste.kjent(QStringLiteral("Vekrakurs")));
        QVERIFY(!neste.kjent(QStringLiteral("Tiltaksprat")));
        // Another user has a list of their own.
        Staveordbok annen(oppsett(mappe, QStringLiteral("kari")));
        QVERIFY(!annen.kjent(QStringLiteral("Vekraøkt")));
    }

    // A keystroke checks its own paragraph again and nothing else, also with
    // the underlining attached (which asks for every paragraph it paints).
    void bareEndretAvsnittSjekkes_data()
    {
        QTest::addColumn<bool>("markering");
        QTest::newRow("uten markering") << false;
        QTest::newRow("med markering") << true;
    }
    void bareEndretAvsnittSjekkes()
    {
        QFETCH(bool, markering);
        // Each "en to tre" paragraph costs three lookups when checked.
        TelleKilde kilde({QStringLiteral("en"), QStringLiteral("to"), QStringLiteral("tre")});
        QTextDocument d;
        QTextCursor m(&d);
        for (int i = 0; i < 50; ++i) {
            if (i > 0)
                m.insertBlock();
            m.insertText(QStringLiteral("en to tre"));
        }
        Stavekontroll kontroll(d, kilde);
        std::unique_ptr<Stavemarkering> markor;
        if (markering)
            markor = std::make_unique<Stavemarkering>(&d, kontroll);
        // Every paragraph is checked and its marks read before the counter is reset, so later
        // counts show only work caused by the edit.
        kontroll.sjekkAlt();
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            kontroll.feil(b);
        kilde.oppslag = 0;

        QTextCursor skriv(d.findBlockByNumber(25));
        skriv.movePosition(QTextCursor::EndOfBlock);
        skriv.insertText(QStringLiteral(" fire"));
        // Paragraph 25 now reads "en to tre fire" and is checked again in full: four words, four
        // lookups, and no other paragraph is touched.
        QCOMPARE(kilde.oppslag, 4);
        QCOMPARE(ordene(kontroll.feil(d.findBlockByNumber(25))), QStringList{QStringLiteral("fire")});
        // Reading the marks of a paragraph already checked causes no new lookup.
        QCOMPARE(kilde.oppslag, 4);

        // Splitting the paragraph checks both halves.
        kilde.oppslag = 0;
        // Two characters into "en to tre" splits it into "en" and " to tre", so 1 + 2 = 3 lookups.
        skriv.setPosition(d.findBlockByNumber(10).position() + 2);
        skriv.insertBlock();
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            kontroll.feil(b);
        QCOMPARE(kilde.oppslag, 3);
    }

    // The two switches are kept for each user of the program, and read back
    // from the settings file by a later start.
    void innstillingerPerBruker()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("tiltak.ini"));
        {
            QSettings innstillinger(fil, QSettings::IniFormat);
            // With nothing stored, the defaults are {true, false}.
            QCOMPARE(Staveinnstillinger::les(innstillinger, QStringLiteral("ola")), (Staveinnstillinger {true, false}));
            Staveinnstillinger {false, true}.skriv(innstillinger, QStringLiteral("ola"));
            Staveinnstillinger {true, true}.skriv(innstillinger, QStringLiteral("kari/2"));
        }
        const QSettings igjen(fil, QSettings::IniFormat);
        // "Ola" finds what "ola" wrote, so the user key ignores case. "kari/2" is kept apart from
        // "kari", which still gets the defaults.
        QCOMPARE(Staveinnstillinger::les(igjen, QStringLiteral("Ola")), (Staveinnstillinger {false, true}));
        QCOMPARE(Staveinnstillinger::les(igjen, QStringLiteral("kari/2")), (Staveinnstillinger {true, true}));
        QCOMPARE(Staveinnstillinger::les(igjen, QStringLiteral("kari")), (Staveinnstillinger {true, false}));
    }

    // "Autokorriger feilstavede ord": a word ended by a space or a mark is
    // replaced only when exactly one suggestion exists.
    void autokorrigering_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QString>("resultat");
        // Only "hvsi" has exactly one suggestion, and it is replaced only once a space or comma
        // follows it.
        QTest::newRow("ett forslag") << QStringLiteral("Vi hvsi ") << QStringLiteral("Vi hvis ");
        QTest::newRow("ett forslag, komma") << QStringLiteral("Vi hvsi,") << QStringLiteral("Vi hvis,");
        QTest::newRow("to forslag") << QStringLiteral("Vi tset ") << QStringLiteral("Vi tset ");
        QTest::newRow("ingen forslag") << QStringLiteral("Vi qqq ") << QStringLiteral("Vi qqq ");
        QTest::newRow("ordet ikke avsluttet") << QStringLiteral("Vi hvsi") << QStringLiteral("Vi hvsi");
    }
    void autokorrigering()
    {
        QFETCH(QString, skrevet);
        QFETCH(QString, resultat);
        TelleKilde kilde({QStringLiteral("Vi"), QStringLiteral("hvis")},
                         {{QStringLiteral("hvsi"), {QStringLiteral("hvis")}},
                          {QStringLiteral("tset"), {QStringLiteral("test"), QStringLiteral("sett")}}});
        QTextDocument d;
        Stavekontroll kontroll(d, kilde);
        kontroll.settAutokorrigering(true);
        QTextCursor m(&d);
        // Text is inserted one character at a time, like typing, so each keystroke is a separate
        // change.
        for (QChar c : skrevet)
            m.insertText(QString(c));
        // Lets any queued work run before the text is compared.
        QCoreApplication::processEvents();
        QCOMPARE(d.toPlainText(), resultat);

        // Off, nothing changes.
        QTextDocument av;
        // Autocorrect is never switched on here, and the text must stay exactly as typed.
        Stavekontroll uten(av, kilde);
        QTextCursor n(&av);
        for (QChar c : skrevet)
            n.insertText(QString(c));
        QCoreApplication::processEvents();
        QCOMPARE(av.toPlainText(), skrevet);
    }

    // A chosen suggestion keeps the word's formatting.
    void erstatt()
    {
        // Only "Et" is known, so "ordd" is the one error.
        TelleKilde kilde({QStringLiteral("Et")});
        QTextDocument d;
        QTextCursor m(&d);
        m.insertText(QStringLiteral("Et "));
        QTextCharFormat fet;
        fet.setFontWeight(QFont::Bold);
        m.insertText(QStringLiteral("ordd"), fet);
        Stavekontroll kontroll(d, kilde);
        // "ordd" runs from position 3 to 7, so position 5 is inside it.
        const auto feil = kontroll.feilVed(5);
        QVERIFY(feil);
        QCOMPARE(feil->ord, QStringLiteral("ordd"));
        kontroll.erstatt(*feil, QStringLiteral("ord"));
        QCOMPARE(d.toPlainText(), QStringLiteral("Et ord"));
        QTextCursor les(&d);
        // The char format at position 5 is that of the character before it, the "r" of the
        // replacement "ord", which must still be bold.
        les.setPosition(5);
        QCOMPARE(les.charFormat().fontWeight(), int(QFont::Bold));
        // Position 1 lies in the known word "Et", so nothing is found there.
        QVERIFY(!kontroll.feilVed(1));
    }

    // Without the dictionary the user hears it once a session and nothing
    // is marked.
    void manglendeOrdbok()
    {
        QTemporaryDir mappe;
        SkriptedeMeldinger meldinger;
        Staveordbok::Oppsett o = oppsett(mappe);
        // Pointing at files in the empty temporary folder makes loading fail whatever the system
        // has installed.
        o.affFil = mappe.filePath(QStringLiteral("nb_NO.aff"));
        o.dicFil = mappe.filePath(QStringLiteral("nb_NO.dic"));
        Stavetjeneste tjeneste(o, meldinger);
        QCOMPARE(tjeneste.ordbok(), nullptr);
        QCOMPARE(tjeneste.ordbok(), nullptr);
        // Two requests give one message, so a missing dictionary is reported only once.
        QCOMPARE(meldinger.feil(), QStringList{QStringLiteral("Finner ikke den norske ordlisten (pakken hunspell-no).")});

        // A dictionary that did not load calls every word right.
        Staveordbok ordbok(o);
        QVERIFY(!ordbok.tilgjengelig());
        QVERIFY(ordbok.kjent(QStringLiteral("kjøreskoel")));
    }

    void ordbokLastesEnGang()
    {
        KREVER_ORDBOK();
        QTemporaryDir mappe;
        SkriptedeMeldinger meldinger;
        Stavetjeneste tjeneste(oppsett(mappe), meldinger);
        // The second request returns the same object, so the service loads the dictionary once and
        // keeps it.
        Staveordbok *forste = tjeneste.ordbok();
        QVERIFY(forste);
        QCOMPARE(tjeneste.ordbok(), forste);
        QVERIFY(meldinger.feil().isEmpty());
    }
};

QTEST_MAIN(TestStavekontroll)
#include "tst_stavekontroll.moc"
