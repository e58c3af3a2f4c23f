#pragma once

#include "rapportoppsett.h"
#include "rapportrader.h"

#include "shell/rapportparametre.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

class TilgangsRegler;

// What a report layout reads when it is built for a preview, a print or a
// file: the database, the parameter table the selection sheet filled, the
// user's access rules and the day it runs.
struct Rapportgrunnlag
{
    QSqlDatabase db;
    const Rapportparametre &parametre;
    const TilgangsRegler &regler;
    QDate idag;
};

// The contract of a built-in report: registered by its registry code in the
// report catalogue, built anew for each preview from the parameters. It
// tells its layout (bands, columns, orientation) and opens its queries; the
// engine draws the pages (Rapportdokument).
class Rapportlayout
{
public:
    virtual ~Rapportlayout() = default;

    virtual Rapportoppsett oppsett(const Rapportgrunnlag &grunnlag) const = 0;
    // The report's rows; nullopt with a Norwegian message when a query failed.
    virtual std::optional<Rapportrader> les(const Rapportgrunnlag &grunnlag, QString *feil) const = 0;
};
