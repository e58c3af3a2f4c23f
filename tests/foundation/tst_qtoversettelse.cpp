#include "foundation/qtoversettelse.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QtTest>

// Qt's own texts come in Norwegian once the translation is loaded: the
// context menu of a text field says "Angre", not "Undo".
class TstQtoversettelse : public QObject
{
    Q_OBJECT

private slots:
    void norskeStandardtekster()
    {
        const QDir mappe(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (mappe.entryList({QStringLiteral("qtbase_n[bon].qm")}).isEmpty())
            QSKIP("qt6-translations-l10n er ikke installert");
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Undo"), QStringLiteral("&Undo"));
        const QString sprak = Qtoversettelse::last();
        QVERIFY(!sprak.isEmpty());
        QVERIFY(QCoreApplication::translate("QWidgetTextControl", "&Undo").startsWith(QStringLiteral("&Angr")));
        // Once only.
        QCOMPARE(Qtoversettelse::last(), sprak);
    }
};

QTEST_GUILESS_MAIN(TstQtoversettelse)
#include "tst_qtoversettelse.moc"
