// Table engine benchmark: builds a 1,000,000-record table with the salary-line layout in a
// temporary folder, then measures (a) a full walk reading every field, in records per second
// (goal: at least 5 million), and (b) the per-position contribution aggregate appended into a
// new table through our engine, against the same aggregate run by SQLite on a native table
// holding the same rows (goal: ratio at most 2).

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Interaccion.h"
#include "base/InteraccionMuda.h"
#include "tables/Apertura.h"
#include "tables/DbfFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using torv::DbfField;

// Shared by BuildTable and FillNative, so the DBF table and the SQLite table hold the same number
// of rows.
constexpr std::int64_t kRecords = 1'000'000;

// Fields in record order with type, width and decimals; BuildTable's raw record and FillNative's
// 23 bound parameters follow this order one to one.
const std::vector<DbfField> kSalario = {
    {"CODEMP", 'C', 6, 0},  {"PERLIQ", 'C', 7, 0},   {"NUMLIQ", 'N', 2, 0},
    {"TIPOLIQ", 'C', 1, 0}, {"TIPDJUR", 'C', 1, 0},  {"CUIL", 'C', 11, 0},
    {"NCARGO", 'N', 4, 0},  {"CODCKOR", 'C', 6, 0},  {"CODCEMP", 'C', 8, 0},
    {"TIPCONC", 'C', 3, 0}, {"DESCRI", 'C', 25, 0},  {"IMPORTE", 'N', 12, 2},
    {"AN_KOR", 'N', 2, 0},  {"ME_KOR", 'N', 2, 0},   {"AN_OTSC", 'N', 2, 0},
    {"ME_OTSC", 'N', 2, 0}, {"AN_ADOC", 'N', 2, 0},  {"ME_ADOC", 'N', 2, 0},
    {"FORPAGO", 'C', 1, 0}, {"DI_IN_CD", 'N', 2, 0}, {"DI_LI_SGH", 'N', 2, 0},
    {"ENCPREV", 'C', 2, 0}, {"MODREV", 'C', 1, 0}};

const char* const kTipos[] = {"RCA", "RSA", "AFA", "DPS", "DIP", "DAS", "DES", "LIQ"};

struct Linea {
    std::string cuil;
    int ncargo;
    const char* tipo;
    long centavos;
    const char* encprev;
};

// Derives a row's varying values from its index alone: twenty consecutive records share a CUIL (i
// / 20), NCARGO switches between 1 and 2 every ten, the type cycles through kTipos, and ENCPREV is
// "12" for every seventh CUIL, so each GROUP BY below yields 100,000 groups. Example: i = 45 gives
// CUIL "20000000002", NCARGO 1, type "DAS", 1000 + 1665 = 2665 centavos, ENCPREV "01".
Linea LineaNumero(std::int64_t i) {
    char cuil[16];
    std::snprintf(cuil, sizeof cuil, "20%09lld", static_cast<long long>(i / 20));
    return {cuil, static_cast<int>(1 + (i / 10) % 2), kTipos[i % 8], 1000 + (i * 37) % 500000,
            (i / 20) % 7 == 0 ? "12" : "01"};
}

// Cuts text to width, then pads with spaces on the right, or on the left when right is set;
// cutting first keeps width - s.size() from going negative. Example: Field("1", 2, true) gives "
// 1".
std::string Field(const std::string& text, std::size_t width, bool right = false) {
    std::string s = text.substr(0, width);
    if (right) return std::string(width - s.size(), ' ') + s;
    return s + std::string(width - s.size(), ' ');
}

void BuildTable(const fs::path& path) {
    torv::DbfFile::Create(path, kSalario);
    torv::DbfFile table(path, true);
    for (std::int64_t i = 0; i < kRecords; ++i) {
        const Linea l = LineaNumero(i);
        char importe[32];
        std::snprintf(importe, sizeof importe, "%ld.%02ld", l.centavos / 100, l.centavos % 100);
        // The leading space is the dBASE flag of a record that is not deleted; the fields follow
        // with no separators.
        std::string r = " ";
        // Widths must add up exactly or every later field shifts: "NO" fills TIPOLIQ and TIPDJUR,
        // " 1 2 3 4 5 6" the six AN_ and ME_ fields, the next "1" FORPAGO, and " 0 0" the two day
        // counts.
        r += Field("P40105", 6) + Field("2024/05", 7) + Field("1", 2, true) + "NO" +
             Field(l.cuil, 11) + Field(std::to_string(l.ncargo), 4, true) + Field("K001", 6) +
             Field("E" + std::to_string(i % 100), 8) + l.tipo +
             Field("Descripci\xF3n del concepto", 25) + Field(importe, 12, true) + " 1 2 3 4 5 61" +
             " 0 0" + l.encprev + "P";
        table.AppendRaw(r);
        if (i % 65536 == 0) table.Commit();
    }
    // The last commit inside the loop fires at i = 983,040, so this one covers the rows after it.
    table.Commit();
}

// Loads the same rows into an SQLite table: text fields as TEXT COLLATE NOCASE, the others as
// REAL, through one prepared statement in a single transaction.
void FillNative(sqlite3* db) {
    std::string create = "CREATE TABLE SALARIO(";
    std::string insert = "INSERT INTO SALARIO VALUES(";
    for (std::size_t i = 0; i < kSalario.size(); ++i) {
        create += (i ? ", " : "") + kSalario[i].name +
                  (kSalario[i].type == 'C' ? " TEXT COLLATE NOCASE" : " REAL");
        insert += i ? ",?" : "?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    // Without the explicit transaction SQLite would commit each of the million inserts on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &st, nullptr);
    for (std::int64_t i = 0; i < kRecords; ++i) {
        const Linea l = LineaNumero(i);
        const std::string e = "E" + std::to_string(i % 100);
        sqlite3_bind_text(st, 1, "P40105", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "2024/05", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 3, 1);
        sqlite3_bind_text(st, 4, "N", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, "O", -1, SQLITE_STATIC);
        // SQLITE_TRANSIENT makes SQLite copy the CUIL and e, whose buffers die with this
        // iteration; the literals stay valid and are bound as SQLITE_STATIC.
        sqlite3_bind_text(st, 6, l.cuil.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, l.ncargo);
        sqlite3_bind_text(st, 8, "K001", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 9, e.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 10, l.tipo, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 11, "Descripción del concepto", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 12, static_cast<double>(l.centavos) / 100.0);
        // Parameters 13 to 18 get 1 to 6, the numeric values of the " 1 2 3 4 5 6" text in the DBF
        // records.
        for (int k = 13; k <= 18; ++k) sqlite3_bind_double(st, k, k - 12);
        sqlite3_bind_text(st, 19, "1", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 20, 0);
        sqlite3_bind_double(st, 21, 0);
        sqlite3_bind_text(st, 22, l.encprev, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 23, "P", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of this thread: on a busy machine the wall clock also counts other programs.
double CpuSeconds() {
    // Any work done on other threads would not show in this count.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main() {
    const fs::path folder =
        fs::temp_directory_path() / ("torv_bench_tables_" + std::to_string(::getpid()));
    const fs::path app = folder / "APP";
    fs::create_directories(app);
    const fs::path input = folder / "ENTRADA";
    fs::create_directories(input);
    BuildTable(input / "SALARIO.DBF");
    torv::InteraccionMuda ui;
    int status = 0;

    {
        torv::Apertura a(ui);
        a.BaseDBF(input);
        a.TablaDBF("SALARIO.DBF");
        if (!a.Apertura_Ok()) return 1;
        torv::RecordSet& r = *a.Registros();
        // Types are read once, before timing, so the loop does not ask for field descriptions per
        // record.
        std::vector<int> tipos;
        for (int i = 0; i < r.FieldCount(); ++i) tipos.push_back(r.Field(i).type);
        const auto start = Clock::now();
        const double cpu_start = CpuSeconds();
        std::int64_t records = 0;
        double suma = 0;
        std::size_t largo = 0;
        // Every field is read each record: texts by length, others as numbers. The totals are
        // printed as the check so the reads have a visible result.
        for (; !r.AtEnd(); r.MoveNext()) {
            for (int i = 0; i < static_cast<int>(tipos.size()); ++i) {
                if (tipos[i] == torv::kTipoTexto) {
                    largo += r.TextView(i).size();
                } else {
                    suma += r.NumberAt(i);
                }
            }
            ++records;
        }
        const double cpu = CpuSeconds() - cpu_start;
        const double s = Seconds(start);
        const double rate = static_cast<double>(records) / cpu;
        std::printf(
            "walk: %lld records, every field: %.3f s processor (%.3f s wall) = %.2f "
            "million records/s (goal >= 5) [check %zu %.2f]\n",
            static_cast<long long>(records), cpu, s, rate / 1e6, largo, suma);
        if (rate < 5e6) status = 1;
    }

    // Each column adds IMPORTE only for rows of one concept code, the comparison acting as a
    // factor of 1 or 0; CLIQ sums the factor alone, counting LIQ rows.
    const std::string sums =
        "SUM(IMPORTE*ABS(CINT(TIPCONC='RCA'))) AS TRCA, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='RSA'))) AS TRSA, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='AFA'))) AS TAFA, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='DPS'))) AS TDPSI, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='DIP'))) AS TDIP, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='DAS'))) AS TDAS, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='DES'))) AS TDES, "
        "SUM(ABS(CINT(TIPCONC='LIQ'))) AS CLIQ, "
        "SUM(IMPORTE*ABS(CINT(TIPCONC='LIQ'))) AS TLIQ ";
    double ours = 0;
    {
        torv::Apertura a(ui);
        a.BaseDBF(app);
        a.Ejecutar(
            "CREATE TABLE [APPTRANS.DBF] (CUIL TEXT(11), NCARGO DOUBLE, ECPREV DOUBLE, "
            "TRCA DOUBLE, TRSA DOUBLE, TAFA DOUBLE, TDPSI DOUBLE, TDIP DOUBLE, TDAS "
            "DOUBLE, TDES DOUBLE, CLIQ DOUBLE,TLIQ DOUBLE);");
        if (!a.Apertura_Ok()) return 1;
        // Only the INSERT ... SELECT is timed; creating APPTRANS is not.
        const double start = CpuSeconds();
        // The source table is read from the input folder through the IN clause, the path passed
        // through SqlTexto before it goes inside the quoted literal.
        a.Ejecutar("INSERT INTO [APPTRANS.DBF] SELECT CUIL, NCARGO, VAL(ENCPREV) AS ECPREV, " +
                   sums + "FROM [SALARIO.DBF] IN '" + torv::SqlTexto(input.string()) +
                   "' 'DBASE IV;' GROUP BY CUIL, NCARGO, VAL(ENCPREV);");
        ours = CpuSeconds() - start;
        if (!a.Apertura_Ok()) return 1;
        std::printf("aggregate through the engine: %lld rows in %.3f s processor\n",
                    static_cast<long long>(a.Registros_Afectados()), ours);
    }
    {
        sqlite3* db = nullptr;
        // An in-memory database: the native side's time includes no file writes, and filling it is
        // outside the timed part.
        sqlite3_open(":memory:", &db);
        FillNative(db);
        sqlite3_exec(db,
                     "CREATE TABLE APPTRANS(CUIL TEXT, NCARGO REAL, ECPREV REAL, TRCA REAL, "
                     "TRSA REAL, TAFA REAL, TDPSI REAL, TDIP REAL, TDAS REAL, TDES REAL, CLIQ "
                     "REAL, TLIQ REAL)",
                     nullptr, nullptr, nullptr);
        // Drops the nine-character ABS(CINT( wrappers because an SQLite comparison already gives 0
        // or 1: "ABS(CINT(TIPCONC='RCA'))" becomes "((TIPCONC='RCA'))", parentheses still
        // balanced.
        std::string native = sums;
        for (std::size_t p; (p = native.find("ABS(CINT(")) != std::string::npos;) {
            native.replace(p, 9, "((");
        }
        const double start = CpuSeconds();
        // CAST(ENCPREV AS REAL) stands for VAL(ENCPREV): "01" becomes 1 and "12" becomes 12, so
        // both sides group alike.
        sqlite3_exec(db,
                     ("INSERT INTO APPTRANS SELECT CUIL, NCARGO, CAST(ENCPREV AS REAL) AS "
                      "ECPREV, " +
                      native + "FROM SALARIO GROUP BY CUIL, NCARGO, CAST(ENCPREV AS REAL)")
                         .c_str(),
                     nullptr, nullptr, nullptr);
        const double s = CpuSeconds() - start;
        std::printf("same aggregate by SQLite on a native table: %lld rows in %.3f s processor\n",
                    static_cast<long long>(sqlite3_changes(db)), s);
        std::printf("ratio engine/native: %.2f (goal <= 2)\n", ours / s);
        if (ours / s > 2) status = 1;
        sqlite3_close(db);
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing, so status is still returned.
    fs::remove_all(folder, ec);
    return status;
}
