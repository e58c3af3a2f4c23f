#pragma once

#include "documents/dokument.h"

#include <QWidget>

#include <memory>

class Sidesetter;

// The pages of a document as they print, one below the other, at 100 % or
// the scale set: drawn by the same paginator as printer and PDF writer.
class Sidevisning : public QWidget
{
    Q_OBJECT

public:
    explicit Sidevisning(QWidget *parent = nullptr);
    ~Sidevisning() override;

    void settDokument(const Dokument &dokument);
    const Dokument &dokument() const { return m_dokument; }
    int antallSider() const;
    // The page in this widget's pixels.
    QSizeF sidestorrelse() const;

    // 1.0 is 100 %.
    void settSkala(double skala);
    double skala() const { return m_skala; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int Avstand = 16;

    Dokument m_dokument;
    double m_skala = 1.0;
    std::unique_ptr<Sidesetter> m_sider;
};
