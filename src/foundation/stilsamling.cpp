#include "stilsamling.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

const Avsnittsstil *Stilsamling::finn(const QString &navn) const
{
    for (const Avsnittsstil &stil : m_stiler)
        if (stil.navn == navn)
            return &stil;
    return nullptr;
}

QString Stilsamling::stilnavn(const QTextBlock &avsnitt)
{
    return avsnitt.blockFormat().stringProperty(Avsnittsstil::StilnavnEgenskap);
}

void Stilsamling::formater(QTextDocument &dokument, const QTextBlock &avsnitt, const Avsnittsstil &stil) const
{
    QTextCursor markor(&dokument);
    markor.setPosition(avsnitt.position());
    markor.mergeBlockFormat(stil.avsnitt);
    markor.mergeBlockCharFormat(stil.tegn);
    if (avsnitt.length() > 1) {
        markor.setPosition(avsnitt.position() + avsnitt.length() - 1, QTextCursor::KeepAnchor);
        markor.mergeCharFormat(stil.tegn);
    }
}

int Stilsamling::brukPa(QTextDocument &dokument) const
{
    if (m_stiler.isEmpty())
        return 0;
    int antall = 0;
    QTextCursor markor(&dokument);
    markor.beginEditBlock();
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        const QString navn = stilnavn(b);
        if (navn.isEmpty())
            continue;
        if (const Avsnittsstil *stil = finn(navn)) {
            formater(dokument, b, *stil);
            ++antall;
        }
    }
    markor.endEditBlock();
    return antall;
}

void Stilsamling::settStil(QTextDocument &dokument, const QTextBlock &avsnitt, const QString &navn) const
{
    QTextBlockFormat merket;
    merket.setProperty(Avsnittsstil::StilnavnEgenskap, navn);
    QTextCursor markor(&dokument);
    markor.setPosition(avsnitt.position());
    markor.mergeBlockFormat(merket);
    if (const Avsnittsstil *stil = finn(navn))
        formater(dokument, avsnitt, *stil);
}
