// Records the libm calls that one recalculation of the new case makes. Linked with the linker's
// --wrap for each libm function that the core calls, so the core itself is unchanged.
#include <cmath>
#include <cstdio>
#include <string>

#include "document/tethra_doc.h"

namespace {
bool g_recording = false;
}

extern "C" {
double __real_log(double);
double __real_exp(double);
double __real_pow(double, double);
double __real_sin(double);
double __real_cos(double);
void __real_sincos(double, double*, double*);
double __real_asin(double);
double __real_atan(double);
double __real_sqrt(double);

#define TETHRA_WRAP1(fn)                 \
    double __wrap_##fn(double x) {       \
        if (g_recording)                 \
            std::printf(#fn " %a\n", x); \
        return __real_##fn(x);           \
    }
TETHRA_WRAP1(log)
TETHRA_WRAP1(exp)
TETHRA_WRAP1(sin)
TETHRA_WRAP1(cos)
TETHRA_WRAP1(asin)
TETHRA_WRAP1(atan)
TETHRA_WRAP1(sqrt)
#undef TETHRA_WRAP1

double __wrap_pow(double x, double y) {
    if (g_recording)
        std::printf("pow %a %a\n", x, y);
    return __real_pow(x, y);
}

void __wrap_sincos(double x, double* s, double* c) {
    if (g_recording)
        std::printf("sincos %a\n", x);
    __real_sincos(x, s, c);
}
}

// With the argument "air", the recorded recalculation follows a change of temperature, so
// that the air is worked out afresh; without it, it recalculates the unchanged new case.
int main(int argc, char** argv) {
    const bool newAir = argc > 1 && std::string(argv[1]) == "air";
    CTethraDoc doc;
    doc.OnNewDocument();
    CaseInputs inputs = doc.Inputs();
    if (newAir) {
        inputs.m_dTemperature = 16.0;
    }
    doc.ConfirmInputSheet(inputs);
    g_recording = true;
    doc.UpdateForDrawing();
    g_recording = false;
    return 0;
}
