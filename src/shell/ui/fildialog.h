#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialogs screens ask through, so a test can answer them.
namespace Fildialog {
// What a scripted dialog gets: title, proposed file, filter.
using Svar = std::function<QString(const QString &tittel, const QString &forslag, const QString &filter)>;

// The save dialog, opening on `forslag` (folder and file name); `filter` as
// QFileDialog takes it, its first pattern's ending added to a name typed
// without one. It does not ask about overwriting: the caller does. Empty
// when cancelled.
QString lagreSom(QWidget *forelder, const QString &tittel, const QString &forslag, const QString &filter);

// The folder picker, opening on `forslag`; the filter a scripted answer
// gets is empty. Empty when cancelled.
QString velgMappe(QWidget *forelder, const QString &tittel, const QString &forslag);

// Answers the dialogs instead of the user while it lives.
class MidlertidigSvar
{
public:
    explicit MidlertidigSvar(Svar svar);
    ~MidlertidigSvar();
    MidlertidigSvar(const MidlertidigSvar &) = delete;
    MidlertidigSvar &operator=(const MidlertidigSvar &) = delete;

private:
    Svar m_forrige;
};
}
