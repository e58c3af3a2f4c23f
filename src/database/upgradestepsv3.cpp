// The steps of versions 3.1 to 4.6.
#include "upgradeblocks.h"
#include "upgradestep.h"

#include "foundation/sqlvalue.h"

namespace {

void begin(UpgradeBlocks &b, const QString &dotted, int position)
{
    b.logg(QStringLiteral("Begynner oppdatering til versjon ") + dotted);
    b.mld(QStringLiteral("Oppdatering til versjon ") + dotted, position);
}

// With finalLine false the "fullført" log line is left out, but the blank separator is still
// logged and the window still shows the finished message.
void end(UpgradeBlocks &b, const QString &dotted, int position, bool finalLine = true)
{
    if (finalLine)
        b.logg(QStringLiteral("Oppdatering til versjon %1 fullført").arg(dotted));
    b.logg(QStringLiteral(" "));
    b.mld(QStringLiteral("Oppdatering til versjon %1 fullført").arg(dotted), position);
}

// Every statement here is plain, so a missing row or column leaves that part as it was and the
// step goes on.
void v31(UpgradeBlocks &b)
{
    b.logg(QStringLiteral("Begynner oppdatering til versjon 3.1:"));
    b.mld(QStringLiteral("Oppdatering til versjon 3.1"), 1);
    b.mld(QStringLiteral("Oppdaterer s_Skjema"), 1);
    // One bound value serves both flag columns, Ny and Slett; their texts are cleared to empty
    // strings.
    const QVariant no = SqlValue::logical(false);
    b.plain(QStringLiteral("UPDATE s_Skjema SET Ny = ?, NyTekst = ?, Slett = ?, SlettTekst = ? WHERE Kode = ? OR Kode = ?"),
            {no, QStringLiteral(""), no, QStringLiteral(""), QStringLiteral("SDM"), QStringLiteral("VDM")});
    // Each pair becomes one UPDATE keyed on Kode; SKG and VKG get the same text, and a code
    // without a row updates nothing.
    const QList<QPair<QString, QString>> videos{{QStringLiteral("OTF"), QStringLiteral("Videohjelp for timeføring")},
                                                {QStringLiteral("SKG"), QStringLiteral("Videohjelp for Kontaktgruppe")},
                                                {QStringLiteral("VKG"), QStringLiteral("Videohjelp for Kontaktgruppe")}};
    for (const auto &[code, text] : videos)
        b.plain(QStringLiteral("UPDATE s_Skjema SET VisVideo = ?, VideoTekst = ? WHERE Kode = ?"),
                {SqlValue::logical(true), text, code});
    b.mld(QStringLiteral("Oppdaterer s_LoggType"), 2);
    // Stays invalid unless the SELECT succeeded; MIN(Id) over no matching rows still yields one
    // row holding NULL, hence the isNull check beside the return value.
    QVariant templateId;
    // Without a template named "Skjema" the journal type keeps the template it has.
    if (b.plain(QStringLiteral("SELECT MIN(Id) FROM d_MalDokument WHERE Navn = ?"), {QStringLiteral("Skjema")}, nullptr,
                &templateId)
        && !templateId.isNull())
        b.plain(QStringLiteral("UPDATE s_LoggType SET DokumentMalId = ? WHERE Tekst = ?"), {templateId, QStringLiteral("Skjema")});
    // Written by hand rather than through end(): the log line ends with "!" and the bar moves on
    // to 3.
    b.logg(QStringLiteral("Oppdatering til versjon 3.1 fullført!"));
    b.logg(QStringLiteral(" "));
    b.mld(QStringLiteral("Oppdatering til versjon 3.1 fullført"), 3);
}

// The query is a bound value, so its text, with the "True" literal and the semicolon, is stored in
// the OppgaveVelger row and not run here.
void v32(UpgradeBlocks &b)
{
    b.logg(QStringLiteral("Begynner oppdatering til versjon 3.2:"));
    b.mld(QStringLiteral("Oppdatering til versjon 3.2"), 4);
    b.oppdaterSql(QStringLiteral("s_Utvalg"), QStringLiteral("SQL"),
                  QStringLiteral("SELECT d_Logg.* FROM d_Logg WHERE Oppgave=True ORDER BY DatoReg DESC;"),
                  QStringLiteral("Skjema = ?"), {QStringLiteral("OppgaveVelger")});
    b.logg(QStringLiteral("Oppdatering til versjon 3.2 fullført!"));
    b.logg(QStringLiteral(" "));
    // The bar stays at 4, where the step began.
    b.mld(QStringLiteral("Oppdatering til versjon 3.2 fullført"), 4);
}

// Each shipped copy is named with one more leading letter, e.g. s_Union from ss_Union; the bar
// then jumps from 5 to 11.
void v33(UpgradeBlocks &b)
{
    b.logg(QStringLiteral("Begynner oppdatering til versjon 3.3:"));
    b.mld(QStringLiteral("Oppdatering til versjon 3.3"), 5);
    b.importerTabell(QStringLiteral("s_Union"), QStringLiteral("ss_Union"));
    b.importerTabell(QStringLiteral("d_Tilgang"), QStringLiteral("dd_Tilgang"));
    b.importerTabell(QStringLiteral("s_Utvalg"), QStringLiteral("ss_Utvalg"));
    b.nyttFelt(QStringLiteral("d_Bruker"), QStringLiteral("AvdelingId"));
    b.logg(QStringLiteral("Oppdatering til versjon 3.3 fullført"));
    b.logg(QStringLiteral(" "));
    b.mld(QStringLiteral("Oppdatering til versjon 3.3 fullført"), 11);
}

// The login window's bar moves four times: once before each of the three imports and once after
// the last; each copy name is "s" plus the table, e.g. s_Rapport from ss_Rapport.
void v34(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("3.4"), 12);
    for (const char *table : {"s_MalInnhold", "s_Rapport", "s_RapportKategoriRad"}) {
        b.paaloggingsFremdrift();
        b.importerTabell(QString::fromLatin1(table), QStringLiteral("s") + QString::fromLatin1(table));
    }
    b.paaloggingsFremdrift();
    end(b, QStringLiteral("3.4"), 14);
}

void v40(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.0"), 15);
    b.nyttFelt(QStringLiteral("d_DeltakerTimer"), QStringLiteral("UgyldigGrunn"));
    b.importerTabell(QStringLiteral("d_Relasjon"), QStringLiteral("dd_Relasjon"));
    b.nyttFelt(QStringLiteral("d_Avtale"), QStringLiteral("Stilling"));
    b.nyttFelt(QStringLiteral("d_Avtale"), QStringLiteral("SluttArsak"));
    b.nyttFelt(QStringLiteral("d_Deltaker"), QStringLiteral("AnsattNr"));
    // Only the merge data row with Id 5 gets the new FROM clause; "<id>" is kept in the stored
    // text as written.
    b.oppdaterSql(QStringLiteral("s_FletteData"), QStringLiteral("SqlTekst"),
                  QStringLiteral("FROM d_Bedrift, d_Deltaker LEFT JOIN d_Kontakt ON d_Deltaker.KontaktId = d_Kontakt.Id "
                                 "LEFT JOIN d_Logg ON d_Deltaker.Id = d_Logg.DeltakerId "
                                 "LEFT JOIN s_Poststed ON d_Kontakt.Postnr = s_Poststed.Postnr WHERE d_Logg.Id = <id>"),
                  QStringLiteral("Id = ?"), {5});
    b.oppdaterSql(QStringLiteral("s_MalTema"), QStringLiteral("Navn"), QStringLiteral("Standard malsett"),
                  QStringLiteral("Id = ?"), {2});
    // Running the step again adds no second "Oslo malsett", since nyPost inserts only when no
    // s_MalTema row has this Navn.
    b.nyPost(QStringLiteral("s_MalTema"), {QStringLiteral("Navn"), QStringLiteral("Beskrivelse")},
             {QStringLiteral("Oslo malsett"), QStringLiteral("Inneholder maler for NAV i Oslo og omegn.")},
             {QStringLiteral("Navn")});
    b.importerTabell(QStringLiteral("s_FletteFelt"), QStringLiteral("ss_FletteFelt"));
    b.opprettTabell(QStringLiteral("d_OppsettTimer"));
    b.opprettTabell(QStringLiteral("d_Lonnstrinn"));
    b.importerTabell(QStringLiteral("s_SluttArsak"), QStringLiteral("ss_SluttArsak"));
    b.importerTabell(QStringLiteral("s_MalInnhold"), QStringLiteral("ss_MalInnhold"));
    // The same name twice: only the type of d_MalInnhold.Navn changes, to the one described at
    // 4.0.
    b.endreFelt(QStringLiteral("d_MalInnhold"), QStringLiteral("Navn"), QStringLiteral("Navn"));
    // No "fullført" log line for 4.0; the blank line and the window message still appear.
    end(b, QStringLiteral("4.0"), 19, false);
}

// d_FraverMeldingVedlegg, created here, is among the tables step v5 drops again.
void v41(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.1"), 20);
    b.nyttFelt(QStringLiteral("d_Ordning"), QStringLiteral("Aktiv"));
    b.opprettTabell(QStringLiteral("d_FraverMeldingVedlegg"));
    b.importerTabell(QStringLiteral("s_Ar"), QStringLiteral("ss_Ar"));
    b.importerTabell(QStringLiteral("s_FletteData"), QStringLiteral("ss_FletteData"));
    b.importerTabell(QStringLiteral("s_Hjelp"), QStringLiteral("ss_Hjelp"));
    b.oppdaterView(QStringLiteral("s_FravMld"));
    b.oppdaterView(QStringLiteral("s_LkUpDeltKontakt"));
    b.oppdaterView(QStringLiteral("s_LkUpSaksBeh"));
    end(b, QStringLiteral("4.1"), 24);
}

void v42(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.2"), 25);
    // The agreement history is the provider's: its rows move into the new form.
    const QString kept = b.slettTabell(QStringLiteral("d_AvtaleHistorikk"));
    // slettTabell has to free the name first; the table is then created in its 4.2 form whether
    // the old one was dropped or kept, and rows come back only when a kept name was returned.
    b.opprettTabell(QStringLiteral("d_AvtaleHistorikk"));
    if (!kept.isEmpty())
        b.restoreRows(kept, QStringLiteral("d_AvtaleHistorikk"));
    b.nyttFelt(QStringLiteral("d_Avtale"), QStringLiteral("Formal"));
    b.nyttFelt(QStringLiteral("d_Deltaker"), QStringLiteral("Dato"));
    b.importerTabell(QStringLiteral("s_MalTema"), QStringLiteral("ss_MalTema"));
    end(b, QStringLiteral("4.2"), 29);
}

void v43(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.3"), 30);
    // Only the type of d_Bedrift.Navn changes.
    b.endreFelt(QStringLiteral("d_Bedrift"), QStringLiteral("Navn"), QStringLiteral("Navn"));
    b.importerTabell(QStringLiteral("s_RapportKategoriRad"), QStringLiteral("ss_RapportKategoriRad"));
    b.importerTabell(QStringLiteral("s_Hjelp"), QStringLiteral("ss_Hjelp"));
    end(b, QStringLiteral("4.3"), 32);
}

void v431(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.3.1"), 33);
    // Repeats the change of 4.0, now bringing d_MalInnhold.Navn to the type described at 4.3.1.
    b.endreFelt(QStringLiteral("d_MalInnhold"), QStringLiteral("Navn"), QStringLiteral("Navn"));
    end(b, QStringLiteral("4.3.1"), 35);
}

void v44(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.4"), 36);
    b.nyttFelt(QStringLiteral("d_Kontakt"), QStringLiteral("EierId"));
    b.importerTabell(QStringLiteral("d_Gruppe_Utvalg_Rad"), QStringLiteral("dd_Gruppe_Utvalg_Rad"));
    b.nyttFelt(QStringLiteral("d_Bedrift"), QStringLiteral("AutoFlyttVedlegg"));
    b.nyttFelt(QStringLiteral("d_Bedrift"), QStringLiteral("VedleggSti"));
    b.nyttFelt(QStringLiteral("d_OppsettBackup"), QStringLiteral("Vedlegg"));
    b.nyttFelt(QStringLiteral("d_OppsettBackup"), QStringLiteral("Bilde"));
    b.nyttFelt(QStringLiteral("d_Logg_Vedlegg"), QStringLiteral("Std"));
    b.importerTabell(QStringLiteral("d_Relasjon"), QStringLiteral("dd_Relasjon"));
    b.importerTabell(QStringLiteral("s_RapportKategoriRad"), QStringLiteral("ss_RapportKategoriRad"));
    b.importerTabell(QStringLiteral("s_SluttArsak"), QStringLiteral("ss_sluttArsak"));
    b.nyttFelt(QStringLiteral("d_Ordning"), QStringLiteral("TiltaksNummer"));
    b.nyttFelt(QStringLiteral("d_Bedrift"), QStringLiteral("Bildemappe"));
    b.nyttFelt(QStringLiteral("d_Bedrift"), QStringLiteral("AutoFlyttBilder"));
    // Five more d_Kontakt columns, each added in its described form and failing alone if it
    // already exists.
    for (const char *column : {"KontaktBilde", "Adresse2", "Mobil2", "Faks2", "Epost2"})
        b.nyttFelt(QStringLiteral("d_Kontakt"), QString::fromLatin1(column));
    b.oppdaterView(QStringLiteral("s_DeltTimMld"));
    b.oppdaterView(QStringLiteral("s_FravMld"));
    b.importerTabell(QStringLiteral("s_MalInnhold"), QStringLiteral("ss_MalInnhold"));
    end(b, QStringLiteral("4.4"), 41);
}

void v45(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.5"), 42);
    b.importerTabell(QStringLiteral("s_Poststed"), QStringLiteral("ss_Poststed"));
    b.importerTabell(QStringLiteral("s_RapportKategoriRad"), QStringLiteral("ss_RapportKategoriRad"));
    end(b, QStringLiteral("4.5"), 45);
}

void v46(UpgradeBlocks &b)
{
    begin(b, QStringLiteral("4.6"), 46);
    b.importerTabell(QStringLiteral("s_Rapport"), QStringLiteral("ss_Rapport"));
    b.importerTabell(QStringLiteral("s_RapportKategoriRad"), QStringLiteral("ss_RapportKategoriRad"));
    b.oppdaterView(QStringLiteral("s_FravMld"));
    // s_TimFrav is created, not replaced; step v5 later drops and recreates it with the other
    // views.
    b.nyView(QStringLiteral("s_TimFrav"));
    b.importerTabell(QStringLiteral("s_FletteFelt"), QStringLiteral("ss_Flettefelt"));
    end(b, QStringLiteral("4.6"), 49);
}

} // namespace

// Oldest first: a step runs only while the stored version is lower than its tag, and tags carry no
// dots, e.g. v431 for 4.3.1.
QList<UpgradeStep> upgradeStepsV3()
{
    return {{QStringLiteral("v31"), v31},  {QStringLiteral("v32"), v32},   {QStringLiteral("v33"), v33},
            {QStringLiteral("v34"), v34},  {QStringLiteral("v40"), v40},   {QStringLiteral("v41"), v41},
            {QStringLiteral("v42"), v42},  {QStringLiteral("v43"), v43},   {QStringLiteral("v431"), v431},
            {QStringLiteral("v44"), v44},  {QStringLiteral("v45"), v45},   {QStringLiteral("v46"), v46}};
}
