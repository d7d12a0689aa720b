// The workbook program.
#include "ohjelma/kaynnistys.h"

int main(int argc, char* argv[]) {
    return startup::Ohjelma(argc, argv);
}
