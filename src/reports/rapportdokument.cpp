/*
 * Builds a printable report from a layout and result rows. It has a title band, then one table of
 * the chosen columns with optional group headers and count/sum rows. A total row and a footer with
 * the print date and page numbers close it. lag drives it all: celletekst formats each value, and
 * Gruppe tracks counts and sums per group and in total. When a usable header template is given,
 * the finished report is merged into it as content and the template document is returned instead.
 * That template borrows the report's footer when it has none.
 */
#include "rapportdokument.h"

#include "documents/forhandsvisningsfletting.h"
#include "documents/tekstobjekt.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

namespace Rapportdokument {

namespace {

QDate isoDato(const QString &tekst)
{
    // Accepts a bare ISO date, or one followed by a midnight time such as " 00:00:00.000"; any
    // other time leaves the text unconverted.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})([ T]00:00(:00)?(\\.0+)?)?$"));
    const QRegularExpressionMatch m = iso.match(tekst);
    return m.hasMatch() ? QDate::fromString(m.captured(1), Qt::ISODate) : QDate();
}

bool erTall(const QVariant &v, double *tall)
{
    bool ok = false;
    // Converts through the string, so empty or non-numeric text (including a null value) is not
    // summed.
    const double d = v.toString().toDouble(&ok);
    if (ok && tall)
        *tall = d;
    return ok;
}

QString sumtekst(double sum)
{
    // Whole sums print without decimals: 12.0 gives "12" and 12.5 gives "12.50".
    return QString::number(sum, 'f', sum == qint64(sum) ? 0 : 2);
}

struct Gruppe
{
    int antall = 0;
    // One sum per shown column, indexed like kolonner.
    QList<double> summer;
};

}

void registrerSkrifter()
{
    // The substitution is added only once; later calls return here.
    if (QFont::substitutes(QStringLiteral("Arial")).contains(QStringLiteral("Liberation Sans")))
        return;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QString celletekst(const QVariant &verdi)
{
    // Null or invalid values give an empty cell.
    if (verdi.isNull() || !verdi.isValid())
        return {};
    switch (verdi.typeId()) {
    case QMetaType::QDate:
        return verdi.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime t = verdi.toDateTime();
        // A date-time at midnight is shown as a date only.
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd.MM.yyyy"))
                                       : t.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    case QMetaType::Bool:
        return verdi.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nei");
    default:
        break;
    }
    const QString tekst = verdi.toString();
    // Text holding an ISO date is reformatted to dd.MM.yyyy as well.
    const QDate d = isoDato(tekst);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : tekst;
}

Dokument lag(const Rapportoppsett &o, const Rapportrader &rader, const Dokument *topptekstmal,
             const Flettegrunnlag &grunnlag, const QDate &utskriftsdato)
{
    registrerSkrifter();
    Dokument rapport;
    rapport.sideoppsett().liggende = o.liggende;
    rapport.sideoppsett().margVenstre = 850;
    rapport.sideoppsett().margHoyre = 850;
    rapport.sideoppsett().margBunn = 1000;

    QFont skrift(o.skrift);
    skrift.setPointSize(o.skriftStorrelse);
    QTextDocument &tekst = rapport.tekst();
    tekst.setDefaultFont(skrift);
    QTextCursor c(&tekst);

    // Title band.
    QTextCharFormat tittel;
    tittel.setFontPointSize(o.skriftStorrelse + 5);
    tittel.setFontWeight(QFont::Bold);
    QTextCharFormat vanlig;
    vanlig.setFontPointSize(o.skriftStorrelse);
    QTextCharFormat fet = vanlig;
    fet.setFontWeight(QFont::Bold);
    c.insertText(o.tittel, tittel);
    if (!o.skjulUtvalg && !o.utvalgstekst.isEmpty()) {
        c.insertBlock();
        c.insertText(o.utvalgstekst, vanlig);
    }
    c.insertBlock();

    // The columns shown: those of the layout, or every result column.
    QList<Rapportkolonne> kolonner = o.kolonner;
    // Without layout columns, every result column is shown with its own title and width.
    if (kolonner.isEmpty())
        for (int k = 0; k < rader.kolonner.size(); ++k)
            kolonner.append({rader.kolonner.at(k), rader.tittel(k), rader.bredder.value(k)});
    QList<int> kilde;
    for (const Rapportkolonne &k : kolonner)
        kilde.append(rader.kolonne(k.felt));
    const int gruppekolonne = o.gruppefelt.isEmpty() ? -1 : rader.kolonne(o.gruppefelt);

    QTextTableFormat tf;
    tf.setHeaderRowCount(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Relative widths; a column without one takes the average of the others.
    double fast = 0;
    int medBredde = 0;
    for (const Rapportkolonne &k : kolonner)
        if (k.bredde > 0) {
            fast += k.bredde;
            ++medBredde;
        }
    // Example: widths 100 and 300 plus one without give snitt 200 and samlet 600, so the columns
    // get 16.7 %, 50 % and 33.3 %. With no widths at all, snitt is 1 and the columns are equal.
    const double snitt = medBredde > 0 ? fast / medBredde : 1.0;
    double samlet = 0;
    for (const Rapportkolonne &k : kolonner)
        samlet += k.bredde > 0 ? k.bredde : snitt;
    QList<QTextLength> bredder;
    for (const Rapportkolonne &k : kolonner)
        bredder.append(QTextLength(QTextLength::PercentageLength, 100.0 * (k.bredde > 0 ? k.bredde : snitt) / samlet));
    tf.setColumnWidthConstraints(bredder);

    // At least one table column, so a layout with no columns still gets a table.
    const int antallKol = qMax(1, int(kolonner.size()));
    QTextTable *tabell = c.insertTable(1, antallKol, tf);
    const auto skriv = [&](int rad, int kol, const QString &t, const QTextCharFormat &f, bool hoyre) {
        QTextTableCell celle = tabell->cellAt(rad, kol);
        QTextCursor cc = celle.firstCursorPosition();
        // Alignment is set on the cell's first block before the text goes in.
        QTextBlockFormat bf = cc.blockFormat();
        bf.setAlignment(hoyre ? Qt::AlignRight : Qt::AlignLeft);
        cc.setBlockFormat(bf);
        cc.insertText(t, f);
    };
    const auto nyRad = [&]() {
        tabell->appendRows(1);
        return tabell->rows() - 1;
    };
    QTextCharFormat hode = fet;
    hode.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    for (int k = 0; k < kolonner.size(); ++k)
        skriv(0, k, kolonner.at(k).tittel, hode, kolonner.at(k).hoyre);

    // Sized to kolonner so summer.at(k) is valid for each shown column.
    const auto tomGruppe = [&] { return Gruppe{0, QList<double>(kolonner.size(), 0.0)}; };
    const auto bunnrad = [&](const Gruppe &g, const QString &tekstForan) {
        const int r = nyRad();
        // Column 0 carries the label and count, and sums start at column 1, so a sum on the first
        // column is never printed.
        skriv(r, 0, tekstForan + QString::number(g.antall), fet, false);
        for (int k = 1; k < kolonner.size(); ++k)
            if (kolonner.at(k).sum)
                skriv(r, k, sumtekst(g.summer.at(k)), fet, true);
    };

    Gruppe total = tomGruppe();
    Gruppe gruppe = tomGruppe();
    QString gjeldende;
    bool forste = true;
    for (const QVariantList &rad : rader.rader) {
        if (gruppekolonne >= 0) {
            const QString verdi = celletekst(rad.value(gruppekolonne));
            // A group breaks whenever the formatted group value changes. Unsorted rows therefore
            // show the same value as several groups. The header row spans all columns.
            if (forste || verdi != gjeldende) {
                if (!forste)
                    bunnrad(gruppe, o.antallTekst);
                gruppe = tomGruppe();
                gjeldende = verdi;
                const int r = nyRad();
                tabell->mergeCells(r, 0, 1, antallKol);
                skriv(r, 0, verdi, fet, false);
            }
        }
        forste = false;
        const int r = nyRad();
        for (int k = 0; k < kolonner.size(); ++k) {
            const QVariant v = kilde.at(k) >= 0 ? rad.value(kilde.at(k)) : QVariant();
            skriv(r, k, celletekst(v), vanlig, kolonner.at(k).hoyre);
            double tall = 0;
            if (kolonner.at(k).sum && erTall(v, &tall)) {
                gruppe.summer[k] += tall;
                total.summer[k] += tall;
            }
        }
        ++gruppe.antall;
        ++total.antall;
    }
    // The last group is closed only if there was at least one row.
    if (gruppekolonne >= 0 && !forste)
        bunnrad(gruppe, o.antallTekst);
    // Summary band.
    bunnrad(total, QStringLiteral("Totalt: "));

    // Page footer.
    QTextCursor b(&rapport.bunntekst());
    rapport.bunntekst().setDefaultFont(skrift);
    QTextCharFormat liten = vanlig;
    // The footer is one point smaller than the body, but at least 6.
    liten.setFontPointSize(qMax(6, o.skriftStorrelse - 1));
    if (!o.skjulProgramInfo)
        b.insertText(QStringLiteral("Vekra Tiltak    "), liten);
    b.insertText(QStringLiteral("Utskriftsdato  ") + utskriftsdato.toString(QStringLiteral("dd.MM.yyyy"))
                     + QStringLiteral("    Side "),
                 liten);
    Tekstobjekt::settInn(b, Tekstobjekt::Art::Sidenummer);
    b.insertText(QStringLiteral(" av "), liten);
    Tekstobjekt::settInn(b, Tekstobjekt::Art::Sideantall);

    // The plain report is returned when the template is missing, unreadable or empty, or when the
    // merge placed no content.
    if (!topptekstmal || !topptekstmal->lesbar() || topptekstmal->tekst().isEmpty())
        return rapport;
    Dokument side(*topptekstmal);
    Flettegrunnlag g = grunnlag;
    g.innhold = &rapport;
    const Forhandsvisningsfletting::Resultat r = Forhandsvisningsfletting::flett(side, g);
    if (!r.innholdSatt)
        return rapport;
    side.sideoppsett().liggende = o.liggende;
    // A template without a footer takes a copy of the report's footer, page fields included, in
    // the report's font.
    if (side.bunntekst().isEmpty()) {
        side.bunntekst().setDefaultFont(skrift);
        side.bunntekst().setHtml(QString());
        QTextCursor sb(&side.bunntekst());
        sb.insertFragment(QTextDocumentFragment(&rapport.bunntekst()));
    }
    return side;
}

}
