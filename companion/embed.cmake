# Writes INPUT as a C++ raw string returned by torv::AyudaTexto().
file(READ ${INPUT} content)
file(WRITE ${OUTPUT} "#include <string_view>\nnamespace torv {\nstd::string_view AyudaTexto() {\n    return R\"TORVHELP(${content})TORVHELP\";\n}\n}  // namespace torv\n")
