/*
 * Starts the barnlark program as a child process, with its output, trace and input script in
 * temporary files, and turns what it wrote into strings that tests can search. The Run functions
 * only choose the flags and the environment; they all end in Spawn, which blocks until the child
 * is gone, reads the files and removes them. RunProgram passes on this process's environment as it
 * is, the others go through SpawnInEnvironment. The functions after Spawn work on the finished
 * text alone: EventOf and TimeOf take a trace line apart, and the trace checks build on them.
 */
#include "Program.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace barnlark::test {

namespace {

// Only makes up a name and creates nothing. The process id keeps test programs that run side by
// side apart, the counter keeps calls within one process apart: process 4242 gets
// barnlark-4242-0-out, then barnlark-4242-1-err.
std::string TempPath(const std::string& what) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path();
    return (dir / ("barnlark-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + what))
        .string();
}

// A file that does not exist reads as an empty string, which lets a caller poll for a trace the
// child has not created yet.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

namespace {

// `meanwhile`, when given, is called with the program's process and trace file once it runs.
using Meanwhile = std::function<void(pid_t, const std::string&)>;
// Declared ahead because the Run functions come before the definition. The default for `meanwhile`
// stands here and must not be repeated there.
ProgramRun Spawn(std::vector<std::string> args, const std::string& inputScript, bool withTrace, bool headless,
                 char** env, const Meanwhile& meanwhile = nullptr);

} // namespace

ProgramRun RunProgram(std::vector<std::string> args, const std::string& inputScript, bool withTrace) {
    return Spawn(std::move(args), inputScript, withTrace, true, environ);
}

namespace {

// This process's environment less every SDL_ variable and the names in `dropped`, with `added`.
ProgramRun SpawnInEnvironment(std::vector<std::string> args, const std::string& inputScript, bool headless,
                              std::vector<std::string> added, const std::vector<std::string>& dropped,
                              bool withTrace = false, const Meanwhile& meanwhile = nullptr) {
    std::vector<std::string> vars = std::move(added);
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        const std::string name = var.substr(0, var.find('='));
        // Only inherited variables are filtered; those in `added` are already in the list. A name
        // may therefore be both dropped and added, which replaces its value without leaving a
        // duplicate.
        if (name.rfind("SDL_", 0) != 0 && std::find(dropped.begin(), dropped.end(), name) == dropped.end())
            vars.push_back(var);
    }
    // These pointers lead into the strings of `vars`, so they are taken only once that list has
    // stopped growing. It stays alive long enough because Spawn waits for the child before it
    // returns.
    std::vector<char*> env;
    for (auto& v : vars)
        env.push_back(v.data());
    env.push_back(nullptr);
    return Spawn(std::move(args), inputScript, withTrace, headless, env.data(), meanwhile);
}

} // namespace

ProgramRun RunWindowProgram(std::vector<std::string> args, const std::string& inputScript) {
    // The window's picture on plain memory, without a GL driver (Mesa's leaks at exit).
    return SpawnInEnvironment(
        std::move(args), inputScript, false,
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_FRAMEBUFFER_ACCELERATION=0"}, {});
}

ProgramRun RunWindowProgramUntilSignal(std::vector<std::string> args, const std::string& inputScript, int signal,
                                       const std::string& waitFor) {
    auto sendWhenSeen = [&](pid_t pid, const std::string& tracePath) {
        // 400 tries with a pause of 50 ms make the 20 s limit. The signal goes out whether the
        // text was seen or not; an empty `waitFor` matches at once.
        for (int tries = 0; tries < 400; ++tries) {
            if (ReadAll(tracePath).find(waitFor) != std::string::npos) break;
            ::usleep(50 * 1000);
        }
        ::kill(pid, signal);
    };
    // The trace must be switched on here, since sendWhenSeen watches the trace file.
    return SpawnInEnvironment(
        std::move(args), inputScript, false,
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_FRAMEBUFFER_ACCELERATION=0"}, {}, true,
        sendWhenSeen);
}

ProgramRun RunWithoutDisplay(std::vector<std::string> args, bool headless, const std::string& runtimeFolder) {
    return SpawnInEnvironment(std::move(args), "", headless,
                              {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + runtimeFolder},
                              {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"});
}

namespace {

ProgramRun Spawn(std::vector<std::string> args, const std::string& inputScript, bool withTrace, bool headless,
                 char** env, const Meanwhile& meanwhile) {
    ProgramRun run;
    const std::string outPath = TempPath("out"), errPath = TempPath("err"), tracePath = TempPath("trace"),
                      inputPath = TempPath("input");
    // The program's path becomes argv[0] and --headless comes before the caller's arguments, while
    // the trace and input options go after them.
    args.insert(args.begin(), BARNLARK_PROGRAM);
    if (headless) args.insert(args.begin() + 1, "--headless");
    if (withTrace) args.insert(args.end(), {"--trace", tracePath});
    if (!inputScript.empty()) {
        // The unnamed stream closes with this statement, so the whole script is on disk before the
        // child starts.
        std::ofstream(inputPath) << inputScript;
        args.insert(args.end(), {"--input", inputPath});
    }
    // Taken after the last insert into `args`, because a later one could move the strings and
    // leave these pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Output goes to files and not to pipes, so a child that writes a lot cannot block while this
    // process sits in waitpid.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a usable path. If the start fails,
    // exitCode keeps its -1.
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env) == 0) {
        if (meanwhile) meanwhile(pid, tracePath);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gets 128 plus the signal's number, as in a shell: SIGTERM, 15,
        // gives 143.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    if (withTrace) {
        std::istringstream lines(ReadAll(tracePath));
        for (std::string line; std::getline(lines, line);)
            run.trace.push_back(line);
    }
    // The result is ignored, as some of these files may never have been created.
    for (auto* p : {&outPath, &errPath, &tracePath, &inputPath})
        std::remove(p->c_str());
    return run;
}

} // namespace

// "t=1.250 frame=75 scene World" gives "scene World": all that follows the second space. With
// fewer than two spaces the result is empty; the test for npos keeps first + 1 from wrapping round
// to 0.
std::string EventOf(const std::string& line) {
    auto first = line.find(' ');
    auto second = first == std::string::npos ? first : line.find(' ', first + 1);
    return second == std::string::npos ? "" : line.substr(second + 1);
}

// stod stops at the space after the number, so the rest of the line does no harm. A line without
// "t=" gives -1.
double TimeOf(const std::string& line) {
    return line.rfind("t=", 0) == 0 ? std::stod(line.substr(2)) : -1;
}

std::string MusicDownUnderEveryWord(const std::vector<std::string>& trace,
                                    const std::vector<std::string>& sceneWords, std::size_t& words,
                                    double shortestWord) {
    std::string problems;
    auto say = [&](const std::string& line, const std::string& what) {
        problems += what + ": " + line + "\n";
    };
    bool ducked = false;
    // With -1 a restore before any word passes the time check: at 0.2 s the distance counts as 1.2
    // s, above the default 0.45.
    double lastWord = -1;
    words = 0;
    for (const std::string& line : trace) {
        const std::string e = EventOf(line);
        if (e.rfind("music-duck ", 0) == 0) {
            const double v = std::stod(e.substr(11));
            // 11 is the length of "music-duck ". Any value above 0.5 counts as a restore, so 0.7
            // ends the ducking and is also reported as other than 1.
            if (v <= 0.5) {
                if (ducked) say(line, "ducked twice without a restore");
                ducked = true;
            } else {
                if (v != 1) say(line, "restored to other than 1");
                if (!ducked) say(line, "restored without a ducking");
                // Measured from the word's start: after a word at 3.0 s, a restore at 3.3 s is
                // reported by default and one at 3.5 s is not.
                if (TimeOf(line) - lastWord < shortestWord) say(line, "restored before the word could end");
                ducked = false;
            }
            continue;
        }
        bool word = e.rfind("play color ", 0) == 0;
        for (const std::string& name : sceneWords)
            word = word || e.rfind("play scene " + name + " ", 0) == 0;
        if (!word) continue;
        // Counted before the check, so callers can tell a trace that kept the rule from one
        // without words, which may also return "".
        ++words;
        lastWord = TimeOf(line);
        if (!ducked) say(line, "a word over the full music");
    }
    if (ducked) problems += "the music is still down at the end\n";
    return problems;
}

std::vector<std::string> Events(const std::vector<std::string>& trace, const std::string& prefix) {
    std::vector<std::string> events;
    for (auto& line : trace) {
        std::string e = EventOf(line);
        // An empty prefix matches every line, even one whose event is empty; with any other prefix
        // the indices no longer match those of the trace.
        if (e.rfind(prefix, 0) == 0) events.push_back(e);
    }
    return events;
}

// `from` must not exceed events.size(). In {a, b, a}, looking for a from 1 gives 2, so passing the
// last hit plus one finds the next.
std::size_t IndexOf(const std::vector<std::string>& events, const std::string& event, std::size_t from) {
    return static_cast<std::size_t>(std::find(events.begin() + static_cast<long>(from), events.end(), event) -
                                    events.begin());
}

std::string LastPlayOrStop(const std::vector<std::string>& events, std::size_t end, const std::string& name) {
    std::string last;
    // The second bound allows an `end` beyond the list, which then means the whole of it.
    for (std::size_t i = 0; i < end && i < events.size(); ++i)
        if (events[i] == "play scene " + name + " -" || events[i] == "stop scene " + name) last = events[i];
    return last;
}

std::vector<DumpedObject> ParseDump(const std::string& out) {
    std::vector<DumpedObject> objects;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Lines that are not JSON objects with a path are skipped, so other output may stand
        // between the objects.
        if (!j.is_object() || !j.contains("path")) continue;
        DumpedObject o;
        o.path = j.value("path", "");
        o.tag = j.value("tag", "");
        o.active = j.value("active", false);
        // Without a position of three values the object keeps 0, 0, 0 and looks like one at the
        // origin.
        if (j.contains("position") && j["position"].size() == 3) {
            o.x = j["position"][0];
            o.y = j["position"][1];
            o.z = j["position"][2];
        }
        o.json = line;
        objects.push_back(std::move(o));
    }
    return objects;
}

} // namespace barnlark::test
