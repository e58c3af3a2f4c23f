/*
 * Builds the Ok/Avbryt row for a dialog. Both buttons are children of the dialog, and Avbryt calls
 * reject. The returned layout has no parent, so the caller must add it to a layout.
 */
#include "okavbrytknapper.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

OkAvbrytKnapper OkAvbrytKnapper::lag(QDialog *dialog)
{
    OkAvbrytKnapper k;
    k.ok = new QPushButton(QStringLiteral("Ok"), dialog);
    k.ok->setObjectName(QStringLiteral("tbtnOk"));
    k.ok->setDefault(true);
    auto *avbryt = new QPushButton(QStringLiteral("Avbryt"), dialog);
    avbryt->setObjectName(QStringLiteral("tbtnAvbryt"));
    avbryt->setAutoDefault(false);
    QObject::connect(avbryt, &QPushButton::clicked, dialog, &QDialog::reject);
    k.rad = new QHBoxLayout;
    k.rad->addStretch(1);
    k.rad->addWidget(k.ok);
    k.rad->addWidget(avbryt);
    return k;
}
