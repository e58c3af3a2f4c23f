/*
 * Shows one module's list: the constructor lays out a hidden heading, a saved-selection menu
 * button, a search line, an area for the subclass's own controls and a grid that reads the query
 * `m_sql` through the caption model `m_titler`. OppdaterChange drives each refresh. On the first
 * call it reads the heading from the registry and loads the saved selections. Then lesPaNytt
 * builds the condition, picks the SQL text, re-reads the query, rearranges the columns and puts
 * the cursor back. A click opens a row's record at once. Arrow keys go through eventFilter,
 * radFlyttet, the single-shot timer and apneVentendeRad, which opens the record only after the
 * cursor has rested. `m_onsketId`, `m_aktivtUtvalg` and `m_utvalgLastet` carry state from one call
 * to the next.
 */
#include "tskjvelgerbase.h"

#include "kolonnetitler.h"
#include "rutenett.h"

#include "foundation/filtertekst.h"
#include "shell/lagredeutvalg.h"
#include "shell/radposisjon.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"
#include "foundation/sqlbetingelse.h"

#include "access/tbrukerinfo.h"
#include "foundation/logfile.h"
#include "foundation/sporring.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Hvor = QStringLiteral("<hvor>");

// Only these keys count as a row move, and only when pressed without Ctrl, Alt or Shift (see
// eventFilter).
bool erRadtast(int tast)
{
    return tast == Qt::Key_Up || tast == Qt::Key_Down || tast == Qt::Key_PageUp || tast == Qt::Key_PageDown
        || tast == Qt::Key_Home || tast == Qt::Key_End;
}

}

TskjVelgerBase::TskjVelgerBase(SkjermKontekst &kontekst, const QString &skjemaNavn, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_skjemaNavn(skjemaNavn)
{
    setObjectName(skjemaNavn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    // The list's name from the registry, set when it is first shown.
    m_overskrift = new QLabel(this);
    m_overskrift->setObjectName(QStringLiteral("lblOverskrift"));
    QFont f = m_overskrift->font();
    f.setBold(true);
    // The heading is 1.2 times the normal size, so 10 pt becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_overskrift->setFont(f);
    m_overskrift->hide();
    layout->addWidget(m_overskrift);

    auto *sokelinje = new QHBoxLayout;
    sokelinje->setSpacing(6);
    m_utvalgKnapp = new QToolButton(this);
    m_utvalgKnapp->setObjectName(QStringLiteral("btnUtvalg"));
    m_utvalgKnapp->setText(QStringLiteral("Utvalg"));
    m_utvalgKnapp->setPopupMode(QToolButton::InstantPopup);
    m_utvalgKnapp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu is a child of the button, so the two are deleted together; InstantPopup opens it on
    // any click of the button.
    m_popUtvalg = new QMenu(m_utvalgKnapp);
    m_popUtvalg->setObjectName(QStringLiteral("popUtvalg"));
    m_popUtvalg->setToolTipsVisible(true);
    m_utvalgKnapp->setMenu(m_popUtvalg);
    m_utvalgKnapp->hide();
    sokelinje->addWidget(m_utvalgKnapp);
    m_sokEtikett = new QLabel(QStringLiteral("Søk"), this);
    m_sok = new QLineEdit(this);
    m_sok->setObjectName(QStringLiteral("txtSok"));
    m_sok->setPlaceholderText(QStringLiteral("Søk (Enter)"));
    m_sok->setClearButtonEnabled(true);
    m_sokEtikett->setBuddy(m_sok);
    m_sokEtikett->hide();
    m_sok->hide();
    sokelinje->addWidget(m_sokEtikett);
    sokelinje->addWidget(m_sok, 1);
    layout->addLayout(sokelinje);
    // Enter re-reads through SettFilterSQL, which keeps no record (lesPaNytt(0)).
    connect(m_sok, &QLineEdit::returnPressed, this, &TskjVelgerBase::SettFilterSQL);

    m_sokeomrade = new QVBoxLayout;
    layout->addLayout(m_sokeomrade);

    m_sql = new Sporring(QStringLiteral("sql"), kontekst.forbindelse(), this);
    // The grid shows the query through this caption model, so captions are set on it and grid
    // indexes come from it.
    m_titler = new Kolonnetitler(this);
    m_titler->setSourceModel(m_sql);
    m_liste = new Rutenett(this);
    m_liste->setObjectName(QStringLiteral("dbgListe"));
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setModel(m_titler);
    // Key releases on the grid reach eventFilter, which starts the row wait.
    m_liste->installEventFilter(this);
    layout->addWidget(m_liste, 1);
    // A click opens the record at once; apneRad also stops any row wait still pending.
    connect(m_liste, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { apneRad(i.row()); });

    m_radTimer = new QTimer(this);
    // Single-shot, and each radFlyttet restarts it, so only the last rest of the cursor counts.
    m_radTimer->setSingleShot(true);
    connect(m_radTimer, &QTimer::timeout, this, &TskjVelgerBase::apneVentendeRad);
}

void TskjVelgerBase::settKolonner(const QList<Kolonne> &kolonner)
{
    // Kept so oppdaterKolonner can show and order just these columns after every re-read.
    m_kolonner = kolonner;
    for (const Kolonne &k : kolonner)
        m_titler->settTittel(k.felt, k.tittel);
}

void TskjVelgerBase::settTomTekst(const QString &tekst)
{
    m_liste->settTomTekst(tekst);
}

void TskjVelgerBase::settSokekolonner(const QStringList &kolonner)
{
    m_sokekolonner = kolonner;
    // An empty list hides both the box and its label, and lesPaNytt then adds no search condition.
    m_sok->setVisible(!kolonner.isEmpty());
    m_sokEtikett->setVisible(!kolonner.isEmpty());
}

void TskjVelgerBase::settUtvalgSkjema(const QString &skjema, QStackedWidget *sider)
{
    m_utvalgSkjema = skjema;
    m_sider = sider;
}

int TskjVelgerBase::antall() const
{
    return m_sql->antall();
}

int TskjVelgerBase::gjeldendeId() const
{
    const int rad = m_liste->currentIndex().row();
    // With no current index the row is -1, which gives 0.
    return rad < 0 ? 0 : Radposisjon::idFra(m_sql->verdi(rad, QStringLiteral("Id")));
}

bool TskjVelgerBase::markerId(int id)
{
    // Linear scan from the top; with duplicate Ids the first match wins.
    for (int rad = 0; rad < m_sql->antall(); ++rad) {
        if (Radposisjon::idFra(m_sql->verdi(rad, QStringLiteral("Id"))) == id) {
            m_liste->setCurrentIndex(m_titler->index(rad, 0));
            m_liste->selectRow(rad);
            return true;
        }
    }
    return false;
}

bool TskjVelgerBase::gaTilId(int id)
{
    if (markerId(id)) {
        m_onsketId.reset();
        return true;
    }
    // Not found: the Id is kept, and the next OppdaterChange keeps it instead of the current row
    // and then clears it.
    m_onsketId = id;
    return false;
}

QString TskjVelgerBase::fokusKontroll() const
{
    QWidget *f = QApplication::focusWidget();
    // Only a focus widget inside this list counts; otherwise the result is an empty name.
    return f && isAncestorOf(f) ? f->objectName() : QString();
}

void TskjVelgerBase::settFokus(const QString &kontroll, bool merkAlt)
{
    Q_UNUSED(merkAlt);
    QWidget *w = kontroll.isEmpty() ? nullptr : findChild<QWidget *>(kontroll);
    // A widget that is missing, disabled or takes no focus is skipped without an error.
    if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

bool TskjVelgerBase::settVelgerVerdi(const QString &kontroll, int verdi)
{
    auto *boks = findChild<QComboBox *>(kontroll);
    if (!boks)
        return false;
    // Matches the item data, not the text; a missing box or value returns false.
    const int i = boks->findData(verdi);
    if (i < 0)
        return false;
    boks->setCurrentIndex(i);
    return true;
}

void TskjVelgerBase::lastUtvalg()
{
    m_utvalgLastet = true;
    m_popUtvalg->clear();
    m_utvalg.clear();
    if (!m_utvalgSkjema.isEmpty()) {
        // When the read gives nothing, the list of selections stays empty and the button stays
        // hidden.
        if (const auto liste = LagredeUtvalg::les(m_kontekst.db(), m_kontekst.bruker().Id, m_utvalgSkjema))
            m_utvalg = *liste;
    }
    for (const TUtvalg &u : std::as_const(m_utvalg)) {
        QAction *a = m_popUtvalg->addAction(u.Tekst);
        a->setObjectName(QStringLiteral("popi") + QString::number(u.Id));
        a->setToolTip(u.Merknad);
        const int id = u.Id;
        connect(a, &QAction::triggered, this, [this, id] {
            // Choosing an item activates it and re-reads the list without keeping the record.
            if (AktiverUtvalg(id))
                SettFilterSQL();
        });
    }
    m_utvalgKnapp->setVisible(!m_utvalg.isEmpty());
    // The first selection is applied only while no selection is active yet.
    if (!m_utvalg.isEmpty() && m_aktivtUtvalg == 0)
        AktiverUtvalg(m_utvalg.first().Id);
}

bool TskjVelgerBase::AktiverUtvalg(int utvalgId)
{
    // A call that comes before the first refresh loads the selections first.
    if (!m_utvalgLastet)
        lastUtvalg();
    for (const TUtvalg &u : std::as_const(m_utvalg)) {
        if (u.Id != utvalgId)
            continue;
        m_aktivtUtvalg = u.Id;
        m_utvalgKnapp->setText(u.Tekst);
        m_utvalgKnapp->setToolTip(u.Merknad);
        if (m_sider) {
            QStringList navn;
            for (int i = 0; i < m_sider->count(); ++i)
                navn << m_sider->widget(i)->objectName();
            // The names of the stacked pages are handed to LagredeUtvalg::sideFor; a negative
            // result leaves the current page as it is.
            const int side = LagredeUtvalg::sideFor(navn, u.Utvalg);
            if (side >= 0)
                m_sider->setCurrentIndex(side);
        }
        return true;
    }
    // An Id that is not among the loaded selections changes nothing.
    return false;
}

void TskjVelgerBase::SettFilterSQL()
{
    lesPaNytt(0);
}

bool TskjVelgerBase::lesPaNytt(int beholdId)
{
    SqlBetingelse betingelse;
    FinnFilterSQL(betingelse);
    if (!m_sokekolonner.isEmpty())
        betingelse.leggTilSok(m_sokekolonner, m_sok->text());

    QString grunn = m_grunnSql;
    // When no loaded selection has the active Id, the base SQL is used.
    for (const TUtvalg &u : std::as_const(m_utvalg)) {
        if (u.Id == m_aktivtUtvalg)
            grunn = u.SQL;
    }
    QString sql;
    // With the marker present, the condition replaces it even when the condition is empty; without
    // the marker, an empty condition leaves the text as it is.
    if (grunn.contains(Hvor, Qt::CaseInsensitive))
        sql = Filtertekst::ErstattHvor(grunn, betingelse.hvor());
    else
        sql = betingelse.tom() ? grunn : Filtertekst::SettFilter(grunn, betingelse.hvor());

    // The condition's values are passed as bound parameters, not pasted into the text.
    m_sql->settSql(sql, SqlParametre(betingelse.verdier()));
    const bool ok = m_sql->apne();
    // A failed open is logged with its SQL and error, and the columns and cursor are still
    // refreshed.
    if (!ok)
        SkrivLogg(QStringLiteral("*** Feil: SettFilter feilet: sql = ") + sql + QStringLiteral("\n") + m_sql->feil(), 0);
    oppdaterKolonner();

    QList<int> ider;
    ider.reserve(m_sql->antall());
    for (int rad = 0; rad < m_sql->antall(); ++rad)
        ider << Radposisjon::idFra(m_sql->verdi(rad, QStringLiteral("Id")));
    // A negative row from radFor leaves the cursor untouched.
    const int rad = Radposisjon::radFor(ider, beholdId);
    if (rad >= 0) {
        m_liste->setCurrentIndex(m_titler->index(rad, 0));
        m_liste->selectRow(rad);
    }
    return ok;
}

void TskjVelgerBase::oppdaterKolonner()
{
    QHeaderView *hode = m_liste->horizontalHeader();
    // All columns are hidden first, so any field missing from m_kolonner, such as Id, stays
    // hidden.
    for (int k = 0; k < m_titler->columnCount(); ++k)
        m_liste->setColumnHidden(k, true);
    int plass = 0;
    for (const Kolonne &kolonne : std::as_const(m_kolonner)) {
        const int k = m_titler->kolonne(kolonne.felt);
        if (k < 0)
            continue;
        m_liste->setColumnHidden(k, false);
        // Columns take visual places in list order: for [Navn, Sted], Navn goes to place 0 and
        // Sted to place 1.
        hode->moveSection(hode->visualIndex(k), plass++);
        // With medAntall and 12 rows the caption reads "Navn - 12 funnet", rebuilt on every
        // re-read.
        m_titler->settTittel(kolonne.felt, kolonne.medAntall ? kolonne.tittel + QStringLiteral(" - ")
                                                                  + QString::number(antall()) + QStringLiteral(" funnet")
                                                            : kolonne.tittel);
    }
    // The captions are read whole ("Navn - 1238 funnet"): a column is
    // widened to its caption, never narrowed. Once every column is in
    // place: the last one is stretched, and a column that stops being last
    // goes back to the width it had before.
    for (const Kolonne &kolonne : std::as_const(m_kolonner)) {
        const int k = m_titler->kolonne(kolonne.felt);
        const int behov = k < 0 ? 0 : hode->sectionSizeHint(k);
        if (k >= 0 && hode->sectionSize(k) < behov)
            hode->resizeSection(k, behov);
    }
}

void TskjVelgerBase::OppdaterChange(Oppdatering hva)
{
    // Done only on the first refresh: the heading is set and the selections are loaded.
    if (!m_utvalgLastet) {
        if (const TSkjemaRec *post = m_kontekst.skjemaRegister().FinnSkjemaNavn(m_skjemaNavn)) {
            m_overskrift->setText(post->Navn);
            m_overskrift->setVisible(!post->Navn.isEmpty());
        }
        lastUtvalg();
    }
    // An Id left by gaTilId comes before the current row and is used only once.
    const int behold = m_onsketId.value_or(gjeldendeId());
    m_onsketId.reset();
    lesPaNytt(behold);

    // A list that is shown opens its current record in the form.
    if (hva != Oppdatering::LastPaNytt)
        return;
    if (antall() > 0) {
        apneGjeldendeRad();
    } else if (m_apneTomtSkjema) {
        // The form's code is the list's code with its first letter replaced by S: "VTS" becomes
        // "STS".
        const QString kode = QLatin1Char('S') + skjemaKode().mid(1);
        if (formenErBygget(kode))
            m_kontekst.navigator().VisSkjema(kode + QStringLiteral(":Id=0"));
    }
}

void TskjVelgerBase::Skrivebeskytt(bool kanRedigere)
{
    skrivebeskyttEkstra(kanRedigere);
}

QString TskjVelgerBase::skjemaKode() const
{
    const TSkjemaRec *post = m_kontekst.skjemaRegister().FinnSkjemaNavn(m_skjemaNavn);
    return post ? post->Kode : QString();
}

bool TskjVelgerBase::formenErBygget(const QString &kode) const
{
    // A list whose form is not built yet opens nothing (and shows no error).
    const TSkjemaRec *post = m_kontekst.skjemaRegister().FinnSkjema(kode);
    // Both checks must pass: the registry knows the code, and the factory can build that form.
    return post && m_kontekst.fabrikk().kjenner(post->SkjemaNavn);
}

VisValg TskjVelgerBase::valgForRad(int rad) const
{
    Q_UNUSED(rad);
    return {};
}

void TskjVelgerBase::apneGjeldendeRad()
{
    const int rad = m_liste->currentIndex().row();
    if (rad >= 0)
        apneRad(rad);
}

void TskjVelgerBase::apneRad(int rad)
{
    if (rad < 0 || rad >= antall())
        return;
    const int id = Radposisjon::idFra(m_sql->verdi(rad, QStringLiteral("Id")));
    // The open is recorded and the timer stopped, so a pending wait cannot open the record a
    // second time.
    m_radvalg.apnet(id);
    m_radTimer->stop();
    const QString kode = QLatin1Char('S') + skjemaKode().mid(1);
    // Size below 2 means the registry gave no code, which leaves only "S".
    if (kode.size() < 2 || !formenErBygget(kode))
        return;
    m_kontekst.navigator().VisSkjema(kode + QStringLiteral(":Id=") + QString::number(id), valgForRad(rad));
}

qint64 TskjVelgerBase::naaMs() const
{
    // A clock passed in through settKlokke replaces the wall clock.
    return m_klokke ? m_klokke() : QDateTime::currentMSecsSinceEpoch();
}

void TskjVelgerBase::radFlyttet()
{
    if (m_liste->currentIndex().row() < 0)
        return;
    // The Id and the time are recorded; the timer then waits as long as m_radvalg asks.
    m_radvalg.flyttet(gjeldendeId(), naaMs());
    m_radTimer->start(m_radvalg.ventetidMs());
}

void TskjVelgerBase::apneVentendeRad()
{
    // klar returns an Id only once the cursor has rested; otherwise nothing happens.
    const std::optional<int> id = m_radvalg.klar(naaMs());
    if (!id)
        return;
    // The row is looked up by Id because the list may have been re-read meanwhile; if the record
    // is gone, nothing opens.
    for (int rad = 0; rad < antall(); ++rad) {
        if (Radposisjon::idFra(m_sql->verdi(rad, QStringLiteral("Id"))) == *id) {
            apneRad(rad);
            return;
        }
    }
}

bool TskjVelgerBase::eventFilter(QObject *objekt, QEvent *event)
{
    // On key release the grid has already moved its cursor, so gjeldendeId reads the new row.
    if (objekt == m_liste && event->type() == QEvent::KeyRelease) {
        const auto *tast = static_cast<QKeyEvent *>(event);
        if (erRadtast(tast->key()) && !(tast->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
            radFlyttet();
    }
    // The event is never consumed, so the grid still handles every key.
    return QWidget::eventFilter(objekt, event);
}
