// The desktop program Quandrel.
#include "Quandrel/RunQuandrel.h"

int main(int argc, char **argv) {
    return RunQuandrel(argc, argv);
}
