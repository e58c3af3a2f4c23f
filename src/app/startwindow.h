#pragma once

#include "foundation/startupreport.h"

#include <QDialog>

// What the desktop program shows after reading its settings while the login
// window is not part of this build: the version caption, the resolved
// folders, any start-up problems, and a plain statement of what is missing.
class StartWindow : public QDialog
{
    Q_OBJECT
public:
    StartWindow(const TProg &p, const StartupReport &report, QWidget *parent = nullptr);
};
