// Prices from the internet through kapibuch-cli: sources in the settings, and update-prices
// against a server on the loopback address (never a real provider).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/SafeFile.h"
#include "cli/Cli.h"
#include "document/KapibuchDoc.h"
#include "platform/Clock.h"
#include "tests/cli/CliTestUtil.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TlsLoopbackServer.h"

using namespace clitest;
using Answer = testutil::LoopbackServer::Answer;

namespace {

// Yahoo-style: a header, ISO dates, decimal points, a "null" row.
const char* const kSiemens =
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2000-06-01,50.0,50.0,50.0,50.00,50.00,1\n"  // before the days asked for: never stored
    "2026-12-01,100.5,101,99,100.25,100.25,1000\n"
    "2026-12-02,100.5,101,99,101.75,101.75,1000\n"
    "2026-12-03,null,null,null,null,null,null\n";

class CliUpdatePrices : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                              "ALL_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(proxy);
    ::setenv("KAPIBUCH_TODAY", "08.12.2026", 1);
    m_dir = testutil::OpenScratchFolder(std::string("update-") +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ::setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    ::setenv("KAPIBUCH_SETTINGS", (m_dir / "settings.ini").c_str(), 1);
    m_file = (m_dir / "depot.kpz").string();
    std::filesystem::copy_file(std::string(KAPIBUCH_TEST_DATA) + "/sample.kpz", m_file);
  }
  void TearDown() override {
    for (const char* name : {"KAPIBUCH_SETTINGS", "KAPIBUCH_TEST_DOWNLOAD_TIMEOUT_MS",
                             "KAPIBUCH_TEST_DOWNLOAD_MAX_BYTES", "KAPIBUCH_TEST_CA_FILE"})
      ::unsetenv(name);
    std::filesystem::remove_all(m_dir);
  }
  void Source(const std::string& wkn, const std::string& url, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"source", "set", "--wkn", wkn, "--url", url};
    args.insert(args.end(), more.begin(), more.end());
    const Result r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::int32_t PriceOn(const std::string& name, const std::string& wkn, CKBXDatum day) {
    DocumentError error = DocumentError::None;
    auto doc = CKapibuchDoc::Open(m_file, m_clock, error);
    const CKBXKursverlauf* history = doc ? doc->FindHistory(name, wkn) : nullptr;
    return history ? history->PriceOn(day) : -2;
  }
  // One run for Siemens alone, against the answer given.
  Result Siemens(const Answer& answer) {
    m_server.Serve("/s.csv", answer);
    return RunCli({"update-prices", m_file, "--wkn", "723610"});
  }

  testutil::LoopbackServer m_server;
  platform::SystemClock m_clock;
  std::filesystem::path m_dir;
  std::string m_file;
};

CKBXDatum On(int d, int m, int y) {
  CKBXDatum day;
  day.Set(d, m, y);
  return day;
}

}  // namespace

TEST_F(CliUpdatePrices, SourcesAreKeptInTheSettings) {
  Source("723610", "https://kurse.invalid/{SYMBOL}.csv?von={VON:JJJJ-MM-TT}", {"--symbol", "sie.de"});
  Source("A0B1C2", "https://nutzer:geheim@kurse.invalid/{WKN}", {"--column", "Schluss"});
  const std::string format = (m_dir / "format.txt").string();
  std::ofstream(format) << "Mein Format\n<WIEDERHOLE: <DATUM> ; <KURS_EUR> <NZ> >";
  Source("575200", "file:///daten/{WKN}.csv", {"--format-file", format});
  Result r = RunCli({"source", "list"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "575200\tfile:///daten/{WKN}.csv\t\tMein Format\n"
            "723610\thttps://kurse.invalid/{SYMBOL}.csv?von={VON:JJJJ-MM-TT}\tsie.de\tautomatisch\n"
            "A0B1C2\thttps://nutzer:***@kurse.invalid/{WKN}\t\tautomatisch\n");  // no password shown

  // Another source for the same security replaces the first.
  Source("723610", "http://andere.invalid/{SYMBOL}");
  EXPECT_NE(RunCli({"source", "list"}).out.find("723610\thttp://andere.invalid/{SYMBOL}\t\tautomatisch\n"),
            std::string::npos);

  // Refused: other schemes, unknown placeholders and date forms; a source that is not there.
  for (const std::string url : {"ftp://kurse.invalid/x", "javascript:alert(1)", "/pfad/ohne/schema"}) {
    r = RunCli({"source", "set", "--wkn", "X", "--url", url});
    EXPECT_EQ(r.status, 2) << url;
    EXPECT_NE(r.err.find("nur https:-, http:- und file:-Adressen"), std::string::npos) << r.err;
  }
  r = RunCli({"source", "set", "--wkn", "X", "--url", "https://k.invalid/{NAME}"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Unbekannter Platzhalter „{NAME}“ (SYMBOL, WKN, VON:..., BIS:...).\n");
  r = RunCli({"source", "set", "--wkn", "X", "--url", "https://k.invalid/{VON:MM/TT}"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(RunCli({"source", "remove", "--wkn", "X"}).status, 2);
  r = RunCli({"source", "set", "--wkn", " ", "--url", "https://k.invalid/x"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Bitte geben Sie die WKN/Kürzel des Wertpapiers an.\n");
  EXPECT_EQ(RunCli({"source", "remove", "--wkn", "575200"}).status, 0);
  EXPECT_EQ(RunCli({"source", "list"}).out.find("575200"), std::string::npos);
}

TEST_F(CliUpdatePrices, EverySecurityInOneRunAndOneFails) {
  // Siemens' last price is of 02.01.2001: asked from the 3rd; the symbol is percent-encoded.
  Source("723610", m_server.Url("/s.csv") + "?s={SYMBOL}&von={VON:JJJJ-MM-TT}&bis={BIS:UNIX}",
         {"--symbol", "sie de"});
  Source("A0B1C2", m_server.Url("/fehlt-{WKN}.csv"));
  m_server.Serve("/s.csv", {200, kSiemens, "", 0, false});
  const std::vector<std::uint8_t> before = Bytes(m_file);

  Result r = RunCli({"update-prices", m_file});
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.out, "Siemens AG (723610): 2 Kurse\nÖko Fonds (A0B1C2): Fehler – Server antwortet 404\n");
  std::vector<std::string> requests = m_server.Requests();
  std::sort(requests.begin(), requests.end());
  EXPECT_EQ(requests, (std::vector<std::string>{"/fehlt-A0B1C2.csv",
                                                "/s.csv?s=sie%20de&von=2001-01-03&bis=1796688000"}));
  // What succeeded is saved, with a backup of the file before.
  EXPECT_EQ(PriceOn("Siemens AG", "723610", On(1, 12, 2026)), 10025);
  EXPECT_EQ(PriceOn("Siemens AG", "723610", On(2, 12, 2026)), 10175);
  EXPECT_EQ(PriceOn("Siemens AG", "723610", On(1, 6, 2000)), kNoPrice);  // before the days asked for
  std::size_t backups = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir / "data"))
    backups += e.is_regular_file();
  EXPECT_EQ(backups, 1u);

  // Again: nothing new, and with --from the same prices are no change either.
  r = RunCli({"update-prices", m_file, "--wkn", "723610"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Siemens AG (723610): keine neuen Kurse\n");
  r = RunCli({"update-prices", m_file, "--name", "Siemens AG", "--from", "01.12.2026"});
  EXPECT_EQ(r.out, "Siemens AG (723610): keine neuen Kurse\n");
  EXPECT_NE(Bytes(m_file), before);

  // A day after today is refused before anything is fetched.
  r = RunCli({"update-prices", m_file, "--from", "09.12.2026"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Der Tag \"09.12.2026\" liegt nach dem heutigen Tag.\n");

  // A file without a security that has a source.
  r = RunCli({"update-prices", m_file, "--wkn", "575200"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Kein gewähltes Wertpapier der Datei hat eine Kursquelle (kapibuch-cli source set).\n");
}

TEST_F(CliUpdatePrices, EachFailureSaysWhyAndChangesNothing) {
  Source("723610", m_server.Url("/s.csv"));
  ::setenv("KAPIBUCH_TEST_DOWNLOAD_TIMEOUT_MS", "500", 1);
  ::setenv("KAPIBUCH_TEST_DOWNLOAD_MAX_BYTES", "2000", 1);
  for (int i = 1; i <= 6; ++i) {
    m_server.Serve("/r" + std::to_string(i), {302, "", m_server.Url("/r" + std::to_string(i + 1)), 0, false});
  }
  m_server.Serve("/r7", {200, kSiemens, "", 0, false});
  const std::vector<std::uint8_t> before = Bytes(m_file);
  const struct {
    Answer answer;
    std::string line;
  } cases[] = {
      {{500, "kaputt", "", 0, false}, "Fehler – Server antwortet 500"},
      {{302, "", m_server.Url("/r1"), 0, false}, "Fehler – zu viele Umleitungen"},
      {{200, kSiemens, "", 2000, false}, "Fehler – keine Antwort seit 30 Sekunden"},
      {{200, std::string(3000, '1'), "", 0, false}, "Fehler – Antwort größer als 50 MB"},
      {{200, "<!DOCTYPE html>\n<html><body>Nicht da</body></html>\n", "", 0, false},
       "Fehler – keine Kurse gefunden (Zeile 1: „<!DOCTYPE html>“)"},
      {{200, kSiemens, "", 0, true}, "Fehler – Verbindung abgebrochen"},
  };
  for (const auto& c : cases) {
    const Result r = Siemens(c.answer);
    EXPECT_EQ(r.status, 6) << c.line;
    EXPECT_EQ(r.out, "Siemens AG (723610): " + c.line + "\n");
    EXPECT_EQ(Bytes(m_file), before) << c.line;
  }
  // Nothing, or a header alone: no prices for those days, no failure.
  for (const std::string body : {"", "\n\n", "Date,Open,High,Low,Close,Adj Close,Volume\n"}) {
    const Result r = Siemens({200, body, "", 0, false});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Siemens AG (723610): keine neuen Kurse\n");
  }
  EXPECT_EQ(Bytes(m_file), before);
  // Five redirects are followed.
  const Result r = Siemens({302, "", m_server.Url("/r3"), 0, false});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "Siemens AG (723610): 2 Kurse\n");
}

// Over https: the server's certificate must be vouched for (by the system, in tests by the
// test authority), and an answer never sends the download on to http:.
TEST_F(CliUpdatePrices, CertificatesAreVerifiedAndHttpsNeverFallsBackToHttp) {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);  // the https server's thread runs an event loop
  const std::string tls = std::string(KAPIBUCH_TEST_DATA) + "/tls";
  m_server.Serve("/s.csv", {200, kSiemens, "", 0, false});
  const std::vector<std::uint8_t> before = Bytes(m_file);
  {
    testutil::TlsLoopbackServer https(tls, 200, "", kSiemens);
    Source("723610", https.Url("/s.csv"));
    Result r = RunCli({"update-prices", m_file});
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.out, "Siemens AG (723610): Fehler – Zertifikat ungültig\n");
    EXPECT_EQ(https.Requests(), 0);
    EXPECT_EQ(Bytes(m_file), before);
    // The same server, once its authority is known, brings its prices.
    ::setenv("KAPIBUCH_TEST_CA_FILE", (tls + "/ca.pem").c_str(), 1);
    r = RunCli({"update-prices", m_file});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "Siemens AG (723610): 2 Kurse\n");
  }
  {
    testutil::TlsLoopbackServer https(tls, 302, m_server.Url("/s.csv"), "");
    Source("723610", https.Url("/s.csv"));
    const Result r = RunCli({"update-prices", m_file, "--from", "01.11.2026"});
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.out, "Siemens AG (723610): Fehler – Umleitung nicht erlaubt\n");
    EXPECT_EQ(https.Requests(), 1);
    EXPECT_TRUE(m_server.Requests().empty());
  }
}

TEST_F(CliUpdatePrices, DryRunAndFileSources) {
  const std::string folder = (m_dir / "kurse").string();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/723610.csv") << "Datum;Schluss\n01.12.2026;99,50\n";
  Source("723610", "file://" + folder + "/{WKN}.csv");
  const std::vector<std::uint8_t> before = Bytes(m_file);
  Result r = RunCli({"update-prices", m_file, "--dry-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Siemens AG (723610): 1 Kurs\n");
  // Standard output is the dump, with the new price.
  bool shown = false;
  const nlohmann::json dump = nlohmann::json::parse(r.out);
  for (const auto& history : dump["histories"]) {
    if (history["wkn"] != "723610") continue;
    for (const auto& point : history["points"]) shown |= point[0] == "01.12.2026" && point[1] == 9950;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Bytes(m_file), before);

  r = RunCli({"update-prices", m_file});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(PriceOn("Siemens AG", "723610", On(1, 12, 2026)), 9950);
  std::filesystem::remove(folder + "/723610.csv");
  r = RunCli({"update-prices", m_file, "--from", "01.11.2026"});
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.out, "Siemens AG (723610): Fehler – Datei nicht gefunden\n");
}
