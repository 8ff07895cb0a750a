#include "declaration/AgregacionesTrans.h"

#include <string>

namespace torv {
namespace {

using T = SalidaAgregada::Tipo;

SalidaAgregada DeGrupo(int grupo) {
    return {T::Grupo, grupo, "", "", ""};
}

SalidaAgregada SumaDe(const char* literal) {
    return {T::SumaSi, -1, "IMPORTE", "TIPCONC", literal};
}

const ExpresionAgregada kCuil{"CUIL", false};
const ExpresionAgregada kEcprev{"ENCPREV", true};
const ExpresionAgregada kModrev{"MODREV", false};
const ExpresionAgregada kNcargo{"NCARGO", false};

// SELECT CUIL, COUNT(*) AS CANTIDAD FROM AFILIADO GROUP BY CUIL
Agregacion Afitrans() {
    return {{kCuil}, {DeGrupo(0), {T::Cuenta, -1, "", "", ""}}, std::nullopt, 0};
}

// SELECT CUIL, VAL(ENCPREV), MODREV, NCARGO, COUNT(*) FROM REVISTA
// GROUP BY CUIL, VAL(ENCPREV), MODREV, NCARGO
Agregacion Revtrans() {
    return {{kCuil, kEcprev, kModrev, kNcargo},
            {DeGrupo(0), DeGrupo(1), DeGrupo(2), DeGrupo(3), {T::Cuenta, -1, "", "", ""}},
            std::nullopt,
            0};
}

// SELECT CUIL, VAL(ENCPREV), MODREV, NCARGO FROM SALARIO WHERE VAL(ENCPREV)<>12
// GROUP BY CUIL, VAL(ENCPREV), MODREV, NCARGO
Agregacion Saltrans() {
    return {{kCuil, kEcprev, kModrev, kNcargo},
            {DeGrupo(0), DeGrupo(1), DeGrupo(2), DeGrupo(3)},
            kEcprev,
            12};
}

// SELECT CUIL, NCARGO, VAL(ENCPREV), SUM(IMPORTE*ABS(CINT(TIPCONC='RCA'))) ... ,
// SUM(ABS(CINT(TIPCONC='LIQ'))), SUM(IMPORTE*ABS(CINT(TIPCONC='LIQ'))) FROM SALARIO
// GROUP BY CUIL, NCARGO, VAL(ENCPREV)
Agregacion Apptrans() {
    return {{kCuil, kNcargo, kEcprev},
            {DeGrupo(0),
             DeGrupo(1),
             DeGrupo(2),
             SumaDe("RCA"),
             SumaDe("RSA"),
             SumaDe("AFA"),
             SumaDe("DPS"),
             SumaDe("DIP"),
             SumaDe("DAS"),
             SumaDe("DES"),
             {T::CuentaSi, -1, "", "TIPCONC", "LIQ"},
             SumaDe("LIQ")},
            std::nullopt,
            0};
}

}  // namespace

const Agregacion* AgregacionTransitoria(std::string_view destino) {
    static const Agregacion afitrans = Afitrans();
    static const Agregacion revtrans = Revtrans();
    static const Agregacion saltrans = Saltrans();
    static const Agregacion apptrans = Apptrans();
    if (destino == "AFITRANS.DBF") return &afitrans;
    if (destino == "REVTRANS.DBF") return &revtrans;
    if (destino == "SALTRANS.DBF") return &saltrans;
    if (destino == "APPTRANS.DBF") return &apptrans;
    return nullptr;
}

}  // namespace torv
