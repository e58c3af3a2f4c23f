#pragma once

#include <QWidget>

#include <memory>

class InnloggetOkt;

// What the desktop program shows after a successful login while the main
// window is not part of this build: who is logged in, and a plain statement
// that the main window is missing. Closing it ends the program. It owns the
// session, so the database connection lives as long as the window.
class InnloggetVindu : public QWidget
{
    Q_OBJECT

public:
    explicit InnloggetVindu(std::unique_ptr<InnloggetOkt> okt, QWidget *parent = nullptr);
    ~InnloggetVindu() override;

private:
    std::unique_ptr<InnloggetOkt> m_okt;
};
