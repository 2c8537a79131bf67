#pragma once
// The files the build puts beside the program (the baked art and sounds), and the stamp
// that ties each of them to the very program file that made it.
#include <string>

namespace ProgramFiles {

// `name` in the running program's folder; empty when the program's path cannot be read.
std::string BesideProgram(const char* name);
// What a file made by the program file at `program` carries; empty when that file cannot
// be read.
std::string StampOf(const std::string& program);
// The stamp of the running program.
std::string OwnStamp();

}  // namespace ProgramFiles
