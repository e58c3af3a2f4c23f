#pragma once

#include "shell/bokmerke.h"

#include <QIcon>
#include <QToolBar>

class QToolButton;

// The bookmark bar: one button per bookmark, titled as Bokmerker::knappetekst
// cuts it, the full title as its hint, and "Fjern bokmerke" on its menu.
// The bar is shown only while it has a button.
class Bokmerkelinje : public QToolBar
{
    Q_OBJECT

public:
    explicit Bokmerkelinje(QWidget *parent = nullptr);

    // The button carries the icon of the bookmark's screen.
    void leggTil(const Bokmerke &bokmerke, const QIcon &ikon = {});
    void fjern(const QString &kode);
    bool har(const QString &kode) const;
    QToolButton *knapp(const QString &kode) const;
    int antall() const;

signals:
    void apne(const QString &kode);
    void fjernOnsket(const QString &kode);

private:
    void oppdaterSynlighet();
};
