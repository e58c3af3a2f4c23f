/*
 * Builds the "Kopier tiltaksinformasjon" dialog. A source combo is filled from
 * Avtaler::kopikilder, with each source's id stored as item data. Below it sits one ticked check
 * box per copy field, two to a row, and each box carries its field's column name. Once the dialog
 * is accepted, kopiliste gathers the column names of the ticked boxes and asks Avtaler::kopiliste
 * for the list from the chosen source. vis wraps construction, exec and that call.
 */
#include "kopidialog.h"

#include "participants/avtaler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

Kopidialog::Kopidialog(const QSqlDatabase &db, int deltakerId, QWidget *parent) : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Kopier tiltaksinformasjon"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_kilde = new QComboBox(this);
    m_kilde->setObjectName(QStringLiteral("cboKopierFra"));
    // The id goes in as item data and the name as shown text; kopiliste reads the id back through
    // currentData.
    for (const auto &[id, navn] : Avtaler::kopikilder(db, deltakerId))
        m_kilde->addItem(navn, id);
    form->addRow(QStringLiteral("Kopier tiltaksinformasjon fra"), m_kilde);
    layout->addLayout(form);

    auto *rutenett = new QGridLayout;
    const auto &felter = Avtaler::kopifelter();
    for (int i = 0; i < felter.size(); ++i) {
        auto *boks = new QCheckBox(felter.at(i).tekst, this);
        boks->setObjectName(QStringLiteral("chk") + felter.at(i).kolonne);
        // The column name is kept on the box itself, so kopiliste can collect it without indexing
        // back into the field list.
        boks->setProperty("kolonne", felter.at(i).kolonne);
        boks->setChecked(true);
        // Two boxes per row: field i goes to row i / 2, column i % 2. Fields 0 and 1 share row 0,
        // and field 5 lands at row 2, column 1.
        rutenett->addWidget(boks, i / 2, i % 2);
        m_bokser << boks;
    }
    layout->addLayout(rutenett);

    auto *knapper = new QDialogButtonBox(this);
    QPushButton *kopier = knapper->addButton(QStringLiteral("Kopier"), QDialogButtonBox::AcceptRole);
    knapper->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    // With no earlier agreement to copy from, Kopier stays disabled and the dialog can only be
    // cancelled.
    kopier->setEnabled(m_kilde->count() > 0);
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knapper);
}

std::optional<QList<TTiltakInfo>> Kopidialog::kopiliste() const
{
    // An empty combo has index -1, so there is no source and the result is nullopt, as for a
    // cancel.
    if (m_kilde->currentIndex() < 0)
        return std::nullopt;
    QStringList avkryssede;
    for (const QCheckBox *b : m_bokser) {
        if (b->isChecked())
            avkryssede << b->property("kolonne").toString();
    }
    // Only the columns of ticked boxes are passed on, together with the id of the chosen source.
    return Avtaler::kopiliste(m_db, m_kilde->currentData().toInt(), avkryssede);
}

std::optional<QList<TTiltakInfo>> Kopidialog::vis(const QSqlDatabase &db, int deltakerId, QWidget *parent)
{
    Kopidialog dialog(db, deltakerId, parent);
    // Any result other than Kopier gives nullopt without reading the boxes.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.kopiliste();
}
