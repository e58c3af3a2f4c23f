#pragma once

#include "shell/redigerbarmodell.h"

#include <QHash>

// The rules of one access group (d_Tilgang) as the group form's grid shows
// and edits them: module, department and owner, the four module rights and
// the five detail rights, which only the staff module ("Personale") uses -
// on other rows those cells are blank and cannot be ticked. A rule is
// deleted outright.
namespace Tilgangsregeltabell {

enum Kolonne {
    Modul,
    Avdeling,
    Eier,
    Vis,
    Rediger,
    Ny,
    Slett,
    Logg,
    Tiltak,
    Bakgrunn,
    Diagnose,
    Fraver,
    AntallKolonner
};

// The module whose rows use the detail rights.
inline QString personalmodul() { return QStringLiteral("Personale"); }

QString feltnavn(int kolonne);
inline bool erRettighet(int kolonne) { return kolonne >= Vis && kolonne < AntallKolonner; }
inline bool erDetaljrett(int kolonne) { return kolonne >= Logg && kolonne < AntallKolonner; }

// The choices of the department and owner columns.
QList<Kolonnevalg> avdelingsvalg();
QList<Kolonnevalg> eiervalg();

// The columns a rule row edits.
Datasettbeskrivelse datasettbeskrivelse();
// The group's rules, read with les(gruppeId). A pending edit must be saved
// or undone before another group is read.
RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent);

// The modules a rule may name (code and name), shown by name; "-1" is every
// module. Department names for rules that name a department.
void settModuler(RedigerbarModell &modell, const QList<Kolonnevalg> &moduler);
void settAvdelingsnavn(RedigerbarModell &modell, const QHash<int, QString> &navn);
QList<Kolonnevalg> modulvalg(const RedigerbarModell &modell);

// "Ny tilgang": a rule for every module, all departments, own records, with
// only Vis, written at once. The new row, or -1 (feil()).
int nyRegel(RedigerbarModell &modell);

}
