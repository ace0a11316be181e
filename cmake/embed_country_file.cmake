# Writes the country file into a C++ source as one raw string, so both builds carry the
# same bytes without a resource step. Run as: cmake -DINPUT=cty.dat -DOUTPUT=x.cpp -P this.
file(READ ${INPUT} content)
string(FIND "${content}" ")cty\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds the raw string's closing sequence )cty\"")
endif()
file(WRITE ${OUTPUT}.new
    "// Made at build time from ${INPUT}; change that file, not this one.\n"
    "#include \"country/built_in_country_file.h\"\n\n"
    "namespace country {\n\n"
    "std::string_view BuiltInCountryFile() {\n"
    "    static constexpr char kText[] = R\"cty(${content})cty\";\n"
    "    return {kText, sizeof kText - 1};\n"
    "}\n\n"
    "}  // namespace country\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
