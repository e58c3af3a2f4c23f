/*
 * A modal lookup dialog that lists persons, organisations or text templates for the caller to pick
 * from. forbered has to run before each showing. It resets the result, takes the page description
 * for the mode, reads visibility from the access rules, sets up either the search field or the
 * sort combo, and builds the list. byggListe runs the query into a Sporring shown through
 * Kolonnetitler and hides every column but the name and the mode's extra one. accept stores the
 * chosen ids, or rejects when none is selected.
 */
#include "tskjoppslag.h"


#include "contacts/oppslagsporring.h"

#include "shell/ui/kolonnetitler.h"
#include "shell/ui/rutenett.h"

#include "foundation/postverdi.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sporring.h"
#include "foundation/tdmdata.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TskjOppslag::TskjOppslag(TdmData &data, const TilgangsRegler &regler, MeldingsTjeneste &meldinger, QWidget *parent)
    : QDialog(parent), m_data(data), m_regler(regler), m_meldinger(meldinger)
{
    setObjectName(QStringLiteral("skjOppslag"));
    setWindowTitle(QStringLiteral("Oppslag kontakt"));
    setModal(true);
    resize(520, 480);
    auto *layout = new QVBoxLayout(this);

    auto *sokelinje = new QHBoxLayout;
    m_sokEtikett = new QLabel(this);
    m_sok = new QLineEdit(this);
    m_sok->setObjectName(QStringLiteral("txtSok"));
    m_sok->setClearButtonEnabled(true);
    m_sokEtikett->setBuddy(m_sok);
    m_sortering = new QComboBox(this);
    m_sortering->setObjectName(QStringLiteral("cmbSortering"));
    sokelinje->addWidget(m_sokEtikett);
    sokelinje->addWidget(m_sok, 1);
    sokelinje->addWidget(m_sortering, 1);
    layout->addLayout(sokelinje);

    m_sql = new Sporring(QStringLiteral("sqlOppslag"), m_data.forbindelse(), this);
    m_titler = new Kolonnetitler(this);
    m_titler->setSourceModel(m_sql);
    m_titler->settTittel(QStringLiteral("Navn"), QStringLiteral("Navn"));
    m_liste = new Rutenett(this);
    m_liste->setObjectName(QStringLiteral("dbgListe"));
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setModel(m_titler);
    m_liste->installEventFilter(this);
    layout->addWidget(m_liste, 1);

    auto *knapper = new QDialogButtonBox(this);
    m_ok = knapper->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    QPushButton *avbryt = knapper->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    avbryt->setObjectName(QStringLiteral("btnAvbryt"));
    // Enter in the search field searches; Enter in the list picks (event filter).
    for (QPushButton *k : {m_ok, avbryt}) {
        k->setAutoDefault(false);
        k->setDefault(false);
    }
    layout->addWidget(knapper);

    connect(knapper, &QDialogButtonBox::accepted, this, &TskjOppslag::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &TskjOppslag::reject);
    connect(m_sok, &QLineEdit::returnPressed, this, &TskjOppslag::byggListe);
    // Enter fires both returnPressed and editingFinished; sokEndret compares the text with
    // m_bygdSok so the same text is not searched twice.
    connect(m_sok, &QLineEdit::editingFinished, this, &TskjOppslag::sokEndret);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, &TskjOppslag::accept);
    // The sort combo drives the list only in template mode; in the other modes it is hidden.
    connect(m_sortering, &QComboBox::currentIndexChanged, this, [this] {
        if (m_modus == OppslagModus::Tekstmal)
            byggListe();
    });
}

void TskjOppslag::forbered(OppslagModus modus, const QString &sokeTekst, const QString &ekstraBetingelse,
                           bool flervalg, int deltakerId)
{
    // Clears any result left from an earlier showing of the dialog.
    m_resultat = {};
    m_modus = modus;
    m_side = Oppslagsside::For(modus);
    // The extra condition applies only to person lookups; other modes drop it.
    m_ekstra = modus == OppslagModus::Person ? ekstraBetingelse : QString();
    m_synlighet = OppslagSynlighet::les(m_data.db(), m_regler, modus);
    // Several rows can be picked only when the caller asks for it and the mode allows it.
    m_flervalg = flervalg && m_side.kanVelgeFlere;
    setWindowTitle(QStringLiteral("Velg ") + m_side.tittel);

    m_sokEtikett->setText(m_side.sokeEtikett);
    m_sok->setVisible(m_side.harSok);
    m_sok->setPlaceholderText(m_side.sokeHint);
    {
        // Signals are blocked so setting the text does not start a search before the list is built
        // below.
        const QSignalBlocker stille(m_sok);
        m_sok->setText(m_side.harSok ? sokeTekst : QString());
    }
    m_sortering->setVisible(!m_side.harSok);
    {
        // Blocked here too, so filling the combo does not rebuild the list once per item.
        const QSignalBlocker stille(m_sortering);
        m_sortering->clear();
        m_maler.reset();
        if (modus == OppslagModus::Tekstmal) {
            m_maler = TekstmalSortering::les(m_data.db(), deltakerId, QDate::currentDate());
            if (m_maler) {
                // Each item's data is its index into m_maler->valg(), which byggListe uses to find
                // the choice again.
                for (qsizetype i = 0; i < m_maler->valg().size(); ++i)
                    m_sortering->addItem(m_maler->valg()[i].tekst, int(i));
                m_sortering->setCurrentIndex(m_maler->startValg());
            }
        }
    }
    // Modes without an extra column give Fodselsdato an empty title.
    if (m_side.ekstraKolonne.isEmpty())
        m_titler->settTittel(QStringLiteral("Fodselsdato"), QString());
    else
        m_titler->settTittel(m_side.ekstraKolonne, m_side.ekstraTittel);
    m_liste->settTomTekst(m_side.tomListe);
    m_liste->setSelectionMode(m_flervalg ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);

    byggListe();
    m_liste->setFocus(Qt::OtherFocusReason);
}

bool TskjOppslag::byggListe()
{
    OppslagSql sql;
    if (m_modus == OppslagModus::Tekstmal) {
        // An index outside the template choices, or no templates at all, gives the query for an
        // empty choice.
        const int i = m_sortering->currentData().toInt();
        if (m_maler && i >= 0 && i < m_maler->valg().size())
            sql = TekstmalSortering::maler(m_maler->valg()[i]);
        else
            sql = TekstmalSortering::maler({});
    } else {
        sql = OppslagSporring::lag(m_modus, m_sok->text(), m_synlighet, m_ekstra);
    }
    // Remembers the searched text so sokEndret can skip a repeat.
    m_bygdSok = m_sok->text();
    m_sql->settSql(sql.sql, SqlParametre(sql.verdier));
    // The columns are set up even when the query fails; the error is logged and shown only at the
    // end.
    const bool ok = m_sql->apne();

    // Only the name and the mode's extra column are shown.
    for (int k = 0; k < m_titler->columnCount(); ++k)
        m_liste->setColumnHidden(k, true);
    const int navn = m_titler->kolonne(QStringLiteral("Navn"));
    if (navn >= 0)
        m_liste->setColumnHidden(navn, false);
    if (!m_side.ekstraKolonne.isEmpty()) {
        const int ekstra = m_titler->kolonne(m_side.ekstraKolonne);
        // The grid's own delegate shows a birth date as dd.MM.yyyy.
        if (ekstra >= 0)
            m_liste->setColumnHidden(ekstra, false);
    }
    // With at least one row, the first row's name cell becomes current, so Enter picks it straight
    // away; without a Navn column, column 0 is used.
    if (m_sql->antall() > 0)
        m_liste->setCurrentIndex(m_titler->index(0, navn >= 0 ? navn : 0));

    if (!ok) {
        // The log entry carries the mode as a number and the query's error text, while the user
        // sees only a general message.
        SkrivLogg(QStringLiteral("!SQLFEIL! - Får ikke aktivert SQL for TskjOppslag (Søketype: ")
                      + QString::number(int(m_modus)) + QStringLiteral(")\n") + m_sql->feil(),
                  3);
        m_meldinger.visFeil(QStringLiteral("Det oppstod en feil ved aktivering av søkelisten"));
    }
    return ok;
}

void TskjOppslag::sokEndret()
{
    // Leaving the field searches, unless Enter has just searched the same text.
    if (m_sok->text() != m_bygdSok)
        byggListe();
}

QList<int> TskjOppslag::valgteIder() const
{
    QList<int> ider;
    if (!m_liste->selectionModel() || !m_liste->selectionModel()->hasSelection())
        return ider;
    // In single-pick modes the current row counts, not the selection.
    if (!m_side.kanVelgeFlere) {
        const int rad = m_liste->currentIndex().row();
        if (rad >= 0)
            ider << PostVerdi::heltall(m_sql->verdi(rad, QStringLiteral("Id")));
        return ider;
    }
    QList<int> rader;
    for (const QModelIndex &i : m_liste->selectionModel()->selectedRows())
        rader << i.row();
    // Selected rows may come in any order, so they are sorted to return ids in list order; rows 5,
    // 1 and 3 give the ids of rows 1, 3 and 5.
    std::sort(rader.begin(), rader.end());
    for (int rad : std::as_const(rader))
        ider << PostVerdi::heltall(m_sql->verdi(rad, QStringLiteral("Id")));
    return ider;
}

void TskjOppslag::accept()
{
    // Ok, or Enter, while the search field has focus searches instead of picking.
    if (m_side.harSok && m_sok->hasFocus()) {
        byggListe();
        return;
    }
    m_resultat = {valgteIder()};
    if (!m_resultat.valgt()) {
        // No row: nothing is picked.
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void TskjOppslag::reject()
{
    // Cancelling clears the result, so the caller sees nothing picked.
    m_resultat = {};
    QDialog::reject();
}

bool TskjOppslag::eventFilter(QObject *objekt, QEvent *event)
{
    // Return and Enter in the list pick the current row and are consumed; other keys go on as
    // usual.
    if (objekt == m_liste && event->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent *>(event)->key();
        if (tast == Qt::Key_Return || tast == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, event);
}
