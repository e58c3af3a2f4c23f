/*
 * Builds the own-user password dialog and runs one change attempt per "Ok": the three masked
 * fields go to the Passordbytte given to the constructor, and the text it returns decides the
 * outcome. An empty text accepts the dialog. Any other text is shown in red under the form, and
 * the dialog stays open for another try. The Passordbytte is held by reference, so it must outlive
 * the dialog.
 */
#include "tfrmendrepassord.h"

#include "okavbrytknapper.h"

#include "access/passordbytte.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEndrePassord::TfrmEndrePassord(Passordbytte &bytte, QWidget *parent)
    : QDialog(parent), m_bytte(bytte)
{
    setObjectName(QStringLiteral("frmEndrePassord"));
    setWindowTitle(QStringLiteral("Endre passord for: ") + bytte.brukernavn());
    setModal(true);

    auto *skjema = new QFormLayout;
    // Each call adds one labelled, masked row to the form and returns the field; the label's buddy
    // lets its mnemonic move focus to that field.
    auto felt = [this, skjema](const QString &navn, const QString &etikett) {
        auto *f = new QLineEdit(this);
        f->setObjectName(navn);
        f->setEchoMode(QLineEdit::Password);
        auto *e = new QLabel(etikett, this);
        e->setBuddy(f);
        skjema->addRow(e, f);
        return f;
    };
    m_gammelt = felt(QStringLiteral("dtxtGammelt"), QStringLiteral("Gammelt passord"));
    m_nytt = felt(QStringLiteral("dtxtNytt"), QStringLiteral("Nytt passord"));
    m_gjentatt = felt(QStringLiteral("dtxtGjenta"), QStringLiteral("Gjenta passord"));

    m_melding = new QLabel(this);
    m_melding->setObjectName(QStringLiteral("lblMelding"));
    m_melding->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    m_melding->setWordWrap(true);
    m_melding->hide();

    const OkAvbrytKnapper knapper = OkAvbrytKnapper::lag(this);
    m_ok = knapper.ok;
    connect(m_ok, &QPushButton::clicked, this, &TfrmEndrePassord::okClick);

    auto *lag = new QVBoxLayout(this);
    lag->addLayout(skjema);
    lag->addWidget(m_melding);
    lag->addLayout(knapper.rad);
    setMinimumWidth(380);
    m_gammelt->setFocus();
}

void TfrmEndrePassord::okClick()
{
    // The change runs on this thread, so the wait cursor covers it; the cursor is restored before
    // either outcome is handled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString melding = m_bytte.bytt(m_gammelt->text(), m_nytt->text(), m_gjentatt->text());
    QApplication::restoreOverrideCursor();
    if (melding.isEmpty()) {
        accept();
        return;
    }
    m_melding->setText(melding);
    m_melding->show();
}
