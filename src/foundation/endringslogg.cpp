/*
 * Builds the text of a change record from a dataset's fields. tekst writes a heading with the
 * upper-cased table name and radId, then one line per changed field. gammelTekst and nyTekst
 * render each side through fullTekst, which masks hidden fields and marks NULL, and then kortet,
 * which shortens long texts.
 */
#include "endringslogg.h"

#include "datasett.h"

namespace {

const QString Blank = QStringLiteral("<blank>");
const QString Blob = QStringLiteral("<blob>");
const QString Maskert = QStringLiteral("****");

QString fullTekst(const DatasettFelt &felt, const QVariant &verdi)
{
    // Masking comes before the NULL test, so a hidden field shows "****" even when empty.
    if (felt.hemmelig())
        return Maskert;
    if (verdi.isNull())
        return Blank;
    return felt.tekst(verdi);
}

// Texts of 30 characters or more are cut to 30 with the full length appended: a 45-character old
// value ends in "... length(45)", the new side in "...length(45)".
QString kortet(const QString &tekst, const QString &skille)
{
    if (tekst.size() < Endringslogg::MaksLengde)
        return tekst;
    return tekst.left(Endringslogg::MaksLengde) + skille + QStringLiteral("length(") + QString::number(tekst.size()) + QLatin1Char(')');
}

} // namespace

QString Endringslogg::radId(const Datasett &datasett)
{
    const int id = datasett.feltIndeks(QStringLiteral("id"));
    if (id < 0)
        return QStringLiteral("ukjent");
    if (datasett.tilstand() == Datasett::Tilstand::SettInn)
        return QStringLiteral("ny");
    const DatasettFelt &felt = datasett.felter()[id];
    // The id is read from the pending value; a NULL id shows as <blank>.
    return felt.ny.isNull() ? Blank : felt.tekst(felt.ny);
}

QString Endringslogg::gammelTekst(const DatasettFelt &felt)
{
    // As tekst writes only changed fields, a large-data field always shows there as <blob>.
    if (felt.storeData())
        return felt.endret() ? Blob : QString();
    return kortet(fullTekst(felt, felt.gammel), QStringLiteral("... "));
}

QString Endringslogg::nyTekst(const DatasettFelt &felt)
{
    if (felt.storeData())
        return felt.endret() ? Blob : QString();
    return kortet(fullTekst(felt, felt.ny), QStringLiteral("..."));
}

bool Endringslogg::harLinje(const DatasettFelt &felt)
{
    // Decided on the values themselves: the cut texts of an unchanged long
    // value differ only in their suffixes.
    return felt.endret();
}

QString Endringslogg::tekst(const Datasett &datasett)
{
    if (!datasett.redigeres())
        return {};
    QString tekst = QStringLiteral("Tabell ") + datasett.tabell().toUpper() + QLatin1Char('(') + radId(datasett)
        + QStringLiteral(") endret:");
    for (const DatasettFelt &felt : datasett.felter()) {
        if (!harLinje(felt))
            continue;
        tekst += QStringLiteral("\n   - ") + felt.etikett + QStringLiteral(" endret fra ") + gammelTekst(felt)
            + QStringLiteral(" til ") + nyTekst(felt);
    }
    return tekst;
}
