/*
 * Shows the paragraph dialog filled from an Avsnittsformat and builds a new one from its fields
 * when format() is called. The spin boxes are filled once in the constructor, and Dialogknapper
 * adds OK and Avbryt.
 */
#include "avsnittdialog.h"

#include "dialogknapper.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

Avsnittdialog::Avsnittdialog(const Avsnittsformat &format, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Avsnitt"));
    setObjectName(QStringLiteral("dlgAvsnitt"));
    auto *layout = new QFormLayout(this);
    // Makes a one-decimal spin box from `fra` to 200 with a unit suffix; the range is set before
    // the value, so an out-of-range value is clamped into it.
    const auto felt = [this](double verdi, double fra, const QString &enhet) {
        auto *f = new QDoubleSpinBox(this);
        f->setRange(fra, 200);
        f->setDecimals(1);
        f->setSuffix(enhet);
        f->setValue(verdi);
        return f;
    };
    const QString mm = QStringLiteral(" mm");
    const QString pt = QStringLiteral(" pt");
    m_venstre = felt(format.venstreInnrykk, 0, mm);
    m_hoyre = felt(format.hoyreInnrykk, 0, mm);
    // The first line may hang to the left of the indent, down to -100 mm.
    m_forste = felt(format.forsteLinje, -100, mm);
    m_for = felt(format.avstandFor, 0, pt);
    m_etter = felt(format.avstandEtter, 0, pt);
    m_linje = new QSpinBox(this);
    // Line height in percent, from 50 to 400 in steps of 10.
    m_linje->setRange(50, 400);
    m_linje->setSingleStep(10);
    m_linje->setSuffix(QStringLiteral(" %"));
    m_linje->setValue(format.linjehoyde);
    layout->addRow(QStringLiteral("Innrykk venstre:"), m_venstre);
    layout->addRow(QStringLiteral("Innrykk høyre:"), m_hoyre);
    layout->addRow(QStringLiteral("Første linje:"), m_forste);
    layout->addRow(QStringLiteral("Avstand før:"), m_for);
    layout->addRow(QStringLiteral("Avstand etter:"), m_etter);
    layout->addRow(QStringLiteral("Linjehøyde:"), m_linje);
    layout->addRow(new Dialogknapper(*this));
}

Avsnittsformat Avsnittdialog::format() const
{
    // Fields are passed in the same order the constructor reads them: left, right, first line,
    // before, after, line height.
    return {m_venstre->value(), m_hoyre->value(), m_forste->value(), m_for->value(), m_etter->value(),
            m_linje->value()};
}
