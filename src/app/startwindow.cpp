/*
 * Builds the start dialog: a title heading, the version line, a list holding each line of the
 * startup report's description, a red notice that login is missing, and a single close button.
 */
#include "startwindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

StartWindow::StartWindow(const TProg &p, const StartupReport &report, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(p.Tittel);
    auto *layout = new QVBoxLayout(this);
    // The title is HTML-escaped because it is placed inside rich text.
    auto *title = new QLabel(QStringLiteral("<h2>%1</h2>").arg(p.Tittel.toHtmlEscaped()));
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Versjon %1 (Datert %2)").arg(p.Versjon, p.Datert)));

    auto *list = new QListWidget;
    for (const QString &line : report.beskrivelse(p))
        list->addItem(line);
    // The list gets stretch factor 1, so it takes any extra height.
    layout->addWidget(list, 1);

    auto *missing = new QLabel(QStringLiteral(
        "Innloggingsvinduet er ikke en del av denne versjonen ennå. "
        "Programmet har lest innstillingene over, men kan ikke koble til databasen eller logge inn."));
    missing->setWordWrap(true);
    missing->setStyleSheet(QStringLiteral("color: #a00000;"));
    layout->addWidget(missing);

    auto *buttons = new QDialogButtonBox;
    // The only button has the reject role, so pressing it rejects the dialog and exec() returns
    // Rejected.
    buttons->addButton(QStringLiteral("Lukk Vekra Tiltak"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}
