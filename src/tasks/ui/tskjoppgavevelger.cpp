/*
 * Builds the task list on the shared chooser base and adds, under the search area, a row of three
 * done-filter buttons. A click, or a call to settFerdigfilter, stores the filter, rereads the list
 * and then opens either the current row or the empty task form. FinnFilterSQL builds the condition
 * from the signed-in user's id and the stored filter. lesPaNyttPa rereads without opening
 * anything, while lesPaNyttFraStart rereads and opens the first row.
 */
#include "tskjoppgavevelger.h"

#include "oppgaveraddelegat.h"

#include "tasks/oppgaveregler.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"

#include "access/tbrukerinfo.h"
#include "foundation/logfile.h"
#include "foundation/sporring.h"
#include "foundation/sqlbetingelse.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TskjOppgaveVelger::TskjOppgaveVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Oppgaveliste::grunnSql());
    settKolonner({{QStringLiteral("Retning"), QStringLiteral("Retning")},
                  {QStringLiteral("TypeId"), QStringLiteral("Type")},
                  {QStringLiteral("Lest"), QStringLiteral("Lest")},
                  {QStringLiteral("Flagg"), QStringLiteral("Viktig")},
                  {QStringLiteral("Tittel"), QStringLiteral("Oppgaver"), true}});
    settTomTekst(Oppgaveregler::TomListe);
    // The mark columns are as wide as their captions, so the title is seen
    // in a narrow list.
    liste()->horizontalHeader()->setDefaultSectionSize(24);
    settSokekolonner({QStringLiteral("Tittel")});
    sokefelt()->setPlaceholderText(QStringLiteral("søk etter oppgave..."));
    settUtvalgSkjema(QStringLiteral("OppgaveVelger"));
    settApneTomtSkjema(true);
    liste()->setItemDelegate(new Oppgaveraddelegat(sql(), liste()));

    auto *linje = new QHBoxLayout;
    linje->addWidget(new QLabel(QStringLiteral("Utført:"), this));
    // A QButtonGroup is exclusive by default, so checking one button unchecks the other two.
    auto *gruppe = new QButtonGroup(this);
    // These are the three choices in the order their buttons appear. The starting check follows
    // m_ferdig, which begins as Nei.
    const std::pair<Oppgaveliste::Ferdig, QString> valg[] = {{Oppgaveliste::Ferdig::Ja, QStringLiteral("Ja")},
                                                            {Oppgaveliste::Ferdig::Nei, QStringLiteral("Nei")},
                                                            {Oppgaveliste::Ferdig::Alle, QStringLiteral("Alle")}};
    for (const auto &[ferdig, tekst] : valg) {
        auto *knapp = new QToolButton(this);
        knapp->setObjectName(QStringLiteral("btn") + tekst);
        knapp->setText(tekst);
        knapp->setCheckable(true);
        knapp->setChecked(ferdig == m_ferdig);
        knapp->setProperty("alltidAktiv", true);
        gruppe->addButton(knapp);
        linje->addWidget(knapp);
        m_ferdigknapper.append({ferdig, knapp});
        // Lambdas cannot capture a structured binding before C++20, so the filter is first copied
        // into a plain variable.
        const Oppgaveliste::Ferdig f = ferdig;
        connect(knapp, &QToolButton::clicked, this, [this, f] { settFerdigfilter(f); });
    }
    linje->addStretch(1);
    sokeomrade()->addLayout(linje);
}

QToolButton *TskjOppgaveVelger::ferdigknapp(Oppgaveliste::Ferdig ferdig) const
{
    for (const auto &[f, knapp] : m_ferdigknapper) {
        if (f == ferdig)
            return knapp;
    }
    return nullptr;
}

void TskjOppgaveVelger::settFerdigfilter(Oppgaveliste::Ferdig ferdig)
{
    m_ferdig = ferdig;
    // Checking the button here keeps the buttons in step when the filter is set by a call instead
    // of a click.
    if (QToolButton *knapp = ferdigknapp(ferdig))
        knapp->setChecked(true);
    // The current id is taken before rereading so that the same task stays selected if it still
    // passes the new filter.
    const int id = gjeldendeId();
    lesPaNyttPa(id);
    // An empty result opens the form for id 0 instead of a row.
    if (antall() > 0)
        apneGjeldendeRad();
    else
        kontekst().navigator().VisSkjema(QStringLiteral("SOP:Id=0"));
}

void TskjOppgaveVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    Oppgaveliste::leggTil(betingelse, kontekst().bruker().Id, m_ferdig);
    // At level 3 the log holds the full condition text.
    SkrivLogg(QStringLiteral("Setter filter på sql: ") + betingelse.tekst(), 3);
}

void TskjOppgaveVelger::lesPaNyttPa(int id)
{
    SettFilterSQL();
    SkrivLogg(QStringLiteral("SQL: ") + sql().sql(), 3);
    // An id of zero or less marks nothing and leaves the reread list's own selection.
    if (id > 0)
        markerId(id);
}

void TskjOppgaveVelger::lesPaNyttFraStart()
{
    SettFilterSQL();
    if (antall() > 0)
        apneGjeldendeRad();
    else
        kontekst().navigator().VisSkjema(QStringLiteral("SOP:Id=0"));
}
