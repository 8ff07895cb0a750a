/*
 * Checks the parsers for FTP directory listings and the wildcard matcher against fixed lines.
 * EntradaMlsd reads one MLSD fact line, while EntradaList reads a LIST line in Unix or DOS style,
 * using `hoy` to fill in a year the line leaves out. LeerListado splits a whole reply into lines
 * and keeps only real file entries. CoincideComodin matches a name against a pattern with `*` and
 * `?`.
 */
#include "transfer/ListadoFtp.h"

#include <gtest/gtest.h>

#include "tables/Comodin.h"

namespace torv {
namespace {

TEST(ListadoFtp, ReadsMlsdAndListLines) {
    // 13 December 2026 is the reference day for Unix lines without a year. For example, "Dec 05"
    // lies before it and stays in 2026, but "Dec 25" would lie after it and so is read as 2025.
    const FechaHora hoy{2026, 12, 13, 0, 0, 0};
    struct Caso {
        bool mlsd;
        const char* linea;
        const char* nombre;
        std::uint64_t tamanio;
        FechaHora escritura;
        bool directorio;
    };
    // MLSD fact names are matched regardless of case ("Type", "Modify"), the fractional seconds in
    // ".123" are dropped, and a directory gets size 0. The name is everything after "; ", spaces
    // included. Unix lines may lack the group column, and a year in place of a time gives
    // midnight. DOS lines run from "12-05-26 04:29PM" to 2026-12-05 16:29, and "12:05AM" becomes
    // 00:05.
    const Caso casos[] = {
        {true,
         "type=file;size=1208;modify=20261205162932; TORV DDJJ v 150.REF",
         "TORV DDJJ v 150.REF",
         1208,
         {2026, 12, 5, 16, 29, 32},
         false},
        {true,
         "Type=dir;Modify=20250101000000.123;perm=el; CARPETA",
         "CARPETA",
         0,
         {2025, 1, 1, 0, 0, 0},
         true},
        {false,
         "-rw-r--r--   1 owner    group       1234 Dec 05 16:29 P40101_A B.ZIP",
         "P40101_A B.ZIP",
         1234,
         {2026, 12, 5, 16, 29, 0},
         false},
        {false,
         "-rw-r--r--   1 owner    group       1234 Dec 25 16:29 futuro.zip",
         "futuro.zip",
         1234,
         {2025, 12, 25, 16, 29, 0},
         false},
        {false,
         "-rw-r--r-- 1 ftp 77 Mar 10  2025 sin_grupo.zip",
         "sin_grupo.zip",
         77,
         {2025, 3, 10, 0, 0, 0},
         false},
        {false,
         "drwxr-xr-x   2 owner group 4096 Jan  2  2024 VERSION",
         "VERSION",
         4096,
         {2024, 1, 2, 0, 0, 0},
         true},
        {false,
         "12-05-26  04:29PM             1234 dos.zip",
         "dos.zip",
         1234,
         {2026, 12, 5, 16, 29, 0},
         false},
        {false,
         "01-02-99  12:05AM       <DIR>          viejo",
         "viejo",
         0,
         {1999, 1, 2, 0, 5, 0},
         true},
    };
    for (const auto& c : casos) {
        // hoy is passed only to the LIST parser, since every MLSD modify fact carries a full year.
        const auto e = c.mlsd ? EntradaMlsd(c.linea) : EntradaList(c.linea, hoy);
        ASSERT_TRUE(e.has_value()) << c.linea;
        EXPECT_EQ(e->nombre, c.nombre) << c.linea;
        EXPECT_EQ(e->tamanio, c.tamanio) << c.linea;
        EXPECT_EQ(e->escritura, c.escritura) << c.linea;
        EXPECT_EQ(e->directorio, c.directorio) << c.linea;
    }
}

// The MLSD "." and ".." entries (cdir and pdir), the empty line and the junk line are all dropped.
// From LIST, the "total" line and the "." directory are dropped. Both CRLF and bare LF line
// endings are accepted.
TEST(ListadoFtp, SkipsFolderEntriesAndLinesThatAreNotEntries) {
    const FechaHora hoy{2026, 12, 13, 0, 0, 0};
    const auto mlsd = LeerListado(
        "type=cdir;modify=20261205162932; .\r\ntype=pdir;modify=20261205162932; ..\r\n"
        "type=file;size=3;modify=20261205162932; a.zip\r\n\r\nbasura\r\n",
        true, hoy);
    ASSERT_EQ(mlsd.size(), 1u);
    EXPECT_EQ(mlsd[0].nombre, "a.zip");
    const auto list = LeerListado(
        "total 8\r\ndrwxr-xr-x 2 o g 4096 Dec 05 16:29 .\r\n-rw-r--r-- 1 o g 3 Dec 05 16:29 "
        "b.zip\n",
        false, hoy);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].nombre, "b.zip");
}

// Matching ignores case ("viejo.ref" matches "*.REF") and must cover the whole name, so
// "A.REF.BAK" fails. Each `?` takes exactly one character, so three or five characters fail where
// four succeed. In "*abc*x" the first "abc" has to be given up to reach the trailing x. "*"
// matches the empty name, and an empty pattern matches nothing but the empty name.
TEST(Comodin, StarAndQuestionMark) {
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"TORV DDJJ v 150.REF", "*.REF", true},
        {"viejo.ref", "*.REF", true},
        {"REF", "*.REF", false},
        {"A.REF.BAK", "*.REF", false},
        {"P40101_ZZ99_032024_ON.ZIP", "P40101_????_032024_ON.ZIP", true},
        {"P40101_ZZ9_032024_ON.ZIP", "P40101_????_032024_ON.ZIP", false},
        {"P40101_ZZ999_032024_ON.ZIP", "P40101_????_032024_ON.ZIP", false},
        {"P40102_ZZ99_032024_ON.ZIP", "P40101_????_032024_ON.ZIP", false},
        {"abcabcx", "*abc*x", true},
        {"", "*", true},
        {"a", "", false},
    };
    for (const auto& [nombre, patron, coincide] : casos) {
        EXPECT_EQ(CoincideComodin(nombre, patron), coincide) << nombre << " ~ " << patron;
    }
}

}  // namespace
}  // namespace torv
