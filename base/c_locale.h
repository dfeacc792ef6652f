// The "C" locale for the program's own texts: a decimal point, English month names, whatever
// locale a toolkit has set for the process.
#pragma once

#include <locale.h>

// The process's one "C" locale object.
locale_t CLocale();

// Makes the "C" locale this thread's locale while it lives.
class CScopedCLocale {
public:
    CScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~CScopedCLocale() { uselocale(m_previous); }
    CScopedCLocale(const CScopedCLocale&) = delete;
    CScopedCLocale& operator=(const CScopedCLocale&) = delete;

private:
    locale_t m_previous;
};
