/*
 * Exports SALARIO.DBF as fixed-width text and packs it into a ZIP in PARA_SAP. EjecutarSalarioTXT
 * opens the input folder with FormularioControles, then calls Crear_Sal_Txt. Crear_Sal_Txt indexes
 * the table on CUIL and NCARGO and reads it in that order. Escribir builds each record's line with
 * LineaSalarioTXT from the layout parsed once by Diseño, and writes the lines to a temporary file
 * renamed to SALARIO.TXT. CompactarSalario then zips that file under a name taken from the first
 * record.
 */
#include "declaration/GenerarSalarioTXT.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <vector>

#include "base/FormularioTrabajo.h"
#include "base/Interaccion.h"
#include "base/NumeroDecimal.h"
#include "base/Progreso.h"
#include "base/Rutas.h"
#include "base/Text.h"
#include "declaration/ArchivoZip.h"
#include "tables/Apertura.h"
#include "tables/Tokenizen.h"

namespace torv {
namespace fs = std::filesystem;
namespace {

// The export layout: name, type, start column (unused), length, decimals.
const char* const kDiseñoSalario[] = {
    "CODEMP;C;1;6;0",      "PERLIQ;C;7;7;0",    "NUMLIQ;N;14;2;0",  "TIPOLIQ;C;16;1;0",
    "TIPDJUR;C;17;1;0",    "CUIL;C;18;11;0",    "NCARGO;N;29;4;0",  "CODCKOR;C;33;6;0",
    "CODCEMP;C;39;8;0",    "TIPCONC;C;47;3;0",  "DESCRI;C;50;25;0", "IMPORTE;X;75;12;2",
    "AN_KOR;N;87;2;0",     "ME_KOR;N;89;2;0",   "AN_OTSC;N;91;2;0", "ME_OTSC;N;93;2;0",
    "AN_ADOC;N;95;2;0",    "ME_ADOC;N;97;2;0",  "FORPAGO;C;99;1;0", "DI_IN_CD;N;100;2;0",
    "DI_LI_SGH;N;102;2;0", "ENCPREV;N;104;2;0", "MODREV;C;106;1;0",
};

// One layout field: its name, its type letter and its width.
struct Entrada {
    std::string nombre;
    char tipo;
    std::size_t largo;
};

const std::vector<Entrada>& Diseño() {
    // Parsed once, on the first call. Fields 1, 2 and 4 of each entry are used as the name, type
    // and width, and the start column and decimals are ignored. A width that does not parse stays
    // 0.
    static const std::vector<Entrada> entradas = [] {
        std::vector<Entrada> out;
        for (const char* texto : kDiseñoSalario) {
            Tokenizen partes;
            partes.GenerarCortes(texto, ";");
            int largo = 0;
            const std::string& l = partes.Cortes(4);
            std::from_chars(l.data(), l.data() + l.size(), largo);
            out.push_back(
                {partes.Cortes(1), partes.Cortes(2).front(), static_cast<std::size_t>(largo)});
        }
        return out;
    }();
    return entradas;
}

// The text of a value as the export writes it: text trimmed at both ends, a number in its
// plain form.
std::string Texto(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return std::string(Trim(*s));
    if (const auto* d = std::get_if<double>(&v)) return TextoNumero(*d, '.');
    return {};
}

// The number a value stands for: a number, or a text that is wholly a number.
std::optional<double> Numero(const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string_view t = Trim(*s);
        double n = 0;
        // The whole trimmed text must parse. " 12.5 " gives 12.5, while "12a" or a blank value
        // gives no number.
        const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (!t.empty() && ec == std::errc{} && fin == t.data() + t.size()) return n;
    }
    return std::nullopt;
}

// A number zero-padded on the left to `largo` characters (a minus sign takes one of them).
std::string Ceros(double v, std::size_t largo) {
    const int digitos = static_cast<int>(largo);
    return v < 0 ? "-" + FormatoFijo(v, digitos - 1, 0, '.') : FormatoFijo(v, digitos, 0, '.');
}

std::string CampoSalario(const Entrada& e, const Value& v) {
    switch (e.tipo) {
        case 'C':
            // A null text field becomes blanks of the field's width.
            return IsNull(v) ? std::string(e.largo, ' ') : PadRight(Texto(v), e.largo);
        case 'N': {
            // A null numeric field becomes zeros of its width. A text that is not a number is kept
            // as text, padded to the width.
            if (IsNull(v)) return std::string(e.largo, '0');
            const auto n = Numero(v);
            return PadRight(n ? Ceros(*n, e.largo) : Texto(v), e.largo);
        }
        default: {
            // The amount: always 13 characters with a point, whatever the regional settings.
            const double n = Numero(v).value_or(0);
            return PadRight(n >= 0 ? FormatoFijo(n, 10, 2, '.') : "-" + FormatoFijo(n, 9, 2, '.'),
                            13);
        }
    }
}

}  // namespace

std::string LineaSalarioTXT(const std::function<Value(std::string_view)>& campo) {
    std::string linea;
    linea.reserve(128);
    // Fields are appended in layout order, each read from the current record by name.
    for (const Entrada& e : Diseño()) linea += CampoSalario(e, campo(e.nombre));
    return linea;
}

std::string NombreArchivoSalario(const std::function<Value(std::string_view)>& campo) {
    const std::string perliq = Texto(campo("PERLIQ"));
    const Value numliq = campo("NUMLIQ");
    // PERLIQ "2024/03" gives "03" followed by "2024". With CODEMP "P40101", TIPDJUR "O", TIPOLIQ
    // "N" and a null NUMLIQ, the name is "P40101_032024_ON_00.ZIP".
    std::string nombre = Texto(campo("CODEMP")) + "_" + CharSubstr(perliq, 5, 2) +
                         CharSubstr(perliq, 0, 4) + "_" + Texto(campo("TIPDJUR")) +
                         Texto(campo("TIPOLIQ")) + "_" +
                         (IsNull(numliq) ? "00" : Ceros(Numero(numliq).value_or(0), 2)) + ".ZIP";
    // Control characters and characters that Windows forbids in file names become '_', so the name
    // is always a single file inside PARA_SAP.
    for (char& c : nombre) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return nombre;
}

GenerarSalarioTXT::GenerarSalarioTXT(const fs::path& app, Interaccion& ui) : app_(app), ui_(ui) {}

GenerarSalarioTXT::~GenerarSalarioTXT() = default;

void GenerarSalarioTXT::FormularioControles(FormularioTrabajo& form) {
    form_ = &form;
    // Each call replaces the previous table object.
    tabla_ = std::make_unique<Apertura>(ui_);
    tabla_->BaseDBF(form.DIRECTORIO());
}

bool GenerarSalarioTXT::Crear_Sal_Txt() {
    const ProgresoMotor motor(*form_);
    // Cleared first, so a failed export never reports an earlier package.
    archivo_.clear();
    bool hecho = false;
    std::error_code ec;
    if (!fs::is_regular_file(BuscarSinMayusculas(form_->DIRECTORIO(), "SALARIO.DBF"), ec)) {
        ui_.Mensaje("NO SE ENCONTRO SALARIO.DBF", "NO", Icono::Critico);
    } else {
        // The index is built before the table is opened with it, so records come grouped by CUIL
        // and, within a CUIL, by NCARGO.
        tabla_->Ejecutar("CREATE INDEX INDCCARGO ON [SALARIO.DBF] ([CUIL],[NCARGO])");
        tabla_->TablaDBF("SALARIO.DBF");
        tabla_->Indice("INDCCARGO");
        if (tabla_->Apertura_Ok()) {
            const std::int64_t total = tabla_->CantidadRegistros();
            // Nothing is written when the table did not open or holds no record. The result then
            // stays false.
            if (total > 0) hecho = Escribir(total);
        }
    }
    // Tables are closed and the form's counters are reset on every path.
    tabla_->CerrarTabla();
    tabla_->CerrarBase();
    form_->set_LEYENDA_SUCESOS("");
    form_->set_CUENTARG("0");
    form_->set_TOTALRG("---");
    return hecho;
}

bool GenerarSalarioTXT::Escribir(std::int64_t total) {
    RecordSet& registros = *tabla_->Registros();
    const auto campo = [&](std::string_view nombre) { return registros.Get(nombre); };
    const fs::path carpeta = app_ / "PARA_SAP";
    const fs::path destino = carpeta / "SALARIO.TXT";
    // Writing to a temporary file and renaming it means an existing SALARIO.TXT is replaced only
    // by a complete file.
    const fs::path temporal = NombreTemporal(carpeta / "SALARIO.TXT");
    std::string nombre;
    try {
        fs::create_directories(carpeta);
        // The package name is taken from the current record before the loop, which is the first
        // record in index order.
        nombre = NombreArchivoSalario(campo);
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        form_->set_LEYENDA_SUCESOS("GENERANDO SALARIO.TXT ESPERE ...");
        form_->set_TOTALRG(std::to_string(total));
        std::int64_t n = 0;
        for (; !registros.AtEnd(); registros.MoveNext()) {
            ContadorProgreso(++n, *form_);
            // Each line is converted to Windows-1252 and ended with CR LF.
            const std::string linea = Utf8ToCp1252(LineaSalarioTXT(campo)) + "\r\n";
            out.write(linea.data(), static_cast<std::streamsize>(linea.size()));
        }
        out.close();
        // The stream state is checked after close, so a failed final flush is also reported.
        if (!out) throw std::runtime_error("No se pudo escribir '" + temporal.string() + "'.");
        fs::rename(temporal, destino);
    } catch (const std::exception& e) {
        std::error_code ec;
        // The temporary file is removed whatever failed, and SALARIO.TXT is left as it was.
        fs::remove(temporal, ec);
        ui_.Mensaje(std::string("NO SE PUDO GENERAR SALARIO.TXT\r") + e.what(), " ERROR",
                    Icono::Critico);
        return false;
    } catch (const Cancelado&) {
        std::error_code ec;
        fs::remove(temporal, ec);
        ui_.Mensaje(kMensajeCancelado, " ATENCION", Icono::Exclamacion);
        return false;
    }
    return CompactarSalario(nombre);
}

bool GenerarSalarioTXT::CompactarSalario(const std::string& nombre) {
    const fs::path carpeta = app_ / "PARA_SAP";
    const ResultadoZip r = EscribirArchivoZip(carpeta / nombre, {carpeta / "SALARIO.TXT"}, "");
    if (!r.ok) {
        ui_.Mensaje("NO SE PUDO GENERAR " + nombre + "\r" + r.error, " ERROR", Icono::Critico);
        return false;
    }
    // archivo_ is set only after the ZIP was written.
    archivo_ = carpeta / nombre;
    ui_.Mensaje(
        "LISTO !! \rInfo generada en " + carpeta.string() + "\rCon el nombre de : " + nombre, " OK",
        Icono::Exclamacion);
    return true;
}

bool EjecutarSalarioTXT(const fs::path& app, FormularioTrabajo& form, Interaccion& ui) {
    GenerarSalarioTXT exportador(app, ui);
    exportador.FormularioControles(form);
    return exportador.Crear_Sal_Txt();
}

}  // namespace torv
