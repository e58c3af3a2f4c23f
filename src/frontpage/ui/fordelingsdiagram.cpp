/*
 * Draws a model's rows as horizontal stacked bars of two counts and rebuilds the whole chart
 * whenever the model resets, changes, gains rows or loses rows. The category axis takes the text
 * column of each row, and the value axis is sized to the largest stacked total. A click on a bar
 * is emitted as the row of the same index.
 */
#include "fordelingsdiagram.h"

#include <QAbstractItemModel>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

Fordelingsdiagram::Fordelingsdiagram(QAbstractItemModel *modell, int tekstKolonne, int besattKolonne, int venterKolonne,
                                     QWidget *parent)
    : QChartView(parent), m_modell(modell), m_tekstKolonne(tekstKolonne), m_besattKolonne(besattKolonne),
      m_venterKolonne(venterKolonne)
{
    auto *diagram = new QChart;
    diagram->legend()->setAlignment(Qt::AlignBottom);
    diagram->setMargins(QMargins(4, 4, 4, 4));
    setChart(diagram);
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(260);
    // Any change to the model leads to a full rebuild instead of an update in place.
    connect(m_modell, &QAbstractItemModel::modelReset, this, &Fordelingsdiagram::lesModell);
    connect(m_modell, &QAbstractItemModel::dataChanged, this, &Fordelingsdiagram::lesModell);
    connect(m_modell, &QAbstractItemModel::rowsInserted, this, &Fordelingsdiagram::lesModell);
    connect(m_modell, &QAbstractItemModel::rowsRemoved, this, &Fordelingsdiagram::lesModell);
    lesModell();
}

QStringList Fordelingsdiagram::kategorier() const
{
    QStringList k;
    for (int r = 0; r < m_modell->rowCount(); ++r)
        k << m_modell->index(r, m_tekstKolonne).data().toString();
    return k;
}

void Fordelingsdiagram::lesModell()
{
    QChart *diagram = chart();
    // Series and axes are removed first, so each rebuild starts from an empty chart.
    diagram->removeAllSeries();
    for (QAbstractAxis *akse : diagram->axes())
        diagram->removeAxis(akse);

    m_serie = new QHorizontalStackedBarSeries;
    // The two sets are named after the model's column titles, which the legend shows.
    m_besatt = new QBarSet(m_modell->headerData(m_besattKolonne, Qt::Horizontal).toString());
    m_venter = new QBarSet(m_modell->headerData(m_venterKolonne, Qt::Horizontal).toString());
    qreal storst = 0;
    for (int r = 0; r < m_modell->rowCount(); ++r) {
        // EditRole gives the raw numbers rather than display text.
        const qreal b = m_modell->index(r, m_besattKolonne).data(Qt::EditRole).toDouble();
        const qreal v = m_modell->index(r, m_venterKolonne).data(Qt::EditRole).toDouble();
        *m_besatt << b;
        *m_venter << v;
        // The largest stacked total; for example, 3 filled plus 2 waiting gives 5.
        storst = std::max(storst, b + v);
    }
    m_serie->append(m_besatt);
    m_serie->append(m_venter);
    diagram->addSeries(m_serie);
    // Values were appended in row order, one per row, so a bar's index is the model's row.
    connect(m_serie, &QAbstractBarSeries::clicked, this, [this](int indeks, QBarSet *) { emit radValgt(indeks); });

    auto *kategoriAkse = new QBarCategoryAxis;
    kategoriAkse->append(kategorier());
    QFont liten = kategoriAkse->labelsFont();
    liten.setPointSizeF(liten.pointSizeF() * 0.85);
    kategoriAkse->setLabelsFont(liten);
    // Labels are kept whole, however long.
    kategoriAkse->setTruncateLabels(false);
    diagram->addAxis(kategoriAkse, Qt::AlignLeft);
    m_serie->attachAxis(kategoriAkse);
    auto *verdiAkse = new QValueAxis;
    // At least 1, so an empty or all-zero model still gets a usable axis range.
    verdiAkse->setRange(0, std::max<qreal>(1, storst));
    // Counts are labelled as whole numbers.
    verdiAkse->setLabelFormat(QStringLiteral("%d"));
    diagram->addAxis(verdiAkse, Qt::AlignBottom);
    m_serie->attachAxis(verdiAkse);
}
