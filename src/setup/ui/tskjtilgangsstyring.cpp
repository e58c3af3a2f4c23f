/*
 * Edits an access group. The form's dataset holds the group name and the columns Soppel supplies,
 * and a second, editable model holds the group's access rules, shown in a grid under banded
 * headers. The form tracks the rule model, which is re-read for the current group on each read
 * unless a rule is being edited. The rule model's module and department lists come from two lookup
 * queries. The New and Delete buttons need a writable form with an id above 0, and Delete also
 * needs a rule. They are recomputed on each show, on each change of write state, and whenever rule
 * rows change.
 */
#include "tskjtilgangsstyring.h"

#include "shell/ui/bandhode.h"
#include "shell/ui/feltbinding.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/valgdelegat.h"

#include "shell/flytttilsoppel.h"
#include "shell/redigerbarmodell.h"

#include "setup/tilgangsregeltabell.h"

#include "foundation/postverdi.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlrutiner.h"
#include "foundation/tdmdata.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int JaNei = 4;

}

Datasettbeskrivelse TskjTilgangsstyring::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("GruppeNavn"), QStringLiteral("Navn på tilgangsgruppen")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Gruppe_Tilgang_Grupper"), kolonner);
}

TskjTilgangsstyring::TskjTilgangsstyring(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());

    auto *navnelinje = new QHBoxLayout;
    auto *etikett = new QLabel(QStringLiteral("Navn på tilgangsgruppen"), this);
    m_navn = new QLineEdit(this);
    m_navn->setObjectName(QStringLiteral("dtxtNavn"));
    etikett->setBuddy(m_navn);
    navnelinje->addWidget(etikett);
    navnelinje->addWidget(m_navn, 1);
    innhold()->addLayout(navnelinje);
    binding().bindTekst(m_navn, QStringLiteral("GruppeNavn"));
    // The list shows the new name once the field is left.
    connect(m_navn, &QLineEdit::editingFinished, this, [this] {
        // The list is refreshed only while the record is being edited, so leaving the field with
        // no edit in progress does nothing.
        if (sql()->redigeres())
            visTilhorendeVelger();
    });

    auto *knapper = new QHBoxLayout;
    m_nyTilgang = new QPushButton(QStringLiteral("Ny tilgang"), this);
    m_nyTilgang->setObjectName(QStringLiteral("btnNyTilgang"));
    m_slettTilgang = new QPushButton(QStringLiteral("Slett tilgang"), this);
    m_slettTilgang->setObjectName(QStringLiteral("btnSlettTilgang"));
    knapper->addWidget(m_nyTilgang);
    knapper->addWidget(m_slettTilgang);
    knapper->addStretch(1);
    innhold()->addLayout(knapper);
    leggTilEndringsknapp(m_nyTilgang);
    leggTilEndringsknapp(m_slettTilgang);
    connect(m_nyTilgang, &QPushButton::clicked, this, &TskjTilgangsstyring::nyTilgang);
    connect(m_slettTilgang, &QPushButton::clicked, this, &TskjTilgangsstyring::slettTilgang);

    m_regler = Tilgangsregeltabell::lagModell(kontekst.forbindelse(), this);
    sporDatasett(&m_regler->datasett());
    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("dbgTilgang"));
    auto *hode = new Bandhode(m_rutenett);
    hode->settBand({{QStringLiteral("Modul"), Tilgangsregeltabell::Modul, Tilgangsregeltabell::Eier},
                    {QStringLiteral("Modultilgang"), Tilgangsregeltabell::Vis, Tilgangsregeltabell::Slett},
                    {QStringLiteral("Detaljtilgang (gjelder personalmodul)"), Tilgangsregeltabell::Logg,
                     Tilgangsregeltabell::Fraver}});
    m_rutenett->setHorizontalHeader(hode);
    m_rutenett->setModel(m_regler);
    m_rutenett->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_rutenett->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_rutenett->settTomTekst(QStringLiteral("ingen tilganger funnet"));
    // The last section is not stretched, so the fixed widths set below are kept.
    hode->setStretchLastSection(false);
    m_rutenett->setColumnWidth(Tilgangsregeltabell::Modul, 150);
    m_rutenett->setColumnWidth(Tilgangsregeltabell::Avdeling, 130);
    // After the fixed widths, each check column gets its title's width plus 20. For example, a
    // 40-pixel title gives a 60-pixel column.
    m_rutenett->setColumnWidth(Tilgangsregeltabell::Eier, 60);
    // The check columns as narrow as their titles allow.
    for (int k = Tilgangsregeltabell::Vis; k < Tilgangsregeltabell::AntallKolonner; ++k)
        m_rutenett->setColumnWidth(k, hode->fontMetrics().horizontalAdvance(m_regler->headerData(k, Qt::Horizontal).toString()) + 20);
    // Each delegate gets a function that returns its choices. The module function asks the model
    // on every call, so it sees lists that lesValg loads later.
    const auto delegat = [this](auto hent) { return new Valgdelegat(hent, m_rutenett); };
    m_rutenett->setItemDelegateForColumn(Tilgangsregeltabell::Modul,
                                         delegat([this](const QModelIndex &) { return Tilgangsregeltabell::modulvalg(*m_regler); }));
    m_rutenett->setItemDelegateForColumn(Tilgangsregeltabell::Avdeling, delegat([](const QModelIndex &) {
                                             return Tilgangsregeltabell::avdelingsvalg();
                                         }));
    m_rutenett->setItemDelegateForColumn(Tilgangsregeltabell::Eier, delegat([](const QModelIndex &) {
                                             return Tilgangsregeltabell::eiervalg();
                                         }));
    innhold()->addWidget(m_rutenett, 1);
    connect(m_regler, &QAbstractItemModel::modelReset, this, &TskjTilgangsstyring::oppdaterKnapper);
    connect(m_regler, &QAbstractItemModel::rowsInserted, this, &TskjTilgangsstyring::oppdaterKnapper);
    connect(m_regler, &QAbstractItemModel::rowsRemoved, this, &TskjTilgangsstyring::oppdaterKnapper);

    settTittel(QStringLiteral("Tilgangsinformasjon"));
}

void TskjTilgangsstyring::lesValg()
{
    TdmData *data = &kontekst().data();
    QList<Kolonnevalg> moduler;
    // A lookup is used only if it exists and is already open or opens here. Otherwise the list
    // stays empty, and the model is still given that empty list.
    if (Sporring *skjema = data->oppslag(QStringLiteral("sqlLkUpSkjema")); skjema && (skjema->erApen() || AktiverSQL(*skjema))) {
        for (int rad = 0; rad < skjema->antall(); ++rad)
            moduler.append({PostVerdi::tekst(skjema->verdi(rad, QStringLiteral("Kode"))),
                            PostVerdi::tekst(skjema->verdi(rad, QStringLiteral("Navn")))});
    }
    Tilgangsregeltabell::settModuler(*m_regler, moduler);
    QHash<int, QString> avdelinger;
    if (Sporring *avd = data->oppslag(QStringLiteral("sqlLkAvdeling")); avd && (avd->erApen() || AktiverSQL(*avd))) {
        // Departments are keyed by id, so a duplicate id keeps the last name read.
        for (int rad = 0; rad < avd->antall(); ++rad)
            avdelinger.insert(PostVerdi::heltall(avd->verdi(rad, QStringLiteral("Id"))),
                              PostVerdi::tekst(avd->verdi(rad, QStringLiteral("Navn"))));
    }
    Tilgangsregeltabell::settAvdelingsnavn(*m_regler, avdelinger);
}

void TskjTilgangsstyring::lesData(Oppdatering hva)
{
    // Choices are re-read on a full reload. They are also re-read while the model holds at most
    // one module choice, so an empty list is tried again on the next read.
    if (hva == Oppdatering::LastPaNytt || Tilgangsregeltabell::modulvalg(*m_regler).size() <= 1)
        lesValg();
    // A rule being edited is not read over.
    if (!m_regler->datasett().redigeres())
        m_regler->les(gjeldendeId());
}

void TskjTilgangsstyring::visData()
{
    // An empty group name gives the plain title.
    const QString gruppe = PostVerdi::tekst(sql()->verdi(QStringLiteral("GruppeNavn")));
    settTittel(gruppe.isEmpty() ? QStringLiteral("Tilgangsinformasjon") : QStringLiteral("Tilgangsinformasjon for ") + gruppe);
    oppdaterKnapper();
}

void TskjTilgangsstyring::skrivebeskyttEkstra(bool kanRedigere)
{
    m_regler->settSkrivebeskyttet(!kanRedigere);
    oppdaterKnapper();
}

void TskjTilgangsstyring::oppdaterKnapper()
{
    const bool kan = !skrivebeskyttet() && gjeldendeId() > 0;
    m_nyTilgang->setEnabled(kan);
    m_slettTilgang->setEnabled(kan && m_regler->rowCount() > 0);
}

void TskjTilgangsstyring::nyTilgang()
{
    // Repeats the button rule, so a direct call cannot add a rule to a read-only form or to an id
    // of 0.
    if (skrivebeskyttet() || gjeldendeId() <= 0)
        return;
    const int rad = Tilgangsregeltabell::nyRegel(*m_regler);
    // A negative row means no rule was added. An error is shown only if the model reports one.
    if (rad < 0) {
        if (!m_regler->feil().isEmpty())
            meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til tilgang.\n") + m_regler->feil());
        return;
    }
    // The new rule's module cell becomes current and the grid takes focus, ready for the module
    // choice.
    m_rutenett->setCurrentIndex(m_regler->index(rad, Tilgangsregeltabell::Modul));
    m_rutenett->setFocus(Qt::OtherFocusReason);
}

void TskjTilgangsstyring::slettTilgang()
{
    const int rad = m_rutenett->currentIndex().row();
    // Needs a current row inside the model; for example, with no cell current, row() is -1 and
    // nothing happens.
    if (skrivebeskyttet() || gjeldendeId() <= 0 || rad < 0 || rad >= m_regler->rowCount())
        return;
    const int svar = VisMelding(QStringLiteral("Vil du fjerne tilgang til valgt modul fra tilgangsgruppen?"),
                                QStringLiteral("Fjerne tilgang"), JaNei, QStringLiteral("IDNo"));
    if (svar != SvarJa)
        return;
    // The rule is removed only after a Ja answer; a failed delete shows the model's error.
    if (!m_regler->slett(rad))
        meldingstjeneste().visFeil(QStringLiteral("Får ikke fjernet tilgangen.\n") + m_regler->feil());
}
