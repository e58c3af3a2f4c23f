/*
 * Builds the contact list's search panel. It is a stacked widget with a name page, which takes
 * over the base list's search field and adds a kind combo, and an empty groups page, with a "vis
 * kun aktive" box beside it. The kind combo and the check box apply the filter at once.
 * FinnFilterSQL turns the state that filter() gathers into SQL together with the session's access
 * rules. Each row that is opened carries its owner id for the access check.
 */
#include "tskjkontaktvelger.h"

#include "kontakttypedelegat.h"

#include "shell/ui/kolonnetitler.h"
#include "shell/ui/rutenett.h"

#include "foundation/postverdi.h"
#include "foundation/sporring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Object name of the name page; filter() compares the current page against it.
const QString NavneSide = QStringLiteral("tabsNavn");
// Width given to the Person column after each model reset.
constexpr int TypeBredde = 30;

}

TskjKontaktVelger::TskjKontaktVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    m_sider = new QStackedWidget(this);
    m_sider->setObjectName(QStringLiteral("pgUtvalg"));

    auto *navneside = new QWidget(m_sider);
    navneside->setObjectName(NavneSide);
    navneside->setToolTip(QStringLiteral("Søk på navn"));
    auto *navnLayout = new QHBoxLayout(navneside);
    navnLayout->setContentsMargins(0, 0, 0, 0);
    auto *sokEtikett = new QLabel(QStringLiteral("Søk"), navneside);
    sokEtikett->setBuddy(sokefelt());
    navnLayout->addWidget(sokEtikett);
    // The list's search box (txtSok, applied with Enter) moves onto this page.
    navnLayout->addWidget(sokefelt(), 1);
    sokefelt()->show();
    m_type = new QComboBox(navneside);
    m_type->setObjectName(QStringLiteral("cmbType"));
    // Each item stores its KontaktvelgerFilter::Type as int data, which filter() casts back, so
    // the items' order does not affect the filter.
    m_type->addItem(QStringLiteral("<alle>"), int(KontaktvelgerFilter::Type::Alle));
    m_type->addItem(QStringLiteral("Kontakter"), int(KontaktvelgerFilter::Type::Kontakter));
    m_type->addItem(QStringLiteral("Bedrifter"), int(KontaktvelgerFilter::Type::Bedrifter));
    m_type->addItem(QStringLiteral("Er personal"), int(KontaktvelgerFilter::Type::ErPersonal));
    navnLayout->addWidget(m_type);
    m_sider->addWidget(navneside);

    auto *gruppeside = new QWidget(m_sider);
    gruppeside->setObjectName(QStringLiteral("tabsGruppe"));
    gruppeside->setToolTip(QStringLiteral("Grupper"));
    m_sider->addWidget(gruppeside);
    sokeomrade()->addWidget(m_sider);

    m_aktive = new QCheckBox(QStringLiteral("vis kun aktive"), this);
    m_aktive->setObjectName(QStringLiteral("chkAktive"));
    // Checked from the start, so the list first shows active contacts only.
    m_aktive->setChecked(true);
    sokeomrade()->addWidget(m_aktive);

    settGrunnSql(KontaktvelgerFilter::grunnSql());
    settKolonner({{QStringLiteral("Person"), QString()}, {QStringLiteral("Navn"), QStringLiteral("Navn"), true}});
    settTomTekst(QStringLiteral("ingen kontakter funnet"));
    settUtvalgSkjema(QStringLiteral("KontaktVelger"), m_sider);
    settApneTomtSkjema(true);

    liste()->setItemDelegate(new KontaktTypeDelegat(liste()));
    liste()->horizontalHeader()->setSectionsMovable(false);
    // Each model reset looks up the Person column again and narrows it.
    connect(liste()->model(), &QAbstractItemModel::modelReset, this, &TskjKontaktVelger::settTypekolonne);
    connect(m_sider, &QStackedWidget::currentChanged, this, &TskjKontaktVelger::tilpassSidehoyde);
    connect(m_type, &QComboBox::currentIndexChanged, this, &TskjKontaktVelger::SettFilterSQL);
    connect(m_aktive, &QCheckBox::toggled, this, &TskjKontaktVelger::SettFilterSQL);
    // Run once here so the panel fits the first page before any switch.
    tilpassSidehoyde();
}

KontaktvelgerFilter TskjKontaktVelger::filter() const
{
    KontaktvelgerFilter f;
    // True only when a page is current and it is the name page; the groups page gives false.
    f.navneside = m_sider->currentWidget() && m_sider->currentWidget()->objectName() == NavneSide;
    f.sokeTekst = sokefelt()->text();
    f.type = KontaktvelgerFilter::Type(m_type->currentData().toInt());
    f.visKunAktive = m_aktive->isChecked();
    return f;
}

void TskjKontaktVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    // Without the session's rules nothing may be seen.
    filter().leggTil(betingelse, kontekst().tilgang);
}

VisValg TskjKontaktVelger::valgForRad(int rad) const
{
    VisValg v;
    // The owner rule decides; a contact without an owner is owned by nobody.
    v.Eier = PostVerdi::heltall(sql().verdi(rad, QStringLiteral("EierId")), -3);
    return v;
}

void TskjKontaktVelger::tilpassSidehoyde()
{
    // The panel is as high as the page shown, not the highest page.
    QWidget *side = m_sider->currentWidget();
    // Takes the larger of the size hint and the minimum hint, so a hint of 24 and a minimum of 28
    // give 28; with no page the height is 0.
    m_sider->setFixedHeight(side ? std::max(0, side->sizeHint().expandedTo(side->minimumSizeHint()).height()) : 0);
}

void TskjKontaktVelger::settTypekolonne()
{
    const auto *titler = qobject_cast<const Kolonnetitler *>(liste()->model());
    // The width is set only when the model is a Kolonnetitler with a Person column; otherwise
    // nothing changes.
    const int k = titler ? titler->kolonne(QStringLiteral("Person")) : -1;
    if (k >= 0)
        liste()->setColumnWidth(k, TypeBredde);
}
