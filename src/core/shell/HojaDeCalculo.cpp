/*
 * Finds a spreadsheet program and starts it on a workbook without waiting for it. EnPath searches
 * PATH for an executable. Lanzador tries soffice (with --calc), then localc, then xdg-open;
 * xdg-open is used only when xdg-mime, run through Salida, reports a default application for
 * application/vnd.ms-excel. Lanzar starts the chosen command through a double fork and reports
 * only whether it could be executed. Both Salida and Lanzar run the programs EnPath found with
 * execv, never through a shell.
 */
#include "shell/HojaDeCalculo.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv {
namespace {

// The first executable called `name` in the folders of PATH.
std::optional<std::filesystem::path> EnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view rest(path);
    while (true) {
        // An empty PATH element, as in "a::b" or a leading or trailing ':', stands for the current
        // folder.
        const std::size_t sep = rest.find(':');
        const std::string_view dir = rest.substr(0, sep);
        const std::filesystem::path candidate =
            std::filesystem::path(dir.empty() ? "." : std::string(dir)) / std::string(name);
        std::error_code ec;
        // The candidate must be a regular file that the process may execute. Folders and
        // non-executable files are passed over and the search goes on.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (sep == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(sep + 1);
    }
}

// Runs `argv` and returns its standard output, or nullopt when it cannot run or fails.
std::optional<std::string> Salida(const std::vector<std::string>& argv) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return std::nullopt;
    // The argument array is built before fork, so the child only has to make system calls before
    // execv.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        const int nulo = ::open("/dev/null", O_WRONLY);
        if (nulo >= 0) ::dup2(nulo, STDERR_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    // Reads until end of file, which comes once every write end is closed. A read interrupted by a
    // signal is retried instead of ending the output.
    while ((n = ::read(tubo[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out.append(buf, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by a signal, or one exiting nonzero, gives nullopt even if it printed
    // something.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// The desktop's default application for .xls files, when it names one.
bool HayAplicacionPredeterminada() {
    const auto xdg_mime = EnPath("xdg-mime");
    if (!xdg_mime) return false;
    const auto respuesta =
        Salida({xdg_mime->string(), "query", "default", "application/vnd.ms-excel"});
    // An answer made only of blanks and newlines counts as no default application.
    return respuesta && respuesta->find_first_not_of(" \t\r\n") != std::string::npos;
}

// The program and leading arguments that open a workbook.
std::optional<std::vector<std::string>> Lanzador() {
    // soffice is preferred to localc, and with soffice Calc is asked for explicitly with --calc.
    // xdg-open is used only when both are missing and a default application exists.
    for (const char* nombre : {"soffice", "localc"})
        if (const auto p = EnPath(nombre)) {
            if (std::string_view(nombre) == "soffice")
                return std::vector<std::string>{p->string(), "--calc"};
            return std::vector<std::string>{p->string()};
        }
    if (HayAplicacionPredeterminada())
        if (const auto xdg_open = EnPath("xdg-open"))
            return std::vector<std::string>{xdg_open->string()};
    return std::nullopt;
}

// Starts `argv` detached (the intermediate child exits at once, so no zombie is left) and
// reports whether the program could be executed.
bool Lanzar(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return false;
    }
    if (pid == 0) {
        ::setsid();
        const pid_t nieto = ::fork();
        if (nieto < 0) {
            const int e = errno;
            (void)!::write(tubo[1], &e, sizeof e);
            ::_exit(1);
        }
        // The intermediate child exits at once, so the waitpid below returns as soon as the
        // grandchild has been created.
        if (nieto > 0) ::_exit(0);
        const int nulo = ::open("/dev/null", O_RDWR);
        if (nulo >= 0) {
            ::dup2(nulo, STDIN_FILENO);
            ::dup2(nulo, STDOUT_FILENO);
            ::dup2(nulo, STDERR_FILENO);
        }
        ::execv(args[0], args.data());
        // This is reached only when execv failed. Writing errno makes the parent's read return
        // data instead of end of file.
        const int e = errno;
        (void)!::write(tubo[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(tubo[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; an exec failure writes its errno first.
    int e = 0;
    ssize_t n;
    // The read blocks until the grandchild either execs, which closes its copy of the write end
    // and gives 0, or writes an errno. The intermediate child's copy is already closed because it
    // exited. n equal to sizeof e means failure.
    while ((n = ::read(tubo[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    ::close(tubo[0]);
    return n == 0;
}

}  // namespace

bool HojaDeCalculoDisponible() {
    return EnPath("soffice") || EnPath("localc") || HayAplicacionPredeterminada();
}

bool AbrirPlanilla(const std::filesystem::path& planilla) {
    auto argv = Lanzador();
    if (!argv) return false;
    std::error_code ec;
    const std::filesystem::path absoluta = std::filesystem::absolute(planilla, ec);
    // When absolute() fails, the path is passed as given.
    argv->push_back(ec ? planilla.string() : absoluta.string());
    return Lanzar(*argv);
}

}  // namespace torv
