/*
 * List of reports on two pages, "System" and "Egne rapporter". Each page is a grid over a
 * two-column model whose first column holds the report Id in Qt::UserRole. lesSide refills one
 * page from Rapportliste and puts the cursor back on the same Id. apneGjeldende reads the info for
 * the current row, stores it in the session and hands the report to the session's apneRapport
 * route. m_leser is set while a page is refilled, so cursor moves made by the reload open nothing.
 */
#include "tskjrapportvelger.h"

#include "access/tbrukerinfo.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/tskjemarec.h"
#include "shell/ui/rutenett.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TskjRapportVelger::TskjRapportVelger(SkjermKontekst &kontekst, QWidget *parent) : QWidget(parent), m_kontekst(kontekst)
{
    setObjectName(navn());
    auto *lag = new QVBoxLayout(this);
    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcRapporter"));
    lag->addWidget(m_sider);
    const auto side = [&](const QString &tittel, const char *navn, QStandardItemModel *&modell) {
        auto *r = new Rutenett(m_sider);
        r->setObjectName(QLatin1String(navn));
        r->settTomTekst(QStringLiteral("ingen rapporter funnet"));
        // The model is owned by this screen, so it lives as long as the grid that shows it.
        modell = new QStandardItemModel(0, 2, this);
        modell->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Rapport")});
        r->setModel(modell);
        r->verticalHeader()->hide();
        m_sider->addTab(r, tittel);
        // The click, and the cursor moved by the arrow keys.
        connect(r, &QAbstractItemView::clicked, this, &TskjRapportVelger::apneGjeldende);
        connect(r->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            if (!m_leser)
                apneGjeldende();
        });
        return r;
    };
    m_system = side(QStringLiteral("System"), "dbgSystem", m_systemModell);
    m_egne = side(QStringLiteral("Egne rapporter"), "dbgEgne", m_egneModell);
    connect(m_sider, &QTabWidget::currentChanged, this, [this](int s) {
        // currentChanged fires after the switch, so the page just shown is reloaded and keeps its
        // row before that row is opened.
        lesSide(s);
        apneGjeldende();
    });
}

int TskjRapportVelger::gjeldendeId() const
{
    const Rutenett *r = liste(m_sider->currentIndex());
    const QModelIndex i = r->currentIndex();
    // The Id is read from column 0, whichever column the cursor is in.
    return i.isValid() ? r->model()->index(i.row(), 0).data(Qt::UserRole).toInt() : 0;
}

void TskjRapportVelger::lesSide(int side)
{
    // Only the page on show keeps its row; the other page starts on its first row.
    const int beholdt = side == m_sider->currentIndex() ? gjeldendeId() : 0;
    QStandardItemModel *modell = side == 0 ? m_systemModell : m_egneModell;
    const std::optional<QList<Rapportliste::Rad>> rader =
        side == 0 ? Rapportliste::system(m_kontekst.db()) : Rapportliste::egne(m_kontekst.db(), m_kontekst.bruker().Id);
    m_leser = true;
    // If the read fails, the page is left empty.
    modell->removeRows(0, modell->rowCount());
    int rad = 0;
    if (rader) {
        for (const Rapportliste::Rad &r : *rader) {
            auto *nr = new QStandardItem(r.nr);
            nr->setData(r.id, Qt::UserRole);
            nr->setEditable(false);
            auto *tittel = new QStandardItem(r.tittel);
            tittel->setEditable(false);
            tittel->setToolTip(r.tittel);
            // rowCount before appendRow is the index the new row gets. Example: Id 17 in the fifth
            // row gives rad 4; an Id not found leaves rad 0.
            if (r.id == beholdt)
                rad = modell->rowCount();
            modell->appendRow({nr, tittel});
        }
    }
    Rutenett *r = liste(side);
    // Without m_leser, this cursor move would open a report through currentRowChanged.
    if (modell->rowCount() > 0)
        r->setCurrentIndex(modell->index(rad, 0));
    r->resizeColumnToContents(0);
    m_leser = false;
}

void TskjRapportVelger::OppdaterChange(Oppdatering hva)
{
    // Both pages are reloaded on every update.
    lesSide(0);
    lesSide(1);
    // A reload (the list was just shown) opens the report under the cursor,
    // once the navigator has finished showing the list.
    if (hva == Oppdatering::LastPaNytt)
        QTimer::singleShot(0, this, &TskjRapportVelger::apneGjeldende);
}

void TskjRapportVelger::apneGjeldende()
{
    const int id = gjeldendeId();
    // An Id of 0 means there is no current row.
    if (id <= 0)
        return;
    const bool egen = m_sider->currentIndex() == 1;
    const std::optional<TRapportInfo> info =
        egen ? Rapportliste::egenRapport(m_kontekst.db(), id)
             : Rapportliste::systemrapport(m_kontekst.db(), id, m_kontekst.skjemaRegister());
    if (!info)
        return;
    Rapportstatus &status = m_kontekst.rapport();
    // The info is stored before apneRapport, which uses it as it stands for a user-defined report.
    status.info = *info;
    // The report window takes it from here, by the same path as a report
    // opened by its registry code.
    TSkjemaRec post;
    // A user-defined report gets an empty code, so apneRapport skips the s_Rapport lookup.
    post.Kode = egen ? QString() : Rapportliste::registerkode(*info, m_kontekst.skjemaRegister());
    post.Kategori = SkjemaKategori::Rapport;
    // Without a route set, the info is still stored but no window opens.
    if (status.apneRapport)
        status.apneRapport(post, Rapportliste::parametertekst(*info));
}
