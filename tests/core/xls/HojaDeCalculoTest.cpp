// Detection and launch of the spreadsheet application, with stand-in programs on a PATH of
// our own that record the arguments they were started with.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell/HojaDeCalculo.h"
#include "support/Fakes.h"

namespace torv::test {
namespace {

// Sets PATH for one test and restores it afterwards.
class PathOverride {
public:
    explicit PathOverride(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() { ::setenv("PATH", old_.c_str(), 1); }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

private:
    std::string old_;
};

void WriteScript(const std::filesystem::path& p, const std::string& body) {
    WriteFile(p, "#!/bin/sh\n" + body);
    ::chmod(p.c_str(), 0755);
}

// A program that writes its arguments, one per line, to `log` (complete files only).
void WriteRecorder(const std::filesystem::path& p, const std::filesystem::path& log) {
    WriteScript(p, "printf '%s\\n' \"$@\" > " + ShellQuote(log.string() + ".part") + "\n/bin/mv " +
                       ShellQuote(log.string() + ".part") + " " + ShellQuote(log.string()) + "\n");
}

// Waits for the detached program to write its record; it runs on its own.
std::string WaitForFile(const std::filesystem::path& p) {
    for (int i = 0; i < 600 && !std::filesystem::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(p) ? ReadFile(p) : std::string("(never started)");
}

struct Case {
    const char* name;
    std::vector<std::string> programs;  // recorders placed on PATH
    const char* xdg_answer;             // what the stand-in xdg-mime prints, or null: absent
    const char* recorder;               // the program expected to open the workbook
    const char* leading_args;           // its arguments before the path
};

TEST(HojaDeCalculo, FindsTheApplicationAndOpensTheWorkbookByArgument) {
    const Case cases[] = {
        {"soffice", {"soffice", "localc", "xdg-open"}, "calc.desktop\n", "soffice", "--calc\n"},
        {"localc", {"localc", "xdg-open"}, nullptr, "localc", ""},
        {"desktop default", {"xdg-open"}, "libreoffice-calc.desktop\n", "xdg-open", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir bin;
        TempDir files;
        for (const std::string& p : c.programs) WriteRecorder(bin / p, files / (p + ".log"));
        if (c.xdg_answer)
            WriteScript(bin / "xdg-mime", "printf '%s' " + ShellQuote(c.xdg_answer) + "\n");
        PathOverride path(bin.path().string());

        EXPECT_TRUE(HojaDeCalculoDisponible());
        // Blanks, quotes and a semicolon must reach the program as one argument.
        const std::filesystem::path workbook = files / "P40101 'a'; b ñ.XLS";
        WriteFile(workbook, "x");
        ASSERT_TRUE(AbrirPlanilla(workbook));
        EXPECT_EQ(WaitForFile(files / (std::string(c.recorder) + ".log")),
                  std::string(c.leading_args) + workbook.string() + "\n");
        for (const std::string& p : c.programs) {
            if (p != c.recorder) {
                EXPECT_FALSE(std::filesystem::exists(files / (p + ".log"))) << p;
            }
        }
    }
}

TEST(HojaDeCalculo, NothingToOpenWith) {
    TempDir bin;
    TempDir files;
    // xdg-mime knows no default application for .xls files.
    WriteScript(bin / "xdg-mime", "exit 0\n");
    WriteRecorder(bin / "xdg-open", files / "xdg-open.log");
    {
        PathOverride path(bin.path().string());
        EXPECT_FALSE(HojaDeCalculoDisponible());
        EXPECT_FALSE(AbrirPlanilla(files / "P.XLS"));
    }
    {
        PathOverride path((bin / "empty").string());
        EXPECT_FALSE(HojaDeCalculoDisponible());
    }
    EXPECT_FALSE(std::filesystem::exists(files / "xdg-open.log"));
}

TEST(HojaDeCalculo, ReportsAnApplicationThatCannotStart) {
    TempDir bin;
    // Present and executable, but its interpreter does not exist: the exec fails.
    WriteFile(bin / "soffice", "#!/nonexistent/interpreter\n");
    ::chmod((bin / "soffice").c_str(), 0755);
    PathOverride path(bin.path().string());
    EXPECT_TRUE(HojaDeCalculoDisponible());
    EXPECT_FALSE(AbrirPlanilla(bin / "P.XLS"));
}

}  // namespace
}  // namespace torv::test
