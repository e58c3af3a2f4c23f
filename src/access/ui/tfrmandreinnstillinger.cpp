/*
 * A dialog for one user's merge-field and trash settings. It starts from the stored settings row,
 * or from the running values if that read fails. The two merge-field boxes change the live
 * TBrukerInfo as soon as they are toggled. Ok saves the choices and copies them into the user;
 * Avbryt or Esc puts back the values captured when the dialog opened. If the save fails, the
 * dialog stays open and shows a message.
 */
#include "tfrmandreinnstillinger.h"

#include "okavbrytknapper.h"

#include "access/tbrukerinfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmAndreInnstillinger::TfrmAndreInnstillinger(const QSqlDatabase &db, TBrukerInfo &bruker, QWidget *parent)
    : QDialog(parent), m_db(db), m_bruker(bruker)
{
    setObjectName(QStringLiteral("frmAndreInnstillinger"));
    setWindowTitle(QStringLiteral("Endre innstillinger for: ") + bruker.Navn);
    setModal(true);
    // What the running program had, put back on "Avbryt"; the stored row
    // is what the dialog starts from.
    m_for = Brukerinnstillinger::fra(bruker);
    // If the stored row cannot be read, the dialog starts from the running values.
    const Brukerinnstillinger lagret = Brukerinnstillinger::les(db, bruker.Id).value_or(m_for);

    auto boks = [this](const char *navn, const QString &tekst, bool verdi) {
        auto *b = new QCheckBox(tekst, this);
        b->setObjectName(QString::fromLatin1(navn));
        b->setChecked(verdi);
        return b;
    };
    m_klammer = boks("dchkKlammer", QStringLiteral("Vis klammer på flettefelt"), lagret.FletteKlammer);
    m_farge = boks("dchkFarge", QStringLiteral("Vis bakgrunnsfarge på flettefelt"), lagret.FletteFarge);
    m_soppel = boks("dchkSoppel", QStringLiteral("Søppelbøtte, automatisk sletting"), lagret.SlettSoppel);
    auto *autotips = boks("chkAutotips", QStringLiteral("Vis autotips (automatiske tipslapper)"), true);
    m_dager = new QSpinBox(this);
    m_dager->setObjectName(QStringLiteral("dspnDager"));
    // The day count is limited to 0 through 3650.
    m_dager->setRange(0, 3650);
    m_dager->setValue(lagret.SlettSoppelDager);

    // The merge-field look follows the boxes at once.
    connect(m_klammer, &QCheckBox::toggled, this, [this](bool pa) { m_bruker.FletteKlammer = pa; });
    connect(m_farge, &QCheckBox::toggled, this, [this](bool pa) { m_bruker.FletteFarge = pa; });

    auto *skjema = new QFormLayout;
    skjema->addRow(m_klammer);
    skjema->addRow(m_farge);
    skjema->addRow(m_soppel);
    skjema->addRow(QStringLiteral("Antall dager"), m_dager);
    skjema->addRow(autotips);

    m_melding = new QLabel(this);
    m_melding->setObjectName(QStringLiteral("lblMelding"));
    m_melding->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    m_melding->setWordWrap(true);
    m_melding->hide();

    const OkAvbrytKnapper knapper = OkAvbrytKnapper::lag(this);
    connect(knapper.ok, &QPushButton::clicked, this, &TfrmAndreInnstillinger::okClick);

    auto *lag = new QVBoxLayout(this);
    lag->addLayout(skjema);
    lag->addWidget(m_melding);
    lag->addLayout(knapper.rad);
    setMinimumWidth(380);
}

Brukerinnstillinger TfrmAndreInnstillinger::valgt() const
{
    // Rereads the stored row so that fields the dialog does not show keep their stored values;
    // only the four edited fields are overwritten.
    Brukerinnstillinger b = Brukerinnstillinger::les(m_db, m_bruker.Id).value_or(m_for);
    b.FletteKlammer = m_klammer->isChecked();
    b.FletteFarge = m_farge->isChecked();
    b.SlettSoppel = m_soppel->isChecked();
    b.SlettSoppelDager = m_dager->value();
    return b;
}

void TfrmAndreInnstillinger::okClick()
{
    const Brukerinnstillinger b = valgt();
    // If the save fails, the dialog stays open, and the user still carries the live merge-field
    // toggles.
    if (!b.lagre(m_db, m_bruker.Id)) {
        m_melding->setText(QStringLiteral("Får ikke lagret innstillingene."));
        m_melding->show();
        return;
    }
    b.kopierTil(m_bruker);
    accept();
}

// Also reached by Esc and by Avbryt. Putting back m_for undoes the merge-field toggles made while
// the dialog was open.
void TfrmAndreInnstillinger::reject()
{
    m_for.kopierTil(m_bruker);
    QDialog::reject();
}
