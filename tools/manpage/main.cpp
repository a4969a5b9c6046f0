// deskfish-manpage LANG VERSION DATE RESOURCES OUT: writes deskfish(6) in roff to OUT, LANG
// "en" or "zh".
#include "CommandLine.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 6 || (std::string(argv[1]) != "en" && std::string(argv[1]) != "zh")) {
        std::cerr << "usage: deskfish-manpage en|zh VERSION DATE INSTALLED-RESOURCES OUT\n";
        return 2;
    }
    const auto language =
        std::string(argv[1]) == "zh" ? deskfish::CliLanguage::Chinese : deskfish::CliLanguage::English;
    std::ofstream out(argv[5], std::ios::binary | std::ios::trunc);
    out << deskfish::man_page(language, argv[2], argv[3], argv[4]);
    out.close();
    if (!out) {
        std::cerr << "deskfish-manpage: cannot write " << argv[5] << "\n";
        return 1;
    }
    return 0;
}
