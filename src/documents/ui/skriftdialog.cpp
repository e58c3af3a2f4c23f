/*
 * Edits a character format in one dialog: the constructor loads each control from a
 * QTextCharFormat, filling in defaults where the format leaves a property unset, and format()
 * builds a new format from the controls alone. The colour is held in m_farge and changed only
 * through the colour button, whose label and text colour show the current choice.
 */
#include "skriftdialog.h"

#include "dialogknapper.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>

Skriftdialog::Skriftdialog(const QTextCharFormat &format, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Oppsett skrift"));
    setObjectName(QStringLiteral("dlgSkrift"));
    auto *layout = new QFormLayout(this);
    m_skrift = new QFontComboBox(this);
    // Only the first font family is used; with none, the combo box keeps its initial font.
    const QStringList familier = format.fontFamilies().toStringList();
    if (!familier.isEmpty())
        m_skrift->setCurrentFont(QFont(familier.first()));
    m_storrelse = new QDoubleSpinBox(this);
    m_storrelse->setRange(4, 144);
    m_storrelse->setDecimals(1);
    // An unset size reads as 0 and is shown as 10 pt; the range of 4 to 144 clamps other values.
    m_storrelse->setValue(format.fontPointSize() > 0 ? format.fontPointSize() : 10);
    const auto boks = [this](const QString &tekst, bool pa) {
        auto *b = new QCheckBox(tekst, this);
        b->setChecked(pa);
        return b;
    };
    // Any weight from QFont::Bold up checks the box, so a heavier weight also counts; format()
    // writes back plain Bold.
    m_fet = boks(QStringLiteral("Fet"), format.fontWeight() >= QFont::Bold);
    m_kursiv = boks(QStringLiteral("Kursiv"), format.fontItalic());
    m_understreket = boks(QStringLiteral("Understreket"), format.fontUnderline());
    m_overstreket = boks(QStringLiteral("Overstreket"), format.fontStrikeOut());
    // Without a foreground brush the text colour is taken as black.
    m_farge = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    m_fargeknapp = new QPushButton(m_farge.name(), this);
    m_fargeknapp->setStyleSheet(QStringLiteral("color: %1").arg(m_farge.name()));
    layout->addRow(QStringLiteral("Skrift:"), m_skrift);
    layout->addRow(QStringLiteral("Størrelse:"), m_storrelse);
    layout->addRow(QString(), m_fet);
    layout->addRow(QString(), m_kursiv);
    layout->addRow(QString(), m_understreket);
    layout->addRow(QString(), m_overstreket);
    layout->addRow(QStringLiteral("Farge:"), m_fargeknapp);
    layout->addRow(new Dialogknapper(*this));
    connect(m_fargeknapp, &QPushButton::clicked, this, [this] {
        const QColor farge = QColorDialog::getColor(m_farge, this, QStringLiteral("Skriftfarge"));
        // Cancelling the colour dialog gives an invalid colour and leaves the choice as it was.
        if (!farge.isValid())
            return;
        m_farge = farge;
        m_fargeknapp->setText(farge.name());
        m_fargeknapp->setStyleSheet(QStringLiteral("color: %1").arg(farge.name()));
    });
}

QTextCharFormat Skriftdialog::format() const
{
    // Every property is set, so merging this format overwrites each of them in the selection,
    // including those the user did not touch, and the family list shrinks to one.
    QTextCharFormat f;
    f.setFontFamilies({m_skrift->currentFont().family()});
    f.setFontPointSize(m_storrelse->value());
    f.setFontWeight(m_fet->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m_kursiv->isChecked());
    f.setFontUnderline(m_understreket->isChecked());
    f.setFontStrikeOut(m_overstreket->isChecked());
    f.setForeground(m_farge);
    return f;
}
