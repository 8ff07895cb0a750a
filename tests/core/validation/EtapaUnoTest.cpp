// Stage 1 over real tables in a folder: the whole error report compared byte for byte with the
// expected report, a structure fault that stops the record checks of the run, tables written by
// another program with records marked deleted, and tables that cannot be opened.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/ReporteErr.h"
#include "gen/Escritores.h"
#include "support/Fakes.h"
#include "support/RelojFijo.h"
#include "tables/Apertura.h"
#include "tables/DbfFile.h"
#include "validation/ColecVDBF.h"

namespace torv::test {
namespace {

using Fila = std::map<std::string, Value>;

std::vector<Value> EnOrden(const TablaLayout& layout, const Fila& fila) {
    std::vector<Value> valores;
    for (const CampoLayout& c : layout.campos) {
        const auto it = fila.find(c.nombre);
        valores.push_back(it == fila.end() ? Value{} : it->second);
    }
    return valores;
}

// Writes `filas` as the table of `layout` in `carpeta`; rows listed in `borradas` (0-based) are
// marked deleted.
void Tabla(const std::filesystem::path& carpeta, const TablaLayout& layout,
           const std::vector<Fila>& filas, const std::vector<std::size_t>& borradas = {}) {
    auto escritor = gen::AbrirDbf(carpeta, layout);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        escritor->Fila(EnOrden(layout, filas[i]));
        if (std::find(borradas.begin(), borradas.end(), i) != borradas.end()) {
            escritor->BorrarUltima();
        }
    }
    escritor->Cerrar();
}

Fila Con(Fila base, const Fila& cambios) {
    for (const auto& [k, v] : cambios) base[k] = v;
    return base;
}

const Fila kDatosemp{{"CODEMP", "P40101"},
                     {"NOMEMP", "MUNICIPALIDAD DE VILLA CAÑADA"},
                     {"DOMICILIO", "Calle 7 Nº 1234"},
                     {"LOCALIDAD", "La Plata"},
                     {"CODPOSTAL", "1900"},
                     {"NCUIT", "30712345671"}};
const Fila kAfiliado{{"CODEMP", "P40101"},
                     {"TIPODOC", 1.0},
                     {"NRODOC", 12345678.0},
                     {"CUIL", "20123456786"},
                     {"APENOM", "PEREZ JUAN"},
                     {"DOMICILIO", "Calle 7 Nº 1234"},
                     {"LOCALIDAD", "La Plata"},
                     {"CODPOSTAL", "1900"},
                     {"FECNAC", Date{1980, 3, 15}},
                     {"NACIONA", "1"},
                     {"SEXO", "M"},
                     {"ESTCIVIL", "C"},
                     {"ESTUAFI", 3.0},
                     {"PROFE", "Maestra"},
                     {"CANTHIJOS", 2.0}};
const Fila kRevista{{"CODEMP", "P40101"},
                    {"TIPODOC", 1.0},
                    {"NRODOC", 12345678.0},
                    {"NROLEG", "A123"},
                    {"FINGEMP", Date{2010, 3, 1}},
                    {"REGEST", "01"},
                    {"ENCPREV", "01"},
                    {"MODREV", "P"},
                    {"AGRUP", "A"},
                    {"CATRE", "A-12"},
                    {"CATFU", "12"},
                    {"CARGO", "Maestro"},
                    {"FECPOS", Date{2010, 3, 1}},
                    {"REGH", 30.0},
                    {"FORPAGO", "M"},
                    {"NCARGO", 1.0},
                    {"NDIPREGEP", 0.0},
                    {"NCUE", 5.0},
                    {"CUIL", "20123456786"}};
const Fila kSalario{{"CODEMP", "P40101"},
                    {"PERLIQ", "2024/03"},
                    {"NUMLIQ", 1.0},
                    {"TIPOLIQ", "N"},
                    {"TIPDJUR", "O"},
                    {"CUIL", "20123456786"},
                    {"NCARGO", 1.0},
                    {"CODCKOR", "100001"},
                    {"CODCEMP", "0001"},
                    {"TIPCONC", "RCA"},
                    {"DESCRI", "Sueldo básico"},
                    {"IMPORTE", 150000.5},
                    {"FORPAGO", "M"},
                    {"ENCPREV", "01"},
                    {"MODREV", "P"}};

class EtapaUno : public ::testing::Test {
protected:
    // Runs stage 1 on the folder as the generation driver does, into `reporte`.
    bool Ejecutar() {
        Apertura apertura(ui);
        apertura.BaseDBF(carpeta.path());
        EXPECT_TRUE(apertura.Apertura_Ok());
        const test::RelojFijo reloj(FechaHora{2024, 4, 2, 9, 30, 0});
        Colec_VDBF colec(Regional::Argentina());
        colec.Items_a_Validar({"P40101", "2024/03", "N", "O", "1", "30712345671", "N"});
        const std::string nombre = NombreReporteErr("P40101", 1, 1, 3, 2024, 'O', 'N');
        colec.Encabezado(reporte, nombre);
        colec.CrearColeccion();
        const bool estructura = colec.EjecutarEtapa1(apertura, form, reporte, cantidades);
        colec.Terminar(reporte);
        hay_errores = colec.Hay_Errores();
        return estructura;
    }

    // Compares the report with data/<archivo>; on a difference the report is left in the build
    // folder for review.
    void CompararCon(const std::string& archivo) {
        const std::string esperado = ReadFile(std::filesystem::path(TORV_SOURCE_DIR) /
                                              "tests/core/validation/data" / archivo);
        if (reporte.str() != esperado) {
            WriteFile(std::filesystem::path(TORV_BINARY_DIR) / (archivo + ".obtenido"),
                      reporte.str());
        }
        EXPECT_EQ(reporte.str(), esperado) << archivo;
    }

    TempDir carpeta;
    RecordingInteraccion ui;
    FakeFormulario form;
    std::ostringstream reporte;
    std::vector<CantidadRegTablas> cantidades;
    bool hay_errores = false;
};

TEST_F(EtapaUno, FallasEnCadaTablaReporteCompleto) {
    Tabla(carpeta.path(), LayoutDatosemp(),
          {Con(kDatosemp, {{"NOMEMP", Value{}}, {"DOMICILIO", "Calle\t7"}})});
    Tabla(carpeta.path(), LayoutAfiliado(),
          {kAfiliado, Con(kAfiliado, {{"NRODOC", 999.0}, {"SEXO", "Z"}}),
           Con(kAfiliado, {{"APENOM", "ANA"}, {"FECNAC", Date{2015, 1, 1}}})});
    // The deleted record sits between the two live ones: the walk passes over it, so the second
    // live record is record number 2 and number 3 counts as deleted.
    Tabla(carpeta.path(), LayoutRevista(),
          {kRevista, kRevista, Con(kRevista, {{"AGRUP", "Z"}, {"REGH", 25.0}})}, {1});
    Tabla(carpeta.path(), LayoutSalario(),
          {kSalario, Con(kSalario, {{"TIPCONC", "LIQ"}, {"CODCEMP", Value{}}, {"DESCRI", Value{}}}),
           Con(kSalario, {{"TIPCONC", "DIP"}, {"PERLIQ", "2024/3"}, {"FORPAGO", "Z"}})});

    EXPECT_TRUE(Ejecutar());
    EXPECT_TRUE(hay_errores);
    CompararCon("etapa1_fallas.ERR");

    ASSERT_EQ(cantidades.size(), 4u);
    const std::vector<std::pair<std::string, double>> esperadas{
        {"DATOSEMP", 1}, {"AFILIADO", 3}, {"REVISTA", 3}, {"SALARIO", 3}};
    for (std::size_t i = 0; i < cantidades.size(); ++i) {
        EXPECT_EQ(cantidades[i].NombreTabla, esperadas[i].first);
        EXPECT_EQ(cantidades[i].CantidadRegistros, esperadas[i].second);
    }
    EXPECT_EQ(form.leyendas,
              (std::vector<std::string>{
                  "VERIFICANDO DATOSEMP. ESPERE ...", "VERIFICANDO AFILIADO. ESPERE ...",
                  "VERIFICANDO REVISTA. ESPERE ...", "VERIFICANDO SALARIO. ESPERE ..."}));
    EXPECT_EQ(form.totalrg, "3");
    EXPECT_EQ(form.cuentarg, "3");
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(EtapaUno, DatosLimpiosSinErrores) {
    Tabla(carpeta.path(), LayoutDatosemp(), {kDatosemp});
    Tabla(carpeta.path(), LayoutAfiliado(), {kAfiliado});
    Tabla(carpeta.path(), LayoutRevista(), {kRevista});
    Tabla(carpeta.path(), LayoutSalario(), {kSalario, kSalario});
    EXPECT_TRUE(Ejecutar());
    EXPECT_FALSE(hay_errores);
    const std::string texto = reporte.str();
    EXPECT_EQ(texto.find("Se han detectado"), std::string::npos);
    std::size_t satisfactorios = 0;
    for (std::size_t p = texto.find("-El Control de Calidad ha sido satisfactorio-");
         p != std::string::npos;
         p = texto.find("-El Control de Calidad ha sido satisfactorio-", p + 1)) {
        ++satisfactorios;
    }
    EXPECT_EQ(satisfactorios, 4u);
    EXPECT_EQ(texto.find("NO SE PUEDE ENVIAR"), std::string::npos);
}

// A missing table leaves only its section header and no error in the count, but the stage does
// not pass.
TEST_F(EtapaUno, TablaFaltanteNoPasa) {
    Tabla(carpeta.path(), LayoutDatosemp(), {kDatosemp});
    Tabla(carpeta.path(), LayoutAfiliado(), {kAfiliado});
    Tabla(carpeta.path(), LayoutSalario(), {kSalario});
    EXPECT_FALSE(Ejecutar());
    EXPECT_FALSE(hay_errores);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].titulo, " Error de Apertura");
    EXPECT_EQ(cantidades.size(), 3u);
}

// A structure fault in AFILIADO: every later table still gets its section header, its structure
// check and its summary, but no table after it has its records checked or counted.
TEST_F(EtapaUno, FallaDeEstructuraEnAfiliado) {
    Tabla(carpeta.path(), LayoutDatosemp(), {Con(kDatosemp, {{"NOMEMP", Value{}}})});
    std::vector<DbfField> campos = CamposModelo(LayoutAfiliado());
    for (DbfField& f : campos) {
        if (f.name == "CUIL") f = {"CUIL", 'N', 11, 0};
    }
    campos.erase(std::find_if(campos.begin(), campos.end(),
                              [](const DbfField& f) { return f.name == "PROFE"; }));
    DbfFile::Create(carpeta / "AFILIADO.DBF", campos);
    {
        DbfFile afiliado(carpeta / "AFILIADO.DBF", true);
        afiliado.Append({"P40101", 3.0, 999.0, 20123456786.0});
        afiliado.Commit();
    }
    std::vector<DbfField> revista = CamposModelo(LayoutRevista());
    for (DbfField& f : revista) {
        if (f.name == "NROLEG") f.width = 10;
    }
    DbfFile::Create(carpeta / "REVISTA.DBF", revista);
    // SALARIO is sound in structure but every line is wrong: none of it may be reported.
    Tabla(carpeta.path(), LayoutSalario(), {Con(kSalario, {{"CODEMP", "X"}, {"FORPAGO", "Z"}})});

    EXPECT_FALSE(Ejecutar());
    EXPECT_TRUE(hay_errores);
    CompararCon("etapa1_estructura.ERR");
    ASSERT_EQ(cantidades.size(), 1u);
    EXPECT_EQ(cantidades[0].NombreTabla, "DATOSEMP");
}

// Tables written by another dBASE writer, with records marked deleted in the middle and at the
// end; tables that are missing get their section header only, and the engine's message.
TEST_F(EtapaUno, BorradosDeOtroProgramaYTablasFaltantes) {
    const std::string script = R"PY(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1] + '/AFILIADO.DBF',
    'CODEMP C(6); TIPODOC N(1,0); NRODOC N(8,0); CUIL C(11); APENOM C(35); DOMICILIO C(30); '
    'LOCALIDAD C(20); CODPOSTAL C(6); FECNAC D; NACIONA C(1); SEXO C(1); ESTCIVIL C(1); '
    'ESTUAFI N(1,0); PROFE C(25); CANTHIJOS N(2,0)', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
fila = ('P40101', 1, 12345678, '20123456786', 'PEREZ JUAN', 'Calle 7', 'La Plata', '1900',
        datetime.date(1980, 3, 15), '1', 'M', 'C', 3, 'Maestra', 2)
for i in range(5):
    t.append(fila)
for i in (1, 4):
    dbf.delete(t[i])
t.close()
)PY";
    WriteFile(carpeta / "afiliado.py", script);
    const CommandResult r =
        RunCommand(std::string(TORV_PYTHON) + " " + ShellQuote((carpeta / "afiliado.py").string()) +
                   " " + ShellQuote(carpeta.path().string()));
    ASSERT_EQ(r.exit_code, 0) << r.output;

    EXPECT_FALSE(Ejecutar());  // tables that cannot be opened do not pass
    EXPECT_TRUE(hay_errores);
    // Each missing table's section says it could not be opened, with the engine's description,
    // which names the folder: the folder is written as CARPETA for the comparison.
    std::string normalizado;
    const std::string texto = reporte.str();
    const std::string ruta = carpeta.path().string();
    for (std::size_t inicio = 0; inicio < texto.size();) {
        const std::size_t fin = texto.find("\r\n", inicio);
        std::string linea = texto.substr(inicio, fin - inicio);
        if (const std::size_t p = linea.find(ruta); p != std::string::npos && linea.size() == 84) {
            std::string campo = linea.substr(0, 80);
            campo.replace(p, ruta.size(), "CARPETA");
            campo.resize(80, ' ');
            linea = campo + linea.substr(80);
        }
        normalizado += linea + "\r\n";
        inicio = fin + 2;
    }
    reporte.str(normalizado);
    CompararCon("etapa1_borrados.ERR");
    // Each missing table is told once, through the engine's own message.
    ASSERT_EQ(ui.mensajes.size(), 3u);
    for (const MensajeRegistrado& m : ui.mensajes) {
        EXPECT_EQ(m.titulo, " Error de Apertura");
        EXPECT_EQ(m.icono, Icono::Critico);
    }
    ASSERT_EQ(cantidades.size(), 1u);
    EXPECT_EQ(cantidades[0].NombreTabla, "AFILIADO");
    EXPECT_EQ(cantidades[0].CantidadRegistros, 5);
}

}  // namespace
}  // namespace torv::test
