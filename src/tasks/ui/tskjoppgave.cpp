/*
 * Runs the task form: one d_Logg row bound through the dataset, with the task's relations read by
 * Oppgaveleser, its note kept by Loggnotat and its attachments kept by Loggvedlegg. lesData loads
 * the task and builds the note logic, visData fills the widgets while m_fyller is set, and
 * oppdaterTilstand decides what may be edited. Each action first passes lagreForHandling, then
 * changes the database through Oppgavebehandling, Oppgavekopiering or Loggvedlegg, and on success
 * lesIgjen rereads the list and the form. The note is saved three seconds after the last change,
 * on losing focus, on hide, and before every load or action.
 */
#include "tskjoppgave.h"

#include "oppgavekopidialog.h"
#include "tskjoppgavevelger.h"

#include "tasks/oppgavekopiering.h"
#include "tasks/oppgaveleser.h"
#include "tasks/oppgaveregler.h"

#include "participants/loggregler.h"

#include "shell/flytttilsoppel.h"
#include "shell/oppslagtjeneste.h"
#include "shell/skjemanavigator.h"
#include "shell/skjermfabrikk.h"
#include "shell/ui/feltbinding.h"

#include "access/tbrukerinfo.h"
#include "documents/feltvisning.h"
#include "documents/ui/dokumentredigering.h"
#include "foundation/datasett.h"
#include "foundation/filapner.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlvalue.h"
#include "foundation/tprog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A due date the task does not have.
const QDate IngenFrist(1900, 1, 1);

QPushButton *statusknapp(const QString &navn, const QString &tekst, QWidget *forelder)
{
    auto *k = new QPushButton(tekst, forelder);
    k->setObjectName(navn);
    // The button is checkable, so it shows the stored state, and its clicked signal passes the
    // state after the click.
    k->setCheckable(true);
    return k;
}

QToolButton *hoppknapp(const QString &navn, const QString &hint, QWidget *forelder)
{
    auto *k = new QToolButton(forelder);
    k->setObjectName(navn);
    k->setText(QStringLiteral("…"));
    k->setToolTip(hint);
    k->setProperty("alltidAktiv", true);
    return k;
}

void fyllValg(QComboBox *boks, const QList<Oppgaveregler::Valg> &valg)
{
    for (const Oppgaveregler::Valg &v : valg)
        boks->addItem(v.tekst, v.verdi);
}

void velgData(QComboBox *boks, int verdi)
{
    // findData gives -1 for a value the box lacks, which leaves the box blank. For example, a
    // Retning of 7 shows nothing.
    boks->setCurrentIndex(boks->findData(verdi));
}

}

// This describes the d_Logg dataset the form edits: the title, direction, kind, due-date and
// history columns, plus the recycle-bin columns from Soppel.
Datasettbeskrivelse TskjOppgave::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("Tittel"), QStringLiteral("Tittel")},
                                     {QStringLiteral("Retning"), QStringLiteral("Retning")},
                                     {QStringLiteral("TypeId"), QStringLiteral("Type")},
                                     {QStringLiteral("DatoFrist"), QStringLiteral("Frist")},
                                     {QStringLiteral("Historikk"), QStringLiteral("Historikk")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Logg"), kolonner);
}

TskjOppgave::TskjOppgave(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    // The dataset must exist before bygg, which binds fields to it.
    lagDatasett(datasettbeskrivelse());
    visBokmerkeknapp();
    bygg();
    // The file choice and the copy choice are kept in m_filvalg and m_kopivalg. The attachment
    // button and kopier() only call these members.
    m_filvalg = [this] {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Vedlegg"), QString(), QStringLiteral("Alle filer (*)"));
    };
    m_kopivalg = [this](const QList<Oppgavemottakere::Mottaker> &brukere) {
        return Oppgavekopidialog::velg(brukere, this);
    };
}

TskjOppgave::~TskjOppgave()
{
    // The editor is pointed back at the empty document before the members are destroyed, so it no
    // longer shows a document held by the note logic.
    m_notat->setDocument(&m_tomtDokument);
}

void TskjOppgave::bygg()
{
    auto *felter = new QGridLayout;
    int rad = 0;
    const auto etikett = [this, felter](const QString &tekst, int r, int k) {
        felter->addWidget(new QLabel(tekst, this), r, k);
    };

    etikett(QStringLiteral("Tittel"), rad, 0);
    m_tittel = new QLineEdit(this);
    m_tittel->setObjectName(QStringLiteral("dtxtTittel"));
    binding().bindTekst(m_tittel, QStringLiteral("Tittel"));
    felter->addWidget(m_tittel, rad, 1, 1, 5);
    // Title edits retitle the form at once. The column name is compared without regard to case.
    connect(sql(), &Datasett::verdiEndret, this, [this](const QString &felt) {
        if (felt.compare(QStringLiteral("Tittel"), Qt::CaseInsensitive) == 0)
            settTittel(Oppgaveregler::overskrift(sql()->verdi(QStringLiteral("Tittel")).toString()));
    });

    ++rad;
    etikett(QStringLiteral("Person"), rad, 0);
    m_person = new QLineEdit(this);
    m_person->setObjectName(QStringLiteral("edtPerson"));
    m_person->setToolTip(QStringLiteral("Enter søker opp personen; Ctrl+Del fjerner den"));
    m_personHopp = hoppknapp(QStringLiteral("btnGaTilPerson"), QStringLiteral("Gå til personen"), this);
    auto *personlinje = new QHBoxLayout;
    personlinje->addWidget(m_person, 1);
    personlinje->addWidget(m_personHopp);
    felter->addLayout(personlinje, rad, 1);
    etikett(QStringLiteral("Firma"), rad, 2);
    m_firma = new QLineEdit(this);
    m_firma->setObjectName(QStringLiteral("edtFirma"));
    m_firma->setToolTip(QStringLiteral("Enter søker opp firmaet; Ctrl+Del fjerner det"));
    m_firmaHopp = hoppknapp(QStringLiteral("btnGaTilFirma"), QStringLiteral("Gå til firmaet"), this);
    auto *firmalinje = new QHBoxLayout;
    firmalinje->addWidget(m_firma, 1);
    firmalinje->addWidget(m_firmaHopp);
    felter->addLayout(firmalinje, rad, 3, 1, 3);

    ++rad;
    etikett(QStringLiteral("Fra"), rad, 0);
    m_fra = new QLineEdit(this);
    m_fra->setObjectName(QStringLiteral("edtFra"));
    m_fra->setProperty("alltidAktiv", true);
    m_fra->setReadOnly(true);
    felter->addWidget(m_fra, rad, 1);
    etikett(QStringLiteral("Til"), rad, 2);
    m_til = new QComboBox(this);
    m_til->setObjectName(QStringLiteral("cmbTilBruker"));
    felter->addWidget(m_til, rad, 3, 1, 3);

    ++rad;
    etikett(QStringLiteral("Retning"), rad, 0);
    m_retning = new QComboBox(this);
    m_retning->setObjectName(QStringLiteral("cmbRetning"));
    fyllValg(m_retning, Oppgaveregler::retninger());
    felter->addWidget(m_retning, rad, 1);
    etikett(QStringLiteral("Type"), rad, 2);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbType"));
    fyllValg(m_type, Oppgaveregler::typer());
    felter->addWidget(m_type, rad, 3);
    etikett(QStringLiteral("Frist"), rad, 4);
    m_frist = new QDateEdit(this);
    m_frist->setObjectName(QStringLiteral("dteFrist"));
    m_frist->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_frist->setCalendarPopup(true);
    // The minimum date with a blank special text is how "no due date" appears. The dateChanged
    // handler stores that date as NULL.
    m_frist->setMinimumDate(IngenFrist);
    m_frist->setSpecialValueText(QStringLiteral(" "));
    felter->addWidget(m_frist, rad, 5);
    felter->setColumnStretch(1, 1);
    felter->setColumnStretch(3, 1);
    innhold()->addLayout(felter);

    auto *knapper = new QHBoxLayout;
    m_lest = statusknapp(QStringLiteral("btnLest"), QStringLiteral("Lest"), this);
    m_viktig = statusknapp(QStringLiteral("btnViktig"), QStringLiteral("Viktig"), this);
    m_utfort = statusknapp(QStringLiteral("btnUtfort"), QStringLiteral("Utført"), this);
    m_kopier = new QPushButton(QStringLiteral("Kopier til..."), this);
    m_kopier->setObjectName(QStringLiteral("btnKopier"));
    for (QPushButton *k : {m_lest, m_viktig, m_utfort, m_kopier})
        knapper->addWidget(k);
    knapper->addStretch(1);
    innhold()->addLayout(knapper);

    m_vedleggslinje = new QWidget(this);
    m_vedleggslinje->setObjectName(QStringLiteral("pnlVedlegg"));
    auto *vedleggslinje = new QHBoxLayout(m_vedleggslinje);
    vedleggslinje->setContentsMargins(0, 0, 0, 0);
    m_vedlegg = new QPushButton(QStringLiteral("Vedlegg"), m_vedleggslinje);
    m_vedlegg->setObjectName(QStringLiteral("btnVedlegg"));
    vedleggslinje->addWidget(m_vedlegg);
    m_vedleggsknapper = new QHBoxLayout;
    vedleggslinje->addLayout(m_vedleggsknapper);
    vedleggslinje->addStretch(1);
    innhold()->addWidget(m_vedleggslinje);

    auto *deler = new QSplitter(Qt::Vertical, this);
    m_bunn = new QStackedWidget(deler);
    m_notat = new Dokumentredigering(m_bunn);
    m_notat->setObjectName(QStringLiteral("edtNotat"));
    // The empty document stands for "no note": notatVises, the autosave trigger and lesData all
    // compare against it.
    m_notat->setDocument(&m_tomtDokument);
    m_notat->installEventFilter(this);
    m_bunn->addWidget(m_notat);
    m_sperret = new QLabel(m_bunn);
    m_sperret->setObjectName(QStringLiteral("lblSperret"));
    m_sperret->setAlignment(Qt::AlignCenter);
    m_sperret->setWordWrap(true);
    QFont fet = m_sperret->font();
    fet.setBold(true);
    m_sperret->setFont(fet);
    m_bunn->addWidget(m_sperret);
    m_historikk = new QPlainTextEdit(deler);
    m_historikk->setObjectName(QStringLiteral("memHistorikk"));
    binding().bindMemo(m_historikk, QStringLiteral("Historikk"));
    deler->addWidget(m_bunn);
    deler->addWidget(m_historikk);
    deler->setStretchFactor(0, 3);
    deler->setStretchFactor(1, 1);
    innhold()->addWidget(deler, 1);

    m_lagring = new QTimer(this);
    m_lagring->setSingleShot(true);
    // The timer is single-shot and restarted by each text change. Typing at 0 s and again at 2 s
    // therefore saves once, at about 5 s.
    m_lagring->setInterval(3000);
    connect(m_lagring, &QTimer::timeout, this, [this] { lagreNotat(); });
    connect(m_notat, &QTextEdit::textChanged, this, [this] {
        // Changes to a read-only editor or to the empty document, such as a document swap, start
        // no save.
        if (!m_notat->isReadOnly() && m_notat->document() != &m_tomtDokument)
            m_lagring->start();
    });

    connect(m_lest, &QPushButton::clicked, this, [this](bool c) { settStatus(Oppgavebehandling::Status::Lest, c); });
    connect(m_viktig, &QPushButton::clicked, this, [this](bool c) { settStatus(Oppgavebehandling::Status::Viktig, c); });
    connect(m_utfort, &QPushButton::clicked, this, [this](bool c) { settStatus(Oppgavebehandling::Status::Utfort, c); });
    connect(m_kopier, &QPushButton::clicked, this, &TskjOppgave::kopier);
    connect(m_vedlegg, &QPushButton::clicked, this, [this] {
        if (m_filvalg)
            leggTilVedlegg(m_filvalg());
    });
    // activated fires only for a user's choice, so visData setting the boxes causes no write.
    connect(m_til, &QComboBox::activated, this, [this](int i) { overlatTil(m_til->itemData(i).toInt()); });
    connect(m_retning, &QComboBox::activated, this,
            [this](int i) { settValg(QStringLiteral("Retning"), m_retning->itemData(i).toInt()); });
    connect(m_type, &QComboBox::activated, this,
            [this](int i) { settValg(QStringLiteral("TypeId"), m_type->itemData(i).toInt()); });
    connect(m_frist, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // dateChanged also fires when visData sets the date, hence the m_fyller check. The minimum
        // date is written as NULL.
        if (!m_fyller && sql()->harRad() && !skrivebeskyttet())
            sql()->settVerdi(QStringLiteral("DatoFrist"), d == IngenFrist ? QVariant() : SqlValue::date(d));
    });
    // Leaving the field or pressing Enter after typing starts a lookup.
    connect(m_person, &QLineEdit::editingFinished, this, &TskjOppgave::velgPerson);
    connect(m_firma, &QLineEdit::editingFinished, this, &TskjOppgave::velgFirma);
    // The event filter catches Ctrl+Del in both fields.
    m_person->installEventFilter(this);
    m_firma->installEventFilter(this);
    connect(m_personHopp, &QToolButton::clicked, this, [this] {
        if (!m_oppgave)
            return;
        // A participant id is used before a contact id.
        if (m_oppgave->deltakerId > 0)
            kontekst().navigator().VisSkjema(QStringLiteral("SDT:Id=") + QString::number(m_oppgave->deltakerId));
        else if (m_oppgave->kontaktId > 0)
            kontekst().navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(m_oppgave->kontaktId));
    });
    connect(m_firmaHopp, &QToolButton::clicked, this, [this] {
        if (m_oppgave && m_oppgave->firmaId > 0)
            kontekst().navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(m_oppgave->firmaId));
    });
}

int TskjOppgave::id() const
{
    // The result is 0 when no task is loaded.
    return m_oppgave ? m_oppgave->id : 0;
}

Oppgavebehandling TskjOppgave::behandling() const
{
    const TBrukerInfo &b = kontekst().bruker();
    // Each call builds a new Oppgavebehandling for the current connection and user.
    return Oppgavebehandling(kontekst().forbindelse(), {b.Id, b.Navn, b.FulltNavn});
}

Loggvedlegg TskjOppgave::vedlegg() const
{
    // The attachment handler is built on each call from the connection, the user id, the data
    // folder and the paths in the settings file.
    return Loggvedlegg(kontekst().forbindelse(), kontekst().bruker().Id, kontekst().prog().DataMappe,
                       Loggvedlegg::stierFra(kontekst().prog().Innstillingsfil));
}

TskjOppgaveVelger *TskjOppgave::velger() const
{
    // This is null when the factory holds no task list.
    return dynamic_cast<TskjOppgaveVelger *>(kontekst().fabrikk().finnes(TskjOppgaveVelger::navn()));
}

void TskjOppgave::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The previous task's note is saved before anything is dropped.
    lagreNotat();
    // The editor leaves the note document before m_notatLogikk, which holds that document, is
    // reset. m_notatLogikk is reset before m_forer because it keeps a reference to m_forer.
    m_notat->setDocument(&m_tomtDokument);
    m_notatLogikk.reset();
    m_forer.reset();
    m_oppgave.reset();
    // No row, or a key of 0 or less, leaves m_oppgave empty. So does an id that Oppgaveleser
    // rejects, such as a task in the recycle bin. lesData then returns with no note logic.
    const int id = sql()->harRad() ? sql()->nokkel().toInt() : 0;
    if (id > 0)
        m_oppgave = Oppgaveleser::les(kontekst().db(), id, kontekst().bruker().Id);
    if (!m_oppgave)
        return;
    const TBrukerInfo &b = kontekst().bruker();
    // An entry whose owner cannot be found gets an empty person owner.
    const Loggeier eier = Loggforing::eierAv(kontekst().forbindelse(), id).value_or(Loggeier::person(0, 0, {}));
    m_forer = std::make_unique<Loggforing>(kontekst().forbindelse(), eier, Loggforing::Bruker {b.Id, b.FulltNavn, b.Tilgang});
    m_notatLogikk = std::make_unique<Loggnotat>(kontekst().forbindelse(), *m_forer, b.Id);
    m_notatLogikk->apne(id);
    fyllMottakere();
}

void TskjOppgave::fyllMottakere()
{
    // The box is rebuilt on each load from the current recipients.
    m_til->clear();
    for (const Oppgavemottakere::Mottaker &m : Oppgavemottakere::les(kontekst().db()))
        m_til->addItem(m.kortNavn, m.id);
    // An owner who can no longer receive tasks still shows as the owner.
    if (m_oppgave && m_til->findData(m_oppgave->brukerId) < 0)
        m_til->addItem(m_oppgave->tilBruker, m_oppgave->brukerId);
}

void TskjOppgave::visData()
{
    // m_fyller stays set while the widgets are filled, so handlers that check it ignore these
    // programmatic changes. It is cleared before oppdaterTilstand runs.
    m_fyller = true;
    const bool har = m_oppgave.has_value();
    settTittel(har ? Oppgaveregler::overskrift(sql()->verdi(QStringLiteral("Tittel")).toString()) : QStringLiteral("Oppgave"));
    if (har) {
        const Oppgave &o = *m_oppgave;
        m_person->setText(Oppgaveregler::personfelt(o.kontaktId, o.kontaktNavn, o.deltakerEtternavn, o.deltakerFornavn));
        m_firma->setText(o.firmaNavn);
        m_fra->setText(Oppgaveregler::avsenderfelt(o.fraNavn));
        velgData(m_til, o.brukerId);
        velgData(m_retning, sql()->verdi(QStringLiteral("Retning")).toInt());
        velgData(m_type, sql()->verdi(QStringLiteral("TypeId")).toInt());
        const QDate frist = SqlValue::toDate(sql()->verdi(QStringLiteral("DatoFrist")));
        m_frist->setDate(frist.isValid() ? frist : IngenFrist);
        m_lest->setChecked(o.lest);
        m_viktig->setChecked(o.flagg);
        m_utfort->setChecked(o.utfort);
    } else {
        for (QLineEdit *f : {m_person, m_firma, m_fra})
            f->clear();
        m_til->setCurrentIndex(-1);
        m_retning->setCurrentIndex(-1);
        m_type->setCurrentIndex(-1);
        m_frist->setDate(IngenFrist);
        for (QPushButton *k : {m_lest, m_viktig, m_utfort})
            k->setChecked(false);
    }
    // The modified flag is cleared so that leaving a field without typing starts no lookup;
    // velgPerson and velgFirma require isModified.
    for (QLineEdit *f : {m_person, m_firma})
        f->setModified(false);

    const bool sperret = har && m_oppgave->sperret;
    if (m_notatLogikk && m_notatLogikk->loggId() > 0) {
        Dokument &dokument = m_notatLogikk->dokument();
        const TBrukerInfo &b = kontekst().bruker();
        // Merge fields are marked in the user's brackets and colour. The document is then marked
        // unchanged so this marking is not saved as an edit.
        Feltvisning::vis(dokument.tekst(), b.FletteKlammer, b.FletteFarge);
        dokument.settUendret();
        // The document is swapped only when it differs, so redisplaying the same note keeps the
        // cursor. A new note gets form protection and starts at its first field.
        if (m_notat->document() != &dokument.tekst()) {
            m_notat->setDocument(&dokument.tekst());
            m_notat->settBeskyttet(m_notatLogikk->erSkjema());
            m_notat->tilForsteFelt();
        }
        m_bunn->setCurrentWidget(m_notat);
        // An unreadable note shows its message in place of the text.
        if (!dokument.lesbar()) {
            m_sperret->setText(dokument.melding());
            m_bunn->setCurrentWidget(m_sperret);
        }
    } else {
        m_notat->setDocument(&m_tomtDokument);
        // Without a note, a blocked task shows the blocked message and any other task shows the
        // empty editor.
        m_sperret->setText(sperret ? Loggregler::SperretMelding : QString());
        m_bunn->setCurrentWidget(sperret ? static_cast<QWidget *>(m_sperret) : m_notat);
    }
    // The history of a blocked task is hidden and its text cleared.
    m_historikk->setVisible(!sperret);
    if (sperret)
        m_historikk->clear();
    fyllVedlegg();
    m_fyller = false;
    oppdaterTilstand();
}

void TskjOppgave::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // Any change of write state only reruns oppdaterTilstand.
    oppdaterTilstand();
}

void TskjOppgave::oppdaterTilstand()
{
    const bool har = m_oppgave.has_value();
    // Writing needs a loaded task and a form that is not read-only. Because skriv is false without
    // a task, the participant check on the person field never reads an empty m_oppgave.
    const bool skriv = har && !skrivebeskyttet();
    const bool sperret = har && m_oppgave->sperret;
    m_tittel->setReadOnly(!skriv);
    // A task of a participant keeps the participant's person.
    m_person->setReadOnly(!skriv || m_oppgave->deltakerId >= 1);
    m_firma->setReadOnly(!skriv);
    m_til->setEnabled(skriv);
    m_retning->setEnabled(skriv);
    m_type->setEnabled(skriv);
    m_frist->setReadOnly(!skriv);
    m_historikk->setReadOnly(!skriv);
    for (QPushButton *k : {m_lest, m_viktig, m_utfort})
        k->setEnabled(skriv);
    // Copying and attaching also require that the task is not blocked.
    m_kopier->setEnabled(skriv && !sperret);
    m_vedlegg->setEnabled(skriv && !sperret);
    m_vedleggslinje->setVisible(har && !sperret);
    m_personHopp->setEnabled(har && (m_oppgave->deltakerId > 0 || m_oppgave->kontaktId > 0));
    m_firmaHopp->setEnabled(har && m_oppgave->firmaId > 0);
    // The note is editable only with a writable, unblocked task, a note entry with an id above 0,
    // and note logic that is not itself read-only.
    m_notat->setReadOnly(!skriv || sperret || !m_notatLogikk || m_notatLogikk->loggId() <= 0
                         || m_notatLogikk->skrivebeskyttet());
    // The attachment menus follow the same write state. The buttons themselves stay clickable, so
    // files can still be opened.
    for (QToolButton *k : vedleggsknapper()) {
        if (QMenu *meny = k->menu()) {
            for (QAction *a : meny->actions())
                a->setEnabled(skriv);
        }
    }
}

QPushButton *TskjOppgave::knapp(const QString &objektnavn) const
{
    return findChild<QPushButton *>(objektnavn);
}

bool TskjOppgave::notatVises() const
{
    // This is true only while the editor is in front and holds a real note.
    return m_bunn->currentWidget() == m_notat && m_notat->document() != &m_tomtDokument;
}

QList<QToolButton *> TskjOppgave::vedleggsknapper() const
{
    // Only direct children are matched. The attachment tool buttons are created with
    // m_vedleggslinje as their parent, while the "Vedlegg" button is a QPushButton and is not
    // matched.
    return m_vedleggslinje->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void TskjOppgave::fyllVedlegg()
{
    // The old buttons are deleted before the row is rebuilt. A blocked task, or no task, gets no
    // buttons.
    for (QToolButton *k : vedleggsknapper())
        delete k;
    if (!m_oppgave || m_oppgave->sperret)
        return;
    QFileIconProvider ikoner;
    for (const Loggvedlegg::Vedlegg &v : vedlegg().les(m_oppgave->id)) {
        auto *k = new QToolButton(m_vedleggslinje);
        k->setObjectName(QStringLiteral("btnVedlegg%1").arg(v.id));
        k->setText(v.tittel);
        k->setToolTip(v.hint);
        // The icon comes from the file type in the title.
        k->setIcon(ikoner.icon(QFileInfo(v.tittel)));
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        k->setPopupMode(QToolButton::MenuButtonPopup);
        k->setProperty("alltidAktiv", true);
        auto *meny = new QMenu(k);
        QAction *slett = meny->addAction(QStringLiteral("Slett"));
        slett->setEnabled(!skrivebeskyttet());
        k->setMenu(meny);
        // A copy of the attachment is captured, so the click handler does not depend on the loop's
        // element.
        const Loggvedlegg::Vedlegg lenke = v;
        connect(k, &QToolButton::clicked, this, [this, lenke] {
            vedlegg().apne(lenke, FilApner(kontekst().meldingstjeneste()));
        });
        // Deleting passes only the attachment's id.
        connect(slett, &QAction::triggered, this, [this, id = v.id] { fjernVedlegg(id); });
        m_vedleggsknapper->addWidget(k);
    }
}

bool TskjOppgave::eventFilter(QObject *objekt, QEvent *event)
{
    // Leaving the note saves it at once instead of waiting for the timer.
    if (objekt == m_notat && event->type() == QEvent::FocusOut)
        lagreNotat();
    if ((objekt == m_person || objekt == m_firma) && event->type() == QEvent::KeyPress) {
        const auto *tast = static_cast<QKeyEvent *>(event);
        if (tast->key() == Qt::Key_Delete && (tast->modifiers() & Qt::ControlModifier)) {
            if (objekt == m_person)
                fjernPerson();
            else
                fjernFirma();
            // Ctrl+Del is consumed, so the field does not also delete a character.
            return true;
        }
    }
    return TskjSkjemaBase::eventFilter(objekt, event);
}

void TskjOppgave::hideEvent(QHideEvent *event)
{
    lagreNotat();
    TskjSkjemaBase::hideEvent(event);
}

bool TskjOppgave::lagreNotat()
{
    // The timer is stopped first so a pending autosave cannot run after this save.
    m_lagring->stop();
    // With no note there is nothing to save, which counts as success.
    if (!m_notatLogikk || m_notatLogikk->loggId() <= 0)
        return true;
    switch (m_notatLogikk->lagre()) {
    case Loggnotat::Utfall::Lagret:
    case Loggnotat::Utfall::Uendret:
        return true;
    case Loggnotat::Utfall::LagretSomKopi:
        // The user's text is in a new entry now; the task shows what is stored.
        QMetaObject::invokeMethod(this, [this] { OppdaterChange(Oppdatering::LastPaNytt); }, Qt::QueuedConnection);
        return false;
    case Loggnotat::Utfall::Feilet:
        return false;
    }
    return false;
}

bool TskjOppgave::lagreForHandling()
{
    // Each step runs only if the previous one passed: a loaded, writable task, then the dataset's
    // pending changes saved, then the note saved.
    return m_oppgave && !skrivebeskyttet() && kontekst().lagreVentende() && lagreNotat();
}

void TskjOppgave::lesIgjen(bool listeFraStart)
{
    // The id is taken first and used to position the list on the same task.
    const int vist = id();
    if (TskjOppgaveVelger *liste = velger()) {
        if (listeFraStart) {
            liste->lesPaNyttFraStart();
        } else {
            liste->lesPaNyttPa(vist);
        }
    }
    // The form then reloads its task from the database.
    OppdaterChange(Oppdatering::LastPaNytt);
}

void TskjOppgave::settStatus(Oppgavebehandling::Status status, bool verdi)
{
    // The click has already toggled the button. On any failure, visData puts it back to the stored
    // state.
    if (!lagreForHandling() || !behandling().settStatus(id(), status, verdi)) {
        visData();
        return;
    }
    // Only a change of Utfort rereads the list from its start. The other statuses position it on
    // this task.
    lesIgjen(status == Oppgavebehandling::Status::Utfort);
}

void TskjOppgave::overlatTil(int brukerId)
{
    // The call is ignored while filling, without a task, for ids of 0 or less, and for the current
    // owner.
    if (m_fyller || !m_oppgave || brukerId <= 0 || brukerId == m_oppgave->brukerId)
        return;
    if (!lagreForHandling() || !behandling().overlatTil(id(), brukerId)) {
        // On failure, visData reselects the current owner in the box.
        visData();
        return;
    }
    lesIgjen();
}

void TskjOppgave::velgPerson()
{
    if (m_fyller || !m_oppgave || m_person->isReadOnly() || !m_person->isModified())
        return;
    m_person->setModified(false);
    const Oppgave &o = *m_oppgave;
    const QString vist = Oppgaveregler::personfelt(o.kontaktId, o.kontaktNavn, o.deltakerEtternavn, o.deltakerFornavn);
    const QString tekst = m_person->text().trimmed();
    // Unchanged or emptied text puts back the shown value. Removing the person is done with
    // Ctrl+Del.
    if (tekst == vist || tekst.isEmpty()) {
        m_person->setText(vist);
        return;
    }
    const OppslagResultat valgt = kontekst().oppslag().VisOppslag(tekst, OppslagModus::Person);
    // A cancelled lookup, or an id of 0 or less, keeps the typed text and returns focus to the
    // field.
    if (!valgt.valgt() || valgt.id() <= 0) {
        m_person->setFocus();
        return;
    }
    if (lagreForHandling() && behandling().settPerson(id(), valgt.id()))
        lesIgjen();
}

void TskjOppgave::velgFirma()
{
    if (m_fyller || !m_oppgave || m_firma->isReadOnly() || !m_firma->isModified())
        return;
    m_firma->setModified(false);
    const QString tekst = m_firma->text().trimmed();
    // The firm is matched against the stored firm name, the same way the person is checked.
    if (tekst == m_oppgave->firmaNavn || tekst.isEmpty()) {
        m_firma->setText(m_oppgave->firmaNavn);
        return;
    }
    const OppslagResultat valgt = kontekst().oppslag().VisOppslag(tekst, OppslagModus::Firma);
    if (!valgt.valgt() || valgt.id() <= 0) {
        m_firma->setFocus();
        // The jump button is disabled, since the typed text no longer matches the stored firm.
        m_firmaHopp->setEnabled(false);
        return;
    }
    if (lagreForHandling() && behandling().settFirma(id(), valgt.id()))
        lesIgjen();
}

void TskjOppgave::fjernPerson()
{
    if (!m_oppgave || m_person->isReadOnly())
        return;
    // An id of 0 removes the person from the task.
    if (lagreForHandling() && behandling().settPerson(id(), 0))
        lesIgjen();
}

void TskjOppgave::fjernFirma()
{
    if (!m_oppgave || m_firma->isReadOnly())
        return;
    if (lagreForHandling() && behandling().settFirma(id(), 0))
        lesIgjen();
}

void TskjOppgave::settValg(const QString &kolonne, int verdi)
{
    if (m_fyller || !m_oppgave || skrivebeskyttet() || !sql()->harRad())
        return;
    // The value goes into the dataset and is saved through lagreVentende. Only the list is
    // repositioned; the form is not reloaded.
    if (!sql()->settVerdi(kolonne, verdi) || !kontekst().lagreVentende())
        return;
    if (TskjOppgaveVelger *liste = velger())
        liste->lesPaNyttPa(id());
}

void TskjOppgave::kopier()
{
    if (!m_oppgave || m_oppgave->sperret || !m_kopivalg || !lagreForHandling())
        return;
    // Recipients are read fresh each time. A cancelled dialog gives nullopt, and nothing is
    // copied.
    const auto valgt = m_kopivalg(Oppgavemottakere::les(kontekst().db()));
    if (!valgt)
        return;
    const TBrukerInfo &b = kontekst().bruker();
    // The copy is made under the user's id and name.
    Oppgavekopiering kopiering(kontekst().forbindelse(), {b.Id, b.Navn});
    if (kopiering.kopier(id(), *valgt))
        lesIgjen();
}

void TskjOppgave::leggTilVedlegg(const QStringList &filer)
{
    if (!m_oppgave || m_oppgave->sperret || skrivebeskyttet() || filer.isEmpty())
        return;
    // The buttons are redrawn only when leggTil reports at least one added file.
    if (!vedlegg().leggTil(m_oppgave->id, filer).isEmpty())
        fyllVedlegg();
}

void TskjOppgave::fjernVedlegg(int vedleggId)
{
    if (!m_oppgave || skrivebeskyttet())
        return;
    // Only a yes to the question goes on to remove the link.
    if (kontekst().meldingstjeneste().visMelding(
            Melding {QStringLiteral("Vil du slette koblingen til filen?"), QStringLiteral("Slett vedlegg"), 4,
                     QStringLiteral("IDNo"), 0})
        != SvarJa)
        return;
    // The buttons are redrawn only when the removal succeeds.
    if (vedlegg().fjern(vedleggId))
        fyllVedlegg();
}
