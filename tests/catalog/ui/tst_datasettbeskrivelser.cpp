/*
 * Checks each dataset description that the program's screens and logic build against the schema
 * description. For each one, the test compares the table it names, the columns it could not find,
 * and its columns as "Name:Type(width)" text in order. A second data-driven test takes every
 * soft-delete table from SchemaDescription and builds a description from Soppel::soppelKolonner
 * alone. It requires the five recycle-bin columns to be found there with the same types. The
 * helpers turn a description and an expectation into the same text form, so each check is a plain
 * QStringList comparison.
 */
#include "contacts/kontaktregister.h"
#include "contacts/ui/kontaktgruppekommandoer.h"
#include "contacts/ui/tskjkontakt.h"
#include "contacts/ui/tskjkontaktgruppe.h"
#include "database/datasettbeskrivelse.h"
#include "database/schemadescription.h"
#include "participants/avtaleredigering.h"
#include "participants/avtaler.h"
#include "participants/bakgrunnstabell.h"
#include "participants/bistandsbedrifter.h"
#include "participants/deltakersletting.h"
#include "participants/diagnosetabell.h"
#include "participants/fravermeldingmodell.h"
#include "participants/logglistemodell.h"
#include "participants/turnusmodell.h"
#include "participants/ui/tskjdeltaker.h"
#include "documents/malregister.h"
#include "setup/avdelingsregister.h"
#include "setup/ordningsregister.h"
#include "setup/registermodell.h"
#include "setup/registre.h"
#include "setup/tilgangsregeltabell.h"
#include "setup/ui/brukerkommandoer.h"
#include "setup/ui/registerskjermer.h"
#include "setup/ui/tilgangsgruppekommandoer.h"
#include "setup/ui/tskjbruker.h"
#include "setup/ui/tskjoppsettbedrift.h"
#include "setup/ui/tskjdokumentmal.h"
#include "setup/ui/tskjoppsettsystemstiler.h"
#include "setup/ui/tskjsystemmal.h"
#include "setup/ui/tskjtekstmal.h"
#include "setup/ui/tskjtilgangsstyring.h"
#include "shell/flytttilsoppel.h"
#include "tasks/oppgavebehandling.h"
#include "tasks/ui/tskjoppgave.h"

#include <QtTest>

namespace {

// Every FeltType enumerator is named, and there is no default, so a compiler with switch warnings
// flags an enumerator added later. A value outside the enumerators falls through to "?".
QString typenavn(FeltType type)
{
    switch (type) {
    case FeltType::Tekst: return QStringLiteral("Tekst");
    case FeltType::Heltall: return QStringLiteral("Heltall");
    case FeltType::Flyttall: return QStringLiteral("Flyttall");
    case FeltType::Desimal: return QStringLiteral("Desimal");
    case FeltType::Logisk: return QStringLiteral("Logisk");
    case FeltType::Dato: return QStringLiteral("Dato");
    case FeltType::Tid: return QStringLiteral("Tid");
    case FeltType::Tidspunkt: return QStringLiteral("Tidspunkt");
    case FeltType::Memo: return QStringLiteral("Memo");
    case FeltType::Blob: return QStringLiteral("Blob");
    case FeltType::Ukjent: return QStringLiteral("Ukjent");
    }
    return QStringLiteral("?");
}

// "Navn:Type", with "(bredde)" for a text column.
QStringList felttekster(const Datasettbeskrivelse &b)
{
    // A width is appended only when bredde is above zero. So a text column reads "PostNr:Tekst(4)"
    // while a memo column reads "Adresse:Memo".
    QStringList t;
    for (const DatasettFelt &f : b.felter())
        t << f.navn + QLatin1Char(':') + typenavn(f.type)
                 + (f.bredde > 0 ? QStringLiteral("(%1)").arg(f.bredde) : QString());
    return t;
}

// The soft-delete columns with the widths of the table's form.
QStringList soppel(int av = 200, int navn = 200, int fra = 200)
{
    // The widths default to 200. The contact form passes 100, 100 and 200, and the shift table
    // passes 500 for all three, so one helper serves tables whose recycle-bin columns differ in
    // size.
    return {QStringLiteral("Deleted:Logisk"), QStringLiteral("DeletedBy:Tekst(%1)").arg(av),
            QStringLiteral("DeletedDate:Dato"), QStringLiteral("DeletedName:Tekst(%1)").arg(navn),
            QStringLiteral("DeletedFrom:Tekst(%1)").arg(fra)};
}

// The description is reduced to strings while the data is built, so each test row carries only
// QString and QStringList values and the test slot needs no description types.
void rad(const char *navn, const Datasettbeskrivelse &b, const QString &tabell, const QStringList &felter)
{
    QTest::newRow(navn) << b.tabell() << b.ukjente() << felttekster(b) << tabell << felter;
}

}

// Every dataset the program's screens and their logic build, as each names
// it: the table and columns exist in the current schema description, and
// each column has the type (and text width) the screen was written for. A
// renamed column, a changed type or a mistyped name shows here rather than
// as a form that refuses to save.
class TestDatasettbeskrivelser : public QObject
{
    Q_OBJECT

private slots:
    void programmetsDatasett_data()
    {
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QStringList>("ukjente");
        QTest::addColumn<QStringList>("felter");
        QTest::addColumn<QString>("forventetTabell");
        QTest::addColumn<QStringList>("forventedeFelter");

        // The contact form has the only expected list that passes 100 for DeletedBy and
        // DeletedName.
        rad("kontaktskjema", Kontaktregister::datasettbeskrivelse(), "d_Kontakt",
            QStringList {"Person:Logisk",       "Fornavn:Tekst(200)",   "Etternavn:Tekst(200)", "Fodselsdato:Dato",
                         "PersonNr:Tekst(15)",  "Kjonn:Tekst(1)",       "Land:Heltall",         "Tlfpriv:Tekst(30)",
                         "Tlfarb:Tekst(30)",    "Telefax:Tekst(30)",    "Faks2:Tekst(30)",      "Mobil:Tekst(30)",
                         "Mobil2:Tekst(30)",    "Adresse:Memo",         "Adresse2:Memo",        "PostNr:Tekst(4)",
                         "Epost:Tekst(60)",     "Epost2:Tekst(60)",     "Web:Tekst(100)",       "Fri1:Tekst(30)",
                         "Fri2:Tekst(30)",      "Fri3:Tekst(30)",       "Kallenavn:Tekst(20)",  "GiroNr:Tekst(20)",
                         "KundeNr:Tekst(20)",   "Merknad:Memo",         "Status:Tekst(6)",      "KontaktBilde:Tekst(250)"}
                + soppel(100, 100, 200));
        rad("kontaktrelasjoner", TskjKontakt::relasjonsdatasett(), "d_KontaktRelasjon",
            QStringList {"KontaktTilId:Heltall", "Navn:Tekst(500)", "Rolle:Tekst(150)", "TlfPriv:Tekst(50)",
                         "TlfArb:Tekst(50)", "Mobil:Tekst(50)", "Epost:Tekst(200)"}
                + soppel());
        // The contact's groups and the group's members read the same table. They differ only in
        // which id comes first, and the QStringList comparison checks that order.
        rad("kontaktens grupper", TskjKontakt::gruppedatasett(), "d_KontaktGruppe",
            QStringList {"KontaktId:Heltall", "GruppeId:Heltall", "Merknad:Tekst(100)"} + soppel());
        rad("gruppens medlemmer", TskjKontaktGruppe::medlemsdatasett(), "d_KontaktGruppe",
            QStringList {"GruppeId:Heltall", "KontaktId:Heltall", "Merknad:Tekst(100)"} + soppel());
        rad("kontaktgruppeskjema", TskjKontaktGruppe::datasettbeskrivelse(), "d_Grupper",
            QStringList {"Tekst:Tekst(50)", "Merknad:Memo"} + soppel());
        rad("slett kontaktgruppe", Kontaktgruppekommandoer::slettedatasett(), "d_Grupper",
            QStringList {"Tekst:Tekst(50)"} + soppel());
        rad("deltakerskjema", TskjDeltaker::datasettbeskrivelse(), "d_Deltaker",
            QStringList {"KontaktId:Heltall", "Aktiv:Logisk", "EierId:Heltall", "Dato:Dato", "AnsattNr:Tekst(50)"}
                + soppel());
        // Delete datasets list only the column they show and the recycle-bin columns, not the
        // form's full column set.
        rad("slett deltaker", Deltakersletting::slettedatasett(), "d_Deltaker",
            QStringList {"KontaktId:Heltall"} + soppel());
        rad("bakgrunn", Bakgrunnstabell::datasettbeskrivelse(), "d_DeltakerBakgrunn",
            QStringList {"DeltakerId:Heltall", "Beskrivelse:Tekst(200)", "TypeId:Heltall", "FraAr:Heltall",
                         "FraMnd:Heltall", "TilAr:Heltall", "TilMnd:Heltall"}
                + soppel());
        rad("diagnose", Diagnosetabell::datasettbeskrivelse(), "d_Diagnose",
            QStringList {"DeltakerId:Heltall", "KontaktId:Heltall", "Type:Tekst(150)", "Varig:Logisk",
                         "Beskrivelse:Memo", "MedBeteg:Tekst(150)"}
                + soppel());
        rad("fraværsmelding", Fravermeldingmodell::datasettbeskrivelse(), "d_FraverMelding",
            QStringList {"DeltakerId:Heltall", "KontaktId:Heltall", "MeldingDatoFra:Dato", "MeldingDatoTil:Dato",
                         "MeldingTypeId:Heltall", "MeldingBeskrivelse:Memo", "MeldingDager:Heltall",
                         "MeldingTimer:Flyttall"}
                + soppel());
        // The log grid, the task form and the task deletion all name d_Logg, each with its own
        // column subset.
        rad("loggrutenett", Logglistemodell::datasettbeskrivelse(), "d_Logg",
            QStringList {"DatoReg:Tidspunkt", "ForbrukTimer:Flyttall", "ForbrukMinutt:Flyttall", "ReiseTimer:Flyttall",
                         "ReiseMinutt:Flyttall", "ReiseKM:Flyttall", "Oppgave:Logisk", "Flagg:Logisk", "Privat:Logisk",
                         "Retning:Heltall", "TypeId:Heltall", "Tittel:Tekst(60)", "PersonId:Heltall"}
                + soppel());
        rad("oppgaveskjema", TskjOppgave::datasettbeskrivelse(), "d_Logg",
            QStringList {"Tittel:Tekst(60)", "Retning:Heltall", "TypeId:Heltall", "DatoFrist:Dato", "Historikk:Memo"}
                + soppel());
        rad("slett oppgave", Oppgavebehandling::slettedatasett(), "d_Logg", QStringList {"Tittel:Tekst(60)"} + soppel());
        // Shift rows use width 500 for the three text columns of the recycle bin.
        rad("turnus", Turnusmodell::datasettbeskrivelse(), "d_AvtaleTurnus",
            QStringList {"DeltakerId:Heltall", "TurnusId:Heltall", "StartDato:Dato", "SluttDato:Dato"} + soppel(500, 500, 500));
        rad("avtale", Avtaleredigering::datasettbeskrivelse(), "d_Avtale",
            QStringList {"DeltakerId:Heltall", "OrdningId:Heltall", "DatoFra:Dato", "DatoTil:Dato", "Formal:Memo",
                         "Kontakt1Id:Heltall", "Kontakt2Id:Heltall", "SaksbehandlerAetatId:Heltall", "NAVId:Heltall",
                         "FastlegeID:Heltall", "Kommentar:Tekst(150)", "AvdelingId:Heltall", "StillingId:Heltall",
                         "Lonn:Heltall", "TimerPrUke:Flyttall", "ArbeidsOppgaver:Tekst(100)", "ArbOmrade:Heltall",
                         "SluttArsak:Heltall", "ArbDest:Heltall"}
                + soppel());
        rad("slett avtale", Avtaler::slettedatasett(), "d_Avtale", QStringList {"OrdningId:Heltall"} + soppel());
        // Assisting companies are deleted outright: no recycle-bin columns.
        rad("bistandsbedrifter", Bistandsbedrifter::datasettbeskrivelse(), "d_DeltakerBistand",
            QStringList {"DeltakerId:Heltall", "TiltakId:Heltall", "BedriftId:Heltall", "KontaktId:Heltall",
                         "AnsvarligId:Heltall", "Aktiv:Logisk"});
        // Rules are deleted outright: no recycle-bin columns.
        rad("tilgangsregler", Tilgangsregeltabell::datasettbeskrivelse(), "d_Tilgang",
            {"GruppeId:Heltall", "ModulSkjema:Tekst(3)", "Avdeling:Heltall", "Eier:Heltall", "Vis:Logisk",
             "Rediger:Logisk", "Ny:Logisk", "Slett:Logisk", "Logg:Logisk", "Tiltak:Logisk", "Bakgrunn:Logisk",
             "Diagnose:Logisk", "Fraver:Logisk"});
        rad("tilgangsgruppeskjema", TskjTilgangsstyring::datasettbeskrivelse(), "d_Gruppe_Tilgang_Grupper",
            QStringList {"GruppeNavn:Tekst(50)"} + soppel());
        // Creating a group needs only the name, without recycle-bin columns, while the group form
        // and the group deletion carry them.
        rad("ny tilgangsgruppe", Tilgangsgruppekommandoer::nyGruppeDatasett(), "d_Gruppe_Tilgang_Grupper",
            {"GruppeNavn:Tekst(50)"});
        rad("slett tilgangsgruppe", Tilgangsgruppekommandoer::slettedatasett(), "d_Gruppe_Tilgang_Grupper",
            QStringList {"GruppeNavn:Tekst(50)"} + soppel());
        rad("brukerskjema", TskjBruker::datasettbeskrivelse(), "d_Bruker",
            QStringList {"Brukernavn:Tekst(25)", "Passord:Tekst(255)", "KontaktId:Heltall", "AvdelingId:Heltall",
                         "Tilgang:Heltall", "Sperret:Logisk", "FletteKlammer:Logisk", "FletteFarge:Logisk"}
                + soppel());
        // The new-user dataset reads GruppeUtvalg, which the user form's list does not name, and
        // it has no recycle-bin columns.
        rad("ny bruker", Brukerkommandoer::nyBrukerDatasett(), "d_Bruker",
            {"KontaktId:Heltall", "Sperret:Logisk", "Tilgang:Heltall", "GruppeUtvalg:Heltall", "AvdelingId:Heltall",
             "FletteKlammer:Logisk", "FletteFarge:Logisk"});
        rad("slett bruker", Brukerkommandoer::slettedatasett(), "d_Bruker", QStringList {"Brukernavn:Tekst(25)"} + soppel());
        // The company form's expectation has no recycle-bin columns and names the widths of every
        // text column.
        rad("bedriftsskjema", TskjOppsettBedrift::datasettbeskrivelse(), "d_Bedrift",
            {"Navn:Tekst(150)", "Adresse:Memo", "Adresse2:Tekst(30)", "PostNr:Tekst(4)", "OrgNr:Tekst(20)",
             "BedriftNr:Tekst(30)", "BankKonto:Tekst(30)", "Lerebedrift:Logisk", "Telefon:Tekst(20)",
             "TelefonTek:Tekst(20)", "TelefonMobil:Tekst(20)", "EPost:Tekst(50)", "EPostTek:Tekst(50)",
             "Telefax:Tekst(20)", "Internett:Tekst(100)", "AktivtStilsett:Heltall", "StdSkrift:Tekst(100)",
             "StdSkriftStorrelse:Desimal", "EpostServer:Tekst(50)", "EpostBruker:Tekst(50)", "EpostPassord:Tekst(250)",
             "EpostAdresse:Tekst(50)", "Inaktiv:Logisk", "InaktivMinutt:Heltall", "SlettSoppel:Logisk",
             "SlettSoppelDager:Heltall"});
        // The sheet is read, never written: the form changes only the name.
        rad("stilsettskjema", TskjOppsettSystemstiler::datasettbeskrivelse(), "d_Systemstiler",
            {"Stilnavn:Tekst(50)", "Stilverdi:Memo"});
        rad("dokumentmalskjema", TskjDokumentmal::datasettbeskrivelse(), "d_MalDokument",
            {"Navn:Tekst(150)", "FletteDataId:Heltall", "Aktiv:Logisk", "Innhold:Blob"});
        rad("tekstmalskjema", TskjTekstmal::datasettbeskrivelse(), "d_MalInnhold",
            {"Navn:Tekst(150)", "OrdningId:Heltall", "FletteDataId:Heltall", "Aktiv:Logisk", "SystemMalId:Heltall",
             "Innhold:Blob"});
        // A system template is shown, never written.
        rad("systemmalvisning", TskjSystemmal::datasettbeskrivelse(), "s_MalInnhold", {"Navn:Tekst(30)", "Innhold:Blob"});
        // One Malregister call covers both template kinds; the enum argument selects the table,
        // d_MalDokument or d_MalInnhold.
        rad("slett dokumentmal", Malregister::slettedatasett(Malregister::Dokumentmaler), "d_MalDokument",
            QStringList {"Navn:Tekst(150)"} + soppel());
        rad("slett tekstmal", Malregister::slettedatasett(Malregister::Tekstmaler), "d_MalInnhold",
            QStringList {"Navn:Tekst(150)"} + soppel());
        // Registers deleted outright have no recycle-bin columns.
        rad("stillinger", Registermodell::datasettbeskrivelse(Registre::stillinger()), "d_Stilling",
            {"Navn:Tekst(200)", "Type:Heltall", "Beskrivelse:Memo", "Aktiv:Logisk"});
        rad("timegrupper", Registermodell::datasettbeskrivelse(Registre::timegrupper()), "d_OppsettTimer",
            {"Navn:Tekst(50)", "TPU:Desimal"});
        rad("lonnstrinn", Registermodell::datasettbeskrivelse(Registre::lonnstrinn()), "d_Lonnstrinn",
            {"Navn:Tekst(50)", "Lonn:Heltall"});
        // Of the register rows, only the shift register expects the recycle-bin columns.
        rad("bedriftsturnuser", Registermodell::datasettbeskrivelse(Registre::turnuser()), "d_Turnus",
            QStringList {"BedriftTurnus:Logisk", "Navn:Tekst(30)", "AntUker:Heltall", "TimPrUke:Desimal"} + soppel());
        rad("turnusdager", Registermodell::datasettbeskrivelse(Registre::turnusdager()), "d_TurnusRad",
            {"DagNr:Heltall", "Timer:Desimal", "TurnusId:Heltall", "StartTid:Tid", "SluttTid:Tid", "AvdelingId:Heltall"});
        rad("fridager", Registermodell::datasettbeskrivelse(Registre::fridager()), "d_FraverOffFridager",
            {"DatoFra:Dato", "DatoTil:Dato", "TypeID:Heltall", "Beskrivelse:Tekst(200)"});
        rad("satser", Registermodell::datasettbeskrivelse(Registre::satser()), "d_OrdningSats",
            {"OrdningId:Heltall", "FraDato:Dato", "TilDato:Dato", "Enhet:Heltall", "StatBelop:Heltall", "KommBelop:Heltall"});
        rad("plasser", Registermodell::datasettbeskrivelse(Registre::plasser()), "d_OrdningPlass",
            {"OrdningId:Heltall", "KommuneNr:Tekst(4)", "FraDato:Dato", "Endring:Flyttall"});
        rad("tiltaksskjema", Ordningsregister::datasettbeskrivelse(), "d_Ordning",
            QStringList {"Kode:Tekst(4)", "Navn:Tekst(150)", "TiltaksNummer:Tekst(20)", "TilsagnNr:Tekst(50)",
                         "Beskrivelse:Memo", "GruppeKode:Tekst(50)", "GruppeTekst:Tekst(150)", "Lenke:Tekst(200)",
                         "Aktiv:Logisk", "SysOrdning:Logisk"}
                + soppel());
        // The row name says this description serves creating and deleting programmes; it must name
        // d_Ordning with these three columns and the recycle-bin set.
        rad("nytt og slett tiltak", ordningskommando().datasettbeskrivelse(), "d_Ordning",
            QStringList {"Navn:Tekst(150)", "Aktiv:Logisk", "SysOrdning:Logisk"} + soppel());
        rad("avdelingsskjema", Avdelingsregister::datasettbeskrivelse(), "d_Avdeling",
            QStringList {"Navn:Tekst(50)", "Adresse:Memo", "PostNr:Tekst(4)", "Epost:Tekst(50)", "Telefon:Tekst(20)",
                         "Telefax:Tekst(20)", "Internett:Tekst(100)"}
                + soppel());
        rad("ny og slett avdeling", avdelingskommando().datasettbeskrivelse(), "d_Avdeling",
            QStringList {"Navn:Tekst(50)"} + soppel());
    }
    void programmetsDatasett()
    {
        QFETCH(QString, tabell);
        QFETCH(QStringList, ukjente);
        QFETCH(QStringList, felter);
        QFETCH(QString, forventetTabell);
        QFETCH(QStringList, forventedeFelter);
        // Unknown columns are checked first, so a failure names each column the schema lacks
        // before any list comparison hides it.
        QVERIFY2(ukjente.isEmpty(), qPrintable(QStringLiteral("ukjent: ") + ukjente.join(QStringLiteral(", "))));
        QCOMPARE(tabell, forventetTabell);
        // Besides matching the expected name, the table must also be found in the current schema
        // description.
        QVERIFY(SchemaDescription::current().table(tabell));
        // QStringList comparison is order-sensitive, so the columns must come in the expected
        // order as well as with the expected names, types and widths.
        QCOMPARE(felter, forventedeFelter);
    }

    // The recycle bin's columns exist, with the same types, on every table
    // the recycle bin takes rows from.
    void soppelkolonnerPaAlleSoppeltabeller_data()
    {
        QTest::addColumn<QString>("tabell");
        // The list comes from the schema description itself, so every soft-delete table gets a
        // row.
        const QStringList tabeller = SchemaDescription::current().softDeleteTables();
        // Requiring d_Kontakt (in any letter case) stops an empty or shrunken list from producing
        // zero rows and a silent pass.
        QVERIFY(tabeller.contains(QStringLiteral("d_Kontakt"), Qt::CaseInsensitive));
        for (const QString &t : tabeller)
            QTest::newRow(qPrintable(t)) << t;
    }
    void soppelkolonnerPaAlleSoppeltabeller()
    {
        QFETCH(QString, tabell);
        // Only the recycle-bin columns are requested, so gyldig() is false exactly when one of
        // them is missing from this table, and the message lists which.
        const Datasettbeskrivelse b(tabell, Soppel::soppelKolonner());
        QVERIFY2(b.gyldig(), qPrintable(b.ukjente().join(QStringLiteral(", "))));
        QStringList typer;
        // Widths are left out on purpose: they vary by table (100, 200 or 500 in the rows above),
        // while the types must be the same everywhere.
        for (const DatasettFelt &f : b.felter())
            typer << f.navn + QLatin1Char(':') + typenavn(f.type);
        QCOMPARE(typer, QStringList({"Deleted:Logisk", "DeletedBy:Tekst", "DeletedDate:Dato", "DeletedName:Tekst",
                                     "DeletedFrom:Tekst"}));
    }
};

QTEST_MAIN(TestDatasettbeskrivelser)
#include "tst_datasettbeskrivelser.moc"
