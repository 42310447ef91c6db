#pragma once
// What both programs do when their single-instance lock cannot be used at
// all (no folder of the user's own can hold it): they run on, since a lock
// that cannot be had must not keep the user from working, and say so in the
// report log and in a box, since two of them may now run together unnoticed.
void ReportInstanceCheckUnavailable();
