#include "runtime/actions/printer_actions.h"

#include <memory>

#include "runtime/engine/engine_records.h"
#include "runtime/services/print_job.h"

namespace {

// The object's job, made on first use so that a new printer has the default margins.
CPrintJob& JobOf(ObjectRecord& printer)
{
    if (!printer.m_pPrintJob) printer.m_pPrintJob = std::make_unique<CPrintJob>();
    return *printer.m_pPrintJob;
}

void AnswerMargin(const ActionCall& call, CPrintJob::Margin which)
{
    call.SetResultNumber(JobOf(call.object).GetMargin(which));
}

void SetMargin(const ActionCall& call, CPrintJob::Margin which)
{
    const double centimetres = call.ReadNumber();
    JobOf(call.object).SetMargin(which, centimetres);
}

}  // namespace

void Printer_GetBottomMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::BottomMargin); }
void Printer_GetLeftMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::LeftMargin); }
void Printer_GetRightMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::RightMargin); }
void Printer_GetTopMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::TopMargin); }
void Printer_SetBottomMargin(const ActionCall& call) { SetMargin(call, CPrintJob::BottomMargin); }
void Printer_SetLeftMargin(const ActionCall& call) { SetMargin(call, CPrintJob::LeftMargin); }
void Printer_SetRightMargin(const ActionCall& call) { SetMargin(call, CPrintJob::RightMargin); }
void Printer_SetTopMargin(const ActionCall& call) { SetMargin(call, CPrintJob::TopMargin); }
