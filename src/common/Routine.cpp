/*
 * Steps a routine behind a catch-all, so an error it throws becomes a log line and a false result.
 */
#include "common/Routine.h"

#include <exception>
#include <string>

#include "common/Log.h"

bool RoutineErrors::StepLogged(Routine& routine) {
    try {
        routine.Step();
        // Step's own result is dropped, so true also covers a routine that has just finished;
        // Done() tells the two apart.
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped with an error of unknown kind.");
    }
    return false;
}
