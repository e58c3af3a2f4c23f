/*
 * Presents the journal list in the grid, keying everything on column names taken from the source
 * model's lowercased header text. The flag columns oppgave, vedlegg, flagg and privat become check
 * states with no text. retning becomes text through Loggliste::retningstekst, and dato is
 * formatted as day, month, year, hours and minutes. Captions come from a fixed name-to-caption
 * table, and the item flags strip editing and user checking, so the view only displays.
 */
#include "logglistevisning.h"

#include "participants/loggliste.h"

#include <QDateTime>

namespace {

bool erFlagg(const QString &navn)
{
    // The columns whose value is shown as a check box instead of text.
    static const QStringList flagg {QStringLiteral("oppgave"), QStringLiteral("vedlegg"), QStringLiteral("flagg"),
                                    QStringLiteral("privat")};
    return flagg.contains(navn);
}

}

QString Logglistevisning::navn(int kolonne) const
{
    // The source's header is read, not this proxy's captions, so the name stays the same even
    // though headerData replaces the text. Lower case makes lookups case-insensitive, and without
    // a source every name is empty.
    return sourceModel() ? sourceModel()->headerData(kolonne, Qt::Horizontal).toString().toLower() : QString();
}

int Logglistevisning::kolonne(const QString &navn) const
{
    const int antall = columnCount();
    // Linear scan: the first column whose name matches wins, and an unknown name gives -1.
    for (int k = 0; k < antall; ++k) {
        if (this->navn(k) == navn.toLower())
            return k;
    }
    return -1;
}

QVariant Logglistevisning::data(const QModelIndex &index, int role) const
{
    const QString n = navn(index.column());
    // The display value is read once and used for every role below. A flag's check state therefore
    // comes from the source's display data, not its check-state role.
    const QVariant verdi = QIdentityProxyModel::data(index, Qt::DisplayRole);
    if (erFlagg(n)) {
        if (role == Qt::CheckStateRole)
            return verdi.toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    if (n == QLatin1String("retning"))
        return Loggliste::retningstekst(verdi.toInt());
    if (n == QLatin1String("dato")) {
        const QDateTime tid = verdi.toDateTime();
        // An invalid or null time shows as an empty cell.
        return tid.isValid() ? tid.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    }
    return verdi;
}

QVariant Logglistevisning::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(section, orientation, role);
    const QString n = navn(section);
    static const QHash<QString, QString> tekster {
        {QStringLiteral("dato"), QStringLiteral("Dato")},         {QStringLiteral("oppgave"), QStringLiteral("Oppgave")},
        {QStringLiteral("vedlegg"), QStringLiteral("Vedlegg")},   {QStringLiteral("flagg"), QStringLiteral("Flagg")},
        {QStringLiteral("privat"), QStringLiteral("Privat")},     {QStringLiteral("retning"), QStringLiteral("Retning")},
        {QStringLiteral("type"), QStringLiteral("Type")},         {QStringLiteral("tittel"), QStringLiteral("Tittel")},
        {QStringLiteral("bruker"), QStringLiteral("Bruker")},     {QStringLiteral("forbruktimer"), QStringLiteral("Timer")},
        {QStringLiteral("forbrukminutt"), QStringLiteral("Min")}, {QStringLiteral("reisetimer"), QStringLiteral("Reise timer")},
        {QStringLiteral("reiseminutt"), QStringLiteral("Reise min")}, {QStringLiteral("reisekm"), QStringLiteral("KM")},
        {QStringLiteral("person"), QStringLiteral("Person")}};
    // A name missing from the table keeps the source's own header text.
    return tekster.value(n, QIdentityProxyModel::headerData(section, orientation, role).toString());
}

Qt::ItemFlags Logglistevisning::flags(const QModelIndex &index) const
{
    // Both flags are masked off for every cell, so a view on this proxy can neither open an editor
    // nor toggle the boxes.
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable & ~Qt::ItemIsUserCheckable;
}
