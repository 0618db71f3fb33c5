/*
 * Tests the HTML report of a pilot's career from its small parts upwards: escaping and base64
 * first, then the page that reportHtml builds from a ReportInput. The page tests share
 * sampleInput, whose texts carry markup and whose pictures are a few bytes long, so that both can
 * be searched for in the output. The last test covers journalParts, which divides a journal into
 * plain text and combat reports.
 */
#include <gtest/gtest.h>

#include "logbook/HtmlText.h"
#include "logbook/ReportHtml.h"

namespace bv {
namespace {

TEST(HtmlText, EscapesMarkupAndDropsControls) {
  // Newline and tab survive while the other control characters are dropped, and UTF-8 bytes pass
  // unchanged. The name is written as two literals because the d and a of "daille" are hex digits
  // and would be read as part of \xa9.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<b>x", "&lt;b&gt;x"},
      {"a & b", "a &amp; b"},
      {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
      {"line\nnext\ttab", "line\nnext\ttab"},
      {"nul\x01\x1f\x7fgone", "nulgone"},
      {"M\xc3\xa9" "daille", "M\xc3\xa9" "daille"},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlEscape(c.in), c.out) << c.in;
}

TEST(HtmlText, Base64OfEveryPaddingLength) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    std::string s = c.in;
    Bytes b(s.begin(), s.end());
    EXPECT_EQ(base64(b), c.out) << c.in;
  }
  // Bytes above 0x7f and a zero: the bits split into 63, 63, 56 and 0, which are /, /, 4 and A. A
  // sign-extended byte or a stop at zero would show here.
  Bytes high = {0xff, 0xfe, 0x00};
  EXPECT_EQ(base64(high), "//4A");
}

ReportInput sampleInput() {
  ReportInput in;
  // Markup stands in the name, the squadron, a victory's note and a report line, so one input
  // tries the escaping in several places.
  in.pilot.name = "<b>x Tester";
  in.pilot.squadron = "Jasta <i>11</i>";
  in.pilot.missions = 1;
  in.career.victories.push_back({{8, 5, 1916, 36, "Sopwith Camel"}, "05/08/1916: Sopwith Camel", "</td><script>alert(1)</script>"});
  in.career.medals.push_back({1, 9, 1917, 2, "Pour le M\xc3\xa9rite"});
  in.career.journal = "Day one.\n\n        COMBATS IN THE AIR\n         -*-*-*-*-*-*-*-   \nNo. Jasta 11\n\nNARRATIVE\n";
  // The picture bytes are not real images; they differ so that each can be recognised by its
  // base64 text.
  in.charts.push_back({{1, 2, 3}, 10, 10, "Victories per month"});
  ReportMission m;
  m.mission.campaignDate = 160805;
  m.mission.hours = 7;
  m.mission.minutes = 5;
  m.mission.region = "Flanders";
  m.mission.facts = {12, 2, {"Ypres", "Roulers"}};
  m.reportLines = {"At 3 min <a scout>, #1 from flight 'A' was observed to crash 2 miles NE of Ypres"};
  m.map = {{4, 5}, 460, 460, "Map"};
  m.altitude = {{6}, 585, 145, "Altitudes"};
  in.missions.push_back(m);
  return in;
}

TEST(ReportHtml, TextFromFilesStaysText) {
  std::string html = reportHtml(sampleInput());
  EXPECT_NE(html.find("&lt;b&gt;x Tester"), std::string::npos);
  // These searches cover the whole page, so the report's own markup must not use a bare <b> or <i>
  // either.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;/td&gt;&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("&lt;a scout&gt;"), std::string::npos);
}

TEST(ReportHtml, PicturesAreEmbeddedOrNamedInOneOrder) {
  ReportInput in = sampleInput();
  std::string html = reportHtml(in);
  EXPECT_NE(html.find("src=\"data:image/png;base64,AQID\""), std::string::npos);  // 01 02 03
  EXPECT_NE(html.find("src=\"data:image/png;base64,BAU=\""), std::string::npos);
  EXPECT_NE(html.find("src=\"data:image/png;base64,Bg==\""), std::string::npos);
  // Nothing outside the file: no link, no script, no other source.
  for (const char* outside : {"href=", "<link", "<script", "src=\"http", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;

  std::string named = reportHtml(in, ImageRefs::Named);
  std::vector<const ReportImage*> images = reportImages(in);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0]->title, "Victories per month");
  EXPECT_EQ(images[1]->title, "Map");
  EXPECT_EQ(images[2]->title, "Altitudes");
  // The names carry the index in reportImages, so the page and that list must number the pictures
  // alike: charts first, then a mission's map and altitudes.
  for (std::size_t i = 0; i < images.size(); ++i)
    EXPECT_NE(named.find("src=\"" + reportImageName(i) + "\""), std::string::npos);
  EXPECT_EQ(named.find("data:"), std::string::npos);
  // Printed, the 460-pixel map is shown at 320 by 320, its shape kept.
  EXPECT_NE(named.find("width=\"320\" height=\"320\""), std::string::npos);
  EXPECT_NE(html.find("width=\"460\" height=\"460\""), std::string::npos);
}

TEST(ReportHtml, HoldsSummaryMedalsVictoriesJournalAndMissions) {
  std::string html = reportHtml(sampleInput());
  // Dates come out as day/month/year with leading zeros: the mission's 160805 at 7 and 5 becomes
  // 05/08/1916 07:05.
  for (const char* part : {"<h2>Pilot</h2>", "09/01/1917", "Pour le M\xc3\xa9rite", "05/08/1916: Sopwith Camel",
                           "<pre class=\"combat-report\">", "COMBATS IN THE AIR", "Day one.",
                           "Mission 1: 05/08/1916 07:05", "12 min", "Ypres, Roulers"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
}

TEST(ReportHtml, JournalSplitsAtEachCombatReport) {
  std::string journal = "Before.\n\n        COMBATS IN THE AIR\nNo. 1\nNARRATIVE\nwe flew\n"
                        "        COMBATS IN THE AIR\nNo. 2\n";
  std::vector<JournalPart> parts = journalParts(journal);
  // A heading opens a new part and keeps its indentation. The part runs to the next heading or the
  // end, so the lines after NARRATIVE stay with their report.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_FALSE(parts[0].combatReport);
  EXPECT_EQ(parts[0].text, "Before.\n\n");
  EXPECT_TRUE(parts[1].combatReport);
  EXPECT_EQ(parts[1].text, "        COMBATS IN THE AIR\nNo. 1\nNARRATIVE\nwe flew\n");
  EXPECT_TRUE(parts[2].combatReport);
  // A journal of nothing but white space gives no parts, not one empty part.
  EXPECT_TRUE(journalParts("\n\n  \n").empty());
}

}  // namespace
}  // namespace bv
