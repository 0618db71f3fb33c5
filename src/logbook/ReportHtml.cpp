/*
 * Turns a pilot's career into one HTML page whose pictures are either embedded or referred to by
 * name. reportHtml sends a single Writer through the sections in page order; each appends to its
 * out, and the Writer numbers the pictures as they come. reportImages has to list them in that
 * same order, because a named picture is matched by its number alone. Text from the input is
 * escaped before it joins the markup.
 */
#include "logbook/ReportHtml.h"

#include "logbook/HtmlText.h"
#include "logbook/MissionFacts.h"

namespace bv {

namespace {

// The class combat-report is also written by journal; the two must be renamed together or the tint
// is lost.
constexpr const char* kStyle =
    "body{font-family:Arial,Helvetica,sans-serif;margin:2em;color:#222;background:#fbf8ef}"
    "h1{margin-bottom:.2em}h2{border-bottom:1px solid #aa9;margin-top:1.6em}"
    "table{border-collapse:collapse}th,td{border:1px solid #bbb;padding:3px 8px;text-align:left;vertical-align:top}"
    "pre{font-family:'Courier New',monospace;background:#fff;border:1px solid #ccc;padding:8px;white-space:pre-wrap}"
    "pre.combat-report{background:#f4e9c8}figure{display:inline-block;margin:0 1em 1em 0}"
    "figcaption{font-size:90%;color:#555}article{margin-bottom:2em}";

std::string esc(std::string_view s) { return htmlEscape(s); }

// In pixels, as the width attribute takes it; it limits Named pictures only.
constexpr int kPrintedWidth = 320;

// One Writer has to serve the whole page: a second would count from 0 again and repeat picture
// names.
class Writer {
 public:
  explicit Writer(ImageRefs refs) : refs_(refs) {}
  std::string out;

  void image(const ReportImage& img) {
    std::string src = refs_ == ImageRefs::Embedded ? dataUri("image/png", img.png) : reportImageName(count_);
    // Raised after the name is made, so the first picture is number 0, as in reportImages.
    ++count_;
    // On a printed page the pictures are shown smaller, so two fit across a column.
    int width = img.width, height = img.height;
    if (refs_ == ImageRefs::Named && width > kPrintedWidth) {
      // Height goes first, while width still holds its old value: 640 by 400 becomes 320 by 200.
      // The other way round the height would stay 400 and the picture would be distorted.
      height = height * kPrintedWidth / width;
      width = kPrintedWidth;
    }
    // The title is escaped because a quote in it would end the alt attribute.
    const std::string tag = "<img src=\"" + src + "\" alt=\"" + esc(img.title) + "\" width=\"" + std::to_string(width) +
                            "\" height=\"" + std::to_string(height) + "\">";
    // The PDF writer knows no figures: a paragraph keeps picture and caption together there.
    if (refs_ == ImageRefs::Named)
      out += "<p>" + tag + "<br><small>" + esc(img.title) + "</small></p>\n";
    else
      out += "<figure>" + tag + "<figcaption>" + esc(img.title) + "</figcaption></figure>\n";
  }
  // Escapes both cells, so callers pass plain text; text escaped beforehand would show its
  // entities on the page.
  void row(std::string_view head, std::string_view value) {
    out += "<tr><th>" + esc(head) + "</th><td>" + esc(value) + "</td></tr>\n";
  }

 private:
  ImageRefs refs_;
  std::size_t count_ = 0;
};

void summary(Writer& w, const PilotEntry& p) {
  w.out += "<section id=\"pilot\"><h2>Pilot</h2><table>\n";
  w.row("Name", p.name);
  w.row("Rank", p.rank);
  w.row("Nation", p.nation);
  w.row("Squadron", p.squadron);
  w.row("Status", p.status.empty() ? "Active" : p.status);
  w.row("First campaign date", gameDateString(p.firstDate));
  w.row("Last campaign date", gameDateString(p.lastDate));
  w.row("Missions kept", std::to_string(p.missions));
  w.row("Victories", std::to_string(p.victories));
  w.row("Medals", std::to_string(p.medals));
  w.out += "</table></section>\n";
}

void medals(Writer& w, const Career& c) {
  w.out += "<section id=\"medals\"><h2>Medals</h2>\n";
  // The early return closes the section itself, since the closing tags at the end are skipped.
  if (c.medals.empty()) {
    w.out += "<p>No medals.</p></section>\n";
    return;
  }
  w.out += "<table><thead><tr><th>Date</th><th>Medal</th></tr></thead><tbody>\n";
  // A medal without a name shows its number: 3 becomes "Medal 3".
  for (const MedalRecord& m : c.medals)
    w.out += "<tr><td>" + esc(formatDate(m.day, m.month, m.year)) + "</td><td>" +
             esc(m.name.empty() ? "Medal " + std::to_string(m.medal) : m.name) + "</td></tr>\n";
  w.out += "</tbody></table></section>\n";
}

void victories(Writer& w, const Career& c) {
  w.out += "<section id=\"victories\"><h2>Victory list</h2>\n";
  if (c.victories.empty()) {
    w.out += "<p>No victories.</p></section>\n";
    return;
  }
  w.out += "<table><thead><tr><th>No.</th><th>Victory</th><th>Note</th></tr></thead><tbody>\n";
  // The number is the place in the list, counted from 1, so it shifts if the order changes.
  int n = 0;
  for (const CareerVictory& v : c.victories)
    w.out += "<tr><td>" + std::to_string(++n) + "</td><td>" + esc(v.line) + "</td><td>" +
             (v.note.empty() ? std::string() : "<pre>" + esc(v.note) + "</pre>") + "</td></tr>\n";
  w.out += "</tbody></table></section>\n";
}

void journal(Writer& w, const Career& c) {
  w.out += "<section id=\"journal\"><h2>Journal</h2>\n";
  // A journal of blank lines alone yields no parts and is therefore reported as empty.
  std::vector<JournalPart> parts = journalParts(c.journal);
  if (parts.empty()) w.out += "<p>The journal is empty.</p>\n";
  for (const JournalPart& p : parts) {
    if (p.combatReport) w.out += "<h3>Combat report</h3>\n";
    w.out += std::string("<pre class=\"") + (p.combatReport ? "combat-report" : "journal") + "\">" + esc(p.text) +
             "</pre>\n";
  }
  w.out += "</section>\n";
}

void missions(Writer& w, const std::vector<ReportMission>& ms) {
  w.out += "<section id=\"missions\"><h2>Missions</h2>\n";
  if (ms.empty()) w.out += "<p>No missions kept.</p>\n";
  // Counts from 1 in the order given; it is not the mission's archive id.
  int n = 0;
  for (const ReportMission& rm : ms) {
    const KeptMission& m = rm.mission;
    w.out += "<article><h3>Mission " + std::to_string(++n) + ": " + esc(gameDateString(m.campaignDate)) + " " +
             esc(clockText(m.hours, m.minutes)) + "</h3>\n<table>\n";
    w.row("Region", m.region);
    w.row("Duration", std::to_string(m.facts.minutes) + " min");
    w.row("Crashes", std::to_string(m.facts.crashes));
    w.row("Nearest towns", townsText(m.facts.towns));
    w.out += "</table>\n";
    // Map before altitude, as reportImages lists them; swapping them here alone would give each
    // the other's name.
    w.image(rm.map);
    w.image(rm.altitude);
    std::string report;
    // The line feeds survive escaping, and the pre element shows them as line breaks.
    for (const std::string& line : rm.reportLines) report += line + "\n";
    w.out += "<pre class=\"mission-report\">" + esc(report) + "</pre></article>\n";
  }
  w.out += "</section>\n";
}

// Carriage returns go too, so a heading from a text with "\r\n" line ends still compares equal. A
// blank line gives an empty string before e is used.
std::string trimmedLine(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \r"), e = s.find_last_not_of(" \r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::string reportImageName(std::size_t index) { return "logbook-image-" + std::to_string(index) + ".png"; }

// The pointers lead into the given input, so they hold only while it lives and its vectors are
// unchanged.
std::vector<const ReportImage*> reportImages(const ReportInput& in) {
  std::vector<const ReportImage*> out;
  for (const ReportImage& c : in.charts) out.push_back(&c);
  for (const ReportMission& m : in.missions) {
    out.push_back(&m.map);
    out.push_back(&m.altitude);
  }
  return out;
}

// Cuts the text at each heading line. Lines before the first heading form an ordinary part; a
// combat report runs on to the next heading or the end, taking in whatever stands between.
std::vector<JournalPart> journalParts(const std::string& boxText) {
  std::vector<JournalPart> parts;
  std::size_t start = 0;
  while (start < boxText.size()) {
    std::size_t end = boxText.find('\n', start);
    std::string line = boxText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool heading = trimmedLine(line) == "COMBATS IN THE AIR";
    // The first line opens a part even when it is no heading, so back() below has something to
    // refer to.
    if (parts.empty() || heading) parts.push_back({heading, {}});
    parts.back().text += line + "\n";
    if (end == std::string::npos) break;
    // After a final line feed, start equals the size and the loop ends without adding an empty
    // line.
    start = end + 1;
  }
  // A part of nothing but blank lines says nothing.
  std::erase_if(parts, [](const JournalPart& p) { return p.text.find_first_not_of(" \r\n\t") == std::string::npos; });
  return parts;
}

std::string reportHtml(const ReportInput& in, ImageRefs refs) {
  Writer w(refs);
  const std::string title = "Logbook of " + (in.pilot.name.empty() ? std::string("an unnamed pilot") : in.pilot.name);
  // Assigns rather than appends, so it must come before the sections.
  w.out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + esc(title) +
          "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" + esc(title) + "</h1>\n";
  summary(w, in.pilot);
  w.out += "<section id=\"charts\"><h2>Victories over the campaign</h2>\n";
  // Charts take the first numbers: after two of them, the first mission's map is number 2 and its
  // altitude picture number 3.
  for (const ReportImage& c : in.charts) w.image(c);
  w.out += "</section>\n";
  medals(w, in.career);
  victories(w, in.career);
  journal(w, in.career);
  missions(w, in.missions);
  w.out += "</body>\n</html>\n";
  return w.out;
}

}  // namespace bv
