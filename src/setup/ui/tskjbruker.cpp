/*
 * Edits one user row of d_Bruker. The base class's field binding handles the name, the "Sperret"
 * box and the merge-field boxes. The password, the staff link, the department and the access group
 * are written to the dataset by hand in signal handlers. lesData refreshes the staff lookup and
 * the combo contents, and visData then shows the current row. The staff link is posted to the
 * database at once, while the other fields wait for the form's save. Each entry of the dataset
 * into state Bla runs lagret(), which keeps the running program's user record in step with the
 * row.
 */
#include "tskjbruker.h"

#include "setup/brukerregler.h"

#include "shell/flytttilsoppel.h"
#include "shell/oppslagtjeneste.h"
#include "shell/ui/feltbinding.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"
#include "foundation/tdmdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

namespace {

constexpr int OkAvbryt = 1;
const QString Laks = QStringLiteral("QLineEdit { background-color: rgb(250, 128, 114); }");

}

// Columns in the form's order, with the recycle-bin columns added so a deleted user can be marked
// rather than removed.
Datasettbeskrivelse TskjBruker::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("Brukernavn"), QStringLiteral("Brukernavn")},
                                     {QStringLiteral("Passord"), QStringLiteral("Passord")},
                                     {QStringLiteral("KontaktId"), QStringLiteral("Ansatt navn")},
                                     {QStringLiteral("AvdelingId"), QStringLiteral("Avdeling")},
                                     {QStringLiteral("Tilgang"), QStringLiteral("Tilgang")},
                                     {QStringLiteral("Sperret"), QStringLiteral("Sperret")},
                                     {QStringLiteral("FletteKlammer"), QStringLiteral("Vis klammer på flettefelt")},
                                     {QStringLiteral("FletteFarge"), QStringLiteral("Vis bakgrunnsfarge på flettefelt")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Bruker"), kolonner);
}

TskjBruker::TskjBruker(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());
    // Each save is checked by Brukerregler with the logged-in user's Id, so the rules can compare
    // the edited row with the user doing the edit.
    sql()->settKontroll([&kontekst](const Datasett &bruker) {
        return Brukerregler::kontroller(kontekst.db(), bruker, kontekst.bruker().Id);
    });
    // lagret() runs on every change into Bla, not only after saves made from this form.
    connect(sql(), &Datasett::tilstandEndret, this, [this](Datasett::Tilstand t) {
        if (t == Datasett::Tilstand::Bla)
            lagret();
    });

    auto *skjema = new QFormLayout;
    auto tekstfelt = [this](const char *navn) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(navn));
        return f;
    };
    // Object names are set so the fields can be found by name, as settFokus does on other forms.
    m_brukernavn = tekstfelt("dtxtBrukernavn");
    m_passord = tekstfelt("dtxtPassord");
    m_passord->setEchoMode(QLineEdit::Password);
    // The placeholder tells the user that an empty password field keeps the stored hash.
    m_passord->setPlaceholderText(QStringLiteral("uendret"));
    m_ansatt = tekstfelt("dtxtAnsatt");
    m_ansatt->setToolTip(QStringLiteral("Må ha tiltaket: Ordinære ansatte utenfor tiltaksordning (ORD)"));
    m_avdeling = new QComboBox(this);
    m_avdeling->setObjectName(QStringLiteral("dcboAvdeling"));
    m_tilgang = new QComboBox(this);
    m_tilgang->setObjectName(QStringLiteral("dcboTilgang"));
    m_sperret = new QCheckBox(QStringLiteral("Sperret"), this);
    m_sperret->setObjectName(QStringLiteral("dchkSperret"));
    m_palogginger = new QLabel(this);
    m_palogginger->setObjectName(QStringLiteral("lblPalogginger"));
    m_nullstill = new QPushButton(QStringLiteral("Nullstill"), this);
    m_nullstill->setObjectName(QStringLiteral("btnNullstill"));
    m_klammer = new QCheckBox(QStringLiteral("Vis klammer på flettefelt"), this);
    m_klammer->setObjectName(QStringLiteral("dchkKlammer"));
    m_farge = new QCheckBox(QStringLiteral("Vis bakgrunnsfarge på flettefelt"), this);
    m_farge->setObjectName(QStringLiteral("dchkFarge"));

    skjema->addRow(QStringLiteral("Brukernavn"), m_brukernavn);
    skjema->addRow(QStringLiteral("Passord"), m_passord);
    skjema->addRow(QStringLiteral("Ansatt navn"), m_ansatt);
    skjema->addRow(QStringLiteral("Avdeling"), m_avdeling);
    skjema->addRow(QStringLiteral("Tilgang"), m_tilgang);
    skjema->addRow(QString(), m_sperret);
    auto *logginger = new QHBoxLayout;
    logginger->addWidget(m_palogginger);
    logginger->addWidget(m_nullstill);
    logginger->addStretch(1);
    skjema->addRow(QStringLiteral("Pålogginger"), logginger);
    skjema->addRow(QString(), m_klammer);
    skjema->addRow(QString(), m_farge);
    innhold()->addLayout(skjema);
    innhold()->addStretch(1);

    // Only these four widgets are bound. The password, the staff link and the two combos are kept
    // out of the binding because their shown value differs from the column value.
    binding().bindTekst(m_brukernavn, QStringLiteral("Brukernavn"));
    binding().bindAvkryss(m_sperret, QStringLiteral("Sperret"));
    binding().bindAvkryss(m_klammer, QStringLiteral("FletteKlammer"));
    binding().bindAvkryss(m_farge, QStringLiteral("FletteFarge"));
    leggTilEndringsknapp(m_nullstill);

    // Nothing is written while the row is not in edit mode.
    connect(m_brukernavn, &QLineEdit::editingFinished, this, [this] {
        if (!sql()->redigeres())
            return;
        // A name cleared is no name (the unique index takes any number of those).
        if (m_brukernavn->text().trimmed().isEmpty() && !sql()->verdi(QStringLiteral("Brukernavn")).isNull())
            sql()->settVerdi(QStringLiteral("Brukernavn"), QVariant(QMetaType::fromType<QString>()));
        visTilhorendeVelger();
    });
    connect(m_passord, &QLineEdit::editingFinished, this, &TskjBruker::passordSkrevet);
    connect(m_ansatt, &QLineEdit::editingFinished, this, &TskjBruker::velgAnsatt);
    // Ctrl+Delete in the staff field removes the link.
    m_ansatt->installEventFilter(this);
    connect(m_sperret, &QCheckBox::toggled, this, &TskjBruker::sperretEndret);
    connect(m_nullstill, &QPushButton::clicked, this, &TskjBruker::nullstillPalogginger);
    // activated fires only on a user's choice, so the setCurrentIndex calls in visValg never write
    // back to the dataset.
    connect(m_avdeling, &QComboBox::activated, this,
            [this](int i) { sql()->settVerdi(QStringLiteral("AvdelingId"), m_avdeling->itemData(i)); });
    connect(m_tilgang, &QComboBox::activated, this,
            [this](int i) { sql()->settVerdi(QStringLiteral("Tilgang"), m_tilgang->itemData(i)); });

    settTittel(QStringLiteral("Brukerinformasjon"));
}

// Refills both combos from the lookups, with the Id as item data. A missing lookup leaves that
// combo empty.
void TskjBruker::fyllValg()
{
    const auto fyll = [this](QComboBox *valg, const QString &oppslag, const QString &tekstkolonne) {
        valg->clear();
        Sporring *s = kontekst().data().oppslag(oppslag);
        if (!s)
            return;
        for (int r = 0; r < s->antall(); ++r) {
            const int id = s->verdi(r, QStringLiteral("Id")).toInt();
            // "Egne avdelinger" belongs to access rules, not to a user.
            if (valg == m_avdeling && id == -2)
                continue;
            valg->addItem(PostVerdi::tekst(s->verdi(r, tekstkolonne)), id);
        }
    };
    fyll(m_avdeling, QStringLiteral("sqlLkAvdeling"), QStringLiteral("Navn"));
    // Only the group lookup is re-read here, so groups changed elsewhere show up; the department
    // lookup is used as it stands.
    kontekst().data().oppdaterOppslag(QStringLiteral("sqlLkTilgangsgruppe"));
    fyll(m_tilgang, QStringLiteral("sqlLkTilgangsgruppe"), QStringLiteral("GruppeNavn"));
}

// Selects the item whose data equals the column's Id. A NULL value selects nothing (index -1). An
// Id absent from the lookup, such as AvdelingId 7, gets an appended item "(7)" with data 7, which
// is selected; that item stays until fyllValg clears the combo.
void TskjBruker::visValg(QComboBox *valg, const QString &kolonne)
{
    const QVariant verdi = sql()->verdi(kolonne);
    int i = verdi.isNull() ? -1 : valg->findData(verdi.toInt());
    if (i < 0 && !verdi.isNull() && sql()->harRad()) {
        valg->addItem(QStringLiteral("(") + QString::number(verdi.toInt()) + QStringLiteral(")"), verdi.toInt());
        i = valg->count() - 1;
    }
    valg->setCurrentIndex(i);
}

// Every kind of update does the same work, since hva is ignored.
void TskjBruker::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    kontekst().data().oppdaterOppslag(QStringLiteral("sqlLkPersonal"));
    fyllValg();
}

void TskjBruker::visData()
{
    const int kontaktId = PostVerdi::heltall(sql()->verdi(QStringLiteral("KontaktId")));
    // The shown name is cached so velgAnsatt can tell a real change from the text that visData put
    // there.
    m_ansattNavn = Brukerregler::ansattNavn(kontekst().db(), kontaktId);
    m_ansatt->setText(m_ansattNavn);
    // Clearing the modified flag keeps the next editingFinished from starting a lookup for text
    // the user did not type.
    m_ansatt->setModified(false);
    const bool gyldig = sql()->harRad() && Brukerregler::gyldigAnsatt(kontekst().db(), kontaktId);
    // The field turns salmon only when a row exists and its link fails gyldigAnsatt; with no row
    // the field is plain and disabled.
    m_ansatt->setStyleSheet(sql()->harRad() && !gyldig ? Laks : QString());
    m_ansatt->setEnabled(sql()->harRad());
    // The password field is emptied on every show, so a hash or an earlier entry never shows in
    // it.
    m_passord->clear();
    m_passord->setEnabled(sql()->harRad());
    visValg(m_avdeling, QStringLiteral("AvdelingId"));
    visValg(m_tilgang, QStringLiteral("Tilgang"));
    m_sperret->setStyleSheet(m_sperret->isChecked() ? QStringLiteral("color: red;") : QString());
    // A new row with Id 0 or less shows 0 without querying.
    m_palogginger->setText(QString::number(gjeldendeId() > 0 ? Brukerregler::antallPalogginger(kontekst().db(), gjeldendeId()) : 0));
    const QString brukernavn = PostVerdi::tekst(sql()->verdi(QStringLiteral("Brukernavn")));
    const QString hvem = m_ansattNavn.isEmpty() ? brukernavn : m_ansattNavn;
    // The title names the staff member, else the login name, and a plain title stands while the
    // row has no positive Id.
    settTittel(gjeldendeId() > 0 ? QStringLiteral("Brukerinformasjon for ") + hvem : QStringLiteral("Brukerinformasjon"));
}

// Runs when the field is left. An empty field, a missing row or a read-only form leaves the stored
// hash untouched.
void TskjBruker::passordSkrevet()
{
    const QString skrevet = m_passord->text();
    if (skrevet.isEmpty() || !sql()->harRad() || skrivebeskyttet())
        return;
    // The plain text is cleared before hashing, so it leaves the widget whether or not the hash
    // succeeds.
    m_passord->clear();
    QString feil;
    const std::optional<QString> hash = Brukerregler::nyttPassord(skrevet, &feil);
    if (!hash) {
        meldingstjeneste().visFeil(feil);
        return;
    }
    if (!sql()->settVerdi(QStringLiteral("Passord"), *hash)) {
        meldingstjeneste().visFeil(sql()->feilmelding());
        return;
    }
    // The placeholder now tells the user that the new hash waits for the save.
    m_passord->setPlaceholderText(QStringLiteral("nytt passord lagres"));
}

// The red colour follows every toggle, including one made through the binding. The rule is checked
// only when the box is ticked while editing.
void TskjBruker::sperretEndret(bool sperret)
{
    m_sperret->setStyleSheet(sperret ? QStringLiteral("color: red;") : QString());
    if (!sperret || !sql()->redigeres())
        return;
    const QString feil = Brukerregler::sperreFeil(gjeldendeId(), kontekst().bruker().Id);
    if (feil.isEmpty())
        return;
    // Unticking goes through the dataset value, and the user is then told why.
    sql()->settVerdi(QStringLiteral("Sperret"), false);
    meldingstjeneste().visFeil(feil);
}

// Runs when the staff field is left. Unchanged or read-only input, or a missing row, does nothing.
void TskjBruker::velgAnsatt()
{
    if (!m_ansatt->isModified() || skrivebeskyttet() || !sql()->harRad())
        return;
    m_ansatt->setModified(false);
    const QString tekst = m_ansatt->text().trimmed();
    // Leaving the field with the name visData put there starts no lookup.
    if (tekst == m_ansattNavn)
        return;
    // The lookup starts from the typed text in staff mode. A positive Id links that person;
    // cancelling or finding no one puts the previous name back.
    const OppslagResultat valgt = kontekst().oppslag().VisOppslag(tekst, OppslagModus::Personal);
    if (valgt.id() > 0) {
        lagreKobling(valgt.id());
        return;
    }
    m_ansatt->setText(m_ansattNavn);
}

void TskjBruker::fjernAnsatt()
{
    if (skrivebeskyttet() || !sql()->harRad())
        return;
    // Id 0 stands for no staff member, and it is posted at once like any other link.
    lagreKobling(0);
    // The flag is cleared so that leaving the field afterwards starts no lookup.
    m_ansatt->setModified(false);
    m_ansatt->setFocus(Qt::ShortcutFocusReason);
}

void TskjBruker::lagreKobling(int deltakerId)
{
    // The link is posted straight away instead of waiting for the form's save. If settVerdi fails,
    // no post is tried, and the dataset's error is shown.
    if (!sql()->settVerdi(QStringLiteral("KontaktId"), deltakerId) || !sql()->post()) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagret koblingen til den ansatte.\n") + sql()->feilmelding());
        return;
    }
    // Re-reading shows the new name, its colour and the title.
    OppdaterChange(Oppdatering::LesIgjen);
}

void TskjBruker::nullstillPalogginger()
{
    const int id = gjeldendeId();
    // An unsaved row has no logins to reset.
    if (id <= 0 || skrivebeskyttet())
        return;
    if (VisMelding(QStringLiteral("Dette vil nullstille antall pålogginger for valgt bruker"), QStringLiteral("Nullstill"),
                   OkAvbryt)
        != SvarOk)
        return;
    Brukerregler::nullstillPalogginger(kontekst().db(), id);
    // Re-reading refreshes the login count in the label.
    OppdaterChange(Oppdatering::LesIgjen);
}

// Only a row whose Id equals the logged-in user's Id updates the running record, with the login
// name, the full staff name and the department. The user lookup is refreshed for any row.
void TskjBruker::lagret()
{
    TBrukerInfo &bruker = kontekst().bruker();
    if (sql()->harRad() && gjeldendeId() == bruker.Id) {
        bruker.Navn = PostVerdi::tekst(sql()->verdi(QStringLiteral("Brukernavn")));
        bruker.FulltNavn = Brukerregler::ansattNavn(kontekst().db(), PostVerdi::heltall(sql()->verdi(QStringLiteral("KontaktId"))));
        bruker.AvdelingId = PostVerdi::heltall(sql()->verdi(QStringLiteral("AvdelingId")));
    }
    kontekst().data().oppdaterOppslag(QStringLiteral("sqlLUBruker"));
}

bool TskjBruker::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_ansatt && event->type() == QEvent::KeyPress) {
        const auto *tast = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+Delete passes through. Returning true
        // swallows the key so the line edit does not delete text as well.
        if (tast->key() == Qt::Key_Delete && tast->modifiers() == Qt::ControlModifier) {
            fjernAnsatt();
            return true;
        }
    }
    return TskjSkjemaBase::eventFilter(objekt, event);
}
