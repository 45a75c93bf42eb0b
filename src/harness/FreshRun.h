#pragma once
// Puts every static of the game back as a new process has it (FreshRun.cpp lists them), so
// that a test, a benchmark or a screenshot starts as if it ran alone in its process.

class FreshRun {
public:
    static void reset();
};
