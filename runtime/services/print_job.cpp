#include "runtime/services/print_job.h"

void CPrintJob::ResetSettings()
{
    for (double& margin : m_margins) margin = DefaultMargin;
}
