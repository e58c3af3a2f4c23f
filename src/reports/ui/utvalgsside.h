#pragma once

#include "reports/egenutvalg.h"
#include "reports/utvalgsark.h"
#include "reports/utvalgslister.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QScrollArea;
class QSpinBox;
class QStandardItemModel;
class QVBoxLayout;
class Rutenett;
class SkjermKontekst;

// The selection sheet of the report window: the controls the sheet shows,
// with their defaults, and what the user chose (valg) for SettUtvalg. The
// sheet scrolls when its controls are taller than the window.
class Utvalgsside : public QWidget
{
    Q_OBJECT

public:
    using Klokke = std::function<QDateTime()>;
    explicit Utvalgsside(SkjermKontekst &kontekst, Klokke klokke = {}, QWidget *parent = nullptr);

    // Shows the named sheet; false (and the sheet as it was) for a name
    // that names none.
    bool visArk(const QString &navn);
    QString ark() const { return m_ark; }

    Utvalgsark::Valg valg() const;
    // The period of "tabsSqlEksport" (and of any sheet with a period).
    QDate fra() const;
    QDate til() const;

    // The selections of a user-defined report, added below the sheet's
    // own controls (all of them: the sheet scrolls); an empty list removes
    // them. Their choices, in the same order, for the statement.
    void visEgneUtvalg(const QList<Egenutvalg::Definisjon> &defs);
    QList<Egenutvalg::Valg> egneValg() const;
    int antallEgneUtvalg() const { return int(m_egne.size()); }

    Rutenett *liste() const { return m_liste; }
    // Re-reads the main grid (a staff box was clicked, the type changed).
    void lesListe();

private:
    void bygg();
    void personValgt();
    QDate idag() const;

    SkjermKontekst &m_kontekst;
    Klokke m_klokke;
    QString m_ark;
    const Utvalgsark::Ark *m_def = nullptr;
    QVBoxLayout *m_innhold = nullptr;
    QWidget *m_kontroller = nullptr;
    QLabel *m_listetittel = nullptr;
    Rutenett *m_liste = nullptr;
    QStandardItemModel *m_listemodell = nullptr;
    QLabel *m_personTiltakTittel = nullptr;
    Rutenett *m_personTiltak = nullptr;
    QStandardItemModel *m_personTiltakModell = nullptr;
    QDateEdit *m_fra = nullptr;
    QDateEdit *m_til = nullptr;
    QDate m_sqlFra;
    QDate m_sqlTil;
    QCheckBox *m_skjulPersonnr = nullptr;
    QCheckBox *m_skjulUtvalg = nullptr;
    QCheckBox *m_skjulProgram = nullptr;
    QCheckBox *m_skjulTopptekst = nullptr;
    QCheckBox *m_visKunAktive = nullptr;
    QCheckBox *m_visArbeidsleder = nullptr;
    QCheckBox *m_visVarighet = nullptr;
    QComboBox *m_metode = nullptr;
    QComboBox *m_kontaktperson = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_ansvarlig = nullptr;
    QComboBox *m_ordning = nullptr;
    QComboBox *m_avdeling = nullptr;
    QComboBox *m_maned = nullptr;
    QSpinBox *m_ar = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_ordningstype = nullptr;
    QComboBox *m_loggtype = nullptr;
    QWidget *m_periode = nullptr;
    struct EgenKontroll
    {
        Egenutvalg::Definisjon def;
        QWidget *kontroll = nullptr;
        QWidget *kontroll2 = nullptr;
    };
    QWidget *m_egneFlate = nullptr;
    QList<EgenKontroll> m_egne;
};
