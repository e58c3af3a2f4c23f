/*
 * Sets up and filters the participant picker list. The search area holds a stacked set of pages,
 * two with a free-text field and the rest with a combo box, and each page's object name is its
 * Deltakerutvalg key. The combo boxes are filled on the first settVelgerVerdi or OppdaterChange
 * call, and m_valgFylt keeps their change signals from filtering before then. Pressing return,
 * ticking "vis kun aktive" or picking a combo entry calls SettFilterSQL. FinnFilterSQL then reads
 * the current page and its values through utvalgNa and builds the condition with Deltakerfilter,
 * limited to the participants the access check lets the user see.
 */
#include "tskjdeltakervelger.h"

#include "participants/deltakerfilter.h"
#include "participants/deltakerliste.h"

#include "shell/skjermfabrikk.h"
#include "foundation/sqlbetingelse.h"

#include "foundation/postverdi.h"
#include "access/tbrukerinfo.h"
#include "access/tilgangdeltakere.h"
#include "foundation/sporring.h"
#include "foundation/sqlrutiner.h"
#include "foundation/tdmdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

TskjDeltakerVelger::TskjDeltakerVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Deltakerliste::grunnSql());
    settKolonner({{QStringLiteral("Navn"), QStringLiteral("Navn"), true}, {QStringLiteral("AnsattNr"), QStringLiteral("Ansattnr.")}});
    settTomTekst(QStringLiteral("intet personale funnet"));
    settApneTomtSkjema(true);

    m_sidetittel = new QLabel(this);
    m_sidetittel->setObjectName(QStringLiteral("lblSide"));
    sokeomrade()->addWidget(m_sidetittel);
    m_sider = new QStackedWidget(this);
    m_sider->setObjectName(QStringLiteral("pgUtvalg"));
    // The order of addWidget is the order of the pages, and utvalgNa and visSidetittel find the
    // current page only by its object name.
    m_sider->addWidget(lagSokeside(Deltakerutvalg::Navn, m_sokAlle, QStringLiteral("søk blant alle ansatte...")));
    m_sider->addWidget(lagSokeside(Deltakerutvalg::Mine, m_sokMine, QStringLiteral("søk blant mine ansatte...")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::PrSaksbeh, QStringLiteral("cboSaksbehandler")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::Ansvarlig, QStringLiteral("cboAnsvarlig")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::Arbeidsleder, QStringLiteral("cboArbeidsleder")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::Status, QStringLiteral("cboStatus")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::Ordning, QStringLiteral("cboOrdning")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::Avdeling, QStringLiteral("cboAvdeling")));
    m_sider->addWidget(lagValgside(Deltakerutvalg::Venteliste, QStringLiteral("cboVenteliste")));
    m_sider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    sokeomrade()->addWidget(m_sider);
    connect(m_sider, &QStackedWidget::currentChanged, this, &TskjDeltakerVelger::visSidetittel);
    // The first addWidget already made page 0 current before the connect, so the title is set by
    // hand here.
    visSidetittel();

    m_kunAktive = new QCheckBox(QStringLiteral("vis kun aktive"), this);
    m_kunAktive->setObjectName(QStringLiteral("chkAktive"));
    m_kunAktive->setChecked(true);
    sokeomrade()->addWidget(m_kunAktive);
    connect(m_kunAktive, &QCheckBox::toggled, this, &TskjDeltakerVelger::SettFilterSQL);

    QComboBox *status = m_valg.value(Deltakerutvalg::Status);
    // Each status entry carries its own index as data, so "<alle>" is 0, "Planlagt" is 1 and so on
    // up to "På venteliste" at 4.
    const QStringList statuser {QStringLiteral("<alle>"), QStringLiteral("Planlagt"), QStringLiteral("I gang"),
                                QStringLiteral("Avsluttet"), QStringLiteral("På venteliste")};
    for (int i = 0; i < statuser.size(); ++i)
        status->addItem(statuser.at(i), i);

    settUtvalgSkjema(QStringLiteral("DeltakerVelger"), m_sider);
}

QWidget *TskjDeltakerVelger::lagSokeside(const QString &side, QLineEdit *&felt, const QString &tomTekst)
{
    auto *w = new QWidget(this);
    w->setObjectName(side);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    felt = new QLineEdit(w);
    // Only the two free-text pages come through here, so any key other than Navn gets the name for
    // the "mine" field.
    felt->setObjectName(side == Deltakerutvalg::Navn ? QStringLiteral("txtSokAlle") : QStringLiteral("txtSokMine"));
    felt->setPlaceholderText(tomTekst);
    felt->setClearButtonEnabled(true);
    l->addWidget(felt);
    connect(felt, &QLineEdit::returnPressed, this, &TskjDeltakerVelger::SettFilterSQL);
    return w;
}

QWidget *TskjDeltakerVelger::lagValgside(const QString &side, const QString &boksNavn)
{
    auto *w = new QWidget(this);
    w->setObjectName(side);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *boks = new QComboBox(w);
    boks->setObjectName(boksNavn);
    l->addWidget(boks, 1);
    m_valg.insert(side, boks);
    // Adding the status items in the constructor already changes the index, so the guard keeps
    // that and any other change before fyllValg from running the filter.
    connect(boks, &QComboBox::currentIndexChanged, this, [this] {
        if (m_valgFylt)
            SettFilterSQL();
    });
    return w;
}

QComboBox *TskjDeltakerVelger::valg(const QString &side) const
{
    return m_valg.value(side);
}

void TskjDeltakerVelger::visSidetittel()
{
    const QWidget *side = m_sider->currentWidget();
    m_sidetittel->setText(side ? Deltakerutvalg::tekst(side->objectName()) : QString());
}

void TskjDeltakerVelger::fyllBoks(QComboBox *boks, const QString &oppslag, const QString &idKolonne,
                                  const QString &navnKolonne, const QList<std::pair<int, QString>> &forst)
{
    // Blocks signals so clearing and refilling do not start a filter run for each item.
    const QSignalBlocker blokk(boks);
    boks->clear();
    for (const auto &[id, tekst] : forst)
        boks->addItem(tekst, id);
    Sporring *s = kontekst().data().oppslag(oppslag);
    // A lookup that is already open is used as is, and otherwise it is activated. If it is missing
    // or activation fails, the box holds only the forst entries.
    if (s && (s->erApen() || AktiverSQL(*s))) {
        for (int rad = 0; rad < s->antall(); ++rad)
            boks->addItem(PostVerdi::tekst(s->verdi(rad, navnKolonne)), PostVerdi::heltall(s->verdi(rad, idKolonne)));
    }
    // On an empty box, with no forst entries and no rows, this leaves the index at -1, and
    // utvalgNa then falls back to its default.
    boks->setCurrentIndex(0);
}

void TskjDeltakerVelger::fyllValg()
{
    // Id 0 matches the default that utvalgNa uses for these three boxes when nothing is selected.
    const QList<std::pair<int, QString>> alle {{0, QStringLiteral("<Alle>")}};
    fyllBoks(m_valg.value(Deltakerutvalg::PrSaksbeh), QStringLiteral("sqlLkUpSaksbehandler"), QStringLiteral("DId"),
             QStringLiteral("SaksNavn"), alle);
    fyllBoks(m_valg.value(Deltakerutvalg::Ansvarlig), QStringLiteral("sqlLkAnsvarlig"), QStringLiteral("Did"),
             QStringLiteral("AnsNavn"), alle);
    fyllBoks(m_valg.value(Deltakerutvalg::Arbeidsleder), QStringLiteral("sqlLkArbeidsleder"), QStringLiteral("Did"),
             QStringLiteral("ArbNavn"), alle);
    // The shared scheme list starts with "<Ikke satt>" (0) itself.
    fyllBoks(m_valg.value(Deltakerutvalg::Ordning), QStringLiteral("sqlLkUpAlle_Ordning"), QStringLiteral("Id"),
             QStringLiteral("Navn"), {});
    fyllBoks(m_valg.value(Deltakerutvalg::Venteliste), QStringLiteral("sqlLkUpAlle_Ordning"), QStringLiteral("Id"),
             QStringLiteral("Navn"), {});
    // "Alle avdelinger" (-1) and "Egne avdelinger" (-2) come first in the shared list.
    fyllBoks(m_valg.value(Deltakerutvalg::Avdeling), QStringLiteral("sqlLkAvdeling"), QStringLiteral("Id"),
             QStringLiteral("Navn"), {});
    {
        // Puts the status box back on its first entry without starting a filter run.
        const QSignalBlocker blokk(m_valg.value(Deltakerutvalg::Status));
        m_valg.value(Deltakerutvalg::Status)->setCurrentIndex(0);
    }
    // From here on a combo change runs SettFilterSQL.
    m_valgFylt = true;
}

bool TskjDeltakerVelger::settVelgerVerdi(const QString &kontroll, int verdi)
{
    // The boxes must hold their entries before the base tries to select the given value in one of
    // them.
    if (!m_valgFylt)
        fyllValg();
    return TskjVelgerBase::settVelgerVerdi(kontroll, verdi);
}

void TskjDeltakerVelger::OppdaterChange(Oppdatering hva)
{
    // The boxes are filled before the base refresh so that the filter it builds reads real
    // selections.
    if (!m_valgFylt)
        fyllValg();
    // The list opens the participant form only where the program has it.
    const bool harSkjema = kontekst().fabrikk().kjenner(QStringLiteral("skjDeltaker"));
    TskjVelgerBase::OppdaterChange(harSkjema ? hva : Oppdatering::LesIgjen);
}

Deltakerutvalg TskjDeltakerVelger::utvalgNa() const
{
    Deltakerutvalg u;
    const QWidget *side = m_sider->currentWidget();
    u.side = side ? side->objectName() : Deltakerutvalg::Navn;
    // Every page except Mine, including the combo pages, takes the text of the all-staff search
    // field.
    u.sokeTekst = u.side == Deltakerutvalg::Mine ? m_sokMine->text() : m_sokAlle->text();
    const auto verdi = [this](const QString &s, int omTom) {
        const QComboBox *b = m_valg.value(s);
        // Uses the item data of the current entry. If the box is missing or empty the fallback is
        // returned, for example -1 for an empty Avdeling box.
        return b && b->currentIndex() >= 0 ? b->currentData().toInt() : omTom;
    };
    u.saksbehandler = verdi(Deltakerutvalg::PrSaksbeh, 0);
    u.ansvarlig = verdi(Deltakerutvalg::Ansvarlig, 0);
    u.arbeidsleder = verdi(Deltakerutvalg::Arbeidsleder, 0);
    u.status = verdi(Deltakerutvalg::Status, Deltakerutvalg::AlleStatuser);
    u.ordning = verdi(Deltakerutvalg::Ordning, 0);
    u.avdeling = verdi(Deltakerutvalg::Avdeling, -1);
    u.ventelisteOrdning = verdi(Deltakerutvalg::Venteliste, 0);
    u.kunAktive = m_kunAktive->isChecked();
    return u;
}

void TskjDeltakerVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    // A failure (logged) shows nobody rather than everybody.
    const QList<int> synlige = TilgangDeltakere::finn(kontekst().db(), kontekst().tilgang()).value_or(QList<int> {});
    const int ansatt = kontekst().bruker().KontaktId;
    // The date given to the filter is m_idag when it is set and today otherwise.
    Deltakerfilter::bygg(betingelse, utvalgNa(), synlige, ansatt, m_idag.isValid() ? m_idag : QDate::currentDate());
}
