#pragma once
// The main work form's verification run, without its widgets: the data detected from the first
// salary record, the entry checks in order with their messages, the period-ahead check against
// the server date, the health-insurer flag of the employer, then the generation driver. The
// front end supplies what the work-values interface does not carry (the server date, the files
// of the folder list) and applies the returned focus and labels.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Regional.h"

namespace torv {

class FormularioTrabajo;
class Interaccion;

// The 35 employers whose staff is not covered by IOMA.
extern const std::array<std::string_view, 35> kEmpleadoresSinIoma;

// The IOMASINO tag of an employer code (exact comparison): "N" for the 35 codes, else "S".
std::string IomaSiNo(std::string_view codemp);
// The caption shown for a tag: "OTRA" for "N", "IOMA" otherwise.
std::string LeyendaIoma(std::string_view tag);
// XIOMASINO: sets the form's IOMASINO tag from its CODEMP.
void RecalcularIOMASINO(FormularioTrabajo& form);

// The items of the two drop-down lists, and BUSCAR over them: the first item whose start, cut
// to the code's length and upper-cased, contains the upper-cased trimmed code; "" when none.
extern const std::vector<std::string> kItemsTLIQ;   // "Normal", "Adicional", "Complementaria"
extern const std::vector<std::string> kItemsTDECJ;  // "Original", "Rectificativa"
std::string BuscarItem(const std::vector<std::string>& items, std::string_view codigo);

// The input tables the folder list shows: how many of DATOSEMP, AFILIADO, REVISTA, SALARIO
// (.DBF, any letter case) stand in the folder.
int ArchivosDeEntrada(const std::filesystem::path& carpeta);

// The controls a failed entry check puts the focus in.
enum class Foco { Ninguno, Carpetas, NumeroDJ, NumeroDJMes, Mes, Anio, Verificador };

// What the front end supplies beside the work values.
struct DatosPantalla {
    int archivos_en_lista = 0;   // files the folder list shows (the four input tables)
    std::string fecha_servidor;  // FECSERV, "dd/mm/yyyy"
};

struct ControlEntrada {
    bool ok = true;
    Foco foco = Foco::Ninguno;
    std::array<bool, 2> id_visible{false, false};  // the ID labels beside text1(0), text1(1)
};

// DVDOR and TDVDOR are visible exactly when TDECJ begins with "R".
bool DvdorVisible(const FormularioTrabajo& form);

// True when month/year is two or more months after the server date's month ("dd/mm/yyyy").
bool PeriodoAdelantado(int mes, int anio, std::string_view fecha_servidor);

// Step 1: detection through VerifDatosBase on DIRECTORIO; fills text1(2), text1(3), text1(4),
// TDECJ and TLIQ. False when the detection refused (its message has been shown).
bool DetectarDatos(FormularioTrabajo& form, Interaccion& ui);

// Step 3: the entry checks in order; the first failure shows its message (" ERROR", critical)
// except the zero declaration numbers, which only show their ID labels.
ControlEntrada ControlarEntrada(const FormularioTrabajo& form, const DatosPantalla& pantalla,
                                Interaccion& ui);

// Clears the entry fields: text1(0..4), TDECJ and TLIQ. (DVDOR is the front end's to clear.)
void LimpiarEntradas(FormularioTrabajo& form);

enum class ResultadoVerificacion {
    Rechazada,   // detection, an entry check or the employer table stopped it
    ConErrores,  // the run ended with an error report
    Generada,    // the run produced its declaration
    Cancelada,   // the user cancelled the run; nothing of it was kept
};

struct Verificacion {
    ResultadoVerificacion resultado = ResultadoVerificacion::Rechazada;
    ControlEntrada control;
    std::vector<std::filesystem::path> archivos;  // full paths of the files the run produced
};

// "&Verificar": detection, entry checks, then the driver (FormularioControles, CodigoEmpOK,
// Verif_y_GenDDJJ with `bloquear(true)` / `bloquear(false)` around it), then the entry fields
// cleared. `app` is the application folder; `regional` the front end's regional settings.
Verificacion EjecutarVerificacion(FormularioTrabajo& form, Interaccion& ui,
                                  const std::filesystem::path& app, const DatosPantalla& pantalla,
                                  const Regional& regional = Regional::Argentina(),
                                  const std::function<void(bool)>& bloquear = {});

}  // namespace torv
