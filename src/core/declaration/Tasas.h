#pragma once
// The contribution rates by contribution code: personal pension rate, employer pension rate and
// employer health rate. Codes 13 to 31 are codes 1 to 19 of agents under contract (modality
// "C"). A code without an entry has rate 0.

namespace torv {

double TasaAportePersonal(int codigo);
double TasaContribPatronal(int codigo);
double TasaContribAsistencial(int codigo);

}  // namespace torv
