// The program's input and output for one run of a fuzzer, in place of the
// standard streams: the answers are the fields of the fuzzer's bytes, and
// what the dialogue prints is kept as a transcript.
#pragma once
#include <string>
#include <string_view>

#include "console/console.h"
#include "text/field_reader.h"

namespace palancola {

class TranscriptConsole final : public Console {
public:
    explicit TranscriptConsole(ReadPosition& input) : input_(input) {}
    float ask(std::string_view, int) override {
        ++questions;
        return fieldToReal(readField(input_));
    }
    void pause(std::string_view text) override { ask(text, 0); }
    void print(std::string_view text, bool lineEnd) override {
        transcript += text;
        if (lineEnd) transcript += "\r\n";
    }
    void clear() override {}

    std::string transcript;
    int questions = 0;

private:
    ReadPosition& input_;
};

}  // namespace palancola
