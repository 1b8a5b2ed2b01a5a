// What a run of "Kurse aktualisieren" decides without the network: the days each security
// asks for, the address made from a template, what an answer brings, and that a cancelled
// run changes nothing.
#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "forms/PriceUpdate.h"
#include "tests/forms/FormsTestUtil.h"
#include "tests/support/ByteDiff.h"

using namespace testutil;

namespace {

class PriceUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = SamplePortfolio();
    // A security bought with no price yet.
    m_doc->Apply(BuyChange({"SAP SE", "716460", Day(3, 2, 2026), 4, 0, 12000, kEur, 0, kEur, ""}));
    for (const char* wkn : {"723610", "A0B1C2", "716460"})
      forms::PriceSources::Store(m_settings,
                                 {wkn, "https://k.invalid/{SYMBOL}?von={VON:JJJJ-MM-TT}", "", "", ""});
  }
  forms::UpdateItem Item(const std::string& wkn) {
    std::vector<std::string> problems;
    auto items = forms::PlanUpdate(*m_doc, m_settings, std::nullopt, "", wkn, problems);
    EXPECT_EQ(items.size(), 1u);
    return items.at(0);
  }

  std::unique_ptr<CKapibuchDoc> m_doc;
  platform::MemorySettingsStore m_settings;
};

}  // namespace

TEST_F(PriceUpdateTest, EachSecurityAsksFromTheDayAfterItsLastPrice) {
  std::vector<std::string> problems;
  const auto items = forms::PlanUpdate(*m_doc, m_settings, std::nullopt, "", "", problems);
  ASSERT_EQ(items.size(), 3u);  // Bayer has no source
  EXPECT_EQ(items[0].Title(), "Siemens AG (723610)");
  EXPECT_EQ(items[0].from, Day(3, 1, 2001));  // after 02.01.2001
  EXPECT_EQ(items[1].from, Day(2, 7, 2002));  // after 01.07.2002
  EXPECT_EQ(items[2].from, Day(3, 2, 2026));  // no price: its purchase day
  EXPECT_EQ(items[2].url, "https://k.invalid/716460?von=2026-02-03");
  const auto fromDay = forms::PlanUpdate(*m_doc, m_settings, Day(1, 12, 2026), "Siemens AG", "", problems);
  ASSERT_EQ(fromDay.size(), 1u);
  EXPECT_EQ(fromDay[0].from, Day(1, 12, 2026));
  EXPECT_TRUE(problems.empty());
  // A source whose address cannot be made is told, not fetched.
  forms::PriceSources::Store(m_settings, {"716460", "https://k.invalid/{ISIN}", "", "", ""});
  EXPECT_EQ(forms::PlanUpdate(*m_doc, m_settings, std::nullopt, "", "716460", problems).size(), 0u);
  EXPECT_EQ(
      problems,
      (std::vector<std::string>{
          "SAP SE (716460): Fehler – Unbekannter Platzhalter „{ISIN}“ (SYMBOL, WKN, VON:..., BIS:...)."}));
}

TEST_F(PriceUpdateTest, AddressesAreMadeFromTheirTemplates) {
  forms::PriceSource index{"846900",
                           "https://k.invalid/q?s={SYMBOL}&a={VON:UNIX}&b={BIS:TT.MM.JJJJ}&c={BIS:JJJJMMTT}",
                           "^GDAXI & co", "", ""};
  std::string error;
  // 1 January 1970 is day 0: UNIX seconds are the day times 86400, at 00:00 UTC.
  EXPECT_EQ(forms::ExpandAddress(index, Day(2, 1, 1970), Day(8, 12, 2026), error),
            "https://k.invalid/q?s=%5EGDAXI%20%26%20co&a=86400&b=08.12.2026&c=20261208");
  index.symbol.clear();
  index.address = "file:///k/{SYMBOL}-{WKN}.csv";
  EXPECT_EQ(forms::ExpandAddress(index, Day(2, 1, 1970), Day(2, 1, 1970), error),
            "file:///k/846900-846900.csv");
  index.address = "https://k.invalid/{VON:JJ}";
  EXPECT_FALSE(forms::ExpandAddress(index, Day(2, 1, 1970), Day(2, 1, 1970), error));
  EXPECT_EQ(error, "Unbekannte Datumsform in „{VON:JJ}“ (JJJJ-MM-TT, JJJJMMTT, TT.MM.JJJJ oder UNIX).");
  index.address = "https://k.invalid/{WKN";
  EXPECT_FALSE(forms::ExpandAddress(index, Day(2, 1, 1970), Day(2, 1, 1970), error));

  EXPECT_TRUE(forms::AllowedAddress("HTTPS://k.invalid/"));
  EXPECT_TRUE(forms::AllowedAddress("file:///k"));
  EXPECT_FALSE(forms::AllowedAddress("ftp://k.invalid/"));
  EXPECT_FALSE(forms::AllowedAddress("https:/k"));
  EXPECT_EQ(forms::ShownAddress("https://ich:geheim@k.invalid/x?p=a:b@c"),
            "https://ich:***@k.invalid/x?p=a:b@c");
  EXPECT_EQ(forms::ShownAddress("https://ich@k.invalid/"), "https://ich@k.invalid/");
}

TEST_F(PriceUpdateTest, AnAnswerBringsOnlyTheDaysAskedForThatDiffer) {
  forms::UpdateItem siemens = Item("723610");
  siemens.from = Day(1, 12, 2026);
  const std::string answer =
      "Datum;Schluss\n"
      "30.11.2026;80,00\n"  // before the days asked for
      "01.12.2026;99,50\n"
      "02.01.2001;90,00\n"    // the price stored already, and before them too
      "09.12.2026;101,00\n";  // after today
  forms::UpdateOutcome outcome = forms::ReadAnswer(*m_doc, siemens, answer);
  EXPECT_FALSE(outcome.failed);
  EXPECT_EQ(outcome.line, "Siemens AG (723610): 1 Kurs");
  ASSERT_EQ(outcome.prices.size(), 1u);
  EXPECT_EQ(outcome.prices[0].date, Day(1, 12, 2026));
  EXPECT_EQ(outcome.prices[0].price, 9950);

  EXPECT_EQ(forms::ReadAnswer(*m_doc, siemens, "").line, "Siemens AG (723610): keine neuen Kurse");
  EXPECT_EQ(forms::ReadAnswer(*m_doc, siemens, "Date,Open,High,Low,Close\n").line,
            "Siemens AG (723610): keine neuen Kurse");
  outcome = forms::ReadAnswer(*m_doc, siemens, "Fehler: Symbol unbekannt\nBitte später erneut versuchen\n");
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.line,
            "Siemens AG (723610): Fehler – keine Kurse gefunden (Zeile 1: „Fehler: Symbol unbekannt“)");
  // With the source's own description instead of the detection.
  siemens.source.format = "<WIEDERHOLE: <DATUM> ; <KURS_EUR> <NZ> >";
  EXPECT_EQ(forms::ReadAnswer(*m_doc, siemens, "01.12.2026;99,50\n02.12.2026;98,00\n").line,
            "Siemens AG (723610): 2 Kurse");
}

TEST_F(PriceUpdateTest, ARunIsOneChangeAndACancelledOneNone) {
  std::vector<std::string> problems;
  const auto items = forms::PlanUpdate(*m_doc, m_settings, Day(1, 12, 2026), "", "", problems);
  ASSERT_EQ(items.size(), 3u);
  std::vector<std::string> asked;
  const platform::Downloader download = [&](const std::vector<std::string>& urls,
                                            const platform::DownloadProgress& progress) {
    asked = urls;
    std::vector<platform::Download> got(urls.size());
    got[0] = {true, "01.12.2026;99,50\n02.12.2026;98,00\n", ""};
    got[1] = {false, "", "Server antwortet 503"};
    got[2] = {true, "02.12.2026;121,00\n", ""};
    if (progress && progress(urls.size(), urls.size())) return std::vector<platform::Download>(urls.size());
    return got;
  };
  const std::vector<std::uint8_t> before = m_doc->Serialize();
  forms::UpdateRun run =
      forms::RunUpdate(*m_doc, items, problems, download, [](std::size_t, std::size_t) { return true; });
  EXPECT_TRUE(run.cancelled);
  EXPECT_FALSE(run.change);
  EXPECT_TRUE(SameBytes(before, m_doc->Serialize()));

  run = forms::RunUpdate(*m_doc, items, problems, download, {});
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_TRUE(run.failed);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Siemens AG (723610): 2 Kurse",
                                                 "Öko Fonds (A0B1C2): Fehler – Server antwortet 503",
                                                 "SAP SE (716460): 1 Kurs"}));
  m_doc->KeepUndoHistory();
  ASSERT_TRUE(m_doc->Apply(*run.change));
  EXPECT_EQ(m_doc->Undo()->UndoLabel(), "Kurse aktualisieren");
  EXPECT_EQ(m_doc->FindHistory("SAP SE", "716460")->PriceOn(Day(2, 12, 2026)), 12100);
  ASSERT_TRUE(m_doc->UndoChange());  // the whole run at once
  EXPECT_TRUE(SameBytes(before, m_doc->Serialize()));
}

// One line: a header is no failure, a single row of prices is read (with the source's
// description too), and a message in place of prices is a failure.
TEST_F(PriceUpdateTest, OneLineAnswers) {
  forms::UpdateItem siemens = Item("723610");
  siemens.from = Day(1, 12, 2026);
  EXPECT_EQ(forms::ReadAnswer(*m_doc, siemens, "Datum;Schluss\r\n").line,
            "Siemens AG (723610): keine neuen Kurse");
  EXPECT_EQ(forms::ReadAnswer(*m_doc, siemens, "02.12.2026;98,00").line, "Siemens AG (723610): 1 Kurs");
  siemens.source.format = "<WIEDERHOLE: <DATUM> ; <KURS_EUR> <NZ> >";
  EXPECT_EQ(forms::ReadAnswer(*m_doc, siemens, "02.12.2026;98,00\n").line, "Siemens AG (723610): 1 Kurs");
  const forms::UpdateOutcome limit = forms::ReadAnswer(*m_doc, siemens, "Exceeded the daily hits limit\n");
  EXPECT_TRUE(limit.failed);
  EXPECT_EQ(limit.line,
            "Siemens AG (723610): Fehler – keine Kurse gefunden (Zeile 1: „Exceeded the daily hits limit“)");
}
