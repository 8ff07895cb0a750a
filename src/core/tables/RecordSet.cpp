/*
 * Gives the base class a lookup by name over FieldIndex, and a default TextView that converts Get
 * through AsText into text_view_, so the view lasts until the next TextView call.
 */
#include "tables/RecordSet.h"

#include "tables/EngineError.h"

namespace torv {

Value RecordSet::Get(std::string_view name) const {
    const int i = FieldIndex(name);
    if (i < 0) {
        throw EngineError(engine_error::kCampoInexistente,
                          "No se encuentra el campo '" + std::string(name) + "'.");
    }
    return Get(i);
}

std::string_view RecordSet::TextView(int i) const {
    text_view_ = AsText(Get(i));
    return text_view_;
}

}  // namespace torv
