// Times the journal, each against a bare reference in the same run:
// - a merged document of about 30 pages (a journal note inside a header
//   template with header and footer) written to PDF by the program's
//   paginator, against QTextDocument::print of the same merged document to a
//   QPdfWriter;
// - the journal page's list of 500 entries of one participant on a demo
//   database of 20,000 participants (the list statement read by Sporring),
//   against the same statement in the sqlite3 shell with the program's
//   extension loaded (its process start measured and subtracted);
// - "Nytt skjema" without the page (Loggskjema with a template and a
//   participant with one active agreement: template, merge, new entry),
//   against the bare merge SELECT.
//
//   bench_journal [runder] [deltakere]
#include "benchstotte.h"

#include "participants/aktivavtale.h"
#include "participants/loggforing.h"
#include "participants/loggliste.h"
#include "participants/loggskjema.h"

#include "database/bulkinsert.h"
#include "documents/flettesql.h"
#include "foundation/dbconnection.h"
#include "foundation/sporring.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include "documents/dokument.h"
#include "documents/flettefelt.h"
#include "documents/forhandsvisningsfletting.h"
#include "documents/pdfeksport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

namespace {

// A note with paragraphs of mixed formatting and a table every tenth
// paragraph, about `sider` pages of A4 inside the header template.
Dokument notat(int sider)
{
    // Builds `sider` × 29 paragraphs, so the 30 pages asked for by main give 870 paragraphs and 87
    // tables.
    Dokument d;
    QTextCursor m(&d.tekst());
    QTextCharFormat fet;
    fet.setFontWeight(QFont::Bold);
    const int avsnitt = sider * 29;
    for (int i = 1; i <= avsnitt; ++i) {
        // Each paragraph after the first gets its own block, so the document starts with no empty
        // block.
        if (i > 1)
            m.insertBlock();
        // The bold format goes only on the heading; the body text is inserted with an empty
        // format, so it does not inherit the bold.
        m.insertText(QStringLiteral("Samtale %1: ").arg(i), fet);
        m.insertText(QStringLiteral("Deltakeren fortalte om arbeidstrening, oppmøte og veien videre. "
                                    "Vi ble enige om neste møte og hva som skal være gjort til da. "
                                    "Veileder følger opp med arbeidsgiver og NAV-kontoret."),
                     QTextCharFormat());
        if (i % 10 == 0) {
            // Paragraphs 10, 20, 30 and so on are followed by a 3×3 table whose cells are filled
            // in row order: c = 4 lands in row 1, column 1 as "Celle 5".
            QTextTable *t = m.insertTable(3, 3);
            for (int c = 0; c < 9; ++c)
                t->cellAt(c / 3, c % 3).firstCursorPosition().insertText(QStringLiteral("Celle %1").arg(c + 1));
            // insertTable leaves the cursor inside the table; moving to the end puts the next
            // paragraph after the table.
            m.movePosition(QTextCursor::End);
        }
    }
    return d;
}

// The pages of a PDF file, counted from its page objects.
int sider(const QString &fil)
{
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Matches page objects but not the "/Pages" tree nodes, because a character other than "s"
    // must follow "/Page".
    static const QRegularExpression side(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so binary streams in the file cannot break the
    // count.
    return int(QString::fromLatin1(f.readAll()).count(side));
}

// Builds a template (a greeting with a first-name field and a date field, then a content field,
// plus a header and a footer) and merges the note into it as the content.
Dokument flettet(const Dokument &innhold)
{
    Dokument mal;
    QTextCursor m(&mal.tekst());
    m.insertText(QStringLiteral("Utskrift for "));
    Flettefelt::settInn(m, {0, "Fornavn", "Fornavn", QString(), 0});
    m.insertText(QStringLiteral(", "));
    Flettefelt::settInn(m, {0, "Dato", "", QString(), 0});
    m.insertBlock();
    Flettefelt::settInn(m, {0, "Innhold", "Innhold", QString(), 0});
    QTextCursor(&mal.topptekst()).insertText(QStringLiteral("Vekra Tiltak, journal"));
    QTextCursor(&mal.bunntekst()).insertText(QStringLiteral("Fortrolig"));
    Flettegrunnlag g;
    // The merge row has only "Fornavn", set to "Åse"; the date field is filled from idag and the
    // content field from innhold.
    g.rad = Fletterad({QStringLiteral("Fornavn")}, {QStringLiteral("Åse")});
    g.idag = QDate::currentDate();
    // Only a pointer is stored, so `innhold` must outlive the merge; main keeps it alive as a
    // local.
    g.innhold = &innhold;
    // The merge works on `mal` itself, which is then returned.
    Forhandsvisningsfletting::flett(mal, g);
    return mal;
}

double ms(const QElapsedTimer &t)
{
    // Nanoseconds to milliseconds: 2,500,000 ns gives 2.5 ms.
    return double(t.nsecsElapsed()) / 1e6;
}

// A participant with exactly one agreement active today, and its person.
bool finnDeltaker(QSqlDatabase db, int *deltakerId, int *kontaktId, QString *feil)
{
    QSqlQuery q(db);
    const QDate idag = QDate::currentDate();
    // Grouping with HAVING COUNT(*) = 1 keeps participants with exactly one active, not deleted
    // agreement; ORDER BY with LIMIT 1 makes the choice repeatable, always the lowest DeltakerId.
    const QString sql = QStringLiteral("SELECT a.DeltakerId, d.KontaktId FROM d_Avtale a "
                                       "JOIN d_Deltaker d ON d.Id = a.DeltakerId "
                                       "WHERE (a.Deleted IS NULL OR a.Deleted = FALSE) AND ")
        + AktivAvtale::periodeSql(QStringLiteral("a"), QStringLiteral("?"), QStringLiteral("?"))
        + QStringLiteral(" GROUP BY a.DeltakerId, d.KontaktId HAVING COUNT(*) = 1 ORDER BY a.DeltakerId LIMIT 1");
    // Both placeholders from periodeSql are bound to today. When the query succeeds but finds no
    // row, lastError may add nothing to the message.
    if (!SqlParametre(QVariantList {idag, idag}).kjor(q, sql) || !q.next()) {
        *feil = QStringLiteral("Fant ingen deltaker med én aktiv avtale. ") + q.lastError().text();
        return false;
    }
    *deltakerId = q.value(0).toInt();
    *kontaktId = q.value(1).toInt();
    return true;
}

// Gives the participant `antall` journal entries in all (spread over the
// last years, of every type and direction, a few flagged or locked).
bool fyllJournal(DbConnection &c, int deltakerId, int antall, QString *feil)
{
    QSqlQuery q(c.database());
    if (!SqlParametre(QVariantList {deltakerId})
             .kjor(q, QStringLiteral("SELECT COUNT(*) FROM d_Logg WHERE DeltakerId = ?"))
        || !q.next()) {
        *feil = q.lastError().text();
        return false;
    }
    // Only the missing entries are added, so a participant that already has 500 or more gets none;
    // a write is still begun and committed.
    const int finnes = q.value(0).toInt();
    // Releases the read statement before the write transaction begins.
    q.finish();
    if (!c.beginWrite(feil))
        return false;
    BulkInsert inn(c.database(), QStringLiteral("d_Logg"),
                   {QStringLiteral("DeltakerId"), QStringLiteral("DatoReg"), QStringLiteral("Tittel"),
                    QStringLiteral("TypeId"), QStringLiteral("Retning"), QStringLiteral("BrukerId"),
                    QStringLiteral("Flagg"), QStringLiteral("Privat"), QStringLiteral("ForbrukMinutt"),
                    QStringLiteral("Deleted")},
                   200);
    static const int typer[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13};
    const QDateTime na = QDateTime::currentDateTime();
    for (int i = finnes; i < antall; ++i) {
        // Entry i is dated i × 8 hours back (i = 3 is one day back), so 500 entries reach about
        // 166 days into the past. Type cycles through the ten values of `typer`, direction through
        // 0 to 3, every 7th entry is flagged, every 13th private, and minutes run (i × 5) mod 60,
        // so i = 13 gives 5.
        if (!inn.add({deltakerId, SqlValue::timestamp(na.addSecs(-qint64(i) * 86400 / 3)),
                      QStringLiteral("Oppfølging %1").arg(i + 1), typer[i % 10], i % 4, 1,
                      SqlValue::logical(i % 7 == 0), SqlValue::logical(i % 13 == 0), (i * 5) % 60,
                      SqlValue::logical(false)})) {
            *feil = inn.error();
            return false;
        }
    }
    // Flushes the rows still held by the bulk insert before the commit.
    if (!inn.finish()) {
        *feil = inn.error();
        return false;
    }
    return c.commit(feil);
}

// The journal list and "Nytt skjema" on the demo database; false on a failure.
bool malJournal(int runder, int deltakere)
{
    // The directory holds the database file and is removed when the function returns, so every use
    // of `c` stays inside this function.
    QTemporaryDir mappe;
    ConnectionOptions mal;
    mal.engine = DbEngine::SQLite;
    mal.sqliteFile = mappe.filePath(QStringLiteral("journal.add"));
    QString feil;
    QElapsedTimer laging;
    laging.start();
    if (!lagDemodatabase(mal.sqliteFile, deltakere, QStringLiteral("bench"), &feil)) {
        out() << "Kunne ikke lage databasen: " << feil << '\n';
        return false;
    }
    auto c = DbConnection::open(mal, &feil);
    int deltakerId = 0;
    int kontaktId = 0;
    // The steps run in order and stop at the first failure: open, pick the participant, then fill
    // the journal to 500 entries.
    if (!c || !finnDeltaker(c->database(), &deltakerId, &kontaktId, &feil)
        || !fyllJournal(*c, deltakerId, 500, &feil)) {
        out() << "Kunne ikke lage databasen: " << feil << '\n';
        return false;
    }
    out() << "\nDemodatabase med " << deltakere << " deltakere laget på " << QString::number(ms(laging) / 1000, 'f', 1)
          << " s; deltaker " << deltakerId << ".\n";
    out().flush();

    // The list: the page's statement through Sporring, every row read.
    const Loggeier eier = Loggeier::deltaker(deltakerId, kontaktId, QStringLiteral("Bench"));
    QList<double> program;
    int rader = 0;
    for (int i = 0; i < runder; ++i) {
        QElapsedTimer t;
        t.start();
        // A new Sporring each round, so every round pays for the full open and read, not only a
        // re-read.
        Sporring liste(QStringLiteral("sql"), c->connectionName());
        if (!Loggliste::friskOpp(liste, eier)) {
            out() << "Feil: " << liste.feil() << '\n';
            return false;
        }
        // The row count is kept from the last round for the report.
        rader = liste.antall();
        program << ms(t);
    }
    // The median start time of an empty shell, subtracted from each shell run below.
    const double oppstart = skallOppstartMs(mal.sqliteFile, runder);
    // The shell gets the two parameters set first and then the same statement the page uses, ended
    // with a semicolon.
    const QString skript = QStringLiteral(".parameter set :deltaker %1\n.parameter set :kontakt %2\n")
                               .arg(deltakerId)
                               .arg(kontaktId)
        + Loggliste::sql(eier) + QStringLiteral(";\n");
    QList<double> skall;
    int skallRader = 0;
    for (int i = 0; i < runder; ++i)
        skall << qMax(0.01, skallMs(mal.sqliteFile, skript, &skallRader) - oppstart);
    const double p = median(program);
    const double s = median(skall);
    out() << "Journallisten (median av " << runder << " runder, millisekunder)\n";
    out() << QStringLiteral("  programmet (Loggliste i Sporring, %1 rader): %2 ms\n").arg(rader).arg(p, 0, 'f', 1);
    out() << QStringLiteral("  sqlite3 (samme SQL, %1 rader, minus oppstart %2 ms): %3 ms\n")
                 .arg(skallRader).arg(oppstart, 0, 'f', 1).arg(s, 0, 'f', 1);
    out() << QStringLiteral("  forhold program / sqlite3: %1 (mål: innen 2)\n").arg(p / s, 0, 'f', 2);
    out().flush();

    // "Nytt skjema": template, the one agreement, merge and the new entry.
    Loggforing forer(c->connectionName(), eier, {1, QStringLiteral("Bench"), 5});
    Loggskjema skjema(c->connectionName(), forer, deltakerId);
    const QList<Loggskjema::Mal> maler = skjema.maler();
    const QList<int> avtaler = skjema.aktiveAvtaler();
    // The timing needs at least one template and exactly one active agreement, the same case
    // finnDeltaker chose.
    if (maler.isEmpty() || avtaler.size() != 1) {
        out() << "Demodatabasen har ingen mal, eller deltakeren ikke én aktiv avtale.\n";
        return false;
    }
    const int malId = maler.first().id;
    QList<double> nytt;
    for (int i = 0; i < runder; ++i) {
        QElapsedTimer t;
        t.start();
        // The two callbacks stand in for the user's choices: always the first template and the
        // only agreement. Each round creates a new entry, so the journal grows by `runder`
        // entries.
        const int id = skjema.opprett([&](int) { return malId; }, [&](int) { return avtaler.first(); });
        nytt << ms(t);
        if (id <= 0) {
            out() << "\"Nytt skjema\" laget ingen loggføring.\n";
            return false;
        }
    }
    QList<double> flett;
    for (int i = 0; i < runder; ++i) {
        QElapsedTimer t;
        t.start();
        // The statement is built anew each round, so its construction is timed along with the
        // SELECT.
        const Flettesetning setning = FletteSql(c->database(), 1, avtaler.first());
        QSqlQuery q(c->database());
        if (!setning.parametre.kjor(q, setning.sql)) {
            out() << "Flette-SELECT feilet: " << q.lastError().text() << '\n';
            return false;
        }
        // Every row is read, so the time covers fetching as well as executing.
        while (q.next()) {
        }
        flett << ms(t);
    }
    const double n = median(nytt);
    const double f = median(flett);
    out() << "\"Nytt skjema\" uten skjerm (median av " << runder << " runder, millisekunder)\n";
    out() << QStringLiteral("  Loggskjema (mal, én avtale, fletting, ny loggføring): %1 ms (mål: under 100)\n")
                 .arg(n, 0, 'f', 1);
    out() << QStringLiteral("  bare flette-SELECT: %1 ms\n").arg(f, 0, 'f', 1);
    out() << QStringLiteral("  forhold Loggskjema / SELECT: %1\n").arg(n / f, 0, 'f', 2);
    return true;
}

}

int main(int argc, char *argv[])
{
    // Set before QGuiApplication is built, so no display is needed for the fonts and the PDF
    // writer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Defaults are 7 rounds and 20,000 participants; a non-numeric argument becomes 0 through
    // toInt.
    const int runder = app.arguments().value(1, QStringLiteral("7")).toInt();
    const int deltakere = app.arguments().value(2, QStringLiteral("20000")).toInt();

    QTemporaryDir mappe;
    const Dokument innhold = notat(30);
    const Dokument dokument = flettet(innhold);
    QList<double> egen;
    QList<double> referanse;
    int egneSider = 0;
    int refSider = 0;
    QElapsedTimer t;
    for (int i = 0; i < runder; ++i) {
        // The same file is overwritten each round; the page count comes from the last round.
        const QString fil = mappe.filePath(QStringLiteral("egen.pdf"));
        t.start();
        const Pdfeksport::Resultat r = Pdfeksport::lagre(dokument, fil);
        egen << double(t.nsecsElapsed()) / 1e6;
        if (!r.ok) {
            out() << r.melding << '\n';
            return 1;
        }
        egneSider = sider(fil);

        t.start();
        {
            QPdfWriter pdf(mappe.filePath(QStringLiteral("referanse.pdf")));
            // Both sides use the same page layout, so their page counts can be compared.
            pdf.setPageLayout(dokument.sideoppsett().sideformat());
            // print runs on a clone, so the shared merged document is not changed between rounds;
            // the reference prints only the main text, without the header and footer.
            std::unique_ptr<QTextDocument> kopi(dokument.tekst().clone());
            kopi->print(&pdf);
        }
        referanse << double(t.nsecsElapsed()) / 1e6;
        refSider = sider(mappe.filePath(QStringLiteral("referanse.pdf")));
    }
    const double e = median(egen);
    const double r = median(referanse);
    out() << "Flettet dokument til PDF (median av " << runder << " runder, millisekunder)\n";
    out() << QStringLiteral("  sidesetteren (topp- og bunntekst, %1 sider): %2 ms\n").arg(egneSider).arg(e, 0, 'f', 1);
    out() << QStringLiteral("  QTextDocument::print til QPdfWriter (%1 sider): %2 ms\n").arg(refSider).arg(r, 0, 'f', 1);
    // A ratio above 1 means the paginator is slower than print.
    out() << QStringLiteral("  forhold sidesetter / print: %1 (mål: innen 1,5)\n").arg(e / r, 0, 'f', 2);
    out().flush();
    // The exit code is 1 when any journal measurement fails.
    return malJournal(runder, deltakere) ? 0 : 1;
}
