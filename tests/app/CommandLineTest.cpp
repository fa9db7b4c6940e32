// What a Linux user expects of the command line: --version and --help answer and exit at once.
#include "Options.h"
#include "Program.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace barnlark::app {
namespace {

using test::RunProgram;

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
    EXPECT_NE(run.out.find("\n  --help "), std::string::npos) << run.out;
}

} // namespace
} // namespace barnlark::app
