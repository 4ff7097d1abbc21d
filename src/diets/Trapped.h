#pragma once
// Runs one handler of a diet window inside its own error scope: a failure is reported (and logged
// by the windows that log) with the handler's name and the step it reached, and ends the handler.

#include <QString>

#include "platform/AppError.h"

template <class Body>
void trapped(const char* procedure, const QString& form, ErrorScope::Logging logging, Body&& body)
{
    ErrorScope scope(QString::fromLatin1(procedure), form, ErrorScope::Form, logging);
    try {
        body(scope);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
