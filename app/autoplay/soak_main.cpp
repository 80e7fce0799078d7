/*
 * Passes the process arguments to soakMain and returns its exit status.
 */
#include "app/autoplay/soak.h"

int main(int argc, char** argv) { return ironshift::soakMain(argc, argv); }
