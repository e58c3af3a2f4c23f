#pragma once

#include <QSyntaxHighlighter>

class Stavekontroll;

// Underlines the misspelt words of a document with a red wave, as the
// spelling check finds them. The editor attaches it to its document; the
// stored text is not touched (the marks are layout only).
class Stavemarkering : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    Stavemarkering(QTextDocument *dokument, Stavekontroll &kontroll);

protected:
    void highlightBlock(const QString &tekst) override;

private:
    Stavekontroll &m_kontroll;
};
