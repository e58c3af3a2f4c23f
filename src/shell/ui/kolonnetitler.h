#pragma once

#include <QHash>
#include <QIdentityProxyModel>

// A query's columns under the titles a list gives them ("Grupper" for
// GruppeNavn). Columns are found by name, ignoring case, since PostgreSQL
// hands names back in lower case. Untitled columns keep their name.
class Kolonnetitler : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void settTittel(const QString &kolonne, const QString &tittel);
    QString tittel(const QString &kolonne) const { return m_titler.value(kolonne.toLower()); }
    // The column of that name in the source, or -1.
    int kolonne(const QString &navn) const;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, QString> m_titler;
};
