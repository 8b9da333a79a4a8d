#pragma once

#include <clocale>
#include <string>

// Result texts depend on LC_NUMERIC; measure them with a decimal comma as
// Russian users see them ("C" where that locale is missing). Only while a
// benchmark runs: the library reads its flags and writes its reports with
// the C library's number conversions.
class russian_numbers {
public:
    russian_numbers() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) std::setlocale(LC_NUMERIC, "C");
    }
    ~russian_numbers() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    russian_numbers(const russian_numbers&) = delete;
    russian_numbers& operator=(const russian_numbers&) = delete;

private:
    std::string saved_;
};
