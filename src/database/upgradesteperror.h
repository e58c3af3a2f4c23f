#pragma once

#include <QString>

// Ends the step that is running: its transaction is rolled back and the
// upgrade stops with the stored version of the last step that succeeded.
// Thrown only inside the upgrade and caught by SchemaUpgrade for each step.
class UpgradeStepError
{
public:
    explicit UpgradeStepError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
