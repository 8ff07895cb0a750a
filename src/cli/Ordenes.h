/*
 * Each order takes the parsed Orden and the two streams and returns the exit code of the run.
 * Orders may call one another: Mostrar hands a .ZIP file to MostrarZip with the same Orden and
 * streams.
 */
#pragma once
// The orders of torv-cli, one function each (in a file of the same name).

#include <iosfwd>

#include "cli/Cli.h"

namespace torv::cli {

int Instalar(const Orden& orden, std::ostream& out, std::ostream& err);
int Empleador(const Orden& orden, std::ostream& out, std::ostream& err);
int Verificar(const Orden& orden, std::ostream& out, std::ostream& err);
int Mostrar(const Orden& orden, std::ostream& out, std::ostream& err);
int AdicionarZip(const Orden& orden, std::ostream& out, std::ostream& err);
// Reached both as its own order and from Mostrar, so both paths require exactly one positional
// argument.
int MostrarZip(const Orden& orden, std::ostream& out, std::ostream& err);
int ImportarTxt(const Orden& orden, std::ostream& out, std::ostream& err);
int ExportarSalario(const Orden& orden, std::ostream& out, std::ostream& err);
int Enviar(const Orden& orden, std::ostream& out, std::ostream& err);
int Copiar(const Orden& orden, std::ostream& out, std::ostream& err);
int Imprimir(const Orden& orden, std::ostream& out, std::ostream& err);

}  // namespace torv::cli
