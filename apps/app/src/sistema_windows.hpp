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

}  // namespace sorvanta::sistema

#endif
