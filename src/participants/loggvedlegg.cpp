/*
 * Stores, reads and removes the attachment links of journal entries in d_Logg_Vedlegg, and turns a
 * stored link into a local path to open. Each method runs its own statement on the named
 * connection, and leggTil wraps its inserts in one Transaksjon. fullSti resolves a link from the
 * data folder and from the [Stier] mapping given at construction, which stierFra reads from a
 * settings file. apne calls fullSti and hands the result to a FilApner.
 */
#include "loggvedlegg.h"

#include "foundation/inifile.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlparametre.h"
#include "foundation/transaksjon.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QSqlDatabase dbFor(const QString &forbindelse)
{
    // The false argument means the connection is only looked up, not opened.
    return QSqlDatabase::database(forbindelse, false);
}

QString utenSkilletegn(QString mappe)
{
    // Strips every trailing '/' or '\' but keeps one character, so "/data//" becomes "/data" and
    // "/" stays "/".
    while (mappe.size() > 1 && (mappe.endsWith(QLatin1Char('/')) || mappe.endsWith(QLatin1Char('\\'))))
        mappe.chop(1);
    return mappe;
}

}

Loggvedlegg::Loggvedlegg(const QString &forbindelse, int brukerId, const QString &datamappe, PathMapping stier)
    : m_forbindelse(forbindelse), m_brukerId(brukerId), m_datamappe(datamappe), m_stier(std::move(stier))
{
}

QList<Loggvedlegg::Vedlegg> Loggvedlegg::les(int loggId) const
{
    QList<Vedlegg> liste;
    QSqlQuery q(dbFor(m_forbindelse));
    const QString sql = QStringLiteral(
        "SELECT v.Id, v.LoggId, v.Tittel, v.Sti, v.Hint, v.Type FROM d_Logg_Vedlegg v "
        "JOIN d_Logg l ON l.Id = v.LoggId "
        "WHERE v.LoggId = ? AND (l.Privat = FALSE OR l.Privat IS NULL OR l.BrukerId = ?) ORDER BY v.Id");
    // The join hides the links of a locked entry from everyone but its owner, whose Id is bound
    // second.
    if (!SqlParametre(QVariantList {loggId, m_brukerId}).kjor(q, sql)) {
        SkrivLogg(QStringLiteral("!FEIL! - Vedleggene ble ikke lest: ") + q.lastError().text(), 1);
        return liste;
    }
    while (q.next())
        liste.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toInt()});
    return liste;
}

QList<Loggvedlegg::Vedlegg> Loggvedlegg::leggTil(int loggId, const QStringList &filer) const
{
    if (loggId <= 0 || filer.isEmpty())
        return {};
    const QSqlDatabase db = dbFor(m_forbindelse);
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv()) {
        meldingstjeneste().visFeil(transaksjon.feil());
        return {};
    }
    QList<Vedlegg> nye;
    for (const QString &fil : filer) {
        const QFileInfo info(fil);
        // Sti is the file's absolute folder with native separators, and Hint is that folder joined
        // with the file name. Tittel is the bare name, and the returned link has type 0.
        const QString mappe = QDir::toNativeSeparators(info.absolutePath());
        const QString hint = mappe + QDir::separator() + info.fileName();
        QSqlQuery q(db);
        if (!SqlParametre(QVariantList {loggId, info.fileName(), mappe, hint})
                 .kjor(q, QStringLiteral("INSERT INTO d_Logg_Vedlegg (LoggId, Tittel, Sti, Hint) VALUES (?, ?, ?, ?) "
                                         "RETURNING Id"))
            || !q.next()) {
            const QString grunn = q.lastError().text();
            SkrivLogg(QStringLiteral("!FEIL! - Vedlegg ble ikke lagret: ") + grunn, 1);
            meldingstjeneste().visFeil(QStringLiteral("Vedleggene ble ikke lagret: ") + grunn);
            // Returning here means fullfor is never reached, and the result is empty even for
            // files already inserted in this call.
            return {};
        }
        nye.append({q.value(0).toInt(), loggId, info.fileName(), mappe, hint, 0});
    }
    if (!transaksjon.fullfor()) {
        meldingstjeneste().visFeil(QStringLiteral("Vedleggene ble ikke lagret: ") + transaksjon.feil());
        return {};
    }
    return nye;
}

bool Loggvedlegg::fjern(int vedleggId) const
{
    QSqlQuery q(dbFor(m_forbindelse));
    if (!SqlParametre(QVariantList {vedleggId}).kjor(q, QStringLiteral("DELETE FROM d_Logg_Vedlegg WHERE Id = ?"))) {
        meldingstjeneste().visFeil(QStringLiteral("Koblingen til filen ble ikke slettet: ") + q.lastError().text());
        return false;
    }
    return true;
}

std::optional<QString> Loggvedlegg::fullSti(const Vedlegg &vedlegg, QString *feil) const
{
    QString sti = vedlegg.hint;
    // For type 1, backslashes become slashes and a leading '/' is ensured. So data folder
    // "/srv/data/" with Hint "vedlegg\a.pdf" gives "/srv/data/vedlegg/a.pdf".
    if (vedlegg.type == 1) {
        QString del = sti;
        del.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!del.startsWith(QLatin1Char('/')))
            del.prepend(QLatin1Char('/'));
        return utenSkilletegn(m_datamappe) + del;
    }
    if (PathMapping::erWindowsSti(sti)) {
        QString lokal;
        // A Windows path with no matching [Stier] prefix cannot be resolved; the caller gets
        // nothing and, when it passes feil, the reason.
        if (!m_stier.tilMappe(sti, m_datamappe, &lokal)) {
            if (feil)
                *feil = QStringLiteral("Vedlegget \"%1\" er en Windows-sti uten oversettelse i [Stier] i "
                                       "konfigurasjonsfilen.")
                            .arg(sti);
            return std::nullopt;
        }
        return utenSkilletegn(lokal);
    }
    return sti;
}

FilApner::Utfall Loggvedlegg::apne(const Vedlegg &vedlegg, const FilApner &apner) const
{
    QString feil;
    const std::optional<QString> sti = fullSti(vedlegg, &feil);
    if (!sti) {
        SkrivLogg(QStringLiteral("!MELDING! - ") + feil, 2);
        meldingstjeneste().visFeil(feil);
        // An untranslatable path is logged, shown to the user and reported as not found, without
        // calling the opener.
        return FilApner::Utfall::IkkeFunnet;
    }
    if (vedlegg.type == 1)
        SkrivLogg(*sti, 3);
    return apner.apne(*sti);
}

PathMapping Loggvedlegg::stierFra(const QString &innstillingsfil)
{
    IniFile ini;
    QList<PathMapping::Prefiks> prefikser;
    // An empty file name, or a file that cannot be read, gives an empty mapping; otherwise each
    // key of [Stier] becomes one prefix paired with its value.
    if (!innstillingsfil.isEmpty() && IniFile::les(innstillingsfil, &ini)) {
        for (const QString &nokkel : ini.nokler(QStringLiteral("Stier")))
            prefikser.append({nokkel, ini.verdi(QStringLiteral("Stier"), nokkel)});
    }
    return PathMapping(prefikser);
}
