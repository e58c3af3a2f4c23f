/*
 * Helpers that bind a template form's name field and Id choice boxes to a Datasett row. bindValg
 * fills a box and writes the chosen Id into a column, and visValg shows the row's current Id. The
 * Flettedata pair applies both to FletteDataId and refreshes the template editor's field list
 * after a change.
 */
#include "malskjemafelt.h"

#include "malredigering.h"

#include "foundation/datasett.h"
#include "foundation/postverdi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Malskjemafelt {

namespace {
const QString FletteDataId = QStringLiteral("FletteDataId");
}

void bindNavn(QWidget &skjema, QLineEdit &navn, const std::function<void()> &lagre)
{
    // The modified flag is reset before saving, so a later editingFinished without a new change
    // (for example when focus leaves after Return) saves nothing.
    QObject::connect(&navn, &QLineEdit::editingFinished, &skjema, [&navn, lagre] {
        if (navn.isModified()) {
            navn.setModified(false);
            lagre();
        }
    });
}

void bindValg(QComboBox &boks, const QList<Tekstmalfilter::Valg> &valg, Datasett &datasett, const QString &kolonne,
              const std::function<void()> &endret)
{
    {
        // Signals stay blocked while the box is cleared and refilled.
        const QSignalBlocker stille(boks);
        boks.clear();
        for (const Tekstmalfilter::Valg &v : valg)
            boks.addItem(v.tekst, v.id);
    }
    QObject::connect(&boks, &QComboBox::activated, &boks, [&boks, &datasett, kolonne, endret](int indeks) {
        if (indeks < 0 || !datasett.harRad())
            return;
        // Choosing the Id already stored writes nothing and skips endret.
        if (PostVerdi::heltall(datasett.verdi(kolonne)) == boks.itemData(indeks).toInt())
            return;
        if (!datasett.settVerdi(kolonne, boks.itemData(indeks).toInt())) {
            // If the row rejects the value, the box is put back on the stored Id.
            visValg(boks, datasett, kolonne);
            return;
        }
        if (endret)
            endret();
    });
}

void visValg(QComboBox &boks, const Datasett &datasett, const QString &kolonne)
{
    const QSignalBlocker stille(boks);
    // findData gives -1 when the row's Id is not among the choices, so the box then shows no
    // choice.
    boks.setCurrentIndex(datasett.harRad() ? boks.findData(PostVerdi::heltall(datasett.verdi(kolonne))) : -1);
}

void bindFlettedata(QComboBox &boks, Datasett &datasett, const QSqlDatabase &db, Malredigering &redigering)
{
    bindValg(boks, Tekstmalfilter::flettedata(db), datasett, FletteDataId, [&redigering] { redigering.fyllFletteFelt(); });
}

void visFlettedata(QComboBox &boks, const Datasett &datasett)
{
    visValg(boks, datasett, FletteDataId);
}

}
