/*
 * A proxy that leaves the source model unchanged except for horizontal display headers, which it
 * looks up by lower-cased source column name in the title table that settTittel fills.
 */
#include "kolonnetitler.h"

void Kolonnetitler::settTittel(const QString &kolonne, const QString &tittel)
{
    // A second title for the same column, in any case, replaces the first.
    m_titler.insert(kolonne.toLower(), tittel);
    const int k = this->kolonne(kolonne);
    // Only a column present in the source gets a header refresh; a title set before the model has
    // that column waits for the next header read.
    if (k >= 0)
        emit headerDataChanged(Qt::Horizontal, k, k);
}

int Kolonnetitler::kolonne(const QString &navn) const
{
    if (!sourceModel())
        return -1;
    for (int k = 0; k < sourceModel()->columnCount(); ++k) {
        if (sourceModel()->headerData(k, Qt::Horizontal).toString().compare(navn, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

QVariant Kolonnetitler::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant kilde = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return kilde;
    const auto it = m_titler.constFind(kilde.toString().toLower());
    return it == m_titler.cend() ? kilde : QVariant(*it);
}
