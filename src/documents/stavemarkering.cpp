/*
 * A syntax highlighter that asks the spelling check for the errors of each paragraph it paints and
 * underlines them. The check's two signals trigger a repaint of one paragraph or of all.
 */
#include "stavemarkering.h"

#include "stavekontroll.h"

Stavemarkering::Stavemarkering(QTextDocument *dokument, Stavekontroll &kontroll)
    : QSyntaxHighlighter(dokument), m_kontroll(kontroll)
{
    // rehighlightBlock runs highlightBlock again for that paragraph, which asks feil() anew.
    connect(&kontroll, &Stavekontroll::avsnittEndret, this, &Stavemarkering::rehighlightBlock);
    connect(&kontroll, &Stavekontroll::altEndret, this, &Stavemarkering::rehighlight);
}

void Stavemarkering::highlightBlock(const QString &)
{
    const QList<Ordforekomst> feil = m_kontroll.feil(currentBlock());
    for (const Ordforekomst &o : feil) {
        // Only the underline: the word keeps its own look.
        QTextCharFormat f = format(o.start);
        // The format found at the word's start is applied over the word's whole length with the
        // wave added.
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        f.setUnderlineColor(Qt::red);
        setFormat(o.start, o.lengde, f);
    }
}
