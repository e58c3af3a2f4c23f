/*
 * Exports any table model to an .xlsx workbook with libxlsxwriter. Column widths are fixed first
 * from the captions and the first 500 rows. The header row is then written in bold, followed by
 * each model row, with skrivCelle choosing a number, boolean, date or text cell from the value's
 * type. The workbook is built under a temporary name in the target's folder and renamed over the
 * target only after it closes without error. Each failure path removes the temporary file and
 * returns a logged Norwegian message.
 */
#include "regnearkeksport.h"

#include "decimal4.h"
#include "logfile.h"
#include "tprog.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Longer texts are cut to this many UTF-8 bytes by tekstbytes.
constexpr int MaksTekstBytes = 32767; // the format's limit for one cell
constexpr int BreddeProverader = 500; // rows looked at for column widths
// Upper bound for a column width, in character units.
constexpr double MaksBredde = 60;

// Cell formats made once per workbook and shared by every cell of their kind.
struct Formater
{
    lxw_format *overskrift = nullptr;
    lxw_format *dato = nullptr;
    lxw_format *datoTid = nullptr;
    lxw_format *tid = nullptr;
};

// EditRole first, to get the typed value (a date, a number), falling back to the shown text when
// the model gives none.
QVariant celleverdi(const QAbstractItemModel &modell, int rad, int kolonne)
{
    const QModelIndex indeks = modell.index(rad, kolonne);
    QVariant verdi = modell.data(indeks, Qt::EditRole);
    if (!verdi.isValid())
        verdi = modell.data(indeks, Qt::DisplayRole);
    return verdi;
}

QByteArray tekstbytes(const QString &tekst)
{
    QByteArray utf8 = tekst.toUtf8();
    if (utf8.size() <= MaksTekstBytes)
        return utf8;
    // Cut on a character boundary.
    QString kortet = tekst.left(MaksTekstBytes);
    while (kortet.toUtf8().size() > MaksTekstBytes)
        kortet.chop(std::max<qsizetype>(1, (kortet.toUtf8().size() - MaksTekstBytes) / 3));
    return kortet.toUtf8();
}

bool kanSkrivesSomDato(const QDate &dato)
{
    // Dates outside years 1900–9999 are written as text instead of date cells.
    return dato.isValid() && dato.year() >= 1900 && dato.year() <= 9999;
}

lxw_error skrivTekst(lxw_worksheet *ark, lxw_row_t rad, lxw_col_t kolonne, const QString &tekst, lxw_format *format)
{
    return worksheet_write_string(ark, rad, kolonne, tekstbytes(tekst).constData(), format);
}

lxw_error skrivCelle(lxw_worksheet *ark, lxw_row_t rad, lxw_col_t kolonne, const QVariant &verdi, const Formater &f)
{
    // Null and invalid values leave the cell empty rather than writing a blank text.
    if (!verdi.isValid() || verdi.isNull())
        return LXW_NO_ERROR;
    const QMetaType type = verdi.metaType();
    // Decimal4 is a user type with no fixed id, so it is matched before the switch.
    if (type == QMetaType::fromType<Decimal4>())
        return worksheet_write_number(ark, rad, kolonne, verdi.value<Decimal4>().toDouble(), nullptr);
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return worksheet_write_number(ark, rad, kolonne, verdi.toDouble(), nullptr);
    case QMetaType::Bool:
        return worksheet_write_boolean(ark, rad, kolonne, verdi.toBool() ? 1 : 0, nullptr);
    case QMetaType::QDate: {
        const QDate d = verdi.toDate();
        if (!kanSkrivesSomDato(d))
            return skrivTekst(ark, rad, kolonne, d.toString(QStringLiteral("dd.MM.yyyy")), nullptr);
        // A date cell is midnight of that day, shown through the dd.mm.yyyy format.
        lxw_datetime dt {d.year(), d.month(), d.day(), 0, 0, 0.0};
        return worksheet_write_datetime(ark, rad, kolonne, &dt, f.dato);
    }
    case QMetaType::QDateTime: {
        // Converted to local time first, so the cell shows the same clock time as the program.
        const QDateTime lokal = verdi.toDateTime().toLocalTime();
        const QDate d = lokal.date();
        const QTime t = lokal.time();
        if (!kanSkrivesSomDato(d))
            return skrivTekst(ark, rad, kolonne, lokal.toString(QStringLiteral("dd.MM.yyyy hh:mm")), nullptr);
        // Milliseconds are kept as the fraction of the seconds field.
        lxw_datetime dt {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
        return worksheet_write_datetime(ark, rad, kolonne, &dt, f.datoTid);
    }
    case QMetaType::QTime: {
        const QTime t = verdi.toTime();
        if (!t.isValid())
            return LXW_NO_ERROR;
        // A time of day is the fraction of a day.
        return worksheet_write_number(ark, rad, kolonne, t.msecsSinceStartOfDay() / 86400000.0, f.tid);
    }
    default:
        // Everything else, strings included, becomes text, so a value such as "0150" is not turned
        // into a number.
        return skrivTekst(ark, rad, kolonne, verdi.toString(), nullptr);
    }
}

// Width sample only: dates count as their formatted length (10, or 16 with time) whatever their
// value.
QString visningstekst(const QVariant &verdi)
{
    if (verdi.metaType() == QMetaType::fromType<QDate>())
        return QStringLiteral("00.00.0000");
    if (verdi.metaType() == QMetaType::fromType<QDateTime>())
        return QStringLiteral("00.00.0000 00:00");
    if (verdi.metaType() == QMetaType::fromType<Decimal4>())
        return verdi.value<Decimal4>().toString();
    return verdi.toString();
}

// Widths from the captions and the first rows, set before any row is
// written (rows go to disk one at a time).
void settKolonnebredder(lxw_worksheet *ark, const QAbstractItemModel &modell, const QStringList &overskrifter)
{
    const int kolonner = modell.columnCount();
    const int rader = std::min(modell.rowCount(), BreddeProverader);
    for (int k = 0; k < kolonner; ++k) {
        qsizetype lengste = overskrifter.value(k).size();
        for (int r = 0; r < rader; ++r) {
            const QString tekst = visningstekst(celleverdi(modell, r, k));
            for (const QString &linje : tekst.split(QLatin1Char('\n')))
                lengste = std::max(lengste, linje.size());
        }
        // Longest line plus 2 characters, capped at 60. A 4-letter caption over values up to 11
        // characters gives 13.
        worksheet_set_column(ark, lxw_col_t(k), lxw_col_t(k), std::min(MaksBredde, double(lengste) + 2), nullptr);
    }
}

// Deleter for unique_ptr, so every early return closes the workbook handle.
struct WorkbookLukker
{
    void operator()(lxw_workbook *wb) const
    {
        if (wb)
            workbook_close(wb);
    }
};

// Logs the message at level 1 with the "!MELDING!" prefix and returns the same text to the caller.
QString feilmelding(const QString &fil, const QString &grunn)
{
    const QString tekst = QStringLiteral("Kunne ikke lagre regnearket «") + fil + QStringLiteral("»: ") + grunn;
    SkrivLogg(QStringLiteral("!MELDING! - ") + tekst, 1);
    return tekst;
}

} // namespace

QString standardRegnearkfil()
{
    // Built from prog().Mappe, the program folder filled from the settings.
    return QDir(prog().Mappe).filePath(QStringLiteral("Eksport til regneark.xlsx"));
}

QString EksporterRegneark(const QAbstractItemModel &modell, const QString &filnavn, const QStringList &overskrifter)
{
    // A name of only blanks also falls back to the default file.
    const QString fil = filnavn.trimmed().isEmpty() ? standardRegnearkfil() : filnavn;
    const int kolonner = modell.columnCount();
    const int rader = modell.rowCount();
    if (kolonner > LXW_COL_MAX)
        return feilmelding(fil, QStringLiteral("tabellen har flere kolonner enn et regneark kan ha."));
    // One row more than the model holds, for the header. Widened to 64 bits so the sum cannot
    // overflow int.
    if (qint64(rader) + 1 > LXW_ROW_MAX)
        return feilmelding(fil, QStringLiteral("tabellen har flere rader enn et regneark kan ha."));

    QStringList titler;
    for (int k = 0; k < kolonner; ++k) {
        // Given captions cover the first columns; any columns past the list use the model's
        // horizontal header text.
        titler << (k < overskrifter.size() ? overskrifter[k]
                                            : modell.headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
    }

    // Written beside the target and moved into place when complete, so a
    // failed export never leaves half a file under the chosen name.
    const QFileInfo maalInfo(fil);
    QTemporaryFile midlertidig(maalInfo.absoluteDir().filePath(QStringLiteral(".eksport-XXXXXX.xlsx")));
    if (!midlertidig.open())
        return feilmelding(fil, midlertidig.errorString());
    // Opened only to reserve a unique name; closed again, so that the workbook library can write
    // that path itself.
    midlertidig.close();
    const QByteArray midlertidigNavn = QFile::encodeName(midlertidig.fileName());

    lxw_workbook_options valg {};
    // Constant-memory mode flushes each row to disk as it is written, which is why widths are set
    // before any row.
    valg.constant_memory = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookLukker> bok(workbook_new_opt(midlertidigNavn.constData(), &valg));
    if (!bok)
        return feilmelding(fil, QStringLiteral("kunne ikke lage arbeidsboken."));
    // workbook_add_worksheet and the format calls are not checked; any fault they cause would show
    // in the write or close status.
    lxw_worksheet *ark = workbook_add_worksheet(bok.get(), "Ark1");
    Formater f;
    f.overskrift = workbook_add_format(bok.get());
    format_set_bold(f.overskrift);
    f.dato = workbook_add_format(bok.get());
    format_set_num_format(f.dato, "dd.mm.yyyy");
    f.datoTid = workbook_add_format(bok.get());
    format_set_num_format(f.datoTid, "dd.mm.yyyy hh:mm");
    f.tid = workbook_add_format(bok.get());
    format_set_num_format(f.tid, "hh:mm");

    settKolonnebredder(ark, modell, titler);
    // Keeps the header row in view while scrolling.
    worksheet_freeze_panes(ark, 1, 0);

    lxw_error status = LXW_NO_ERROR;
    // Each loop stops at the first failing write; the status then carries that error.
    for (int k = 0; k < kolonner && status == LXW_NO_ERROR; ++k)
        status = skrivTekst(ark, 0, lxw_col_t(k), titler[k], f.overskrift);
    for (int r = 0; r < rader && status == LXW_NO_ERROR; ++r) {
        for (int k = 0; k < kolonner && status == LXW_NO_ERROR; ++k)
            status = skrivCelle(ark, lxw_row_t(r + 1), lxw_col_t(k), celleverdi(modell, r, k), f);
    }
    if (status != LXW_NO_ERROR) {
        // The workbook is closed through the deleter before its partial file is deleted.
        bok.reset();
        QFile::remove(midlertidig.fileName());
        return feilmelding(fil, QString::fromUtf8(lxw_strerror(status)));
    }
    // Released from the unique_ptr so that the close status can be read and the deleter does not
    // close it a second time.
    status = workbook_close(bok.release());
    if (status != LXW_NO_ERROR) {
        QFile::remove(midlertidig.fileName());
        return feilmelding(fil, QString::fromUtf8(lxw_strerror(status)));
    }
    // Only a successful close reaches the rename, so the target is replaced only by a complete
    // workbook.
    if (std::rename(midlertidigNavn.constData(), QFile::encodeName(maalInfo.absoluteFilePath()).constData()) != 0) {
        // errno is read at once, before QFile::remove can change it.
        const QString grunn = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(midlertidig.fileName());
        return feilmelding(fil, grunn);
    }
    return {};
}
