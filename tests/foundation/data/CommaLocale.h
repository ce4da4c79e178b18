#pragma once

#include <clocale>
#include <string>

// Switches the C library to a comma-decimal locale for the life of the object and restores the
// previous one afterwards. active() is false when the machine has no such locale.
class CommaLocale
{
public:
    CommaLocale()
    {
        const char *current = std::setlocale(LC_ALL, nullptr);
        m_previous = current ? current : "C";
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

#define REQUIRE_COMMA_LOCALE(guard)                                                          \
    do {                                                                                     \
        if (!(guard).active())                                                               \
            GTEST_SKIP() << "locale de_DE.UTF-8 is missing (scripts/install-deps makes it)"; \
    } while (0)
