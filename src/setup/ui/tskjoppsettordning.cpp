/*
 * Builds the scheme form over the scheme register's dataset as three tabs: the bound information
 * fields, and two register grids for rates and allotted places, read by the current id. Entering
 * browse state re-reads every scheme lookup. lesData sets the municipality texts for the places
 * grid before both grids read. Both visData and skrivebeskyttEkstra lock the system fields, so
 * they stay locked whichever of them runs last.
 */
#include "tskjoppsettordning.h"

#include "registerrutenett.h"

#include "setup/ordningsregister.h"
#include "setup/registermodell.h"
#include "setup/registre.h"

#include "shell/ui/feltbinding.h"

#include "foundation/datasett.h"
#include "foundation/postverdi.h"
#include "foundation/tdmdata.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

TskjOppsettOrdning::TskjOppsettOrdning(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(Ordningsregister::datasettbeskrivelse());
    // On each change into Bla, every lookup named by Ordningsregister::oppslag is refreshed.
    connect(sql(), &Datasett::tilstandEndret, this, [this](Datasett::Tilstand t) {
        if (t != Datasett::Tilstand::Bla)
            return;
        for (const QString &o : Ordningsregister::oppslag())
            this->kontekst().data().oppdaterOppslag(o);
    });

    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcOrdning"));
    auto *info = new QWidget(m_sider);
    auto *skjema = new QFormLayout(info);
    // The helper captures info and skjema by reference, so it is used only in this constructor.
    // Fields are kept as QWidget so that the memo and the checkbox fit in m_felter too.
    auto tekstfelt = [&](const QString &kolonne, const QString &etikett) {
        auto *f = new QLineEdit(info);
        f->setObjectName(QStringLiteral("dtxt") + kolonne);
        skjema->addRow(etikett, f);
        binding().bindTekst(f, kolonne);
        m_felter.insert(kolonne, f);
    };
    tekstfelt(QStringLiteral("Kode"), QStringLiteral("Kode"));
    tekstfelt(QStringLiteral("Navn"), QStringLiteral("Navn"));
    tekstfelt(QStringLiteral("TiltaksNummer"), QStringLiteral("Tiltaksnr."));
    tekstfelt(QStringLiteral("TilsagnNr"), QStringLiteral("Tilsagnsnr."));
    auto *beskrivelse = new QPlainTextEdit(info);
    beskrivelse->setObjectName(QStringLiteral("dmemBeskrivelse"));
    skjema->addRow(QStringLiteral("Beskrivelse"), beskrivelse);
    binding().bindMemo(beskrivelse, QStringLiteral("Beskrivelse"));
    // The memo and the checkbox are stored as well, so felt() and beskyttSystemfelter can find
    // them by column.
    m_felter.insert(QStringLiteral("Beskrivelse"), beskrivelse);
    tekstfelt(QStringLiteral("GruppeKode"), QStringLiteral("Gruppekode"));
    tekstfelt(QStringLiteral("GruppeTekst"), QStringLiteral("Gruppeinfo."));
    tekstfelt(QStringLiteral("Lenke"), QStringLiteral("Internett"));
    auto *aktiv = new QCheckBox(QStringLiteral("Aktiv"), info);
    aktiv->setObjectName(QStringLiteral("dchkAktiv"));
    skjema->addRow(QString(), aktiv);
    binding().bindAvkryss(aktiv, QStringLiteral("Aktiv"));
    m_felter.insert(QStringLiteral("Aktiv"), aktiv);
    m_sider->addTab(info, QStringLiteral("Informasjon"));

    // Both grids take their register from Registre, and they read by the scheme's id in lesData.
    m_satser = new Registerrutenett(kontekst, Registre::satser(), QStringLiteral("Sats"), m_sider);
    m_sider->addTab(m_satser, QStringLiteral("Satser"));
    m_plasser = new Registerrutenett(kontekst, Registre::plasser(), QStringLiteral("Plass"), m_sider);
    m_sider->addTab(m_plasser, QStringLiteral("Tildelte plasser"));
    innhold()->addWidget(m_sider, 1);

    // The Navn entry is held as a QWidget, so it is cast back to QLineEdit to connect
    // editingFinished.
    connect(qobject_cast<QLineEdit *>(m_felter.value(QStringLiteral("Navn"))), &QLineEdit::editingFinished, this, [this] {
        if (sql()->redigeres())
            visTilhorendeVelger();
    });
    settTittel(QStringLiteral("Tiltaksinformasjon"));
}

void TskjOppsettOrdning::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The municipality table may be empty: a number without a name shows as itself.
    m_plasser->modell()->settVisningstekster(Registre::PlassKommune, Registre::kommunetekster(kontekst().data().kommuner()));
    // The grids read only after the texts are set, so the places show municipality names from the
    // first display.
    m_satser->les(gjeldendeId());
    m_plasser->les(gjeldendeId());
}

void TskjOppsettOrdning::visData()
{
    const QString navn = PostVerdi::tekst(sql()->verdi(QStringLiteral("Navn"))).trimmed();
    settTittel(gjeldendeId() > 0 ? QStringLiteral("Tiltaksinformasjon for ") + navn : QStringLiteral("Tiltaksinformasjon"));
    // This runs for each row shown, because SysOrdning can differ from row to row.
    beskyttSystemfelter();
}

void TskjOppsettOrdning::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // Each grid gets the screen's full rights.
    m_satser->settRettigheter(rettigheter());
    m_plasser->settRettigheter(rettigheter());
    // This is called here too, because a change of rights alone does not pass through visData.
    beskyttSystemfelter();
}

void TskjOppsettOrdning::beskyttSystemfelter()
{
    // When SysOrdning reads as true, the listed fields are locked even with the write right.
    const bool system = PostVerdi::logisk(sql()->verdi(QStringLiteral("SysOrdning")));
    const bool laast = system || skrivebeskyttet();
    for (const QString &kolonne : Ordningsregister::systemfelter()) {
        // Only QLineEdit and QPlainTextEdit are handled; a listed column that has another widget,
        // or none, is left as it is.
        if (auto *f = qobject_cast<QLineEdit *>(m_felter.value(kolonne)))
            f->setReadOnly(laast);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(m_felter.value(kolonne)))
            m->setReadOnly(laast);
    }
}
