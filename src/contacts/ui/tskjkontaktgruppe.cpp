/*
 * Edits one contact group and its members. The group row itself is bound through the base form's
 * dataset to a name field and a description memo. Its memberships live in a separate
 * RedigerbarModell, shown in a Rutenett and read by lesMedlemmer for the current group id. Adding
 * a member goes through the person lookup and writes GruppeId and KontaktId. Removing one asks
 * first and then moves the row to the recycle bin with the user's full name; after either change
 * the navigator is asked to refresh. oppdaterKnapper keeps the buttons and the count label in step
 * with the read-only state, the current id and the row count.
 */
#include "tskjkontaktgruppe.h"

#include "contacts/gruppemedlemskap.h"

#include "shell/flytttilsoppel.h"
#include "shell/oppslagtjeneste.h"
#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/feltbinding.h"
#include "shell/ui/rutenett.h"

#include "foundation/postverdi.h"
#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/tdmdata.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int JaNei = 4;

}

// The group row keeps the name in Tekst and the description in Merknad, plus whatever columns
// Soppel::soppelKolonner adds for the recycle bin.
Datasettbeskrivelse TskjKontaktGruppe::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("Tekst"), QStringLiteral("Gruppenavn")},
                                     {QStringLiteral("Merknad"), QStringLiteral("Beskrivelse")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Grupper"), kolonner);
}

namespace {

// The members grid: the fields it writes besides its editable columns.
const QString Medlemstabell = QStringLiteral("d_KontaktGruppe");

// GruppeId and KontaktId are written with each new membership in nyttMedlem, but they are not
// columns the grid shows; apneKontakt still reads KontaktId from the row.
QList<Datasettkolonne> medlemsfelter()
{
    return {QStringLiteral("GruppeId"), QStringLiteral("KontaktId")};
}

// Kontakt is column 0, the one apneKontakt answers to; Merknad is the column the existing comment
// in apneKontakt says is edited in place.
QList<RedigerbarKolonne> medlemskolonner()
{
    return {{QStringLiteral("Kontakt"), QStringLiteral("Kontakt"), false},
            {QStringLiteral("Merknad"), QStringLiteral("Merknad"), true}};
}

}

// Built from the same table, fields, columns and deletion mode that the constructor hands the
// members model, so the description matches what the grid edits.
Datasettbeskrivelse TskjKontaktGruppe::medlemsdatasett()
{
    return RedigerbarModell::datasettbeskrivelse(Medlemstabell, medlemsfelter(), medlemskolonner(),
                                                 RedigerbarModell::Sletting::TilSoppel);
}

TskjKontaktGruppe::TskjKontaktGruppe(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    // The dataset has to be created first, since the connect below and the bindings take it from
    // sql().
    lagDatasett(datasettbeskrivelse());
    // The shared group lists follow every saved change of the group.
    connect(sql(), &Datasett::tilstandEndret, this, [this](Datasett::Tilstand t) {
        // Only a change into the Bla state refreshes the two shared lookups; every other state
        // change is ignored.
        if (t == Datasett::Tilstand::Bla) {
            this->kontekst().data().oppdaterOppslag(QStringLiteral("sqlLkUpGrupper"));
            this->kontekst().data().oppdaterOppslag(QStringLiteral("sqlLkKontaktGruppe"));
        }
    });

    auto *skjema = new QFormLayout;
    m_navn = new QLineEdit(this);
    m_navn->setObjectName(QStringLiteral("dtxtNavn"));
    m_beskrivelse = new QPlainTextEdit(this);
    m_beskrivelse->setObjectName(QStringLiteral("dmemBeskrivelse"));
    m_beskrivelse->setMaximumHeight(90);
    skjema->addRow(QStringLiteral("Gruppenavn"), m_navn);
    skjema->addRow(QStringLiteral("Beskrivelse"), m_beskrivelse);
    innhold()->addLayout(skjema);
    binding().bindTekst(m_navn, QStringLiteral("Tekst"));
    binding().bindMemo(m_beskrivelse, QStringLiteral("Merknad"));
    // Leaving the name field shows the matching list only while the group row is being edited; in
    // browse mode nothing happens.
    connect(m_navn, &QLineEdit::editingFinished, this, [this] {
        if (sql()->redigeres())
            visTilhorendeVelger();
    });

    auto *knapper = new QHBoxLayout;
    m_nyttMedlem = new QPushButton(QStringLiteral("Nytt gruppemedlem"), this);
    m_nyttMedlem->setObjectName(QStringLiteral("btnNyttMedlem"));
    m_slettMedlem = new QPushButton(QStringLiteral("Slett gruppemedlem"), this);
    m_slettMedlem->setObjectName(QStringLiteral("btnSlettMedlem"));
    knapper->addWidget(m_nyttMedlem);
    knapper->addWidget(m_slettMedlem);
    knapper->addStretch(1);
    innhold()->addLayout(knapper);
    leggTilEndringsknapp(m_nyttMedlem);
    leggTilEndringsknapp(m_slettMedlem);
    connect(m_nyttMedlem, &QPushButton::clicked, this, &TskjKontaktGruppe::nyttMedlem);
    connect(m_slettMedlem, &QPushButton::clicked, this, &TskjKontaktGruppe::slettMedlem);

    // The members model shares the form's connection and moves deleted rows to the recycle bin
    // instead of removing them; sporDatasett hands its dataset to the base form as well.
    m_medlemmer = new RedigerbarModell(kontekst.forbindelse(), Medlemstabell, medlemsfelter(), medlemskolonner(),
                                       RedigerbarModell::Sletting::TilSoppel, this);
    sporDatasett(&m_medlemmer->datasett());
    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("dbgMedlemmer"));
    m_rutenett->setModel(m_medlemmer);
    m_rutenett->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Any key press starts editing too, so typing in an editable cell edits it directly.
    m_rutenett->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(QStringLiteral("ingen medlemmer i valgt gruppe"));
    m_rutenett->setColumnWidth(0, 260);
    m_rutenett->setToolTip(QStringLiteral("Dobbeltklikk på et medlem for å åpne kontakten"));
    innhold()->addWidget(m_rutenett, 1);
    connect(m_rutenett, &QAbstractItemView::doubleClicked, this, &TskjKontaktGruppe::apneKontakt);
    m_antall = new QLabel(this);
    m_antall->setObjectName(QStringLiteral("lblAntall"));
    innhold()->addWidget(m_antall);
    // Every reread resets the model, which recounts the members and enables the delete button only
    // when there are rows.
    connect(m_medlemmer, &QAbstractItemModel::modelReset, this, &TskjKontaktGruppe::oppdaterKnapper);

    settTittel(QStringLiteral("Gruppeinformasjon"));
}

// The member SQL depends on the session's access rules, so it is built again on each read for the
// current group id.
void TskjKontaktGruppe::lesMedlemmer()
{
    m_medlemmer->settSql(Gruppemedlemskap::medlemmerSql(kontekst().tilgang()),
                         Gruppemedlemskap::medlemmerParametre(gjeldendeId()));
    m_medlemmer->les();
}

void TskjKontaktGruppe::lesData(Oppdatering hva)
{
    // Every kind of refresh is treated the same way.
    Q_UNUSED(hva);
    // A membership being edited is not read over.
    if (!m_medlemmer->datasett().redigeres())
        lesMedlemmer();
}

void TskjKontaktGruppe::visData()
{
    const QString gruppe = PostVerdi::tekst(sql()->verdi(QStringLiteral("Tekst")));
    // An unsaved group (id 0 or less) gets the plain title; a saved group named Styret gets
    // "Gruppeinformasjon for Styret".
    settTittel(gjeldendeId() > 0 ? QStringLiteral("Gruppeinformasjon for ") + gruppe : QStringLiteral("Gruppeinformasjon"));
    oppdaterKnapper();
}

void TskjKontaktGruppe::skrivebeskyttEkstra(bool kanRedigere)
{
    // The read-only state reaches the members grid too, and then the buttons are checked again.
    m_medlemmer->settSkrivebeskyttet(!kanRedigere);
    oppdaterKnapper();
}

void TskjKontaktGruppe::oppdaterKnapper()
{
    // For a saved group with no members on a writable form, Nytt is enabled, Slett is disabled and
    // the label reads "Antall medlemmer: 0".
    const bool kan = !skrivebeskyttet() && gjeldendeId() > 0;
    m_nyttMedlem->setEnabled(kan);
    m_slettMedlem->setEnabled(kan && m_medlemmer->rowCount() > 0);
    m_antall->setText(QStringLiteral("Antall medlemmer: ") + QString::number(m_medlemmer->rowCount()));
}

void TskjKontaktGruppe::nyttMedlem()
{
    // The guard repeats the button's enabled rule because nyttMedlem is public and can run without
    // the button.
    const int gruppe = gjeldendeId();
    if (skrivebeskyttet() || gruppe <= 0)
        return;
    // Only a picked id above 0 adds a row; otherwise the grid simply gets focus back.
    const OppslagResultat valgt = kontekst().oppslag().VisOppslag({}, OppslagModus::Person);
    if (valgt.id() > 0) {
        const int rad = m_medlemmer->leggTil({{QStringLiteral("GruppeId"), gruppe}, {QStringLiteral("KontaktId"), valgt.id()}});
        // leggTil returns a negative row on failure, with the reason in feil(); on success the new
        // row becomes current.
        if (rad < 0) {
            meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til gruppemedlem.\n") + m_medlemmer->feil());
        } else {
            m_rutenett->setCurrentIndex(m_medlemmer->index(rad, 0));
            // The list's member count follows.
            kontekst().navigator().OppdaterData();
        }
    }
    // Focus returns to the grid whether or not a member was added.
    m_rutenett->setFocus(Qt::OtherFocusReason);
}

void TskjKontaktGruppe::slettMedlem()
{
    // The current row is -1 when no row is current, and it is also checked against rowCount below.
    const int rad = m_rutenett->currentIndex().row();
    // Nothing is removed on a read-only form, for an unsaved group, or while a membership row is
    // being edited.
    if (skrivebeskyttet() || gjeldendeId() <= 0 || m_medlemmer->datasett().redigeres() || rad < 0
        || rad >= m_medlemmer->rowCount())
        return;
    const QString medlem = PostVerdi::tekst(m_medlemmer->verdi(rad, QStringLiteral("Kontakt")));
    const QString gruppe = PostVerdi::tekst(sql()->verdi(QStringLiteral("Tekst")));
    // Only an answer equal to SvarJa goes on; any other answer leaves the member in place.
    if (VisMelding(QStringLiteral("Vil du fjerne ") + medlem + QStringLiteral(" fra denne gruppen?"),
                   QStringLiteral("Fjerne fra gruppe"), JaNei, QStringLiteral("IDNo"))
        != SvarJa)
        return;
    // The user's full name and a text naming the group go with the row into the recycle bin.
    const QString slettetAv = kontekst().bruker().FulltNavn;
    // If the move fails, the buttons and the lists are left as they are.
    if (!m_medlemmer->flyttTilSoppel(rad, medlem, QStringLiteral("Medlem i gruppen ") + gruppe, slettetAv))
        return;
    oppdaterKnapper();
    kontekst().navigator().OppdaterData();
}

void TskjKontaktGruppe::apneKontakt(const QModelIndex &indeks)
{
    // The member's name opens the contact; the remark is edited in place.
    if (!indeks.isValid() || indeks.column() != 0)
        return;
    // The member's KontaktId opens the contact form; for id 42 the call is "SKO:Id=42".
    const int kontakt = PostVerdi::heltall(m_medlemmer->verdi(indeks.row(), QStringLiteral("KontaktId")));
    if (kontakt > 0)
        kontekst().navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(kontakt), VisValg::hopp());
}
