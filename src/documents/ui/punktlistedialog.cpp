/*
 * Edits a copy of a QTextListFormat. The constructor fills the controls from it, and format()
 * starts again from that copy and overwrites style, indent, prefix and suffix, so every other
 * property the format carried is kept.
 */
#include "punktlistedialog.h"

#include "dialogknapper.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

Punktlistedialog::Punktlistedialog(const QTextListFormat &format, QWidget *parent) : QDialog(parent), m_format(format)
{
    setWindowTitle(QStringLiteral("Oppsett punktliste"));
    setObjectName(QStringLiteral("dlgPunktliste"));
    auto *layout = new QFormLayout(this);
    m_stil = new QComboBox(this);
    const QList<QPair<QString, QTextListFormat::Style>> stiler = {
        {QStringLiteral("Fylt sirkel"), QTextListFormat::ListDisc},
        {QStringLiteral("Tom sirkel"), QTextListFormat::ListCircle},
        {QStringLiteral("Firkant"), QTextListFormat::ListSquare},
        {QStringLiteral("1, 2, 3"), QTextListFormat::ListDecimal},
        {QStringLiteral("a, b, c"), QTextListFormat::ListLowerAlpha},
        {QStringLiteral("A, B, C"), QTextListFormat::ListUpperAlpha},
        {QStringLiteral("i, ii, iii"), QTextListFormat::ListLowerRoman},
        {QStringLiteral("I, II, III"), QTextListFormat::ListUpperRoman},
    };
    // Each style is stored as its int in the item data. If the format's style is none of these
    // eight, the first entry, "Fylt sirkel", stays selected.
    for (const auto &[navn, stil] : stiler) {
        m_stil->addItem(navn, int(stil));
        if (format.style() == stil)
            m_stil->setCurrentIndex(m_stil->count() - 1);
    }
    m_innrykk = new QSpinBox(this);
    m_innrykk->setRange(1, 8);
    // The indent stays within 1..8: a format with indent 0 starts at 1, and one above 8 is clamped
    // to 8.
    m_innrykk->setValue(qMax(1, format.indent()));
    m_for = new QLineEdit(format.numberPrefix(), this);
    // The suffix field shows "." when the format sets no suffix. A suffix explicitly set empty
    // stays empty.
    m_etter = new QLineEdit(format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                               : QStringLiteral("."),
                            this);
    layout->addRow(QStringLiteral("Type:"), m_stil);
    layout->addRow(QStringLiteral("Innrykk (nivå):"), m_innrykk);
    layout->addRow(QStringLiteral("Tekst før nummer:"), m_for);
    layout->addRow(QStringLiteral("Tekst etter nummer:"), m_etter);
    layout->addRow(new Dialogknapper(*this));
}

QTextListFormat Punktlistedialog::format() const
{
    QTextListFormat f = m_format;
    // The style comes back from the item data, not from the caption.
    f.setStyle(QTextListFormat::Style(m_stil->currentData().toInt()));
    f.setIndent(m_innrykk->value());
    f.setNumberPrefix(m_for->text());
    // The suffix is always written, so an emptied field gives numbers with nothing after them.
    f.setNumberSuffix(m_etter->text());
    return f;
}
