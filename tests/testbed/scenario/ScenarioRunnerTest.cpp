// The scenario runner, through its own scenario files and a table of malformed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Json.h"
#include "testbed/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

// Found from the test data directory the build passes in, so the tests do not depend on the
// directory they are started from.
const fs::path kScenarioDir = fs::path(RIFTROOMS_TEST_DATA_DIR) / ".." / "scenarios";

// Returns the whole file as text. A file that cannot be opened gives an empty string and no error,
// so a caller that must tell the two apart checks for the file, or for empty text, itself.
std::string ReadFile(const fs::path& p) {
    // Binary mode keeps the line endings as they are on disk, since the results are compared byte
    // for byte with what a run printed.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What one run leaves behind: its exit code and the two streams, kept apart so that a test can
// require one of them to be empty.
struct Result {
    int code;
    std::string out, err;
};

Result RunFile(const fs::path& p, uint64_t seed = 1) {
    std::ostringstream out, err;
    int code = game::RunScenarioFile(p.string(), seed, out, err);
    return {code, out.str(), err.str()};
}

// Runs scenario text without a file on disk. The name "case.json" stands where a file name would,
// and the expected errors in the tables below begin with it, so changing it here means changing
// them too.
Result RunText(const std::string& text, uint64_t seed = 1) {
    std::ostringstream out, err;
    int code = game::RunScenarioText(text, "case.json", seed, out, err);
    return {code, out.str(), err.str()};
}

// Lists the .json files directly in the scenario directory, without going into subdirectories. A
// missing directory makes the iterator throw, which fails the calling test.
std::vector<fs::path> ScenarioFiles() {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(kScenarioDir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The directory iterator promises no order; sorting makes every run visit the files in the
    // same one.
    std::sort(files.begin(), files.end());
    return files;
}

// Every scenario file prints exactly its expected lines, and the same again on a second run
// with the same seed.
TEST(ScenarioFiles, PrintTheirExpectedLinesTheSameEveryRun) {
    std::vector<fs::path> files = ScenarioFiles();
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        // replace_extension changes the path it is called on, so it works on a copy:
        // armor_attack.json stays in f and armor_attack.expected goes into the new path.
        fs::path expected = fs::path(f).replace_extension(".expected");
        // Needed before ReadFile, which would turn a missing file into an empty expectation and
        // report a confusing difference.
        ASSERT_TRUE(fs::exists(expected)) << "every scenario file has its .expected beside it";
        Result first = RunFile(f);
        EXPECT_EQ(first.code, 0) << first.err;
        // A successful run must leave standard error empty as well; a warning there fails the test
        // even with exit code 0.
        EXPECT_EQ(first.err, "");
        EXPECT_EQ(first.out, ReadFile(expected));
        // The second run happens in the same process, so anything the first one leaves in global
        // state and that affects the output shows up here as a difference.
        Result again = RunFile(f);
        EXPECT_EQ(again.out, first.out);
    }
}

// Two labelled probes bracket the hit: 500 hp before and 424 after, so 500 - 424 = 76 was taken.
TEST(ScenarioFiles, ArmourFiveTakesSeventySixOfAnAttackOfHundred) {
    Result r = RunFile(kScenarioDir / "armor_attack.json");
    ASSERT_EQ(r.code, 0) << r.err;
    // The search text runs from the label through the comma after the number. It therefore ties
    // the value to its own probe, needs hp to be the first value printed, and does not accept a
    // longer number such as 5000.
    EXPECT_NE(r.out.find(R"("label":"before","values":{"hp":500,)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("label":"plain hit","values":{"hp":424,)"), std::string::npos) << r.out;
}

// The stick held full right for 1 s walks the knight its speed along +x (420 move:
// 4.2 units a second), and a click on the first button casts the attack (its combo moves on).
TEST(ScenarioFiles, StickWalksTheKnightAndAButtonClickCastsItsAttack) {
    Result r = RunFile(kScenarioDir / "stick_and_button.json");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines;
    for (size_t a = 0, b; (b = r.out.find('\n', a)) != std::string::npos; a = b + 1)
        lines.push_back(r.out.substr(a, b - a));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const platform::Json walked = platform::Json::parse(lines[1])["values"]["Node.position"];
    EXPECT_NEAR(walked[0].get<double>(), 4.2, 0.05) << lines[1];
    EXPECT_NEAR(walked[2].get<double>(), 0.0, 1e-3) << lines[1];
    EXPECT_EQ(platform::Json::parse(lines[2])["values"]["skills.attack.nowNextIndex"], 1)
        << lines[2];
}

// The seed reaches the random stream: dodge rolls differ between seeds, never within one.
TEST(ScenarioFiles, TheSeedDecidesTheRolls) {
    std::vector<std::string> outs;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Result r = RunFile(kScenarioDir / "dodge_rolls.json", seed);
        ASSERT_EQ(r.code, 0) << r.err;
        // The same seed is run twice in a row, so a random stream that carried on from the
        // previous run instead of being seeded again would be caught.
        EXPECT_EQ(RunFile(kScenarioDir / "dodge_rolls.json", seed).out, r.out);
        outs.push_back(r.out);
    }
    // std::unique only drops equal neighbours, so equal outputs have to be brought together first.
    // Outputs A B A A B A sort to A A A A B B and leave two distinct ones.
    std::sort(outs.begin(), outs.end());
    // Asks only for more than one distinct output among the six seeds, as two different seeds may
    // well roll the same results.
    EXPECT_GT(std::unique(outs.begin(), outs.end()) - outs.begin(), 1);
}

// The executable's flag runs the same runner: exit 0 and the expected lines, or non-zero
// with the error on standard error.
TEST(ScenarioFiles, CommandLineRunsAScenario) {
    // The other tests call the runner directly and do not need the executable, so a build without
    // it skips this one instead of failing.
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const fs::path file = kScenarioDir / "armor_attack.json";
    // The paths are quoted because the command goes through a shell, where a space in a directory
    // name would otherwise split the argument.
    std::string cmd =
        std::string("\"") + RIFTROOMS_EXE + "\" --scenario \"" + file.string() + "\" --seed 1";
    // Only standard output comes through this pipe; what the program writes to standard error goes
    // to the test's own.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Called after the loop has read to the end of the output, so the program is not cut off while
    // writing. The result is a wait status, and 0 means a normal exit with code 0.
    int status = pclose(p);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, ReadFile(fs::path(file).replace_extension(".expected")));

    // The error this run is expected to print is thrown away, so that it does not look like a
    // failure in the test log.
    std::string bad = std::string("\"") + RIFTROOMS_EXE + "\" --scenario \"" +
                      (kScenarioDir / "no_such_scenario.json").string() + "\" 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}

// A content scene is loaded by name in place of the built-in floor.
TEST(ScenarioFiles, LoadsAContentSceneByName) {
    // Content scenes are named by their file name without the extension, and that stem is what a
    // scenario gives as its "scene".
    fs::path scenes = fs::path(platform::Assets::DefaultContentDir()) / "scenes";
    std::vector<std::string> names;
    if (fs::is_directory(scenes))
        for (auto& e : fs::directory_iterator(scenes))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    if (names.empty()) GTEST_SKIP() << "content has no scene files";
    // Picks the same scene on every machine, whatever order the directory is listed in.
    std::sort(names.begin(), names.end());
    // The raw string is split in two to put the scene name between its quotes. The only step is a
    // probe of the run itself, which needs no unit and prints the scene it ran in.
    Result r = RunText(R"({ "scene": ")" + names[0] +
                       R"(", "steps": [ { "do": "probe", "run": true } ] })");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("scene":")" + names[0] + "\""), std::string::npos) << r.out;
}

// A file that cannot be opened has an exit code of its own, apart from the one for a malformed
// file, and prints nothing on standard output.
TEST(ScenarioFiles, UnreadableFileIsOneClearError) {
    Result r = RunFile(kScenarioDir / "no_such_scenario.json");
    EXPECT_EQ(r.code, game::kScenarioUnreadable);
    EXPECT_EQ(r.out, "");
    // The search starts at the bare file name because the directory in front of it differs between
    // machines. "<top>" takes the place of a key path, as there is no content to point into.
    EXPECT_NE(r.err.find("no_such_scenario.json: <top>: expected a readable scenario file (No such "
                         "file or directory)"),
              std::string::npos)
        << r.err;
}

// A small valid scenario around which the malformed cases are built.
std::string Scenario(const std::string& steps, const std::string& extra = "") {
    return R"({ "scene": "floor", )" + extra + R"(
  "templates": [ { "name": "ScenarioDummy", "tag": "unit", "components": [
      { "type": "UnitBace", "hpIn": 500, "armorIn": 0, "restoreHpIn": 0, "restoreMpIn": 0 },
      { "type": "CapsuleCollider", "radius": 0.5, "height": 2 } ] } ],
  "steps": [
    { "do": "spawn", "name": "orc", "template": "ScenarioDummy", "side": "enemy" })" +
           steps + "\n  ] }";
}

// A file's templates belong to its run: after it the store is as content left it, so a
// later file may define the same name differently.
TEST(ScenarioFiles, InlineTemplatesAreGoneAfterTheRun) {
    // Builds a scenario that probes the orc's hp, with the template's starting hp replaced by the
    // given value.
    const auto probe = [](int hp) {
        std::string text = Scenario(R"(,
    { "do": "probe", "unit": "orc", "fields": ["hp"] })");
        // Must match the text inside Scenario() to the letter. If that is edited, find returns
        // npos and replace throws std::out_of_range.
        const std::string given = "\"hpIn\": 500";
        return text.replace(text.find(given), given.size(), "\"hpIn\": " + std::to_string(hp));
    };
    // Both runs define "ScenarioDummy". If the first definition outlived its run, the second file
    // would be refused for a taken name or would still print 500 instead of 700.
    for (int hp : {500, 700}) {
        Result r = RunText(probe(hp));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("\"hp\":" + std::to_string(hp)), std::string::npos) << r.out;
        // Asks the store directly too, since the two runs alone say nothing about what the last
        // one leaves behind.
        EXPECT_EQ(platform::Assets::Get().Load("ScenarioDummy"), nullptr);
    }
}

// One malformed scenario and the error it must give. The error is a part of the line, so it can
// leave out the file name or the end of a long list of allowed values.
struct BadCase {
    const char* name;
    std::string text;
    const char* error;         // the one error line must contain this
    // Set to false where the mistake shows only against the live world, such as a field the
    // spawned unit does not have. Earlier steps have run by then and may have printed.
    bool checkedFirst = true;  // refused before any step runs, so nothing is printed
};

// A path in an expected error counts from zero and includes the spawn step that Scenario() adds,
// so a case with one step of its own fails at steps[1] and one with two can fail at steps[2].
TEST(ScenarioErrors, EachMalformedFileGivesOneClearLineAndNoOutput) {
    // The time cases rest on sums made before the run. A step at 1 s that waits 2 s reaches 3 s,
    // so a later "at" of 2.5 is refused. A conditional wait counts with its full limit towards the
    // hour: 3000 + 3000 = 6000 s is more than 3600. For the order of steps it may end early, so an
    // "at" of 1 after a limit of 2 is refused only once the wait has really reached 2 s with the
    // orc alive.
    const BadCase cases[] = {
        {"bad JSON", Scenario(R"(,
    { "do": "probe", "unit": "orc", "fields": ["hp"] )"),
         "case.json: line 8, column 3: expected valid JSON"},
        {"unknown template", Scenario(R"(,
    { "do": "spawn", "name": "rat", "template": "NoSuchUnit", "side": "enemy" })"),
         R"(case.json: steps[1].template: expected the name of a template ("NoSuchUnit" not found))"},
        {"template without a unit", Scenario(R"(,
    { "do": "spawn", "name": "conf", "template": "GameConf", "side": "enemy" })"),
         R"(steps[1].template: expected a unit template ("GameConf" carries no UnitBace))"},
        {"unknown field", Scenario(R"(,
    { "do": "probe", "unit": "orc", "fields": ["hp", "hpp"] })"),
         R"(case.json: steps[1].fields[1]: expected a field of "orc" (none of its components)",
         false},
        {"unknown field of a named component", Scenario(R"(,
    { "do": "set", "unit": "orc", "field": "UnitBace.armour", "value": 5 })"),
         R"(steps[1].field: expected a field of UnitBace (UnitBace has no field "armour"))", false},
        {"component the unit lacks", Scenario(R"(,
    { "do": "probe", "unit": "orc", "fields": ["BoxCollider.size"] })"),
         R"(steps[1].fields[0]: expected a component of "orc" (it has no BoxCollider)", false},
        {"value of the wrong type", Scenario(R"(,
    { "do": "set", "unit": "orc", "field": "armor", "value": "thick" })"),
         "case.json: steps[1].value: expected an integer", false},
        {"a wait until runs past a later at", Scenario(R"(,
    { "do": "wait", "until": { "dead": "orc" }, "limit": 2 },
    { "at": 1, "do": "probe", "unit": "orc", "fields": ["hp"] })"),
         "case.json: steps[2].at: expected a time not before 2 s, the game time an earlier wait "
         "reached",
         false},
        {"steps out of time order", Scenario(R"(,
    { "at": 2, "do": "probe", "unit": "orc", "fields": ["hp"] },
    { "at": 1, "do": "probe", "unit": "orc", "fields": ["hp"] })"),
         "case.json: steps[2].at: expected a time not before 2 s (steps out of time order"},
        {"a wait carries the time past a later at", Scenario(R"(,
    { "at": 1, "do": "wait", "seconds": 2 },
    { "at": 2.5, "do": "probe", "unit": "orc", "fields": ["hp"] })"),
         "steps[2].at: expected a time not before 3 s"},
        {"a unit whose object the pool handed out again", R"({ "scene": "floor", "steps": [
    { "do": "spawn", "name": "first", "template": "TestUnit", "side": "enemy" },
    { "do": "damage", "unit": "first", "amount": 10000, "type": "no" },
    { "do": "wait", "seconds": 4 },
    { "do": "spawn", "name": "second", "template": "TestUnit", "side": "enemy" },
    { "do": "probe", "unit": "first", "fields": ["hp"] } ] })",
         R"(steps[4].unit: expected a unit that still exists ("first" was destroyed, or taken from the pool again)",
         false},
        {"a run longer than an hour of game time", Scenario(R"(,
    { "at": 5000000, "do": "probe", "unit": "orc", "fields": ["hp"] })"),
         "steps[1].at: expected a scenario of at most 3600 s of game time"},
        {"waits that may add up to more than an hour", Scenario(R"(,
    { "do": "wait", "until": { "dead": "orc" }, "limit": 3000 },
    { "do": "wait", "until": { "dead": "orc" }, "limit": 3000 })"),
         "steps[2].limit: expected a scenario of at most 3600 s of game time (the steps up to here "
         "may need 6000 s)"},
        {"bad field in an inline template", R"({ "scene": "floor", "templates": [
    { "name": "ScenarioBroken", "components": [ { "type": "UnitBace", "hpp": 3 } ] } ], "steps": [] })",
         "case.json: templates[0].components[0].hpp: expected a known field"},
        {"bad value for a member of a record", R"({ "scene": "floor", "steps": [
    { "do": "spawn", "name": "a", "template": "TestUnit", "side": "enemy",
      "fields": { "skills.attack.coolTime": "long" } } ] })",
         "case.json: steps[0].fields.skills.attack.coolTime: expected a number\n", false},
        {"setting into a list element", Scenario(R"(,
    { "do": "set", "unit": "orc", "field": "materObjList.0", "value": null })"),
         R"(steps[1].field: expected a path through records only)", false},
        {"unknown step kind", Scenario(R"(,
    { "do": "explode", "unit": "orc" })"),
         R"(steps[1].do: expected a step kind: )"},
        {"stick deflected beyond the base", Scenario(R"(,
    { "do": "stick", "direction": [1, 1], "seconds": 1 })"),
         "steps[1].direction: expected a deflection of length at most 1"},
        {"no sixth skill button", Scenario(R"(,
    { "do": "button", "slot": 6, "action": "click" })"),
         "steps[1].slot: expected a skill button 1 to 5"},
        {"unit never spawned", Scenario(R"(,
    { "do": "damage", "unit": "orc", "attacker": "ghost", "amount": 5, "type": "attack" })"),
         R"(steps[1].attacker: expected the name of a unit spawned by an earlier step ("ghost" is not))"},
        {"unknown damage type", Scenario(R"(,
    { "do": "damage", "unit": "orc", "amount": 5, "type": "fire" })"),
         "steps[1].type: expected a damage type"},
        {"unknown key in a step", Scenario(R"(,
    { "do": "damage", "unit": "orc", "amount": 5, "type": "attack", "amout": 7 })"),
         R"(steps[1].amout: expected one of the keys of a "damage" step)"},
        {"missing key", Scenario(R"(,
    { "do": "damage", "unit": "orc", "type": "attack" })"),
         "steps[1].amount: expected a value (the key is missing)"},
        {"unknown condition", Scenario(R"(,
    { "do": "wait", "until": { "asleep": "orc" }, "limit": 1 })"),
         R"(steps[1].until.asleep: expected a condition: )"},
        {"wait without a limit", Scenario(R"(,
    { "do": "wait", "until": { "dead": "orc" } })"),
         "steps[1].limit: expected a value"},
        {"name spawned twice", Scenario(R"(,
    { "do": "spawn", "name": "orc", "template": "ScenarioDummy", "side": "enemy" })"),
         R"(steps[1].name: expected a new unit name ("orc" is spawned already))"},
        {"unknown scene", R"({ "scene": "nowhere", "steps": [] })",
         R"(case.json: scene: expected "floor" or the name of a content scene ("nowhere" is neither))"},
        {"unknown top-level key", Scenario("", R"("seed": 4,)"),
         R"(case.json: seed: expected one of the keys of a scenario)"},
        {"steps not a list", R"({ "scene": "floor", "steps": {} })",
         "case.json: steps: expected an array of steps"},
        {"unknown key name", Scenario(R"(,
    { "do": "key", "key": "Enter", "action": "press" })"),
         R"(steps[1].key: expected a key name)"},
        {"inline template clashing with content", R"({ "scene": "floor",
  "templates": [ { "name": "GameConf", "components": [] } ], "steps": [] })",
         R"(case.json: templates[0].name: expected a template name that is not taken ("GameConf")"},
        // Hostile files: each was a crash, a wrong report or undefined behaviour once.
        {"a number beyond the double range", Scenario(R"(,
    { "do": "wait", "seconds": 1e400 })"),
         "case.json: <top>: expected valid JSON (number overflow parsing '1e400')"},
        {"nesting far beyond any real file", std::string(100000, '[') + std::string(100000, ']'),
         "case.json: line 1, column 257: expected valid JSON (nested at most 256 levels deep)"},
        {"a wait too long for any integer", Scenario(R"(,
    { "do": "wait", "until": { "dead": "orc" }, "limit": 1e300 })"),
         "steps[1].limit: expected a scenario of at most 3600 s of game time (the steps up to here "
         "may need 1e+300 s)"},
        {"an inline template over a base with a numbered component type", R"({ "scene": "floor",
  "templates": [ { "name": "ScenarioOddBase", "components": [ { "type": 7 } ] },
                 { "name": "ScenarioOddKid", "base": "ScenarioOddBase",
                   "components": [ { "type": "UnitBace" } ] } ], "steps": [] })",
         "case.json: templates[0].components[0].type: expected a component type name"},
    };
    for (const BadCase& c : cases) {
        // Adds the case's name to each failure below, which would otherwise point at the same few
        // lines for the whole table.
        SCOPED_TRACE(c.name);
        Result r = RunText(c.text);
        // EXPECT rather than ASSERT, so that one failing case does not hide the ones after it.
        EXPECT_EQ(r.code, game::kScenarioBad);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // Counting newlines is what holds the runner to a single line: a second error, or a line
        // left without its end, changes the count.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // For the other cases the output is left unchecked, because steps before the mistake were
        // free to print.
        if (c.checkedFirst) {
            EXPECT_EQ(r.out, "") << r.out;
        }
    }
}

// The event, call and probe kinds added for animation events, unit operations, the animator,
// owned projectiles and effects and the damage texts, and clips given in the file: each
// mistake is one line naming the place and what was expected.
TEST(ScenarioErrors, EventsCallsProbesAndClipsGiveOneClearLine) {
    const BadCase cases[] = {
        {"unknown event name", Scenario(R"(,
    { "do": "event", "unit": "orc", "name": "Poke", "arg": "left" })"),
         R"(steps[1].name: expected an animation event: )"},
        {"event argument that is not text", Scenario(R"(,
    { "do": "event", "unit": "orc", "name": "Touch", "arg": 3 })"),
         "steps[1].arg: expected the event's argument text (a string)"},
        {"event no component of the unit answers", Scenario(R"(,
    { "do": "event", "unit": "orc", "name": "JumpBefore" })"),
         R"(steps[1].name: expected an event that a component of "orc" answers (none of )", false},
        {"unknown operation", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "Explode" })"),
         R"(steps[1].op: expected an operation: "ChangSkill", "Init", "LookAtPos", "PlayAnime", )"
         R"("SetGroup" or "SetMaterialColor" ("Explode" is not one))"},
        {"too few arguments", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "PlayAnime", "args": ["skill", false] })"),
         "steps[1].args: expected 3 arguments in a list for PlayAnime(animName, isBool, On)"},
        {"arguments to an operation that takes none", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "Init", "args": [1] })"),
         "steps[1].args: expected 0 arguments in a list for Init()"},
        {"colour the game manager does not have", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "SetMaterialColor", "args": ["ColorPink", true] })"),
         R"(steps[1].args[0]: expected a colour of the game manager: "ColorNorHit", )"},
        {"point that is not three numbers", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "LookAtPos", "args": [[1, 2]] })"),
         "steps[1].args[0]: expected [x, y, z] of numbers"},
        {"side that does not exist", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "SetGroup", "args": ["neutral"] })"),
         R"(steps[1].args[0]: expected "enemy", "friendly" or "none")"},
        {"skill record with a bad field", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "ChangSkill",
      "args": [ { "coolTime": "long" }, "attack", false ] })"),
         "case.json: steps[1].args[0].coolTime: expected a number"},
        {"skill of a unit never spawned", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "ChangSkill",
      "args": [ { "unit": "ghost", "slot": "attack" }, "attack", false ] })"),
         R"(steps[1].args[0].unit: expected the name of a unit spawned by an earlier step)"},
        {"slot that does not exist", Scenario(R"(,
    { "do": "call", "unit": "orc", "op": "ChangSkill",
      "args": [ { "skillName": "斬撃" }, "kick", false ] })"),
         R"(steps[1].args[1]: expected a slot: "passive", )"},
        {"animator probe of a unit without one", Scenario(R"(,
    { "do": "probe", "unit": "orc", "animator": true })"),
         R"(steps[1].animator: expected a unit with an animator and its controller ("orc" has none))",
         false},
        {"animator probe with fields", Scenario(R"(,
    { "do": "probe", "unit": "orc", "animator": true, "fields": ["hp"] })"),
         R"(steps[1].animator: expected true, on a unit probe without "fields")"},
        {"buffs and projectiles on one probe", Scenario(R"(,
    { "do": "probe", "unit": "orc", "buffs": true, "projectiles": true })"),
         R"(steps[1].buffs: expected true, on a unit probe without "fields")"},
        {"projectiles of a manager", Scenario(R"(,
    { "do": "probe", "manager": "GameManager", "projectiles": true })"),
         R"(steps[1].projectiles: expected true, on a unit probe)"},
        {"texts probe of one unit", Scenario(R"(,
    { "do": "probe", "texts": true, "unit": "orc" })"),
         R"(steps[1]: expected exactly one of "unit", "manager", "registries", "run", "texts" and "labels")"},
        {"labels probe with a field list", Scenario(R"(,
    { "do": "probe", "labels": true, "fields": ["hp"] })"),
         R"(steps[1].fields: expected nothing beside "labels")"},
        {"language without a catalogue", Scenario(R"(,
    { "do": "language", "code": "xx" })"),
         R"(steps[1].code: expected a language with a catalogue (ja, en))", false},
        {"texts probe with a field list", Scenario(R"(,
    { "do": "probe", "texts": true, "fields": ["hp"] })"),
         R"(steps[1].fields: expected nothing beside "texts")"},
        {"texts in a scene without a text manager", R"({ "scene": "knight_test", "steps": [
    { "do": "probe", "texts": true } ] })",
         "steps[0]: expected a live TextDamageManager in the world (there is none)", false},
        {"clip calling an event nobody handles", R"({ "scene": "floor", "templates": [
    { "clip": { "name": "ScenarioBadEvent", "length": 1, "events": [[0.5, "Poke"]] } } ],
  "steps": [] })",
         R"(case.json: templates[0].clip.events[0][1]: expected the name of a registered event handler ("Poke" is unknown)"},
        {"clip event after the clip's end", R"({ "scene": "floor", "templates": [
    { "clip": { "name": "ScenarioLateEvent", "length": 1, "events": [[1.5, "Touch"]] } } ],
  "steps": [] })",
         "case.json: templates[0].clip.events[0].time: expected"},
        {"clip name content already has", R"({ "scene": "floor", "templates": [
    { "clip": { "name": "unit/attack", "length": 1 } } ], "steps": [] })",
         R"(case.json: templates[0].clip.name: expected a clip name that is not taken ("unit/attack" is already a clip))"},
        {"clip entry with another key", R"({ "scene": "floor", "templates": [
    { "clip": { "name": "ScenarioOddClip", "length": 1 }, "speed": 2 } ], "steps": [] })",
         R"(case.json: templates[0].speed: expected one of the keys of a clip entry: "clip")"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = RunText(c.text);
        EXPECT_EQ(r.code, game::kScenarioBad);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        if (c.checkedFirst) {
            EXPECT_EQ(r.out, "") << r.out;
        }
    }
}

// ChangSkill given another unit's slot hands on that unit's record with its kit's action, as
// the party manager installs a companion's skill: the receiver's touch fires the dark mage's
// flame, owned by the receiver, while the mage itself has fired nothing.
TEST(ScenarioSteps, ChangSkillFromAnotherUnitCarriesItsKitsAction) {
    // The order of the steps matters. The first probe reads the receiver's own skill, the call
    // replaces it, and the second probe reads the new one. The skill is then started with "spelld"
    // before the Touch event is sent, and the last two probes list what each unit has fired.
    Result r = RunText(R"({ "scene": "floor", "steps": [
    { "do": "spawn", "name": "mage", "template": "DarkMage", "side": "friendly", "position": [3, 0, 0] },
    { "do": "spawn", "name": "u", "template": "TestUnit", "side": "friendly" },
    { "do": "probe", "unit": "u", "fields": ["skills.skill.spellDistance"] },
    { "do": "call", "unit": "u", "op": "ChangSkill",
      "args": [ { "unit": "mage", "slot": "skill" }, "skill", false ] },
    { "do": "probe", "unit": "u", "fields": ["skills.skill.spellDistance"] },
    { "do": "spelld", "unit": "u", "slot": "skill" },
    { "do": "event", "unit": "u", "name": "Touch", "arg": "middle" },
    { "do": "probe", "unit": "u", "projectiles": true },
    { "do": "probe", "unit": "mage", "projectiles": true } ] })");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<platform::Json> lines;
    for (size_t a = 0, b; (b = r.out.find('\n', a)) != std::string::npos; a = b + 1)
        lines.push_back(platform::Json::parse(r.out.substr(a, b - a)));
    // One line for each of the four probes; the spawn, call, spelld and event steps print nothing.
    // The indexes below depend on this.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The value before the call has to differ from the mage's 7, or finding 7 afterwards would not
    // prove that the record was handed over.
    EXPECT_NE(lines[0]["values"]["skills.skill.spellDistance"], 7.0) << r.out;
    EXPECT_EQ(lines[1]["values"]["skills.skill.spellDistance"], 7.0) << r.out;
    const platform::Json& fired = lines[2]["values"]["projectiles"];
    ASSERT_EQ(fired.size(), 1u) << r.out;
    EXPECT_EQ(fired[0]["name"], "DarkFlame");
    // Compared with an empty array, so the probe must print the list even when there is nothing in
    // it.
    EXPECT_EQ(lines[3]["values"]["projectiles"], platform::Json::array()) << r.out;
}

// The event step hands its text to the unit's own Touch handler, so the fields read as from a
// clip: power scales the cost, a fourth field keeps the skill running, a fifth names the slot
// whose skill the touch runs (and whose cost it spends).
TEST(ScenarioSteps, AnEventsArgumentTextIsReadAsAClipsWouldBe) {
    struct Case {
        const char* arg;
        int mpAfter;  // from 100; the attack costs 10, the ultimate 7
        bool stillSkilling;
    };
    // A missing power counts as 1, so "middle" costs 10 and leaves 90. Power 2 costs 20 and leaves
    // 80, 1.5 costs 15 and leaves 85, and 0.5 costs 5 and leaves 95. The fourth field may hold any
    // text, as "more" and "x" both keep the skill running, but left empty, as in the ultimate
    // case, it does not. In that case 10.5 is cut to 10, which leaves 90.
    const Case cases[] = {
        {"middle", 90, false},
        {"left,,2,more", 80, true},
        {"right,30,1.5", 85, false},
        {"left,30,1.5,,ultimate", 90, false},  // 1.5 x 7 = 10.5, truncated
        {"middle,,0.5,x", 95, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        // The template starts with 100 mp and restores none, so the probe shows the cost alone.
        // Each case defines "ScenarioCoster" again, which works because a run's templates are gone
        // when it ends. The case's text is spliced into the event step unescaped, so it must not
        // contain quotes or backslashes.
        Result r = RunText(std::string(R"({ "scene": "floor", "templates": [
    { "name": "ScenarioCoster", "base": "TestUnit", "components": [ { "type": "UnitBace",
        "mpIn": 100, "restoreMpIn": 0, "skills": {
          "attack": { "skillName": "斬撃", "spell": "click", "skillAni": "attack", "cost": 10 },
          "ultimate": { "skillName": "斬撃", "spell": "click", "skillAni": "ultimate", "cost": 7 } } } ] } ],
  "steps": [
    { "do": "spawn", "name": "u", "template": "ScenarioCoster", "side": "friendly" },
    { "do": "spelld", "unit": "u", "slot": "attack" },
    { "do": "event", "unit": "u", "name": "Touch", "arg": ")") +
                           c.arg + R"(" },
    { "do": "probe", "unit": "u", "fields": ["mp", "isSkilling"] } ] })");
        ASSERT_EQ(r.code, 0) << r.err;
        // The scenario has a single probe, so the whole output is one JSON value and needs no
        // splitting.
        const platform::Json v = platform::Json::parse(r.out)["values"];
        EXPECT_EQ(v["mp"], c.mpAfter) << r.out;
        EXPECT_EQ(v["isSkilling"], c.stillSkilling) << r.out;
    }
}

// Every complete example in docs/scenarios.md (a file of tests/scenarios/ shown with its
// output) shows that file as it is and the output its .expected holds, which the file test
// above compares with a run; so no example in the documentation can drift from the runner.
TEST(ScenarioFiles, TheDocumentationShowsEachExampleFileAndItsOutput) {
    const fs::path doc = fs::path(RIFTROOMS_TEST_DATA_DIR) / ".." / ".." / "docs" / "scenarios.md";
    const std::string text = ReadFile(doc);
    // ReadFile gives an empty string for a missing file, so this is also the check that the
    // document exists.
    ASSERT_FALSE(text.empty()) << doc;
    // A fenced block opening at or after `from`: its first line's tag and its body.
    auto block = [&](size_t from, std::string& tag, std::string& body) -> size_t {
        // Finds the next fence and, if there is none, returns npos with tag and body unchanged.
        size_t open = text.find("```", from);
        if (open == std::string::npos) return open;
        size_t eol = text.find('\n', open);
        // Only a fence at the start of a line closes the block, so backticks inside a line of the
        // body do not end it early.
        size_t close = text.find("\n```", eol);
        tag = text.substr(open + 3, eol - open - 3);
        // The length takes in the newline before the closing fence, so the body ends in a newline
        // as the .expected file does. With eol at 10 and that newline at 15, it takes the 5
        // characters 11 to 15.
        body = text.substr(eol + 1, close - eol);
        return close + 4;
    };
    // The fixed start of the line that introduces an output block in the document. The scenario's
    // name follows directly and runs up to ".json".
    const std::string outputMark = "Output (`riftrooms --scenario tests/scenarios/";
    int examples = 0;
    // Each find begins one character past the last match, so the loop moves on through the
    // document and ends when no mark is left.
    for (size_t at = text.find(outputMark); at != std::string::npos;
         at = text.find(outputMark, at + 1)) {
        const size_t nameStart = at + outputMark.size();
        const std::string name = text.substr(nameStart, text.find(".json", nameStart) - nameStart);
        SCOPED_TRACE(name);
        // The file's own block is the last json block before the output line.
        const size_t fileBlock = text.rfind("```json\n{", at);
        ASSERT_NE(fileBlock, std::string::npos);
        std::string tag, shown, output;
        block(fileBlock, tag, shown);
        // The first fence after the mark opens the output block; the mark itself holds only a
        // single backtick, which the search for three passes over.
        block(at, tag, output);
        const fs::path file = kScenarioDir / (name + ".json");
        ASSERT_TRUE(fs::exists(file)) << file;
        // Compared as parsed JSON, so the document may lay the file out differently. The output
        // below is compared as text, byte for byte.
        EXPECT_EQ(platform::Json::parse(shown), platform::Json::parse(ReadFile(file)))
            << "the documentation shows " << name << ".json as it is";
        EXPECT_EQ(output, ReadFile(fs::path(file).replace_extension(".expected")));
        ++examples;
    }
    // If the wording of the output line changed, the loop would find no example and check nothing;
    // this lower bound makes that a failure.
    EXPECT_GE(examples, 2);
}

}  // namespace

// The "stick" and "button" steps are touches, as a finger's are: they restart the idle
// clock, so the auto modes take over 30 s after the last of them, not 30 s after the start.
TEST(ScenarioSteps, StickAndButtonStepsCountAsTouchesForTheIdleTakeover) {
    for (const char* touch : {R"({ "at": 25, "do": "stick", "direction": [1, 0], "seconds": 0.5 })",
                              R"({ "at": 25, "do": "button", "slot": 1, "action": "click" })"}) {
        SCOPED_TRACE(touch);
        const std::string text = std::string(R"({ "scene": "floor", "steps": [
            { "do": "spawn", "name": "knight", "template": "RookieNight", "hero": true, "position": [0, 0, 0] },
            { "do": "set", "manager": "PlayerManager", "fields": { "allAuto": false, "battleAuto": false } },
            )") + touch + R"(,
            { "at": 45, "do": "probe", "manager": "PlayerManager", "fields": ["allAuto", "battleAuto"], "label": "touched 20 s ago" },
            { "at": 60, "do": "probe", "manager": "PlayerManager", "fields": ["allAuto", "battleAuto"], "label": "idle for 35 s" } ] })";
        Result r = RunText(text);
        ASSERT_EQ(r.code, 0) << r.err;
        const size_t second = r.out.find("idle for 35 s");
        ASSERT_NE(second, std::string::npos) << r.out;
        const std::string before = r.out.substr(0, second), after = r.out.substr(second);
        EXPECT_NE(before.find(R"("allAuto":false,"battleAuto":false)"), std::string::npos) << r.out;
        EXPECT_NE(after.find(R"("allAuto":true,"battleAuto":true)"), std::string::npos) << r.out;
    }
}
