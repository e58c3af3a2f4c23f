#include "foundation/dateformats.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/startupreport.h"
#include "startwindow.h"
#include "tasks/ui/vindumeldinger.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char *argv[])
{
    Datoformat::fastsett();
    QApplication app(argc, argv);
    TProg &p = prog();
    p = TProg::medFasteVerdier();
    p.Mappe = QCoreApplication::applicationDirPath();

    // Questions from the logic appear in the program's own message window.
    VinduMeldinger meldinger;
    settMeldingstjeneste(&meldinger);

    loggen().settFeilmelder([](const QString &melding) {
        QMessageBox::warning(nullptr, QStringLiteral("Vekra Tiltak"), melding);
    });

    SkrivLogg(QStringLiteral("Starter Vekra Tiltak"), 3);
    SkrivLogg(QStringLiteral("Starter logon-prosedyre"), 3);

    QStringList parameters = QCoreApplication::arguments();
    parameters.removeFirst();
    QSettings registry(QStringLiteral("VEKRA"), QStringLiteral("Tiltak"));
    const StartupReport report = StartupReport::les(p, QCoreApplication::applicationFilePath(), parameters, &registry);

    StartWindow window(p, report);
    window.exec();
    SkrivLogg(QStringLiteral("Logon-prosedyre fullført"), 3);
    settMeldingstjeneste(nullptr);
    return 0;
}
