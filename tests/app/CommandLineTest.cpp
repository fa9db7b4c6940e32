// What a Linux user expects of the command line: --version and --help answer and exit at once, and
// the options that --help lists are the ones the manual page and the README describe.
#include "Options.h"
#include "Program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace barnlark::app {
namespace {

using test::RunProgram;

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(BARNLARK_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option("(^|[^a-z-])(--?[a-z][a-z-]*)");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert((*it)[2]);
    return found;
}

// The options of the manual page's OPTIONS section, with roff's escapes and font changes taken out.
std::set<std::string> ManualPageOptions(std::string page) {
    page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const auto start = page.find("\n.SH OPTIONS\n");
    if (start == std::string::npos) return {};
    const auto end = page.find("\n.SH ", start + 1);
    return OptionsIn(page.substr(start, end - start));
}

// The first cells of the README's table of options.
std::set<std::string> ReadmeOptions(const std::string& readme) {
    std::set<std::string> found;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("| `-", 0) == 0) found.merge(OptionsIn(line.substr(0, line.find('|', 1))));
    return found;
}

// With --frames 1 a program that ignored the option would play a frame and print nothing.
TEST(CommandLine, VersionPrintsTheProjectsVersionAndExits) {
    auto run = RunProgram({"--version", "--frames", "1"}, "", /*withTrace=*/false);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "barnlark " BARNLARK_VERSION "\n");
    EXPECT_TRUE(std::regex_match(run.out, std::regex("barnlark [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, HelpNamesVersionAndHelp) {
    auto run = RunProgram({"--help", "--frames", "1"}, "", /*withTrace=*/false);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, UsageText());
    EXPECT_NE(run.out.find("\n  --version "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  --help, -h "), std::string::npos) << run.out;
}

TEST(CommandLine, ManualPageAndReadmeDescribeEveryOptionOfTheHelpAndNoOther) {
    const std::set<std::string> help = OptionsIn(UsageText());
    ASSERT_GT(help.size(), 20u);
    for (const std::string& option : help) {
        Options o;
        const auto error = ParseOptions({option}, o);
        EXPECT_TRUE(!error || error->rfind("unknown option", 0) != 0) << option << ": " << *error;
    }
    const std::string page = ReadSource("packaging/linux/barnlark.6.in");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(ManualPageOptions(page), help);
    EXPECT_EQ(ReadmeOptions(ReadSource("README.md")), help);
}

} // namespace
} // namespace barnlark::app
