/*
 * Lets the user set a picture's width and height, starting from the given size. While the
 * proportions box is checked, editing one spin box recomputes the other from the starting aspect
 * ratio, and storrelse() returns both values.
 */
#include "bildestorrelsedialog.h"

#include "dialogknapper.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>

Bildestorrelsedialog::Bildestorrelsedialog(const QSizeF &storrelse, QWidget *parent)
    : QDialog(parent), m_opprinnelig(storrelse)
{
    setWindowTitle(QStringLiteral("Størrelse på bilde"));
    setObjectName(QStringLiteral("dlgBildestorrelse"));
    auto *layout = new QFormLayout(this);
    m_bredde = new QSpinBox(this);
    // Both sides stay between 1 and 5000 pixels.
    m_bredde->setRange(1, 5000);
    m_bredde->setValue(qRound(storrelse.width()));
    m_hoyde = new QSpinBox(this);
    m_hoyde->setRange(1, 5000);
    m_hoyde->setValue(qRound(storrelse.height()));
    m_proporsjoner = new QCheckBox(QStringLiteral("Behold proporsjonene"), this);
    m_proporsjoner->setChecked(true);
    layout->addRow(QStringLiteral("Bredde (piksler):"), m_bredde);
    layout->addRow(QStringLiteral("Høyde (piksler):"), m_hoyde);
    layout->addRow(QString(), m_proporsjoner);
    layout->addRow(new Dialogknapper(*this));
    // Width over height of the starting size; a zero height gives 1 so nothing divides by zero.
    // Example: 400×300 gives 1.333, so setting the width to 200 sets the height to round(150) =
    // 150.
    const double forhold = storrelse.height() > 0 ? storrelse.width() / storrelse.height() : 1.0;
    connect(m_bredde, &QSpinBox::valueChanged, this, [this, forhold](int b) {
        if (m_proporsjoner->isChecked()) {
            // Blocking the other box's signals stops its own handler from writing back and
            // looping; qMax keeps the result at least 1.
            const QSignalBlocker stopp(m_hoyde);
            m_hoyde->setValue(qMax(1, qRound(b / forhold)));
        }
    });
    connect(m_hoyde, &QSpinBox::valueChanged, this, [this, forhold](int h) {
        if (m_proporsjoner->isChecked()) {
            const QSignalBlocker stopp(m_bredde);
            m_bredde->setValue(qMax(1, qRound(h * forhold)));
        }
    });
}

QSizeF Bildestorrelsedialog::storrelse() const
{
    return QSizeF(m_bredde->value(), m_hoyde->value());
}
