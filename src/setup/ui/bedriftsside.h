#pragma once

#include "shell/radrettigheter.h"

#include <QWidget>

// A page of the company screen "OBE": read when first shown after a
// refresh, and made read-only by the screen's rights.
class Bedriftsside : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void les() = 0;
    virtual void settRettigheter(const Radrettigheter &rettigheter) = 0;
};
