#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

// The parts of the Windows system calls that are worth checking on their own.
namespace sorvanta::sistema {

// The command line that starts the shell ("explorer") with `alvo` as its only
// argument, quoted so that the standard splitting (CommandLineToArgvW) gives back
// exactly `alvo`, whatever spaces, quotes, backslashes or leading "-" it holds.
std::wstring linha_do_explorer(std::string_view alvo);

// The shell's executable named in full, in the system's Windows folder: left to
// the search, CreateProcess would first try the program's own folder and the
// current directory, where anyone who can write there could leave an
// "explorer.exe". Empty when the folder cannot be read.
std::wstring programa_do_explorer();

}  // namespace sorvanta::sistema

#endif
