#pragma once

#include <QHeaderView>
#include <QList>

// A column header in two rows: band titles over groups of columns on top,
// the columns' own titles below ("Modultilgang" over Vis, Rediger, Ny, Slett).
class Bandhode : public QHeaderView
{
    Q_OBJECT

public:
    struct Band
    {
        QString tittel;
        int forste = 0;
        int siste = 0;
    };

    explicit Bandhode(QWidget *parent = nullptr);

    void settBand(const QList<Band> &band);
    const QList<Band> &band() const { return m_band; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int radhoyde() const;

    QList<Band> m_band;
};
