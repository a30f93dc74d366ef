// talewisp-term --lsp: the time from an edit to its published findings (one character
// changed, the whole script checked and indexed again, the diagnostics written as JSON), for
// the bundled games, for a generated script of 100,000 lines and for one line of many findings;
// and the memory the server keeps for an open script, as a multiple of the script's size.
//   lsp_bench [--benchmark_...]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_scripts.h"
#include "lsp/json_rpc.h"
#include "lsp/server.h"
#include "text/cp1251.h"
#include "text/utf8.h"

namespace {

using talewisp::lsp::Json;

std::string Utf8Text(const std::string& cp1251) {
  return talewisp::Utf16ToUtf8(talewisp::DecodeCp1251(cp1251));
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The largest world, then sections of story lines up to `lines` lines.
std::string LongScript(int lines) {
  std::string script = talewisp::bench::LargestWorldScript() + "wait\r\n";
  int count = 0;
  for (const char c : script) count += c == '\n';
  for (int section = 1; count < lines; ++section) {
    script += "section" + std::to_string(section) + ":\r\n";
    ++count;
    for (int k = 1; k <= 30 && count < lines - 1; ++k, ++count)
      script += "pn \xc2\xfb \xef\xf0\xee\xf5\xee\xe4\xe8\xf2\xe5 " + std::to_string(k) +
                " & setroom \xea\xee\xec\xed\xe0\xf2\xe0" + std::to_string(k) + "\r\n";
    script += "wait\r\n";
    ++count;
  }
  return script;
}

struct Session {
  std::size_t written = 0;
  talewisp::lsp::Server server{
      [this](const Json& m) { written += talewisp::lsp::Framed(m).size(); }, "bench"};
  long long version = 1;

  void Send(Json message) { server.Handle(talewisp::lsp::ReadMessage(message.dump())); }
  void Open(const std::string& cp1251, const Json& capabilities = Json::object()) {
    Send({{"jsonrpc", "2.0"},
          {"id", 1},
          {"method", "initialize"},
          {"params", {{"capabilities", capabilities}}}});
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params",
           {{"textDocument",
             {{"uri", "file:///bench.teg"},
              {"languageId", "teg"},
              {"version", version},
              {"text", Utf8Text(cp1251)}}}}}});
  }
  // One letter typed in the middle line and taken out again, by turns; then its findings.
  void Edit(std::uint32_t line) {
    ++version;
    Json change = version % 2 == 0 ? Json{{"range",
                                           {{"start", {{"line", line}, {"character", 0}}},
                                            {"end", {{"line", line}, {"character", 0}}}}},
                                          {"text", "x"}}
                                   : Json{{"range",
                                           {{"start", {{"line", line}, {"character", 0}}},
                                            {"end", {{"line", line}, {"character", 1}}}}},
                                          {"text", ""}};
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params",
           {{"textDocument", {{"uri", "file:///bench.teg"}, {"version", version}}},
            {"contentChanges", Json::array({change})}}}});
    server.PublishDue(talewisp::lsp::Clock::time_point::max());
  }
};

void Findings(benchmark::State& state, const std::string& script,
              const Json& capabilities = Json::object()) {
  Session session;
  session.Open(script, capabilities);
  std::uint32_t lines = 0;
  for (const char c : script) lines += c == '\n';
  for (auto _ : state) session.Edit(lines / 2);
  state.counters["lines"] = lines;
  state.counters["bytes"] = static_cast<double>(script.size());
}

void BundledGame(benchmark::State& state, const char* name) {
  Findings(state, FileBytes(std::filesystem::path(TALEWISP_SOURCE_DIR) / "games" / name));
}
void GeneratedScript(benchmark::State& state) { Findings(state, LongScript(100000)); }
// One line of "&" alone, a finding for every two: the time should grow with the line, as each
// finding is placed on a line read once.
void FindingsOfOneLine(benchmark::State& state) {
  Findings(state, std::string(static_cast<std::size_t>(state.range(0)), '&') + "\r\nwait\r\n");
}
// One line of unknown statements, a finding each, for a client that counts in UTF-8: each
// finding's place is counted on a line counted once.
void FindingsOfOneLineInUtf8(benchmark::State& state) {
  std::string line;
  for (int k = 0; k < state.range(0); ++k) line += (k > 0 ? " & \xe6" : "\xe6") + std::to_string(k);
  Findings(state, line + "\r\nwait\r\n",
           {{"general", {{"positionEncodings", Json::array({"utf-8"})}}}});
}

// What the server keeps for an open script and its findings, over the script's size.
void MemoryKept(benchmark::State& state) {
  const std::string script = LongScript(static_cast<int>(state.range(0)));
  double ratio = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    {
      Session session;
      session.Open(script);
      session.Edit(10);
      ratio =
          static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(script.size());
    }
  }
  state.counters["kept_per_script_byte"] = ratio;
  state.counters["bytes"] = static_cast<double>(script.size());
}

BENCHMARK_CAPTURE(BundledGame, demo, "demo.teg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BundledGame, cloak, "cloak.teg")->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratedScript)->Unit(benchmark::kMillisecond);
BENCHMARK(FindingsOfOneLine)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindingsOfOneLineInUtf8)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryKept)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
