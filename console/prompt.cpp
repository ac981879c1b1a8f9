#include "console/prompt.h"

#include <unistd.h>

#include "console/field_reader.h"

float readPromptedReal(std::string_view) {
    // From a file or a pipe nothing is written: the next field of the
    // stream is the answer, and every read past its end gives 0.
    static ReadPosition stream(STDIN_FILENO);
    return fieldToReal(readField(stream));
}
