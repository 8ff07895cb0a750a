#pragma once
// A helper server for the transfer tests: a python script started on 127.0.0.1 that prints its
// port on its first output line; stopped (SIGTERM, then waited for) with the object.

#include <string>
#include <vector>

namespace torv::test {

class ServidorPrueba {
  public:
    // Starts TORV_PYTHON with the script of this folder and its arguments; throws when it does
    // not report a port.
    ServidorPrueba(const std::string& script, const std::vector<std::string>& argumentos);
    ~ServidorPrueba();
    ServidorPrueba(const ServidorPrueba&) = delete;
    ServidorPrueba& operator=(const ServidorPrueba&) = delete;

    int puerto() const { return puerto_; }
    // Stops the server now (the object may be dropped later).
    void Detener();

  private:
    int pid_ = -1;
    int puerto_ = 0;
};

// A port on 127.0.0.1 where nobody listens (bound, then released).
int PuertoLibre();

}  // namespace torv::test
