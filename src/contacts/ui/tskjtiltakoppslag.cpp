/*
 * Builds the modal agreement picker. The constructor lays out the list and "Ok", then fills the
 * list once from TiltaksordningListe::les for the participant and today's date, keeping each row's
 * agreement id in the item's user data. Both "Ok" and a double-click on a row go through accept(),
 * which copies the current item's id into m_valgt before closing.
 */
#include "tskjtiltakoppslag.h"

#include "contacts/tiltaksordningliste.h"

#include "foundation/tdmdata.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list draws its empty text itself.
class Avtaleliste : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base painting runs first, so the placeholder text is drawn on the empty viewport
        // only when there are no rows.
        QListWidget::paintEvent(event);
        if (count() > 0)
            return;
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("ingen tiltaksordninger funnet"));
    }
};

}

TskjTiltakOppslag::TskjTiltakOppslag(TdmData &data, int deltakerId, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("skjTiltakOppslag"));
    setWindowTitle(QStringLiteral("Velg tiltaksordning"));
    // Keeps the title bar but takes away the close and help buttons, so the window offers no way
    // out but "Ok".
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setModal(true);
    resize(420, 300);

    auto *layout = new QVBoxLayout(this);
    auto *ramme = new QGroupBox(QStringLiteral("Velg tiltaksordning"), this);
    auto *rammeLayout = new QVBoxLayout(ramme);
    m_liste = new Avtaleliste(ramme);
    m_liste->setObjectName(QStringLiteral("lstTiltak"));
    rammeLayout->addWidget(m_liste);
    rammeLayout->addWidget(new QLabel(QStringLiteral("* aktivt tiltak"), ramme));
    layout->addWidget(ramme, 1);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &TskjTiltakOppslag::accept);
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &TskjTiltakOppslag::accept);

    // When the list cannot be read, les gives an empty optional and the list stays empty.
    if (const auto rader = TiltaksordningListe::les(data.db(), deltakerId, QDate::currentDate())) {
        for (const TiltaksordningListe::Rad &r : *rader) {
            auto *element = new QListWidgetItem(r.tekst, m_liste);
            element->setData(Qt::UserRole, r.avtaleId);
        }
    }
    // Preselects the first row, so pressing "Ok" at once picks it; with no rows the current item
    // stays null.
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
}

void TskjTiltakOppslag::accept()
{
    const QListWidgetItem *valgt = m_liste->currentItem();
    // With no current item (an empty list) the result is 0.
    m_valgt = valgt ? valgt->data(Qt::UserRole).toInt() : 0;
    QDialog::accept();
}
