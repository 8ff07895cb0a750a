#pragma once
// What a reading model says instead of a model: the title and text of the error box the front
// end shows (the CLI prints the text). No model is ever returned beside an Aviso.

#include <string>

namespace torv {

struct Aviso {
    std::string titulo;
    std::string texto;
};

}  // namespace torv
