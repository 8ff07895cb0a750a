/*
 * Tests the two accumulation passes of DecJur on small hand-made salary lines. AcumularTotales
 * groups lines by a code derived from ENCPREV and the modality, counts distinct CUILs and derives
 * employer pension and health shares, which Totales and the Agentes counters expose.
 * AcumularDetalle groups lines into five rubros of concepts, read through Conceptos. Code-8 totals
 * are read only after Cerrar, which closes the declaration through GrabarDJT with a stub workbook
 * generator; in the mixed tests they come after the totals of other codes.
 */
#include "declaration/DecJur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fakes.h"

namespace torv {
namespace {

// Salary line with code 0001 and description CONCEPTO unless given, since most totals tests ignore
// both.
LineaSalario Linea(const std::string& cuil, const std::string& encprev, const std::string& modrev,
                   const std::string& tipconc, double importe, const std::string& codcemp = "0001",
                   const std::string& descri = "CONCEPTO") {
    LineaSalario l;
    l.CUIL = cuil;
    l.ENCPREV = encprev;
    l.MODREV = modrev;
    l.TIPCONC = tipconc;
    l.IMPORTE = importe;
    l.CODCEMP = codcemp;
    l.DESCRI = descri;
    return l;
}

// Feeds both passes and closes the declaration with a report written into a scratch folder.
class DecJurFixture : public ::testing::Test {
protected:
    // Creates REPORTES_OK so Cerrar can write, and installs a generator stub that succeeds for any
    // arguments. salud is the health flag: when it is off, ordinary codes get no employer health
    // share.
    DecJur Nueva(bool salud) {
        std::filesystem::create_directories(app_.path() / "REPORTES_OK");
        DecJur dj(app_.path(), salud, Regional::Argentina(), Settings{});
        dj.UsarGeneradorPlanilla([](auto&&...) { return true; });
        return dj;
    }
    void Cerrar(DecJur& dj) {
        std::string error;
        ASSERT_TRUE(dj.GrabarDJT("P40101_NV8135_0324_ON.DJ", error)) << error;
    }
    // Looks up a total by its code; returns nullptr when no total has that code.
    static const RegDecJurTotal* Total(const DecJur& dj, int codigo) {
        for (const auto& t : dj.Totales()) {
            if (t.DatoIndice == codigo) return &t;
        }
        return nullptr;
    }
    test::TempDir app_;
};

TEST_F(DecJurFixture, TodoCodigoOchoDaUnTotalConLosAgentesDistintos) {
    // Three distinct CUILs, the third with only a DPS line; NomSujAp sums RCA only (1000 + 2000)
    // and DesPrev sums every DPS line (150 + 300 + 15).
    DecJur dj = Nueva(false);
    const std::vector<LineaSalario> lineas = {
        Linea("20111111112", "08", "P", "RCA", 1000), Linea("20111111112", "08", "P", "DPS", 150),
        Linea("20111111112", "08", "P", "DAS", 48),   Linea("20222222223", "08", "P", "RCA", 2000),
        Linea("20222222223", "08", "P", "DPS", 300),  Linea("27333333334", "08", "P", "DPS", 15),
    };
    for (const auto& l : lineas) dj.AcumularTotales(l);
    Cerrar(dj);
    ASSERT_EQ(dj.Totales().size(), 1u);
    const RegDecJurTotal& t = dj.Totales()[0];
    EXPECT_EQ(t.DatoIndice, 8);
    EXPECT_EQ(t.CANTIDAD, 3);
    EXPECT_DOUBLE_EQ(t.NomSujAp, 3000);
    EXPECT_DOUBLE_EQ(t.DesPrev, 465);
    // The employer part comes from the personal discount: amount / 0.15 * 0.12.
    EXPECT_DOUBLE_EQ(t.ContPatPrev, 120 + 240 + 12);
    // Health: only the agent with health discounts, the discount itself.
    EXPECT_DOUBLE_EQ(t.DesAsis, 48);
    // The code-8 health share equals the discount even with the health flag off.
    EXPECT_DOUBLE_EQ(t.ContPatAsis, 48);
    EXPECT_EQ(dj.Agentes(), 3);
    EXPECT_EQ(dj.AgentesPrev(), 3);
    // AgentesAsis counts only the CUIL with a DAS line, while all three have DPS.
    EXPECT_EQ(dj.AgentesAsis(), 1);
}

// Lowercase modality c and concept type rca are still recognised: code 1 under contract becomes
// 13, ContPatPrev is 0.12 x 1000.25 = 120.03, and the DPS line does not change it.
TEST_F(DecJurFixture, ContratadoSeTotalizaEnCodigoMasDoce) {
    DecJur dj = Nueva(true);
    dj.AcumularTotales(Linea("20111111112", "01", "c", "rca", 1000.25));
    dj.AcumularTotales(Linea("20111111112", "01", "c", "DPS", 160.04));
    ASSERT_EQ(dj.Totales().size(), 1u);
    const RegDecJurTotal& t = dj.Totales()[0];
    EXPECT_EQ(t.DatoIndice, 13);
    EXPECT_EQ(t.CANTIDAD, 1);
    EXPECT_DOUBLE_EQ(t.NomSujAp, 1000.25);
    EXPECT_DOUBLE_EQ(t.ContPatPrev, 120.03);
    EXPECT_DOUBLE_EQ(t.ContPatAsis, 48.01);  // 48.012
    EXPECT_DOUBLE_EQ(t.DesPrev, 160.04);
}

// Code 8 under contract gives code 20 with zero employer shares and also code 8, which is added at
// close after it; the single CUIL counts once overall.
TEST_F(DecJurFixture, CodigoOchoContratadoVaAVeinteYAOcho) {
    DecJur dj = Nueva(true);
    dj.AcumularTotales(Linea("20111111112", "08", "C", "RCA", 1000));
    Cerrar(dj);
    ASSERT_EQ(dj.Totales().size(), 2u);
    EXPECT_EQ(dj.Totales()[0].DatoIndice, 20);
    EXPECT_EQ(dj.Totales()[1].DatoIndice, 8);
    for (const auto& t : dj.Totales()) {
        EXPECT_EQ(t.CANTIDAD, 1);
        EXPECT_DOUBLE_EQ(t.NomSujAp, 1000);
    }
    EXPECT_DOUBLE_EQ(dj.Totales()[0].ContPatPrev, 0);
    EXPECT_DOUBLE_EQ(dj.Totales()[0].ContPatAsis, 0);
    EXPECT_EQ(dj.Agentes(), 1);
}

// Runs once per health setting. Code 4 gets 0.18 x 1000.25, and code 11 (modality T, not a
// contract) gets 0.2 x 500; the health share of 0.048 x pay appears only with the flag on.
TEST_F(DecJurFixture, SinIomaLaContribucionAsistencialQuedaEnCero) {
    for (const bool salud : {false, true}) {
        DecJur dj = Nueva(salud);
        dj.AcumularTotales(Linea("20111111112", "04", "P", "RCA", 1000.25));
        dj.AcumularTotales(Linea("20222222223", "11", "T", "RCA", 500));
        const RegDecJurTotal* cuatro = Total(dj, 4);
        const RegDecJurTotal* once = Total(dj, 11);
        ASSERT_TRUE(cuatro && once);
        EXPECT_DOUBLE_EQ(cuatro->ContPatPrev, 180.04);  // 180.045, half to even
        EXPECT_DOUBLE_EQ(once->ContPatPrev, 100);
        EXPECT_DOUBLE_EQ(cuatro->ContPatAsis, salud ? 48.01 : 0);
        EXPECT_DOUBLE_EQ(once->ContPatAsis, salud ? 24 : 0);
    }
}

// The codigo 0 marker means no total only for modality Z; an empty ENCPREV still yields a total
// with code 0. For example, 16 and 17 map to 1, 13 and 18 to 2, and 15 to 5, or to 5 + 12 = 17
// with C; a leading blank and the unknown modality x are accepted.
TEST_F(DecJurFixture, CodigoDeEncuadreYModalidad) {
    struct Caso {
        const char* encprev;
        const char* modrev;
        int codigo;  // 0: no total
    };
    const Caso casos[] = {
        {"16", "P", 1},  {"17", "P", 1}, {"13", "P", 2}, {"18", "P", 2},
        {"15", "P", 5},  {" 4", "P", 4}, {"04", "x", 4}, {"02", "C", 14},
        {"15", "C", 17}, {"01", "Z", 0}, {"03", "", 3},  {"", "P", 0},
    };
    for (const auto& c : casos) {
        DecJur dj = Nueva(false);
        dj.AcumularTotales(Linea("20111111112", c.encprev, c.modrev, "RCA", 100));
        // Only modality Z is expected to leave Totales empty.
        if (c.codigo == 0 && std::string(c.modrev) == "Z") {
            EXPECT_TRUE(dj.Totales().empty()) << c.encprev << c.modrev;
            continue;
        }
        ASSERT_EQ(dj.Totales().size(), 1u) << c.encprev << c.modrev;
        EXPECT_EQ(dj.Totales()[0].DatoIndice, c.codigo) << c.encprev << c.modrev;
    }
}

// Codes outside the rate tables still total with zero shares, in first-appearance order: 40, then
// 25 + 12 = 37 under contract, then -3 as written, then 99 + 12 = 111. A lone DAS line still
// counts its agent and its discount.
TEST_F(DecJurFixture, CodigoFueraDeLasTablasCuentaConTasaCero) {
    DecJur dj = Nueva(true);
    dj.AcumularTotales(Linea("20111111112", "40", "P", "RCA", 1000));
    dj.AcumularTotales(Linea("20111111112", "40", "P", "DPS", 160));
    dj.AcumularTotales(Linea("20222222223", "25", "C", "RCA", 500));
    dj.AcumularTotales(Linea("20333333334", "-3", "P", "RCA", 700));
    dj.AcumularTotales(Linea("20444444445", "99", "C", "DAS", 30));
    const int codigos[] = {40, 37, -3, 111};
    ASSERT_EQ(dj.Totales().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const RegDecJurTotal& t = dj.Totales()[i];
        EXPECT_EQ(t.DatoIndice, codigos[i]);
        EXPECT_EQ(t.CANTIDAD, 1);
        EXPECT_DOUBLE_EQ(t.ContPatPrev, 0);
        EXPECT_DOUBLE_EQ(t.ContPatAsis, 0);
    }
    EXPECT_DOUBLE_EQ(dj.Totales()[0].NomSujAp, 1000);
    EXPECT_DOUBLE_EQ(dj.Totales()[0].DesPrev, 160);
    EXPECT_DOUBLE_EQ(dj.Totales()[3].DesAsis, 30);
    EXPECT_EQ(dj.Agentes(), 4);
}

// Sixty codes, 20 to 79, with one agent each holding two RCA lines: each total counts one agent
// and sums 10 + 5 = 15.
TEST_F(DecJurFixture, MasTotalesQueLosDeUnaTablaFija) {
    DecJur dj = Nueva(false);
    for (int codigo = 20; codigo < 80; ++codigo) {
        const std::string cuil = "20" + std::to_string(100000000 + codigo);
        dj.AcumularTotales(Linea(cuil, std::to_string(codigo), "P", "RCA", 10));
        dj.AcumularTotales(Linea(cuil, std::to_string(codigo), "P", "RCA", 5));
    }
    Cerrar(dj);
    ASSERT_EQ(dj.Totales().size(), 60u);
    for (const auto& t : dj.Totales()) {
        EXPECT_EQ(t.CANTIDAD, 1) << t.DatoIndice;
        EXPECT_DOUBLE_EQ(t.NomSujAp, 15) << t.DatoIndice;
    }
    EXPECT_EQ(dj.Agentes(), 60);
}

// An agent with a code-8 position and a code-1 position, whose code-8 totals are flushed after
// the lines of another agent: each counter still counts each CUIL once.
TEST_F(DecJurFixture, ContadoresCuentanCuilsDistintosConAgenteOchoVolcadoDespues) {
    // a has positions in codes 1 and 8, b only in code 1, and c, when added, only in code 8 and
    // after b.
    const std::string a = "20111111112", b = "20222222223", c = "27333333334";
    for (const bool otro_ocho : {false, true}) {
        DecJur dj = Nueva(true);
        std::vector<LineaSalario> lineas = {
            Linea(a, "01", "P", "RCA", 1000), Linea(a, "01", "P", "DAS", 48),
            Linea(a, "08", "P", "RCA", 2000), Linea(a, "08", "P", "DPS", 300),
            Linea(a, "08", "P", "DAS", 96),   Linea(b, "01", "P", "RCA", 500),
            Linea(b, "01", "P", "DAS", 24),   Linea(b, "01", "P", "DPS", 70),
        };
        if (otro_ocho) lineas.push_back(Linea(c, "08", "P", "RCA", 800));
        for (const auto& l : lineas) dj.AcumularTotales(l);
        Cerrar(dj);
        const std::int64_t agentes = otro_ocho ? 3 : 2;
        EXPECT_EQ(dj.Agentes(), agentes);
        // AgentesPrev and AgentesAsis stay at 2: c has neither DPS nor DAS, and a counts once
        // despite holding two codes.
        EXPECT_EQ(dj.AgentesPrev(), 2);
        EXPECT_EQ(dj.AgentesAsis(), 2);
        ASSERT_TRUE(Total(dj, 1) && Total(dj, 8));
        EXPECT_EQ(Total(dj, 1)->CANTIDAD, 2);
        EXPECT_EQ(Total(dj, 8)->CANTIDAD, otro_ocho ? 2 : 1);
        EXPECT_DOUBLE_EQ(Total(dj, 8)->NomSujAp, otro_ocho ? 2800 : 2000);
        // Code-8 shares use only its own discounts, 300 / 0.15 x 0.12 = 240 and the DAS of 96; a's
        // code-1 DAS of 48 is not added.
        EXPECT_DOUBLE_EQ(Total(dj, 8)->ContPatPrev, 240);
        EXPECT_DOUBLE_EQ(Total(dj, 8)->ContPatAsis, 96);
    }
}

TEST_F(DecJurFixture, ConceptosPorRubroCantidadYPrimeraDescripcion) {
    DecJur dj = Nueva(false);
    const std::vector<LineaSalario> lineas = {
        Linea("20111111112", "01", "P", "RCA", 100, "0001", "  SUELDO BASICO  "),
        Linea("20111111112", "01", "P", "RCA", 0.1, "0001", "OTRA DESCRIPCION"),
        Linea("20111111112", "01", "P", "rsa", 20, "0002", "PREMIO"),
        Linea("20111111112", "01", "P", "LIQ", 900, "0999", "LIQUIDO"),
        Linea("20222222223", "01", "P", "RCA", 0.2, "0001", "SUELDO"),
        Linea("20222222223", "01", "P", "AFA", 50, "0003", "HIJO"),
        Linea("20222222223", "01", "P", "DIP", 7, "0004", "DIFERENCIA"),
        Linea("20222222223", "01", "P", "DPS", 14, "0005", "JUBILACION"),
        Linea("20222222223", "01", "P", "DAS", 4.8, "0006", "IOMA"),
        Linea("20222222223", "01", "P", "DES", 3, "0007", "SINDICATO"),
    };
    for (const auto& l : lineas) dj.AcumularDetalle(l);
    ASSERT_EQ(dj.Conceptos(0).size(), 1u);
    EXPECT_EQ(dj.Conceptos(0)[0].DatoIndice, "0001");
    EXPECT_EQ(dj.Conceptos(0)[0].Descrip, "SUELDO BASICO");
    EXPECT_EQ(dj.Conceptos(0)[0].CANTIDAD, 2);
    EXPECT_DOUBLE_EQ(dj.Conceptos(0)[0].IMPORTE, 100.3);
    const std::vector<std::vector<std::string>> codigos = {
        {"0001"}, {"0002"}, {"0003"}, {"0004", "0005", "0006"}, {"0007"}};
    for (int r = 0; r < 5; ++r) {
        std::vector<std::string> vistos;
        for (const auto& c : dj.Conceptos(r)) {
            vistos.push_back(c.DatoIndice);
            // Only 0001 has two agents; every other concept has one.
            EXPECT_EQ(c.CANTIDAD, 1 + (c.DatoIndice == "0001"));
        }
        EXPECT_EQ(vistos, codigos[static_cast<std::size_t>(r)]) << "rubro " << r;
    }
    // The detail pass alone fills no totals.
    EXPECT_TRUE(dj.Totales().empty());
}

}  // namespace
}  // namespace torv
