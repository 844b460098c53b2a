#include "link/critical_errors.h"

#include "shell/language.h"
#include "shell/messages.h"

namespace keldra {
namespace {

struct CriticalError {
    int number;
    const char* key;
    const char* german;

    QString text() const { return UT_GET_IniText("FELDINIT", key, german); }
};

constexpr CriticalError namedErrors[] = {
    {-1, "KELDRA_Err_1", "Der Logger antwortet nicht!"},
    {1, "KELDRA_Err_2", "Logger: Kein Zugriff auf die SD-Card möglich!"},
    {2, "KELDRA_Err_3", "Logger: Kalibierdaten sind korrupt!"},
    {3, "KELDRA_Err_4", "Logger: Messtakt nicht gültig!"},
    {4, "KELDRA_Err_5", "Logger: Kommunikation zwischen ARM9 und ARM7 ist gestört!"},
    {5, "KELDRA_Err_6", "Logger: ARM7 befindet sich in einem nicht definierten Programmzustand!"},
    {6, "KELDRA_Err_7", "Logger: DAC Modul antwortet nicht!"},
    {7, "KELDRA_Err_8", "Logger: Kritischer Fehler 7!"},
    {8, "KELDRA_Err_9", "Logger: Kritischer Fehler 8!"},
    {253, "KELDRA_Err_10", "Bitte Logger an der Bedieneinheit entsperren!"},
    {1000, "KELDRA_Err_11", "Der Logger ist geschützt. Das Login am Logger schlug fehl."},
};
constexpr CriticalError noError{0, "KELDRA_Err_12", "Abfrage OK!"};

constexpr int firstUnnamedError = 9;
constexpr int lastUnnamedError = 252;

} // namespace

QString Critical_Error_Text(int number) {
    for (const CriticalError& error : namedErrors) {
        if (error.number == number)
            return error.text();
    }
    if (number >= firstUnnamedError && number <= lastUnnamedError)
        return QString("Logger: Kritischer Fehler %1!").arg(number);
    return noError.text();
}

void Msg_Hallo_Error(Owner owner, int number) {
    showMessage(owner, Critical_Error_Text(number), {BoxIcon::Error});
}

} // namespace keldra
