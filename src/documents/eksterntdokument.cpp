#include "eksterntdokument.h"

#include "dokumentformat.h"

#include <QSaveFile>

namespace Eksterntdokument {

QByteArray bytes(const Dokument &dokument)
{
    if (!dokument.lesbar() && !dokument.opprinnelig().isNull())
        return dokument.opprinnelig();
    // Our own format, also for an untouched plain text: a file of ours then
    // opens the same again.
    Dokument kopi = dokument;
    kopi.settOpprinnelig({});
    return Dokumentformat::lagre(kopi);
}

QString lagre(const Dokument &dokument, const QString &fil)
{
    QSaveFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly))
        return QStringLiteral("Kan ikke skrive filen ") + fil + QStringLiteral(": ") + ut.errorString();
    const QByteArray innhold = bytes(dokument);
    if (ut.write(innhold) != innhold.size() || !ut.commit())
        return QStringLiteral("Kan ikke skrive filen ") + fil + QStringLiteral(": ") + ut.errorString();
    return {};
}

}
