#pragma once

#include <QString>

class DemoContext;

// The provider's staff: each a person, a participant row with an open
// agreement in the staff scheme 10, a shift plan and a user account. Per
// department the first is its head (access group "Avdelingsleder"), every
// eighth a reader ("Leser"), the rest counsellors ("Veileder"); one in
// twenty counsellors has left (agreement ended, user blocked). The first
// department's head, counsellor and reader log in as "leder", "veileder"
// and "leser", everyone else as first name and surname.
class DemoStaff
{
public:
    static inline const QString Leder = QStringLiteral("leder");
    static inline const QString Veileder = QStringLiteral("veileder");
    static inline const QString Leser = QStringLiteral("leser");

    static bool write(DemoContext &c, int antall, const QString &passordHash, QString *error);
};
