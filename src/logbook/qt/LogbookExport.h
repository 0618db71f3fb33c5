#pragma once
// Export of a career: the report's pictures drawn, the report written as one HTML
// file, or as PDF when the name ends in ".pdf".

#include <QString>
#include <string>

#include "logbook/ReportHtml.h"

namespace bv {

struct Session;
class LogbookSource;

// Everything the report shows of the pilot, pictures included.
ReportInput reportInput(Session& s, LogbookSource& source, const PilotEntry& pilot);

// Writes the report at the native path (HTML, or PDF for a name ending in ".pdf",
// in any letter case); the file is replaced whole or not at all. An empty text:
// done; otherwise what went wrong.
std::string writeReport(Session& s, const ReportInput& in, const QString& path);

bool isPdfName(const QString& path);

}  // namespace bv
