/*
 * Drives the upgrade from a modal dialog on the GUI thread. Showing the window starts a short
 * single-shot timer; its first tick runs SchemaUpgrade::kjor to the end with this dialog as the
 * progress sink, and the next tick closes the dialog. m_startet and m_ferdig carry the state
 * between ticks and keep the window open while the upgrade runs.
 */
#include "tskjoppdatering.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int StartDelayMs = 200;

} // namespace

TskjOppdatering::TskjOppdatering(DbConnection &connection, const QString &dataMappe, QWidget *parent)
    : TskjOppdatering(connection, dataMappe, SchemaUpgrade::Options(), parent)
{
}

TskjOppdatering::TskjOppdatering(DbConnection &connection, const QString &dataMappe,
                                 const SchemaUpgrade::Options &options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_connection(connection), m_dataMappe(dataMappe), m_options(options)
{
    setWindowTitle(QStringLiteral("Oppdatering av Vekra Tiltak"));
    setModal(true);
    m_melding = new QLabel(this);
    m_melding->setMinimumWidth(420);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, Deler);
    m_bar->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_melding);
    layout->addWidget(m_bar);
    m_timer.setSingleShot(true);
    m_timer.setInterval(StartDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TskjOppdatering::tikk);
}

QString TskjOppdatering::meldingstekst() const
{
    return m_melding->text();
}

int TskjOppdatering::posisjon() const
{
    return m_bar->value();
}

void TskjOppdatering::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show, once the upgrade has begun, does not start it again.
    if (!m_startet)
        m_timer.start();
}

// The first tick runs the whole upgrade synchronously and then restarts the timer. The second
// tick, 200 ms later, finds m_ferdig and ends the dialog, Accepted when the result is ok and
// Rejected otherwise.
void TskjOppdatering::tikk()
{
    if (m_ferdig) {
        done(m_resultat.ok ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    if (m_startet)
        return;
    m_startet = true;
    m_timer.stop();
    m_resultat = SchemaUpgrade::kjor(m_connection, m_dataMappe, *this, m_options);
    m_ferdig = true;
    m_timer.start();
}

void TskjOppdatering::melding(const QString &tekst, int posisjon)
{
    m_melding->setText(tekst);
    // The position is clamped to 0..351, so a value outside that range never goes past the bar's
    // ends.
    m_bar->setValue(qBound(0, posisjon, Deler));
    // The upgrade runs on this thread; let the window repaint, but take no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TskjOppdatering::stegFeilet(const QString &versjon, const QString &melding)
{
    m_melding->setText(QStringLiteral("Oppdateringen til versjon %1 feilet").arg(versjon));
    m_melding->setToolTip(melding);
}

void TskjOppdatering::pause(int millisekunder)
{
    QEventLoop loop;
    QTimer::singleShot(millisekunder, &loop, &QEventLoop::quit);
    // Waits while repaints still happen, keeping user input out as melding does.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TskjOppdatering::closeEvent(QCloseEvent *event)
{
    if (m_startet && !m_ferdig) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TskjOppdatering::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog in the middle of the upgrade.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
