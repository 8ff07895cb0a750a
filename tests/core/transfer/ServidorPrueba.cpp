/*
 * Starts a helper server as a python child process whose standard output is a pipe, and takes the
 * port it prints on its first line. Detener sends SIGTERM and reaps the child, and the destructor
 * calls it. PuertoLibre asks the kernel for an unused loopback port.
 */
#include "ServidorPrueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace torv::test {

ServidorPrueba::ServidorPrueba(const std::string& script,
                               const std::vector<std::string>& argumentos) {
    const std::string ruta = std::string(TORV_SOURCE_DIR) + "/tests/core/transfer/" + script;
    // "-u" turns off python's output buffering, so the port line reaches the pipe as soon as it is
    // printed.
    std::vector<std::string> args = {TORV_PYTHON, "-u", ruta};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int tubo[2];
    if (pipe(tubo) != 0)
        throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork");
    // In the child, stdout becomes the pipe's write end. execv does not search PATH, so
    // TORV_PYTHON must be a path. If exec fails, _exit(127) ends the child without running the
    // parent's cleanup.
    if (pid_ == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes its write end, so the read returns end-of-file if the child dies without
    // printing a line.
    close(tubo[1]);
    std::string linea;
    char c = 0;
    // Reading one byte at a time stops exactly at the first newline.
    while (read(tubo[0], &c, 1) == 1 && c != '\n')
        linea += c;
    close(tubo[0]);
    try {
        puerto_ = std::stoi(linea);
    } catch (const std::exception&) {
        // A throwing constructor never runs the destructor, so the child is stopped here before
        // the exception leaves.
        Detener();
        throw std::runtime_error("el servidor de prueba no informo su puerto: " + linea);
    }
}

ServidorPrueba::~ServidorPrueba() {
    Detener();
}

void ServidorPrueba::Detener() {
    // pid_ is -1 once stopped, so calling Detener again from the destructor does nothing.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int estado = 0;
    waitpid(pid_, &estado, 0);
    pid_ = -1;
}

int PuertoLibre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname reads back which one it chose.
    dir.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    socklen_t largo = sizeof dir;
    getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo);
    close(s);
    return ntohs(dir.sin_port);
}

}  // namespace torv::test
