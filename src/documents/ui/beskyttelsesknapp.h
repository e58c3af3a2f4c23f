#pragma once

class QToolButton;
class QWidget;

// The "Skrivebeskyttelse" button of the document and template editors:
// checked and orange while a form's fixed text is protected, with a hint on
// what a click does.
namespace Beskyttelsesknapp {

QToolButton *lag(QWidget *forelder);
void vis(QToolButton &knapp, bool beskyttet);

}
