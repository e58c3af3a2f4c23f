#pragma once

#include "participants/ttiltakinfo.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

#include <optional>

class QCheckBox;
class QComboBox;

// "Kopier tiltaksinformasjon": which earlier agreement to copy from and
// which of the fourteen fields; every box ticked at first.
class Kopidialog : public QDialog
{
    Q_OBJECT

public:
    Kopidialog(const QSqlDatabase &db, int deltakerId, QWidget *parent = nullptr);

    // The copy list of the ticked boxes, or nullopt when cancelled.
    static std::optional<QList<TTiltakInfo>> vis(const QSqlDatabase &db, int deltakerId, QWidget *parent);

    QComboBox *kilde() const { return m_kilde; }
    const QList<QCheckBox *> &bokser() const { return m_bokser; }
    // The list "Kopier" builds from what is ticked now.
    std::optional<QList<TTiltakInfo>> kopiliste() const;

private:
    QSqlDatabase m_db;
    QComboBox *m_kilde = nullptr;
    QList<QCheckBox *> m_bokser;
};
