/*
 * Edits one own text template. The name and active flag are bound straight to the dataset. The
 * scheme and data-source choices are filled once, on the first read, and then set from the record
 * each time it is shown. The system-template label is looked up by SystemMalId on each show. The
 * template editor is refreshed only when the record is not being edited or another record is
 * shown, so an edit in progress is not reloaded.
 */
#include "tskjtekstmal.h"

#include "malredigering.h"
#include "malskjemafelt.h"

#include "shell/ui/feltbinding.h"

#include "documents/malregister.h"
#include "documents/tekstmalfilter.h"
#include "foundation/datasett.h"
#include "foundation/postverdi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

Datasettbeskrivelse TskjTekstmal::datasettbeskrivelse()
{
    return Datasettbeskrivelse(Malregister::Tekstmaler, {{QStringLiteral("Navn"), QStringLiteral("Navn")},
                                                         {QStringLiteral("OrdningId"), QStringLiteral("Tiltak")},
                                                         {QStringLiteral("FletteDataId"), QStringLiteral("Flettedata")},
                                                         {QStringLiteral("Aktiv"), QStringLiteral("Aktiv tekstmal")},
                                                         {QStringLiteral("SystemMalId"), QString()},
                                                         {QStringLiteral("Innhold"), QString()}});
}

TskjTekstmal::TskjTekstmal(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());
    auto *felt = new QFormLayout;
    m_navn = new QLineEdit(this);
    m_navn->setObjectName(QStringLiteral("dtxtNavn"));
    felt->addRow(QStringLiteral("Navn"), m_navn);
    m_ordning = new QComboBox(this);
    m_ordning->setObjectName(QStringLiteral("dlcboTiltak"));
    felt->addRow(QStringLiteral("Tiltak"), m_ordning);
    m_flettedata = new QComboBox(this);
    m_flettedata->setObjectName(QStringLiteral("dlcboFletteData"));
    felt->addRow(QStringLiteral("Flettedata"), m_flettedata);
    m_aktiv = new QCheckBox(QStringLiteral("Aktiv tekstmal"), this);
    m_aktiv->setObjectName(QStringLiteral("dchkAktiv"));
    felt->addRow(QString(), m_aktiv);
    m_systemmal = new QLabel(this);
    m_systemmal->setObjectName(QStringLiteral("lblSysMalNavn"));
    felt->addRow(QStringLiteral("Systemmal"), m_systemmal);
    innhold()->addLayout(felt);
    binding().bindTekst(m_navn, QStringLiteral("Navn"));
    binding().bindAvkryss(m_aktiv, QStringLiteral("Aktiv"));

    m_redigering = new Malredigering(kontekst, navn(), this);
    m_redigering->bind(sql());
    innhold()->addWidget(m_redigering, 1);

    // The callback handed to Malskjemafelt shows the list this form belongs to; when it runs is
    // decided by Malskjemafelt.
    Malskjemafelt::bindNavn(*this, *m_navn, [this] { visTilhorendeVelger(); });
    settTittel(QStringLiteral("Egen tekstmal"));
}

void TskjTekstmal::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The choice lists are filled only once per form, on the first read; later reads leave them as
    // they are, whatever hva says.
    if (m_valgFylt)
        return;
    m_valgFylt = true;
    Malskjemafelt::bindValg(*m_ordning, Tekstmalfilter::malensOrdninger(kontekst().db()), *sql(),
                            QStringLiteral("OrdningId"));
    Malskjemafelt::bindFlettedata(*m_flettedata, *sql(), kontekst().db(), *m_redigering);
}

void TskjTekstmal::visData()
{
    settTittel(QStringLiteral("Egen tekstmal - ") + PostVerdi::tekst(sql()->verdi(QStringLiteral("Navn"))).trimmed());
    // The scheme and data-source boxes are set from the current record on every show, after
    // lesData has filled them.
    Malskjemafelt::visValg(*m_ordning, *sql(), QStringLiteral("OrdningId"));
    Malskjemafelt::visFlettedata(*m_flettedata, *sql());
    m_systemmal->setText(
        Malregister::systemmalNavn(kontekst().db(), PostVerdi::heltall(sql()->verdi(QStringLiteral("SystemMalId")))));
    // m_vistId starts at -1, so the first show always refreshes the editor. After that, while the
    // same record is being edited, the editor is left as it is.
    if (!sql()->redigeres() || gjeldendeId() != m_vistId) {
        m_vistId = gjeldendeId();
        m_redigering->Oppdater();
    }
}

void TskjTekstmal::skrivebeskyttEkstra(bool kanRedigere)
{
    m_redigering->settKanRedigere(kanRedigere);
}
