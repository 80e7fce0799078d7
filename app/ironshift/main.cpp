#include "app/ironshift/game_main.h"

int main(int argc, char** argv) { return ironshift::gameMain(argc, argv); }
