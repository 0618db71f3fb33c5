#pragma once
// The career report: one HTML file that holds everything it shows (no reference
// outside itself): the pilot's summary, the charts, medals with their dates, the
// victory list with its notes, the journal with its combat reports, and each kept
// mission with its map, altitude graph and report. The pictures come already
// encoded as PNG (the Qt part draws them); every text is escaped.

#include <string>
#include <vector>

#include "core/Bytes.h"
#include "logbook/Logbook.h"

namespace bv {

struct ReportImage {
  Bytes png;
  int width = 0, height = 0;  // in CSS pixels
  std::string title;          // the alternative text and caption
};

struct ReportMission {
  KeptMission mission;
  std::vector<std::string> reportLines;
  ReportImage map, altitude;
};

struct ReportInput {
  PilotEntry pilot;
  Career career;
  std::vector<ReportImage> charts;
  std::vector<ReportMission> missions;
};

// How pictures are referred to: embedded as data: URIs (the HTML file), or by the
// names reportImageName gives (the PDF writer hands it the pictures by name).
enum class ImageRefs { Embedded, Named };

std::string reportHtml(const ReportInput& in, ImageRefs refs = ImageRefs::Embedded);
// The pictures in the order reportHtml refers to them, and their names.
std::vector<const ReportImage*> reportImages(const ReportInput& in);
std::string reportImageName(std::size_t index);

// The journal split where combat reports begin (a line "COMBATS IN THE AIR").
struct JournalPart {
  bool combatReport = false;
  std::string text;
};
std::vector<JournalPart> journalParts(const std::string& boxText);

}  // namespace bv
