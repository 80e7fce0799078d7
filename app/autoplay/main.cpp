/*
 * Passes the process arguments to autoplayMain and returns its exit status.
 */
#include "app/autoplay/autoplay.h"

int main(int argc, char** argv) { return ironshift::autoplayMain(argc, argv); }
