#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What the contact form does with a personal number as it is typed.
namespace PersonNrKontroll {

// The sex the five digits after the birth date give: "M" when the third is
// odd, "K" when even; nothing for any other text (the sex stays as it was).
std::optional<QString> kjonn(const QString &personNr);

// The field is shown in red: a person's number that is not empty and does
// not check out together with the birth date ("ddmmyy" + the five digits).
// An organisation's number is never judged.
bool visesRodt(bool person, const QDate &fodselsdato, const QString &personNr);

// The keys the field takes: digits, comma and full stop.
bool tillattTegn(QChar tegn);

}
