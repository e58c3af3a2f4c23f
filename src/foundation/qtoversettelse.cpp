/*
 * Loads Qt's own qtbase translation into the running application, trying the codes "nb", "no" and
 * "nn" in that order. It looks in the given folder, or in Qt's translations folder when that is
 * empty. The statics keep the first success, so later calls return the same code without loading
 * again.
 */
#include "qtoversettelse.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Qtoversettelse {

QString last(const QString &mappe)
{
    static QTranslator *lastet = nullptr;
    static QString sprak;
    // Once a translation is installed, later calls return its code at once and ignore mappe.
    if (lastet)
        return sprak;
    const QString kilde = mappe.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : mappe;
    for (const QString &kode : {QStringLiteral("nb"), QStringLiteral("no"), QStringLiteral("nn")}) {
        auto *oversettelse = new QTranslator(QCoreApplication::instance());
        if (oversettelse->load(QStringLiteral("qtbase_") + kode, kilde)
            && QCoreApplication::installTranslator(oversettelse)) {
            lastet = oversettelse;
            sprak = kode;
            return sprak;
        }
        // A translator that fails to load, or that loads but cannot be installed, is deleted
        // before the next code is tried.
        delete oversettelse;
    }
    return {};
}

}
