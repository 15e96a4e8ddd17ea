// The desktop game and its command-line tools.
#include "app/app.h"

int main(int argc, char** argv) { return pinfall::RunApp(argc, argv); }
