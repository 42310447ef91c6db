#pragma once
// The No. arrows of the entry pages: stepping a palette entry number with
// wrap-around, and the label that shows it.
#include <string>

class cCtrl;

// Adds the step; a result below low becomes high, above high becomes low.
void StepWrap(int* value, int step, int low, int high);
// The label's text becomes "No.%d".
void SetNoText(cCtrl& label, int number);
std::string NoText(int number);
