// vantor-calendar from the outside: the pages of a day in text, and clear refusals.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// The tool path comes from the VANTOR_CALENDAR_TOOL macro, so the build must define it; every
// command line starts with it.
const std::string kTool = VANTOR_CALENDAR_TOOL;

// One run's result: the exit code, or -1 when the pipe could not be opened or the child did not
// exit normally, plus everything read from the pipe.
struct TRun {
    int status = -1;
    std::string out;
};

// Runs the tool with `args`; stderr is folded into the output when `withErrors`.
TRun run(const std::string& args, bool withErrors = false) {
    TRun r;
    // The redirect is parsed by the shell that popen starts; without withErrors stderr is dropped,
    // so only stdout is compared.
    const std::string command = kTool + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A child ended by a signal gives -1 rather than a code, so it can match neither 0 nor 2.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CalendarTool, PrintsEveryPageOfADay) {
    const TRun english = run("--date 2022-05-09");
    ASSERT_EQ(english.status, 0);
    // The whole output must match exactly: one tab-separated line per page, numbered from 1, each
    // with its base and page codes.
    EXPECT_EQ(english.out, "1\tR_BASE,R_02\tTaurus\t9 May\n"
                           "2\tR_BASE,R_VOSTIGR\tYear Of The Tiger\n"
                           "3\tR_BASE,R_RUSORDN\tVictory Day (77-th anniversary, Russian "
                           "Festival)\n");
    // Language 1 gives Russian texts while the page numbers and codes stay the same as in the
    // default run.
    const TRun russian = run("--language 1 --date 2022-05-09");
    ASSERT_EQ(russian.status, 0);
    EXPECT_EQ(russian.out, "1\tR_BASE,R_02\tТелец\t9 Мая\n"
                           "2\tR_BASE,R_VOSTIGR\tГод Тигра\n"
                           "3\tR_BASE,R_RUSORDN\tДень Победы (77-я годовщина, Российский "
                           "праздник)\n");
}

TEST(CalendarTool, NewYearAndEaster) {
    const TRun newYear = run("--date 2025-01-01");
    ASSERT_EQ(newYear.status, 0);
    EXPECT_NE(newYear.out.find("2\tR_BASE,R_VOSSNAK\tYear Of The Snake\n"), std::string::npos);
    EXPECT_NE(newYear.out.find("3\tR_BASE,R_NEWYEAR\tNew Year\n"), std::string::npos);
    const TRun easter = run("--date 2025-04-20 --language 0");
    ASSERT_EQ(easter.status, 0);
    EXPECT_NE(easter.out.find("3\tR_BASE,R_PASHA00\tOrthodox Easter (The Orthodox holiday)\n"),
              std::string::npos)
        << easter.out;
    EXPECT_NE(easter.out.find("4\tR_BASE,R_PASHA00\tEaster (Catholic feast)\n"), std::string::npos)
        << easter.out;
}

TEST(CalendarTool, BadArgumentsAreRefusedWithExitCodeTwo) {
    for (const char* args :
         {"", "--date", "--date 2023-02-29", "--date 12.05.2022", "--date 2022-05-09 --language 10",
          "--date 2022-05-09 --language x", "--date 2022-05-09 --colour red"}) {
        const TRun r = run(args, true);
        EXPECT_EQ(r.status, 2) << args;
        // stderr is folded in for these runs, so the tool's prefix and its usage text can be found
        // in the output.
        EXPECT_NE(r.out.find("vantor-calendar: "), std::string::npos) << args;
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << args;
    }
}

} // namespace
