// The collation and functions the Jet dialect needs on an SQLite connection: TORV compares
// text ignoring case; VAL reads the leading number of a text; CINT rounds half to even into
// the range of a 16-bit integer, as Jet does.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "tables/SqlConnection.h"

#include "base/ValorNumerico.h"
#include "tables/TextCompare.h"

namespace torv {
namespace {

// Collation callback: SQLite passes byte lengths for texts that are not NUL-terminated, and the
// order is CompareNoCase's.
int CompareTorv(void*, int n1, const void* a, int n2, const void* b) {
    return CompareNoCase(std::string_view(static_cast<const char*>(a), static_cast<size_t>(n1)),
                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(n2)));
}

// Numbers pass through as doubles and NULL gives 0; any other value is read as text by
// ValorNumerico.
void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
            return;
        case SQLITE_NULL:
            sqlite3_result_double(ctx, 0.0);
            return;
        default: {
            // The text is fetched before its byte count, so the count is that of the UTF-8 text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
            sqlite3_result_double(ctx, ValorNumerico(std::string_view(text, size)));
        }
    }
}

// NULL stays NULL and numbers are taken as doubles. Text must be exactly one number, optionally
// wrapped in spaces and led by a '+', which is removed because from_chars does not accept it.
void CInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double v = 0;
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            v = sqlite3_value_double(argv[0]);
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            std::string_view t(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
            while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            if (!t.empty() && t.front() == '+') t.remove_prefix(1);
            const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size()) {
                // The EngineError is stored on the connection given as user data at registration,
                // and SQLite is told the call failed.
                static_cast<SqlConnection*>(sqlite3_user_data(ctx))
                    ->KeepError(EngineError(engine_error::kTipoIncompatible,
                                            "CINT recibió un texto que no es un número."));
                sqlite3_result_error(ctx, "CINT", -1);
                return;
            }
        }
    }
    const double r = std::nearbyint(v);  // the default rounding mode: half to even
    // For example, 32767.4 gives 32767 and passes, while 32767.5 rounds to 32768 and fails. The
    // test is written negated so that NaN fails too.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        static_cast<SqlConnection*>(sqlite3_user_data(ctx))
            ->KeepError(EngineError(engine_error::kDesbordeNumerico,
                                    "CINT: el valor está fuera del rango de un entero."));
        sqlite3_result_error(ctx, "CINT", -1);
        return;
    }
    sqlite3_result_int(ctx, static_cast<int>(r));
}

}  // namespace

// Registers the TORV collation and the one-argument VAL and CINT on db, with connection as their
// user data so CINT can keep its errors there.
void RegisterJetFunctions(sqlite3* db, SqlConnection* connection) {
    sqlite3_create_collation_v2(db, "TORV", SQLITE_UTF8, nullptr, CompareTorv, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "VAL", 1, flags, connection, Val, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "CINT", 1, flags, connection, CInt, nullptr, nullptr, nullptr);
}

}  // namespace torv
