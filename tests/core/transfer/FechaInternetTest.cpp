/*
 * Checks Fecha_y_Hora_Internet, which reads the Date header of an HTTP answer from the configured
 * URL and returns the local day as dd/mm/yyyy. It also checks its helpers NumeroDeMes and
 * FechaDeCabecera. Every failure case shown, such as no server, no URL, an unknown month or a
 * malformed header, yields empty text rather than an error.
 */
#include "transfer/FechaInternet.h"

#include <gtest/gtest.h>

#include "core/transfer/ServidorPrueba.h"

namespace torv {
namespace {

Settings ConUrl(const std::string& url) {
    Settings s;
    s.fecha_url = url;
    return s;
}

// Starts a local server that answers with the given Date header, which lives only for this one
// query.
std::string FechaDe(const std::string& cabecera) {
    test::ServidorPrueba servidor("servidor_fecha.py", {cabecera});
    return Fecha_y_Hora_Internet(
        ConUrl("http://127.0.0.1:" + std::to_string(servidor.puerto()) + "/?t="));
}

TEST(FechaInternet, DateHeaderGivesTheLocalDay) {
    EXPECT_EQ(FechaDe("Sat, 05 Dec 2026 16:29:32 GMT"), "05/12/2026");
    // Midnight UTC on 1 January is still 31 December in the zone the call uses, so the result is
    // the local day, not Greenwich's.
    EXPECT_EQ(FechaDe("Thu, 01 Jan 2026 00:00:00 GMT"), "31/12/2025");
}

TEST(FechaInternet, MonthOutsideTheTableGivesEmptyText) {
    EXPECT_EQ(FechaDe("Sat, 05 Xyz 2026 16:29:32 GMT"), "");
}

TEST(FechaInternet, NoAnswerOrNoAddressGivesEmptyText) {
    const int puerto = test::PuertoLibre();
    EXPECT_EQ(Fecha_y_Hora_Internet(ConUrl("http://127.0.0.1:" + std::to_string(puerto) + "/")),
              "");
    // An empty URL also gives empty text.
    EXPECT_EQ(Fecha_y_Hora_Internet(ConUrl("")), "");
}

TEST(FechaInternet, MonthTableKnowsSpanishAndEnglishAbbreviations) {
    // Case is ignored and either language is accepted; unknown, empty or punctuation input gives
    // -1.
    const std::pair<const char*, int> casos[] = {{"Jan", 1}, {"ene", 1},  {"Apr", 4},  {"ABR", 4},
                                                 {"Aug", 8}, {"Ago", 8},  {"Dec", 12}, {"Dic", 12},
                                                 {"Sep", 9}, {"Xyz", -1}, {"", -1},    {"-", -1}};
    for (const auto& [abreviatura, mes] : casos) {
        EXPECT_EQ(NumeroDeMes(abreviatura), mes) << abreviatura;
    }
}

TEST(FechaInternet, HeaderNotInTheHttpDateFormGivesEmptyText) {
    const std::string zona = "America/Argentina/Buenos_Aires";
    EXPECT_EQ(FechaDeCabecera("", zona), "");
    EXPECT_EQ(FechaDeCabecera("Sat, 05 Dec", zona), "");
    // Only the form with a four-digit year is accepted: the dashed two-digit-year form and a
    // non-digit hour both fail.
    EXPECT_EQ(FechaDeCabecera("Saturday, 05-Dec-26 16:29:32 GMT", zona), "");
    EXPECT_EQ(FechaDeCabecera("Sat, 05 Dec 2026 1x:29:32 GMT", zona), "");
}

// An evening at a month's end in Buenos Aires is already the next month in Greenwich.
TEST(FechaInternet, GreenwichMomentGivesTheLocalDayOfTheZone) {
    const struct {
        const char* cabecera;
        const char* zona;
        const char* fecha;
    } casos[] = {
        {"Tue, 01 Dec 2026 01:30:00 GMT", "America/Argentina/Buenos_Aires", "30/11/2026"},
        {"Tue, 01 Dec 2026 03:00:00 GMT", "America/Argentina/Buenos_Aires", "01/12/2026"},
        {"Fri, 01 Jan 2027 02:59:59 GMT", "America/Argentina/Buenos_Aires", "31/12/2026"},
        {"Tue, 01 Dec 2026 01:30:00 GMT", "UTC", "01/12/2026"},
        {"Mon, 31 Aug 2026 23:59:59 GMT", "Asia/Tokyo", "01/09/2026"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FechaDeCabecera(c.cabecera, c.zona), c.fecha) << c.cabecera << " " << c.zona;
    }
}

}  // namespace
}  // namespace torv
