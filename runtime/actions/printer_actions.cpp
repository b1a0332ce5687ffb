/*
 * Prints a rich edit control, an image, a text file or a buffer's text through a print job that
 * the printer object owns. The job outlives a single print, so margins set by one action apply to
 * the prints that follow. Margin actions take the job from JobOf, while printing takes it from
 * JobFor, which also names the owner window. Handlers that print another object read their
 * parameters, set "0" as the answer, and replace it only once the source has proved usable and the
 * job has reported back.
 */
#include "runtime/actions/printer_actions.h"

#include <memory>

#include <string>

#include "framework/file.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"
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
    // Asking for a margin also creates the job if there is none yet, so a printer that has not
    // been used answers its default margin.
    call.SetResultNumber(JobOf(call.object).GetMargin(which));
}

void SetMargin(const ActionCall& call, CPrintJob::Margin which)
{
    const double centimetres = call.ReadNumber();
    JobOf(call.object).SetMargin(which, centimetres);
}

// The job for a new document, owned by the window of the dialog that prints.
CPrintJob& JobFor(const ActionCall& call)
{
    CPrintJob& job = JobOf(call.object);
    // Set for each print and not once at creation, because the job stays while the dialog's window
    // may be another one by then.
    job.SetOwner(call.dialog.GetHwnd());
    return job;
}

// Looks only in the handler's own dialog. An id of an object of another type counts as not found,
// so callers can rely on the fields that belong to the type they asked for.
ObjectRecord* ObjectOfType(const ActionCall& call, int id, int type)
{
    ObjectRecord* object = call.engine.FindObject(&call.dialog, id);
    return object && object->m_type == type ? object : nullptr;
}

void AnswerPrinted(const ActionCall& call, bool printed)
{
    call.SetResult(printed ? "1" : "0");
}

}  // namespace

void Printer_PrintRichEdit(const ActionCall& call)
{
    const int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* edit = ObjectOfType(call, id, TypeRichEdit);
    // Without a window there is nothing to print from, and the "0" set above stays.
    if (HWND window = edit ? edit->GetHwnd() : nullptr) AnswerPrinted(call, JobFor(call).PrintRichEdit(window));
}

// Position and size in centimetres from the printable origin; the source rectangle in pixels.
void Printer_PrintImage(const ActionCall& call)
{
    const int id = call.ReadInt();
    double box[4];
    // The two loops must keep this order, as it is the order of the parameters: with the id, nine
    // are read before the first check can leave the handler.
    for (double& value : box) value = call.ReadNumber();
    int source[4];
    for (int& value : source) value = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* image = ObjectOfType(call, id, TypeImage);
    // The image object may exist without a bitmap or with an empty one; both end with "0" before a
    // job is touched.
    if (!image || !image->m_pImage || image->m_pImage->IsEmpty()) return;
    // Kept in a local variable so that the device context is still there while PrintImage uses
    // what Get() lends it.
    CBitmapDc picture = image->m_pImage->GetMemoryDC(nullptr);
    if (!picture) return;
    AnswerPrinted(call, JobFor(call).PrintImage(picture.Get(), box[0], box[1], box[2], box[3], source[0], source[1],
                                                source[2], source[3]));
}

void Printer_PrintTextFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    // The path is not checked here; a file that the job cannot print shows only in the "0"
    // answered.
    AnswerPrinted(call, JobFor(call).PrintTextFile(path));
}

// The buffer's whole contents, whatever its position, which stays as it is.
void Printer_PrintTextFromBuffer(const ActionCall& call)
{
    const int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = ObjectOfType(call, id, TypeDataBuffer);
    if (!buffer || !buffer->m_pMemFile) return;
    const CMemoryFile& file = *buffer->m_pMemFile;
    // Built from pointer and length, so the data needs no closing zero and zero bytes within it
    // are kept.
    const std::string text(reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength()));
    AnswerPrinted(call, JobFor(call).PrintText(text));
}

void Printer_GetBottomMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::BottomMargin); }
void Printer_GetLeftMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::LeftMargin); }
void Printer_GetRightMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::RightMargin); }
void Printer_GetTopMargin(const ActionCall& call) { AnswerMargin(call, CPrintJob::TopMargin); }
// The setters pass on centimetres as they were read and set no result.
void Printer_SetBottomMargin(const ActionCall& call) { SetMargin(call, CPrintJob::BottomMargin); }
void Printer_SetLeftMargin(const ActionCall& call) { SetMargin(call, CPrintJob::LeftMargin); }
void Printer_SetRightMargin(const ActionCall& call) { SetMargin(call, CPrintJob::RightMargin); }
void Printer_SetTopMargin(const ActionCall& call) { SetMargin(call, CPrintJob::TopMargin); }
