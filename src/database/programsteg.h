#pragma once

#include <QString>

#include <functional>

class UpgradeBlocks;

// The frame of the program's own steps (5.5.3 on): the lines that open and
// close a step in the log and the progress window, around its work.
void programSteg(UpgradeBlocks &b, const QString &versjon, const std::function<void()> &arbeid);
