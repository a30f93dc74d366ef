// The deepest nesting a script can reach fits in a small stack: some platforms' main
// threads and a browser's WebAssembly stack hold no more than 256 KB.
#include <pthread.h>

#include <functional>
#include <string>

#include "console/script_check.h"
#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

constexpr std::size_t kSmallStack = 256 * 1024;

// Runs `work` on a thread of its own with a stack of `bytes`.
void RunOnStackOf(std::size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  auto* task = const_cast<std::function<void()>*>(&work);
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* p) -> void* {
                  (*static_cast<std::function<void()>*>(p))();
                  return nullptr;
                },
                task),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

std::u16string Repeat(std::u16string_view part, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

std::u16string Number(int n) {
  std::u16string text;
  for (const char c : std::to_string(n)) text += static_cast<char16_t>(c);
  return text;
}

// Sections s0, s1, ... each jumping into the next from inside its own run.
std::u16string GotoChain(int sections) {
  std::u16string script = u"goto s0\r\nwait\r\n";
  for (int i = 0; i < sections; ++i)
    script += u"s" + Number(i) + u":\r\nif a=0 then goto s" + Number(i + 1) + u"\r\nwait\r\n";
  return script;
}

TEST(SmallStack, TheDeepestNestingOfEachKindFitsIn256KB) {
  struct Case {
    const char* shape;
    std::u16string script;
    std::u16string command;
  };
  const int past = kMaxNesting + 50;
  const std::vector<Case> cases = {
      {"if in if", Script({Repeat(u"if a=0 then ", past) + u"pn deep", u"wait"}), u""},
      {"if in if in a body",
       Script({u"globalfunc deep," + Repeat(u"if a=0 then ", past) + u"pn deep", u"wait"}),
       u"deep"},
      {"goto from a running section", GotoChain(past), u""},
      {"a body that runs itself",
       Script({u"room r", u"+func loop,if a=0 then run loop", u"done", u"changeroom r",
               u"globalfunc go,run loop", u"wait"}),
       u"go"},
      {"goto and run by turns",
       Script({u"room r", u"+func down,goto t", u"+func up,goto s", u"done",
               u"changeroom r & goto s", u"wait", u"s:", u"run down", u"wait", u"t:", u"run up",
               u"wait"}),
       u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Harness h;
    RunOnStackOf(kSmallStack, [&] {
      h.Load(c.script);
      if (!c.command.empty()) h.Type(c.command);
    });
    ASSERT_EQ(h.window.boxes.size(), 1u);
    EXPECT_TRUE(h.window.boxes[0].text.starts_with(u"Слишком глубокая вложенность"));
  }
}

// The checker follows the same nesting down to the bound and names it, in the same stack.
TEST(SmallStack, TheCheckerFollowsTheDeepestNestingIn256KB) {
  const int past = kMaxNesting + 50;
  const std::u16string shapes[] = {
      Repeat(u"if a=0 then ", past) + u"pn deep",
      Repeat(u"if a=0 then pn b else ", past) + u"pn deep",
      u"globalfunc deep," + Repeat(u"if a=0 then ", past) + u"pn deep",
  };
  for (const std::u16string& line : shapes) {
    std::vector<ScriptWarning> warnings;
    RunOnStackOf(kSmallStack, [&] {
      warnings = CheckScriptBytes(Cp1251(u"set a=0\r\n" + line + u"\r\nwait\r\n"), u"игра.teg");
    });
    ASSERT_EQ(warnings.size(), 1u) << Utf16ToUtf8(line.substr(0, 40));
    EXPECT_EQ(warnings[0].line, 2);
    EXPECT_TRUE(warnings[0].text.starts_with(u"команды вложены глубже"));
  }
}

}  // namespace
}  // namespace talewisp::testing
