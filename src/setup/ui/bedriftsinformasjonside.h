#pragma once

#include "foundation/postregister.h"

#include <QWidget>

#include <functional>

class Datasett;
class Feltbinding;
class QLineEdit;

// The page "Bedriftsinformasjon " of the company screen: name, addresses,
// place, numbers, telephones, mail and web addresses. The place field takes
// a postal code or a place name; one match stores its code, several keep
// the stored one.
class Bedriftsinformasjonside : public QWidget
{
    Q_OBJECT

public:
    using Postregisterkilde = std::function<const Postregister &()>;

    Bedriftsinformasjonside(Datasett &bedrift, Feltbinding &binding, Postregisterkilde postregister,
                            QWidget *parent = nullptr);

    QLineEdit *poststedFelt() const { return m_poststed; }

    // Shows the stored place ("0150 OSLO", "9999 <Ukjent>").
    void vis();
    // The place field was left.
    void poststedSkrevet();

private:
    Datasett &m_bedrift;
    Postregisterkilde m_postregister;
    QLineEdit *m_poststed = nullptr;
};
