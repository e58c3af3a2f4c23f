#pragma once

class QString;
class QWidget;

// What the form pane shows while no screen is open: a greeting and where to
// begin. It is not the front page with the company's figures, and says so.
QWidget *lagVelkomstside(const QString &fulltNavn, QWidget *parent = nullptr);
