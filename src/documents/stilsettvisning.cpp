/*
 * Fills a document with a sample paragraph for each style: headings, normal text, lead, two lists,
 * prompt, merge and input fields, and a two-row table. Each paragraph carries only its style name,
 * and the style collection applies the looks at the end. Skriver writes through one cursor: the
 * first paragraph takes the cleared document's empty block, and each later one opens a new block.
 * The table goes in at the cursor after the last paragraph.
 */
#include "stilsettvisning.h"

#include "foundation/avsnittsstil.h"
#include "foundation/stilsamling.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace Stilsettvisning {

namespace {

// The format holds only the style name; brukPa later gives it its look.
QTextBlockFormat stil(const QString &navn)
{
    QTextBlockFormat f;
    f.setProperty(Avsnittsstil::StilnavnEgenskap, navn);
    return f;
}

class Skriver
{
public:
    explicit Skriver(QTextDocument &d) : m(&d) {}

    void avsnitt(const QString &navn, const QString &tekst)
    {
        // A cleared document already has one empty block. The first paragraph uses it so that no
        // empty paragraph stays above the sample.
        if (!m_forste)
            m.insertBlock(stil(navn), QTextCharFormat());
        else
            m.setBlockFormat(stil(navn));
        m_forste = false;
        // An empty character format keeps the text free of formatting of its own, so only the
        // style decides its look.
        m.insertText(tekst, QTextCharFormat());
    }
    void tom() { avsnitt(QStringLiteral("vtNormal"), QString()); }
    void liste(const QString &navn, QTextListFormat::Style type, const QStringList &punkter)
    {
        QTextList *liste = nullptr;
        for (const QString &p : punkter) {
            avsnitt(navn, p);
            // The first point turns its own block into a new list, and each later point is added
            // to it. For example, two points give one list of two items, numbered 1 and 2 with
            // ListDecimal.
            if (!liste) {
                QTextListFormat lf;
                lf.setStyle(type);
                liste = m.createList(lf);
            } else {
                liste->add(m.block());
            }
        }
    }

    // Public so that fyll can insert the table where the paragraphs end.
    QTextCursor m;

private:
    bool m_forste = true;
};

}

void fyll(QTextDocument &dokument, const Stilsamling &stiler)
{
    dokument.clear();
    Skriver s(dokument);
    const QString eksempel = QStringLiteral("Dette er et eksempel på ");
    s.avsnitt(QStringLiteral("vtOverskrift1"), eksempel + QStringLiteral("Overskrift 1"));
    s.avsnitt(QStringLiteral("vtOverskrift2"), eksempel + QStringLiteral("Overskrift 2"));
    s.avsnitt(QStringLiteral("vtOverskrift3"), eksempel + QStringLiteral("Overskrift 3"));
    s.tom();
    s.avsnitt(QStringLiteral("vtNormal"),
              eksempel + QStringLiteral("Normal Tekst. Du kan her se hvordan stilen påvirker skrifttype, "
                                        "skriftstørrelse, farger og lignende."));
    s.tom();
    s.avsnitt(QStringLiteral("vtIngress"), eksempel + QStringLiteral("Ingress"));
    s.tom();
    s.liste(QStringLiteral("vtPunktliste"), QTextListFormat::ListDisc,
            {eksempel + QStringLiteral("Punktliste"), QStringLiteral("Punktliste")});
    s.tom();
    s.liste(QStringLiteral("vtNummerliste"), QTextListFormat::ListDecimal,
            {eksempel + QStringLiteral("Nummerliste"), QStringLiteral("Nummerliste")});
    s.tom();
    s.avsnitt(QStringLiteral("vtLedetekst"), eksempel + QStringLiteral("Ledetekst"));
    s.tom();
    s.avsnitt(QStringLiteral("vtFlettefelt"), QStringLiteral("Flettefelt (felt som flettes automatisk med data fra databasen)"));
    s.avsnitt(QStringLiteral("vtSkrivefelt"),
              QStringLiteral("Skrivefelt (felt som brukere selv skal skrive inn informasjonen i)"));
    s.tom();

    QTextTableFormat tf;
    // The widths are given in twips and converted to pixels by Avsnittsstil::piksler. The three
    // columns get 6175, 1164 and 1108.
    tf.setWidth(QTextLength(QTextLength::FixedLength, Avsnittsstil::piksler(8448)));
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, Avsnittsstil::piksler(6175)),
                                  QTextLength(QTextLength::FixedLength, Avsnittsstil::piksler(1164)),
                                  QTextLength(QTextLength::FixedLength, Avsnittsstil::piksler(1108))});
    tf.setBorder(Avsnittsstil::piksler(10));
    tf.setCellSpacing(0);
    // Collapsed borders with no cell spacing draw neighbouring cell edges as a single line.
    tf.setBorderCollapse(true);
    QTextTable *tabell = s.m.insertTable(2, 3, tf);
    auto celle = [&](int rad, int kolonne, const QString &navn, const QString &tekst, Qt::Alignment justering) {
        // Each new cell holds one empty block, and its first cursor position formats that block.
        QTextCursor c = tabell->cellAt(rad, kolonne).firstCursorPosition();
        QTextBlockFormat f = stil(navn);
        f.setAlignment(justering);
        c.setBlockFormat(f);
        c.insertText(tekst, QTextCharFormat());
    };
    celle(0, 0, QStringLiteral("vtCelleTittel"), QStringLiteral("Celle (Tittel)"), Qt::AlignLeft);
    celle(0, 1, QStringLiteral("vtCelleTittel"), QStringLiteral("Ja"), Qt::AlignHCenter);
    celle(0, 2, QStringLiteral("vtCelleTittel"), QStringLiteral("Nei"), Qt::AlignHCenter);
    celle(1, 0, QStringLiteral("vtCelleLedetekst"), QStringLiteral("Celle (Ledetekst)"), Qt::AlignLeft);
    // The answer cells of the second row stay empty.
    celle(1, 1, QStringLiteral("vtNormal"), QString(), Qt::AlignLeft);
    celle(1, 2, QStringLiteral("vtNormal"), QString(), Qt::AlignLeft);
    // The styles are applied last, once every paragraph and cell carries its style name.
    stiler.brukPa(dokument);
}

}
