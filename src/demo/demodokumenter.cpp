/*
 * Builds rich-text documents in the application's document format and stores them as bytes.
 * skriv() turns a small line syntax into paragraphs, bold lines and merge fields, and dokument()
 * wraps that into a body with an optional header, footer and orientation. notat() keeps three
 * cached variants per title made from a fixed sentence list. skjema() merges one participant's
 * data into the follow-up template built in the constructor. skrivMaler() writes the letterhead,
 * report headers and text templates with single statements through the context, counting inserted
 * rows by hand since no bulk writer is used.
 */
#include "demodokumenter.h"

#include "democontext.h"
#include "demorandom.h"

#include "documents/dokumentfletting.h"
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "foundation/sqlvalue.h"

#include <QTextCursor>

namespace {

// Text with merge fields written as "{Navn}" ("{FRITEKST}" shows "...");
// "\n" starts a paragraph and a line starting with "#" is bold.
void skriv(QTextDocument &d, const QString &tekst)
{
    QTextCursor m(&d);
    const QStringList linjer = tekst.split(QLatin1Char('\n'));
    for (int l = 0; l < linjer.size(); ++l) {
        // Every line after the first opens a new block, so "\n\n" in the text gives an empty
        // paragraph.
        if (l > 0)
            m.insertBlock();
        QString linje = linjer.at(l);
        QTextCharFormat format;
        // Only one leading "#" is removed, and the bold weight covers the whole line, merge fields
        // included.
        if (linje.startsWith(QLatin1Char('#'))) {
            format.setFontWeight(QFont::Bold);
            linje.remove(0, 1);
        }
        m.setCharFormat(format);
        // The first piece is plain text; every later piece is "name}rest". For example, "Navn:
        // {Navn}, født {Fodselsdato}" splits into "Navn: ", "Navn}, født " and "Fodselsdato}".
        const QStringList deler = linje.split(QLatin1Char('{'));
        m.insertText(deler.first(), format);
        for (int i = 1; i < deler.size(); ++i) {
            Flettefelt f;
            f.navn = deler.at(i).section(QLatin1Char('}'), 0, 0);
            f.visningstekst = f.navn == QLatin1String("FRITEKST") ? QStringLiteral("...") : f.navn;
            // The line's format is set again before each field, so it is current at the cursor
            // when the field goes in.
            m.setCharFormat(format);
            Flettefelt::settInn(m, f);
            // section(…, 1) keeps everything after the first "}", which is the text up to the next
            // field.
            m.insertText(deler.at(i).section(QLatin1Char('}'), 1), format);
        }
    }
}

Dokument dokument(const QString &tekst, const QString &topptekst = {}, const QString &bunntekst = {},
                  bool liggende = false)
{
    Dokument d;
    skriv(d.tekst(), tekst);
    // Header and footer are written only when given, so plain notes and forms keep them empty.
    if (!topptekst.isEmpty())
        skriv(d.topptekst(), topptekst);
    if (!bunntekst.isEmpty())
        skriv(d.bunntekst(), bunntekst);
    d.sideoppsett().liggende = liggende;
    return d;
}

const QStringList &setninger()
{
    // A static list, built once and shared by every title's variants.
    static const QStringList s = {
        QStringLiteral("Deltakeren møtte presis og var godt forberedt."),
        QStringLiteral("Vi gikk gjennom målene i tiltaksplanen og justerte fremdriften."),
        QStringLiteral("Arbeidsgiver gir gode tilbakemeldinger på innsats og samarbeid."),
        QStringLiteral("Deltakeren ønsker flere arbeidsoppgaver med kundekontakt."),
        QStringLiteral("Fraværet siste måned er drøftet, og det er avtalt tettere oppfølging."),
        QStringLiteral("NAV er orientert om status og får skriftlig rapport."),
        QStringLiteral("Neste samtale er avtalt om to uker."),
        QStringLiteral("Deltakeren trenger tilrettelegging med kortere arbeidsdager i en periode."),
        QStringLiteral("Det er søkt om arbeidsutprøving hos ny arbeidsgiver."),
        QStringLiteral("Deltakeren er motivert og har søkt på tre stillinger."),
    };
    return s;
}

QString tekstmal(const QString &overskrift)
{
    return QStringLiteral("#%1\nNavn: {Navn}\nTiltak: {Tiltak} fra {TiltakFra}\nAnsvarlig: {Ansvarlig}\n\n"
                          "#Mål\n{FRITEKST}\n\n#Tiltak og avtaler\n{FRITEKST}\n\nUtfylt av {BRUKER}")
        .arg(overskrift);
}

} // namespace

DemoDokumenter::DemoDokumenter()
{
    m_skjemamal = dokument(QStringLiteral("#Oppfølgingsplan\nDeltaker: {Navn}, født {Fodselsdato}\n"
                                          "Tiltak: {Tiltak} fra {TiltakFra}, {Avdeling}\nAnsvarlig: {Ansvarlig}\n\n"
                                          "#Mål for perioden\n{FRITEKST}\n\n#Avtalt oppfølging\n{FRITEKST}\n\n"
                                          "Utfylt av {BRUKER}"));
}

QByteArray DemoDokumenter::notat(const QString &tittel, DemoRandom &trekk)
{
    // operator[] inserts an empty list for a new title, so the three variants are built on first
    // use only and reused for later notes with that title.
    QList<QByteArray> &varianter = m_notater[tittel];
    if (varianter.isEmpty()) {
        const QStringList &s = setninger();
        for (int v = 0; v < 3; ++v) {
            QString tekst = QLatin1Char('#') + tittel;
            for (int i = 0; i < 3; ++i)
                tekst += QLatin1Char('\n') + s.at((v * 3 + i + int(tittel.size() % 7)) % s.size());
            varianter << Dokumentformat::lagre(dokument(tekst));
        }
    }
    // The caller's generator picks the variant, so these draws stay out of any other sequence.
    return varianter.at(trekk.below(int(varianter.size())));
}

QByteArray DemoDokumenter::skjema(const Skjemadata &data) const
{
    // The template is copied, so each merge starts from the unmerged fields.
    Dokument d = m_skjemamal;
    Flettegrunnlag g;
    g.rad = Fletterad({QStringLiteral("Navn"), QStringLiteral("Fodselsdato"), QStringLiteral("Tiltak"),
                       QStringLiteral("TiltakFra"), QStringLiteral("Avdeling"), QStringLiteral("Ansvarlig"),
                       QStringLiteral("FRITEKST"), QStringLiteral("BRUKER")},
                      {data.navn, data.fodselsdato, data.tiltak, data.fra.toString(QStringLiteral("dd.MM.yyyy")),
                       data.avdeling, data.ansvarlig, QString(), QString()});
    g.brukerNavn = data.ansvarlig;
    // The agreement start is passed as the merge day, so date fields take that day rather than
    // today.
    g.idag = data.fra;
    Dokumentfletting::flett(d, g);
    return Dokumentformat::lagre(d);
}

bool DemoDokumenter::skrivMaler(DemoContext &c, QString *error)
{
    // The letterhead: the provider at the top, the addressee and the entry
    // in the body, the content at "Innhold".
    Dokument brevmal = dokument(
        QStringLiteral("{Navn}\n{Adresse}\n{Postnr} {Poststed}\n\n{BedriftSted}, {Dato}\n\n#{LoggTittel}\n{Innhold}\n\n"
                       "Med vennlig hilsen\n{BRUKER}\n{Bedrift}"),
        QStringLiteral("#{Bedrift}\n{BedriftAdresse}, {BedriftPostnr} {BedriftSted}"),
        QStringLiteral("{Bedrift} – telefon {BedriftTelefon} – {BedriftEpost} – org.nr. {BedriftOrgNr}"));
    // Room for the two header lines above the body.
    brevmal.sideoppsett().topptekstAvstand = 567;
    // Top and bottom margins are widened for the two-line header and the footer.
    brevmal.sideoppsett().margTopp = 1700;
    brevmal.sideoppsett().margBunn = 1000;
    const int brevmalId = c.ids.next(QStringLiteral("d_MalDokument"));
    // A key of 0 or below means the key source failed; its own error text is passed on.
    if (brevmalId <= 0) {
        *error = c.ids.error();
        return false;
    }
    const QVariant ja = SqlValue::logical(true);
    const QVariant nei = SqlValue::logical(false);
    if (!c.kjor(QStringLiteral("INSERT INTO d_MalDokument (Id, Navn, FletteDataId, Aktiv, Innhold, Deleted) "
                               "VALUES (?, ?, 5, ?, ?, ?)"),
                {brevmalId, QStringLiteral("Brevmal"), ja, Dokumentformat::lagre(brevmal), nei}, error))
        return false;
    // Counted by hand so the table's key counter is moved past this explicit key at the end of the
    // run.
    c.rader[QStringLiteral("d_MalDokument")] += 1;
    for (int type : brevmalTyper()) {
        // An UPDATE matching no row still succeeds, so a type missing from s_LoggType is passed
        // over without error.
        if (!c.kjor(QStringLiteral("UPDATE s_LoggType SET DokumentMalId = ? WHERE Id = ?"), {brevmalId, type}, error))
            return false;
    }

    // The report headers the upgrade creates empty.
    const QString rapport = QStringLiteral("#{Bedrift}\n{BedriftAdresse}, {BedriftPostnr} {BedriftSted}"
                                           " – utskrift {Dato}\n{Innhold}");
    const struct { const char *navn; bool liggende; } topptekster[] = {
        {"Rapport, topptekst stående", false}, {"Rapport, topptekst liggende", true}};
    for (const auto &t : topptekster) {
        // The rows are found by name; if none exists, nothing changes and no error is raised. No
        // row is counted, since no key is written.
        if (!c.kjor(QStringLiteral("UPDATE d_MalDokument SET Innhold = ? WHERE Navn = ?"),
                    {Dokumentformat::lagre(dokument(rapport, {}, {}, t.liggende)), QString::fromUtf8(t.navn)}, error))
            return false;
    }

    // Text templates: common ones (no scheme), and a plan per active scheme.
    QList<std::pair<QString, int>> maler = {{QStringLiteral("Innkalling til samtale"), 0},
                                            {QStringLiteral("Referat fra samtale"), 0}};
    for (const DemoOrdning &o : c.ordninger) {
        // Inactive schemes get no plan. The common templates carry scheme 0.
        if (o.aktiv)
            maler.append({QStringLiteral("Tiltaksplan %1").arg(o.kode), o.id});
    }
    for (const auto &[navn, ordning] : maler) {
        const int id = c.ids.next(QStringLiteral("d_MalInnhold"));
        if (id <= 0) {
            *error = c.ids.error();
            return false;
        }
        if (!c.kjor(QStringLiteral("INSERT INTO d_MalInnhold (Id, Navn, FletteDataId, OrdningId, Innhold, Aktiv, "
                                   "Deleted) VALUES (?, ?, 1, ?, ?, ?, ?)"),
                    {id, navn, ordning, Dokumentformat::lagre(dokument(tekstmal(navn))), ja, nei}, error))
            return false;
        c.rader[QStringLiteral("d_MalInnhold")] += 1;
    }

    // Copies of shipped system templates as an import leaves them, and an
    // old form kept but no longer offered.
    const struct { int systemMalId; bool aktiv; } kopier[] = {{3, true}, {4, true}, {2, false}};
    for (const auto &k : kopier) {
        const int id = c.ids.next(QStringLiteral("d_MalInnhold"));
        if (id <= 0) {
            *error = c.ids.error();
            return false;
        }
        // The INSERT … SELECT copies name, merge source, scheme, content and locking from the
        // system template. It records the source's id, date and version, and takes Aktiv from the
        // list, so the third copy is stored inactive.
        if (!c.kjor(QStringLiteral("INSERT INTO d_MalInnhold (Id, Navn, FletteDataId, OrdningId, Innhold, Aktiv, Deleted, "
                                   "SystemMalId, SystemMalDatert, SystemMalVersjon, Laasing) "
                                   "SELECT ?, Navn, FletteDataId, OrdningId, Innhold, ?, ?, Id, Datert, Versjon, Laasing "
                                   "FROM s_MalInnhold WHERE Id = ?"),
                    {id, k.aktiv ? ja : nei, nei, k.systemMalId}, error))
            return false;
        c.rader[QStringLiteral("d_MalInnhold")] += 1;
    }
    return true;
}
