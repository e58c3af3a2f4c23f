#pragma once

#include <QIcon>

struct TSkjemaRec;

// The picture a screen is known by where it is offered as a shortcut (the
// bookmark bar, the history drop-downs): a coloured tile with the initial of the screen's name. The
// registry's IkonNr picks the colour when it is set, else the module (the
// second and third letters of the form code), so a list and its form share
// one. No entry gives an empty icon.
class Skjermikon
{
public:
    static QIcon ikon(const TSkjemaRec *post);

private:
    static QColor farge(const TSkjemaRec &post);
};
