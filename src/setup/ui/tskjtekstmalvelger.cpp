/*
 * Builds the text-template list as two tabs. The first tab holds the base list of own templates,
 * moved under its active and scheme filters. The second holds a separate query and grid of system
 * templates. The combo boxes are filled on the first OppdaterChange; after that, each refresh runs
 * the base list first and then re-reads the system query. Selecting system rows updates the import
 * button and, while that tab is shown, opens SSM. Importing copies the selected system templates,
 * re-filters the own list and moves to the copy of the last template imported.
 */
#include "tskjtekstmalvelger.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"

#include "documents/tekstmalfilter.h"
#include "documents/tekstmalimport.h"
#include "foundation/filtertekst.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sporring.h"
#include "foundation/sqlbetingelse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tab indexes, in the order the constructor adds the tabs.
constexpr int EgneMaler = 0;
constexpr int Systemmaler = 1;
constexpr int JaNeiAlle = 7;
const QString ImporterEn = QStringLiteral("Importer valgt mal");

// Refills a box with its signals blocked, so clearing it and adding items trigger no filter
// refresh for each item; each item keeps its id as data.
void fyll(QComboBox &boks, const QList<Tekstmalfilter::Valg> &valg)
{
    const QSignalBlocker stille(boks);
    boks.clear();
    for (const Tekstmalfilter::Valg &v : valg)
        boks.addItem(v.tekst, v.id);
}

// Returns 0 when nothing is chosen; otherwise returns the id stored as item data.
int valgtId(const QComboBox &boks)
{
    return boks.currentIndex() < 0 ? 0 : boks.currentData().toInt();
}

}

TskjTekstmalVelger::TskjTekstmalVelger(SkjermKontekst &kontekst, QWidget *parent) : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Tekstmalfilter::egneSql());
    settKolonner({{QStringLiteral("Navn"), QStringLiteral("Egne tekstmaler"), true}});
    settTomTekst(QStringLiteral("ingen egne maler funnet"));
    settSokekolonner({QStringLiteral("Navn")});
    settApneTomtSkjema(true);

    // The own list moves onto the first page, under its filter.
    auto *hoved = static_cast<QVBoxLayout *>(layout());
    // The cast needs the base to lay out with a QVBoxLayout. The list is taken out of that layout
    // and re-parented into the first tab.
    hoved->removeWidget(liste());
    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcMaler"));
    hoved->addWidget(m_sider, 1);

    auto *egne = new QWidget(m_sider);
    egne->setObjectName(QStringLiteral("tabEgne"));
    auto *egneLayout = new QVBoxLayout(egne);
    auto *egneFilter = new QHBoxLayout;
    m_bareAktive = new QCheckBox(QStringLiteral("Vis bare aktive"), egne);
    m_bareAktive->setObjectName(QStringLiteral("chkVisBareAktive"));
    m_ordning = new QComboBox(egne);
    m_ordning->setObjectName(QStringLiteral("dlcboOrdning"));
    egneFilter->addWidget(m_bareAktive);
    egneFilter->addWidget(new QLabel(QStringLiteral("Tiltak"), egne));
    egneFilter->addWidget(m_ordning, 1);
    egneLayout->addLayout(egneFilter);
    liste()->setParent(egne);
    egneLayout->addWidget(liste(), 1);
    m_sider->addTab(egne, QStringLiteral("Egne maler"));

    auto *system = new QWidget(m_sider);
    system->setObjectName(QStringLiteral("tabSystem"));
    auto *systemLayout = new QVBoxLayout(system);
    auto *systemFilter = new QHBoxLayout;
    m_malsett = new QComboBox(system);
    m_malsett->setObjectName(QStringLiteral("dlcboMalsett"));
    m_systemOrdning = new QComboBox(system);
    m_systemOrdning->setObjectName(QStringLiteral("dlcboSystemOrdning"));
    systemFilter->addWidget(new QLabel(QStringLiteral("Malsett"), system));
    systemFilter->addWidget(m_malsett, 1);
    systemFilter->addWidget(new QLabel(QStringLiteral("Tiltak"), system));
    systemFilter->addWidget(m_systemOrdning, 1);
    systemLayout->addLayout(systemFilter);
    m_system = new Sporring(QStringLiteral("sqlSystem"), kontekst.forbindelse(), this);
    m_systemliste = new Rutenett(system);
    m_systemliste->setObjectName(QStringLiteral("dbgSystemmaler"));
    m_systemliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_systemliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_systemliste->setModel(m_system);
    m_systemliste->settTomTekst(QStringLiteral("ingen maler funnet i valgt malsett"));
    systemLayout->addWidget(m_systemliste, 1);
    // Connected after setModel, because setModel gives the view a new selection model.
    connect(m_systemliste->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { systemvalgEndret(); });
    m_importer = new QPushButton(ImporterEn, system);
    m_importer->setObjectName(QStringLiteral("btnImporter"));
    systemLayout->addWidget(m_importer);
    m_sider->addTab(system, QStringLiteral("Systemtekstmaler"));

    connect(m_bareAktive, &QCheckBox::toggled, this, [this] { SettFilterSQL(); });
    connect(m_ordning, &QComboBox::currentIndexChanged, this, [this] { SettFilterSQL(); });
    connect(m_malsett, &QComboBox::currentIndexChanged, this, [this] { settSystemfilter(); });
    connect(m_systemOrdning, &QComboBox::currentIndexChanged, this, [this] { settSystemfilter(); });
    connect(m_sider, &QTabWidget::currentChanged, this, [this](int side) { visSide(side); });
    connect(m_importer, &QPushButton::clicked, this, [this] { importer(); });
}

void TskjTekstmalVelger::fyllValg()
{
    m_valgFylt = true;
    const QSqlDatabase db = kontekst().db();
    const QList<Tekstmalfilter::Valg> ordninger = Tekstmalfilter::listensOrdninger(db);
    fyll(*m_ordning, ordninger);
    fyll(*m_systemOrdning, ordninger);
    const QList<Tekstmalfilter::Valg> sett = Tekstmalfilter::malsett(db);
    fyll(*m_malsett, sett);
    // The default set is chosen with signals blocked, so settSystemfilter does not run yet;
    // OppdaterChange runs it afterwards. If the default is not among the items, findData gives -1,
    // nothing is chosen, and valgtId reads 0.
    const QSignalBlocker stille(*m_malsett);
    m_malsett->setCurrentIndex(m_malsett->findData(Tekstmalfilter::standardMalsett(sett)));
}

void TskjTekstmalVelger::OppdaterChange(Oppdatering hva)
{
    // The boxes are filled before the first read, so the filters built from them have items to
    // read.
    if (!m_valgFylt) {
        fyllValg();
        TskjVelgerBase::OppdaterChange(hva);
        settSystemfilter();
        return;
    }
    TskjVelgerBase::OppdaterChange(hva);
    settSystemfilter();
}

int TskjTekstmalVelger::valgtOrdning() const
{
    return m_ordning->currentIndex() < 0 ? Tekstmalfilter::Alle : m_ordning->currentData().toInt();
}

void TskjTekstmalVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    Tekstmalfilter::egne(betingelse, m_bareAktive->isChecked(), valgtOrdning());
}

void TskjTekstmalVelger::settSystemfilter()
{
    SqlBetingelse betingelse;
    // An unchosen scheme gives Tekstmalfilter::Alle, while an unchosen template set gives 0 from
    // valgtId.
    Tekstmalfilter::system(betingelse, valgtId(*m_malsett),
                           m_systemOrdning->currentIndex() < 0 ? Tekstmalfilter::Alle : valgtId(*m_systemOrdning));
    m_system->settSql(Filtertekst::ErstattHvor(Tekstmalfilter::systemSql(), betingelse.hvor()),
                      SqlParametre(betingelse.verdier()));
    if (!m_system->apne())
        kontekst().meldingstjeneste().visFeil(QStringLiteral("Får ikke lest systemmalene: ") + m_system->feil());
    // Every column except Navn (compared without case) is hidden. Id stays in the model for
    // valgteSystemmaler without being shown.
    for (int k = 0; k < m_system->columnCount(); ++k)
        m_systemliste->setColumnHidden(k, m_system->headerData(k, Qt::Horizontal).toString().compare(QStringLiteral("Navn"), Qt::CaseInsensitive) != 0);
    // Row 0 is selected after each re-read; the selection signal then updates the button and, on
    // the system tab, SSM.
    if (m_system->antall() > 0)
        m_systemliste->selectRow(0);
    if (m_sider->currentIndex() == Systemmaler)
        systemvalgEndret();
}

QList<int> TskjTekstmalVelger::valgteSystemmaler() const
{
    QList<int> rader;
    if (!m_systemliste->selectionModel())
        return {};
    for (const QModelIndex &i : m_systemliste->selectionModel()->selectedRows())
        rader << i.row();
    // Rows are sorted so the ids follow list order, not click order. For example, selecting row 5
    // and then row 2 gives the ids of rows 2 and 5.
    std::sort(rader.begin(), rader.end());
    QList<int> ider;
    for (const int r : rader)
        ider << PostVerdi::heltall(m_system->verdi(r, QStringLiteral("Id")));
    return ider;
}

void TskjTekstmalVelger::systemvalgEndret()
{
    const QList<int> ider = valgteSystemmaler();
    // Two or more rows give, for example, "Importer valgte maler ( 3 stk )". One or none keep the
    // single text, and none also disables the button.
    if (ider.size() > 1)
        m_importer->setText(QStringLiteral("Importer valgte maler ( ") + QString::number(ider.size()) + QStringLiteral(" stk )"));
    else
        m_importer->setText(ImporterEn);
    m_importer->setEnabled(!ider.isEmpty());
    // The system view follows the selection only while its page is shown.
    if (m_sider->currentIndex() != Systemmaler || !isVisible())
        return;
    // One row opens SSM:Id=<its id>. Several rows open SSM:Id=0. With none, no form is opened.
    const int id = ider.size() == 1 ? ider.first() : 0;
    if (!ider.isEmpty())
        kontekst().navigator().VisSkjema(QStringLiteral("SSM:Id=") + QString::number(id));
}

void TskjTekstmalVelger::visSide(int side)
{
    // Going back to the own tab reopens the current own row, if the list has any rows.
    if (side == EgneMaler) {
        if (antall() > 0)
            apneGjeldendeRad();
    } else if (side == Systemmaler) {
        systemvalgEndret();
        m_systemliste->setFocus();
    }
}

bool TskjTekstmalVelger::importer()
{
    // Pending changes are saved first; if that does not succeed, nothing is imported.
    if (!kontekst().lagreVentende())
        return false;
    QList<int> ider = valgteSystemmaler();
    if (ider.isEmpty())
        return false;
    // flere is taken before the reverse. For example, selected rows 2, 5 and 7 reach the import as
    // the ids of rows 7, 5 and 2.
    const bool flere = ider.size() > 1;
    // Several are taken from the last selected to the first.
    std::reverse(ider.begin(), ider.end());
    // The own rows now in the list, handed to the import as pairs of own id and SystemMalId.
    QList<Tekstmalimport::Egenmal> synlige;
    for (int r = 0; r < antall(); ++r)
        synlige.append({PostVerdi::heltall(sql().verdi(r, QStringLiteral("Id"))),
                        PostVerdi::heltall(sql().verdi(r, QStringLiteral("SystemMalId")))});
    MeldingsTjeneste &meldinger = kontekst().meldingstjeneste();
    // Each question from the import is shown as a message. Ja and Alle map across, and any other
    // answer counts as Nei.
    Tekstmalimport import(kontekst().db(), [&meldinger](const QString &tekst) {
        switch (meldinger.visMelding({tekst, QStringLiteral("Importer tekstmal"), JaNeiAlle, QStringLiteral("IDNo")})) {
        case SvarJa:
            return Tekstmalimport::Svar::Ja;
        case SvarAlle:
            return Tekstmalimport::Svar::Alle;
        default:
            return Tekstmalimport::Svar::Nei;
        }
    });
    const Tekstmalimport::Resultat r = import.importer(ider, synlige);
    m_systemliste->clearSelection();
    // The own list as it is now, on the copy of the last template imported.
    SettFilterSQL();
    // Makes the first own row whose SystemMalId matches the last import current, on the own tab.
    // If no such row is in the filtered list, the current row stays.
    if (r.sisteSystemMalId > 0) {
        for (int rad = 0; rad < antall(); ++rad) {
            if (PostVerdi::heltall(sql().verdi(rad, QStringLiteral("SystemMalId"))) == r.sisteSystemMalId) {
                gaTilId(PostVerdi::heltall(sql().verdi(rad, QStringLiteral("Id"))));
                m_sider->setCurrentIndex(EgneMaler);
                break;
            }
        }
    }
    // The jump above has already happened; the error text differs only by whether several
    // templates were selected.
    if (!r.ok) {
        meldinger.visFeil(QStringLiteral("Det oppstod et problem under import av malen (feilkode: ")
                          + (flere ? QStringLiteral("353") : QStringLiteral("352")) + QStringLiteral(")."));
        return false;
    }
    meldinger.visMelding({flere ? QStringLiteral("Malene ble importert fra systemutvalget.")
                                : QStringLiteral("Malen ble importert fra systemutvalget."),
                          QStringLiteral("Importer tekstmal"), 0, QStringLiteral("IDOk")});
    return true;
}
