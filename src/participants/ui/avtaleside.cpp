/*
 * Builds and drives the agreement page: a list of the participant's agreements, a form for the
 * selected agreement, and a grid of its assisting companies. Selecting a row loads it into
 * Avtaleredigering and fills every widget from it, with signals blocked or modified flags cleared
 * afterwards, so filling never counts as an edit. Each field saves on its own when its editor
 * finishes (editingFinished, activated, focus loss or a lookup). The save goes through lagre,
 * which writes with a history source and then rereads the list, keeping the same agreement
 * selected. The rights from settRettigheter gate every write and every button. The company grid is
 * saved and undone by the main window, like other grids.
 */
#include "avtaleside.h"

#include "kopidialog.h"

#include "participants/avtaleliste.h"
#include "participants/avtalenavn.h"
#include "participants/avtaleredigering.h"
#include "participants/avtaler.h"
#include "participants/bistandsbedrifter.h"
#include "participants/deltakernavn.h"

#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"

#include "foundation/postverdi.h"
#include "access/tbrukerinfo.h"
#include "foundation/datorutiner.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/redigeringssporer.h"
#include "foundation/sporring.h"
#include "foundation/sqlrutiner.h"
#include "foundation/sqlvalue.h"
#include "foundation/tdmdata.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int JaNei = 4;
const QString Datoformat = QStringLiteral("dd.MM.yyyy");

}

AvtaleSide::AvtaleSide(SkjermKontekst &kontekst, QWidget *parent) : QWidget(parent), m_kontekst(kontekst)
{
    setObjectName(QStringLiteral("tabTiltak"));
    m_avtaler = new Avtaleliste(kontekst.forbindelse(), this);
    // Unlike the list model, this object gets no Qt parent; the destructor deletes it.
    m_redigering = new Avtaleredigering(kontekst.forbindelse());
    kontekst.forberedLagring(m_redigering->datasett());
    // The assisting companies' edits are the form's like any grid's: saved
    // and undone by the main window's commands.
    m_bistand = Bistandsbedrifter::lagModell(kontekst.forbindelse(), this);
    kontekst.forberedLagring(m_bistand->datasett());
    kontekst.sporer().spor(&m_bistand->datasett());
    // The copy dialog is reached through a function member, so nyAvtale shows it only after a Yes.
    // An empty result means nothing is copied.
    m_kopivalg = [this](int deltaker) { return Kopidialog::vis(m_kontekst.db(), deltaker, this); };
    byggSkjema();
}

AvtaleSide::~AvtaleSide()
{
    delete m_redigering;
}

void AvtaleSide::byggSkjema()
{
    auto *layout = new QVBoxLayout(this);
    auto *knapper = new QHBoxLayout;
    m_ny = new QPushButton(QStringLiteral("Ny tiltaksordning"), this);
    m_ny->setObjectName(QStringLiteral("btnNyTiltak"));
    m_slett = new QPushButton(QStringLiteral("Slett tiltaksordning"), this);
    m_slett->setObjectName(QStringLiteral("btnSlettTiltak"));
    knapper->addWidget(m_ny);
    knapper->addWidget(m_slett);
    knapper->addStretch(1);
    layout->addLayout(knapper);
    connect(m_ny, &QPushButton::clicked, this, &AvtaleSide::nyAvtale);
    connect(m_slett, &QPushButton::clicked, this, &AvtaleSide::slettAvtale);

    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("dbgTiltak"));
    m_rutenett->setModel(m_avtaler);
    // The agreement list is never edited in place; the form below it does the editing.
    m_rutenett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rutenett->settTomTekst(QStringLiteral("ingen tiltaksordninger funnet"));
    layout->addWidget(m_rutenett, 2);
    m_antall = new QLabel(this);
    m_antall->setObjectName(QStringLiteral("lblAntallTiltak"));
    layout->addWidget(m_antall);
    // A change of the current row reloads the form and the company grid for that agreement.
    connect(m_rutenett->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &AvtaleSide::visValgt);

    auto *detaljer = new QHBoxLayout;
    auto *venstre = new QFormLayout;
    auto *hoyre = new QFormLayout;
    detaljer->addLayout(venstre, 1);
    detaljer->addLayout(hoyre, 1);
    layout->addLayout(detaljer, 3);

    m_ordning = new QComboBox(this);
    m_ordning->setObjectName(QStringLiteral("cboOrdning"));
    venstre->addRow(QStringLiteral("Tiltak"), m_ordning);
    // activated fires only on a user choice, not when visValgt sets the index, so loading an
    // agreement never saves its scheme.
    connect(m_ordning, &QComboBox::activated, this, [this] { lagre(QStringLiteral("OrdningId"), m_ordning->currentData()); });
    const auto datofelt = [this, venstre](const QString &navn, const QString &etikett, const QString &kolonne) {
        auto *f = new QLineEdit(this);
        f->setObjectName(navn);
        f->setPlaceholderText(QStringLiteral("dd.mm.åååå"));
        venstre->addRow(etikett, f);
        // The date is saved only when the user changed the text. The flag is cleared afterwards,
        // so a second editingFinished for the same edit does not save again.
        connect(f, &QLineEdit::editingFinished, this, [this, f, kolonne] {
            if (f->isModified())
                settDato(kolonne, f->text());
            f->setModified(false);
        });
        return f;
    };
    m_fra = datofelt(QStringLiteral("txtFra"), QStringLiteral("Fra"), QStringLiteral("DatoFra"));
    m_til = datofelt(QStringLiteral("txtTil"), QStringLiteral("Til"), QStringLiteral("DatoTil"));

    m_formal = new QPlainTextEdit(this);
    m_formal->setObjectName(QStringLiteral("memFormal"));
    m_formal->setMaximumHeight(70);
    // A QPlainTextEdit has no editingFinished signal, so the event filter saves the purpose when
    // the field loses focus.
    m_formal->installEventFilter(this);
    venstre->addRow(QStringLiteral("Formål"), m_formal);

    // Staff fields resolve names and contacts through the staff lookup; the other fields use
    // contact ids directly (see navnFor and apnePerson).
    m_navn = {{QStringLiteral("Kontakt1Id"), QStringLiteral("Ansvarlig"), OppslagModus::Personal},
              {QStringLiteral("Kontakt2Id"), QStringLiteral("Arbeidsleder"), OppslagModus::Personal},
              {QStringLiteral("SaksbehandlerAetatId"), QStringLiteral("Saksbehandler"), OppslagModus::Person},
              {QStringLiteral("NAVId"), QStringLiteral("NAV-avdeling"), OppslagModus::Firma},
              {QStringLiteral("FastlegeID"), QStringLiteral("Fastlege"), OppslagModus::Person}};
    for (int i = 0; i < m_navn.size(); ++i) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("txt") + m_navn[i].kolonne);
        f->setToolTip(QStringLiteral("Skriv en del av navnet og trykk Enter for å søke; Ctrl+Delete fjerner"));
        f->installEventFilter(this);
        auto *fjern = new QAction(QStringLiteral("Fjern"), f);
        fjern->setObjectName(QStringLiteral("popFjern"));
        f->addAction(fjern);
        f->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_navn[i].felt = f;
        // The label is a link so that clicking it opens the contact's form; the label text is
        // HTML-escaped before it goes into the link.
        auto *etikett = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(m_navn[i].etikett.toHtmlEscaped()), this);
        etikett->setObjectName(QStringLiteral("lbl") + m_navn[i].kolonne);
        etikett->setToolTip(QStringLiteral("Vis kontakten"));
        connect(etikett, &QLabel::linkActivated, this, [this, i] { apnePerson(m_navn[i]); });
        venstre->addRow(etikett, f);
        // Leaving a modified name field starts a lookup with the typed text. Enter is handled
        // separately by the event filter.
        connect(f, &QLineEdit::editingFinished, this, [this, i] {
            if (m_navn[i].felt->isModified())
                slaOpp(m_navn[i]);
        });
        connect(fjern, &QAction::triggered, this, [this, i] { tomNavn(m_navn[i]); });
    }

    m_kommentar = new QLineEdit(this);
    m_kommentar->setObjectName(QStringLiteral("txtKommentar"));
    m_kommentar->setMaxLength(150);
    venstre->addRow(QStringLiteral("Kommentar"), m_kommentar);
    connect(m_kommentar, &QLineEdit::editingFinished, this, [this] {
        if (m_kommentar->isModified())
            lagre(QStringLiteral("Kommentar"), m_kommentar->text());
        m_kommentar->setModified(false);
    });

    // The fourth member is set only for Avdeling and Stilling, so only those two write a history
    // line when changed (see valgEndret).
    m_valg = {{QStringLiteral("AvdelingId"), QStringLiteral("Avdeling"), nullptr, true},
              {QStringLiteral("StillingId"), QStringLiteral("Stilling"), nullptr, true},
              {QStringLiteral("Lonn"), QStringLiteral("Lønnstrinn")},
              {QStringLiteral("TimerPrUke"), QStringLiteral("Timegruppe")},
              {QStringLiteral("ArbOmrade"), QStringLiteral("Arbeidsområde")},
              {QStringLiteral("SluttArsak"), QStringLiteral("Sluttårsak")},
              {QStringLiteral("ArbDest"), QStringLiteral("Yrkesfordeling")}};
    for (int i = 0; i < m_valg.size(); ++i) {
        auto *b = new QComboBox(this);
        b->setObjectName(QStringLiteral("cbo") + m_valg[i].kolonne);
        m_valg[i].boks = b;
        hoyre->addRow(m_valg[i].etikett, b);
        connect(b, &QComboBox::activated, this, [this, i] { valgEndret(m_valg[i]); });
        // Arbeidsoppgaver is placed as the row right after Timegruppe.
        if (m_valg[i].kolonne == QLatin1String("TimerPrUke")) {
            m_oppgaver = new QLineEdit(this);
            m_oppgaver->setObjectName(QStringLiteral("txtArbeidsOppgaver"));
            m_oppgaver->setMaxLength(100);
            hoyre->addRow(QStringLiteral("Arbeidsoppgaver"), m_oppgaver);
            connect(m_oppgaver, &QLineEdit::editingFinished, this, [this] {
                if (m_oppgaver->isModified())
                    lagre(QStringLiteral("ArbeidsOppgaver"), m_oppgaver->text());
                m_oppgaver->setModified(false);
            });
        }
    }

    auto *bistandKnapper = new QHBoxLayout;
    bistandKnapper->addWidget(new QLabel(QStringLiteral("Ekstern bedrift"), this));
    bistandKnapper->addStretch(1);
    m_nyBistand = new QPushButton(QStringLiteral("Ny"), this);
    m_nyBistand->setObjectName(QStringLiteral("btnNyBistand"));
    m_slettBistand = new QPushButton(QStringLiteral("Slett"), this);
    m_slettBistand->setObjectName(QStringLiteral("btnSlettBistand"));
    bistandKnapper->addWidget(m_nyBistand);
    bistandKnapper->addWidget(m_slettBistand);
    layout->addLayout(bistandKnapper);
    connect(m_nyBistand, &QPushButton::clicked, this, &AvtaleSide::nyBistand);
    connect(m_slettBistand, &QPushButton::clicked, this, &AvtaleSide::slettBistand);
    m_bistandRutenett = new Rutenett(this);
    m_bistandRutenett->setObjectName(QStringLiteral("dbgBistand"));
    m_bistandRutenett->setModel(m_bistand);
    // The contacts are chosen through the lookup, "Aktiv" is ticked in place.
    m_bistandRutenett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single cells are selected, so the click, double-click and key handling know which column was
    // chosen.
    m_bistandRutenett->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_bistandRutenett->settTomTekst(QStringLiteral("ingen bistandsbedrifter funnet"));
    m_bistandRutenett->installEventFilter(this);
    layout->addWidget(m_bistandRutenett, 1);
    // A click in the Ekstern bedrift column opens that company's form, but only when a company id
    // is set.
    connect(m_bistandRutenett, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        const int bedrift = PostVerdi::heltall(m_bistand->verdi(i.row(), QStringLiteral("BedriftId")));
        if (i.column() == Bistandsbedrifter::EksternBedrift && bedrift > 0)
            m_kontekst.navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(bedrift), VisValg::hopp());
    });
    connect(m_bistandRutenett, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == Bistandsbedrifter::Kontaktperson || i.column() == Bistandsbedrifter::Ansvarlig)
            velgBistandKontakt(i.row(), Bistandsbedrifter::Kolonne(i.column()));
    });
    // Any reset of the company rows updates the buttons, because the delete button depends on the
    // row count.
    connect(m_bistand, &QAbstractItemModel::modelReset, this, &AvtaleSide::oppdaterKnapper);
}

QLineEdit *AvtaleSide::navnefelt(const QString &kolonne) const
{
    for (const Navnefelt &n : m_navn) {
        // Column names are matched without regard to case.
        if (n.kolonne.compare(kolonne, Qt::CaseInsensitive) == 0)
            return n.felt;
    }
    return nullptr;
}

void AvtaleSide::fyllValg()
{
    TdmData &data = m_kontekst.data();
    // Each box starts with a blank entry of value 0 for no choice. Signals are blocked, so filling
    // does not trigger a save.
    const auto fyll = [&data](QComboBox *boks, const QString &oppslag, const QString &id, const QString &navn, bool utenFelles) {
        const QSignalBlocker blokk(boks);
        boks->clear();
        boks->addItem(QString(), 0);
        Sporring *s = data.oppslag(oppslag);
        // A lookup that is missing or cannot be opened leaves the box with only the blank entry.
        if (!s || !(s->erApen() || AktiverSQL(*s)))
            return;
        for (int rad = 0; rad < s->antall(); ++rad) {
            const int verdi = PostVerdi::heltall(s->verdi(rad, id));
            // "Alle avdelinger" and "Egne avdelinger" are list choices, not departments.
            if (utenFelles && verdi < 0)
                continue;
            boks->addItem(PostVerdi::tekst(s->verdi(rad, navn)), verdi);
        }
    };
    fyll(m_ordning, QStringLiteral("sqlLkTiltak"), QStringLiteral("Id"), QStringLiteral("Navn"), true);
    for (Valgfelt &v : m_valg) {
        if (v.kolonne == QLatin1String("AvdelingId"))
            fyll(v.boks, QStringLiteral("sqlLkAvdeling"), QStringLiteral("Id"), QStringLiteral("Navn"), true);
        else if (v.kolonne == QLatin1String("StillingId"))
            fyll(v.boks, QStringLiteral("sqlLkStilling"), QStringLiteral("Id"), QStringLiteral("Navn"), false);
        else if (v.kolonne == QLatin1String("Lonn"))
            fyll(v.boks, QStringLiteral("sqlLkLonn"), QStringLiteral("Id"), QStringLiteral("Navn"), false);
        else if (v.kolonne == QLatin1String("TimerPrUke"))
            fyll(v.boks, QStringLiteral("sqlLkTimer"), QStringLiteral("Id"), QStringLiteral("Navn"), false);
        else if (v.kolonne == QLatin1String("ArbOmrade"))
            fyll(v.boks, QStringLiteral("sqlLkArbOmrade"), QStringLiteral("Id"), QStringLiteral("Tittel"), false);
        else if (v.kolonne == QLatin1String("SluttArsak"))
            fyll(v.boks, QStringLiteral("sqlSluttArsak"), QStringLiteral("Id"), QStringLiteral("Sluttarsak"), false);
        else if (v.kolonne == QLatin1String("ArbDest"))
            fyll(v.boks, QStringLiteral("sqlLkArbDest"), QStringLiteral("Id"), QStringLiteral("Tittel"), false);
    }
}

void AvtaleSide::visDeltaker(int deltakerId)
{
    // The lookup lists are filled only once, on the first showing.
    if (!m_viser) {
        fyllValg();
        m_viser = true;
    }
    // Showing the same participant again keeps the selected agreement; a new participant starts
    // from the first agreement.
    const int behold = deltakerId == m_deltakerId ? valgtAvtale() : 0;
    m_deltakerId = deltakerId;
    m_deltakerNavn = Deltakernavn::hent(m_kontekst.db(), deltakerId);
    lesAvtaler(behold);
}

void AvtaleSide::lesAvtaler(int behold)
{
    // With no participant the list is emptied instead of read.
    if (m_deltakerId > 0)
        m_avtaler->les(m_deltakerId);
    else
        m_avtaler->tom();
    m_antall->setText(QString::number(m_avtaler->rowCount()) + QStringLiteral(" tiltaksordninger"));
    // If the kept agreement is gone, or none was asked for, the first row is chosen. An empty list
    // selects nothing and shows a blank form.
    int rad = m_avtaler->radFor(behold);
    if (rad < 0 && m_avtaler->rowCount() > 0)
        rad = 0;
    if (rad >= 0)
        m_rutenett->setCurrentIndex(m_avtaler->index(rad, 0));
    visValgt();
}

int AvtaleSide::valgtAvtale() const
{
    const int rad = m_rutenett->currentIndex().row();
    // 0 stands for no agreement when no row is current or the current row is out of range.
    return rad >= 0 && rad < m_avtaler->rowCount() ? m_avtaler->rad(rad).id : 0;
}

bool AvtaleSide::velgAvtale(int avtaleId)
{
    const int rad = m_avtaler->radFor(avtaleId);
    if (rad < 0)
        return false;
    m_rutenett->setCurrentIndex(m_avtaler->index(rad, 0));
    visValgt();
    return true;
}

QString AvtaleSide::navnFor(const Navnefelt &n, int id) const
{
    return n.modus == OppslagModus::Personal ? Avtalenavn::personal(m_kontekst.db(), id)
                                             : Avtalenavn::kontakt(m_kontekst.db(), id);
}

void AvtaleSide::visValgt()
{
    const int id = valgtAvtale();
    // The editor refetches when the selection changed, when nothing is selected, or when it holds
    // no row. A redisplay after a refused save therefore shows the editor's current values.
    if (id != m_redigering->avtaleId() || id == 0 || !m_redigering->datasett().harRad())
        m_redigering->hent(id);
    const bool harRad = m_redigering->datasett().harRad();
    const auto tall = [this](const QString &felt) { return PostVerdi::heltall(m_redigering->verdi(felt)); };
    const auto dato = [this](const QString &felt) {
        const QDate d = SqlValue::toDate(m_redigering->verdi(felt));
        return d.isValid() ? d.toString(Datoformat) : QString();
    };
    const auto velg = [](QComboBox *b, int verdi) {
        const QSignalBlocker blokk(b);
        // A value missing from the box falls back to the blank first entry.
        b->setCurrentIndex(std::max(0, b->findData(verdi)));
    };
    velg(m_ordning, tall(QStringLiteral("OrdningId")));
    m_fra->setText(dato(QStringLiteral("DatoFra")));
    m_til->setText(dato(QStringLiteral("DatoTil")));
    {
        const QSignalBlocker blokk(m_formal);
        m_formal->setPlainText(PostVerdi::tekst(m_redigering->verdi(QStringLiteral("Formal"))));
        // Clearing the document's modified flag keeps the focus-out filter from saving text that
        // was only loaded.
        m_formal->document()->setModified(false);
    }
    m_kommentar->setText(PostVerdi::tekst(m_redigering->verdi(QStringLiteral("Kommentar"))));
    m_oppgaver->setText(PostVerdi::tekst(m_redigering->verdi(QStringLiteral("ArbeidsOppgaver"))));
    for (Navnefelt &n : m_navn)
        n.felt->setText(navnFor(n, tall(n.kolonne)));
    for (Valgfelt &v : m_valg)
        velg(v.boks, tall(v.kolonne));
    // The flags are cleared after every setText, so only the user's own typing counts as a change.
    for (QLineEdit *f : {m_fra, m_til, m_kommentar, m_oppgaver})
        f->setModified(false);
    for (Navnefelt &n : m_navn)
        n.felt->setModified(false);

    // Reads the companies of the selected agreement, or of 0 when there is none. A dialog is shown
    // only when the failure comes with a message.
    if (!Bistandsbedrifter::les(*m_bistand, id) && !m_bistand->feil().isEmpty())
        m_kontekst.meldingstjeneste().visFeil(QStringLiteral("Får ikke lest bistandsbedriftene.\n") + m_bistand->feil());
    Q_UNUSED(harRad);
    oppdaterKnapper();
}

AvtaleHistorikk::Kilde AvtaleSide::kilde() const
{
    // The history source is made of the participant, the user's full name and today's date.
    return {m_deltakerId, m_kontekst.bruker().FulltNavn, QDate::currentDate()};
}

bool AvtaleSide::lagre(const QString &felt, const QVariant &verdi, const std::optional<QString> &historikk)
{
    // Nothing is saved, and false is returned, when the user may not edit or no agreement is
    // loaded.
    if (!m_rettigheter.endre || !m_redigering->datasett().harRad())
        return false;
    const int id = m_redigering->avtaleId();
    // On failure the form is refilled from the editor, so the widgets drop the refused value.
    if (!m_redigering->sett(felt, verdi, kilde(), historikk)) {
        m_kontekst.meldingstjeneste().visFeil(m_redigering->feil());
        visValgt();
        return false;
    }
    // The list shows the new period, status and scheme.
    lesAvtaler(id);
    emit endret();
    return true;
}

bool AvtaleSide::settDato(const QString &felt, const QString &tekst)
{
    QDate dato;
    // Blank text stores an empty date.
    if (!tekst.trimmed().isEmpty()) {
        dato = TilDato(tekst.trimmed());
        if (!dato.isValid()) {
            m_kontekst.meldingstjeneste().visFeil(QStringLiteral("\"") + tekst.trimmed()
                                                  + QStringLiteral("\" er ikke en gyldig dato. Skriv datoen som dd.mm.åååå."));
            visValgt();
            return false;
        }
    }
    // An unchanged date writes nothing. For example, retyping the stored date in another accepted
    // spelling parses to the same QDate and is skipped.
    if (dato == SqlValue::toDate(m_redigering->verdi(felt)))
        return true;
    return lagre(felt, SqlDato(dato));
}

void AvtaleSide::slaOpp(Navnefelt &n)
{
    // The flag is cleared first, so the field does not start the same lookup again, whether or not
    // a save follows.
    n.felt->setModified(false);
    if (!m_rettigheter.endre || !m_redigering->datasett().harRad())
        return;
    const OppslagResultat valg = m_kontekst.oppslag().VisOppslag(n.felt->text().trimmed(), n.modus);
    // A cancelled lookup, or one without a positive id, saves nothing and leaves the typed text in
    // the field.
    if (!valg.valgt() || valg.id() <= 0)
        return;
    // The old and new names for the history line are looked up before saving, with the old id
    // taken from the editor.
    const QString gammel = navnFor(n, PostVerdi::heltall(m_redigering->verdi(n.kolonne)));
    const QString ny = navnFor(n, valg.id());
    if (lagre(n.kolonne, valg.id(), AvtaleHistorikk::endring(n.etikett, gammel, ny)))
        n.felt->setFocus(Qt::OtherFocusReason);
}

void AvtaleSide::apnePerson(const Navnefelt &n)
{
    if (!m_redigering->datasett().harRad())
        return;
    const int id = PostVerdi::heltall(m_redigering->verdi(n.kolonne));
    // A staff id is mapped to its contact before the form opens; a contact id is used as it is.
    // Without a positive contact, nothing opens.
    const int kontakt = n.modus == OppslagModus::Personal ? Avtalenavn::personalKontakt(m_kontekst.db(), id) : id;
    if (kontakt > 0)
        m_kontekst.navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(kontakt), VisValg::hopp());
}

void AvtaleSide::tomNavn(Navnefelt &n)
{
    if (!m_rettigheter.endre || !m_redigering->datasett().harRad())
        return;
    const int gammelId = PostVerdi::heltall(m_redigering->verdi(n.kolonne));
    // An empty field (id 0) writes nothing and adds no history line.
    if (gammelId == 0)
        return;
    lagre(n.kolonne, 0, AvtaleHistorikk::endring(n.etikett, navnFor(n, gammelId), QString()));
}

void AvtaleSide::valgEndret(Valgfelt &v)
{
    const int ny = v.boks->currentData().toInt();
    const int gammel = PostVerdi::heltall(m_redigering->verdi(v.kolonne));
    // Choosing the value already stored does nothing.
    if (ny == gammel)
        return;
    std::optional<QString> linje;
    if (v.historikk) {
        const int i = v.boks->findData(gammel);
        // The old text is empty when there was no earlier choice (0 or less) or when the old value
        // is not in the box.
        linje = AvtaleHistorikk::endring(v.etikett, gammel > 0 && i >= 0 ? v.boks->itemText(i) : QString(), v.boks->currentText());
    }
    lagre(v.kolonne, ny, linje);
}

void AvtaleSide::nyAvtale()
{
    if (!m_rettigheter.leggTil || m_deltakerId <= 0)
        return;
    QList<TTiltakInfo> kopi;
    // The copy question appears only when the participant already has agreements, with No as the
    // default button.
    if (Avtaler::harAvtaler(m_kontekst.db(), m_deltakerId)) {
        Melding sporsmal;
        sporsmal.tekst = QStringLiteral("Ønsker du å kopiere tiltaksinformasjon fra en eksisterende tiltaksordning?");
        sporsmal.tittel = QStringLiteral("Kopiere tiltaksinformasjon");
        sporsmal.knapper = JaNei;
        sporsmal.standardKnapp = QStringLiteral("IDNo");
        // Answering Yes and then cancelling the dialog still creates the agreement, with nothing
        // copied.
        if (m_kontekst.meldingstjeneste().visMelding(sporsmal) == SvarJa && m_kopivalg) {
            if (const auto valgt = m_kopivalg(m_deltakerId))
                kopi = *valgt;
        }
    }
    QString feil;
    // The agreement is created with today's date. On success the list is reread with the new
    // agreement selected.
    const auto id = Avtaler::opprett(m_kontekst.db(), m_deltakerId, QDate::currentDate(), kopi, &feil);
    if (!id) {
        m_kontekst.meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til tiltaksordningen.\n") + feil);
        return;
    }
    lesAvtaler(*id);
    emit endret();
}

void AvtaleSide::slettAvtale()
{
    const int id = valgtAvtale();
    if (!m_rettigheter.slette || id <= 0)
        return;
    Melding sporsmal;
    sporsmal.tekst = QStringLiteral("Vil du slette avtalen?");
    sporsmal.tittel = QStringLiteral("Slette avtale");
    sporsmal.knapper = JaNei;
    sporsmal.standardKnapp = QStringLiteral("IDNo");
    if (m_kontekst.meldingstjeneste().visMelding(sporsmal) != SvarJa)
        return;
    // The current row is remembered so that a neighbouring row can be selected after the delete.
    const int rad = m_rutenett->currentIndex().row();
    // On failure the method returns without rereading or a dialog of its own.
    if (!Avtaler::slett(m_kontekst.forbindelse(), id, m_deltakerNavn,
                        m_kontekst.bruker().FulltNavn, QDate::currentDate()))
        return;
    // The list is reread before neste is computed, so rowCount is already the count after the
    // delete.
    m_avtaler->les(m_deltakerId);
    // Example: deleting row 4 of 5 leaves rows 0 to 3, and min(4, 3) selects the new last row.
    // Deleting the only row gives -1, which falls back to id 0.
    const int neste = std::min(rad, m_avtaler->rowCount() - 1);
    lesAvtaler(neste >= 0 ? m_avtaler->rad(neste).id : 0);
    emit endret();
}

void AvtaleSide::nyBistand()
{
    const int avtale = valgtAvtale();
    // A company can be added only to a selected agreement and only with the right to add.
    if (!m_rettigheter.leggTil || avtale <= 0)
        return;
    const OppslagResultat valg = m_kontekst.oppslag().VisOppslag(QString(), OppslagModus::Firma);
    if (!valg.valgt() || valg.id() <= 0)
        return;
    const int rad = m_bistand->leggTil(Bistandsbedrifter::nyRad(m_deltakerId, avtale, valg.id()));
    if (rad < 0) {
        m_kontekst.meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til bistandsbedriften.\n") + m_bistand->feil());
        return;
    }
    // The new row, on its contact person: the next thing to choose.
    const int nyId = m_bistand->id(rad);
    Bistandsbedrifter::les(*m_bistand, avtale);
    m_bistandRutenett->setCurrentIndex(m_bistand->index(m_bistand->radForId(nyId), Bistandsbedrifter::Kontaktperson));
    m_bistandRutenett->setFocus(Qt::OtherFocusReason);
}

bool AvtaleSide::velgBistandKontakt(int rad, Bistandsbedrifter::Kolonne kolonne)
{
    // Only the two contact columns of an existing row can be set, and only with the right to edit.
    if (!m_rettigheter.endre || rad < 0 || rad >= m_bistand->rowCount()
        || (kolonne != Bistandsbedrifter::Kontaktperson && kolonne != Bistandsbedrifter::Ansvarlig))
        return false;
    const OppslagResultat valg = m_kontekst.oppslag().VisOppslag(QString(), OppslagModus::Person);
    if (!valg.valgt() || valg.id() <= 0)
        return false;
    const QModelIndex celle = m_bistand->index(rad, kolonne);
    if (!m_bistand->setData(celle, valg.id(), Qt::EditRole)) {
        if (!m_bistand->feil().isEmpty())
            m_kontekst.meldingstjeneste().visFeil(m_bistand->feil());
        return false;
    }
    // The chosen name is written into the cell directly, without rereading the grid.
    Bistandsbedrifter::visNavn(*m_bistand, kolonne, valg.id(), Avtalenavn::kontakt(m_kontekst.db(), valg.id()));
    m_bistandRutenett->setCurrentIndex(m_bistand->index(rad, kolonne));
    return true;
}

void AvtaleSide::slettBistand()
{
    const int rad = m_bistandRutenett->currentIndex().row();
    if (!m_rettigheter.slette || rad < 0 || rad >= m_bistand->rowCount())
        return;
    Melding sporsmal;
    sporsmal.tekst = QStringLiteral("Vil du slette lenke til \"") + PostVerdi::tekst(m_bistand->verdi(rad, QStringLiteral("Bedrift")))
        + QStringLiteral("\"?");
    sporsmal.tittel = QStringLiteral("Slette ekstern bedrift");
    sporsmal.knapper = JaNei;
    sporsmal.standardKnapp = QStringLiteral("IDNo");
    if (m_kontekst.meldingstjeneste().visMelding(sporsmal) != SvarJa)
        return;
    if (!m_bistand->slett(rad)) {
        m_kontekst.meldingstjeneste().visFeil(QStringLiteral("Får ikke slettet bistandsbedriften.\n") + m_bistand->feil());
        return;
    }
    // Selects the row that took the deleted row's place, or the new last row; nothing is selected
    // when the grid is empty.
    if (m_bistand->rowCount() > 0)
        m_bistandRutenett->setCurrentIndex(m_bistand->index(std::min(rad, m_bistand->rowCount() - 1), 0));
    oppdaterKnapper();
}

void AvtaleSide::settRettigheter(const Radrettigheter &rettigheter)
{
    m_rettigheter = rettigheter;
    const bool kanRedigere = rettigheter.endre;
    // Making the dataset read-only blocks writes at the data level as well as in the widgets.
    m_redigering->datasett().settSkrivebeskyttet(!kanRedigere);
    m_bistand->settRettigheter(rettigheter);
    for (QLineEdit *f : {m_fra, m_til, m_kommentar, m_oppgaver})
        f->setReadOnly(!kanRedigere);
    m_formal->setReadOnly(!kanRedigere);
    for (Navnefelt &n : m_navn) {
        n.felt->setReadOnly(!kanRedigere);
        // This also disables each name field's Fjern menu action.
        for (QAction *a : n.felt->actions())
            a->setEnabled(kanRedigere);
    }
    m_ordning->setEnabled(kanRedigere);
    for (Valgfelt &v : m_valg)
        v.boks->setEnabled(kanRedigere);
    oppdaterKnapper();
}

void AvtaleSide::oppdaterKnapper()
{
    const bool harAvtale = valgtAvtale() > 0;
    m_ny->setEnabled(m_rettigheter.leggTil && m_deltakerId > 0);
    m_slett->setEnabled(m_rettigheter.slette && harAvtale);
    m_nyBistand->setEnabled(m_rettigheter.leggTil && harAvtale);
    m_slettBistand->setEnabled(m_rettigheter.slette && m_bistand->rowCount() > 0);
    // The text and name fields are enabled only while an agreement is selected; settRettigheter
    // handles read-only separately. The combo boxes are not switched here.
    const bool felt = harAvtale;
    for (QWidget *w : std::initializer_list<QWidget *> {m_fra, m_til, m_kommentar, m_oppgaver, m_formal})
        w->setEnabled(felt);
    for (Navnefelt &n : m_navn)
        n.felt->setEnabled(felt);
}

bool AvtaleSide::eventFilter(QObject *objekt, QEvent *event)
{
    // The modified flag is cleared before saving, so a refused save is not retried on the next
    // focus loss. lagre then refills the field from the editor.
    if (objekt == m_formal && event->type() == QEvent::FocusOut && m_formal->document()->isModified()) {
        m_formal->document()->setModified(false);
        lagre(QStringLiteral("Formal"), m_formal->toPlainText());
    }
    if (objekt == m_bistandRutenett && event->type() == QEvent::KeyPress) {
        const auto *tast = static_cast<QKeyEvent *>(event);
        const QModelIndex celle = m_bistandRutenett->currentIndex();
        // Insert in the company grid adds a company, and the key press is consumed.
        if (tast->key() == Qt::Key_Insert) {
            nyBistand();
            return true;
        }
        // Enter on a contact cell opens the person lookup, just like a double-click on that cell.
        if ((tast->key() == Qt::Key_Return || tast->key() == Qt::Key_Enter) && celle.isValid()
            && (celle.column() == Bistandsbedrifter::Kontaktperson || celle.column() == Bistandsbedrifter::Ansvarlig)) {
            velgBistandKontakt(celle.row(), Bistandsbedrifter::Kolonne(celle.column()));
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *tast = static_cast<QKeyEvent *>(event);
        for (Navnefelt &n : m_navn) {
            if (objekt != n.felt)
                continue;
            // Ctrl+Delete empties the name field through tomNavn, which writes a history line.
            if (tast->key() == Qt::Key_Delete && (tast->modifiers() & Qt::ControlModifier)) {
                tomNavn(n);
                return true;
            }
            // Enter on unchanged text is passed on, so it does not repeat a lookup for the name
            // already shown.
            if ((tast->key() == Qt::Key_Return || tast->key() == Qt::Key_Enter) && n.felt->isModified()) {
                slaOpp(n);
                return true;
            }
        }
    }
    return QWidget::eventFilter(objekt, event);
}
