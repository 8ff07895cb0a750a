// Fuzz target: one fixed-width text line of any content filling a SALARIO record (the text
// import's reading of numbers, dates and texts).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/Layouts.h"
#include "import/PlanRegistro.h"
#include "tables/EngineError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torv;
    static const PlanRegistro plan(DescriptoresTexto(LayoutSalario()),
                                   CamposModelo(LayoutSalario()));
    std::string registro;
    try {
        plan.Llenar(std::string_view(reinterpret_cast<const char*>(data), size), registro);
    } catch (const EngineError&) {
        return 0;
    }
    if (registro.size() != plan.LargoRegistro()) __builtin_trap();
    return 0;
}
