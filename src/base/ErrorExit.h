#pragma once
// Fatal exits of the program. There are no recoverable errors: a caller
// writes its own message and then leaves through one of these.
//
//   ErrorExit(code)  writes "\n  Error code = <code>", waits for one number
//                    on standard input (goes on at once at end of input or
//                    on a word that is not a number) and ends the process.
//   ExitDirect(code) ends the process at once, without the code line and
//                    without waiting.
// In a distributed run (ParlRun.h) both end every rank with the code.
//
// Exit-code families: 50 file not found, 1000..1005 operation not available
// or numerical failure (1004: a result that is not finite), 5000 input data error, 5001 type not implemented,
// 5010 analysis type not implemented, 6000 output file cannot be created.
#include <cstdint>
#include <functional>

namespace ExitCode {
constexpr int32_t FileNotFound = 50;
constexpr int32_t NotAvailable = 1000;
constexpr int32_t AxisAligned = 1001;
constexpr int32_t ZeroPivot = 1002;
constexpr int32_t NotPositive = 1003;
constexpr int32_t NotFinite = 1004;
constexpr int32_t PlotNotImpl = 1005;
constexpr int32_t InputData = 5000;
constexpr int32_t TypeNotImpl = 5001;
constexpr int32_t AnlsNotImpl = 5010;
constexpr int32_t NoOutputFile = 6000;
}  // namespace ExitCode

[[noreturn]] void ErrorExit(int32_t code);
[[noreturn]] void ExitDirect(int32_t code);

// Work that runs beside the main thread and must be finished, with what it
// writes, before the process ends: both exits call hook once (first thing)
// when one is set. SetExitHook({}) clears it.
void SetExitHook(std::function<void()> hook);
