// tethra: the desktop program.
#include "shell/tethra_app.h"

int main(int argc, char** argv) {
    CTethraApp app(argc, argv);
    return app.Run();
}
