/*
 * Builds a form of four width spin boxes and a shading button; the caller reads bredder() and
 * skygge() once the dialog closes. The shading lives in m_skygge, which both shading buttons
 * change and visSkygge mirrors onto the button; an invalid QColor stands for no shading.
 */
#include "kantdialog.h"

#include "dialogknapper.h"

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

Kantdialog::Kantdialog(const std::array<double, 4> &bredder, const QColor &skygge, QWidget *parent)
    : QDialog(parent), m_skygge(skygge)
{
    setWindowTitle(QStringLiteral("Kanter og skyggelegging"));
    setObjectName(QStringLiteral("dlgKanter"));
    auto *layout = new QFormLayout(this);
    const QStringList sider = {QStringLiteral("Venstre kant:"), QStringLiteral("Høyre kant:"),
                               QStringLiteral("Toppkant:"), QStringLiteral("Bunnkant:")};
    for (int i = 0; i < 4; ++i) {
        m_bredder[i] = new QDoubleSpinBox(this);
        // Widths run from 0 to 6 pt in half-point steps, and 0 shows as "Ingen". A width given
        // outside that range is clamped by the spin box, so 8 shows as 6.
        m_bredder[i]->setRange(0, 6);
        m_bredder[i]->setSingleStep(0.5);
        m_bredder[i]->setDecimals(1);
        m_bredder[i]->setSuffix(QStringLiteral(" pt"));
        m_bredder[i]->setSpecialValueText(QStringLiteral("Ingen"));
        m_bredder[i]->setValue(bredder[i]);
        layout->addRow(sider.at(i), m_bredder[i]);
    }
    auto *rad = new QHBoxLayout;
    m_skyggeknapp = new QPushButton(this);
    auto *ingen = new QPushButton(QStringLiteral("Ingen"), this);
    rad->addWidget(m_skyggeknapp, 1);
    rad->addWidget(ingen);
    layout->addRow(QStringLiteral("Skyggelegging:"), rad);
    layout->addRow(new Dialogknapper(*this));
    connect(m_skyggeknapp, &QPushButton::clicked, this, [this] {
        // The colour dialog opens on the current shading, or white when there is none; cancelling
        // gives an invalid colour, which leaves the shading unchanged.
        const QColor farge = QColorDialog::getColor(m_skygge.isValid() ? m_skygge : QColor(Qt::white), this,
                                                    QStringLiteral("Skyggelegging"));
        if (farge.isValid()) {
            m_skygge = farge;
            visSkygge();
        }
    });
    connect(ingen, &QPushButton::clicked, this, [this] {
        // A default QColor is invalid, and that is how "Ingen" is held and returned by skygge().
        m_skygge = QColor();
        visSkygge();
    });
    // Called once so the button shows the starting shading.
    visSkygge();
}

void Kantdialog::visSkygge()
{
    // The caption is the colour's #rrggbb name and the button is filled with it; with no shading
    // the style sheet is cleared.
    m_skyggeknapp->setText(m_skygge.isValid() ? m_skygge.name() : QStringLiteral("Ingen"));
    m_skyggeknapp->setStyleSheet(m_skygge.isValid() ? QStringLiteral("background-color: %1").arg(m_skygge.name())
                                                    : QString());
}

std::array<double, 4> Kantdialog::bredder() const
{
    // The values are read from the spin boxes at call time, so they are what was on screen when
    // the dialog closed.
    return {m_bredder[0]->value(), m_bredder[1]->value(), m_bredder[2]->value(), m_bredder[3]->value()};
}
