#pragma once

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>

#include <array>

// The rules of one access group (d_Tilgang) as the group form's grid shows
// and edits them: module, department and owner, the four module rights and
// the five detail rights, which only the staff module ("Personale") uses -
// on other rows those cells are blank and cannot be ticked.
//
// An edit goes into the row's dataset (datasett()), which the screen hands
// to the edit tracking: it stays pending until saved (by moving to another
// rule, the save command, the auto-save or a screen change) or undone.
class TilgangsregelModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolonne {
        Modul,
        Avdeling,
        Eier,
        Vis,
        Rediger,
        Ny,
        Slett,
        Logg,
        Tiltak,
        Bakgrunn,
        Diagnose,
        Fraver,
        AntallKolonner
    };

    // A choice in the module, department or owner column.
    struct Valg
    {
        QVariant verdi;
        QString tekst;
    };

    // The module whose rows use the detail rights.
    static QString personalmodul() { return QStringLiteral("Personale"); }

    explicit TilgangsregelModell(const QString &forbindelse, QObject *parent = nullptr);

    // The modules a rule may name (code and name), shown by name; "-1"
    // is every module. Department names for rules that name a department.
    void settModuler(const QList<Valg> &moduler);
    void settAvdelingsnavn(const QHash<int, QString> &navn);
    // The choices each column offers.
    QList<Valg> modulvalg() const;
    static QList<Valg> avdelingsvalg();
    static QList<Valg> eiervalg();

    // Reads the group's rules; false (and feil()) on a database error, the
    // grid is then empty. A pending edit must be saved or undone first.
    bool les(int gruppeId);
    int gruppeId() const { return m_gruppeId; }
    QString feil() const { return m_feil; }

    // "Ny tilgang": a rule for every module, all departments, own records,
    // with only Vis, written at once. The new row, or -1 (feil()).
    int nyRegel();
    // "Slett tilgang": deletes the rule outright.
    bool slettRegel(int rad);
    int id(int rad) const;
    int radForId(int id) const;

    // Without the edit right nothing can be changed.
    void settSkrivebeskyttet(bool skrivebeskyttet);
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }

    Datasett &datasett() { return m_datasett; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString feltnavn(int kolonne);
    static bool erRettighet(int kolonne) { return kolonne >= Vis && kolonne < AntallKolonner; }
    static bool erDetaljrett(int kolonne) { return kolonne >= Logg && kolonne < AntallKolonner; }
    // The columns a rule row edits.
    static Datasettbeskrivelse datasettbeskrivelse();

private:
    struct Regel
    {
        int id = 0;
        std::array<QVariant, AntallKolonner> verdier;
    };

    bool erPersonalrad(int rad) const;
    QString modulnavn(const QString &kode) const;
    QString visningstekst(int rad, int kolonne) const;
    // Saves an edit pending on another rule and loads this one into the dataset.
    bool forberedRedigering(int rad);
    void hentFraDatasett();

    QString m_forbindelse;
    Datasett m_datasett;
    QList<Regel> m_regler;
    QList<Valg> m_moduler;
    QHash<int, QString> m_avdelingsnavn;
    int m_gruppeId = 0;
    bool m_skrivebeskyttet = false;
    QString m_feil;
};
