/*
 * Two-way binding between editors and a Datasett's columns. The dataset's signals (row shown,
 * state changed, one value changed) refill all editors, or those of one column, through vis.
 * Editor signals go through endret into settVerdi. The m_fyller flag marks a refill, so the
 * editors' own change signals during it are not written back. Read-only state is applied on each
 * refill.
 */
#include "feltbinding.h"

#include "foundation/datasett.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

Feltbinding::Feltbinding(Datasett &datasett, QObject *parent) : QObject(parent), m_datasett(datasett)
{
    connect(&m_datasett, &Datasett::radVist, this, &Feltbinding::visVerdier);
    connect(&m_datasett, &Datasett::tilstandEndret, this, &Feltbinding::visVerdier);
    connect(&m_datasett, &Datasett::verdiEndret, this, &Feltbinding::visKolonne);
}

void Feltbinding::bindTekst(QLineEdit *felt, const QString &kolonne)
{
    // The column's width is the most the user can type; QLineEdit's own
    // default (32767) stands where the column sets none.
    const int i = m_datasett.feltIndeks(kolonne);
    if (i >= 0 && m_datasett.felter().at(i).bredde > 0)
        felt->setMaxLength(m_datasett.felter().at(i).bredde);
    // Bindings are appended and never removed; a destroyed editor leaves a null QPointer that vis
    // skips.
    m_bindinger.append({felt, kolonne});
    // textEdited fires on user edits but not on setText, while the memo's textChanged fires on
    // setPlainText as well, which the m_fyller guard covers.
    connect(felt, &QLineEdit::textEdited, this, [this, kolonne](const QString &tekst) { endret(kolonne, tekst); });
    vis(m_bindinger.last());
}

void Feltbinding::bindMemo(QPlainTextEdit *felt, const QString &kolonne)
{
    m_bindinger.append({felt, kolonne});
    connect(felt, &QPlainTextEdit::textChanged, this, [this, felt, kolonne] { endret(kolonne, felt->toPlainText()); });
    vis(m_bindinger.last());
}

void Feltbinding::bindAvkryss(QCheckBox *boks, const QString &kolonne)
{
    m_bindinger.append({boks, kolonne});
    // clicked fires on user toggles, not on the setChecked done by vis.
    connect(boks, &QCheckBox::clicked, this, [this, kolonne](bool krysset) { endret(kolonne, krysset); });
    vis(m_bindinger.last());
}

void Feltbinding::endret(const QString &kolonne, const QVariant &verdi)
{
    if (m_fyller)
        return;
    // Read-only takes nothing, also from an editor whose own lock was got
    // around (a paste command, a box enabled again): a refused change
    // shows the dataset's value again.
    if (!m_skrivebeskyttet && m_datasett.settVerdi(kolonne, verdi))
        return;
    visKolonne(kolonne);
}

void Feltbinding::visKolonne(const QString &kolonne)
{
    for (const Binding &b : std::as_const(m_bindinger)) {
        // Column names match without regard to case, so "Navn" and "NAVN" refill the same editors.
        if (b.kolonne.compare(kolonne, Qt::CaseInsensitive) == 0)
            vis(b);
    }
}

void Feltbinding::settSkrivebeskyttet(bool skrivebeskyttet)
{
    m_skrivebeskyttet = skrivebeskyttet;
    visVerdier();
}

void Feltbinding::visVerdier()
{
    for (const Binding &b : std::as_const(m_bindinger))
        vis(b);
}

void Feltbinding::vis(const Binding &b)
{
    if (!b.widget)
        return;
    // A dataset in edit state counts as having a row, so its editors stay enabled even when harRad
    // is false.
    const bool harRad = m_datasett.harRad() || m_datasett.redigeres();
    const QVariant verdi = m_datasett.verdi(b.kolonne);
    m_fyller = true;
    if (auto *felt = qobject_cast<QLineEdit *>(b.widget)) {
        const QString tekst = verdi.toString();
        // Rewriting the same text would move the cursor while the user types.
        if (felt->text() != tekst)
            felt->setText(tekst);
        felt->setReadOnly(m_skrivebeskyttet);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(b.widget)) {
        const QString tekst = verdi.toString();
        if (memo->toPlainText() != tekst)
            memo->setPlainText(tekst);
        memo->setReadOnly(m_skrivebeskyttet);
    } else if (auto *boks = qobject_cast<QCheckBox *>(b.widget)) {
        // The box gets no read-only setting here; it is disabled below instead.
        boks->setChecked(verdi.toBool());
    }
    const bool avkryss = qobject_cast<QCheckBox *>(b.widget) != nullptr;
    // Read-only text editors stay enabled; a box is disabled instead, as QCheckBox has no
    // read-only state.
    b.widget->setEnabled(harRad && !(avkryss && m_skrivebeskyttet));
    m_fyller = false;
}
