/*
 * Builds the selection controls of one report sheet at a time and reads the user's choices back.
 * The constructor sets up a scroll area whose inner layout, m_innhold, holds everything. visArk
 * looks up the sheet definition, and bygg replaces the previous controls widget with one built
 * from the sheet's flag bits. lesListe fills the main grid, and personValgt fills the
 * person-scheme grid. valg gathers every control into a Utvalgsark::Valg, using defaults for
 * controls the sheet lacks. visEgneUtvalg adds user-defined controls below the sheet's own, and
 * egneValg reads them back. The optional clock stands in for the current time wherever a default
 * date is needed.
 */
#include "utvalgsside.h"

#include "shell/skjermkontekst.h"
#include "shell/ui/rutenett.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Removes all rows first, so a failed read (nullopt) leaves an empty model rather than stale rows.
// Each row stores its id under Qt::UserRole, which valg and egneValg read as the chosen ids. It
// stores the active flag under Qt::UserRole + 1, which lesListe uses to hide inactive rows.
void fyll(QStandardItemModel *modell, const std::optional<QList<Utvalgslister::Rad>> &rader)
{
    modell->removeRows(0, modell->rowCount());
    if (!rader)
        return;
    for (const Utvalgslister::Rad &r : *rader) {
        auto *item = new QStandardItem(r.navn);
        item->setData(r.id, Qt::UserRole);
        item->setData(r.aktiv, Qt::UserRole + 1);
        item->setEditable(false);
        modell->appendRow(item);
    }
}

// Each item's data is the row id, so callers read currentData().toInt(). An empty box, for example
// after a failed read, gives an invalid QVariant, which converts to 0.
void fyll(QComboBox *boks, const std::optional<QList<Utvalgslister::Rad>> &rader)
{
    boks->clear();
    if (rader)
        for (const Utvalgslister::Rad &r : *rader)
            boks->addItem(r.navn, r.id);
}

// Index 0 is portrait and 1 is landscape; valg reports the index, not the text.
QComboBox *metodeboks(QWidget *forelder)
{
    auto *b = new QComboBox(forelder);
    b->setObjectName(QStringLiteral("cbMetode"));
    b->addItems({QStringLiteral("Stående utskrift"), QStringLiteral("Liggende utskrift")});
    return b;
}

}

// The outer layout has no margins and holds a resizable scroll area, so a sheet taller than the
// window scrolls instead of growing it.
Utvalgsside::Utvalgsside(SkjermKontekst &kontekst, Klokke klokke, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_klokke(std::move(klokke))
{
    auto *ytre = new QVBoxLayout(this);
    ytre->setContentsMargins(0, 0, 0, 0);
    auto *rulle = new QScrollArea(this);
    rulle->setWidgetResizable(true);
    ytre->addWidget(rulle);
    auto *flate = new QWidget(rulle);
    m_innhold = new QVBoxLayout(flate);
    rulle->setWidget(flate);
    // The quarter of "tabsSqlEksport" is fixed when the window is made.
    const Utvalgsark::Tidsrom kvartal =
        Utvalgsark::sisteKvartal(m_klokke ? m_klokke() : QDateTime::currentDateTime());
    // These two dates live on the page, not on the controls widget, so they survive bygg
    // rebuilding the sheet. The SQL sheet's date edits start from them and write changes back into
    // them.
    m_sqlFra = kvartal.fra;
    m_sqlTil = kvartal.til;
}

// Every default date goes through this: the period, the month and year, and the date passed to the
// person-scheme lookup. A fixed clock therefore fixes all of them.
QDate Utvalgsside::idag() const { return (m_klokke ? m_klokke() : QDateTime::currentDateTime()).date(); }

// A known name always rebuilds, even when it is the sheet already shown, so any choices made on
// that sheet are discarded.
bool Utvalgsside::visArk(const QString &navn)
{
    const Utvalgsark::Ark *def = Utvalgsark::finn(navn);
    if (!def)
        return false;
    m_ark = navn;
    m_def = def;
    bygg();
    return true;
}

void Utvalgsside::bygg()
{
    // Deleting the old widget also deletes every control and model parented to it. That is why the
    // member pointers to them are set again below before anything reads them. On the first call
    // m_kontroller is null and the delete does nothing.
    delete m_kontroller;
    m_kontroller = new QWidget;
    m_kontroller->setObjectName(m_ark);
    // The widget is appended to m_innhold; visEgneUtvalg later finds it with indexOf to place its
    // own controls right after it.
    m_innhold->addWidget(m_kontroller);
    auto *lag = new QVBoxLayout(m_kontroller);
    auto *skjema = new QFormLayout;
    // Each control below is created only when its bit is set in k. Otherwise its member stays
    // nullptr, which lesListe, personValgt and valg test before using it.
    const quint32 k = m_def->kontroller;
    using namespace Utvalgsark;
    // Returns nullptr when the flag is absent. Boxes go into the vertical layout below both forms,
    // in the order of the calls near the end of bygg.
    const auto boks = [&](quint32 flagg, const char *navn, const QString &tekst) -> QCheckBox * {
        if (!(k & flagg))
            return nullptr;
        auto *b = new QCheckBox(tekst, m_kontroller);
        b->setObjectName(QLatin1String(navn));
        lag->addWidget(b);
        return b;
    };
    m_liste = nullptr;
    m_listemodell = nullptr;
    m_personTiltak = nullptr;
    m_personTiltakTittel = nullptr;

    if (k & IntetUtvalg)
        lag->addWidget(new QLabel(QStringLiteral("Intet utvalg"), m_kontroller));
    m_type = nullptr;
    // The index is the report type: 0 per employee, 1 per supervisor, 2 per responsible. lesListe
    // passes it to the list query, so a change both retitles the grid and re-reads it.
    if (k & Type) {
        m_type = new QComboBox(m_kontroller);
        m_type->setObjectName(QStringLiteral("cbType"));
        m_type->addItems(arbeidsAnsvarTyper());
        skjema->addRow(QStringLiteral("Type"), m_type);
        // The connection is made only after the items are added. Filling an empty box makes index
        // 0 current and emits currentIndexChanged, and the handler would then reach m_listetittel
        // before it exists.
        connect(m_type, &QComboBox::currentIndexChanged, this, [this](int i) {
            m_listetittel->setText(i == 0 ? QStringLiteral("Velg ansatt")
                                          : i == 1 ? QStringLiteral("Velg arbeidsleder") : QStringLiteral("Velg ansvarlig"));
            lesListe();
        });
    }
    // The first form, holding only the Type row, is placed above the grid so the type choice comes
    // before the list it filters.
    lag->addLayout(skjema);
    if (m_def->liste != Liste::Ingen) {
        m_listetittel = new QLabel(m_def->listetittel, m_kontroller);
        lag->addWidget(m_listetittel);
        m_liste = new Rutenett(m_kontroller);
        m_liste->setObjectName(QStringLiteral("dbgUtvalg"));
        m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_liste->settTomTekst(QStringLiteral("ingen rader funnet"));
        m_liste->setMinimumHeight(180);
        m_listemodell = new QStandardItemModel(m_kontroller);
        // setModel creates the grid's selection model, so the connects further down to
        // m_liste->selectionModel() must come after this line.
        m_liste->setModel(m_listemodell);
        m_liste->horizontalHeader()->hide();
        lag->addWidget(m_liste);
    }
    // The scheme grid and its title start hidden and appear only through personValgt. The connects
    // use m_liste, so this flag relies on the sheet also having a main list. Both signals are
    // connected so that moving only the current row, without changing the selection, also
    // refreshes the grid.
    if (k & PersonTiltak) {
        m_personTiltakTittel = new QLabel(QStringLiteral("Velg tiltak"), m_kontroller);
        m_personTiltak = new Rutenett(m_kontroller);
        m_personTiltak->setObjectName(QStringLiteral("dbgPersonTiltak"));
        m_personTiltakModell = new QStandardItemModel(m_kontroller);
        m_personTiltak->setModel(m_personTiltakModell);
        m_personTiltak->horizontalHeader()->hide();
        lag->addWidget(m_personTiltakTittel);
        lag->addWidget(m_personTiltak);
        m_personTiltakTittel->hide();
        m_personTiltak->hide();
        connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Utvalgsside::personValgt);
        connect(m_liste->selectionModel(), &QItemSelectionModel::currentChanged, this, &Utvalgsside::personValgt);
    }
    auto *skjema2 = new QFormLayout;
    lag->addLayout(skjema2);
    m_fra = m_til = nullptr;
    m_periode = nullptr;
    if (k & Periode) {
        const bool sql = m_ark == QLatin1String("tabsSqlEksport");
        // The SQL export sheet starts from the stored quarter; every other sheet starts one month
        // back to today.
        const Tidsrom p = sql ? Tidsrom{m_sqlFra, m_sqlTil} : standardPeriode(idag());
        m_periode = new QWidget(m_kontroller);
        auto *pl = new QHBoxLayout(m_periode);
        pl->setContentsMargins(0, 0, 0, 0);
        m_fra = new QDateEdit(p.fra, m_periode);
        m_fra->setObjectName(QStringLiteral("datFra"));
        m_til = new QDateEdit(p.til, m_periode);
        m_til->setObjectName(QStringLiteral("datTil"));
        for (QDateEdit *d : {m_fra, m_til}) {
            d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            d->setCalendarPopup(true);
        }
        // Only the SQL sheet writes edits back, so its dates persist across sheet switches while
        // other sheets reset to the default period.
        if (sql) {
            connect(m_fra, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_sqlFra = d; });
            connect(m_til, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_sqlTil = d; });
        }
        pl->addWidget(new QLabel(QStringLiteral("Fra"), m_periode));
        pl->addWidget(m_fra);
        pl->addWidget(new QLabel(QStringLiteral("Til"), m_periode));
        pl->addWidget(m_til);
        pl->addStretch();
        skjema2->addRow(QStringLiteral("Periode"), m_periode);
    }
    // Like boks, but adds a labelled combo box to the second form, below the period row.
    const auto valgboks = [&](quint32 flagg, const char *navn, const QString &tekst, const QStringList &valg) -> QComboBox * {
        if (!(k & flagg))
            return nullptr;
        auto *b = new QComboBox(m_kontroller);
        b->setObjectName(QLatin1String(navn));
        b->addItems(valg);
        skjema2->addRow(tekst, b);
        return b;
    };
    m_status = valgboks(Status, "cbStatus", QStringLiteral("Status"), statuser());
    // Status indexes 2 ("Planlagt") and 5 ("På venteliste") hide the period row. The date edits
    // still exist, so valg still reports their dates.
    if (m_status)
        connect(m_status, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (m_periode)
                m_periode->setVisible(i != 2 && i != 5);
        });
    m_ansvarlig = valgboks(Ansvarlig, "cbAnsvarlig", QStringLiteral("Velg ansvarlig"), {});
    if (m_ansvarlig)
        fyll(m_ansvarlig, Utvalgslister::ansvarlige(m_kontekst.db(), m_kontekst.tilgang()));
    m_kontaktperson = valgboks(Kontaktperson, "cbKontaktperson", QStringLiteral("Kontaktperson"),
                               {QStringLiteral("Arbeidsleder"), QStringLiteral("Ansvarlig"), QStringLiteral("Saksbehandler")});
    m_ordningstype = valgboks(Ordningstype, "cbOrdningstype", QStringLiteral("Tiltakstype"), ordningstyper());
    m_ordning = valgboks(OrdningOgAvdeling, "cbOrdning", QStringLiteral("Tiltak"), {});
    m_avdeling = valgboks(OrdningOgAvdeling, "cbAvdeling", QStringLiteral("Avdeling"), {});
    // Both boxes share one flag, so m_avdeling exists whenever m_ordning does. Each is filled with
    // database ids as item data.
    if (m_ordning) {
        fyll(m_ordning, Utvalgslister::ordninger(m_kontekst.db()));
        // While this sheet is shown the department list offers "Alle
        // avdelinger" and the departments, not "Egne avdelinger".
        fyll(m_avdeling, Utvalgslister::avdelinger(m_kontekst.db()));
    }
    m_maned = nullptr;
    m_ar = nullptr;
    // Item data is the month number 1 to 12, and the current month is preselected; for example,
    // the fifth month selects index 4. The year spinner is limited to 1990 to 2100 and starts at
    // the current year.
    if (k & ManedOgAr) {
        m_maned = new QComboBox(m_kontroller);
        m_maned->setObjectName(QStringLiteral("cbManed"));
        const QLocale nb(QLocale::NorwegianBokmal, QLocale::Norway);
        for (int m = 1; m <= 12; ++m)
            m_maned->addItem(nb.standaloneMonthName(m), m);
        m_maned->setCurrentIndex(idag().month() - 1);
        m_ar = new QSpinBox(m_kontroller);
        m_ar->setObjectName(QStringLiteral("cbAr"));
        m_ar->setRange(1990, 2100);
        m_ar->setValue(idag().year());
        skjema2->addRow(QStringLiteral("Måned"), m_maned);
        skjema2->addRow(QStringLiteral("År"), m_ar);
    }
    m_loggtype = valgboks(Loggtype, "cbLoggtype", QStringLiteral("Loggtype"), {});
    // Item data is the log type's own number, not its index, because the numbers skip 7 to 9. valg
    // therefore reads currentData.
    if (m_loggtype)
        for (const auto &[nr, tekst] : loggtyper())
            m_loggtype->addItem(tekst, nr);
    m_metode = (k & Metode) ? metodeboks(m_kontroller) : nullptr;
    if (m_metode)
        skjema2->addRow(QStringLiteral("Utskrift"), m_metode);

    // Both flags share one member and one object name, and VisKunAktive wins if a sheet has both.
    // Toggling the box re-runs lesListe, which applies the active filter when the box is checked.
    m_visKunAktive = boks(VisKunAktive, "chkVisKunAktive", QStringLiteral("Vis kun aktive"));
    if (!m_visKunAktive)
        m_visKunAktive = boks(VisAktiveMedOppgaver, "chkVisKunAktive", QStringLiteral("Vis kun aktive med oppgaver"));
    if (m_visKunAktive)
        connect(m_visKunAktive, &QCheckBox::toggled, this, &Utvalgsside::lesListe);
    m_skjulPersonnr = boks(SkjulPersonnr, "chkSkjulPersonnr", QStringLiteral("Skjul personnummer"));
    m_visArbeidsleder = boks(VisArbeidsleder, "chkVisArbeidsleder", QStringLiteral("Vis arbeidsleder (erstatter timer og %)"));
    m_visVarighet = boks(VisVarighet, "chkVisVarighet", QStringLiteral("Vis varighet (erstatter fødselsnr)"));
    m_skjulUtvalg = boks(SkjulUtvalg, "chkSkjulUtvalg", QStringLiteral("Skjul utvalgsinformasjon"));
    m_skjulProgram = boks(SkjulProgram, "chkSkjulProgram", QStringLiteral("Skjul programinformasjon"));
    m_skjulTopptekst = boks(SkjulTopptekst, "chkSkjulTopptekst", QStringLiteral("Skjul topptekst"));
    lag->addStretch();
    // The first fill runs last because lesListe reads m_type and m_visKunAktive, which must
    // already be built.
    lesListe();
}

void Utvalgsside::lesListe()
{
    // Sheets without a main grid have no model, so the call does nothing.
    if (!m_listemodell)
        return;
    const int type = m_type ? m_type->currentIndex() : 0;
    fyll(m_listemodell, Utvalgslister::liste(m_kontekst.db(), m_kontekst.tilgang(), m_def->liste, type));
    // Hides each row whose active flag, stored by fyll under Qt::UserRole + 1, is false.
    if (m_visKunAktive && m_visKunAktive->isChecked())
        for (int r = 0; r < m_listemodell->rowCount(); ++r)
            m_liste->setRowHidden(r, !m_listemodell->item(r)->data(Qt::UserRole + 1).toBool());
    // The first row is made current and then the selection is cleared. With nothing selected, valg
    // falls back to the current row, so by default the first row's id is the choice.
    if (m_listemodell->rowCount() > 0)
        m_liste->setCurrentIndex(m_listemodell->index(0, 0));
    m_liste->clearSelection();
}

void Utvalgsside::personValgt()
{
    if (!m_personTiltak)
        return;
    const QModelIndexList merket = m_liste->selectionModel()->selectedRows();
    const QModelIndex gjeldende = m_liste->currentIndex();
    // Several selected people, or no current row, clear and hide the scheme grid; the list applies
    // only to exactly one person.
    if (merket.size() > 1 || !gjeldende.isValid()) {
        m_personTiltakModell->removeRows(0, m_personTiltakModell->rowCount());
        m_personTiltak->hide();
        m_personTiltakTittel->hide();
        return;
    }
    // A single selected row takes precedence; with no selection the current row's id is used.
    const int id = (merket.size() == 1 ? merket.first() : gjeldende).data(Qt::UserRole).toInt();
    fyll(m_personTiltakModell, Utvalgslister::personTiltak(m_kontekst.db(), id, idag()));
    // The grid is shown only for two or more schemes. With exactly one, its row is still made
    // current, but the grid stays hidden, so valg reports personTiltak as 0.
    const bool vis = m_personTiltakModell->rowCount() >= 2;
    m_personTiltak->setVisible(vis);
    m_personTiltakTittel->setVisible(vis);
    if (m_personTiltakModell->rowCount() > 0)
        m_personTiltak->setCurrentIndex(m_personTiltakModell->index(0, 0));
}

// On the SQL sheet, or when the sheet has no date edits, the stored quarter dates are returned
// instead of an edit's date.
QDate Utvalgsside::fra() const { return m_ark == QLatin1String("tabsSqlEksport") || !m_fra ? m_sqlFra : m_fra->date(); }
QDate Utvalgsside::til() const { return m_ark == QLatin1String("tabsSqlEksport") || !m_til ? m_sqlTil : m_til->date(); }

Utvalgsark::Valg Utvalgsside::valg() const
{
    Utvalgsark::Valg v;
    if (m_liste) {
        // The selection model keeps the order rows were selected in.
        QList<int> merket;
        QStringList navn;
        // The grid has one column, because fyll makes one item per row, so each selected index
        // stands for one row.
        for (const QModelIndex &i : m_liste->selectionModel()->selectedIndexes()) {
            merket.append(i.data(Qt::UserRole).toInt());
            navn.append(i.data().toString());
        }
        const QModelIndex gjeldende = m_liste->currentIndex();
        // valgteIder reverses the ids so the last selected comes first. For example, selecting ids
        // 7 then 3 gives [3, 7]. With no selection it uses the current row's id, and an invalid
        // current index passes 0, which yields an empty list.
        v.valgte = Utvalgsark::valgteIder(merket, gjeldende.isValid() ? gjeldende.data(Qt::UserRole).toInt() : 0);
        // The names are reversed to match the reversed ids; with no selection the single current
        // row's name is used.
        if (merket.isEmpty() && gjeldende.isValid())
            navn = {gjeldende.data().toString()};
        else
            std::reverse(navn.begin(), navn.end());
        v.valgteNavn = navn;
    }
    // The person's scheme counts only while its grid is visible, which personValgt allows only for
    // two or more schemes.
    if (m_personTiltak && m_personTiltak->isVisible() && m_personTiltak->currentIndex().isValid())
        v.personTiltak = m_personTiltak->currentIndex().data(Qt::UserRole).toInt();
    // A sheet without date edits leaves fra and til as null dates.
    if (m_fra) {
        v.fra = fra();
        v.til = til();
    }
    const auto av = [](QCheckBox *b) { return b && b->isChecked(); };
    v.skjulPersonnr = av(m_skjulPersonnr);
    v.skjulUtvalg = av(m_skjulUtvalg);
    v.skjulProgram = av(m_skjulProgram);
    v.skjulTopptekst = av(m_skjulTopptekst);
    v.visArbeidsleder = av(m_visArbeidsleder);
    v.visVarighet = av(m_visVarighet);
    // Each missing control falls back to its default: 0 for every field except the month, which
    // defaults to 1.
    v.metode = m_metode ? m_metode->currentIndex() : 0;
    v.status = m_status ? m_status->currentIndex() : 0;
    v.ansvarlig = m_ansvarlig ? m_ansvarlig->currentData().toInt() : 0;
    v.kontaktperson = m_kontaktperson ? m_kontaktperson->currentIndex() : 0;
    v.ordning = m_ordning ? m_ordning->currentData().toInt() : 0;
    v.avdeling = m_avdeling ? m_avdeling->currentData().toInt() : 0;
    v.maned = m_maned ? m_maned->currentData().toInt() : 1;
    v.ar = m_ar ? m_ar->value() : 0;
    v.type = m_type ? m_type->currentIndex() : 0;
    v.ordningstype = m_ordningstype ? m_ordningstype->currentIndex() : 0;
    v.loggtype = m_loggtype ? m_loggtype->currentData().toInt() : 0;
    return v;
}

void Utvalgsside::visEgneUtvalg(const QList<Egenutvalg::Definisjon> &defs)
{
    // The previous surface is deleted together with every control on it, and m_egne is cleared, so
    // no stale pointers remain. An empty list then leaves nothing shown.
    delete m_egneFlate;
    m_egneFlate = nullptr;
    m_egne.clear();
    if (defs.isEmpty())
        return;
    m_egneFlate = new QWidget;
    m_egneFlate->setObjectName(QStringLiteral("egneUtvalg"));
    // Placed directly after the sheet's own controls widget in m_innhold.
    m_innhold->insertWidget(m_innhold->indexOf(m_kontroller) + 1, m_egneFlate);
    auto *lag = new QVBoxLayout(m_egneFlate);
    using T = Egenutvalg::Type;
    for (const Egenutvalg::Definisjon &d : defs) {
        // Holds a copy of the definition plus up to two widgets; it is appended to m_egne only if
        // the switch reaches the end of the loop body.
        EgenKontroll k {d};
        QFont fet = font();
        fet.setBold(true);
        fet.setPointSize(10);
        const auto tittel = [&](const QString &tekst) {
            auto *l = new QLabel(tekst, m_egneFlate);
            l->setObjectName(QStringLiteral("lbl") + d.navn);
            l->setFont(fet);
            lag->addWidget(l);
        };
        const auto dato = [&](const QString &navn, const QDate &verdi) {
            auto *e = new QDateEdit(verdi, m_egneFlate);
            e->setObjectName(navn);
            e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            e->setCalendarPopup(true);
            return e;
        };
        switch (d.type) {
        case T::Dato:
            tittel(d.tittel);
            // A single date starts at today, and its object name is built from the definition's
            // name.
            k.kontroll = dato(QStringLiteral("dt") + d.navn, idag());
            lag->addWidget(k.kontroll);
            break;
        case T::Periode: {
            tittel(QStringLiteral("Velg periode"));
            auto *linje = new QHBoxLayout;
            // Both ends start one month back to today. Their object names are fixed, not built
            // from the definition's name.
            const Utvalgsark::Tidsrom p = Utvalgsark::standardPeriode(idag());
            k.kontroll = dato(QStringLiteral("dtEksportPeriodeStart"), p.fra);
            k.kontroll2 = dato(QStringLiteral("dtEksportPeriodeSlutt"), p.til);
            linje->addWidget(k.kontroll);
            linje->addWidget(k.kontroll2);
            linje->addStretch();
            lag->addLayout(linje);
            break;
        }
        case T::Liste: {
            const auto rader = Egenutvalg::rader(m_kontekst.db(), d);
            // Because continue skips the append, egneValg has no entry for a list that failed to
            // read, and its result can be shorter than defs.
            if (!rader)
                continue;  // a failing list is left out; the report still runs
            tittel(d.tittel);
            auto *r = new Rutenett(m_egneFlate);
            r->setObjectName(QStringLiteral("dblst") + d.navn);
            r->setSelectionMode(QAbstractItemView::ExtendedSelection);
            r->horizontalHeader()->hide();
            r->setMinimumHeight(160);
            // The model is parented to the grid, so it is deleted together with the grid when the
            // surface goes.
            auto *modell = new QStandardItemModel(r);
            fyll(modell, rader);
            r->setModel(modell);
            k.kontroll = r;
            lag->addWidget(r);
            break;
        }
        case T::Avkrysning: {
            tittel(d.tittel);
            // The title label and the checkbox both show d.tittel.
            auto *b = new QCheckBox(d.tittel, m_egneFlate);
            b->setObjectName(QStringLiteral("chk") + d.navn);
            k.kontroll = b;
            lag->addWidget(b);
            break;
        }
        case T::Verdiliste:
        case T::Nedtrekk:
        case T::DataNedtrekk: {
            auto *b = new QComboBox(m_egneFlate);
            b->setObjectName((d.type == T::DataNedtrekk ? QStringLiteral("dbcb") : QStringLiteral("cb")) + d.navn);
            // A data-backed box gets database ids as item data. A failed read deletes the box
            // before any title is added, so nothing of this definition is shown or kept.
            if (d.type == T::DataNedtrekk) {
                const auto rader = Egenutvalg::rader(m_kontekst.db(), d);
                if (!rader) {
                    delete b;
                    continue;
                }
                fyll(b, rader);
            } else {
                // Value lists and plain drop-downs take their fixed items from d.kilde.
                b->addItems(d.kilde);
            }
            tittel(d.tittel);
            k.kontroll = b;
            lag->addWidget(b);
            break;
        }
        // Unknown types are left out entirely, like failed lists.
        case T::Ukjent:
            continue;
        }
        m_egne.append(k);
    }
}

QList<Egenutvalg::Valg> Utvalgsside::egneValg() const
{
    QList<Egenutvalg::Valg> valg;
    // Produces one Valg per kept control, in display order. Each field is filled by testing the
    // widget's type with qobject_cast, which gives nullptr for a null or different widget. A Dato
    // control sets only fra, and a Periode control sets fra and til. A combo gives its index and
    // text, even for data-backed boxes. A grid gives the ids of its selected rows.
    for (const EgenKontroll &k : m_egne) {
        Egenutvalg::Valg v;
        if (auto *d = qobject_cast<QDateEdit *>(k.kontroll))
            v.fra = d->date();
        if (auto *d = qobject_cast<QDateEdit *>(k.kontroll2))
            v.til = d->date();
        if (auto *b = qobject_cast<QCheckBox *>(k.kontroll))
            v.avkrysset = b->isChecked();
        if (auto *b = qobject_cast<QComboBox *>(k.kontroll)) {
            v.posisjon = b->currentIndex();
            v.tekst = b->currentText();
        }
        if (auto *r = qobject_cast<Rutenett *>(k.kontroll))
            for (const QModelIndex &i : r->selectionModel()->selectedIndexes())
                v.ider.append(i.data(Qt::UserRole).toInt());
        valg.append(v);
    }
    return valg;
}
