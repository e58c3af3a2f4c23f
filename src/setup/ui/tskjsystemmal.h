#pragma once

#include "shell/ui/tskjskjemabase.h"

#include "documents/dokument.h"

class QLineEdit;
class QTextEdit;

// A system template ("SSM", heading "Systemtekstmaler - " + name), shown
// read-only with its merge fields between brackets on the field colour.
// "SSM:Id=0" stands for several selected templates: the name and the text
// are disabled on sky-blue paper. Nothing here is ever written.
class TskjSystemmal : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjSystemmal"); }
    static Datasettbeskrivelse datasettbeskrivelse();
    static inline const QString FlereTekst = QStringLiteral("<mer enn 1 mal er valgt>");

    explicit TskjSystemmal(SkjermKontekst &kontekst, QWidget *parent = nullptr);
    ~TskjSystemmal() override;

    QLineEdit *navnefelt() const { return m_navn; }
    QTextEdit *visning() const { return m_visning; }
    const Dokument &dokument() const { return m_dokument; }

protected:
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    QLineEdit *m_navn = nullptr;
    QTextEdit *m_visning = nullptr;
    Dokument m_dokument;
};
