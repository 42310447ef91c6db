#pragma once
// The report log ("Report_Editor.txt", "Report_Game.txt"): created afresh at
// every start, then one line per reported failure. It is opened, appended to
// and closed for every line, so it is complete however the program ends.
// Lines are CP932 in memory and written as UTF-8 with CR LF line ends.
#include <cstdint>
#include <string>

// Creates or truncates the log and remembers its path; 1 created, 0 not.
int InitReportLog(const std::string& path);
const std::string& ReportLogPath();
// Appends the formatted line; 1 written, 0 not.
int ReportLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends the line to the report log and passes it to ErrorLog.
int ReportLogAndError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends the seven lines of the system report.
int ReportSystemInfo();
// Start-up of either program: the log beside the program, the version line
// and the system report. Returns 0 when the log cannot be created.
int StartReportLog(const std::string& fileName);

// The finer debugging log, switched off in both programs. Each start makes
// the next line written begin the file afresh.
void InitErrorLog(int enable, const std::string& path);
int IsErrorLogEnabled();
void ErrorLog(const std::string& text);
void ErrorLogF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// System queries of the report.
void GetOsName(std::string* name, int* major, int* minor);
bool IsWindowsVersionAtLeast(int major, int minor);
uint32_t GetFreePhysicalMemory();
// Bytes available on the disk of the folder (the current one for null), capped
// at 2147483647; 0 when the query fails.
int GetDiskFreeBytes(const char* folder);
struct cCpuInfo {
    std::string vendor;
    std::string brand;
    double clock = 0.0;  // cycles per second
};
void GetCpuInfo(cCpuInfo& info);
double MeasureCpuClock();
