#pragma once

#include "database/schemaupgrade.h"
#include "database/upgradeprogress.h"

#include <QDialog>
#include <QTimer>

class DbConnection;
class QLabel;
class QProgressBar;

// The progress window of the schema upgrade: caption "Oppdatering av Vekra
// Tiltak", a message line and a bar of 351 parts. Shown modally by the
// login; a one-shot timer starts the upgrade just after the window appears,
// and when the upgrade has ended the timer fires once more and the window
// closes itself (accepted when the upgrade succeeded). It cannot be closed
// while the upgrade runs. The outcome is in resultat().
class TskjOppdatering : public QDialog, public UpgradeProgress
{
    Q_OBJECT
public:
    static constexpr int Deler = 351;

    TskjOppdatering(DbConnection &connection, const QString &dataMappe, QWidget *parent = nullptr);
    TskjOppdatering(DbConnection &connection, const QString &dataMappe, const SchemaUpgrade::Options &options,
                    QWidget *parent = nullptr);

    const SchemaUpgrade::Result &resultat() const { return m_resultat; }
    QString meldingstekst() const;
    int posisjon() const;

    void melding(const QString &tekst, int posisjon) override;
    void pause(int millisekunder) override;
    void paaloggingsFremdrift() override { emit paaloggingFremdrift(); }
    void stegFeilet(const QString &versjon, const QString &melding) override;

signals:
    // Step v34 moves the login window's own bar one on for each table it replaces.
    void paaloggingFremdrift();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void tikk();

    DbConnection &m_connection;
    QString m_dataMappe;
    SchemaUpgrade::Options m_options;
    SchemaUpgrade::Result m_resultat;
    QLabel *m_melding = nullptr;
    QProgressBar *m_bar = nullptr;
    QTimer m_timer;
    bool m_startet = false;
    bool m_ferdig = false;
};
