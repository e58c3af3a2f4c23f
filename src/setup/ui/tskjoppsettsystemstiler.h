#pragma once

#include "shell/ui/tskjskjemabase.h"

#include "foundation/stilsamling.h"

class QLabel;
class QLineEdit;
class QTextBrowser;

// The style-set form ("SST", "Oppsett av stilsett"): the set's name and a
// sample document formatted with the set alone. Only the name is edited:
// the set's sheet is shown, never written. A sheet the program cannot read
// is kept as it is; the form says so and shows the program's own styles.
class TskjOppsettSystemstiler : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettSystemstiler"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjOppsettSystemstiler(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QLineEdit *navnefelt() const { return m_navn; }
    QTextBrowser *forhandsvisning() const { return m_visning; }
    // Why the set's own styles are not shown; hidden when they are.
    QLabel *merknad() const { return m_merknad; }
    // The form's own collection, loaded from the set shown.
    const Stilsamling &stiler() const { return m_stiler; }

protected:
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    QLineEdit *m_navn = nullptr;
    QLabel *m_merknad = nullptr;
    QTextBrowser *m_visning = nullptr;
    Stilsamling m_stiler;
};
