/*
 * Hands the process arguments to runSurimaru and returns its exit code.
 */
#include "shell/application.h"

int main(int argc, char **argv)
{
    return surimaru::runSurimaru(argc, argv);
}
