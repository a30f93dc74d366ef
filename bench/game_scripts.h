#pragma once
// Generated games for the benchmarks and bench/compare.sh, as Windows-1251 bytes with CR LF.
#include <string>

namespace talewisp::bench {

// The largest world the tables allow: 20 global functions, 100 items with 10 functions of
// 6 names each ("трогать1 #" to "крутить10 #"), 100 rooms with 10 functions of 6 names,
// item k lying in room k. The player starts in room 1, where "трогать1 предмет1" runs.
std::string LargestWorldScript();

// A script at the line limit: the largest world as its top part, then sections of story
// lines up to 32,766 line ends (about 2.4 MB).
std::string LineLimitScript();

// A top part of `statements` lines "p слово " (one paragraph growing line by line).
std::string ParagraphTopScript(int statements);

// A global function "абзац" whose body is `statements` statements "p слово ": one command
// that grows one paragraph.
std::string ParagraphBodyScript(int statements);

// A global function "слово" whose body prints `letters` letters without a blank: one word
// longer than any line of the story area.
std::string UnbrokenWordScript(int letters);
// The same, with a no-break space after every three letters: no line may break there either.
std::string NoBreakSpacedScript(int letters);

// A global function "глубже" whose body is `depth` nested `if`, each true, around one "pn дно".
std::string NestedIfScript(int depth);

// One room and `switches` (at most 20) global functions, each turning its own variable on and
// off: 2^switches states when the top part sets every variable, 3^switches when the `if` that
// reads a variable first makes it (a variable not yet made is another state than one at 0).
std::string SwitchesScript(int switches, bool setAtLoad);

// `rooms` rooms in a row (east and west between neighbours) and `switches` global on/off
// functions set at load: rooms * 2^switches states.
std::string RoomsAndSwitchesScript(int rooms, int switches);

// A small world drawn at random from a few words, so that names begin one another, carry "#"
// in any place and collide across items: item functions of every kind, titles, and bodies that
// change the function tables while the game runs (+func, -func, +title, item, room, -item).
std::string RandomWorldScript(unsigned seed);

// A random world whose functions and top part exercise the control flow: `if` (nested, with
// " * " branches and faults), `set`, `run`, `goto` to labels after the stop line, bodies that
// redefine functions, capitals, unknown keywords, empty statements and odd separators.
std::string RandomFlowScript(unsigned seed);

// `commands` typed lines for RandomWorldScript(seed) (any seed), UTF-8, one a line.
std::string RandomWalk(unsigned seed, int commands);

// `commands` typed lines for the largest world, UTF-8, one a line: item verbs on items here
// and elsewhere, looking, moving, global functions and unknown words.
std::string LargestWorldWalk(unsigned seed, int commands);

}  // namespace talewisp::bench
