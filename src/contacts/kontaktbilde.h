#pragma once

#include <QString>

// Where the picture of a contact is: the stored name inside the picture
// folder. Only a bare file name is followed; a stored name with a folder
// part ("../x.jpg", "/etc/x") shows nothing, so a row can never point the
// form at a file outside the folder. Empty when there is nothing to show.
QString KontaktBildeSti(const QString &bildemappe, const QString &lagretNavn);
