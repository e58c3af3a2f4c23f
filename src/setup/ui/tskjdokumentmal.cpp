/*
 * Builds the document-template form: a dataset over the templates table, the name, data source and
 * active fields bound to its columns, and the template editor below them. visData sets the heading
 * and shows the data source. It reloads the editor only when the row is not being edited, or when
 * a different row is shown; m_vistId holds the last row given to the editor. The write right
 * reaches the editor through skrivebeskyttEkstra.
 */
#include "tskjdokumentmal.h"

#include "malredigering.h"
#include "malskjemafelt.h"

#include "shell/ui/feltbinding.h"

#include "documents/malregister.h"
#include "foundation/datasett.h"
#include "foundation/postverdi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

Datasettbeskrivelse TskjDokumentmal::datasettbeskrivelse()
{
    // Innhold gets an empty caption, unlike the three fields shown above; it is read into the
    // dataset for the editor.
    return Datasettbeskrivelse(Malregister::Dokumentmaler, {{QStringLiteral("Navn"), QStringLiteral("Navn")},
                                                            {QStringLiteral("FletteDataId"), QStringLiteral("Flettedata")},
                                                            {QStringLiteral("Aktiv"), QStringLiteral("Aktiv")},
                                                            {QStringLiteral("Innhold"), QString()}});
}

TskjDokumentmal::TskjDokumentmal(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());
    auto *felt = new QFormLayout;
    m_navn = new QLineEdit(this);
    m_navn->setObjectName(QStringLiteral("dtxtNavn"));
    felt->addRow(QStringLiteral("Navn"), m_navn);
    m_flettedata = new QComboBox(this);
    m_flettedata->setObjectName(QStringLiteral("dlcboFletteData"));
    felt->addRow(QStringLiteral("Flettedata"), m_flettedata);
    m_aktiv = new QCheckBox(QStringLiteral("Aktiv"), this);
    m_aktiv->setObjectName(QStringLiteral("dchkAktiv"));
    felt->addRow(QString(), m_aktiv);
    innhold()->addLayout(felt);
    binding().bindTekst(m_navn, QStringLiteral("Navn"));
    binding().bindAvkryss(m_aktiv, QStringLiteral("Aktiv"));

    m_redigering = new Malredigering(kontekst, navn(), this);
    // The editor is bound to the same dataset before the data-source combo is wired below, since
    // bindFlettedata is given the editor.
    m_redigering->bind(sql());
    innhold()->addWidget(m_redigering, 1);

    Malskjemafelt::bindNavn(*this, *m_navn, [this] { visTilhorendeVelger(); });
    Malskjemafelt::bindFlettedata(*m_flettedata, *sql(), kontekst.db(), *m_redigering);
    settTittel(QStringLiteral("Dokumentmal"));
}

void TskjDokumentmal::visData()
{
    // The name is trimmed; for example, a name of "Brev  " gives the heading "Dokumentmal - Brev".
    settTittel(QStringLiteral("Dokumentmal - ") + PostVerdi::tekst(sql()->verdi(QStringLiteral("Navn"))).trimmed());
    Malskjemafelt::visFlettedata(*m_flettedata, *sql());
    // A pending edit stays as the user left it; a row read anew opens protected.
    if (!sql()->redigeres() || gjeldendeId() != m_vistId) {
        // Example: row 5 is shown, then row 7 is read while an edit is pending. The ids differ, so
        // the editor reloads for row 7 and m_vistId becomes 7.
        m_vistId = gjeldendeId();
        m_redigering->Oppdater();
    }
}

void TskjDokumentmal::skrivebeskyttEkstra(bool kanRedigere)
{
    // The editor takes the right directly; none of the form's own widgets are changed here.
    m_redigering->settKanRedigere(kanRedigere);
}
