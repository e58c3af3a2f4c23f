/*
 * Runs the participant screen as a tab widget of pages built in the constructor. leggTilFane
 * inserts each page in the order of Rekkefolge and records it in m_sidewidgets under its
 * DeltakerSide. Other classes' pages come in through leggTilSide as a Sidetillegg that carries a
 * load callback and a rights callback. On a refresh, lesData reads the person behind the row and
 * visData shows the name, the date, which tabs are visible and the buttons' state, while lastSide
 * loads a page's own data only when that page is shown. Rights reach the grids and the added pages
 * through skrivebeskyttEkstra, and oppdaterKnapper recomputes the add and delete buttons after
 * each load or change.
 */
#include "tskjdeltaker.h"

#include "avtaleside.h"
#include "fraverside.h"
#include "personaloversiktpanel.h"
#include "radside.h"
#include "turnusside.h"

#include "participants/bakgrunnstabell.h"
#include "participants/beregntimer.h"
#include "participants/deltakeransvarlige.h"
#include "participants/deltakerhendelser.h"
#include "participants/deltakerperson.h"
#include "participants/deltakertittel.h"
#include "participants/diagnosetabell.h"
#include "participants/fravermeldingmodell.h"
#include "participants/personaloversikt.h"
#include "participants/turnusmodell.h"

#include "shell/flytttilsoppel.h"
#include "shell/oppslagtjeneste.h"
#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/feltbinding.h"
#include "shell/ui/rutenett.h"

#include "access/tbrukerinfo.h"
#include "foundation/dateformats.h"
#include "foundation/datasett.h"
#include "foundation/datorutiner.h"
#include "foundation/knappesett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sporring.h"
#include "foundation/sqlrutiner.h"
#include "foundation/sqlvalue.h"
#include "foundation/tdmdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Passed to VisMelding as the buttons of both delete confirmations and of the access removal; each
// answer is compared with SvarJa.
constexpr int JaNei = 4;

// The order of the pages; a page added later takes its place among them.
const QList<DeltakerSide> Rekkefolge {DeltakerSide::Informasjon, DeltakerSide::Loggforing,
                                      DeltakerSide::Tiltaksordning, DeltakerSide::Turnus,
                                      DeltakerSide::Fraversforing, DeltakerSide::Bakgrunn,
                                      DeltakerSide::Diagnose, DeltakerSide::Evaluering,
                                      DeltakerSide::Hendelseslogg};

// The labels of the read-only Personalia rows; each is also the key that lesPerson fills and
// personalia() reads.
const QStringList Personaliafelter {QStringLiteral("Etternavn"),   QStringLiteral("Fornavn"),
                                    QStringLiteral("Født"),        QStringLiteral("Personnr."),
                                    QStringLiteral("Tlf, privat"), QStringLiteral("Tlf, arbeid"),
                                    QStringLiteral("Mobil"),       QStringLiteral("Epost"),
                                    QStringLiteral("Adresse"),     QStringLiteral("Poststed")};

// The pages' hours computation: BeregnTimer on the session's connection.
std::function<bool(int, Beregningsmodus, const QDate &, const QDate &, QString *)> beregnTimer(SkjermKontekst &kontekst)
{
    // Captures the context by reference. The error text is copied into feil only on failure and
    // only when feil is non-null; the result is r.ok.
    return [&kontekst](int deltakerId, Beregningsmodus modus, const QDate &fra, const QDate &til, QString *feil) {
        const BeregnTimerResultat r = BeregnTimer(kontekst.db(), deltakerId, modus, fra, til);
        if (!r.ok && feil)
            *feil = r.feil;
        return r.ok;
    };
}

QString ingenKobling()
{
    return QStringLiteral("< ingen kobling til kontakt funnet på valgt person >");
}

}

Datasettbeskrivelse TskjDeltaker::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("KontaktId"), QStringLiteral("Kontakt")},
                                     {QStringLiteral("Aktiv"), QStringLiteral("Aktiv")},
                                     {QStringLiteral("EierId"), QStringLiteral("Eier")},
                                     {QStringLiteral("Dato"), QStringLiteral("Søkerdato")},
                                     {QStringLiteral("AnsattNr"), QStringLiteral("Ansattnr.")}};
    // Soppel's own columns are appended after these five.
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Deltaker"), kolonner);
}

TskjDeltaker::TskjDeltaker(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    // The dataset must exist before lagInformasjon runs, because that method binds fields to it
    // and connects to sql()'s radVist.
    lagDatasett(datasettbeskrivelse());

    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcDeltaker"));
    innhold()->addWidget(m_sider, 1);

    // Informasjon is added first; leggTilFane places each later page relative to the pages already
    // present.
    leggTilFane(DeltakerSide::Informasjon, lagInformasjon());

    // The agreements, shown only with the Tiltak right.
    auto *avtaler = new AvtaleSide(kontekst, this);
    leggTilSide({DeltakerSide::Tiltaksordning, avtaler,
                 [avtaler](int id) { avtaler->visDeltaker(id); },
                 [avtaler](const Radrettigheter &r) { avtaler->settRettigheter(r); }});
    // A changed agreement rereads the whole screen, since the overview shows the active agreement.
    connect(avtaler, &AvtaleSide::endret, this, [this] { Oppdater(Oppdatering::LesIgjen); });

    // The shift plans, always shown.
    auto *turnus = new TurnusSide(kontekst, this);
    sporDatasett(&turnus->tildelinger().datasett());
    leggTilEndringsknapp(turnus->nyKnapp(), Knapperett::LeggTil);
    leggTilEndringsknapp(turnus->slettKnapp(), Knapperett::Slette);
    leggTilEndringsknapp(turnus->beregnKnapp(), Knapperett::Endre);
    turnus->settTimeberegner(beregnTimer(kontekst));
    leggTilSide({DeltakerSide::Turnus, turnus,
                 [this, turnus](int id) {
                     turnus->settIdag(idag());
                     turnus->visDeltaker(id, deltakerNavn());
                 },
                 [turnus](const Radrettigheter &r) { turnus->settRettigheter(r); }});

    // The absence notices, shown only with the Fraver right.
    auto *fravar = new FraverSide(kontekst, this);
    fravar->settTimeberegner(beregnTimer(kontekst));
    sporDatasett(&fravar->meldinger().datasett());
    leggTilEndringsknapp(fravar->nyKnapp(), Knapperett::LeggTil);
    leggTilEndringsknapp(fravar->slettKnapp(), Knapperett::Slette);
    leggTilSide({DeltakerSide::Fraversforing, fravar,
                 [this, fravar](int id) {
                     fravar->settIdag(idag());
                     fravar->visDeltaker(id, kontaktId(), deltakerNavn());
                 },
                 [fravar](const Radrettigheter &r) { fravar->settRettigheter(r); }});

    // Bakgrunn and Diagnose are plain Radside pages; lastSide loads their models, and the slots
    // below handle their buttons.
    m_bakgrunnModell = Bakgrunnstabell::lagModell(kontekst.forbindelse(), this);
    sporDatasett(&m_bakgrunnModell->datasett());
    m_bakgrunn = new Radside(m_bakgrunnModell, QStringLiteral("Ny bakgrunn/utdannelse"),
                             QStringLiteral("Slett bakgrunn/utdannelse"),
                             QStringLiteral("ingen føringer på bakgrunn eller utdannelse funnet"),
                             QStringLiteral("Bakgrunn"), this);
    leggTilEndringsknapp(m_bakgrunn->nyKnapp(), Knapperett::LeggTil);
    leggTilEndringsknapp(m_bakgrunn->slettKnapp(), Knapperett::Slette);
    connect(m_bakgrunn, &Radside::nyKlikket, this, &TskjDeltaker::nyBakgrunn);
    connect(m_bakgrunn, &Radside::slettKlikket, this, &TskjDeltaker::slettBakgrunn);
    leggTilFane(DeltakerSide::Bakgrunn, m_bakgrunn);

    m_diagnoseModell = Diagnosetabell::lagModell(kontekst.forbindelse(), this);
    sporDatasett(&m_diagnoseModell->datasett());
    m_diagnoser = new Radside(m_diagnoseModell, QStringLiteral("Ny tilpasning/diagnose"),
                              QStringLiteral("Slett tilpasning/diagnose"),
                              QStringLiteral("ingen føringer på tilpasninger eller diagnoser funnet"),
                              QStringLiteral("Diagnose"), this);
    leggTilEndringsknapp(m_diagnoser->nyKnapp(), Knapperett::LeggTil);
    leggTilEndringsknapp(m_diagnoser->slettKnapp(), Knapperett::Slette);
    connect(m_diagnoser, &Radside::nyKlikket, this, &TskjDeltaker::nyDiagnose);
    connect(m_diagnoser, &Radside::slettKlikket, this, &TskjDeltaker::slettDiagnose);
    leggTilFane(DeltakerSide::Diagnose, m_diagnoser);

    leggTilFane(DeltakerSide::Hendelseslogg, lagHendelseslogg());

    registrerSider(m_sider);
    // The base loads a page the first time it is shown after a refresh;
    // shown again, it is read again, since other screens change what it shows.
    connect(m_sider, &QTabWidget::currentChanged, this, [this](int indeks) {
        // lastSide(sider, side) records the index it loaded. The currentChanged that follows for
        // that same index is skipped once, so the page is not read twice.
        if (m_nettoLastet == indeks) {
            m_nettoLastet = -1;
            return;
        }
        m_nettoLastet = -1;
        // Switching tabs first asks for pending edits to be saved; when lagreVentende returns
        // false, the new page is left unloaded.
        if (indeks < 0 || !this->kontekst().lagreVentende())
            return;
        // A widget that is not registered falls back to Informasjon.
        lastSide(DeltakerSide(m_sidewidgets.key(m_sider->widget(indeks), int(DeltakerSide::Informasjon))));
    });

    settTittel(QStringLiteral("Personalinformasjon"));
    visBokmerkeknapp();
}

QWidget *TskjDeltaker::lagInformasjon()
{
    auto *side = new QWidget(this);
    auto *layout = new QHBoxLayout(side);

    auto *venstre = new QVBoxLayout;
    auto *personalia = new QGroupBox(QStringLiteral("Personalia"), side);
    auto *skjema = new QFormLayout(personalia);
    m_navnefelt = new QLabel(personalia);
    m_navnefelt->setObjectName(QStringLiteral("dlblNavn"));
    skjema->addRow(QStringLiteral("Navn"), m_navnefelt);
    for (const QString &felt : Personaliafelter) {
        auto *verdi = new QLabel(personalia);
        verdi->setTextInteractionFlags(Qt::TextSelectableByMouse);
        skjema->addRow(felt, verdi);
        m_personalia.insert(felt, verdi);
    }
    m_ansattNr = new QLineEdit(personalia);
    m_ansattNr->setObjectName(QStringLiteral("dtxtAnsattNr"));
    binding().bindTekst(m_ansattNr, QStringLiteral("AnsattNr"));
    skjema->addRow(QStringLiteral("Ansattnr."), m_ansattNr);
    m_dato = new QLineEdit(personalia);
    m_dato->setObjectName(QStringLiteral("dtxtDato"));
    m_dato->setPlaceholderText(QStringLiteral("dd.mm.åååå"));
    // Søkerdato is not bound: datoEndret parses it, and visDato redraws it each time the dataset
    // shows a row.
    connect(m_dato, &QLineEdit::editingFinished, this, &TskjDeltaker::datoEndret);
    connect(sql(), &Datasett::radVist, this, &TskjDeltaker::visDato);
    skjema->addRow(QStringLiteral("Søkerdato"), m_dato);
    m_aktiv = new QCheckBox(QStringLiteral("Aktiv"), personalia);
    m_aktiv->setObjectName(QStringLiteral("dchkAktiv"));
    binding().bindAvkryss(m_aktiv, QStringLiteral("Aktiv"));
    // The box is stored at once, not left as a pending edit.
    connect(m_aktiv, &QCheckBox::clicked, this, [this] {
        // Only an edit in progress is saved; a click with no edit under way writes nothing here.
        if (!sql()->redigeres())
            return;
        // On failure the database's message is shown and the pending edit is cancelled.
        if (!LagreOgLogg(*sql(), true)) {
            meldingstjeneste().visFeil(sql()->feilmelding());
            sql()->avbryt();
            return;
        }
        // "vis kun aktive" decides whether the list still holds the participant.
        this->kontekst().navigator().OppdaterData();
    });
    skjema->addRow(QString(), m_aktiv);
    m_redigerKontakt = new QPushButton(QStringLiteral("Rediger kontaktinformasjon"), personalia);
    m_redigerKontakt->setObjectName(QStringLiteral("btnRedigerKontakt"));
    // Navigation, not a change: the write right does not lock it.
    m_redigerKontakt->setProperty("alltidAktiv", true);
    connect(m_redigerKontakt, &QPushButton::clicked, this, &TskjDeltaker::redigerKontakt);
    skjema->addRow(QString(), m_redigerKontakt);
    venstre->addWidget(personalia);

    auto *tilgang = new QGroupBox(QStringLiteral("Følgende har tilgang"), side);
    auto *tilgangLayout = new QVBoxLayout(tilgang);
    auto *knapper = new QHBoxLayout;
    m_nyAnsvarlig = new QPushButton(QStringLiteral("Ny"), tilgang);
    m_nyAnsvarlig->setObjectName(QStringLiteral("btnNyAnsvarlig"));
    m_slettAnsvarlig = new QPushButton(QStringLiteral("Slett"), tilgang);
    m_slettAnsvarlig->setObjectName(QStringLiteral("btnSlettAnsvarlig"));
    knapper->addWidget(m_nyAnsvarlig);
    knapper->addWidget(m_slettAnsvarlig);
    knapper->addStretch(1);
    tilgangLayout->addLayout(knapper);
    leggTilEndringsknapp(m_nyAnsvarlig, Knapperett::LeggTil);
    leggTilEndringsknapp(m_slettAnsvarlig, Knapperett::Slette);
    connect(m_nyAnsvarlig, &QPushButton::clicked, this, &TskjDeltaker::nyAnsvarlig);
    connect(m_slettAnsvarlig, &QPushButton::clicked, this, &TskjDeltaker::slettAnsvarlig);
    m_ansvarlige = new Sporring(QStringLiteral("sqlAnsvarlig"), kontekst().forbindelse(), this);
    m_ansvarligListe = new Rutenett(tilgang);
    m_ansvarligListe->setObjectName(QStringLiteral("dbgAnsvarlig"));
    m_ansvarligListe->setModel(m_ansvarlige);
    m_ansvarligListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ansvarligListe->settTomTekst(QStringLiteral("intet personale har tilgang til valgt ansatt"));
    // Clicking a name makes it the current row, which can enable Slett.
    connect(m_ansvarligListe, &QAbstractItemView::clicked, this, &TskjDeltaker::oppdaterKnapper);
    // This runs on each reload, so the hiding covers whatever columns the query returns.
    connect(m_ansvarlige, &QAbstractItemModel::modelReset, this, [this] {
        // Only the name is shown.
        for (int k = 0; k < m_ansvarlige->columnCount(); ++k)
            m_ansvarligListe->setColumnHidden(k, m_ansvarlige->headerData(k, Qt::Horizontal).toString()
                                                     != QLatin1String("Ansattnavn"));
    });
    tilgangLayout->addWidget(m_ansvarligListe, 1);
    venstre->addWidget(tilgang, 1);
    layout->addLayout(venstre, 1);

    m_oversikt = new Personaloversiktpanel(side);
    // Names in the overview that carry a contact Id open that contact's screen.
    connect(m_oversikt, &Personaloversiktpanel::apneKontakt, this, &TskjDeltaker::apneKontakt);
    layout->addWidget(m_oversikt, 1);
    return side;
}

QWidget *TskjDeltaker::lagHendelseslogg()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    m_hendelser = new Sporring(QStringLiteral("sqlHendelser"), kontekst().forbindelse(), this);
    auto *rutenett = new Rutenett(side);
    rutenett->setObjectName(QStringLiteral("dbgHendelser"));
    rutenett->setModel(m_hendelser);
    rutenett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rutenett->settTomTekst(QStringLiteral("ingen hendelser funnet"));
    layout->addWidget(rutenett);
    return side;
}

void TskjDeltaker::leggTilFane(DeltakerSide side, QWidget *widget)
{
    // Counts the pages already present that come before `side` in Rekkefolge. Example: with
    // Informasjon, Tiltaksordning, Turnus and Fraversforing present, Bakgrunn goes in at index 4;
    // a Loggforing page added afterwards goes in at index 1 and shifts the rest right.
    int indeks = 0;
    for (DeltakerSide s : Rekkefolge) {
        if (s == side)
            break;
        if (m_sidewidgets.contains(int(s)))
            ++indeks;
    }
    m_sidewidgets.insert(int(side), widget);
    m_sider->insertTab(indeks, widget, DeltakerSider::tekst(side));
}

void TskjDeltaker::leggTilSide(const Sidetillegg &tillegg)
{
    // A null widget, or a side that already has a page, is ignored, so the first page added for a
    // side stays.
    if (!tillegg.widget || m_sidewidgets.contains(int(tillegg.side)))
        return;
    m_tillegg.append(tillegg);
    leggTilFane(tillegg.side, tillegg.widget);
    // Visibility is recomputed at once, so a page the access does not allow is hidden as soon as
    // it is added.
    visSider();
}

bool TskjDeltaker::sideVises(DeltakerSide side) const
{
    QWidget *w = m_sidewidgets.value(int(side));
    // Returns false both for a page never added and for a hidden tab.
    return w && m_sider->isTabVisible(m_sider->indexOf(w));
}

QString TskjDeltaker::personalia(const QString &felt) const
{
    // Navn and Søkerdato come from their own widgets; other names come from the Personalia rows,
    // and an unknown name gives empty text.
    if (felt == QLatin1String("Navn"))
        return m_navnefelt->text();
    if (felt == QLatin1String("Søkerdato"))
        return m_dato->text();
    const QLabel *l = m_personalia.value(felt);
    return l ? l->text() : QString();
}

void TskjDeltaker::visSider()
{
    for (auto it = m_sidewidgets.cbegin(); it != m_sidewidgets.cend(); ++it)
        m_sider->setTabVisible(m_sider->indexOf(it.value()), DeltakerSider::tillatt(DeltakerSide(it.key()), tilgang()));
}

void TskjDeltaker::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    SkrivLogg(QStringLiteral("Deltaker.OppdaterChange"), 3);
    SkrivLogg(QStringLiteral("Deltaker.OppdaterChange: Før DisableControls"), 3);
    lesPerson();
    SkrivLogg(QStringLiteral("Deltaker.OppdaterChange: Før EnableControls"), 3);
    SkrivLogg(QStringLiteral("Deltaker.OppdaterChange: Etter EnableControls"), 3);
    // deltakerEndret fires only when the row's participant differs from the one shown last, not on
    // every reread.
    if (deltakerId() != m_visteDeltaker) {
        m_visteDeltaker = deltakerId();
        emit deltakerEndret(m_visteDeltaker);
    }
}

void TskjDeltaker::lesPerson()
{
    // Without a participant the contact Id is 0, and that 0 is handed to Deltakerperson::les as it
    // is.
    m_kontaktId = deltakerId() > 0 ? sql()->verdi(QStringLiteral("KontaktId")).toInt() : 0;
    m_fornavn.clear();
    m_etternavn.clear();
    m_navn.clear();
    // Cleared first so that an empty or failed read leaves nothing from the previous participant.
    m_fodt = QDate();
    QHash<QString, QString> verdier;
    QString feil;
    const std::optional<Deltakerperson> p = Deltakerperson::les(kontekst().db(), m_kontaktId, &feil);
    m_personFeil = !feil.isEmpty();
    // A failed query is not "no link": the user sees the database's message.
    if (m_personFeil)
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lest kontaktinformasjonen til personen.\n") + feil);
    // With no person and no error, every field and m_navn stay empty, and visData then shows the
    // no-link text.
    if (p) {
        m_etternavn = p->etternavn;
        m_fornavn = p->fornavn;
        m_navn = p->navn();
        m_fodt = p->fodt;
        verdier.insert(QStringLiteral("Etternavn"), m_etternavn);
        verdier.insert(QStringLiteral("Fornavn"), m_fornavn);
        verdier.insert(QStringLiteral("Født"), m_fodt.isValid() ? m_fodt.toString(Datoformat::Kort) : QString());
        verdier.insert(QStringLiteral("Personnr."), p->personNr);
        verdier.insert(QStringLiteral("Tlf, privat"), p->tlfPriv);
        verdier.insert(QStringLiteral("Tlf, arbeid"), p->tlfArb);
        verdier.insert(QStringLiteral("Mobil"), p->mobil);
        verdier.insert(QStringLiteral("Epost"), p->epost);
        verdier.insert(QStringLiteral("Adresse"), p->adresse);
        // The postcode alone is shown unless the register finds it or reports it as unknown; in
        // those cases the register's text replaces it.
        QString poststed = p->postNr;
        if (!p->postNr.isEmpty()) {
            const PoststedTreff treff = FinnPoststed(kontekst().data().postregister(), p->postNr);
            if (treff.utfall == PoststedTreff::Utfall::Funnet || treff.utfall == PoststedTreff::Utfall::UkjentKode)
                poststed = treff.tekst;
        }
        verdier.insert(QStringLiteral("Poststed"), poststed);
    }
    for (auto it = m_personalia.cbegin(); it != m_personalia.cend(); ++it)
        it.value()->setText(verdier.value(it.key()));
}

void TskjDeltaker::visData()
{
    if (deltakerId() <= 0) {
        settTittel(QStringLiteral("Personalinformasjon"));
        m_navnefelt->clear();
    } else {
        settTittel(DeltakerTittel::tekst(m_fornavn, m_etternavn, m_fodt, idag()));
        // An empty name is shown as "no link" only when the read did not fail; after a failure the
        // field stays empty, since the error has already been shown.
        m_navnefelt->setText(m_navn.isEmpty() && !m_personFeil ? ingenKobling() : m_navn);
    }
    visDato();
    visSider();
    oppdaterKnapper();
}

void TskjDeltaker::visDato()
{
    const QDate d = sql()->harRad() ? SqlValue::toDate(sql()->verdi(QStringLiteral("Dato"))) : QDate();
    m_dato->setText(d.isValid() ? d.toString(Datoformat::Kort) : QString());
    // Without a row the field is disabled, because datoEndret would have nothing to write to.
    m_dato->setEnabled(sql()->harRad());
}

void TskjDeltaker::datoEndret()
{
    if (!sql()->harRad() || m_dato->isReadOnly())
        return;
    const QString tekst = m_dato->text().trimmed();
    const QDate gammel = SqlValue::toDate(sql()->verdi(QStringLiteral("Dato")));
    QDate ny;
    // Empty text clears the date, which is stored as null. Other text must parse with today as its
    // reference; if it does not, the message is shown and the stored date is put back.
    if (!tekst.isEmpty()) {
        ny = TilDato(tekst, idag());
        if (!ny.isValid()) {
            meldingstjeneste().visFeil(QStringLiteral("\"") + tekst + QStringLiteral("\" er ikke en gyldig dato."));
            visDato();
            return;
        }
    }
    // Writing only on a change keeps an unchanged date from starting an edit of the row.
    if (ny != gammel)
        sql()->settVerdi(QStringLiteral("Dato"), ny.isValid() ? QVariant(ny) : QVariant());
    visDato();
}

void TskjDeltaker::lastSide(QTabWidget *sider, int side)
{
    // Recorded so that the currentChanged handler skips its own reload of this index.
    m_nettoLastet = side;
    lastSide(DeltakerSide(m_sidewidgets.key(sider->widget(side), int(DeltakerSide::Informasjon))));
}

void TskjDeltaker::lastSide(DeltakerSide side)
{
    SkrivLogg(QStringLiteral("ByttFlipp"), 3);
    switch (side) {
    case DeltakerSide::Informasjon:
        lesAnsvarlige();
        lesOversikt();
        break;
    case DeltakerSide::Bakgrunn:
        m_bakgrunnModell->les(deltakerId());
        break;
    case DeltakerSide::Diagnose:
        m_diagnoseModell->les(deltakerId());
        break;
    case DeltakerSide::Hendelseslogg:
        m_hendelser->settSql(DeltakerHendelser::sql(), DeltakerHendelser::parametre(deltakerId()));
        AktiverSQL(*m_hendelser);
        break;
    default:
        // Pages added through leggTilSide load through their own callback.
        for (const Sidetillegg &t : std::as_const(m_tillegg)) {
            if (t.side == side && t.visDeltaker)
                t.visDeltaker(deltakerId());
        }
        break;
    }
    oppdaterKnapper();
}

void TskjDeltaker::lesAnsvarlige()
{
    m_ansvarlige->settSql(DeltakerAnsvarlige::listeSql(), DeltakerAnsvarlige::listeParametre(deltakerId()));
    AktiverSQL(*m_ansvarlige);
    // Clearing the current index disables Slett until a name is clicked again.
    m_ansvarligListe->setCurrentIndex({});
    m_ansvarligListe->clearSelection();
}

void TskjDeltaker::lesOversikt()
{
    Personaloversikt o;
    // Without a participant, the default overview clears the panel.
    if (deltakerId() > 0)
        Personaloversikt::les(kontekst().db(), deltakerId(), idag(), &o);
    m_oversikt->vis(o);
}

void TskjDeltaker::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // The permissions come from rettigheter(), not from the kanRedigere flag.
    m_bakgrunnModell->settRettigheter(rettigheter());
    m_diagnoseModell->settRettigheter(rettigheter());
    for (const Sidetillegg &t : std::as_const(m_tillegg)) {
        if (t.settRettigheter)
            t.settRettigheter(rettigheter());
    }
    oppdaterKnapper();
}

void TskjDeltaker::oppdaterKnapper()
{
    // Adding needs a participant and the LeggTil right. Deleting also needs something to delete: a
    // chosen name, or at least one row in the grid.
    const bool har = deltakerId() > 0;
    const bool ny = rettigheter().leggTil && har;
    const bool slett = rettigheter().slette && har;
    m_nyAnsvarlig->setEnabled(ny);
    m_slettAnsvarlig->setEnabled(slett && m_ansvarligListe->currentIndex().isValid());
    m_bakgrunn->nyKnapp()->setEnabled(ny);
    m_bakgrunn->slettKnapp()->setEnabled(slett && m_bakgrunnModell->rowCount() > 0);
    m_diagnoser->nyKnapp()->setEnabled(ny);
    m_diagnoser->slettKnapp()->setEnabled(slett && m_diagnoseModell->rowCount() > 0);
    // Only the contact link decides this button's state, not the write rights.
    m_redigerKontakt->setEnabled(m_kontaktId > 0);
}

void TskjDeltaker::nyAnsvarlig()
{
    // The rights and the participant are checked again here, so a call made while the button is
    // disabled does nothing.
    if (!rettigheter().leggTil || deltakerId() <= 0)
        return;
    // The lookup may return several staff members; all the chosen Ids are given access in one
    // call.
    const OppslagResultat valgt = kontekst().oppslag().VisOppslag({}, OppslagModus::PersonalMedBruker, {}, true);
    if (!valgt.valgt())
        return;
    QString feil;
    // A negative result means failure; the list is reread either way, so it shows what was
    // actually stored.
    if (DeltakerAnsvarlige::leggTil(kontekst().db(), deltakerId(), valgt.ider, &feil) < 0)
        meldingstjeneste().visFeil(QStringLiteral("Får ikke gitt tilgang.\n") + feil);
    lesAnsvarlige();
    oppdaterKnapper();
}

void TskjDeltaker::slettAnsvarlig()
{
    const QModelIndex valgt = m_ansvarligListe->currentIndex();
    if (!rettigheter().slette || !valgt.isValid())
        return;
    // The row's Id is taken before the question, while the current index still points at the
    // chosen name.
    const int radId = m_ansvarlige->verdi(valgt.row(), QStringLiteral("Id")).toInt();
    if (VisMelding(QStringLiteral("Er du sikker på at du vil fjerne den ansattes tilgang?"),
                   QStringLiteral("Fjerne tilgang"), JaNei, QStringLiteral("IDNo"))
        != SvarJa)
        return;
    QString feil;
    if (!DeltakerAnsvarlige::fjern(kontekst().db(), radId, &feil))
        meldingstjeneste().visFeil(QStringLiteral("Får ikke fjernet tilgangen.\n") + feil);
    lesAnsvarlige();
    oppdaterKnapper();
}

void TskjDeltaker::nyBakgrunn()
{
    if (!rettigheter().leggTil || deltakerId() <= 0)
        return;
    const int rad = m_bakgrunnModell->leggTil();
    if (rad < 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til bakgrunn/utdannelse.\n") + m_bakgrunnModell->feil());
        return;
    }
    m_bakgrunn->velgRad(rad);
    m_bakgrunn->rutenett()->setFocus(Qt::OtherFocusReason);
    oppdaterKnapper();
}

void TskjDeltaker::slettBakgrunn()
{
    if (!rettigheter().slette || m_bakgrunnModell->rowCount() == 0)
        return;
    // With no focused row, the first row is the one deleted.
    const int rad = qMax(0, m_bakgrunn->valgtRad());
    const QString beskrivelse = m_bakgrunnModell->verdi(rad, QStringLiteral("Beskrivelse")).toString();
    if (VisMelding(QStringLiteral("Vil du slette valgte bakgrunn/utdannelse?"), QStringLiteral("Slette ") + beskrivelse,
                   JaNei, QStringLiteral("IDNo"))
        != SvarJa)
        return;
    const QString av = kontekst().bruker().FulltNavn;
    // When the move to trash is refused, the focus and the buttons stay as they were.
    if (!m_bakgrunnModell->flyttTilSoppel(rad, beskrivelse, QStringLiteral("Bakgrunn/Utdannelse på ") + m_navn, av))
        return;
    // Deleting the last of three rows (row 2) moves the focus to row 1; deleting the only row asks
    // for -1, which velgRad ignores.
    m_bakgrunn->velgRad(qMin(rad, m_bakgrunnModell->rowCount() - 1));
    oppdaterKnapper();
}

void TskjDeltaker::nyDiagnose()
{
    if (!rettigheter().leggTil || deltakerId() <= 0)
        return;
    // A new diagnosis starts out linked to the participant's contact, with its type not set and
    // not permanent.
    const int rad = m_diagnoseModell->leggTil({{QStringLiteral("KontaktId"), m_kontaktId},
                                                {QStringLiteral("Type"), Diagnosetabell::ikkeSatt()},
                                                {QStringLiteral("Varig"), false}});
    if (rad < 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til tilpasning/diagnose.\n") + m_diagnoseModell->feil());
        return;
    }
    m_diagnoser->velgRad(rad);
    m_diagnoser->rutenett()->setFocus(Qt::OtherFocusReason);
    oppdaterKnapper();
}

void TskjDeltaker::slettDiagnose()
{
    if (!rettigheter().slette || m_diagnoseModell->rowCount() == 0)
        return;
    const int rad = qMax(0, m_diagnoser->valgtRad());
    if (VisMelding(QStringLiteral("Vil du slette valgt tilpasning?"), QStringLiteral("Slette tilpasning"), JaNei,
                   QStringLiteral("IDNo"))
        != SvarJa)
        return;
    const QString beskrivelse = m_diagnoseModell->verdi(rad, QStringLiteral("Beskrivelse")).toString();
    const QString av = kontekst().bruker().FulltNavn;
    if (!m_diagnoseModell->flyttTilSoppel(rad, beskrivelse, QStringLiteral("Tilpassing på ") + m_navn, av))
        return;
    // The grid stays where it was: on the row that took the deleted one's place.
    m_diagnoser->velgRad(qMin(rad, m_diagnoseModell->rowCount() - 1));
    oppdaterKnapper();
}

void TskjDeltaker::redigerKontakt()
{
    apneKontakt(m_kontaktId);
}

void TskjDeltaker::apneKontakt(int kontaktId)
{
    // Id 0, meaning no linked contact, opens nothing; a positive Id opens the contact form by its
    // key, for example SKO:Id=42.
    if (kontaktId > 0)
        kontekst().navigator().VisSkjema(QStringLiteral("SKO:Id=%1").arg(kontaktId), VisValg::hopp());
}
