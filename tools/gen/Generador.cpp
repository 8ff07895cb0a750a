/*
 * Writes the four input tables in a fixed order: DATOSEMP, then AFILIADO and REVISTA together,
 * then SALARIO. Each agent is rebuilt from the seed and its index by HacerAgente, so the people
 * tables and SALARIO agree without storing the agents. Every other random value comes from the one
 * shared stream azar_, consumed in call order, so moving or adding a draw changes all later values
 * in the output. Faults are planted by Tiene checks on the first agent, or on the last salary
 * line, while the rows are written.
 */
#include "gen/Generador.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "gen/Escritores.h"
#include "import/Layouts.h"

namespace torv::gen {
namespace {

struct NombreFallaFila {
    Falla falla;
    std::string_view nombre;
};

// This is the only mapping between the faults and their command-line names. NombreFalla,
// FallaDeNombre and TodasLasFallas all scan it, so a new Falla needs a row here, and this order is
// the one the usage text lists.
constexpr NombreFallaFila kNombresFalla[] = {
    {Falla::DigitoCuil, "digito-cuil"},
    {Falla::CuilSinAfiliado, "cuil-sin-afiliado"},
    {Falla::CargoSinRevista, "cargo-sin-revista"},
    {Falla::CuilRepetido, "cuil-repetido"},
    {Falla::CargoRepetido, "cargo-repetido"},
    {Falla::DiferenciaAporte, "diferencia-aporte"},
    {Falla::DiferenciaNeto, "diferencia-neto"},
    {Falla::SinLiq, "sin-liq"},
    {Falla::CampoDatosemp, "campo-datosemp"},
    {Falla::CampoAfiliado, "campo-afiliado"},
    {Falla::CampoRevista, "campo-revista"},
    {Falla::CampoSalario, "campo-salario"},
    {Falla::DatosempDosRegistros, "datosemp-dos-registros"},
    {Falla::DatosempBorrado, "datosemp-borrado"},
    {Falla::CodigoEmpDistinto, "codigo-emp-distinto"},
    {Falla::EstructuraAfiliado, "estructura-afiliado"},
};

// Personal contribution rate of the pension frameworks 1 to 11 (index 0 unused).
constexpr std::array<double, 12> kTasaAporte = {0,    0.14, 0.16, 0.16, 0.14, 0.18,
                                                0.14, 0.14, 0.15, 0.14, 0.16, 0.18};
// Frameworks allowed for every employer (modality C is not used with 8); 12 is added for
// P60004 and 18 for P40101 and P40105. Frameworks from 12 on are not checked against a rate.
constexpr std::array<int, 8> kEncuadres = {1, 2, 3, 4, 5, 8, 10, 11};
// Rate for frameworks past the end of kTasaAporte (12 and 18), e.g. encprev 18 gets 0.16.
constexpr double kTasaSinControl = 0.16;

// These names hold non-ASCII letters, so text output goes through the Windows-1252 conversion.
constexpr std::string_view kApellidos[] = {
    "MUÑOZ",  "PÉREZ",   "GONZÁLEZ", "FERNÁNDEZ", "LÓPEZ",   "DÍAZ",    "MARTÍNEZ",
    "ROMERO", "SOSA",    "ÁLVAREZ",  "TORRES",    "RUIZ",    "BENÍTEZ", "ACOSTA",
    "MEDINA", "HERRERA", "SUÁREZ",   "AGUIRRE",   "GIMÉNEZ", "PEÑA"};
constexpr std::string_view kNombres[] = {"JUAN",  "MARÍA",  "JOSÉ", "ANA",   "CARLOS", "LAURA",
                                         "JORGE", "SILVIA", "LUIS", "NOEMÍ", "RAMÓN",  "BEATRIZ"};
constexpr std::string_view kLocalidades[] = {"LA PLATA", "BERISSO", "ENSENADA", "CAÑUELAS",
                                             "TANDIL"};

struct Concepto {
    std::string_view tipo;
    std::string_view codigo;      // CODCEMP
    std::string_view codigo_kor;  // CODCKOR
    std::string_view descripcion;
};

// Positions matter: kCiclo and kCicloDip refer to entries by index, kBasico, kAporte and kLiquido
// are entries 0, 9 and 10, and the SinLiq fault writes entry 3 (an RSA line).
constexpr Concepto kConceptos[] = {
    {"RCA", "00000101", "R00101", "SUELDO BÁSICO"},
    {"RCA", "00000102", "R00102", "ANTIGÜEDAD"},
    {"RCA", "00000103", "R00103", "BONIFICACIÓN FUNCIÓN"},
    {"RSA", "00000201", "S00201", "VIÁTICOS"},
    {"RSA", "00000202", "S00202", "REFRIGERIO"},
    {"AFA", "00000301", "A00301", "ASIGNACIÓN POR HIJO"},
    {"AFA", "00000302", "A00302", "AYUDA ESCOLAR"},
    {"DES", "00000601", "D00601", "CUOTA SINDICAL"},
    {"DAS", "00000501", "D00501", "APORTE OBRA SOCIAL"},
    {"DPS", "00000401", "D00401", "APORTE JUBILATORIO"},
    {"LIQ", "00000999", "L00999", "LÍQUIDO A COBRAR"},
    {"DIP", "00000701", "D00701", "DESCUENTO DIPREGEP"},
};
const Concepto& kBasico = kConceptos[0];
const Concepto& kAporte = kConceptos[9];
const Concepto& kLiquido = kConceptos[10];
// The middle lines of a position cycle through these: RCA, RSA, AFA, DES, DAS (and DIP for the
// one employer that declares it).
constexpr int kCiclo[] = {1, 3, 5, 7, 8, 2, 4, 6};
// Same cycle with entry 11 (DIP) inserted after entry 8.
constexpr int kCicloDip[] = {1, 3, 5, 7, 8, 11, 2, 4, 6};

// Zero-padded to at least `digitos` characters, e.g. Ceros(3, 2) is "03"; a wider value keeps all
// its digits.
std::string Ceros(std::int64_t valor, int digitos) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%0*lld", digitos, static_cast<long long>(valor));
    return buf;
}

// Reads exactly the first 10 characters of `base` as digits and weights them with kPesos. The
// digit is 11 minus the sum mod 11, where results of 10 or 11 (remainders 1 and 0) become 0.
char DigitoVerificador(std::string_view base) {
    static constexpr int kPesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (std::size_t i = 0; i < 10; ++i) suma += (base[i] - '0') * kPesos[i];
    int digito = 11 - suma % 11;
    if (digito >= 10) digito = 0;
    return static_cast<char>('0' + digito);
}

// A small deterministic source per agent, so that the agent's positions read the same in
// REVISTA and SALARIO whatever else was drawn in between.
class SplitMix {
public:
    // Each Entre call advances the state by a fixed step and mixes it. The result lies in [desde,
    // hasta], both ends inclusive, so Entre(0, 6) gives one of 7 values.
    explicit SplitMix(std::uint64_t semilla) : estado_(semilla) {}
    std::int64_t Entre(std::int64_t desde, std::int64_t hasta) {
        estado_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = estado_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return desde + static_cast<std::int64_t>(z % static_cast<std::uint64_t>(hasta - desde + 1));
    }

private:
    std::uint64_t estado_;
};

// Everything here is derived from the seed and the agent index alone.
struct Agente {
    std::string cuil;
    double documento = 0;
    std::string apenom;
    int encprev = 1;
    std::string modrev;
    double ncargo = 1;
    Date nacimiento;
    Date ingreso;
};

class Generador {
public:
    // Employers P60004, P40101 and P40105 get an extra framework, and P10501 alone gets the cycle
    // that includes DIP.
    Generador(const Opciones& o, Formato formato, std::filesystem::path carpeta)
        : o_(o),
          formato_(formato),
          carpeta_(std::move(carpeta)),
          azar_(o.semilla),
          encuadres_(kEncuadres.begin(), kEncuadres.end()) {
        if (o.codemp == "P60004") encuadres_.push_back(12);
        if (o.codemp == "P40101" || o.codemp == "P40105") encuadres_.push_back(18);
        if (o.codemp == "P10501") {
            ciclo_.assign(std::begin(kCicloDip), std::end(kCicloDip));
        } else {
            ciclo_.assign(std::begin(kCiclo), std::end(kCiclo));
        }
    }

    // All checks run before any directory or file is created. Each position needs at least its
    // basic, discount and net lines, so 10 agents need at least 30 lines, and 29 is rejected.
    void Ejecutar() {
        if (o_.agentes < 1) throw std::invalid_argument("se necesita al menos un agente");
        if (o_.lineas < 3 * o_.agentes) {
            throw std::invalid_argument("se necesitan al menos 3 líneas de salario por agente");
        }
        if (formato_ == Formato::Texto &&
            (Tiene(Falla::DatosempBorrado) || Tiene(Falla::EstructuraAfiliado))) {
            throw std::invalid_argument(
                "un archivo de texto no tiene registros borrados ni estructura de tabla");
        }
        std::filesystem::create_directories(carpeta_);
        Datosemp();
        Personas();
        Salario();
    }

private:
    bool Tiene(Falla f) const {
        return std::find(o_.fallas.begin(), o_.fallas.end(), f) != o_.fallas.end();
    }
    std::unique_ptr<EscritorTabla> Abrir(const TablaLayout& layout) const {
        return formato_ == Formato::Dbf ? AbrirDbf(carpeta_, layout) : AbrirTexto(carpeta_, layout);
    }
    std::int64_t Entre(std::int64_t desde, std::int64_t hasta) { return azar_.Entre(desde, hasta); }
    bool EsM() const { return !o_.codemp.empty() && o_.codemp[0] == 'M'; }

    // Uses its own SplitMix seeded from the options seed and `i`, and the local Entre shadows the
    // member, so building an agent never draws from azar_. Calling it again for the same `i` in
    // Personas and Salario therefore yields the same CUIL, framework and position. The document
    // number is 20000000 + i, and ncargo is 1 + i % 40 (agent 41 gets 2).
    Agente HacerAgente(std::int64_t i) const {
        SplitMix azar(o_.semilla * 0x100000001B3ull + static_cast<std::uint64_t>(i));
        const auto Entre = [&azar](std::int64_t desde, std::int64_t hasta) {
            return azar.Entre(desde, hasta);
        };
        Agente a;
        const std::int64_t documento = 20000000 + i;
        a.documento = static_cast<double>(documento);
        const std::string base = (i % 2 == 0 ? "20" : "27") + Ceros(documento, 8);
        a.cuil = base + DigitoVerificador(base);
        a.apenom = std::string(kApellidos[Entre(0, std::size(kApellidos) - 1)]) + " " +
                   std::string(kNombres[Entre(0, std::size(kNombres) - 1)]);
        a.encprev = encuadres_[static_cast<std::size_t>(
            Entre(0, static_cast<std::int64_t>(encuadres_.size()) - 1))];
        // Framework 8 draws its modality from P and T only.
        const std::string_view modalidades = a.encprev == 8 ? "PT" : "PTC";
        a.modrev = std::string(1, modalidades[static_cast<std::size_t>(Entre(
                                      0, static_cast<std::int64_t>(modalidades.size()) - 1))]);
        a.ncargo = static_cast<double>(1 + i % 40);
        // Days are drawn from 1 to 28, so every month gives a valid date.
        a.nacimiento = {o_.anio - static_cast<int>(Entre(20, 60)), static_cast<int>(Entre(1, 12)),
                        static_cast<int>(Entre(1, 28))};
        a.ingreso = {o_.anio - static_cast<int>(Entre(1, 25)), static_cast<int>(Entre(1, 12)),
                     static_cast<int>(Entre(1, 28))};
        return a;
    }

    void Datosemp() {
        auto t = Abrir(LayoutDatosemp());
        std::string codigo = o_.codemp;
        // The replacement code is P40199, or P40198 when the employer already is P40199, so it
        // always differs.
        if (Tiene(Falla::CodigoEmpDistinto)) codigo = codigo == "P40199" ? "P40198" : "P40199";
        const std::vector<Value> fila = {codigo,
                                         Tiene(Falla::CampoDatosemp) ? std::string(" ") : o_.nombre,
                                         std::string("CALLE 7 Nº 1234"),
                                         std::string("LA PLATA"),
                                         std::string("1900"),
                                         o_.cuit};
        t->Fila(fila);
        if (Tiene(Falla::DatosempDosRegistros)) t->Fila(fila);
        // The extra copy is appended and then marked deleted, leaving one live record unless
        // DatosempDosRegistros also added one.
        if (Tiene(Falla::DatosempBorrado)) {
            t->Fila(fila);
            t->BorrarUltima();
        }
        t->Cerrar();
    }

    // With EstructuraAfiliado the model fields are taken and CUIL is widened to 12; otherwise the
    // empty list lets AbrirDbf use the model fields. Text output reaches Abrir here only without
    // that fault, since Ejecutar rejects it for text.
    void Personas() {
        std::vector<DbfField> campos_afiliado;
        if (Tiene(Falla::EstructuraAfiliado)) {
            campos_afiliado = CamposModelo(LayoutAfiliado());
            for (auto& c : campos_afiliado) {
                if (c.name == "CUIL") c.width = 12;
            }
        }
        auto afi = formato_ == Formato::Dbf ? AbrirDbf(carpeta_, LayoutAfiliado(), campos_afiliado)
                                            : Abrir(LayoutAfiliado());
        auto rev = Abrir(LayoutRevista());
        std::vector<Value> fa(LayoutAfiliado().campos.size());
        std::vector<Value> fr(LayoutRevista().campos.size());
        const bool p40105 = o_.codemp == "P40105";
        const bool con_cue = o_.codemp == "P40101" || p40105;
        // The braced row lists are evaluated left to right, so the azar_ draws inside them happen
        // in a fixed order, and each list must follow its layout's field order.
        for (std::int64_t i = 0; i < o_.agentes; ++i) {
            const Agente a = HacerAgente(i);
            const bool primero = i == 0;
            std::string cuil_afiliado = a.cuil;
            // Only the AFILIADO copy is altered, with its last digit raised by one mod 10 (7
            // becomes 8, 9 becomes 0); REVISTA keeps the correct CUIL.
            if (primero && Tiene(Falla::DigitoCuil)) {
                cuil_afiliado.back() =
                    static_cast<char>('0' + (cuil_afiliado.back() - '0' + 1) % 10);
            }
            fa = {o_.codemp,
                  1.0,
                  a.documento,
                  cuil_afiliado,
                  a.apenom,
                  std::string("CALLE ") + std::to_string(1 + i % 200) + " Nº " +
                      std::to_string(100 + i % 900),
                  std::string(kLocalidades[static_cast<std::size_t>(i) % std::size(kLocalidades)]),
                  std::string("1900"),
                  a.nacimiento,
                  std::string("1"),
                  std::string(primero && Tiene(Falla::CampoAfiliado) ? "Z"
                                                                     : (i % 2 == 0 ? "M" : "F")),
                  std::string(i % 3 == 0 ? "C" : "S"),
                  static_cast<double>(Entre(0, 6)),
                  std::string("EMPLEADO ADMINISTRATIVO"),
                  static_cast<double>(Entre(0, 4))};
            if (!(primero && Tiene(Falla::CuilSinAfiliado))) afi->Fila(fa);
            if (primero && Tiene(Falla::CuilRepetido)) afi->Fila(fa);

            // The position code is 1000 + i padded to 6 digits, e.g. "001000" for the first agent.
            // The last two draws happen only for the employers that use those fields, so other
            // employers consume fewer values from azar_.
            fr = {o_.codemp,
                  1.0,
                  a.documento,
                  Ceros(1000 + i, 6),
                  a.ingreso,
                  Value(),
                  std::string("01"),
                  Ceros(a.encprev, 2),
                  a.modrev,
                  std::string(primero && Tiene(Falla::CampoRevista) ? "Z" : "A"),
                  std::string("A-01"),
                  std::string("B-02"),
                  std::string("AUXILIAR ADMINISTRATIVO"),
                  a.ingreso,
                  EsM() ? 35.0 : 30.0,
                  std::string("M"),
                  std::string("N"),
                  Value(),
                  Value(),
                  static_cast<double>(Entre(0, 20)),
                  0.0,
                  std::string("N"),
                  std::string("  "),
                  Value(),
                  a.ncargo,
                  p40105 ? static_cast<double>(Entre(1, 99999999)) : 0.0,
                  con_cue ? static_cast<double>(Entre(1, 999999999)) : 0.0,
                  a.cuil};
            if (!(primero && Tiene(Falla::CargoSinRevista))) rev->Fila(fr);
            if (primero && Tiene(Falla::CargoRepetido)) rev->Fila(fr);
        }
        afi->Cerrar();
        rev->Cerrar();
    }

    // Only the per-line fields are set here; the header fields Salario set once, and the per-agent
    // values, carry over in `f`. Amounts are in cents, so 1500000 is written as 15000.00.
    void Linea(EscritorTabla& t, std::vector<Value>& f, const Agente& a, const Concepto& c,
               std::int64_t centavos) {
        f[5] = a.cuil;
        f[6] = a.ncargo;
        f[7] = std::string(c.codigo_kor);
        f[8] = std::string(c.codigo);
        f[9] = std::string(c.tipo);
        f[10] = std::string(c.descripcion);
        f[11] = static_cast<double>(centavos) / 100.0;
        f[21] = Ceros(a.encprev, 2);
        f[22] = a.modrev;
        t.Fila(f);
    }

    void Salario() {
        auto t = Abrir(LayoutSalario());
        std::vector<Value> f(LayoutSalario().campos.size());
        f[0] = o_.codemp;
        // Period as "yyyy/mm", e.g. 2024 and 3 give "2024/03".
        f[1] = Ceros(o_.anio, 4) + "/" + Ceros(o_.mes, 2);
        f[2] = static_cast<double>(o_.numliq);
        f[3] = std::string(1, o_.tipo_liq);
        f[4] = std::string(1, o_.tipo_dj);
        for (int i = 12; i <= 17; ++i) f[static_cast<std::size_t>(i)] = 0.0;
        f[18] = std::string("M");
        f[19] = 0.0;
        f[20] = 0.0;

        // Lines are spread evenly, with one extra line for each of the first `resto` agents. For
        // example, 62 lines over 10 agents gives agents 0 and 1 seven lines each and the rest six.
        const std::int64_t base = o_.lineas / o_.agentes;
        const std::int64_t resto = o_.lineas % o_.agentes;
        std::int64_t escritas = 0;
        for (std::int64_t i = 0; i < o_.agentes; ++i) {
            const Agente a = HacerAgente(i);
            const std::int64_t k = base + (i < resto ? 1 : 0);
            const bool primero = i == 0;
            f[12] = static_cast<double>(Entre(0, 30));
            f[13] = static_cast<double>(Entre(0, 11));

            // The basic salary is 150000.00 to 600000.00. `rca` sums the RCA lines only, which is
            // what the discount rate applies to, while `neto` adds RCA, RSA and AFA and subtracts
            // every other type drawn in the cycle.
            std::int64_t rca = Entre(15000000, 60000000);
            std::int64_t neto = rca;
            Linea(*t, f, a, kBasico, rca);
            for (std::int64_t j = 0; j < k - 3; ++j) {
                const Concepto& c = kConceptos[ciclo_[static_cast<std::size_t>(j) % ciclo_.size()]];
                std::int64_t importe = 0;
                if (c.tipo == "RCA") {
                    importe = Entre(100000, 5000000);
                    rca += importe;
                    neto += importe;
                } else if (c.tipo == "RSA" || c.tipo == "AFA") {
                    importe = Entre(50000, 1000000);
                    neto += importe;
                } else {
                    importe = Entre(10000, 50000);
                    neto -= importe;
                }
                Linea(*t, f, a, c, importe);
            }
            const double tasa = a.encprev < static_cast<int>(kTasaAporte.size())
                                    ? kTasaAporte[static_cast<std::size_t>(a.encprev)]
                                    : kTasaSinControl;
            // For example, rca of 20000000 cents under framework 1 gives a discount of 2800000
            // cents (28000.00), which also comes off the net.
            std::int64_t aporte = std::llround(tasa * static_cast<double>(rca));
            neto -= aporte;
            // The discount rises and the net drops by the same 100 cents, so the net still
            // balances the lines written; DiferenciaNeto below changes the net alone.
            if (primero && Tiene(Falla::DiferenciaAporte)) {
                aporte += 100;
                neto -= 100;
            }
            if (primero && Tiene(Falla::DiferenciaNeto)) neto += 100;
            Linea(*t, f, a, kAporte, aporte);
            escritas += k;
            // `escritas` reaches `lineas` only on the last agent, so "Z" appears on the final net
            // line and on no earlier line.
            if (escritas == o_.lineas && Tiene(Falla::CampoSalario)) f[18] = std::string("Z");
            Linea(*t, f, a, primero && Tiene(Falla::SinLiq) ? kConceptos[3] : kLiquido, neto);
        }
        t->Cerrar();
    }

    // Held by reference, so the options must outlive the generator, as they do inside
    // GenerarCarpeta.
    const Opciones& o_;
    Formato formato_;
    std::filesystem::path carpeta_;
    SplitMix azar_;
    std::vector<int> encuadres_;
    std::vector<int> ciclo_;
};

}  // namespace

// Returns an empty view for a value that has no row in kNombresFalla.
std::string_view NombreFalla(Falla falla) {
    for (const auto& f : kNombresFalla) {
        if (f.falla == falla) return f.nombre;
    }
    return {};
}

Falla FallaDeNombre(std::string_view nombre) {
    for (const auto& f : kNombresFalla) {
        if (f.nombre == nombre) return f.falla;
    }
    throw std::invalid_argument("falla desconocida: " + std::string(nombre));
}

// Built on first call and then shared; function-local static initialization runs once, even across
// threads.
const std::vector<Falla>& TodasLasFallas() {
    static const std::vector<Falla> todas = [] {
        std::vector<Falla> v;
        for (const auto& f : kNombresFalla) v.push_back(f.falla);
        return v;
    }();
    return todas;
}

Empleador EmpleadorDe(const Opciones& o) {
    return {o.codemp, o.nombre, "CALLE 7 Nº 1234", "LA PLATA", "1900", o.cuit};
}

void LlenarFormulario(const Opciones& o, const std::filesystem::path& entrada,
                      FormularioCampos& form) {
    form.codemp = o.codemp;
    form.nomemp = o.nombre;
    // Splits an 11-character CUIT as 2-8-1, so "30123456781" becomes "30-12345678-1". A CUIT
    // shorter than 10 characters makes substr throw std::out_of_range.
    form.nucuit = o.cuit.substr(0, 2) + "-" + o.cuit.substr(2, 8) + "-" + o.cuit.substr(10);
    form.t1[0] = "1";
    form.t1[1] = "1";
    form.t1[2] = std::to_string(o.mes);
    form.t1[3] = std::to_string(o.anio);
    form.t1[4] = std::to_string(o.numliq);
    form.tdecj = o.tipo_dj == 'R' ? "Rectificativa" : "Original";
    // Any letter other than A or C is taken as Normal.
    form.tliq = o.tipo_liq == 'A' ? "Adicional" : (o.tipo_liq == 'C' ? "Complementaria" : "Normal");
    // Appending an empty path leaves the folder with a trailing separator.
    form.directorio = (entrada / "").string();
}

void GenerarCarpeta(const std::filesystem::path& carpeta, const Opciones& opciones,
                    Formato formato) {
    Generador(opciones, formato, carpeta).Ejecutar();
}

}  // namespace torv::gen
