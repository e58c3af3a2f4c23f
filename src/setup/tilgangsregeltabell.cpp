/*
 * Describes the grid of one group's access rules over d_Tilgang. felter and kolonner build the
 * fields and columns in Kolonne order for both lagModell and datasettbeskrivelse. The module list
 * is filled in later by settModuler, and department names by settAvdelingsnavn. Detail-right cells
 * are active only on rows of the staff module.
 */
#include "tilgangsregeltabell.h"

namespace Tilgangsregeltabell {

namespace {

// The stored module code meaning every module.
const QString AlleModuler = QStringLiteral("-1");

QList<Kolonnevalg> medAlleModuler(const QList<Kolonnevalg> &moduler)
{
    // "Alle moduler" always comes first. Until settModuler runs, it is the only choice.
    QList<Kolonnevalg> valg {{AlleModuler, QStringLiteral("Alle moduler")}};
    valg << moduler;
    return valg;
}

const QString Tabell = QStringLiteral("d_Tilgang");

QList<Datasettkolonne> felter()
{
    // GruppeId comes first as the parent field, followed by one field per Kolonne in enum order.
    QList<Datasettkolonne> f {{QStringLiteral("GruppeId"), QStringLiteral("Gruppe")}};
    for (int k = 0; k < AntallKolonner; ++k)
        f << Datasettkolonne(feltnavn(k));
    return f;
}

bool erPersonalrad(const RedigerbarModell &modell, int rad)
{
    return modell.index(rad, Modul).data().toString() == personalmodul();
}

QList<RedigerbarKolonne> kolonner()
{
    // Indexed by Kolonne, like navn in feltnavn, so both arrays must follow the enum's order.
    static const char *const titler[AntallKolonner] = {"Modul",  "Avdeling", "Eier",     "Vis",      "Rediger", "Ny",
                                                        "Slett", "Logg",     "Tiltak",   "Bakgrunn", "Diagnose", "Fravær"};
    QList<RedigerbarKolonne> k;
    for (int i = 0; i < AntallKolonner; ++i) {
        RedigerbarKolonne kolonne {feltnavn(i), QString::fromUtf8(titler[i]), true};
        if (!erRettighet(i)) {
            // Modul, Avdeling and Eier are limited to their choices, while the right columns are
            // plain ticks.
            kolonne.valg = i == Modul ? medAlleModuler({}) : i == Avdeling ? avdelingsvalg() : eiervalg();
            kolonne.bareValg = true;
        }
        if (erDetaljrett(i)) {
            // A missing detail right is granted when the rules are loaded, so
            // it shows as granted; a missing module right is not.
            kolonne.nullErAvkrysset = true;
            kolonne.iBruk = erPersonalrad;
        }
        k << kolonne;
    }
    return k;
}

}

QString feltnavn(int kolonne)
{
    static const char *const navn[AntallKolonner] = {"ModulSkjema", "Avdeling", "Eier",   "Vis",      "Rediger",  "Ny",
                                                      "Slett",       "Logg",     "Tiltak", "Bakgrunn", "Diagnose", "Fraver"};
    // An index outside the columns gives an empty name.
    return kolonne >= 0 && kolonne < AntallKolonner ? QString::fromLatin1(navn[kolonne]) : QString();
}

QList<Kolonnevalg> avdelingsvalg()
{
    // -1 stands for all departments and -2 for the user's own; eiervalg uses the same two codes.
    return {{-1, QStringLiteral("Alle avdelinger")}, {-2, QStringLiteral("Egne avdelinger")}};
}

QList<Kolonnevalg> eiervalg()
{
    return {{-1, QStringLiteral("Alle")}, {-2, QStringLiteral("Egne")}};
}

Datasettbeskrivelse datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), kolonner(), RedigerbarModell::Sletting::Helt);
}

RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent)
{
    auto *modell = new RedigerbarModell(forbindelse, Tabell, felter(), kolonner(),
                                        RedigerbarModell::Sletting::Helt, parent);
    modell->settForelderfelt(QStringLiteral("GruppeId"));
    modell->avvisLesingVedVentende(QStringLiteral("Lagre eller angre endringene i tilgangene først."));
    return modell;
}

void settModuler(RedigerbarModell &modell, const QList<Kolonnevalg> &moduler)
{
    modell.settValg(Modul, medAlleModuler(moduler));
}

void settAvdelingsnavn(RedigerbarModell &modell, const QHash<int, QString> &navn)
{
    QList<Kolonnevalg> tekster;
    for (auto it = navn.cbegin(); it != navn.cend(); ++it)
        tekster.append({it.key(), it.value()});
    modell.settVisningstekster(Avdeling, tekster);
}

QList<Kolonnevalg> modulvalg(const RedigerbarModell &modell)
{
    // When the model has fewer columns than Modul needs, value returns an empty column, and so no
    // choices.
    return modell.kolonner().value(Modul).valg;
}

int nyRegel(RedigerbarModell &modell)
{
    // -1 for module and department and -2 for owner. Of the rights, only Vis is true (k == Vis);
    // all the others are false.
    QVariantMap verdier {{feltnavn(Modul), AlleModuler}, {feltnavn(Avdeling), -1}, {feltnavn(Eier), -2}};
    for (int k = Vis; k < AntallKolonner; ++k)
        verdier.insert(feltnavn(k), k == Vis);
    return modell.leggTil(verdier);
}

}
