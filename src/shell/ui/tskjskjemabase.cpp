/*
 * Provides the base of every form screen. It builds the title line and the content area, and it
 * remembers the last focused control inside the form. It creates the main dataset and its field
 * binding and registers each dataset with the context for saving and edit tracking. A refresh
 * reads the record named by the filter, and tab pages load lazily, each page once until the next
 * refresh. Skrivebeskytt switches every control and change button between editable and read-only,
 * and the matching list screen is found through the form's code with its first letter replaced by
 * "V".
 */
#include "tskjskjemabase.h"

#include "feltbinding.h"
#include "tskjvelgerbase.h"

#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"

#include "foundation/datasett.h"
#include "foundation/redigeringssporer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Controls that stay usable on a read-only screen (navigation, search).
bool alltidAktiv(const QWidget *w)
{
    // This reads a dynamic property set on the widget; a widget without that property counts as
    // not always active.
    return w->property("alltidAktiv").toBool();
}

// Controls without a read-only flag of their own: read-only, they are
// disabled, and the form also eats what would change them should one be
// enabled again.
bool utenLeselaas(const QWidget *w)
{
    return qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w) || qobject_cast<const QComboBox *>(w);
}

// What changes a box: a click, a key (Tab still moves on) or the wheel.
bool endrerBoks(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int tast = static_cast<const QKeyEvent *>(event)->key();
        // Tab and Backtab are let through, so the focus can still leave a read-only box.
        return tast != Qt::Key_Tab && tast != Qt::Key_Backtab;
    }
    default:
        return false;
    }
}

}

TskjSkjemaBase::TskjSkjemaBase(SkjermKontekst &kontekst, const QString &skjemaNavn, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_skjemaNavn(skjemaNavn)
{
    setObjectName(skjemaNavn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    m_tittel = new QLabel(this);
    m_tittel->setObjectName(QStringLiteral("dlblSkjemaInfo"));
    QFont f = m_tittel->font();
    // The title font is 1.35 times the label's normal size and bold.
    f.setPointSizeF(f.pointSizeF() * 1.35);
    f.setBold(true);
    m_tittel->setFont(f);
    m_tittellinje = new QHBoxLayout;
    m_tittellinje->addWidget(m_tittel, 1);
    layout->addLayout(m_tittellinje);
    // A field that takes no input looks like it.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"], QPlainTextEdit[readOnly=\"true\"], "
                                 "QTextEdit[readOnly=\"true\"] { background: palette(window); }"));
    m_innhold = new QVBoxLayout;
    m_innhold->setSpacing(8);
    layout->addLayout(m_innhold, 1);

    // focusChanged is sent for the whole application. Only widgets inside this form are recorded,
    // so m_fokus keeps the last control focused here even after the focus moves elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *naa) {
        if (naa && isAncestorOf(naa))
            m_fokus = naa;
    });
}

void TskjSkjemaBase::visBokmerkeknapp()
{
    // Calling this again does nothing; the button is found by its object name.
    if (findChild<QToolButton *>(QStringLiteral("btnLagBokmerke")))
        return;
    auto *knapp = new QToolButton(this);
    knapp->setObjectName(QStringLiteral("btnLagBokmerke"));
    knapp->setText(QStringLiteral("Lag bokmerke"));
    knapp->setToolTip(QStringLiteral("Lag et bokmerke til dette skjermbildet"));
    knapp->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    knapp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    knapp->setAutoRaise(true);
    connect(knapp, &QToolButton::clicked, this, &TskjSkjemaBase::bokmerkeOnsket);
    m_tittellinje->addWidget(knapp, 0, Qt::AlignRight | Qt::AlignVCenter);
}

QStringList TskjSkjemaBase::filterKolonner() const
{
    // By default, only the Id column is given.
    return {QStringLiteral("Id")};
}

void TskjSkjemaBase::settPostFilter(const Postfilter &filter)
{
    m_filter = filter;
}

QString TskjSkjemaBase::infoTittel() const
{
    return m_tittel->text();
}

void TskjSkjemaBase::settTittel(const QString &tittel)
{
    m_tittel->setText(tittel);
}

QString TskjSkjemaBase::fokusKontroll() const
{
    // This returns an empty string until some control in the form has had the focus.
    return m_fokus ? m_fokus->objectName() : QString();
}

void TskjSkjemaBase::settFokus(const QString &kontroll, bool merkAlt)
{
    if (kontroll.isEmpty())
        return;
    QWidget *w = findChild<QWidget *>(kontroll);
    // A missing, disabled or unfocusable control is ignored without any notice.
    if (!w || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // merkAlt affects only line edits; other controls just receive the focus.
    if (auto *felt = qobject_cast<QLineEdit *>(w); felt && merkAlt)
        felt->selectAll();
}

Datasett *TskjSkjemaBase::lagDatasett(const Datasettbeskrivelse &beskrivelse)
{
    // The main dataset is keyed on Id and owned by the form, and the field binding works on that
    // dataset.
    m_sql = new Datasett(m_kontekst.forbindelse(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter(), this);
    m_sql->setObjectName(QStringLiteral("sql"));
    m_binding = new Feltbinding(*m_sql, this);
    sporDatasett(m_sql);
    return m_sql;
}

void TskjSkjemaBase::sporDatasett(Datasett *datasett)
{
    // The context prepares the dataset for saving before the tracker starts watching it.
    m_kontekst.forberedLagring(*datasett);
    m_kontekst.sporer().spor(datasett);
}

int TskjSkjemaBase::gjeldendeId() const
{
    // A result of 0 means there is no main dataset or no current row.
    if (!m_sql || !m_sql->harRad())
        return 0;
    return m_sql->nokkel().toInt();
}

void TskjSkjemaBase::leggTilEndringsknapp(QAbstractButton *knapp, Knapperett rett)
{
    m_endringsknapper.append({knapp, rett});
    // The button follows the current rights at once, and Skrivebeskytt sets it again whenever the
    // rights change.
    knapp->setEnabled(knappTillatt(rett));
}

bool TskjSkjemaBase::knappTillatt(Knapperett rett) const
{
    switch (rett) {
    case Knapperett::LeggTil:
        return m_rettigheter.leggTil;
    case Knapperett::Slette:
        return m_rettigheter.slette;
    case Knapperett::Endre:
        break;
    }
    // Endre, and any value the switch does not list, falls back to the edit right.
    return m_rettigheter.endre;
}

void TskjSkjemaBase::registrerSider(QTabWidget *sider)
{
    m_sider.append(sider);
    // Every page change asks for the page to be loaded, and the loaded set keeps each page to one
    // load.
    connect(sider, &QTabWidget::currentChanged, this, [this, sider] { lastViseSide(sider); });
}

bool TskjSkjemaBase::sideLastet(QTabWidget *sider, int side) const
{
    return m_lastedeSider.contains({sider, side});
}

void TskjSkjemaBase::lastViseSide(QTabWidget *sider)
{
    const int side = sider->currentIndex();
    // An index of -1 means there are no pages. The set keys on both the tab widget and the index,
    // so pages of different tab widgets are tracked separately.
    if (side < 0 || m_lastedeSider.contains({sider, side}))
        return;
    // The page is marked before it loads, so a nested call for the same page during lastSide
    // returns early.
    m_lastedeSider.insert({sider, side});
    lastSide(sider, side);
}

bool TskjSkjemaBase::ByttFlipp(const QString &sidekontroll, int side)
{
    // The object name is compared without regard to case, and tab widgets that have been destroyed
    // are skipped.
    for (const QPointer<QTabWidget> &sider : std::as_const(m_sider)) {
        if (sider && sider->objectName().compare(sidekontroll, Qt::CaseInsensitive) == 0) {
            // An index outside the range returns false and leaves the current page as it is.
            if (side < 0 || side >= sider->count())
                return false;
            sider->setCurrentIndex(side);
            // If the index was already current, no currentChanged signal arrives, so this call
            // loads the page in that case. Otherwise the loaded set stops a second load.
            lastViseSide(sider);
            return true;
        }
    }
    return false;
}

void TskjSkjemaBase::lesHovedrad()
{
    if (!m_sql)
        return;
    // An empty filter gives id 0, so nothing is fetched and no row is shown. A filter of 42
    // fetches record 42, but if its Deleted field is true, no row is shown either.
    const int id = m_filter.tom() ? 0 : m_filter.verdi();
    bool funnet = id > 0 && m_sql->hent(id);
    // A record in the recycle bin is not shown as if it were live.
    if (funnet && m_sql->harFelt(QStringLiteral("Deleted")) && m_sql->verdi(QStringLiteral("Deleted")).toBool())
        funnet = false;
    if (!funnet)
        m_sql->visIngenRad();
}

void TskjSkjemaBase::OppdaterChange(Oppdatering hva)
{
    // A record being edited is not read over; the edit is saved or undone first.
    if (m_sql && m_sql->redigeres()) {
        visData();
        return;
    }
    lesHovedrad();
    lesData(hva);
    visData();
    // The module's list follows the record shown (history steps, bookmarks).
    if (TskjVelgerBase *velger = tilhorendeVelger(); velger && gjeldendeId() > 0)
        velger->markerId(gjeldendeId());
    // After a new read, every page must load again on demand; only the page on view in each tab
    // widget loads now.
    m_lastedeSider.clear();
    for (const QPointer<QTabWidget> &sider : std::as_const(m_sider)) {
        if (sider)
            lastViseSide(sider);
    }
}

void TskjSkjemaBase::Skrivebeskytt(bool kanRedigere)
{
    // The rights are rebuilt from the screen's access, with the edit flag replaced by kanRedigere.
    m_skrivebeskyttet = !kanRedigere;
    AktivTilgang tilgang = this->tilgang();
    tilgang.Rediger = kanRedigere;
    m_rettigheter = Radrettigheter::fra(tilgang);
    if (m_sql)
        m_sql->settSkrivebeskyttet(!kanRedigere);
    const QList<QWidget *> alle = findChildren<QWidget *>();
    for (QWidget *w : alle) {
        if (alltidAktiv(w))
            continue;
        if (auto *felt = qobject_cast<QLineEdit *>(w)) {
            // The edit field inside a combo or spin box follows its owner.
            if (!qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                felt->setReadOnly(!kanRedigere);
        } else if (auto *spinn = qobject_cast<QAbstractSpinBox *>(w)) {
            spinn->setReadOnly(!kanRedigere);
        } else if (auto *tekst = qobject_cast<QTextEdit *>(w)) {
            tekst->setReadOnly(!kanRedigere);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->setReadOnly(!kanRedigere);
        } else if (utenLeselaas(w)) {
            w->setEnabled(kanRedigere);
            // The property guards against installing the filter a second time when Skrivebeskytt
            // is called again.
            if (!w->property("leselaasFilter").toBool()) {
                w->installEventFilter(this);
                w->setProperty("leselaasFilter", true);
            }
        } else if (auto *visning = qobject_cast<QAbstractItemView *>(w)) {
            // The view's own edit triggers are stored once, so making it editable again restores
            // them rather than some fixed set.
            if (!visning->property("standardRedigering").isValid())
                visning->setProperty("standardRedigering", int(visning->editTriggers()));
            visning->setEditTriggers(kanRedigere ? QAbstractItemView::EditTriggers(
                                                       visning->property("standardRedigering").toInt())
                                                 : QAbstractItemView::NoEditTriggers);
        }
    }
    for (const auto &[knapp, rett] : std::as_const(m_endringsknapper)) {
        if (knapp)
            knapp->setEnabled(knappTillatt(rett));
    }
    if (m_binding)
        m_binding->settSkrivebeskyttet(!kanRedigere);
    skrivebeskyttEkstra(kanRedigere);
    // The style sheet reads the read-only property only when polished.
    for (QWidget *w : alle) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) {
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    }
}

bool TskjSkjemaBase::eventFilter(QObject *objekt, QEvent *event)
{
    // Input is eaten only while the form is read-only; at other times every event passes through
    // to the widget.
    if (m_skrivebeskyttet && objekt->isWidgetType()) {
        const auto *w = static_cast<QWidget *>(objekt);
        if (utenLeselaas(w) && !alltidAktiv(w) && endrerBoks(event))
            return true;
    }
    return QWidget::eventFilter(objekt, event);
}

const TSkjemaRec *TskjSkjemaBase::tilhorendeVelgerPost() const
{
    const TSkjemaRec *egen = m_kontekst.skjemaRegister().FinnSkjemaNavn(m_skjemaNavn);
    // The form's code needs at least two characters, because its first letter is replaced.
    if (!egen || egen->Kode.size() < 2)
        return nullptr;
    // For example, a form with code "F10" looks up the list screen with code "V10".
    return m_kontekst.skjemaRegister().FinnSkjema(QLatin1Char('V') + egen->Kode.mid(1));
}

TskjVelgerBase *TskjSkjemaBase::tilhorendeVelger() const
{
    const TSkjemaRec *liste = tilhorendeVelgerPost();
    if (!liste)
        return nullptr;
    // The result is null when the factory has no screen by that name or when the screen is not a
    // TskjVelgerBase.
    return dynamic_cast<TskjVelgerBase *>(m_kontekst.fabrikk().finnes(liste->SkjemaNavn));
}

void TskjSkjemaBase::visTilhorendeVelger()
{
    const TSkjemaRec *liste = tilhorendeVelgerPost();
    if (!liste)
        return;
    if (TskjVelgerBase *velger = tilhorendeVelger())
        velger->gaTilId(gjeldendeId());
    m_kontekst.navigator().VisSkjema(liste->Kode);
}
