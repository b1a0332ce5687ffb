// Resource numbers of the sample program.
#pragma once

#define IDR_SAMPLE_ICON 128
#define IDD_SAMPLE_DIALOG 102
