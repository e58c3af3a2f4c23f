#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The evaluations of d_Eval_Felt with their categories and questions, shown
// read-only: this version shows the evaluations a database already holds but
// does not yet make or answer them.
class Evalueringsoppsett : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolonne { Kategori, Sporsmal, Resultat, AntallKolonner };

    // The tooltip of the setup's buttons, which stay disabled.
    static QString ikkeTilgjengelig() { return QStringLiteral("Ikke tilgjengelig i denne versjonen ennå"); }
    // The list's query ("<hvor>" takes the condition), by name in Norwegian order.
    static QString grunnSql();

    struct Linje
    {
        QString kategori; // on the category's first line only
        QString sporsmal;
        QString resultat; // the question's kind of answer (d_Eval_Verdi_Type)
    };

    explicit Evalueringsoppsett(const QString &forbindelse, QObject *parent = nullptr);

    // Reads the categories and questions of one evaluation, categories and
    // questions each by their sort key; a category without questions is a
    // line of its own. False (and no lines) when the query fails: the error
    // is logged and left in feil().
    bool les(int evalueringId);
    const QList<Linje> &linjer() const { return m_linjer; }
    QString feil() const { return m_feil; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString m_forbindelse;
    QList<Linje> m_linjer;
    QString m_feil;
};
