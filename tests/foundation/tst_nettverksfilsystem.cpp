/*
 * Checks the mapping from a statfs file-system type number to a display name, and that both a
 * temporary local folder and a path that does not exist inside it give an empty name, which
 * callers read as not a network file system.
 */
#include "foundation/nettverksfilsystem.h"

#include <QTemporaryDir>
#include <QtTest>

// The file-system numbers statfs gives for the network file systems a data
// folder may lie on, and that a local folder is not taken for one.
class TestNettverksfilsystem : public QObject
{
    Q_OBJECT

private slots:
    void navnForType_data()
    {
        QTest::addColumn<qulonglong>("type");
        QTest::addColumn<QString>("navn");
        QTest::newRow("nfs") << qulonglong(0x6969) << QStringLiteral("NFS");
        QTest::newRow("smb") << qulonglong(0x517B) << QStringLiteral("SMB/CIFS");
        QTest::newRow("cifs") << qulonglong(0xFF534D42) << QStringLiteral("SMB/CIFS");
        QTest::newRow("smb2") << qulonglong(0xFE534D42) << QStringLiteral("SMB/CIFS");
        QTest::newRow("9p") << qulonglong(0x01021997) << QStringLiteral("9P");
        QTest::newRow("fuse") << qulonglong(0x65735546) << QStringLiteral("FUSE (for eksempel sshfs)");
        // The last three rows are types the table does not name, so the expected result is an
        // empty QString rather than any text.
        QTest::newRow("ext4") << qulonglong(0xEF53) << QString();
        QTest::newRow("tmpfs") << qulonglong(0x01021994) << QString();
        QTest::newRow("overlay") << qulonglong(0x794C7630) << QString();
    }
    void navnForType()
    {
        QFETCH(qulonglong, type);
        QFETCH(QString, navn);
        QCOMPARE(Nettverksfilsystem::navnForType(static_cast<unsigned long>(type)), navn);
    }

    void lokalMappeErIkkeNettverk()
    {
        QTemporaryDir mappe;
        QVERIFY(mappe.isValid());
        QCOMPARE(Nettverksfilsystem::navn(mappe.path()), QString());
        // A path that does not exist must also give an empty name, so a failed lookup is never
        // reported as a network file system.
        QCOMPARE(Nettverksfilsystem::navn(mappe.filePath(QStringLiteral("finnes-ikke"))), QString());
    }
};

QTEST_GUILESS_MAIN(TestNettverksfilsystem)
#include "tst_nettverksfilsystem.moc"
