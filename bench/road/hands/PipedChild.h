// Starts a copy of a program whose standard output comes back through a pipe: the road's
// programs that play several games at once run each game in a process of its own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace piped_child {

// Runs `program` with `args` (the program's own name first, as argv has it), its standard
// output going to a pipe whose read end is put in `out`; whether it started.
bool start(const std::string& program, std::vector<std::string> args, pid_t& pid, int& out);

} // namespace piped_child
