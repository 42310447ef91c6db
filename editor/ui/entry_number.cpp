/*
 * Wraps a stepped number to the other end of its range, so stepping 5 by 1 within 0..5 gives 0,
 * and formats the No. label.
 */
#include "editor/ui/entry_number.h"

#include "lib/ui/ctrl.h"

void StepWrap(int* value, int step, int low, int high) {
    *value += step;
    if (*value < low) *value = high;
    if (*value > high) *value = low;
}

std::string NoText(int number) { return "No." + std::to_string(number); }

void SetNoText(cCtrl& label, int number) { label.SetText(NoText(number)); }
