#pragma once

#include "foundation/filapner.h"
#include "foundation/pathmapping.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The attachment links of journal entries (d_Logg_Vedlegg): links to files
// where the user chose them, never copies. A link is removed by its Id; the
// file itself is never touched. The links of a locked entry are read only
// for its owner.
class Loggvedlegg
{
public:
    struct Vedlegg
    {
        int id = 0;
        int loggId = 0;
        QString tittel;   // file name with extension
        QString sti;      // folder
        QString hint;     // full path as stored
        int type = 0;     // 1: Hint is relative to the data folder
    };

    // `datamappe`: the program's data folder; `stier`: the [Stier] table of
    // the settings file, for paths stored on Windows.
    Loggvedlegg(const QString &forbindelse, int brukerId, const QString &datamappe = {}, PathMapping stier = PathMapping());

    // The entry's links, in the order they were made.
    QList<Vedlegg> les(int loggId) const;
    // One link per file, all in one transaction; the new links, or none.
    QList<Vedlegg> leggTil(int loggId, const QStringList &filer) const;
    // Deletes the link with this Id for good.
    bool fjern(int vedleggId) const;

    // The local path of a link: Type 1 is the data folder (without its
    // trailing '/') followed by Hint; a Windows path goes through [Stier].
    // Nothing, with `feil` set, when a Windows path has no translation.
    std::optional<QString> fullSti(const Vedlegg &vedlegg, QString *feil = nullptr) const;
    // Opens the file with ApneFil's rules (programs refused); an
    // untranslatable path is reported to the user.
    FilApner::Utfall apne(const Vedlegg &vedlegg, const FilApner &apner) const;

    // The settings file's [Stier] table.
    static PathMapping stierFra(const QString &innstillingsfil);

private:
    QString m_forbindelse;
    int m_brukerId = 0;
    QString m_datamappe;
    PathMapping m_stier;
};
