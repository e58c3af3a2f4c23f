#pragma once

#include <QList>
#include <QString>

#include <functional>

class UpgradeBlocks;

// One step of the schema upgrade: runs when the stored version is lower
// than its tag, in one transaction together with writing the tag.
struct UpgradeStep
{
    QString tag;
    std::function<void(UpgradeBlocks &)> run;
};

// Every step in order, oldest first; each list in its own file.
QList<UpgradeStep> upgradeStepsV3();
QList<UpgradeStep> upgradeStepsV5();
QList<UpgradeStep> upgradeStepsV51();
QList<UpgradeStep> upgradeStepsV553();
QList<UpgradeStep> upgradeStepsV554();
QList<UpgradeStep> upgradeStepsV555();
QList<UpgradeStep> upgradeStepsV556();
QList<UpgradeStep> upgradeStepsV557();
QList<UpgradeStep> upgradeStepsV558();
QList<UpgradeStep> upgradeStepsV559();
QList<UpgradeStep> upgradeStepsV560();
QList<UpgradeStep> upgradeStepsV561();
