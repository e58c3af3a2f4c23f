#pragma once

#include <QString>

class DemoContext;

// The provider's contact register: NAV offices with their case officers,
// medical centres with their GPs, local firms with a contact person or two,
// and their memberships of the contact groups.
class DemoContacts
{
public:
    static bool write(DemoContext &c, int navKontorer, int legekontorer, int bedrifter, QString *error);
};
