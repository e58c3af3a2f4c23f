#include "foundation/laststilsett.h"
#include "foundation/standardstilark.h"
#include "foundation/stilark.h"
#include "foundation/stilsamling.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

QStringList navn(const QList<Avsnittsstil> &stiler)
{
    QStringList ut;
    for (const Avsnittsstil &s : stiler)
        ut << s.navn;
    return ut;
}

// One paragraph per name ("" = no style), each with the text "Avsnitt N"
// without character formatting of its own, and then " ord" in the user's
// own formatting `egen`.
std::unique_ptr<QTextDocument> dokument(const QStringList &stilnavn, const QTextCharFormat &egen = {})
{
    auto d = std::make_unique<QTextDocument>();
    QTextCursor m(d.get());
    for (int i = 0; i < stilnavn.size(); ++i) {
        QTextBlockFormat f;
        if (!stilnavn.at(i).isEmpty())
            f.setProperty(Avsnittsstil::StilnavnEgenskap, stilnavn.at(i));
        if (i == 0)
            m.setBlockFormat(f);
        else
            m.insertBlock(f, QTextCharFormat());
        m.insertText(QStringLiteral("Avsnitt %1").arg(i + 1), QTextCharFormat());
        m.insertText(QStringLiteral(" ord"), egen);
    }
    return d;
}

// The format of the last word of a paragraph (the user's own).
QTextCharFormat sisteOrd(const QTextDocument &d, int avsnitt)
{
    QTextCursor m(d.findBlockByNumber(avsnitt));
    m.movePosition(QTextCursor::EndOfBlock);
    return m.charFormat();
}

QTextCharFormat tegn(const QTextDocument &d, int avsnitt)
{
    QTextCursor m(d.findBlockByNumber(avsnitt));
    m.movePosition(QTextCursor::NextCharacter);
    return m.charFormat();
}

}

class TestStilark : public QObject
{
    Q_OBJECT

private slots:
    // The program's own sheet: the twelve styles of the default document,
    // and what the sheet says of a few of them, in the units of the sheet.
    void standardark()
    {
        const Stilsamling s = Standardstilark::samling();
        QCOMPARE(navn(s.stiler()),
                 QStringList({"vtNormal", "vtOverskrift1", "vtOverskrift2", "vtOverskrift3", "vtIngress", "vtLedetekst",
                              "vtFlettefelt", "vtCelleLedetekst", "vtCelleTittel", "vtSkrivefelt", "vtPunktliste",
                              "vtNummerliste"}));
        const Avsnittsstil *o1 = s.finn(QStringLiteral("vtOverskrift1"));
        QVERIFY(o1);
        QCOMPARE(o1->tegn.fontPointSize(), 18.0);
        QCOMPARE(o1->tegn.fontWeight(), int(QFont::Bold));
        QCOMPARE(o1->tegn.fontFamilies().toStringList(), QStringList{QStringLiteral("Verdana")});
        QCOMPARE(Avsnittsstil::twips(o1->avsnitt.topMargin()), 173);
        QCOMPARE(Avsnittsstil::twips(o1->avsnitt.bottomMargin()), 58);
        const Avsnittsstil *ingress = s.finn(QStringLiteral("vtIngress"));
        QVERIFY(ingress->tegn.fontItalic() && ingress->tegn.fontWeight() == QFont::Bold);
        QCOMPARE(s.finn(QStringLiteral("vtFlettefelt"))->tegn.foreground().color(), QColor(0, 128, 0));
        const Avsnittsstil *tittel = s.finn(QStringLiteral("vtCelleTittel"));
        QCOMPARE(tittel->avsnitt.background().color(), QColor(153, 204, 153));
        QVERIFY(!tittel->tegn.hasProperty(QTextFormat::ForegroundBrush));
        const Avsnittsstil *punkt = s.finn(QStringLiteral("vtPunktliste"));
        QCOMPARE(Avsnittsstil::twips(punkt->avsnitt.leftMargin()), 360);
        QCOMPARE(Avsnittsstil::twips(punkt->avsnitt.textIndent()), -360);
        QVERIFY(!s.finn(QStringLiteral("vtnormal")));
    }

    // What is written reads back the same.
    void skrivOgLes()
    {
        const QList<Avsnittsstil> stiler = Standardstilark::samling().stiler();
        QString feil;
        const auto lest = Stilark::les(Stilark::skriv(stiler), &feil);
        QVERIFY2(lest, qPrintable(feil));
        QCOMPARE(*lest, stiler);
        QVERIFY(Stilark::skriv(stiler).startsWith(QStringLiteral("vtstil 1\n")));
    }

    // Texts this version does not read are refused whole, with a reason.
    void ulesbart_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("iMelding");
        QTest::newRow("uten versjon") << QStringLiteral("vtNormal { fet }") << QStringLiteral("versjonslinjen");
        QTest::newRow("senere versjon") << QStringLiteral("vtstil 2\nvtNormal { fet }") << QStringLiteral("versjonslinjen");
        QTest::newRow("annet format") << QStringLiteral("{\\rtf1\\ansi vtNormal}") << QStringLiteral("versjonslinjen");
        QTest::newRow("ukjent egenskap") << QStringLiteral("vtstil 1 vtNormal { glans: 3 }") << QStringLiteral("glans");
        QTest::newRow("ugyldig farge") << QStringLiteral("vtstil 1 vtNormal { farge: grønn }") << QStringLiteral("grønn");
        QTest::newRow("størrelse ikke tall") << QStringLiteral("vtstil 1 vtNormal { storrelse: stor }")
                                             << QStringLiteral("stor");
        QTest::newRow("fet med verdi") << QStringLiteral("vtstil 1 vtNormal { fet: ja }") << QStringLiteral("fet");
        QTest::newRow("ikke avsluttet") << QStringLiteral("vtstil 1 vtNormal { fet; vtIngress { kursiv }")
                                        << QStringLiteral("vtNormal");
        QTest::newRow("tekst etter siste stil") << QStringLiteral("vtstil 1 vtNormal { fet } rest")
                                                << QStringLiteral("rest");
        QTest::newRow("uten navn") << QStringLiteral("vtstil 1 { fet }") << QStringLiteral("stilnavn");
    }
    void ulesbart()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, iMelding);
        QString feil;
        QVERIFY(!Stilark::les(tekst, &feil));
        QVERIFY2(feil.contains(iMelding), qPrintable(feil));

        // Loaded as a set, the program's own sheet stands in.
        Stilsamling samling;
        const Stilsettlasting r = LastStilsettFraTekst(tekst, samling);
        QCOMPARE(r.utfall, Stilsettlasting::Utfall::Ulesbart);
        QVERIFY(r.melding.contains(QStringLiteral("kan ikke leses")));
        QCOMPARE(samling.stiler(), Standardstilark::samling().stiler());
    }

    void tomtOgEnLinje()
    {
        QString feil;
        const auto tom = Stilark::les(QStringLiteral("  \n"), &feil);
        QVERIFY(tom && tom->isEmpty());
        const auto linje = Stilark::les(QStringLiteral("vtstil 1 A { fet } B-2 { kursiv; storrelse: 9 }"), &feil);
        QVERIFY2(linje, qPrintable(feil));
        QCOMPARE(navn(*linje), QStringList({"A", "B-2"}));
        QVERIFY(!linje->at(1).tegn.fontWeight() || linje->at(1).tegn.fontWeight() == QFont::Normal);
        QVERIFY(linje->at(1).tegn.fontItalic());

        // An empty set empties the collection: documents show without styles.
        Stilsamling samling = Standardstilark::samling();
        QCOMPARE(LastStilsettFraTekst(QString(), samling).utfall, Stilsettlasting::Utfall::Tomt);
        QVERIFY(samling.erTom());
    }

    // Styles are applied by name: a paragraph whose style the set lacks, or
    // that has none, keeps its text and look; another set with the same
    // names gives the same paragraphs its look. Formatting the user gave a
    // word stays through both.
    void brukPaEtterNavn()
    {
        QTextCharFormat egen;
        egen.setFontUnderline(true);
        egen.setFontPointSize(7);
        auto d = dokument({QStringLiteral("vtOverskrift1"), QStringLiteral("vtFinnesIkke"), QString(),
                           QStringLiteral("vtNormal")},
                          egen);
        const QString tekst = d->toPlainText();
        const QTextCharFormat forManglende = tegn(*d, 1);
        const QTextBlockFormat avsnittForManglende = d->findBlockByNumber(1).blockFormat();

        QCOMPARE(Standardstilark::samling().brukPa(*d), 2);
        QCOMPARE(d->toPlainText(), tekst);
        QCOMPARE(tegn(*d, 0).fontPointSize(), 18.0);
        QCOMPARE(tegn(*d, 0).fontWeight(), int(QFont::Bold));
        QCOMPARE(tegn(*d, 0).fontFamilies().toStringList(), QStringList{QStringLiteral("Verdana")});
        QCOMPARE(Avsnittsstil::twips(d->findBlockByNumber(0).blockFormat().topMargin()), 173);
        QCOMPARE(sisteOrd(*d, 0).fontPointSize(), 7.0);
        QVERIFY(sisteOrd(*d, 0).fontUnderline());
        QCOMPARE(sisteOrd(*d, 0).fontWeight(), int(QFont::Bold));
        QCOMPARE(tegn(*d, 1), forManglende);
        QCOMPARE(d->findBlockByNumber(1).blockFormat(), avsnittForManglende);
        QVERIFY(!tegn(*d, 2).hasProperty(QTextFormat::FontPointSize));
        QCOMPARE(tegn(*d, 3).fontPointSize(), 10.0);
        QCOMPARE(Stilsamling::stilnavn(d->findBlockByNumber(0)), QStringLiteral("vtOverskrift1"));

        // The same set again changes nothing.
        const QString html = d->toHtml();
        Standardstilark::samling().brukPa(*d);
        QCOMPARE(d->toHtml(), html);

        // The user makes the heading's first word italic and blue after the
        // style was applied: that stays too.
        QTextCursor m(d->findBlockByNumber(0));
        m.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        QTextCharFormat blaa;
        blaa.setForeground(QColor(0, 0, 255));
        m.mergeCharFormat(blaa);

        QString feil;
        const auto annet = Stilark::les(QStringLiteral("vtstil 1 vtOverskrift1 { skrift: Georgia; storrelse: 14 }"), &feil);
        QVERIFY2(annet, qPrintable(feil));
        QCOMPARE(Stilsamling(*annet).brukPa(*d), 1);
        QCOMPARE(tegn(*d, 0).fontPointSize(), 14.0);
        QCOMPARE(tegn(*d, 0).fontWeight(), int(QFont::Normal));
        QCOMPARE(tegn(*d, 0).fontFamilies().toStringList(), QStringList{QStringLiteral("Georgia")});
        QCOMPARE(tegn(*d, 0).foreground().color(), QColor(0, 0, 255));
        QCOMPARE(Avsnittsstil::twips(d->findBlockByNumber(0).blockFormat().topMargin()), 0);
        QCOMPARE(sisteOrd(*d, 0).fontPointSize(), 7.0);
        QCOMPARE(sisteOrd(*d, 0).fontFamilies().toStringList(), QStringList{QStringLiteral("Georgia")});
        // vtNormal is not in that set: its paragraph keeps the last look.
        QCOMPARE(tegn(*d, 3).fontPointSize(), 10.0);

        // An empty set changes nothing.
        const QString forTomt = d->toHtml();
        QCOMPARE(Stilsamling().brukPa(*d), 0);
        QCOMPARE(d->toHtml(), forTomt);
    }

    // Giving a paragraph a style the set lacks records the name for later.
    void settStil()
    {
        auto d = dokument({QString()});
        Stilsamling().settStil(*d, d->begin(), QStringLiteral("vtIngress"));
        QCOMPARE(Stilsamling::stilnavn(d->begin()), QStringLiteral("vtIngress"));
        QVERIFY(!tegn(*d, 0).hasProperty(QTextFormat::FontPointSize));
        Standardstilark::samling().brukPa(*d);
        QVERIFY(tegn(*d, 0).fontItalic());
    }
};

QTEST_MAIN(TestStilark)
#include "tst_stilark.moc"
