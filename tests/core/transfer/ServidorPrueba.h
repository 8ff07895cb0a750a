#pragma once
// Helper servers for the transfer tests (header-only, shared with the CLI tests): a python
// script of this folder started on 127.0.0.1 that prints its port on its first output line;
// stopped (SIGTERM, then waited for) with the object.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace torv::test {

class ServidorPrueba {
public:
    // Starts TORV_PYTHON with `script` and its arguments; throws when it reports no port.
    ServidorPrueba(const std::string& script, const std::vector<std::string>& argumentos) {
        std::vector<std::string> args = {
            TORV_PYTHON, "-u", std::string(TORV_SOURCE_DIR) + "/tests/core/transfer/" + script};
        args.insert(args.end(), argumentos.begin(), argumentos.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int tubo[2];
        if (pipe(tubo) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            dup2(tubo[1], STDOUT_FILENO);
            close(tubo[0]);
            close(tubo[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(tubo[1]);
        std::string linea;
        char c = 0;
        while (read(tubo[0], &c, 1) == 1 && c != '\n') linea += c;
        close(tubo[0]);
        if (linea.empty() || linea.find_first_not_of("0123456789") != std::string::npos) {
            Detener();
            throw std::runtime_error("el servidor de prueba no informo su puerto: " + linea);
        }
        puerto_ = std::stoi(linea);
    }
    ~ServidorPrueba() { Detener(); }
    ServidorPrueba(const ServidorPrueba&) = delete;
    ServidorPrueba& operator=(const ServidorPrueba&) = delete;

    int puerto() const { return puerto_; }

    // Stops the server now.
    void Detener() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int estado = 0;
        waitpid(pid_, &estado, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int puerto_ = 0;
};

// A port on 127.0.0.1 where nobody listens (bound, then released).
inline int PuertoLibre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    socklen_t largo = sizeof dir;
    getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo);
    close(s);
    return ntohs(dir.sin_port);
}

}  // namespace torv::test
