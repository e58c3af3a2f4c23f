#include "support/skjermmiljo.h"

#include "shell/modulmeny.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "catalog/ui/hovedvindufabrikk.h"
#include "catalog/ui/skjermkatalog.h"
#include "contacts/ui/dialogoppslag.h"
#include "shell/ui/tskjhoved.h"

#include <QtTest>

// The catalogue of screens against the form registry the database ships.
class TestSkjermkatalog : public QObject
{
    Q_OBJECT

private slots:
    // Every screen of the catalogue is created, refreshed and shown in its
    // pane without a failure, with and without the edit right.
    void hverSkjermLagesOgVises_data()
    {
        QTest::addColumn<bool>("rediger");
        QTest::newRow("with edit right") << true;
        QTest::newRow("read-only") << false;
    }
    void hverSkjermLagesOgVises()
    {
        QFETCH(bool, rediger);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        TTilgang regel = Skjermmiljo::alt();
        regel.Rediger = rediger;
        Skjermmiljo miljo(t, {regel});
        QVERIFY(miljo.gyldig());
        auto vindu = lagHovedvindu(miljo.okt());
        QVERIFY(vindu);

        int vist = 0;
        for (const TSkjemaRec &post : miljo.kontekst().skjemaRegister().poster()) {
            if (!vindu->fabrikk().kjenner(post.SkjemaNavn))
                continue;
            QCOMPARE(vindu->navigator().VisSkjema(post.Kode), Skjemanavigator::Resultat::Vist);
            QVERIFY(vindu->fabrikk().finnes(post.SkjemaNavn));
            ++vist;
        }
        QVERIFY2(vist >= 2, "the catalogue lists the access-group screens");
        QVERIFY2(miljo.meldinger().feil().isEmpty(), qPrintable(miljo.meldinger().feil().join('\n')));
    }

    // A screen in the catalogue must have its registry entry, or no code
    // could open it.
    void katalogensSkjermerFinnesIRegisteret()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        SkjermFabrikk fabrikk;
        registrerSkjermer(fabrikk, miljo.kontekst());
        for (const QString &navn : {QStringLiteral("skjTilgangsstyringVelger"), QStringLiteral("skjTilgangsstyring"),
                                    QStringLiteral("skjKontakt"), QStringLiteral("skjKontaktGruppeVelger"),
                                    QStringLiteral("skjKontaktGruppe"),
                                    QStringLiteral("skjDeltaker"), QStringLiteral("skjDeltakerVelger"),
                                    QStringLiteral("skjKontaktVelger"), QStringLiteral("skjOppsettSystemstilerVelger"),
                                    QStringLiteral("skjOppsettSystemstiler")}) {
            QVERIFY2(fabrikk.kjenner(navn), qPrintable(navn));
            QVERIFY2(miljo.kontekst().skjemaRegister().FinnSkjemaNavn(navn), qPrintable(navn));
        }
    }

    // The program's main window hands its screens the session's own lookup
    // and message services, and its own navigator, edit tracking and
    // catalogue - not those of another session or window.
    void hovedvinduetGirSkjermeneOkten()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        auto vindu = lagHovedvindu(miljo.okt());
        QVERIFY(vindu);
        const SkjermKontekst &k = vindu->kontekst();
        QCOMPARE(&k.oppslag(), static_cast<OppslagTjeneste *>(&miljo.oppslag()));
        QCOMPARE(&k.meldingstjeneste(), static_cast<MeldingsTjeneste *>(&miljo.meldinger()));
        QCOMPARE(&k.navigator(), &vindu->navigator());
        QCOMPARE(&k.sporer(), &vindu->sporer());
        QCOMPARE(&k.fabrikk(), &vindu->fabrikk());
        QVERIFY(&k.navigator() != &miljo.navigator());
    }

    // The shipped registry on each engine: every module button's code is
    // there, a list with its form where the module has one, and the codes'
    // first letters give the kinds.
    void registeretDekkerModulmenyen_data() { TestDatabase::addEngineRows(); }
    void registeretDekkerModulmenyen()
    {
        TILTAK_TEST_DATABASE(t);
        const std::optional<SkjemaRegister> register_ = SkjemaRegister::RegistrerSkjema(t.db());
        QVERIFY(register_);
        const Modulmeny meny = Modulmeny::beregn(TilgangsRegler({Skjermmiljo::alt()}, -1, 1));
        for (const Modulmeny::Knapp &k : meny.knapper()) {
            const TSkjemaRec *post = register_->FinnSkjema(k.kode);
            QVERIFY2(post, qPrintable(k.kode));
            QVERIFY2(!post->SkjemaNavn.isEmpty(), qPrintable(k.kode));
            QVERIFY2(post->LstTilgang || k.kode == QLatin1String("VEV"), qPrintable(k.kode));
        }
        for (const char *kode : {"OFS", "SAV", "SSM", "OED", "SKO", "SKG", "SDT", "SOP", "SDM", "STM", "SRA", "SRB",
                                 "SBR", "STS", "SAD", "SOT", "SST"})
            QVERIFY2(register_->FinnSkjema(QString::fromLatin1(kode)), kode);
        QCOMPARE(register_->FinnSkjema("VTS")->Kategori, SkjemaKategori::Velger);
        QCOMPARE(register_->FinnSkjema("STS")->Kategori, SkjemaKategori::Skjema);
        QCOMPARE(register_->FinnSkjema("OTF")->Kategori, SkjemaKategori::Annet);
        // The group commands follow the hints of both access-group screens.
        for (const char *kode : {"VTS", "STS"}) {
            QCOMPARE(register_->FinnSkjema(kode)->NyTekst, QStringLiteral("Ny gruppe"));
            QCOMPARE(register_->FinnSkjema(kode)->SlettTekst, QStringLiteral("Slett gruppe"));
            QVERIFY(register_->FinnSkjema(kode)->Ny && register_->FinnSkjema(kode)->Slett);
        }
    }
};

QTEST_MAIN(TestSkjermkatalog)
#include "tst_skjermkatalog.moc"
