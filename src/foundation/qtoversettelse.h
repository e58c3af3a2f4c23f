#pragma once

#include <QString>

// Qt's own texts (the standard context menus of text fields, the buttons of
// its dialogs) in Norwegian: qtbase's translation from the system's Qt
// translations, Bokmål when there is one, else Nynorsk.
namespace Qtoversettelse {
// Installs the translation in the running application, once. The language
// loaded ("nb", "no" or "nn"), or "" when none was found and Qt stays English.
QString last(const QString &mappe = {});
}
